// A small hangar for the machine tests: 1/16 s frames (box flights of 0.5 s, 0.25 s between boxes),
// box templates of three kinds 0.5 high, the boxes data on a data hub, the services and the
// scheduler, and builders of a transformator, an unloading bay with its truck, and a shelf.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/registrations.h"
#include "character/box.h"
#include "character/box_targets.h"
#include "character/boxes_data.h"
#include "character/pile_of_boxes.h"
#include "character/test_boxes.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/hangar_shelf.h"
#include "hangar/hangar_transformator.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/unloading_area.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/sdk/vantro.h"
#include "platform/time/engine.h"
#include "platform/ui/graphic.h"
#include "support/test_world.h"

namespace game::machines_test {

// A power of two is exact in binary floating point, so adding frames gives exact times: 8 frames
// make 0.5 s and 4 make 0.25 s, with no rounding drift at the boundaries.
inline constexpr float kFrame = 1.0f / 16;

// One upgrade step of a transformator in plain numbers. MakeTransformator turns each into a data
// record; a price of 0 becomes an empty cost list, which set-up takes by itself as a free step.
struct TransformatorStep {
    int input = 0;
    int output = 0;
    float time = 1;
    int price = 0;
};

// The same for an unloading bay: how much it holds, the delay before the truck arrives, and the
// price, where 0 again means a free step.
struct BayStep {
    int capacity = 0;
    float delay = 0;
    int price = 0;
};

struct MachinesWorld : ::testing::Test {
    testing_support::TestWorld world{kFrame};
    // Owned by the fixture; the data hub only receives a raw pointer, so this must outlive the
    // scene objects.
    std::unique_ptr<BoxesData> data;
    std::unique_ptr<HangarData> hangarData;
    ZoneInfo zoneInfo;
    // Saved levels keyed by item id. Start passes this map to Initialize, so a test that restores
    // a level fills it beforehand.
    UpgradableItem::ProgressMap progress;
    int boxNumber = 0;

    // Components are registered first, and the hub gets its data before the services are
    // initialised, so a service that looks for the data at start-up finds it.
    void SetUp() override {
        app::RegisterAllComponents();
        engine::Vantro::Configure({});
        data = test_boxes::MakeBoxesData();
        hangarData = std::make_unique<HangarData>();
        auto* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->boxes = data.get();
        hub->hangar = hangarData.get();
        ServiceHub::Initialize();
        engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
    }
    // Runs before the fixture's members are destroyed, so the scene goes away while the boxes and
    // hangar data it points to still exist.
    void TearDown() override { engine::Engine::Reset(); }

    Box* NewBox(BoxType type) { return test_boxes::NewBox(*data, type, boxNumber); }

    // Live Box components in the world.
    static int LiveBoxes() {
        int n = 0;
        // Inactive boxes are counted as well. Boxes already queued for destruction are left out,
        // since they can still be found until the queue is processed.
        for (Box* box : engine::FindObjectsOfType<Box>(true))
            if (!box->gameObject()->IsDestroyQueued()) ++n;
        return n;
    }

    // The position is local to the parent, so points move along with the object they hang on.
    static engine::Transform* Point(const std::string& name, engine::Transform* parent, const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform()->SetLocalPosition(at);
        return go->transform();
    }

    // A pile with its own flight root, open to every role.
    static PileOfBoxes* MakePile(const std::string& name, engine::Transform* parent, const engine::Vector3& at) {
        engine::Transform* t = Point(name, parent, at);
        engine::GameObject* root = engine::GameObject::Create("Root", t);
        auto* pile = t->gameObject()->AddComponent<PileOfBoxes>();
        pile->boxesFlightRoot = root->transform();
        pile->holderType = BoxHolderType::Pile;
        // Walks the enum by number from 0 to ZonesTransport, so it covers every role only while
        // the values are consecutive and that one is last. A role added after it would be refused
        // by these piles.
        for (int i = 0; i <= int(BoxHolderType::ZonesTransport); ++i) {
            pile->canAddFromTypes.push_back(BoxHolderType(i));
            pile->canGiveToTypes.push_back(BoxHolderType(i));
        }
        return pile;
    }

