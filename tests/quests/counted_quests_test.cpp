/*
 * Checks the quests that count steps towards a target: what counts as a step, how the counter
 * survives, and when a quest may be offered at all. Each kind listens to its own event, be it an
 * achievement update, an item upgrade, a collected money stack or an unlocked item, and stores
 * every step in the player prefs under its own key. A quest that is left keeps its counter and
 * resumes from it, while a finished one deletes it. The offer tests enter nothing: they build
 * zones and items and ask whether enough is left to do.
 */
#include "quests/counted_quests.h"

#include <gtest/gtest.h>

#include <memory>

#include "character/utilizer.h"
#include "facilities/office_workplace.h"
#include "framework/remote_config.h"
#include "framework/tutorial_data.h"
#include "hangar/worker_upgrader.h"
#include "platform/prefs/player_prefs.h"
#include "quests/quests_controller.h"
#include "quests_world.h"

namespace game::quests_test {
namespace {

using Q = HangarQuestState;

struct CountedQuestsTest : QuestsWorld {
    int finished = 0;

    std::shared_ptr<BaseQuest> Enter(Q type, int number) {
        std::shared_ptr<BaseQuest> quest = QuestsCreator::CreateQuest(type);
        // Subscribed before entering, because a quest whose stored counter is already at the
        // target finishes inside OnStateEnter.
        quest->OnQuestFinished.Subscribe(this, [this](BaseQuest*) { ++finished; });
        BaseQuest::QuestData record = Record(type, number);
        quest->OnStateEnter(&record);
        return quest;
    }
    // Asks a throwaway quest that is never entered, so it subscribes to nothing here and the
    // answer depends on the hangar and the stored counters.
    bool Offered(Q type, int number) {
        BaseQuest::QuestData record = Record(type, number);
        return QuestsCreator::CreateQuest(type)->CheckCanPerformQuest(&record);
    }
    // Gives the item a worker with `steps` upgrades, of which `level` are done; the worker is
    // complete when the two are equal. The upgrader borrows the address of the item's own list, so
    // the item must outlive it, while resizing the list later does no harm.
    static void SetWorker(UpgradableItem* item, int steps, int level) {
        item->hasWorker = true;
        item->workerUpgrades.resize(size_t(steps));
        if (!item->workerUpgrader) item->workerUpgrader = std::make_unique<WorkerUpgrader>();
        item->workerUpgrader->workerUpgrades = &item->workerUpgrades;
        item->workerUpgrader->currentUpgradeLevel = level;
    }
};

TEST_F(CountedQuestsTest, AStoredCounterAtTheTargetFinishesDuringEntry) {
    for (Q type : {Q::CompleteNOrders, Q::LoadNBoxesInUnpacker, Q::ExchangeMoneyForOil, Q::MakeNUpgrades}) {
        finished = 0;
        reports.clear();
        // Created just to read the prefs key. The cast holds because all four kinds in the loop
        // are counted quests.
        std::shared_ptr<BaseQuest> probe = QuestsCreator::CreateQuest(type);
        const std::string key = static_cast<CountedQuest*>(probe.get())->prefsKey + "1";
        engine::PlayerPrefs::SetInt(key, 3);
        Enter(type, 3);
        EXPECT_EQ(finished, 1) << key;
        // The one report shows the full 3/3, and the counter is gone straight after, so the next
        // quest of this kind starts from zero.
        ASSERT_EQ(reports.size(), 1u) << key;
        EXPECT_EQ(reports[0].currentValue, "3");
        EXPECT_EQ(reports[0].targetValue, "3");
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
    }
}

TEST_F(CountedQuestsTest, CountingStoresEachStepAndADroppedQuestKeepsItsCounter) {
    std::shared_ptr<BaseQuest> quest = Enter(Q::UtilizeNItems, 5);
    // The default of -1 tells a stored zero from a missing key: entering writes the counter at
    // once.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UtilizeItemsQuest_progress1", -1), 0);
    // Each bin update adds one whatever total it carries, and the order update between them is
    // ignored, which makes 2.
    Events().AchievementsEvents().UpdateAchievement(AchievementType::BoxesToBin, 70);
    Events().AchievementsEvents().UpdateAchievement(AchievementType::Orders, 70);
    Events().AchievementsEvents().UpdateAchievement(AchievementType::BoxesToBin, 71);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UtilizeItemsQuest_progress1"), 2);
    quest->OnStateExit();
    Events().AchievementsEvents().UpdateAchievement(AchievementType::BoxesToBin, 72);  // no longer heard

    reports.clear();
    quest = Enter(Q::UtilizeNItems, 5);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().currentValue, "2");
    EXPECT_EQ(reports.front().targetValue, "5");
    // Three more steps take the resumed counter from 2 to the target of 5.
    for (int i = 0; i < 3; ++i) Events().AchievementsEvents().UpdateAchievement(AchievementType::BoxesToBin, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UtilizeItemsQuest_progress1"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UtilizeItemsQuest_is_first"), 0);
}

