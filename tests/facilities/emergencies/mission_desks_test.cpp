/*
 * Checks when the office desk, the cash machine and the phone booth offer a mission, and what
 * their popups show and pay. A desk stores the moment and the level counter of a mission start
 * under its own name; when it is created again it works out from them how long to wait. It then
 * tests the clock on every 8th frame and switches its sensor and signs with the result. The tests
 * write those stored values, set the clock by hand and run frames to reach the next test. Remote
 * flags decide which floor desk has missions, and remote factors set the rewards.
 */
#include <memory>
#include <string>
#include <vector>

#include "character/distance_to_character_handler.h"
#include "emergencies_fixture.h"
#include "facilities/atm_popup.h"
#include "facilities/atm_stand.h"
#include "facilities/cabinet_task_item.h"
#include "facilities/level_start_popup.h"
#include "facilities/telephone_booth.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "platform/clock/clock.h"

namespace game::emergencies_test {
namespace {

using engine::Clock::Now;

struct MissionDeskTest : EmergenciesTest {
    // Stores a desk's mission start: the watched counter then and the moments `tempAgo` and
    // `storedAgo` seconds before now.
    static void StoreStart(const std::string& desk, int counter, double tempAgo, double storedAgo) {
        // The desk name is the end of each key, so it has to match the name the desk is spawned
        // with. Otherwise the desk finds nothing stored and counts as unused.
        engine::PlayerPrefs::SetInt("LevelNumberOnTaskStart" + desk, counter);
        engine::PlayerPrefs::SetString("LastTaskCompleteTimeTemp" + desk, engine::ToText(Now().AddSeconds(-tempAgo)));
        engine::PlayerPrefs::SetString("LastTaskCompleteTime" + desk, engine::ToText(Now().AddSeconds(-storedAgo)));
    }
    // Anything the desk should read from the stored values has to be written before this call,
    // because the frame run here initialises it.
    CabinetTaskItem* OfficeDesk(const std::string& name = "OfficeDesk") {
        CabinetTaskItem* desk = Spawn<CabinetTaskItem>("OfficeTaskDesk", name);
        world.Frame();  // Initialize before the first frame
        return desk;
    }
    // Runs one full period of the 8-frame offer test.
    void OfferTest() { world.Frames(CabinetTaskItem::UpdatesCount); }

