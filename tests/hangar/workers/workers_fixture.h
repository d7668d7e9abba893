// A small world for the worker tests: 1/20 s frames (a decision every second frame), a flat walkable
// floor, the boxes data and services, and helpers that build a worker the way its template does
// (agent, carrying controller with its stack) and fill holders without flights.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/registrations.h"
#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_holder.h"
#include "character/pile_of_boxes.h"
#include "character/utilizer.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_controller_base.h"
#include "hangar/worker_manager.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/time/engine.h"
#include "support/test_world.h"

namespace game::workers_test {

inline constexpr float kFrame = 1.0f / 20;

inline std::vector<BoxHolderType> AllRoles() {
    std::vector<BoxHolderType> roles;
    for (int i = 0; i <= int(BoxHolderType::ZonesTransport); ++i) roles.push_back(BoxHolderType(i));
    return roles;
}

// A worker built as its template is: the manager on the root with the agent, the carrying controller
// on the root and its stack on a child.
struct WorkerParts {
    engine::GameObject* root = nullptr;
    WorkerManager* manager = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    CharacterCollectingController* carrier = nullptr;
    PileOfBoxes* stack = nullptr;
    std::vector<engine::GameObject*> levelModels;
};

struct WorkersWorld : ::testing::Test {
    testing_support::TestWorld world{kFrame};
    std::unique_ptr<BoxesData> data;
    engine::NavMeshSurface* surface = nullptr;
    int boxNumber = 0;
    std::unique_ptr<HangarData> hangarData;

    void SetUp() override {
        app::RegisterAllComponents();
        engine::PlayerPrefs::UseMemory();
        data = std::make_unique<BoxesData>();
        data->boxFlightDuration = 0.2f;
        data->boxFlightDelay = 0.05f;
        data->boxFlightDelayForHangarCharacter = 0.05f;
        engine::GameObject::Create("DataHub")->AddComponent<DataHub>()->boxes = data.get();
        ServiceHub::Initialize();
        engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
        surface = engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
        engine::GameObject* floor = engine::GameObject::Create("Floor", surface->transform());
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->SetLayer(engine::Layers::NameToLayer("Ground"));
        floor->AddComponent<engine::BoxCollider>()->size = {60, 1, 60};
    }
    void TearDown() override {
        if (DataHub* hub = DataHub::instance.Get()) hub->hangar = nullptr;
        engine::Engine::Reset();
    }

    // Hangar data naming the workers' help bubble, on the data hub.
    void UseHelpPopupData() {
        hangarData = std::make_unique<HangarData>();
        hangarData->workerPopupPath = "Prefabs/Hangar/Workers/WorkerHelpPopup";
        DataHub::instance->hangar = hangarData.get();
    }

    HangarEvents& HangarHub() const { return ServiceHub::EventsService()->HangarEvents(); }

    // `levels` lists of one model each.
    WorkerParts MakeWorker(const engine::Vector3& at = {0, 0, 0}, int levels = 2, const std::string& name = "Worker") {
        WorkerParts w;
        w.root = engine::GameObject::Create(name);
        w.root->transform()->SetPosition(at);
        w.agent = w.root->AddComponent<engine::NavMeshAgent>();
        w.agent->radius = 0.3f;
        engine::GameObject* pileObject = engine::GameObject::Create("Pile", w.root->transform());
        pileObject->SetActive(false);
        engine::GameObject* boxesRoot = engine::GameObject::Create("BoxesRoot", pileObject->transform());
        w.stack = pileObject->AddComponent<PileOfBoxes>();
        w.stack->boxesFlightRoot = boxesRoot->transform();
        w.stack->holderType = BoxHolderType::Worker;
        w.stack->canAddFromTypes = AllRoles();
        w.stack->canGiveToTypes = AllRoles();
        w.stack->areRespawnable = false;
        pileObject->SetActive(true);
        w.carrier = w.root->AddComponent<CharacterCollectingController>();
        w.carrier->characterPile = w.stack;
        w.manager = w.root->AddComponent<WorkerManager>();
        for (int i = 0; i < levels; ++i) {
            engine::GameObject* model =
                engine::GameObject::Create("Level" + std::to_string(i + 1), w.root->transform());
            w.levelModels.push_back(model);
            w.manager->upgradeRoots.push_back({{engine::Ref<engine::GameObject>(model)}});
        }
        return w;
    }

    // An item of a kind with no behaviour of its own.
    UpgradableItem* MakeItem(UpgradeItemType type, const engine::Vector3& at = {0, 0, 0},
                             const std::string& name = "Item") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* item = go->AddComponent<UpgradableItem>();
        item->itemType = type;
        return item;
    }

    static WorkerUpgrader::WorkerData Step(float speed, int maxBoxes) {
        WorkerUpgrader::WorkerData d;
        d.speed = speed;
        d.maxBoxesCount = maxBoxes;
        return d;
    }

    Box* NewBox(BoxType type) {
        engine::GameObject* go =
            engine::GameObject::Create(std::string(engine::EnumName(type)) + "#" + std::to_string(++boxNumber));
        Box* box = go->AddComponent<Box>();
        box->SetBoxType(type);
        return box;
    }

    // Moves new boxes (bottom first) into a holder without flights, whatever its add condition says.
    void Fill(BoxesHolderBase* holder, const std::vector<BoxType>& kinds) {
        BoxesHolderBase::BoxList list;
        for (BoxType kind : kinds) list.emplace_back(NewBox(kind));
        std::reverse(list.begin(), list.end());  // the manual move takes the last pending box first
        BoxesHolderBase::AddCondition saved = holder->AddBoxCondition;
        holder->AddBoxCondition = [](BoxType) { return true; };
        holder->TryAddBoxes(nullptr, list, false, true);
        holder->AddBoxCondition = saved;
    }

    // Takes every box out of a holder (as a hand-over would) and destroys them.
    static void Empty(BoxesHolderBase* holder) {
        for (const engine::Ref<Box>& box : holder->currentBoxes)
            if (Box* live = box.Get()) engine::DestroyImmediate(live->gameObject());
        holder->currentBoxes.clear();
        holder->OnBoxesCountUpdated.Raise(0);
    }

    // A plain pile at a place, open to every role.
    PileOfBoxes* MakePile(const std::string& name, const engine::Vector3& at, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        engine::GameObject* root = engine::GameObject::Create("Root", go->transform());
        auto* pile = go->AddComponent<PileOfBoxes>();
        pile->boxesFlightRoot = root->transform();
        pile->canAddFromTypes = AllRoles();
        pile->canGiveToTypes = AllRoles();
        pile->areRespawnable = false;
        go->SetActive(true);
        return pile;
    }

    Utilizer* MakeBin(const std::string& name, const engine::Vector3& at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* bin = go->AddComponent<Utilizer>();
        bin->boxesFlightRoot = go->transform();
        bin->canAddFromTypes = AllRoles();
        return bin;
    }

    static float Flat(const engine::Vector3& a, const engine::Vector3& b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }
};

}  // namespace game::workers_test
