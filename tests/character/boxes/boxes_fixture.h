// A small world for the box tests: a hand-cranked clock of 1/16 s frames (so delays of 0.25 s and
// flights of 0.5 s fall on frame edges), the boxes data on a data hub, the scheduler, the event
// hubs, and helpers that make holders and boxes and record what the protocol reports.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_flight_handler.h"
#include "character/boxes_holder.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/time/engine.h"
#include "support/test_world.h"

namespace game::boxes_test {

inline constexpr float kFrame = 1.0f / 16;
inline constexpr float kDelay = 0.25f;
inline constexpr float kHangarDelay = 0.75f;
inline constexpr float kFlight = 0.5f;

// A holder that counts the calls the tests look at.
class RecordingHolder : public BoxesHolderBase {
public:
    int offersReceived = 0;
    int landings = 0;
    std::vector<int> counts;

    void Awake() override {
        BoxesHolderBase::Awake();
        OnBoxesCountUpdated.Subscribe(this, [this](int n) { counts.push_back(n); });
    }
    bool TryAddBoxes(engine::Object* pile, const BoxList& allBoxes, bool useAnimation, bool isImmediate) override {
        ++offersReceived;
        return BoxesHolderBase::TryAddBoxes(pile, allBoxes, useAnimation, isImmediate);
    }
    void OnBoxFlightEnded(Box* box) override {
        ++landings;
        BoxesHolderBase::OnBoxFlightEnded(box);
    }
};

// Kinds of a holder's owned boxes, bottom first ("?" for a gone box).
inline std::vector<BoxType> Kinds(const BoxesHolderBase* holder) {
    std::vector<BoxType> kinds;
    for (const engine::Ref<Box>& box : holder->CurrentBoxes()) kinds.push_back(box ? box->BoxType() : BoxType::None);
    return kinds;
}

struct BoxesWorld : ::testing::Test {
    testing_support::TestWorld world{kFrame};
    std::unique_ptr<BoxesData> data;
    std::vector<std::pair<BoxHolderType, BoxHolderType>> transfers;
    int boxNumber = 0;

    void SetUp() override {
        engine::PlayerPrefs::UseMemory();
        ServiceHub::Initialize();
        engine::GameObject::Create("Scheduler")->AddComponent<Scheduler>();
        data = std::make_unique<BoxesData>();
        data->boxFlightDuration = kFlight;
        data->boxFlightDelay = kDelay;
        data->boxFlightDelayForHangarCharacter = kHangarDelay;
        engine::GameObject::Create("DataHub")->AddComponent<DataHub>()->boxes = data.get();
        ServiceHub::EventsService()->OnBoxTransfered.Subscribe(
            this, [this](BoxHolderType from, BoxHolderType to) { transfers.emplace_back(from, to); });
    }
    void TearDown() override { engine::Engine::Reset(); }

    RecordingHolder* Holder(const std::string& name, BoxHolderType type, std::vector<BoxHolderType> canAdd,
                            std::vector<BoxHolderType> canGive, LevelType level = LevelType::Default) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* holder = go->AddComponent<RecordingHolder>();
        holder->holderType = type;
        holder->canAddFromTypes = std::move(canAdd);
        holder->canGiveToTypes = std::move(canGive);
        holder->boxesFlightRoot = go->transform();
        holder->Initialize(level);
        return holder;
    }

    Box* NewBox(BoxType type, const engine::Vector3& position = {0, 0, 0}) {
        engine::GameObject* go =
            engine::GameObject::Create(std::string(engine::EnumName(type)) + "#" + std::to_string(++boxNumber));
        go->transform()->SetPosition(position);
        Box* box = go->AddComponent<Box>();
        box->SetBoxType(type);
        return box;
    }

    // Puts new boxes of these kinds (bottom first) into the holder without flights, as a machine does.
    std::vector<Box*> Fill(RecordingHolder* holder, const std::vector<BoxType>& kinds) {
        std::vector<Box*> made;
        BoxesHolderBase::BoxList list;
        for (BoxType kind : kinds) {
            made.push_back(NewBox(kind));
            list.emplace_back(made.back());
        }
        // The manual move takes the last pending box first: hand them over top first.
        std::reverse(list.begin(), list.end());
        holder->TryAddBoxes(nullptr, list, false, true);
        holder->offersReceived = 0;
        holder->counts.clear();
        return made;
    }
};

}  // namespace game::boxes_test