    // A label under its own parent object.
    static engine::Text* Label(const std::string& name, engine::Transform* parent) {
        // The extra parent lets code hide a label through its holder without touching its
        // siblings.
        engine::GameObject* holder = engine::GameObject::Create(name + "Root", parent);
        return engine::GameObject::Create(name, holder->transform())->AddComponent<engine::Text>();
    }

    // Wraps a typed record as an upgrade step. The cost is added only for a price above 0;
    // otherwise the list stays empty, which is not the same as a list holding a zero, because the
    // zero still passes through the money order.
    template <typename Record>
    static ItemUpgradeInfo Step(std::shared_ptr<Record> record, int price) {
        ItemUpgradeInfo step;
        step.data = std::move(record);
        if (price > 0) step.upgradeCosts = {Cost{price, Currency::money}};
        return step;
    }

    // Built inactive; Start() wakes and initialises it.
    HangarTransformator* MakeTransformator(const std::vector<TransformatorStep>& steps, int piles = 2,
                                           const std::string& name = "Transformator") {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Switched off before any component is added, so nothing wakes while its references are
        // still empty.
        go->SetActive(false);
        engine::Transform* t = go->transform();
        engine::GameObject* inputGo = engine::GameObject::Create("Input", t);
        engine::GameObject* inputRoot = engine::GameObject::Create("InputRoot", inputGo->transform());
        auto* input = inputGo->AddComponent<BoxesTargetWithBoxesSorting>();
        input->boxesFlightRoot = inputRoot->transform();
        input->holderType = BoxHolderType::Transformator;
        // Only characters and workers may deliver here; a test that puts boxes in from another
        // holder would be refused.
        input->canAddFromTypes = {BoxHolderType::Character, BoxHolderType::Worker};
        auto* machine = go->AddComponent<HangarTransformator>();
        machine->itemType = UpgradeItemType::Transformator;
        machine->inputBoxType = BoxType::Default;
        machine->outputBoxType = BoxType::Blue;
        machine->input = input;
        machine->boxAddRoot = inputGo->transform();
        // The path of a processed box runs along x at height 1: in at 0, the middle at 2, out at
        // 4. The output piles stand at x 6, spaced 2 apart in z.
        machine->inputAnimationAppearRoot = Point("Entry", t, {0, 1, 0});
        machine->animationMiddlePoint = Point("Middle", t, {2, 1, 0});
        machine->boxOutputAppearRoot = Point("Exit", t, {4, 1, 0});
        for (int i = 0; i < piles; ++i)
            machine->boxesSpawnPoints.emplace_back(MakePile("Pile" + std::to_string(i), t, {6, 0, float(i) * 2}));
        machine->inputBoxesText = Label("InputText", t);
        machine->outputBoxesText = Label("OutputText", t);
        machine->inputFullRoot = engine::GameObject::Create("InputFull", t);
        machine->outputFullRoot = engine::GameObject::Create("OutputFull", t);
        // The machine unlocks at its first step, so with a first price of 0 it is already working
        // after Start.
        machine->minLevelToUnlcok = 1;
        for (const TransformatorStep& s : steps) {
            auto record = std::make_shared<HangarTransformator::TransformatorData>();
            record->inputZoneCapacity = s.input;
            record->outputZoneCapacity = s.output;
            record->processingTime = s.time;
            machine->upgradeInfos.push_back(Step(record, s.price));
        }
        // The id is the key for saved progress, so a second machine in the same test needs another
        // name to keep its own level.
        machine->SetItemId("First+" + name);
        machine->SetHangarId(HangarType::Hangar);
        return machine;
    }

    // Call once per built item, after the progress map is filled. It returns the same pointer, so
    // it can wrap a Make call directly.
    template <typename Item>
    Item* Start(Item* item) {
        // Order matters: the object wakes first, then the piles are initialised, and the item
        // comes last, because setting it up may already use its piles.
        item->gameObject()->SetActive(true);
        for (PileOfBoxes* pile : item->gameObject()->template GetComponentsInChildren<PileOfBoxes>(true))
            pile->Initialize(LevelType::Hangar);
        item->Initialize(progress, zoneInfo);
        return item;
    }

