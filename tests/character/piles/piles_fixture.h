// A small world for the pile tests: 1/16 s frames (box flights of 0.5 s, 0.25 s between boxes), box
// templates of three kinds with boxes 0.5 high, the boxes, haptics and sound data on a data hub, the
// services, and helpers that build piles, holders and boxes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/registrations.h"
#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_holder.h"
#include "character/character_vfx.h"
#include "character/pile_of_boxes.h"
#include "character/test_boxes.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/haptics.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "platform/haptics/haptics.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"
#include "platform/time/engine.h"
#include "support/test_world.h"

namespace game::piles_test {

inline constexpr float kFrame = 1.0f / 16;
inline constexpr float kBoxHeight = 0.5f;

// Every role, for permission lists that let anything through.
inline std::vector<BoxHolderType> AllRoles() {
    std::vector<BoxHolderType> roles;
    for (int i = 0; i <= int(BoxHolderType::ZonesTransport); ++i) roles.push_back(BoxHolderType(i));
    return roles;
}

// Kinds of a list of boxes, bottom first (None for a gone box).
inline std::vector<BoxType> Kinds(const BoxesHolderBase::BoxList& boxes) {
    std::vector<BoxType> kinds;
    for (const engine::Ref<Box>& box : boxes) kinds.push_back(box ? box->BoxType() : BoxType::None);
    return kinds;
}

struct PilesWorld : ::testing::Test {
    testing_support::TestWorld world{kFrame};
    std::unique_ptr<BoxesData> data;
    std::unique_ptr<TapticData> taptic;
    std::vector<std::pair<BoxHolderType, BoxHolderType>> stops;
    int boxNumber = 0;

    void SetUp() override {
        app::RegisterAllComponents();
        engine::PlayerPrefs::UseMemory();
        engine::PlayerPrefs::SetInt("TapticEnable", 1);
        engine::Haptics::Reset();
        Taptic::Reset();
        Taptic start;

        data = test_boxes::MakeBoxesData();
        taptic = std::make_unique<TapticData>();
        auto* hub = engine::GameObject::Create("DataHub")->AddComponent<DataHub>();
        hub->boxes = data.get();
        hub->taptic = taptic.get();
        hub->sound = engine::DataAssets::Get<SoundData>("SoundData");

        ServiceHub::Initialize();
        engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
        ServiceHub::EventsService()->OnBoxesTransferStopped.Subscribe(
            this, [this](BoxHolderType from, BoxHolderType to) { stops.emplace_back(from, to); });
    }
    void TearDown() override { engine::Engine::Reset(); }

    Box* NewBox(BoxType type) { return test_boxes::NewBox(*data, type, boxNumber); }
    BoxesHolderBase::BoxList NewBoxes(const std::vector<BoxType>& kinds) {
        BoxesHolderBase::BoxList list;
        for (BoxType kind : kinds) list.emplace_back(NewBox(kind));
        return list;
    }

    // A pile of type T on a new object with a "Root" child as flight root, open to every role.
    // `configure` runs before the pile's creation step.
    template <typename T = PileOfBoxes, typename Configure = std::nullptr_t>
    T* MakePile(const std::string& name, Configure configure = nullptr, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->SetActive(false);
        engine::GameObject* root = engine::GameObject::Create("Root", go->transform());
        T* pile = go->AddComponent<T>();
        pile->boxesFlightRoot = root->transform();
        pile->canAddFromTypes = AllRoles();
        pile->canGiveToTypes = AllRoles();
        if constexpr (!std::is_same_v<Configure, std::nullptr_t>) configure(pile);
        go->SetActive(true);
        return pile;
    }

    // A plain holder in a role, open to every role.
    BoxesHolderBase* MakeHolder(const std::string& name, BoxHolderType type, LevelType level) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* holder = go->AddComponent<BoxesHolderBase>();
        holder->holderType = type;
        holder->canAddFromTypes = AllRoles();
        holder->canGiveToTypes = AllRoles();
        holder->boxesFlightRoot = go->transform();
        holder->Initialize(level);
        return holder;
    }

    // Moves new boxes (bottom first) into a holder without flights.
    void Fill(BoxesHolderBase* holder, const std::vector<BoxType>& kinds) {
        BoxesHolderBase::BoxList list = NewBoxes(kinds);
        std::reverse(list.begin(), list.end());  // the manual move takes the last pending box first
        holder->TryAddBoxes(nullptr, list, false, true);
    }

    // A carrier effect controller whose collect, trash-bin and car effects are stopped particle systems.
    struct CarrierEffects {
        CharacterVfxController* controller = nullptr;
        engine::ParticleSystem* collect = nullptr;
        engine::ParticleSystem* bin = nullptr;
        engine::ParticleSystem* car = nullptr;
    };
    static CarrierEffects AddCarrierEffects(engine::GameObject* carrier) {
        CarrierEffects e;
        e.controller = carrier->AddComponent<CharacterVfxController>();
        auto make = [&](const char* name) {
            auto* ps = engine::GameObject::Create(name, carrier->transform())->AddComponent<engine::ParticleSystem>();
            ps->playOnAwake = false;
            ps->Stop();
            return ps;
        };
        e.collect = make("Collect");
        e.bin = make("Bin");
        e.car = make("Car");
        e.controller->collectParticles = e.collect;
        e.controller->utilizerParticles = {e.bin};
        e.controller->carParticles = {e.car};
        return e;
    }

    static int Analytics(std::string_view name) {
        int n = 0;
        for (const engine::Json& line : engine::Vantro::analyticsLog())
            if (line.value("call", "") == "trackEvent" && line.value("name", "") == name) ++n;
        return n;
    }
};

}  // namespace game::piles_test