    // The records the desks send to their world popups.
    std::vector<std::shared_ptr<SwitchablePopupData>> sent;
    // Lines up with the list of records by index, as long as each record is one of the two types
    // copied below.
    std::vector<SwitchablePopupType> sentTypes;
    void RecordPopups() {
        Hub().OnUpgradePopupStateUpgraded.Subscribe(
            this, [this](engine::Transform*, bool isActive, SwitchablePopupData* data, SwitchablePopupType type) {
                // Closing messages, and messages without a record, are skipped, so the lists hold
                // only what was shown.
                if (!isActive || !data) return;
                sentTypes.push_back(type);
                // The record arrives as a base pointer. Finding its real type before copying keeps
                // the reward fields, and the copies stay valid whatever the sender does with its
                // own record later.
                if (auto* level = dynamic_cast<ATMPopupData*>(data))
                    sent.push_back(std::make_shared<ATMPopupData>(*level));
                else if (auto* start = dynamic_cast<LevelStartPopupData*>(data))
                    sent.push_back(std::make_shared<LevelStartPopupData>(*start));
            });
    }
};

struct RearmCase {
    const char* name;
    int startCounter;  // -1: never started from this desk
    int counterNow;
    double tempAgo, storedAgo;  // seconds before now
    bool offersAtOnce;
    double offersAfter;  // seconds from now, when not at once
};

// The office desk watches the special-level counter; its delay is 5 minutes.
TEST_F(MissionDeskTest, StoredStartReArmsTheDelayByTheCounterDifference) {
    // The temporary moment counts only if the counter rose by exactly one. In the won row, 300 -
    // 180 = 120 s are left, while the older moment, 3600 s ago, would offer at once. In the last
    // row the counter rose by two, so the stored moment counts and 300 - 120 = 180 s are left; the
    // temporary one would have left 270.
    const RearmCase cases[] = {
        {"never used", -1, 0, 0, 0, true, 0},
        {"won: 5 minutes after the start, whenever the win was", 2, 3, 180, 3600, false, 120},
        {"lost or left: the old moment stands", 3, 3, 180, 3600, true, 0},
        {"two levels won since: the old moment stands", 1, 3, 30, 120, false, 180},
    };
    for (const RearmCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored values and the clock outlive a row, so both are reset. The never-used row depends
        // on its keys being absent.
        engine::PlayerPrefs::DeleteAll();
        engine::Clock::SetForTests(testing_support::TestWorld::StartMoment());
        if (c.startCounter != -1) StoreStart("OfficeDesk", c.startCounter, c.tempAgo, c.storedAgo);
        engine::PlayerPrefs::SetInt("SpecialLevel", c.counterNow);
        CabinetTaskItem* desk = OfficeDesk();
        ASSERT_NE(desk, nullptr);
        EXPECT_EQ(desk->HasMission(), c.offersAtOnce);
        if (!c.offersAtOnce) {
            // One second before the end there must be no offer; exactly at the end there must be
            // one, so the limit itself counts as reached.
            engine::Clock::Advance(c.offersAfter - 1);
            OfferTest();
            EXPECT_FALSE(desk->HasMission());
            engine::Clock::Advance(1);
            OfferTest();
            EXPECT_TRUE(desk->HasMission());
        }
        engine::DestroyImmediate(desk->gameObject());
    }
}

TEST_F(MissionDeskTest, OfferFollowsTheDelayAndSwitchesTheSensorAndSigns) {
    StoreStart("OfficeDesk", 0, 0, 0);  // lost mission that started now: waits the whole delay
    CabinetTaskItem* desk = OfficeDesk();
    // The sensor and the sign both follow the offer: without a mission the player cannot trigger
    // the desk and sees no sign of one.
    DistanceToCharacterHandler* sensor = desk->HandlingUnit().distanceHandler.Get();
    engine::GameObject* sign = desk->itemsToDisable.front().Get();
    EXPECT_FALSE(desk->HasMission());
    EXPECT_FALSE(sensor->gameObject()->activeSelf());
    EXPECT_FALSE(sign->activeSelf());

    // The delay is over from here on, but the desk does not notice until its next test.
    engine::Clock::Advance(300);
    // The set-up frame made the first step; the 8th step tests again.
    world.Frames(CabinetTaskItem::UpdatesCount - 2);
    EXPECT_FALSE(desk->HasMission()) << "the test runs on every 8th frame only";
    // One frame at set-up and six above make seven, so this is the eighth.
    world.Frame();
    EXPECT_TRUE(desk->HasMission());
    EXPECT_TRUE(sensor->gameObject()->activeSelf());
    EXPECT_TRUE(sign->activeSelf());
}

TEST_F(MissionDeskTest, WonMissionOffersAgainFiveMinutesAfterItsStart) {
    engine::PlayerPrefs::SetInt("SpecialLevel", 4);
    CabinetTaskItem* desk = OfficeDesk();
    ASSERT_TRUE(desk->HasMission());
    int loads = 0;
    Hub().OnLevelLoaded.Subscribe(this, [&loads] { ++loads; });

    // Starting a mission stores the current counter and moment, so the wait can be worked out by a
    // desk object created later.
    desk->LoadLevel();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelNumberOnTaskStartOfficeDesk", -1), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastTaskCompleteTimeTempOfficeDesk"), engine::ToText(Now()));

