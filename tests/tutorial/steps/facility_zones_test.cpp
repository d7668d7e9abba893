// The office, laboratory and harbor steps over zones built in code and put first in the booted
// hangar's zone list: what they hide, force and give back, and which events end them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "facilities/cabinet_zone.h"
#include "facilities/exchange_currency.h"
#include "facilities/office_workplace.h"
#include "facilities/oil_derrick.h"
#include "facilities/vehicle_craft_stand.h"
#include "hangar/hangar_reception.h"
#include "hangar/hangar_transformator.h"
#include "steps_world.h"
#include "tutorial/steps/cabinet_unlock_state.h"
#include "tutorial/steps/laboratory_unlock_state.h"
#include "tutorial/steps/oil_derrick_unlock_state.h"
#include "tutorial/steps/tutorial_targets.h"

namespace game::steps_test {
namespace {

using namespace TutorialTargets;

// Each fixture boots the hangar through StepsWorld, builds one zone with priced items and sensors,
// and puts it at the head of the zone list. A test then enters a step, places the player near the
// step's target and raises by hand the event that stands for the purchase, craft or exchange.
// Raising an event leaves upgrade levels as they are, so a test that needs a bought item writes
// upgradeLevel itself. The counter `finished` is shared by all steps of a test and goes back to 0
// before a further step is judged on its own.
struct BuiltZoneTest : StepsWorld {
    // A zone of that type with one bought step, first in the hangar's list when `front`.
    template <typename Z = HangarZoneController>
    Z* MakeZone(const std::string& name, HangarZoneType type, bool unlocked, bool front) {
        Z* zone = engine::GameObject::Create(name)->AddComponent<Z>();
        zone->itemType = UpgradeItemType::Zone;
        zone->zoneType = type;
        zone->minLevelToUnlcok = 1;
        ItemUpgradeInfo step;
        step.upgradeCosts = {{100, Currency::money}};
        zone->upgradeInfos.push_back(step);
        // The zone has a single step, so level 1 means it is fully bought, while at level 0 the
        // next price is the 100 money set above.
        zone->upgradeLevel = unlocked ? 1 : 0;
        AddUnit(zone);
        // At the front, the zone is met before the booted hangar's own zone of the same type by a
        // search that walks the list in order.
        if (front) hangar->zones.insert(hangar->zones.begin(), zone);
        else hangar->zones.push_back(zone);
        return zone;
    }
    // An item under the zone with one sensor and visual (and a second sensor when asked).
    template <typename T>
    T* AddItem(HangarZoneController* zone, const std::string& name, UpgradeItemType type, std::vector<Cost> price,
               bool unlocked = false, int units = 1) {
        T* item = engine::GameObject::Create(name, zone->transform())->template AddComponent<T>();
        item->itemType = type;
        item->minLevelToUnlcok = 1;
        // Two equal steps leave an item that starts unlocked with one more to buy: the boss desk
        // at level 1 still has an 80 money step, which the desk step can then make free.
        for (int i = 0; i < 2; ++i) {
            ItemUpgradeInfo step;
            step.upgradeCosts = price;
            item->upgradeInfos.push_back(step);
        }
        item->upgradeLevel = unlocked ? 1 : 0;
        for (int i = 0; i < units; ++i) AddUnit(item);
        zone->upgradableItems.emplace_back(item);
        return item;
    }
    // Sensor and visual sit on separate child objects, so a test can tell a hidden sensor from a
    // hidden visual. Called twice for one item, this gives it two independent units, as PumpB has.
    static void AddUnit(UpgradableItem* item) {
        engine::GameObject* sensor = engine::GameObject::Create("Sensor", item->transform());
        sensor->transform()->SetPosition(item->transform()->position() + engine::Vector3(0, 0, -1.5f));
        UpgradableItem::DistanceHandlingUnit unit;
        unit.distanceHandler = sensor->AddComponent<DistanceToCharacterHandler>();
        unit.visualHandler =
            engine::GameObject::Create("Visual", item->transform())->AddComponent<UpgradableItemVisualHandler>();
        item->handlingUnits.push_back(unit);
    }
    // True when the sensor objects of all units are active. It says nothing of whether the sensor
    // component is enabled, which the tests check apart because a step switches its target's
    // component off while the object stays active. An item without units counts as shown.
    static bool Shown(const UpgradableItem* item) {
        for (const auto& unit : item->HandlingUnits())
            if (!unit.distanceHandler->gameObject()->activeSelf()) return false;
        return true;
    }
    static bool FirstShown(const UpgradableItem* item) { return FirstSensor(item)->gameObject()->activeSelf(); }
    // The wallet takes changes, not totals, so the difference is passed: from 70, a value of 20
    // becomes a change of -50.
    void SetMoney(int value) { Wallet().ChangeMoneyCount(value - Wallet().GetValue(Currency::money), Currency::money); }
    // Moves the player and runs one Update, in which the step notices the new distance. The
    // default 0.5 is within reach and leads to Buy; the tests pass 5 to walk out of reach again.
    void Reach(BaseHangarState& step, float offset = 0.5f) {
        PlaceNear(step.Target(), offset);
        step.Update();
    }
};

// ---- office ----

struct OfficeTest : BuiltZoneTest {
    CabinetZone* office = nullptr;
    UpgradableItem* desk = nullptr;
    OfficeWorkplace* clerkA = nullptr;
    OfficeWorkplace* clerkB = nullptr;
    UpgradableItem* plant = nullptr;
    UpgradableItem* sofa = nullptr;