TEST_F(CountedQuestsTest, WhichUpgradesCountForWhichKind) {
    HangarZoneController* office = AddZone(HangarZoneType::Cabinet);
    HangarZoneController* floor = AddZone(HangarZoneType::First);
    auto* desk = AddItem<OfficeWorkplace>(office, "Desk", UpgradeItemType::CabinetItem, 3, 1);
    UpgradableItem* plant = AddItem(office, "Plant", UpgradeItemType::CabinetItem, 2, 1);
    UpgradableItem* reception = AddItem(floor, "Reception", UpgradeItemType::Reception, 3, 1);
    SetWorker(reception, 2, 1);

    // These values index both `kinds` and the `counts` column of each case, so the three must keep
    // the same order. KindCount stays last, as it sizes the arrays.
    enum Kind { Upgrades, OfficeWorkers, Workers, WorkersMax, OfficeUpgrades, KindCount };
    const Q kinds[KindCount] = {Q::MakeNUpgrades, Q::HireNOfficeWorkers, Q::HireNWorkers, Q::UpgradeNWorkersToMaxLevel,
                                Q::MakeNOfficeUpgrades};
    // Every unforced step counts as an upgrade. A regular level of an office desk also counts as
    // hiring a worker, both in the office and overall, but not as an office upgrade, which is left
    // to decor. A forced upgrade counts for none of the kinds.
    const struct {
        const char* name;
        UpgradableItem* item;
        bool workerStep, force, workerComplete;
        bool counts[KindCount];
    } cases[] = {
        {"reception level", reception, false, false, false, {true, false, false, false, false}},
        {"reception worker hire", reception, true, false, false, {true, false, true, false, false}},
        {"reception worker to max", reception, true, false, true, {true, false, true, true, false}},
        {"office desk level", desk, false, false, false, {true, true, true, false, false}},
        {"office decor", plant, false, false, false, {true, false, false, false, true}},
        {"forced office desk level", desk, false, true, false, {false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        // The event carries just the item and the force flag, so what kind of step it was has to
        // be set on the item before raising it.
        c.item->SetWasLastUpgradeRegular(!c.workerStep);
        // The reception worker has two steps, so level 2 means complete and level 1 does not. Set
        // for every row because the rows share the item.
        if (c.item->workerUpgrader) c.item->workerUpgrader->currentUpgradeLevel = c.workerComplete ? 2 : 1;
        for (int k = 0; k < KindCount; ++k) {
            // Clears the counter left by the previous row, which the new quest would otherwise
            // resume. The target of 10 keeps one step from finishing the quest and deleting the
            // key that is read below.
            engine::PlayerPrefs::DeleteAll();
            std::shared_ptr<BaseQuest> quest = Enter(kinds[k], 10);
            hangar->OnItemUpgraded.Raise(c.item, c.force);
            const auto* counted = static_cast<CountedQuest*>(quest.get());
            EXPECT_EQ(engine::PlayerPrefs::GetInt(counted->prefsKey + "1"), c.counts[k] ? 1 : 0)
                << c.name << " / " << counted->prefsKey;
            // Ends the subscription, so that this quest does not hear the next row's upgrade.
            quest->OnStateExit();
        }
    }
}

TEST_F(CountedQuestsTest, OfferTestsSumWhatIsStillPossible) {
    HangarZoneController* floor = AddZone(HangarZoneType::First);
    AddZone(HangarZoneType::Second, false);
    UpgradableItem* shelf = AddItem(floor, "Shelf", UpgradeItemType::None, 3, 1);  // 2 levels left
    AddItem(floor, "Unpacker", UpgradeItemType::Transformator, 3, 1);              // 2 levels left
    SetWorker(shelf, 3, 1);
    engine::PlayerPrefs::SetInt("MakeUpgradesQuest_progress1", 3);
    // The sum is 8, so a target of 8 is offered and 10 is not. The shelf worker's two open steps
    // are left out of it; with them the sum would reach 10.
    EXPECT_FALSE(Offered(Q::MakeNUpgrades, 10));  // 3 + 1 locked zone + 4 levels
    EXPECT_TRUE(Offered(Q::MakeNUpgrades, 8));
    EXPECT_TRUE(Offered(Q::HireNWorkers, 2));  // 2 worker steps left
    EXPECT_FALSE(Offered(Q::HireNWorkers, 3));
    // Counts workers, not steps: a single worker is still below its top level.
    EXPECT_TRUE(Offered(Q::UpgradeNWorkersToMaxLevel, 1));
    EXPECT_FALSE(Offered(Q::UpgradeNWorkersToMaxLevel, 2));

    // One transformator, no box type ordered yet: one type can still be unlocked.
    EXPECT_TRUE(Offered(Q::UnlockNItemsTypes, 1));
    // Blue now takes up the one transformator, leaving no further type to unlock.
    floor->InfoZone().possibleOrdersPool = {BoxType::Blue};
    EXPECT_FALSE(Offered(Q::UnlockNItemsTypes, 1));

    // Office kinds need an office zone.
    for (Q type : {Q::HireNOfficeWorkers, Q::MakeNOfficeUpgrades, Q::CollectMoneyFromOffice})
        EXPECT_FALSE(Offered(type, 1)) << int(type);
    HangarZoneController* office = AddZone(HangarZoneType::Cabinet);
    // At level 0 the desk's worker can still be hired but there is no office income to collect.
    // Level 1 swaps the two answers, even though the desk has another level to go.
    UpgradableItem* desk = AddItem<OfficeWorkplace>(office, "Desk", UpgradeItemType::CabinetItem, 2, 0);
    EXPECT_TRUE(Offered(Q::HireNOfficeWorkers, 1));
    EXPECT_FALSE(Offered(Q::CollectMoneyFromOffice, 1));
    desk->upgradeLevel = 1;
    EXPECT_FALSE(Offered(Q::HireNOfficeWorkers, 1));
    EXPECT_TRUE(Offered(Q::CollectMoneyFromOffice, 1));
}

TEST_F(CountedQuestsTest, MoneyStacksAndUnpackerTypes) {
    EXPECT_TRUE(Offered(Q::CollectMoneyFromNReceptions, 1));  // default receptionsLimit 1
    std::shared_ptr<BaseQuest> receptions = Enter(Q::CollectMoneyFromNReceptions, 2);
    std::shared_ptr<BaseQuest> office = Enter(Q::CollectMoneyFromOffice, 2);
    // Both quests run side by side and each counts its own item type. Of the two reception stacks
    // only one counts, the flag being their sole difference.
    Hub().CollectMoneyInStack(UpgradeItemType::Reception, false);
    Hub().CollectMoneyInStack(UpgradeItemType::Reception, true);
    Hub().CollectMoneyInStack(UpgradeItemType::CabinetItem, false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CollectMoneyFromReceptionsQuest_progress1"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CollectMoneyFromOfficeQuest_progress1"), 1);
    receptions->OnStateExit();
    office->OnStateExit();

    HangarZoneController* floor = AddZone(HangarZoneType::First);
    UpgradableItem* unpacker = AddItem(floor, "Unpacker", UpgradeItemType::Transformator, 2, 1);
    UpgradableItem* shelf = AddItem(floor, "Shelf", UpgradeItemType::None, 2, 1);
    std::shared_ptr<BaseQuest> types = Enter(Q::UnlockNItemsTypes, 2);
    // The shelf is not a transformator, so its unlocking is no step for this quest.
    floor->OnChildItemUnlocked.Raise(floor, shelf);
    floor->OnChildItemUnlocked.Raise(floor, unpacker);  // bought for free: no paid step
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockItemsTypesQuest_progress1"), 0);
    // A price on the first level makes the same unlocking a paid one, and now it counts.
    unpacker->upgradeInfos[0].upgradeCosts = {Cost{10, Currency::money}};
    floor->OnChildItemUnlocked.Raise(floor, unpacker);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockItemsTypesQuest_progress1"), 1);
    types->OnStateExit();
    floor->OnChildItemUnlocked.Raise(floor, unpacker);  // unsubscribed from every zone
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UnlockItemsTypesQuest_progress1"), 1);
}

TEST_F(CountedQuestsTest, TheTrashBinPointersShowTheFirstTimeOnly) {
    TutorialData tutorial;
    tutorial.tutorialArrow3D = "Prefabs/Tutorial/TutorialArrow3D";
    // The hub points at a local of this test, so it is set back to null at the end, before the
    // local goes away.
    DataHub::instance->tutorial = &tutorial;
    HangarZoneController* floor = AddZone(HangarZoneType::First);
    // Created before the near bin, so a quest that just took the first bin would fail the checks
    // below.
    engine::GameObject* far = engine::GameObject::Create("FarBin", floor->transform());
    far->transform()->SetPosition({30, 0, 0});
    far->AddComponent<Utilizer>();
    engine::GameObject* near = engine::GameObject::Create("NearBin", floor->transform());
    near->transform()->SetPosition({3, 0, 0});
    near->AddComponent<Utilizer>();
    // Run after both bins exist, so that the zone lists them; the size check confirms it before
    // the quest looks for one.
    floor->Initialize({}, floor->InfoZone());
    ASSERT_EQ(floor->Trashbins().size(), 2u);

    std::vector<engine::Transform*> shown, hidden, floorArrow;
    Events().OnUITargetAppeared.Subscribe(
        this, [&](engine::Transform* t, const engine::Color&, UiPointerType) { shown.push_back(t); });
    Events().OnUITargetHidden.Subscribe(this, [&](engine::Transform* t) { hidden.push_back(t); });
    Hub().OnTutorialArrowTargetChanged.Subscribe(this, [&](engine::Transform* t) { floorArrow.push_back(t); });
    // Each zone is a child of the hangar, so whatever children remain after subtracting the zones
    // are the arrows.
    const auto arrows = [this] { return hangar->transform()->childCount() - hangar->zones.size(); };

    std::shared_ptr<BaseQuest> quest = Enter(Q::UtilizeNItems, 3);
    // The pointers aim at the spot where boxes fly into the bin, or at the bin itself when it has
    // no such spot.
    engine::Transform* target = near->GetComponent<Utilizer>()->BoxesFlightRoot();
    if (!target) target = near->transform();
    EXPECT_EQ(shown, std::vector<engine::Transform*>{target});
    EXPECT_EQ(floorArrow, std::vector<engine::Transform*>{target});
    EXPECT_EQ(arrows(), 1u);
    // The first box in the bin takes all the pointers away; the floor arrow is cleared by sending
    // a null target.
    Events().AchievementsEvents().UpdateAchievement(AchievementType::BoxesToBin, 1);
    world.Frame();
    EXPECT_EQ(hidden, std::vector<engine::Transform*>{target});
    EXPECT_EQ(floorArrow, (std::vector<engine::Transform*>{target, nullptr}));
    EXPECT_EQ(arrows(), 0u);
    quest->OnStateExit();

    // This is a new quest object, so the memory of having shown the pointers must live outside the
    // quest. The count of shown targets stays at 1.
    quest = Enter(Q::UtilizeNItems, 3);
    EXPECT_EQ(shown.size(), 1u);
    quest->OnStateExit();
    DataHub::instance->tutorial = nullptr;
}

}  // namespace
}  // namespace game::quests_test