    // The level is won 2 minutes later; back in the hangar one minute after that.
    engine::DestroyImmediate(desk->gameObject());
    // The counter goes from 4 to 5, which marks the mission as won. The new desk has only the
    // stored values to go by, as after a return from the level.
    engine::PlayerPrefs::SetInt("SpecialLevel", 5);
    engine::Clock::Advance(180);
    desk = OfficeDesk();
    EXPECT_FALSE(desk->HasMission());
    // 180 + 119 = 299 s since the start, one short of the 300 s delay. The time spent in the level
    // counts towards the wait.
    engine::Clock::Advance(119);
    OfferTest();
    EXPECT_FALSE(desk->HasMission());
    engine::Clock::Advance(1);
    OfferTest();
    EXPECT_TRUE(desk->HasMission());
}

// The stored counter marks the desk as used, and an unchanged level counter makes it read this
// moment. Text that is not a date must not block the desk for good, so it offers at once and logs
// an error.
TEST_F(MissionDeskTest, UnreadableStoredMomentReadsAsNeverAndIsLogged) {
    engine::PlayerPrefs::SetInt("LevelNumberOnTaskStartOfficeDesk", 0);
    engine::PlayerPrefs::SetString("LastTaskCompleteTimeOfficeDesk", "yesterday-ish");
    CabinetTaskItem* desk = OfficeDesk();
    EXPECT_TRUE(desk->HasMission());
    EXPECT_TRUE(world.LoggedError("does not parse"));
}

TEST_F(MissionDeskTest, ConfigDelayOfOneSecondOffersAtOnceOnReturn) {
    UseRemote("\"atmInterstitialEnabled\": 1");  // the booth is the floor's mission desk
    HangarTutorialDataHolder::SetWasCabinetTutorialCompleted(true);
    engine::PlayerPrefs::SetInt("OtherLevel", 7);
    // The counter went from 6 to 7, so the start that happened just now counts. The other moment,
    // an hour old, would have given an offer immediately.
    StoreStart("Booth", 6, 0, 3600);  // won a mission started now
    TelephoneBooth* booth = Spawn<TelephoneBooth>("TelephoneBooth", "Booth");
    world.Frame();
    EXPECT_EQ(booth->secondsDelay, 1);
    EXPECT_FALSE(booth->HasMission());
    // The out-of-job sign is the reverse of the offer: shown while waiting and hidden once a
    // mission is there.
    EXPECT_TRUE(booth->outOfJobRoot->activeSelf());
    engine::Clock::Advance(1);
    OfferTest();
    EXPECT_TRUE(booth->HasMission());
    EXPECT_FALSE(booth->outOfJobRoot->activeSelf());
}

// Flag 0 gives missions to the cash machine, 1 gives them to the booth, and 2 gives them to
// neither. The booth switches itself off unless the flag is 1, while the cash machine stays and
// only loses its missions.
TEST_F(MissionDeskTest, RemoteFlagPicksTheFloorDesks) {
    struct Case {
        int flag;
        bool boothExists, atmMissions;
    };
    for (const Case c : {Case{0, false, true}, Case{1, true, false}, Case{2, false, false}}) {
        SCOPED_TRACE(c.flag);
        UseRemote("\"atmInterstitialEnabled\": " + std::to_string(c.flag));
        TelephoneBooth* booth = Spawn<TelephoneBooth>("TelephoneBooth", "Booth");
        ATMStand* atm = Spawn<ATMStand>("ATMStand", "Atm");
        world.Frame();
        EXPECT_EQ(booth->gameObject()->activeSelf(), c.boothExists);
        EXPECT_EQ(atm->canShowMissions, c.atmMissions);
        EXPECT_EQ(atm->HasMission(), c.atmMissions) << "a never-used desk offers at once";
        EXPECT_EQ(atm->outOfMoneyRoot->activeSelf(), !c.atmMissions);
        engine::DestroyImmediate(booth->gameObject());
        engine::DestroyImmediate(atm->gameObject());
    }
}