    // The dearer clerk and the dearer decor item come first in their lists (500 before 300, 90
    // before 60), so a step that took the first entry instead of the cheapest would fail the
    // tests.
    void SetUp() override {
        BuiltZoneTest::SetUp();
        office = MakeZone<CabinetZone>("Cabinet", HangarZoneType::Cabinet, true, true);
        desk = AddItem<UpgradableItem>(office, "BossDesk", UpgradeItemType::CabinetItem, {{80, Currency::money}}, true);
        clerkA = AddItem<OfficeWorkplace>(office, "Clerk_1", UpgradeItemType::CabinetItem, {{500, Currency::money}});
        clerkB = AddItem<OfficeWorkplace>(office, "Clerk_2", UpgradeItemType::CabinetItem, {{300, Currency::money}});
        plant = AddItem<UpgradableItem>(office, "Plant", UpgradeItemType::CabinetItem, {{90, Currency::money}});
        sofa = AddItem<UpgradableItem>(office, "Sofa", UpgradeItemType::CabinetItem, {{60, Currency::money}});
        office->workplaces = {clerkA, clerkB};
        // The already open desk is counted along with the decor, which lets the decor test prove
        // that an open desk alone does not end that step.
        office->itemsToCount = {desk, plant, sofa};
    }
};

TEST_F(OfficeTest, TheDeskStepMakesOnlyTheDesksNextStepFreeAndEndsOnItsPurchase) {
    auto step = Make<CabinetFirstUpgradeState>(HangarQuestState::CabinetFirstUpgrade);
    Enter(*step);
    ASSERT_EQ(step->targetItem.Get(), desk);
    // The forced price applies to the desk's second step, since its first is already bought; the
    // plant's 90 shows that other items keep their prices.
    EXPECT_EQ(desk->NextUpgradeCost(), (std::vector<Cost>{{0, Currency::money}}));
    EXPECT_EQ(plant->NextUpgradeCost(), (std::vector<Cost>{{90, Currency::money}}));
    for (UpgradableItem* other : {static_cast<UpgradableItem*>(clerkA), static_cast<UpgradableItem*>(plant)})
        EXPECT_FALSE(FirstVisual(other)->gameObject()->activeSelf());
    // The target's sensor component is off from entry until the purchase, and comes back on before
    // OnStateExit is called.
    EXPECT_FALSE(FirstSensor(desk)->enabled());
    Reach(*step);
    ASSERT_EQ(step->CurrentAction(), StateAction::Buy);
    // The event is raised for any item of the hangar, so the step has to compare the item with its
    // target: the plant's purchase must not count.
    hangar->OnItemUpgraded.Raise(plant, false);
    EXPECT_EQ(finished, 0);
    hangar->OnItemUpgraded.Raise(desk, false);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(FirstSensor(desk)->enabled());
    // Finishing announces nothing further here, whereas the first craft step closes with None and
    // the pump step with Wait.
    EXPECT_EQ(LastAction(), StateAction::Buy);
    step->OnStateExit();
    EXPECT_FALSE(FirstVisual(plant)->gameObject()->activeSelf());  // until the scene is built again
}

TEST_F(OfficeTest, TheSavingStepHidesTheOfficeSensorsUntilItFinishesHoweverItFinishes) {
    const int saving = OfficeWorkerSavingAmount();
    ASSERT_GT(saving, 0);
    for (bool coveredAtEntry : {false, true}) {
        SCOPED_TRACE(coveredAtEntry);
        finished = 0;
        // One coin short keeps the step waiting, so the single coin added below is exactly what
        // completes it. With the full amount the step finishes inside Enter.
        SetMoney(coveredAtEntry ? saving : saving - 1);
        auto step = Make<OfficeWorkerMoneyStashingState>(HangarQuestState::OfficeWorkerMoneyStashing);
        Enter(*step);
        ASSERT_EQ(step->TargetMoneyAmount(), (std::vector<Cost>{{saving, Currency::money}}));
        if (!coveredAtEntry) {
            EXPECT_EQ(finished, 0);
            for (const auto& item : office->UpgradableItems()) EXPECT_FALSE(FirstShown(item.Get()));
            Wallet().ChangeMoneyCount(1, Currency::money);
        }
        EXPECT_EQ(finished, 1);
        // Checked before OnStateExit, because finishing itself has to bring the sensors back, even
        // when the step ended during its own entry.
        for (const auto& item : office->UpgradableItems()) EXPECT_TRUE(FirstShown(item.Get()));
        step->OnStateExit();
    }
}

TEST_F(OfficeTest, TheClerkStepHiresTheCheapestDeskAtTheSavedAmountButAtLeastTheWholeBalance) {
    const int saving = OfficeWorkerSavingAmount();
    struct Case {
        // With more than the saved amount the price is the whole balance; with half of it the
        // price stays at the saved amount and the player has to earn the difference.
        int balance, price;
    } cases[] = {{saving + 500, saving + 500}, {saving / 2, saving}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        finished = 0;
        SetMoney(c.balance);
        // Without this reset clerkB would enter the second row at saving + 500, which is above
        // clerkA's 500, and the step would pick the wrong clerk.
        clerkB->ForceUpdateNextUpgradeCost({{300, Currency::money}});  // the last row's forced price goes
        auto step = Make<OfficeWorkerUnlockState>(HangarQuestState::OfficeWorkerUnlock);
        Enter(*step);
        ASSERT_EQ(step->worker.Get(), clerkB);  // 300 beats 500
        EXPECT_EQ(clerkB->NextUpgradeCost(), (std::vector<Cost>{{c.price, Currency::money}}));
        EXPECT_FALSE(Shown(clerkA));
        EXPECT_FALSE(Shown(plant));
        EXPECT_TRUE(Shown(clerkB));
        // The hired desk stays visible, but its sensor component is off until the purchase.
        EXPECT_FALSE(FirstSensor(clerkB)->enabled());
        Reach(*step);
        hangar->OnItemUpgraded.Raise(clerkB, false);
        EXPECT_EQ(finished, 1);
        for (const auto& item : office->UpgradableItems()) EXPECT_TRUE(Shown(item.Get()));
        EXPECT_TRUE(FirstSensor(clerkB)->enabled());
        step->OnStateExit();
    }
    // A clerk already hired ends the step at once.
    finished = 0;
    // The level is written directly because the raised events above hired nobody as far as the
    // levels go.
    clerkA->upgradeLevel = 1;
    auto done = Make<OfficeWorkerUnlockState>(HangarQuestState::OfficeWorkerUnlock);
    Enter(*done);
    EXPECT_EQ(finished, 1);
    done->OnStateExit();
}

TEST_F(OfficeTest, TheDecorStepBuysTheCheapestDecorForFreeUnlessDecorIsAlreadyBought) {
    // The step looks up the hired clerk as its worker and keeps that desk shown, so one has to be
    // hired before entry.
    clerkB->upgradeLevel = 1;  // the hired clerk
    auto step = Make<OfficeUpgradeBuyState>(HangarQuestState::OfficeUpgradeBuy);
    Enter(*step);
    ASSERT_EQ(finished, 0);  // the open desk item does not count as decor
    EXPECT_EQ(step->worker.Get(), clerkB);
    ASSERT_EQ(step->officeUpgrade.Get(), sofa);
    // The sofa wins with 60 against the plant's 90, and its price is then forced to 0, so the
    // balance plays no part.
    EXPECT_EQ(sofa->NextUpgradeCost(), (std::vector<Cost>{{0, Currency::money}}));
    EXPECT_TRUE(Shown(clerkB));
    EXPECT_FALSE(Shown(plant));
    EXPECT_FALSE(Shown(desk));
    Reach(*step);
    hangar->OnItemUpgraded.Raise(sofa, true);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(Shown(plant));
    EXPECT_TRUE(FirstSensor(sofa)->enabled());
    step->OnStateExit();

    finished = 0;
    // Marks the sofa as bought, which the event did not do; with one decor item owned the next
    // entry has nothing to teach.
    sofa->upgradeLevel = 1;
    auto done = Make<OfficeUpgradeBuyState>(HangarQuestState::OfficeUpgradeBuy);
    Enter(*done);
    EXPECT_EQ(finished, 1);
    done->OnStateExit();
}

TEST_F(OfficeTest, AnOpenOfficeZonePassesTheSavingAndTheUnlockStepAtOnce) {
    auto saving = Make<CabinetMoneyStashingState>(HangarQuestState::CabinetMoneyStashing);
    Enter(*saving);
    auto unlock = Make<CabinetUnlockState>(HangarQuestState::CabinetUnlock);
    Enter(*unlock);
    // The counter is not reset between the two steps, so 2 means that each of them finished once.
    EXPECT_EQ(finished, 2);
    // A step whose facility is absent also ends at once but logs an error, so an empty log shows
    // that these two ended because the zone is open.
    EXPECT_TRUE(world.errors().empty());

    // A closed one: the saving step asks for the zone's price.
    finished = 0;
    office->upgradeLevel = 0;
    auto waiting = Make<CabinetMoneyStashingState>(HangarQuestState::CabinetMoneyStashing);
    // An empty wallet cannot cover the zone's 100 money, so the step has to stay and wait.
    SetMoney(0);
    Enter(*waiting);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(waiting->TargetMoneyAmount(), office->NextUpgradeCost());
    waiting->OnStateExit();
}

// ---- laboratory ----

struct LaboratoryTest : BuiltZoneTest {
    HangarZoneController* lab = nullptr;
    VehicleCraftStand* craft = nullptr;

