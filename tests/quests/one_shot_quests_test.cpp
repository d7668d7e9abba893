/*
 * Drives quests that finish on one matching event, from the offer check to the finish signal. Each
 * test first sets up the world and asks whether a quest is offered, then enters the quest and
 * raises hangar events by hand, both the near misses and the right one. Panel reports and
 * analytics land in the lists of the base fixture, while finishes go to one counter shared by the
 * quests of a test. That counter is not reset within a test, so where a second quest follows, its
 * expected count starts from the first one's finish.
 */
#include "quests/one_shot_quests.h"

#include <gtest/gtest.h>

#include <memory>

#include "character/character_services.h"
#include "facilities/between_zones_transport.h"
#include "facilities/emergency_events_controller.h"
#include "facilities/vip_customer.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "hangar/hangar_service.h"
#include "platform/prefs/player_prefs.h"
#include "quests/quests_controller.h"
#include "quests_world.h"

namespace game::quests_test {
namespace {

using Q = HangarQuestState;

struct OneShotQuestsTest : QuestsWorld {
    int finished = 0;

    // Subscribes before OnStateEnter, so that a finish raised during entry would be counted too.
    // The record lives until this call returns; the quest lives as long as the caller keeps the
    // pointer.
    std::shared_ptr<BaseQuest> Enter(Q type, int number = 1) {
        std::shared_ptr<BaseQuest> quest = QuestsCreator::CreateQuest(type);
        quest->OnQuestFinished.Subscribe(this, [this](BaseQuest*) { ++finished; });
        BaseQuest::QuestData record = Record(type, number);
        quest->OnStateEnter(&record);
        return quest;
    }
    // Asks a new instance that is never entered, so the answer comes from the record and the state
    // of the world, not from a quest that already runs. `number` is the configured value, which
    // some kinds read as something other than a count: the zone quest takes a zone type in it.
    bool Offered(Q type, int number = 1) {
        BaseQuest::QuestData record = Record(type, number);
        return QuestsCreator::CreateQuest(type)->CheckCanPerformQuest(&record);
    }
    // The hangar is not built in these tests, so its pointer to the controller is set by hand.
    EmergencyEventsController* AddEmergencies() {
        auto* emergencies = hangar->gameObject()->AddComponent<EmergencyEventsController>();
        hangar->emergencyEventsController = emergencies;
        return emergencies;
    }
};

// An emergency quest needs its tutorial completed and less than 16 s left until the event. With a
// fire period of 180, 164.1 s elapsed leaves 15.9 s and is offered, while 164 s leaves exactly 16
// s and is not. An overdue event, 200 s into 180, still counts as near.
TEST_F(OneShotQuestsTest, EmergenciesAreOfferedShortlyBeforeTheyAreDue) {
    EmergencyEventsController* emergencies = AddEmergencies();
    emergencies->firePeriod = 180;
    emergencies->cominVipPeriod = 150;
    const struct {
        float elapsed;
        bool offered;
    } cases[] = {{164.1f, true}, {164.0f, false}, {100, false}, {200, true}};  // due in 15.9 s, 16 s, ..., overdue
    for (const auto& c : cases) {
        emergencies->timeForFire = c.elapsed;
        // The VIP period is 30 s shorter than the fire period, so taking 30 off the elapsed time
        // leaves both events equally far away: 180 - 164.1 and 150 - 134.1 are both 15.9. One
        // expected value therefore serves both quests.
        emergencies->timeForVip = c.elapsed - 30;
        // The flags have to be cleared in each pass, because the pass before left them completed.
        // With them cleared, even the times that qualify must give no offer.
        HangarTutorialDataHolder::SetWasFireTutorialCompleted(false);
        HangarTutorialDataHolder::SetWasVipCustomerTutorialCompleted(false);
        EXPECT_FALSE(Offered(Q::PutOutTheFire));
        EXPECT_FALSE(Offered(Q::CompleteVipOrder));
        HangarTutorialDataHolder::SetWasFireTutorialCompleted(true);
        HangarTutorialDataHolder::SetWasVipCustomerTutorialCompleted(true);
        EXPECT_EQ(Offered(Q::PutOutTheFire), c.offered) << c.elapsed;
        EXPECT_EQ(Offered(Q::CompleteVipOrder), c.offered) << c.elapsed;
    }
}

// Both events come through the same hub call and the same zone, so the notification type alone
// tells them apart.
TEST_F(OneShotQuestsTest, OnlyTheMatchingEventCompletes) {
    std::shared_ptr<BaseQuest> fire = Enter(Q::PutOutTheFire);
    // Entry by itself sends exactly one report, 0 of 1, before anything has happened.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].currentValue, "0");
    EXPECT_EQ(reports[0].targetValue, "1");
    Hub().UnregisterZoneAction(NotificationType::Vip, HangarZoneType::First);
    EXPECT_EQ(finished, 0);
    Hub().UnregisterZoneAction(NotificationType::Fire, HangarZoneType::First);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(reports.back().currentValue, "1");
    EXPECT_FLOAT_EQ(reports.back().progress, 1);
}

// The number of the quest is the zone type to open. The zone must exist in the hangar and still be
// locked: the Third is offered, the Fifth was never added, and the Third is refused once it has
// been bought.
TEST_F(OneShotQuestsTest, ZoneOpenedByAPurchaseOfTheConfiguredType) {
    AddPhrase(Q::UnlockNewZone, "Open the {0} zone");
    HangarZoneController* third = AddZone(HangarZoneType::Third, false);
    HangarZoneController* fourth = AddZone(HangarZoneType::Fourth, false);
    EXPECT_TRUE(Offered(Q::UnlockNewZone, int(HangarZoneType::Third)));
    EXPECT_FALSE(Offered(Q::UnlockNewZone, int(HangarZoneType::Fifth)));
    std::shared_ptr<BaseQuest> quest = Enter(Q::UnlockNewZone, int(HangarZoneType::Third));
    EXPECT_EQ(reports[0].text, "Open the Third zone");
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics[0].text, "Open the Third zone");
    // Raising OnItemUpgraded by hand changes no level, so the levels are set first. With both
    // zones at 1, a level of 0 cannot be the reason for the two refusals that follow: the first
    // event has the wrong zone, the second has the right zone but the restore flag.
    third->upgradeLevel = 1;
    fourth->upgradeLevel = 1;
    hangar->OnItemUpgraded.Raise(fourth, false);
    hangar->OnItemUpgraded.Raise(third, true);  // a restore
    EXPECT_EQ(finished, 0);
    hangar->OnItemUpgraded.Raise(third, false);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Offered(Q::UnlockNewZone, int(HangarZoneType::Third)));
}