TEST_F(MissionDeskTest, FloorDesksStayHiddenUntilTheOfficeTutorialIsComplete) {
    ATMStand* atm = Spawn<ATMStand>("ATMStand", "Atm");
    world.Frame();
    EXPECT_FALSE(atm->itemRoot->activeSelf());
    // A state switch alone does not reveal the machine while the tutorial is open. Once the flag
    // is stored, the next switch does, within the call itself.
    Hub().SwitchTutorialState(HangarQuestState::None, StateAction::None, nullptr);
    EXPECT_FALSE(atm->itemRoot->activeSelf());
    HangarTutorialDataHolder::SetWasCabinetTutorialCompleted(true);
    Hub().SwitchTutorialState(HangarQuestState::None, StateAction::Buy, nullptr);
    EXPECT_TRUE(atm->itemRoot->activeSelf());
}

TEST_F(MissionDeskTest, PopupRecordsCarryTheRoundedRewards) {
    // Rounding halves to even: 2.5 gives 2, 7.5 gives 8.
    struct Case {
        const char* remote;
        int amount, officeReward, atmReward, atmRwReward;
    };
    // The plain cash machine reward uses the job factor, as the office does; only its video reward
    // uses the machine's own factor. In the first row, 5 x 0.5 = 2.5 gives 2 for both plain
    // rewards and 5 x 1.5 = 7.5 gives 8 for the video.
    const Case cases[] = {
        {"\"jobRewardFactor\": 0.5, \"atmRewardFactor\": 1.5", 5, 2, 2, 8},
        {"\"jobRewardFactor\": 1.5, \"atmRewardFactor\": 0.5", 5, 8, 8, 2},
    };
    RecordPopups();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote);
        // The subscription is made once for all rows, so the lists are emptied here and the
        // indexes below start at 0 again.
        sent.clear();
        sentTypes.clear();
        UseRemote(c.remote);
        SetVideoReward(c.amount);
        CabinetTaskItem* desk = OfficeDesk();
        ATMStand* atm = Spawn<ATMStand>("ATMStand", "Atm");
        world.Frame();
        desk->ForceUpdatePopupAvailability(true);
        // Called directly in place of a player walking up: true means the character is in range,
        // and no sensor is passed.
        atm->DistanceHandler_OnCharacterDistanceChanged(nullptr, true);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sentTypes[0], SwitchablePopupType::Cabinet);
        // The popup follows the anchor of the desk's visual handler, not the desk itself.
        EXPECT_EQ(sent[0]->followTransform.Get(), desk->HandlingUnit().visualHandler->popupRoot.Get());
        EXPECT_EQ(std::static_pointer_cast<LevelStartPopupData>(sent[0])->reward, c.officeReward);
        EXPECT_EQ(sentTypes[1], SwitchablePopupType::ATM);
        const auto record = std::static_pointer_cast<ATMPopupData>(sent[1]);
        EXPECT_EQ(record->reward, c.atmReward);
        EXPECT_EQ(record->rwReward, c.atmRwReward);
        EXPECT_TRUE(record->isMissionAvailable);
        engine::DestroyImmediate(desk->gameObject());
        engine::DestroyImmediate(atm->gameObject());
    }
}

TEST_F(MissionDeskTest, PlayButtonStartsTheMissionOnce) {
    auto* popup = engine::InstantiateAs<LevelStartPopup>(
        engine::Resources::Load("Ui/Facilities/Emergencies/LevelStartPopup"), UiManager::Instance()->popupsRoot.Get());
    ASSERT_NE(popup, nullptr);
    int starts = 0;
    LevelStartPopupData data;
    data.reward = 12;
    data.onClickAction = [&starts] { ++starts; };
    popup->Initialize(&data);
    EXPECT_EQ(popup->rewardText->Shown(), "12");
    popup->playButton->onClick.Raise();
    // A second click on the same popup must not start the mission again.
    popup->playButton->onClick.Raise();
    EXPECT_EQ(starts, 1);
}