    void SetUp() override {
        BuiltZoneTest::SetUp();
        lab = MakeZone("Laboratory", HangarZoneType::Laboratory, true, true);
        engine::GameObject* desk = engine::GameObject::Create("CraftDesk", lab->transform());
        // The stand is a component on a plain object and not an entry in the zone's upgradable
        // items, so it carries its own handling unit and AddItem is not used.
        craft = desk->AddComponent<VehicleCraftStand>();
        engine::GameObject* sensor = engine::GameObject::Create("Sensor", desk->transform());
        sensor->transform()->SetPosition({30, 0, 30});
        craft->distanceHandlingUnit.distanceHandler = sensor->AddComponent<DistanceToCharacterHandler>();
        // Unlike the units made by AddUnit, both handlers share one object here, so hiding that
        // object would hide them together.
        craft->distanceHandlingUnit.visualHandler = sensor->AddComponent<UpgradableItemVisualHandler>();
        world.Frame();
    }
    DistanceToCharacterHandler* CraftSensor() const { return craft->distanceHandlingUnit.distanceHandler.Get(); }
};

TEST_F(LaboratoryTest, TheFirstCraftStepSpansTheCraftWhileTheSecondEndsAtItsStart) {
    auto first = Make<LaboratoryFirstUpgradeState>(HangarQuestState::LaboratoryFirstUpgrade);
    Enter(*first);
    ASSERT_EQ(finished, 0);
    ASSERT_EQ(first->stand.Get(), craft);
    EXPECT_EQ(first->Target(), CraftSensor()->transform());
    EXPECT_FALSE(CraftSensor()->enabled());
    Reach(*first);
    EXPECT_EQ(first->CurrentAction(), StateAction::Buy);
    // Starting the craft gives the sensor back without finishing the step; the end of the craft
    // does that.
    Hub().ChangeVehicleCraftState(true);  // the craft starts
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(CraftSensor()->enabled());
    Reach(*first, 5);  // walking away keeps the craft subscription
    EXPECT_EQ(first->CurrentAction(), StateAction::ReachTarget);
    Hub().ChangeVehicleCraftState(false);  // the craft completes (also by a speed-up)
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(LastAction(), StateAction::None);
    first->OnStateExit();
    // After the exit a new craft must not reach the step, so the counter stays at 1.
    Hub().ChangeVehicleCraftState(true);
    EXPECT_EQ(finished, 1);

    finished = 0;
    auto second = Make<SecondVehicleCraftState>(HangarQuestState::SecondVehicleCraft);
    Enter(*second);
    ASSERT_EQ(finished, 0);
    // The same event that left the first step running finishes this one.
    Hub().ChangeVehicleCraftState(true);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(CraftSensor()->enabled());
    second->OnStateExit();
}

// ---- harbor ----

struct HarborTest : BuiltZoneTest {
    HangarZoneController* harbor = nullptr;
    OilDerrick* pumpA = nullptr;
    OilDerrick* pumpB = nullptr;
    HangarReception* reception = nullptr;
    HangarTransformator* unpacker = nullptr;
    ExchangeCurrency* exchanger = nullptr;

