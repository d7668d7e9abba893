/*
 * Checks what workers share whatever item they serve: the manager that picks and sets up a
 * controller, and the base controller's decision rhythm, carrying limit, nearest search and view
 * of the zone. Most tests use a shelf item, for which the manager keeps the controller already on
 * the template, so the base class is seen without a station's own behaviour. A worker goes through
 * Initialize and then Upgrade before its speed and box limit are checked.
 */
#include <cmath>
#include <typeinfo>

#include "hangar/reception_worker.h"
#include "hangar/transformator_worker.h"
#include "hangar/unloading_zone_worker.h"
#include "platform/time/time.h"
#include "workers_fixture.h"

namespace game::workers_test {
namespace {

struct WorkerBaseTest : WorkersWorld {
    // A worker whose template carries the base controller (an item kind without a controller of its own).
    WorkerParts HireOwnController(UpgradableItem* item, const WorkerUpgrader::WorkerData& step) {
        WorkerParts w = MakeWorker();
        // The controller has to be in place before Initialize, which keeps it for a shelf. Without
        // it the manager would end up with none.
        w.manager->controller = w.root->AddComponent<WorkerControllerBase>();
        w.manager->Initialize(item);
        w.manager->Upgrade(&step, 1);
        return w;
    }
};

TEST_F(WorkerBaseTest, SpeedReportIsTheDirectionScaledToFiveUnitsPerSecond) {
    struct Case {
        engine::Vector3 velocity;
        float length;
    };
    // The length is the speed divided by 5 and capped at 1: (-1.5, 0, 2) has length 2.5 and
    // reports 0.5, while 7 reports 1 and not 1.4.
    for (const Case& c : {Case{{0, 0, 0}, 0}, Case{{0, 0, 2.5f}, 0.5f}, Case{{-1.5f, 0, 2}, 0.5f}, Case{{7, 0, 0}, 1},
                          Case{{0, 0, 5}, 1}}) {
        const engine::Vector3 report = WorkerControllerBase::SpeedReport(c.velocity);
        EXPECT_NEAR(glm::length(report), c.length, 1e-5f) << c.velocity.x << "," << c.velocity.z;
        // A zero vector has no direction, and normalizing it would divide by zero.
        if (c.length > 0) {
            EXPECT_NEAR(glm::dot(glm::normalize(report), glm::normalize(c.velocity)), 1, 1e-5f);
        }
    }
}

TEST_F(WorkerBaseTest, DecidesEveryTenthOfASecondOfScaledTime) {
    struct Case {
        float timeScale;
        int reports;
    };
    // One second of world time gives 10 decisions at full scale, 5 at half scale and none when
    // time stands still.
    for (const Case& c : {Case{1, 10}, Case{0.5f, 5}, Case{0, 0}}) {
        WorkerParts w = HireOwnController(MakeItem(UpgradeItemType::Shelf), Step(3, 2));
        int reports = 0;
        // Each decision reports the speed once, so counting the reports of this worker's carrier
        // counts its decisions.
        ServiceHub::EventsService()->OnCharacterSpeedUpdated.Subscribe(
            this, [&](CharacterCollectingController* who, const engine::Vector3&) { reports += who == w.carrier; });
        engine::Time::SetTimeScale(c.timeScale);
        world.Step(1.0f + kFrame / 2);
        engine::Time::SetTimeScale(1);
        // The handler holds a reference to this pass's local counter, so it must be gone before
        // the pass ends.
        ServiceHub::EventsService()->OnCharacterSpeedUpdated.UnsubscribeAll(this);
        // Summed frame steps may land a hair above 0 at a tenth: allow one decision less.
        EXPECT_NEAR(reports, c.reports, 1) << "time scale " << c.timeScale;
        // The tolerance of 1 above would let a single decision pass while time is stopped, so that
        // case is checked exactly.
        if (c.timeScale == 0) {
            EXPECT_EQ(reports, 0);
        }
        engine::DestroyImmediate(w.root);
    }
}

TEST_F(WorkerBaseTest, ManagerAddsTheControllerOfTheItemKindAndHidesEveryLevel) {
    struct Case {
        UpgradeItemType kind;
        const std::type_info& controller;
    };
    // Every case starts with the same base controller on the root. The first three kinds must
    // replace it with their own, and the shelf must keep it.
    for (const Case& c : {Case{UpgradeItemType::Reception, typeid(ReceptionWorker)},
                          Case{UpgradeItemType::Transformator, typeid(TransformatorWorker)},
                          Case{UpgradeItemType::UnloadingArea, typeid(UnloadingZoneWorker)},
                          Case{UpgradeItemType::Shelf, typeid(WorkerControllerBase)}}) {
        WorkerParts w = MakeWorker();
        w.manager->controller = w.root->AddComponent<WorkerControllerBase>();
        UpgradableItem* item = MakeItem(c.kind);
        w.manager->Initialize(item);
        ASSERT_NE(w.manager->Controller(), nullptr);
        // Applied to the object behind the pointer, typeid gives its exact class. A cast to the
        // base class would succeed for all four and prove nothing.
        EXPECT_EQ(typeid(*w.manager->Controller()), c.controller) << engine::EnumName(c.kind);
        EXPECT_EQ(w.manager->Item(), item);
        EXPECT_EQ(w.manager->Controller()->upgradableItem.Get(), item);
        EXPECT_EQ(w.manager->Controller()->agent.Get(), w.agent);
        EXPECT_EQ(w.manager->Controller()->controller.Get(), w.carrier);
        for (engine::GameObject* model : w.levelModels) EXPECT_FALSE(model->activeSelf());
    }
}

TEST_F(WorkerBaseTest, TemplateWithoutControllerIsLoggedNotFatal) {
    WorkerParts w = MakeWorker();
    w.manager->Initialize(MakeItem(UpgradeItemType::Shelf));
    // Upgrading without a step and running frames must both cope with the missing controller.
    w.manager->Upgrade(nullptr, 1);
    world.Step(0.3f);
    EXPECT_EQ(w.manager->Controller(), nullptr);
    EXPECT_TRUE(world.LoggedError("has no controller"));
}

TEST_F(WorkerBaseTest, UpgradeShowsOnlyTheCurrentLevelAndAppliesTheStepAtOnce) {
    WorkerParts w = MakeWorker({0, 0, 0}, 3);
    w.manager->controller = w.root->AddComponent<WorkerControllerBase>();
    w.manager->Initialize(MakeItem(UpgradeItemType::Shelf));
    WorkerControllerBase* controller = w.manager->Controller();

    const WorkerUpgrader::WorkerData first = Step(2, 1), second = Step(4, 3);
    // Levels count from 1 while the model list counts from 0, so level 1 shows model 0.
    w.manager->Upgrade(&first, 1);
    EXPECT_TRUE(w.levelModels[0]->activeSelf());
    EXPECT_FALSE(w.levelModels[1]->activeSelf());
    EXPECT_FLOAT_EQ(w.agent->speed, 2);
    Fill(w.stack, {BoxType::Blue});
    // The limit is 1 and one box is on the stack, so even the same kind is refused.
    EXPECT_FALSE(w.stack->AddBoxCondition(BoxType::Blue));

    w.manager->Upgrade(&second, 2);
    EXPECT_FALSE(w.levelModels[0]->activeSelf());
    EXPECT_TRUE(w.levelModels[1]->activeSelf());
    EXPECT_FALSE(w.levelModels[2]->activeSelf());
    EXPECT_FLOAT_EQ(w.agent->speed, 4);
    EXPECT_EQ(controller->data.maxBoxesCount, 3);
    // No frame has run since the upgrade, yet the same stack, 1 box of now 3, accepts another.
    EXPECT_TRUE(w.stack->AddBoxCondition(BoxType::Blue));

    // A step without a record keeps the settings; levels past the model lists show nothing new.
    w.manager->Upgrade(nullptr, 4);
    // Level 4 lies past the three models, so the one shown before is hidden and none takes its
    // place.
    EXPECT_FLOAT_EQ(w.agent->speed, 4);
    for (engine::GameObject* model : w.levelModels) EXPECT_FALSE(model->activeSelf());
}

TEST_F(WorkerBaseTest, DefaultConditionTakesTheTopKindUpToTheLimit) {
    struct Case {
        std::vector<BoxType> carried;
        int max;
        BoxType offered;
        bool taken;
    };
    const BoxType A = BoxType::Blue, B = BoxType::Pink;
    // Carried kinds are listed bottom first. With {B, A} the top is A, so another A fits but B is
    // refused although one lies below. A limit of 0 refuses even the first box.
    for (const Case& c :
         {Case{{}, 2, B, true}, Case{{A}, 2, A, true}, Case{{A}, 2, B, false}, Case{{A, A}, 2, A, false},
          Case{{B, A}, 3, A, true}, Case{{B, A}, 3, B, false}, Case{{}, 0, A, false}}) {
        WorkerParts w = HireOwnController(MakeItem(UpgradeItemType::Shelf), Step(3, c.max));
        // Fill sets the add condition aside while it loads, which is how a mixed stack like {B, A}
        // can be built, and restores it before the check.
        Fill(w.stack, c.carried);
        ASSERT_EQ(w.stack->CurrentBoxesCount(), int(c.carried.size()));
        EXPECT_EQ(w.stack->AddBoxCondition(c.offered), c.taken)
            << c.carried.size() << " carried of " << c.max << ", offered " << engine::EnumName(c.offered);
        engine::DestroyImmediate(w.root);
    }
}

TEST_F(WorkerBaseTest, NearestSearchKeepsTheFirstOfEquallyNearAndNoneWhenNothingPasses) {
    WorkerParts w = HireOwnController(MakeItem(UpgradeItemType::Shelf), Step(3, 2));
    WorkerControllerBase* controller = w.manager->Controller();
    UpgradableItem* far = MakeItem(UpgradeItemType::Shelf, {6, 0, 0}, "Far");
    UpgradableItem* left = MakeItem(UpgradeItemType::Shelf, {-3, 0, 0}, "Left");
    UpgradableItem* right = MakeItem(UpgradeItemType::Shelf, {3, 0, 0}, "Right");
    // The far item stands first in the list but loses on distance, 6 against 3. Left and right are
    // equally near, so their order in the list decides.
    const std::vector<UpgradableItem*> items{far, left, right};

    EXPECT_EQ(controller->FindNearest(items), left);
    EXPECT_EQ(controller->FindNearest<UpgradableItem>(items, [&](UpgradableItem* i) { return i != left; }), right);
    EXPECT_EQ(controller->FindNearest<UpgradableItem>(items, [](UpgradableItem*) { return false; }), nullptr);
    EXPECT_EQ(controller->FindNearest(std::vector<UpgradableItem*>{}), nullptr);
}

TEST_F(WorkerBaseTest, ZoneItemsAreReadLive) {
    WorkerParts w = HireOwnController(MakeItem(UpgradeItemType::Shelf), Step(3, 2));
    WorkerControllerBase::ItemsByType opened;
    WorkerControllerBase::TrashbinList bins;
    w.manager->SetZoneInfo(&opened, &bins);
    WorkerControllerBase* controller = w.manager->Controller();
    EXPECT_TRUE(controller->UnlockedItems(UpgradeItemType::Shelf).empty());

    UpgradableItem* shelf = MakeItem(UpgradeItemType::Shelf, {2, 0, 0});
    // Added after SetZoneInfo and still found, because the controller reads the map itself on each
    // request.
    opened[UpgradeItemType::Shelf].emplace_back(shelf);
    EXPECT_EQ(controller->UnlockedItems(UpgradeItemType::Shelf), std::vector<UpgradableItem*>{shelf});
    // The map keeps its entry for the destroyed shelf, so the controller has to leave out dead
    // references itself.
    engine::DestroyImmediate(shelf->gameObject());
    EXPECT_TRUE(controller->UnlockedItems(UpgradeItemType::Shelf).empty());
}

TEST_F(WorkerBaseTest, AWorkerThatCannotReachItsPointCountsAsArrived) {
    WorkerParts w = HireOwnController(MakeItem(UpgradeItemType::Shelf), Step(3, 2));
    WorkerControllerBase* controller = w.manager->Controller();
    // Off the mesh: the agent is never placed and has no path.
    engine::DestroyImmediate(surface->gameObject());
    world.Step(0.2f);
    controller->UpdateTargetPosition({10, 0, 0});
    world.Step(0.2f);
    // The target is 10 units from where the worker was made. Counting it as reached keeps a worker
    // without a path from waiting for an arrival that cannot happen.
    EXPECT_TRUE(controller->HasArrived({10, 0, 0}));
}

}  // namespace
}  // namespace game::workers_test
