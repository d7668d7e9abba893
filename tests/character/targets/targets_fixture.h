// Shared set-up of the box target tests: the game's box and money data on a data hub, the event
// hubs, boxes made in code and plain holders to give and take them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/registrations.h"
#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_holder.h"
#include "framework/data_hub.h"
#include "framework/money.h"
#include "framework/service_hub.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "support/test_world.h"

namespace game::targets_test {

struct TargetsTest : ::testing::Test {
    testing_support::TestWorld world{0.02f};

    void SetUp() override {
        app::RegisterAllComponents();
        ServiceHub::Initialize();
        DataHub* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->boxes = engine::DataAssets::Get<BoxesData>("BoxesData");
        hub->money = engine::DataAssets::Get<MoneyData>("MoneyData");
    }
    void TearDown() override { ServiceHub::Reset(); }

    // A box of `type`, 0.5 wide and deep, `height` high (collider on the box's own object).
    static Box* MakeBox(BoxType type, float height = 0.5f, engine::Vector3 colliderScale = {1, 1, 1}) {
        engine::GameObject* go = engine::GameObject::Create("Box_" + engine::EnumName(type));
        engine::GameObject* body = engine::GameObject::Create("Collider", go->transform());
        body->transform()->SetLocalScale(colliderScale);
        body->AddComponent<engine::BoxCollider>()->size = {0.5f, height, 0.5f};
        Box* box = go->AddComponent<Box>();
        box->SetBoxType(type);
        return box;
    }
    static BoxesHolderBase::BoxList MakeBoxes(const std::vector<BoxType>& types) {
        BoxesHolderBase::BoxList boxes;
        for (BoxType type : types) boxes.emplace_back(MakeBox(type));
        return boxes;
    }

    // A holder of `T` with a flight root of its own, playing `role`.
    template <typename T>
    static T* MakeHolder(const std::string& name, BoxHolderType role) {
        engine::GameObject* go = engine::GameObject::Create(name);
        engine::GameObject* root = engine::GameObject::Create("FlightRoot", go->transform());
        T* holder = go->AddComponent<T>();
        holder->boxesFlightRoot = root->transform();
        holder->SetBoxHolderType(role);
        return holder;
    }
    // Moves boxes into a holder at once, as code that creates boxes does; `types` bottom first (a
    // move without flights takes the last offered box first).
    static void Fill(BoxesHolderBase* holder, const std::vector<BoxType>& types) {
        holder->TryAddBoxes(nullptr, MakeBoxes({types.rbegin(), types.rend()}), false, true);
    }
    // A plain holder playing the player's stack, allowed to give to `to`.
    static BoxesHolderBase* Giver(BoxHolderType role, std::vector<BoxHolderType> to,
                                  const std::vector<BoxType>& types) {
        BoxesHolderBase* giver = MakeHolder<BoxesHolderBase>("Giver", role);
        giver->canGiveToTypes = std::move(to);
        Fill(giver, types);
        return giver;
    }
    static std::vector<BoxType> Kinds(const BoxesHolderBase& holder) {
        std::vector<BoxType> kinds;
        for (const engine::Ref<Box>& box : holder.CurrentBoxes()) kinds.push_back(box ? box->BoxType() : BoxType::None);
        return kinds;
    }
};

}  // namespace game::targets_test