    void SetUp() override {
        BuiltZoneTest::SetUp();
        harbor = MakeZone("Harbor", HangarZoneType::First, true, true);
        // PumpA is dearer but first in the list, and PumpB has two sensors so that Shown has to
        // find both of them hidden.
        pumpA = AddItem<OilDerrick>(harbor, "PumpA", UpgradeItemType::OilDerrick, {{900, Currency::money}});
        pumpB = AddItem<OilDerrick>(harbor, "PumpB", UpgradeItemType::OilDerrick, {{20, Currency::money}}, false, 2);
        reception = AddItem<HangarReception>(harbor, "Reception", UpgradeItemType::Reception,
                                             {{10, Currency::money}, {5, Currency::oil}});
        unpacker = AddItem<HangarTransformator>(harbor, "Unpacker", UpgradeItemType::Transformator,
                                                {{10, Currency::money}, {5, Currency::oil}});
        exchanger = AddItem<ExchangeCurrency>(harbor, "Exchanger", UpgradeItemType::CurrencyConverter, {}, true);
        // With no money neither pump is affordable at entry, which decides the choice of target in
        // the first half of the pump test.
        SetMoney(0);
    }
};

TEST_F(HarborTest, APumpStepHidesEverySensorButItsTargetsAndItsExitShowsThemAll) {
    // The exit shows every harbor item, including one that was already hidden at entry: the step
    // does not restore earlier visibility.
    FirstSensor(reception)->gameObject()->SetActive(false);  // hidden before the step
    // This is the hangar's zone of type Second, used to prove that hiding and showing reach beyond
    // the harbor zone itself.
    HangarZoneController* first = Zone(HangarZoneType::Second);
    auto step = Make<OilDerrickUnlockState>(HangarQuestState::OilDerrickUnlock);
    Enter(*step);
    ASSERT_EQ(step->firstOilDerrick.Get(), pumpA);  // none affordable before the top-up: list order
    EXPECT_GT(Wallet().GetValue(Currency::money), 0);
    EXPECT_TRUE(Shown(pumpA));
    EXPECT_FALSE(FirstSensor(pumpA)->enabled());
    EXPECT_FALSE(Shown(pumpB));
    EXPECT_FALSE(Shown(exchanger));
    EXPECT_FALSE(Shown(first));
    Reach(*step);
    hangar->OnItemUpgraded.Raise(pumpA, false);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(LastAction(), StateAction::Wait);
    // The pump step's sensors are checked after its exit, while the office steps above bring
    // theirs back when they finish.
    step->OnStateExit();
    for (UpgradableItem* item : Items(harbor)) EXPECT_TRUE(Shown(item)) << item->GetName();
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(FirstSensor(pumpA)->enabled());

    // With money for the second pump only, it is the target.
    finished = 0;
    // PumpA was never really bought, so both pumps are still candidates: 20 covers PumpB's price
    // and not PumpA's 900.
    SetMoney(20);
    auto affordable = Make<OilDerrickUnlockState>(HangarQuestState::OilDerrickUnlock);
    Enter(*affordable);
    EXPECT_EQ(affordable->firstOilDerrick.Get(), pumpB);
    affordable->OnStateExit();
}

TEST_F(HarborTest, TheExchangeStepEndsOnAnExchangeMadeWithinReachOnly) {
    auto step = Make<OilExchangeHarborState>(HangarQuestState::OilExchange);
    Enter(*step);
    ASSERT_EQ(step->exchange.Get(), exchanger);
    Reach(*step);
    ASSERT_EQ(step->CurrentAction(), StateAction::Buy);
    Reach(*step, 5);  // walking away stops listening
    // Raised out of reach, the exchange is lost on the step; coming back within reach has to
    // subscribe again for the next one to count.
    exchanger->OnCurrencyExchanged.Raise();
    EXPECT_EQ(finished, 0);
    Reach(*step);
    const size_t before = announced.size();
    exchanger->OnCurrencyExchanged.Raise();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(announced.size(), before);  // no announcement at the end
    step->OnStateExit();
    EXPECT_TRUE(FirstSensor(exchanger)->enabled());
    // A listener left behind would let a later exchange call into a step that has already ended.
    EXPECT_FALSE(exchanger->OnCurrencyExchanged.HasListeners());
}

}  // namespace
}  // namespace game::steps_test