TEST_F(MissionDeskTest, CashMachinePopupWithoutMissionHidesItsLevelPopupForGood) {
    auto* popup = engine::InstantiateAs<ATMPopup>(engine::Resources::Load("Ui/Facilities/Emergencies/ATMPopup"),
                                                  UiManager::Instance()->popupsRoot.Get());
    ASSERT_NE(popup, nullptr);
    ATMPopupData data;
    data.rwReward = 30;
    popup->Initialize(&data);
    EXPECT_FALSE(popup->levelPopup->gameObject()->activeSelf());
    EXPECT_EQ(popup->rwText->Shown(), "30");
    // The first record had no mission, and that hides the level part for the life of this popup: a
    // later record with a mission does not bring it back.
    data.isMissionAvailable = true;
    popup->Initialize(&data);
    EXPECT_FALSE(popup->levelPopup->gameObject()->activeSelf());

    LevelStartPopupData other;
    // A record of another type is refused with a logged error.
    popup->Initialize(&other);
    EXPECT_TRUE(world.LoggedError("not an ATMPopupData"));
}

TEST_F(MissionDeskTest, CashMachinePaysInTheMoneyOrder) {
    ATMStand* atm = Spawn<ATMStand>("ATMStand", "Atm");
    world.Frame();
    std::vector<std::string> places;
    int atmEvents = 0, shownAmount = 0;
    Events().AnalyticsEvents().OnMoneyWillChange.Subscribe(
        this, [&](int, Currency, const std::string& place) { places.push_back(place); });
    Hub().OnGotMoneyFromATM.Subscribe(this, [&atmEvents] { ++atmEvents; });
    Events().OnMoneyCountUpdated.Subscribe(
        this, [&](const engine::Vector3&, int amount, Currency, engine::Canvas*) { shownAmount += amount; });
    // Calls the reward step directly, without an advert. Comparing the whole list of places shows
    // that the money was paid once, and the summed amount would be 80 if the display had been told
    // twice.
    atm->RwWatched(40, Currency::money, {0, 0, 0}, false);
    EXPECT_EQ(Money(), 40);
    EXPECT_EQ(places, std::vector<std::string>{"atm"});
    EXPECT_EQ(shownAmount, 40);
    EXPECT_EQ(atmEvents, 1);
}

TEST_F(MissionDeskTest, StandingAtTheMachineWhenAnAdvertArrivesGivesOneAdvertAndOnePayment) {
    UseRemote("\"atmInterstitialEnabled\": 1, \"atmRewardFactor\": 1.5");
    SetVideoReward(10);
    HangarTutorialDataHolder::SetWasCabinetTutorialCompleted(true);
    ATMStand* atm = Spawn<ATMStand>("ATMStand", "Atm");
    world.Frame();
    EXPECT_TRUE(atm->outOfMoneyRoot->activeSelf());
    std::vector<std::string> places;
    Events().AnalyticsEvents().OnMoneyWillChange.Subscribe(
        this, [&](int, Currency, const std::string& place) { places.push_back(place); });

    // The sensor's own state is set as well as the event, so the player still counts as present
    // when the desk looks again on a later frame.
    atm->HandlingUnit().distanceHandler->isInRadius = true;
    atm->DistanceHandler_OnCharacterDistanceChanged(atm->HandlingUnit().distanceHandler.Get(), true);
    // The advert becomes available only after the player has arrived, so the machine has to pick
    // it up in its repeated test and not on arrival.
    engine::Vantro::Test::SetInterstitialAvailable(true);
    world.Frames(CabinetTaskItem::UpdatesCount);
    EXPECT_TRUE(atm->moneyRewardRoot->activeSelf());
    // Three more tests run while the advert is open. A machine that asked again here would queue a
    // second advert, which the refused completion below rules out.
    world.Frames(3 * CabinetTaskItem::UpdatesCount);  // more polls while the advert shows
    EXPECT_TRUE(engine::Vantro::Test::CompleteAd(true));
    world.Frames(2);
    EXPECT_FALSE(engine::Vantro::Test::CompleteAd(true)) << "one advert only";
    // 10 x 1.5 = 15, paid once; a second payment would give 30.
    EXPECT_EQ(Money(), 15);
    EXPECT_EQ(places, std::vector<std::string>{"atm"});
}

}  // namespace
}  // namespace game::emergencies_test
