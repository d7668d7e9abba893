/*
 * Checks how a new worker is tied to its zone. Registering the worker on the hangar events reaches
 * the share service, which looks for the zone holding the worker's item and hands over that zone's
 * collections of opened items and bins. The worker must be initialized with its item before it is
 * registered, since the item decides the zone. The last test covers the worker templates
 * themselves: their parts, level models and animator.
 */
#include "character/animation_controller.h"
#include "hangar/hangar.h"
#include "hangar/hangar_shelf.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/transformator_worker.h"
#include "hangar/workers_info_share_service.h"
#include "platform/anim/animator.h"
#include "platform/scene/resources.h"
#include "workers_fixture.h"

namespace game::workers_test {
namespace {

// A hangar with one zone holding a transformator, and the share service listening for workers.
struct WorkerHiringTest : WorkersWorld {
    Hangar* hangar = nullptr;
    HangarZoneController* zone = nullptr;
    HangarTransformator* machine = nullptr;
    WorkersInfoShareService service;

    void SetUp() override {
        WorkersWorld::SetUp();
        hangar = engine::GameObject::Create("Hangar")->AddComponent<Hangar>();
        engine::GameObject* zoneObject = engine::GameObject::Create("ZoneFirst", hangar->transform());
        // The zone stays inactive until its type, its machine and its item list are set, so it is
        // complete when it becomes active.
        zoneObject->SetActive(false);
        zone = zoneObject->AddComponent<HangarZoneController>();
        zone->zoneType = HangarZoneType::First;
        hangar->zones.push_back(zone);
        engine::GameObject* machineObject = engine::GameObject::Create("Unpacker", zoneObject->transform());
        machine = machineObject->AddComponent<HangarTransformator>();
        machine->itemType = UpgradeItemType::Transformator;
        machine->inputBoxType = BoxType::Blue;
        zone->upgradableItems.emplace_back(machine);
        zoneObject->SetActive(true);
        machine->SetEnabled(false);
        service.Initialize(hangar);
    }
    void TearDown() override {
        // The service listens on the event hub, so it lets go before the base class resets the
        // engine.
        service.Deinitialize();
        WorkersWorld::TearDown();
    }
};

TEST_F(WorkerHiringTest, ANewWorkerGetsItsZoneCollectionsAndSeesItemsUnlockedLater) {
    WorkerParts w = MakeWorker({0, 0, -2});
    w.manager->Initialize(machine);
    const WorkerUpgrader::WorkerData step = Step(5, 3);
    w.manager->Upgrade(&step, 1);
    HangarHub().RegisterWorkerCreation(w.manager);
    auto* worker = dynamic_cast<TransformatorWorker*>(w.manager->Controller());
    ASSERT_NE(worker, nullptr);
    // Addresses are compared, not contents: the worker must hold the zone's own collections,
    // otherwise the shelf unlocked below would never reach it.
    EXPECT_EQ(worker->zoneUnlockedItems, &zone->OpenedItemsByType());
    EXPECT_EQ(worker->trashbins, &zone->Trashbins());
    ASSERT_EQ(service.workers.size(), 1u);
    EXPECT_EQ(service.workers.front().Get(), w.manager);
    // The machine has no data: it cannot take boxes, the feeder waits.
    EXPECT_EQ(worker->currentWorkerState, TransformatorWorker::TransformatorWorkerState::WaitForTransformatorIsEmpty);

    // A shelf of the zone unlocks after the hire.
    engine::GameObject* shelfObject = engine::GameObject::Create("Shelf", zone->transform());
    auto* shelf = shelfObject->AddComponent<HangarShelf>();
    shelf->itemType = UpgradeItemType::Shelf;
    zone->upgradableItems.emplace_back(shelf);
    // The unlock handler is called directly in place of a real unlock, and the worker is not
    // registered again before it sees the shelf.
    zone->Child_OnItemUnlocked(shelf);
    EXPECT_EQ(worker->UnlockedItems(UpgradeItemType::Shelf), std::vector<UpgradableItem*>{shelf});
}

TEST_F(WorkerHiringTest, AWorkerOfAnItemOutsideEveryZoneIsKeptAndLogged) {
    WorkerParts w = MakeWorker();
    // This item is in no zone's list, so the search for a zone comes up empty.
    UpgradableItem* stray = MakeItem(UpgradeItemType::Transformator);
    w.manager->Initialize(stray);
    HangarHub().RegisterWorkerCreation(w.manager);
    EXPECT_TRUE(world.LoggedError("No zone for worker Worker"));
    EXPECT_EQ(w.manager->Controller()->zoneUnlockedItems, nullptr);
    EXPECT_EQ(service.workers.size(), 1u);
    // Several decisions run with no zone collections set, which the controller has to survive.
    world.Step(0.5f);
}

TEST_F(WorkerHiringTest, DeinitializedServiceHearsNoMoreWorkers) {
    // TearDown calls this a second time, so a repeated call must be harmless.
    service.Deinitialize();
    WorkerParts w = MakeWorker();
    w.manager->Initialize(machine);
    HangarHub().RegisterWorkerCreation(w.manager);
    EXPECT_TRUE(service.workers.empty());
    EXPECT_EQ(w.manager->Controller()->zoneUnlockedItems, nullptr);
}

TEST_F(WorkerHiringTest, EveryWorkerTemplateHiresAnAnimatedCarrier) {
    for (const char* path : {"Prefabs/Hangar/Workers/WorkerSimple", "Prefabs/Hangar/Workers/WorkerStacker",
                             "Prefabs/Hangar/Workers/WorkerBoat"}) {
        const engine::Template templ = engine::Resources::Load(path);
        ASSERT_TRUE(templ) << path;
        engine::GameObject* root = engine::Instantiate(templ, machine->transform());
        auto* manager = root->GetComponent<WorkerManager>();
        ASSERT_NE(manager, nullptr) << path;
        manager->Initialize(machine);
        const WorkerUpgrader::WorkerData step = Step(4, 3);
        // Going straight to level 2 must show the second model and leave the first hidden, without
        // passing through level 1.
        manager->Upgrade(&step, 2);
        WorkerControllerBase* controller = manager->Controller();
        ASSERT_NE(controller, nullptr) << path;
        EXPECT_TRUE(controller->agent) << path;
        ASSERT_TRUE(controller->controller) << path;
        EXPECT_NE(controller->Stack(), nullptr) << path;
        ASSERT_TRUE(controller->animationController) << path;
        // Asserted rather than expected, because the next two checks index both levels.
        ASSERT_GE(manager->upgradeRoots.size(), 2u) << path;
        EXPECT_FALSE(manager->upgradeRoots[0].list.front()->activeSelf()) << path;
        EXPECT_TRUE(manager->upgradeRoots[1].list.front()->activeSelf()) << path;

        // The flag is set through the controller and read back from the animator by its parameter
        // name, which proves that the template's animator is connected.
        controller->SetCustomAnimationState(controller->animationController->NeedHelpBool, true);
        auto* animator = root->GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->GetBool("NeedHelp")) << path;
        // Each template is removed before the next one is created under the same machine.
        engine::DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace game::workers_test