TEST_F(OneShotQuestsTest, VacuumCleanerAndOilPump) {
    HangarZoneController* office = AddZone(HangarZoneType::Cabinet);
    UpgradableItem* vacuum = AddItem(office, "Office_Vacuum_Cleaner", UpgradeItemType::CabinetItem, 1, 0);
    EXPECT_TRUE(Offered(Q::BuyVacuumCleaner));
    std::shared_ptr<BaseQuest> quest = Enter(Q::BuyVacuumCleaner);
    hangar->OnItemUpgraded.Raise(vacuum, false);  // still locked: not this
    EXPECT_EQ(finished, 0);
    // The event is the same as before and just the level differs, so the quest reads the item's
    // level when the event arrives.
    vacuum->upgradeLevel = 1;
    hangar->OnItemUpgraded.Raise(vacuum, false);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(Offered(Q::BuyVacuumCleaner));

    HangarZoneController* floor = AddZone(HangarZoneType::First);
    UpgradableItem* pump = AddItem(floor, "Pump", UpgradeItemType::OilDerrick, 2, 1);
    EXPECT_TRUE(Offered(Q::FullyUpgradeOilPump));
    // The count stands at 1 from the vacuum cleaner. The pump has two steps, so an upgrade event
    // at level 1 leaves the count alone and the one at level 2 brings it to 2.
    quest = Enter(Q::FullyUpgradeOilPump);
    hangar->OnItemUpgraded.Raise(pump, false);
    EXPECT_EQ(finished, 1);
    pump->upgradeLevel = 2;
    hangar->OnItemUpgraded.Raise(pump, false);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(Offered(Q::FullyUpgradeOilPump));
}

TEST_F(OneShotQuestsTest, TravelOnlyToTheNewHangar) {
    hangarData.hangarsUnlockOrder = {HangarType::Hangar, HangarType::Harbor};
    HangarService* hangars = ServiceHub::Hangar();
    ASSERT_NE(hangars, nullptr);
    // Unlocks a hangar when the pool holds fewer than two, so that the Harbor is the newest one in
    // either case. The assertion after it stops the test if that does not hold, as the travel
    // checks would then mean nothing.
    if (hangars->UnlockedHangarsPool().size() < 2) hangars->TryUnlockNewHangar();
    ASSERT_EQ(hangars->UnlockedHangarsPool().back(), HangarType::Harbor);
    ASSERT_TRUE(Offered(Q::TravelByZoneTransport));
    std::shared_ptr<BaseQuest> quest = Enter(Q::TravelByZoneTransport);
    // Travelling is not enough in itself: the first hangar is a valid destination but not the one
    // unlocked last.
    Hub().TravelToAnotherHangar(HangarType::Hangar);
    EXPECT_EQ(finished, 0);
    Hub().TravelToAnotherHangar(HangarType::Harbor);
    EXPECT_EQ(finished, 1);
}

