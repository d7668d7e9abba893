// The hangar service: unlocked pool, last visited hangar, unlocks, loads, the live hangar and the
// framework hooks that read it.
#include "character/character_services.h"
#include "character/characters_data.h"
#include "framework/cheat_options.h"
#include "framework/money_widgets.h"
#include "offline_fixture.h"

namespace game::offline_test {
namespace {

using HT = HangarType;

// For a hangar that was never left the profit is -1, which keeps "no clock yet" apart from 0,
// "nothing earned". The time since leaving is 0 and the income by zone is empty.
TEST_F(OfflineTest, FirstStartUnlocksAndEntersTheFirstHangarWithNoIncome) {
    HangarService* service = Start();
    EXPECT_EQ(service->UnlockedHangarsPool(), std::vector<HT>{HT::Hangar});
    EXPECT_EQ(Pref("UnlockedHangars"), "[1]");
    EXPECT_EQ(service->LastVisitedHangar(), HT::Hangar);
    EXPECT_EQ(IntPref("LastVisitedHangar"), 1);
    for (HT type : {HT::Hangar, HT::Harbor}) {
        EXPECT_FALSE(service->WasHangarVisited(type));
        EXPECT_EQ(service->GetHangarProfit(type, false), -1);
        EXPECT_EQ(service->GetHangarProfit(type, true), -1);
        EXPECT_TRUE(service->GetHangarProfitByZone(type, true).empty());
        EXPECT_EQ(service->GetSecondsAfterHangarLeft(type), 0);
    }
    // Asked again after the loop, because the profit queries in it must not have written a leave
    // time.
    EXPECT_FALSE(service->WasHangarVisited(HT::Hangar)) << "asking for the full profit started no clock";
    EXPECT_EQ(service->LastHangar(), nullptr);
    EXPECT_TRUE(world.errors().empty());
}

// With the order reversed, the pool and the last visited hangar must both follow the list, not the
// lowest hangar type.
TEST_F(OfflineTest, TheFirstHangarComesFromTheUnlockOrder) {
    data->hangarsUnlockOrder = {HT::Harbor, HT::Hangar};
    HangarService* service = Start();
    EXPECT_EQ(service->UnlockedHangarsPool(), std::vector<HT>{HT::Harbor});
    EXPECT_EQ(service->LastVisitedHangar(), HT::Harbor);
}

// The pool still gets one hangar so that the game can start. Unlocking then returns false, and
// loading by number logs an error, as there is no entry to clamp to.
TEST_F(OfflineTest, AnEmptyUnlockOrderIsLoggedAndFallsBackToTheFirstHangarType) {
    data->hangarsUnlockOrder.clear();
    HangarService* service = Start();
    EXPECT_EQ(service->UnlockedHangarsPool(), std::vector<HT>{HT::Hangar});
    EXPECT_TRUE(world.LoggedError("hangarsUnlockOrder is empty"));
    EXPECT_FALSE(service->TryUnlockNewHangar());
    service->LoadHangarByNumber(0);
    EXPECT_TRUE(world.LoggedError("unlock order is empty"));
}

// Skipping single bad entries leaves the stored text as it was. Only when nothing usable remains
// is the text copied to "UnlockedHangarsDamaged" and the pool rebuilt along the unlock order, up
// to the furthest hangar known to have been entered. "[0,9]" is valid JSON, but holds no known
// hangar and counts as damaged.
TEST_F(OfflineTest, StoredPoolIsReadAndADamagedOneIsRebuiltWithoutLosingUnlocks) {
    struct Case {
        const char* name;
        const char* stored;
        int lastVisited;
        bool harborLeftOnce;
        std::vector<HT> pool;
        bool damaged;   // kept aside and rewritten
        bool errorLog;  // something was skipped or damaged
    };
    const Case cases[] = {
        {"plain list", "[1,2]", 2, false, {HT::Hangar, HT::Harbor}, false, false},
        {"order as stored", "[2,1]", 1, false, {HT::Harbor, HT::Hangar}, false, false},
        {"unknown and repeated entries skipped", "[1,\"x\",7,2,2]", 1, false, {HT::Hangar, HT::Harbor}, false, true},
        {"not JSON", "[1,2", 1, false, {HT::Hangar}, true, true},
        {"not a list", "{\"a\":1}", 1, false, {HT::Hangar}, true, true},
        {"nothing readable", "[0,9]", 1, false, {HT::Hangar}, true, true},
        {"rebuilt up to the hangar entered last", "garbage", 2, false, {HT::Hangar, HT::Harbor}, true, true},
        {"rebuilt up to a hangar left once", "garbage", 1, true, {HT::Hangar, HT::Harbor}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceHub::Reset();
        engine::PlayerPrefs::DeleteAll();
        // Without this, an error from an earlier case would still be in the log and spoil the
        // errorLog check.
        world.ClearLog();
        SetPref("UnlockedHangars", c.stored);
        SetPref("LastVisitedHangar", c.lastVisited);
        // A leave time for hangar 2 shows that it was entered once, even though hangar 1 was
        // entered last, so the rebuilt pool must contain both.
        if (c.harborLeftOnce) SetPref("LastVisited2", Text(Now().AddSeconds(-60)));

        HangarService* service = Start();
        EXPECT_EQ(service->UnlockedHangarsPool(), c.pool);
        EXPECT_EQ(Pref("UnlockedHangarsDamaged"), c.damaged ? c.stored : "");
        EXPECT_EQ(Pref("UnlockedHangars"), c.damaged ? engine::Json(c.pool).dump() : c.stored);
        EXPECT_EQ(!world.errors().empty(), c.errorLog);
        EXPECT_EQ(IntPref("LastVisitedHangar"), c.lastVisited) << "the hangar entered last is kept";
    }
}

TEST_F(OfflineTest, UnlockingAppendsTheNextHangarOnceAndReportsIt) {
    HangarService* service = Start();
    ASSERT_TRUE(service->TryUnlockNewHangar());
    EXPECT_EQ(service->UnlockedHangarsPool(), (std::vector<HT>{HT::Hangar, HT::Harbor}));
    EXPECT_EQ(Pref("UnlockedHangars"), "[1,2]");
    EXPECT_EQ(PlainEvents(), std::vector<std::string>{"hangar_unlocked|harbor"});

    // Planted so that a save would be visible: a second save of the same pool would write "[1,2]"
    // again and go unnoticed if the plain text were still there.
    SetPref("UnlockedHangars", "[1,2] untouched");
    EXPECT_FALSE(service->TryUnlockNewHangar());
    EXPECT_EQ(Pref("UnlockedHangars"), "[1,2] untouched") << "nothing saved when all are unlocked";
    EXPECT_EQ(PlainEvents().size(), 1u) << "nothing sent when all are unlocked";
}

// The service has to look the data up again after start-up instead of keeping the null it found
// first. The pool made by the fallback stays and is extended from the order that arrived later.
TEST_F(OfflineTest, HangarDataThatArrivesAfterStartUpIsStillRead) {
    DataHub::instance.Get()->hangar = nullptr;
    data->hangarsUnlockOrder = {HT::Harbor, HT::Hangar};
    HangarService* service = Start();
    EXPECT_EQ(service->UnlockedHangarsPool(), std::vector<HT>{HT::Hangar}) << "no data: the first hangar type";
    EXPECT_FALSE(service->TryUnlockNewHangar());

    DataHub::instance.Get()->hangar = data.get();
    EXPECT_EQ(service->Data(), data.get());
    // The order is Harbor, Hangar and the pool already holds Hangar, so the next unlock is the
    // entry not yet in the pool. Taking the entry at the pool's size, index 1, would give Hangar
    // again.
    ASSERT_TRUE(service->TryUnlockNewHangar());
    EXPECT_EQ(service->UnlockedHangarsPool(), (std::vector<HT>{HT::Hangar, HT::Harbor}));
}

// Records the travel events in the order they are raised, so a test can compare a whole series of
// loads with one list.
struct LoadTest : OfflineTest {
    std::vector<HT> travels;
    HangarService* StartAndListen() {
        // Start comes first because the events service is reached through the hub that it
        // initializes.
        HangarService* service = Start();
        ServiceHub::EventsService()->HangarEvents().OnTravelingToAnotherHangar.Subscribe(
            this, [this](HT type) { travels.push_back(type); });
        return service;
    }
};

// The number is an index into the unlock order: -3 becomes 0 and 5 becomes 1, the last entry.
// Harbor is loaded although a first start has unlocked only the first hangar, so the pool does not
// restrict this call.
TEST_F(LoadTest, LoadByNumberClampsToTheUnlockOrder) {
    HangarService* service = StartAndListen();
    for (int number : {-3, 0, 1, 5}) service->LoadHangarByNumber(number);
    EXPECT_EQ(travels, (std::vector<HT>{HT::Hangar, HT::Hangar, HT::Harbor, HT::Harbor}));
}

// The first load goes to Hangar, the only one entered so far. After the unlock the last unlocked
// one is Harbor, and the final load, through the factory hook, goes to Hangar again because it was
// set as last visited.
TEST_F(LoadTest, LoadsTheLastVisitedAndTheLastUnlockedHangar) {
    HangarService* service = StartAndListen();
    service->LoadLastVisitedHangar();
    service->TryUnlockNewHangar();
    service->LoadLastUnlockedHangar();
    service->SetLastVisitedHangar(HT::Hangar);
    ServiceHub::factories().loadLastVisitedHangar(service);
    EXPECT_EQ(travels, (std::vector<HT>{HT::Hangar, HT::Harbor, HT::Hangar}));
}

TEST_F(LoadTest, DebugOptionsLoadByNumber) {
    StartAndListen();
    // 1 is the position in the unlock order, which is Harbor, and not the hangar type whose stored
    // value is 1.
    CheatOptions::hooks().loadHangarByNumber(1);
    EXPECT_EQ(travels, std::vector<HT>{HT::Harbor});
}

// A hangar scene root that has worked out which hangar it is.
Hangar* MakeHangar(HT type) {
    Hangar* hangar = engine::GameObject::Create("Level")->AddComponent<Hangar>();
    hangar->SetHangarId(type);
    return hangar;
}

TEST_F(OfflineTest, AVisitMakesTheLiveHangarTheLastVisitedOneAndBeatsTheHeart) {
    HangarService* service = Start();
    Hangar* harbor = MakeHangar(HT::Harbor);
    // Time passes before the visit, so the heartbeat text and the check time asserted below have
    // to come from the visit.
    world.Step(6);
    Hangar::OnHangarVisited.Raise(harbor);

    EXPECT_EQ(service->LastHangar(), harbor);
    EXPECT_EQ(service->LastVisitedHangar(), HT::Harbor);
    EXPECT_EQ(Pref("CurrentHangarLastVisitTime"), Text(Now()));
    EXPECT_FLOAT_EQ(service->ProfitHandler().CurrentCheckTime(), HangarProfitHandler::CheckTime);
    EXPECT_EQ(CheatOptions::hooks().lastHangar(), harbor);
    EXPECT_EQ(ManualMoneyWidget::LastHangar()(), HT::Harbor);
    // Only leaving writes the "LastVisited" time that income is counted from; entering changes the
    // last visited type and the heartbeat.
    EXPECT_FALSE(service->WasHangarVisited(HT::Harbor)) << "entering does not move the clock";

    // Separates the moment of leaving from that of the visit, so a leave time taken from the visit
    // would fail the next check.
    engine::Clock::Advance(30);
    Hangar::OnHangarLeft.Raise(harbor);
    EXPECT_EQ(Pref("LastVisited2"), Text(Now()));
    EXPECT_TRUE(service->WasHangarVisited(HT::Harbor));

    engine::Destroy(harbor->gameObject());
    world.Frame();
    EXPECT_EQ(service->LastHangar(), nullptr) << "a gone scene leaves no dangling hangar";
    EXPECT_EQ(CheatOptions::hooks().lastHangar(), nullptr);
    // This hook gives the hangar's type, not the live object, so it still answers Harbor after the
    // pointer hooks have turned null.
    EXPECT_EQ(ManualMoneyWidget::LastHangar()(), HT::Harbor);
}

// A scene without a known type still becomes the live hangar, but it must not replace the saved
// type or write a leave time under the number 0.
TEST_F(OfflineTest, AHangarSceneOfUnknownTypeKeepsTheLastVisitedHangar) {
    // Starts from Harbor, since with the first hangar a fall back to the default would look the
    // same as keeping the value.
    SetPref("LastVisitedHangar", 2);
    HangarService* service = Start();
    Hangar* unknown = MakeHangar(HT::None);
    Hangar::OnHangarVisited.Raise(unknown);
    Hangar::OnHangarLeft.Raise(unknown);
    EXPECT_EQ(service->LastHangar(), unknown);
    EXPECT_EQ(service->LastVisitedHangar(), HT::Harbor);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastVisited0"));
}

TEST_F(OfflineTest, AVisitUpdatesTheNextVehicleToCraft) {
    using CT = CharacterType;
    CharactersData characters;
    characters.itemsCraftOrder = {{{CT::PalletJack}, HT::Hangar}, {{CT::BoatHarbor}, HT::Harbor}};
    // The data source and the progress factory are shared by the whole process, so both are kept
    // here and put back at the end for the tests that follow.
    const auto previous = CharacterProgressService::CharactersDataSource();
    const auto previousFactory = ServiceHub::factories().progress;
    CharacterProgressService::CharactersDataSource() = [&characters] { return &characters; };
    // Has to run before Start, which builds the services from the registered factories.
    RegisterCharacterServices();
    Start();
    ASSERT_NE(ServiceHub::Progress(), nullptr);

    Hangar::OnHangarVisited.Raise(MakeHangar(HT::Harbor));
    EXPECT_EQ(ServiceHub::Progress()->NextSkin(), CT::BoatHarbor);
    // The services go first, while the local characters record that the data source points to
    // still exists.
    ServiceHub::Reset();
    CharacterProgressService::CharactersDataSource() = previous;
    ServiceHub::factories().progress = previousFactory;
}

// The hangar events are static and outlive the service, so a destroyed service must have
// unsubscribed or these calls would reach a dead object.
TEST_F(OfflineTest, AServiceThatIsGoneHearsNoMoreHangarEvents) {
    Start();
    Hangar* hangar = MakeHangar(HT::Harbor);
    ServiceHub::Reset();
    Hangar::OnHangarVisited.Raise(hangar);
    Hangar::OnHangarLeft.Raise(hangar);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastVisited2"));
    // The start itself has stored hangar 1 as the last visited one, so the check is that the later
    // visit to hangar 2 left no trace.
    EXPECT_NE(IntPref("LastVisitedHangar"), 2);
}

}  // namespace
}  // namespace game::offline_test
