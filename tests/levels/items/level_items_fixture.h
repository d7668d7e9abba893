// Level items on a bare world: items and bodies made in code, trigger callbacks called the way the
// physics step delivers them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/force_affected_item.h"
#include "levels/interactive_item.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "support/test_world.h"

namespace game::items_test {

constexpr int CharacterLayer = 9;
constexpr uint32_t CharacterMask = 1u << CharacterLayer;

// A linked item that records its own switches.
struct Probe : InteractiveItem {
    int activations = 0;
    int deactivations = 0;
    void OnActivate() override { ++activations; }
    void OnDeactivate() override { ++deactivations; }
};

// A pushable body that sums what it is given.
struct PushedBody : engine::Component, IForceAffectedItem {
    engine::Vector3 total{0, 0, 0};
    int pushes = 0;
    void ApplyForce(const engine::Vector3& force) override {
        total += force;
        ++pushes;
    }
};

struct LevelItemsFixture : ::testing::Test {
    testing_support::TestWorld world;

    template <typename T>
    T* MakeItem(const std::string& name, uint32_t mask = CharacterMask) {
        engine::GameObject* go = engine::GameObject::Create(name);
        T* item = go->AddComponent<T>();
        item->layerMask = mask;
        return item;
    }
    // A body's collider on a layer.
    engine::BoxCollider* MakeBody(const std::string& name, int layer = CharacterLayer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        return go->AddComponent<engine::BoxCollider>();
    }
    static void Link(InteractiveItem* from, InteractiveItem* to, InteractiveListItem::ActivateAction action) {
        InteractiveListItem link;
        link.OnActivateAction = action;
        link.item = to;
        from->LinkedItems.push_back(link);
    }
};

}  // namespace game::items_test