TEST_F(OneShotQuestsTest, CashMachineAndTryingTheNewVehicle) {
    EXPECT_FALSE(Offered(Q::GetCashFromAtm));
    engine::Vantro::Test::SetInterstitialAvailable(true);
    EXPECT_TRUE(Offered(Q::GetCashFromAtm));
    // An available interstitial is a condition of the offer, not of the finish. The quest is
    // entered after the ad has gone and still completes on the cash machine event.
    engine::Vantro::Test::SetInterstitialAvailable(false);
    std::shared_ptr<BaseQuest> atm = Enter(Q::GetCashFromAtm);
    Hub().GetMoneyFromATM();
    EXPECT_EQ(finished, 1);

    CharacterProgressService* progress = ServiceHub::Progress();
    progress->UnlockSkin(CharacterType::HoverBoard);
    EXPECT_FALSE(Offered(Q::TryNewVehicle));  // the vehicle tutorials are still to come
    // The offer needs both tutorial flags as well as the unlocked vehicle.
    HangarTutorialDataHolder::SetWasVehicleCraftTutorialCompleted(true);
    HangarTutorialDataHolder::SetWasVehicleCraftedTutorialCompleted(true);
    ASSERT_EQ(progress->LastUnlockedSkin(), CharacterType::HoverBoard);
    EXPECT_TRUE(Offered(Q::TryNewVehicle));
    std::shared_ptr<BaseQuest> tryOn = Enter(Q::TryNewVehicle);
    // The count is still 1 from the cash machine; putting on a skin other than the one to be tried
    // must not raise it.
    Hub().PutItemOn(CharacterType::PalletJack);
    EXPECT_EQ(finished, 1);
    Hub().PutItemOn(CharacterType::HoverBoard);
    EXPECT_EQ(finished, 2);
    // Unlocking another skin ends the offer, although the tutorials stay completed and the
    // hoverboard stays unlocked.
    progress->UnlockSkin(CharacterType::ThreeWheelScooter);
    EXPECT_FALSE(Offered(Q::TryNewVehicle));
}

// The offer needs a bought transport with steps left, and a current order whose box types can all
// be found in the order pools of the zones. Blue alone does not cover an order of blue and pink;
// the second zone's pool supplies the missing type.
TEST_F(OneShotQuestsTest, TransportStepWhoseOrderTheZonesCanProduce) {
    AddPhrase(Q::CompleteZoneTransportState, "Load the {0}");
    HangarZoneController* floor = AddZone(HangarZoneType::First);
    auto* transport = AddItem<BetweenZonesTransport>(floor, "Transport", UpgradeItemType::ZoneTransport, 3, 0);
    transport->uiName = "TRUCK";
    auto step = std::make_shared<BetweenZonesTransport::ZonesTransportData>();
    step->order = {{4, BoxType::Blue}, {2, BoxType::Pink}};
    // The order goes into the first step, which is the one judged at level 1, so the index is the
    // level minus one. The other two steps get no data.
    transport->upgradeInfos[0].data = step;
    EXPECT_FALSE(Offered(Q::CompleteZoneTransportState));  // not bought yet
    transport->upgradeLevel = 1;
    floor->InfoZone().possibleOrdersPool = {BoxType::Blue};
    EXPECT_FALSE(Offered(Q::CompleteZoneTransportState));  // pink is ordered by no zone
    AddZone(HangarZoneType::Second, false)->InfoZone().possibleOrdersPool = {BoxType::Pink};
    EXPECT_TRUE(Offered(Q::CompleteZoneTransportState));  // a locked zone counts too

    std::shared_ptr<BaseQuest> quest = Enter(Q::CompleteZoneTransportState);
    EXPECT_EQ(reports[0].text, "Load the TRUCK");
    EXPECT_EQ(analytics[0].text, "Load the TRUCK");
    EXPECT_EQ(analytics[0].place, "working_zones");
    // The level is raised before both events, so the restore flag is the one difference between
    // the event that is ignored and the event that finishes the quest.
    transport->upgradeLevel = 2;
    hangar->OnItemUpgraded.Raise(transport, true);
    EXPECT_EQ(finished, 0);
    hangar->OnItemUpgraded.Raise(transport, false);
    EXPECT_EQ(finished, 1);
    // The fallback is 1, so a 0 here proves that the key was written and is not just absent.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CompleteZoneTransportStateQuest_is_first", 1), 0);
    transport->upgradeLevel = 3;
    EXPECT_FALSE(Offered(Q::CompleteZoneTransportState));  // complete
}

}  // namespace
}  // namespace game::quests_test