    // Set by MakeBay so that a test can reach the truck; a second bay in the same test replaces
    // it.
    HangarSupplyTransport* truck = nullptr;

    // Builds the bay inactive, like the transformator, with one truck spawn point for each pile.
    // The id is fixed, so two bays in one test would share the same saved entry.
    UnloadingArea* MakeBay(const std::vector<BayStep>& steps, int piles = 2) {
        engine::GameObject* go = engine::GameObject::Create("Unloading");
        go->SetActive(false);
        engine::Transform* t = go->transform();
        auto* bay = go->AddComponent<UnloadingArea>();
        bay->itemType = UpgradeItemType::UnloadingArea;
        bay->inputBoxType = BoxType::Pink;
        for (int i = 0; i < piles; ++i)
            bay->boxesSpawnPoints.emplace_back(MakePile("BayPile" + std::to_string(i), t, {float(i) * 2, 0, 0}));
        engine::GameObject* truckGo = engine::GameObject::Create("Truck", t);
        truck = truckGo->AddComponent<HangarSupplyTransport>();
        engine::GameObject* body = engine::GameObject::Create("Body", truckGo->transform());
        // Only the body moves. The start and end points hang on the truck object and stay in
        // place, while the box spawn points hang on the body and travel with it.
        truck->movingRoot = body->transform();
        // Start lies at z 5 and end at z 30, so the truck covers 25 units in a straight line.
        truck->startPoint = Point("Start", truckGo->transform(), {0, 0, 5});
        truck->endPoint = Point("End", truckGo->transform(), {0, 0, 30});
        for (int i = 0; i < piles; ++i)
            truck->spawnPoints.emplace_back(Point("Spawn" + std::to_string(i), body->transform(), {float(i), 1, 0}));
        bay->transportUnit = truck;
        engine::GameObject* clockGo = engine::GameObject::Create("Clock", t);
        auto* clock = clockGo->AddComponent<ClockTimer>();
        clock->textMinutes = engine::GameObject::Create("Minutes", clockGo->transform())->AddComponent<engine::Text>();
        clock->textSeconds = engine::GameObject::Create("Seconds", clockGo->transform())->AddComponent<engine::Text>();
        bay->clocks = clock;
        bay->fullRoot = engine::GameObject::Create("Full", t);
        bay->minLevelToUnlcok = 1;
        for (const BayStep& s : steps) {
            auto record = std::make_shared<UnloadingArea::UnloadingAreaData>();
            record->inputZoneCapacity = s.capacity;
            record->carArriveDelay = s.delay;
            bay->upgradeInfos.push_back(Step(record, s.price));
        }
        bay->SetItemId("First+Unloading");
        bay->SetHangarId(HangarType::Hangar);
        return bay;
    }

    // Box counts in pile order, so a test can compare the whole distribution at once, for example
    // {2, 1} for two piles.
    static std::vector<int> Counts(const std::vector<engine::Ref<PileOfBoxes>>& piles) {
        std::vector<int> counts;
        for (const auto& pile : piles) counts.push_back(pile->CurrentBoxesCount());
        return counts;
    }

    // Puts boxes straight onto a pile, as a restore does.
    void Put(PileOfBoxes* pile, BoxType type, int count) {
        BoxesHolderBase::BoxList boxes;
        for (int i = 0; i < count; ++i) boxes.emplace_back(NewBox(type));
        // No giver is passed, so the boxes do not come from another holder. The result is not
        // checked: a pile that refuses them shows up only in the counts the test reads later.
        pile->TryAddBoxes(nullptr, boxes, false, true);
    }
    // Takes every box off a pile and destroys it, as a carrier taking them away would.
    static void Empty(PileOfBoxes* pile) { pile->Reset(); }
};

}  // namespace game::machines_test
