/*
 * Tests one vehicle's ride and recharge clock against a clock that the tests move by hand. Putting
 * on, taking off and charging are stored as texts under keys that end in the vehicle's type, and a
 * restart is played by initialising a second item over the same store. Moving the clock changes no
 * state by itself: Update notices that a ride or a recharge has ended, and TrackPutOn reports
 * which type is now worn. Events are collected in order, because the order is part of what is
 * checked.
 */
#include "facilities/chargeable_item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/prefs/player_prefs.h"
#include "support/test_world.h"
#include "vehicle_fixture.h"

namespace game::vehicles_test {
namespace {

using engine::Clock::Advance;
using engine::PlayerPrefs::SetString;

// One vehicle's clock over the store, with the events it raised in order.
struct ClockTest : ::testing::Test {
    testing_support::TestWorld world;
    ChargeableItem item;
    std::vector<std::string> events;

    // The handlers are attached after Initialize, so anything raised while the stored state is
    // read is not recorded here. The spec reads as type, ride seconds, recharge seconds and an
    // optional flag for a vehicle that keeps its charge.
    void Start(const VehicleSpec& spec) {
        item.Initialize(VehicleInfo(spec));
        item.OnItemDischarged.Subscribe(this, [this](ChargeableItem*) { events.push_back("discharged"); });
        item.OnChargeStarted.Subscribe(this, [this](ChargeableItem*) { events.push_back("charge started"); });
        item.OnItemCharged.Subscribe(this, [this](ChargeableItem*) { events.push_back("charged"); });
        item.OnItemTakenOff.Subscribe(this, [this](ChargeableItem*) { events.push_back("taken off"); });
    }
    static std::string Stored(const std::string& key) { return engine::PlayerPrefs::GetString(key); }
    static std::string At(double seconds) {
        return engine::ToText(testing_support::TestWorld::StartMoment().AddSeconds(seconds));
    }
};

TEST_F(ClockTest, FirstStartStoresTheFullRideAndNothingIsWornOrCharging) {
    Start({CT::Jetpack, 30, 60});
    EXPECT_EQ(Stored("ChargeLeftJetpack"), "30");
    EXPECT_EQ(item.chargeLeft, 30);
    EXPECT_FALSE(item.IsCharging());
    EXPECT_FALSE(item.isOn);
    // A progress of -1 means that no recharge is running, which keeps it apart from a recharge
    // that has just begun at 0.
    EXPECT_FLOAT_EQ(item.ChargeProgress(), -1);
    EXPECT_EQ(item.ChargeTimeLeft().count(), 0);
    EXPECT_FLOAT_EQ(item.ActiveChargeLeft(), 0);
    EXPECT_FALSE(item.UpdateItemAfterStart());
}

TEST_F(ClockTest, RideRunsOutOnTheFirstFrameAtItsEndAndTheTakeOffStartsTheRecharge) {
    Start({CT::Jetpack, 30, 60});
    item.TrackPutOn(CT::Jetpack);
    EXPECT_EQ(Stored("PutOnTimeJetpack"), At(0));
    Advance(29.5);
    item.Update();
    EXPECT_TRUE(item.isOn);
    EXPECT_NEAR(item.ActiveChargeLeft(), 0.5f, 1e-3);
    EXPECT_NEAR(item.ChargePercent(), 0.5f / 30, 1e-4);
    Advance(3.9);  // 33.4 s worn: the game was in the background past the ride's end
    item.Update();
    // Running out ends the ride but neither starts the recharge nor stores the charge; both wait
    // for the take-off.
    EXPECT_FALSE(item.isOn);
    EXPECT_EQ(events, (std::vector<std::string>{"discharged"}));
    EXPECT_EQ(Stored("ChargeLeftJetpack"), "30") << "running out stores nothing";

    item.TrackPutOn(CT::Character);
    EXPECT_EQ(events, (std::vector<std::string>{"discharged", "charge started", "taken off"}));
    EXPECT_EQ(Stored("ChargeStartTimeJetpack"), At(33.4).substr(0, 19)) << "the recharge starts at the take-off";
    // Worn time counts in whole seconds: 33.4 s worn is taken as 33, and 30 - 33 = -3.
    EXPECT_EQ(Stored("ChargeLeftJetpack"), "-3") << "minus the whole seconds past the ride";
    // DateTime::MinValue is the stored mark for a vehicle that is not worn; the recharge start
    // uses the same mark when nothing charges.
    EXPECT_EQ(Stored("PutOnTimeJetpack"), engine::ToText(engine::DateTime::MinValue()));

    Advance(30);
    EXPECT_NEAR(item.ChargeProgress(), 0.5f, 1e-3);
    EXPECT_NEAR(item.ChargeTimeLeft().count(), 30, 1e-3);
    item.Update();
    EXPECT_TRUE(item.IsCharging());
    Advance(30);
    item.Update();
    EXPECT_FALSE(item.IsCharging());
    // The end of the recharge sets the full ride of 30 and does not add to the -3 left by the
    // take-off.
    EXPECT_EQ(item.chargeLeft, 30);
    EXPECT_EQ(Stored("ChargeLeftJetpack"), "30");
    EXPECT_EQ(events.back(), "charged");
}

TEST_F(ClockTest, TakeOffWithRideLeftKeepsTheWholeSecondsLeftAndNeverRecharges) {
    Start({CT::PalletJack, 60, 120});
    item.TrackPutOn(CT::PalletJack);
    Advance(35.7);
    item.TrackPutOn(CT::Jetpack);  // another vehicle put straight on
    // The same whole-second rule leaves 60 - 35 = 25 after 35.7 s, and as that is above 0 no
    // recharge begins.
    EXPECT_EQ(item.chargeLeft, 25);
    EXPECT_FALSE(item.IsCharging());
    EXPECT_EQ(events, (std::vector<std::string>{"taken off"}));
    // A vehicle that is taken off with ride left neither gains nor loses by waiting: after 1000 s
    // the next put-on still finds 25 s.
    Advance(1000);
    item.Update();
    item.TrackPutOn(CT::PalletJack);
    EXPECT_NEAR(item.ActiveChargeLeft(), 25, 1e-3);
    // Another type while not worn changes nothing.
    events.clear();
    item.TrackPutOn(CT::Character);
    item.TrackPutOn(CT::Character);
    EXPECT_EQ(events, (std::vector<std::string>{"taken off"}));
}

TEST_F(ClockTest, VehicleThatKeepsItsChargeIsFullAfterEveryTakeOffAndNeverRecharges) {
    Start({CT::HoverBoard, 45, 90, true});
    // The second round wears it for 50 s, past its 45 s ride, to show that even an overrun ends in
    // a full charge and no recharge.
    for (double worn : {10.0, 50.0}) {
        item.TrackPutOn(CT::HoverBoard);
        Advance(worn);
        item.Update();
        item.TrackPutOn(CT::Character);
        EXPECT_EQ(item.chargeLeft, 45) << worn;
        EXPECT_EQ(Stored("ChargeLeftHoverBoard"), "45") << worn;
        EXPECT_FALSE(item.IsCharging()) << worn;
    }
}

TEST_F(ClockTest, PutOnDuringARechargeDropsItAndRunsOutOnTheNextFrame) {
    Start({CT::Jetpack, 30, 60});
    item.TrackPutOn(CT::Jetpack);
    Advance(31);
    item.Update();
    item.TrackPutOn(CT::Character);
    ASSERT_TRUE(item.IsCharging());
    // The put-on cancels the recharge without granting any ride. The charge left is 30 - 31 = -1,
    // so the very next Update discharges the vehicle again.
    item.TrackPutOn(CT::Jetpack);
    EXPECT_FALSE(item.IsCharging());
    EXPECT_EQ(Stored("ChargeStartTimeJetpack"), engine::ToText(engine::DateTime::MinValue()));
    events.clear();
    item.Update();
    EXPECT_EQ(events, (std::vector<std::string>{"discharged"}));
}

TEST_F(ClockTest, ForceChargeFillsTheRideAndEndsTheRecharge) {
    Start({CT::Jetpack, 30, 60});
    item.TrackPutOn(CT::Jetpack);
    Advance(40);
    item.TrackPutOn(CT::Character);
    // Cleared so that the comparison below sees just what ForceCharge raises.
    events.clear();
    item.ForceCharge();
    EXPECT_EQ(events, (std::vector<std::string>{"charged"}));
    EXPECT_FALSE(item.IsCharging());
    EXPECT_EQ(Stored("ChargeLeftJetpack"), "30");
}

// The vehicle worn when the game was left, settled at the next start.
TEST_F(ClockTest, StartUpSettlesTheVehicleWornWhenTheGameWasLeft) {
    struct Case {
        const char* name;
        VehicleSpec spec;
        double closedFor;  // seconds since the put-on
        bool ridesOn;
        std::string chargeLeft;
        double rechargeLeft;  // 0: not recharging
    };
    // For the jetpack the ride ends at 30 s and the recharge at 90 s. Closed for 40 s it has 90 -
    // 40 = 50 s of recharge left, and at exactly 90 s it is already full. A ride that ended while
    // the game was closed is stored as 0, not as a negative number as after a late take-off.
    const Case cases[] = {
        {"ride left", {CT::PalletJack, 100, 60}, 10, true, "100", 0},
        {"ran out, recharging", {CT::Jetpack, 30, 60}, 40, false, "0", 50},
        {"ran out and recharged", {CT::Jetpack, 30, 60}, 100, false, "30", 0},
        {"recharge just over", {CT::Jetpack, 30, 60}, 90, false, "30", 0},
        {"keeps its charge", {CT::HoverBoard, 45, 90, true}, 50, false, "45", 0},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::DeleteAll();
        // Each case needs the clock back at the start, because At(0) is written as the put-on time
        // and the closed time is counted from there.
        engine::Clock::SetForTests(testing_support::TestWorld::StartMoment());
        const std::string type = engine::EnumName(c.spec.type);
        SetString("PutOnTime" + type, At(0));
        SetString("ChargeLeft" + type, std::to_string(c.spec.charge));
        Advance(c.closedFor);
        ChargeableItem restarted;
        std::vector<std::string> raised;
        // Subscribed before Initialize, unlike in Start, so the empty list at the end proves that
        // settling the past raises neither of these two events.
        restarted.OnItemDischarged.Subscribe(this, [&](ChargeableItem*) { raised.push_back("discharged"); });
        restarted.OnChargeStarted.Subscribe(this, [&](ChargeableItem*) { raised.push_back("charge started"); });
        restarted.Initialize(VehicleInfo(c.spec));
        EXPECT_EQ(restarted.UpdateItemAfterStart(), c.ridesOn) << c.name;
        EXPECT_EQ(restarted.isOn, c.ridesOn) << c.name;
        // While the ride goes on the stored charge stays at its put-on value: 100 remains stored
        // although 100 - 10 = 90 s are left.
        EXPECT_EQ(Stored("ChargeLeft" + type), c.chargeLeft) << c.name;
        EXPECT_EQ(restarted.IsCharging(), c.rechargeLeft > 0) << c.name;
        EXPECT_NEAR(restarted.ChargeTimeLeft().count(), c.rechargeLeft, 1e-3) << c.name;
        EXPECT_EQ(Stored("PutOnTime" + type) == At(0), c.ridesOn) << c.name;
        if (c.ridesOn) {
            EXPECT_NEAR(restarted.ActiveChargeLeft(), c.spec.charge - c.closedFor, 1e-3) << c.name;
        }
        EXPECT_TRUE(raised.empty()) << c.name;
    }
}

// A take-off exactly one second late leaves -1, which is a stored value like any other.
TEST_F(ClockTest, StoredRideOfMinusOneIsKeptAtTheNextStart) {
    Start({CT::Jetpack, 30, 60});
    item.TrackPutOn(CT::Jetpack);
    Advance(31.4);
    item.Update();
    item.TrackPutOn(CT::Character);
    ASSERT_EQ(Stored("ChargeLeftJetpack"), "-1");
    // A fresh item over the same preferences stands for the next start of the game. It must take
    // over both the -1 and the running recharge instead of beginning with a full ride.
    ChargeableItem restarted;
    restarted.Initialize(VehicleInfo({CT::Jetpack, 30, 60}));
    EXPECT_EQ(restarted.chargeLeft, -1);
    EXPECT_TRUE(restarted.IsCharging());
}

TEST_F(ClockTest, DamagedStoredTextsAreLoggedAndReadAsAFullIdleVehicle) {
    // The broken texts have to be in the store before Start, since Initialize reads them.
    SetString("ChargeLeftJetpack", "lots");
    SetString("PutOnTimeJetpack", "yesterday");
    SetString("ChargeStartTimeJetpack", "31/31/2026");
    Start({CT::Jetpack, 30, 60});
    EXPECT_EQ(item.chargeLeft, 30);
    // The unreadable charge is replaced in the store by the full ride, so the next start finds a
    // valid number.
    EXPECT_EQ(Stored("ChargeLeftJetpack"), "30");
    EXPECT_FALSE(item.IsCharging());
    EXPECT_FALSE(item.UpdateItemAfterStart());
    EXPECT_TRUE(world.LoggedError("ChargeLeftJetpack"));
    EXPECT_TRUE(world.LoggedError("PutOnTimeJetpack"));
    EXPECT_TRUE(world.LoggedError("ChargeStartTimeJetpack"));
}

}  // namespace
}  // namespace game::vehicles_test
