// The box hand-over protocol at hangar scale: one frame of many holders that keep offering boxes to
// receivers that refuse them (a carrier standing at a full shelf retries every frame), and one frame
// of many hand-overs in flight at once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "character/box.h"
#include "character/boxes_data.h"
#include "character/boxes_holder.h"
#include "framework/data_hub.h"
#include "framework/scheduler.h"
#include "framework/service_hub.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/time/engine.h"

namespace {

using game::BoxesHolderBase;
using game::BoxHolderType;
using game::BoxType;

// Times engine frames while holders pass boxes, in a world that each benchmark builds through
// HolderWorld. Holder places and initialises a holder, Fill stocks it, TryGiveBoxes starts a
// hand-over, and the frames that follow carry it on. One benchmark pairs carriers with shelves
// that turn their boxes away, the other empties bays into carriers that accept them. Building the
// world and making the first offers stay outside the timing in both.
constexpr float kFrame = 1.0f / 60.0f;

struct HolderWorld {
    std::unique_ptr<game::BoxesData> data = std::make_unique<game::BoxesData>();

    HolderWorld() {
        engine::Engine::Reset();
        engine::PlayerPrefs::UseMemory();
        game::ServiceHub::Initialize();
        engine::GameObject::Create("Scheduler")->AddComponent<game::Scheduler>();
        data->boxFlightDuration = 0.5f;
        data->boxFlightDelay = 0.05f;
        // The hub gets a raw pointer; ownership stays with this struct, so the data has to outlive
        // the hub.
        engine::GameObject::Create("DataHub")->AddComponent<game::DataHub>()->boxes = data.get();
    }
    // The body runs before the members are destroyed, so the engine is reset while the data the
    // hub points to still exists.
    ~HolderWorld() { engine::Engine::Reset(); }

    static BoxesHolderBase* Holder(const std::string& name, BoxHolderType type, std::vector<BoxHolderType> canAdd,
                                   std::vector<BoxHolderType> canGive, const engine::Vector3& position) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* holder = go->AddComponent<BoxesHolderBase>();
        holder->holderType = type;
        holder->canAddFromTypes = std::move(canAdd);
        holder->canGiveToTypes = std::move(canGive);
        holder->boxesFlightRoot = go->transform();
        // Comes last, so that whatever initialisation reads of the types, lists and flight root is
        // already set.
        holder->Initialize(game::LevelType::Hangar);
        return holder;
    }
    // Makes the boxes first and adds them in a single call; a count of zero still makes that call,
    // with an empty list.
    static void Fill(BoxesHolderBase* holder, int count, BoxType type) {
        BoxesHolderBase::BoxList boxes;
        for (int i = 0; i < count; ++i) {
            auto* box = engine::GameObject::Create("Box")->AddComponent<game::Box>();
            box->SetBoxType(type);
            boxes.emplace_back(box);
        }
        holder->TryAddBoxes(nullptr, boxes, false, true);
    }
};

void BM_RefusedOffersRetriedEveryFrame(benchmark::State& state) {
    HolderWorld world;
    const int pairs = int(state.range(0));
    for (int i = 0; i < pairs; ++i) {
        // Twenty pairs to a row, 3 m apart: pair 25 stands at x = 15, z = 3. Both holders of a
        // pair share the spot.
        const engine::Vector3 at{float(i % 20) * 3, 0, float(i / 20) * 3};
        BoxesHolderBase* carrier =
            HolderWorld::Holder("Carrier", BoxHolderType::Character, {}, {BoxHolderType::Shelf}, at);
        BoxesHolderBase* shelf = HolderWorld::Holder("Shelf", BoxHolderType::Shelf, {BoxHolderType::Character}, {}, at);
        // The type lists allow this pair in both directions, so the box colour alone causes the
        // refusal: blue boxes meet a pink limit.
        shelf->SetTypeLimiter(BoxType::Pink);
        HolderWorld::Fill(carrier, 10, BoxType::Blue);
        engine::Engine::Step(kFrame);
        // Offered once per pair. The timed loop makes no offer of its own, so the retries have to
        // come from the frame step.
        carrier->TryGiveBoxes(shelf);
    }
    engine::Engine::Step(kFrame);
    for (auto _ : state) engine::Engine::Step(kFrame);
    state.counters["holders"] = double(pairs * 2);
}
BENCHMARK(BM_RefusedOffersRetriedEveryFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_HandOversInFlight(benchmark::State& state) {
    const int pairs = int(state.range(0));
    for (auto _ : state) {
        // A hand-over uses up the bay's boxes, so every iteration needs a new world, built with
        // the clock stopped.
        state.PauseTiming();
        HolderWorld world;
        std::vector<std::pair<BoxesHolderBase*, BoxesHolderBase*>> runs;
        for (int i = 0; i < pairs; ++i) {
            const engine::Vector3 at{float(i % 20) * 3, 0, float(i / 20) * 3};
            BoxesHolderBase* from = HolderWorld::Holder("Bay", BoxHolderType::Pile, {}, {BoxHolderType::Character}, at);
            BoxesHolderBase* to = HolderWorld::Holder("Carrier", BoxHolderType::Character, {BoxHolderType::Pile}, {},
                                                      at + engine::Vector3{1, 0, 0});
            // At one box every 0.05 s, twenty boxes take about a second to leave, which matches
            // the 60 timed frames.
            HolderWorld::Fill(from, 20, BoxType::Blue);
            runs.emplace_back(from, to);
        }
        engine::Engine::Step(kFrame);
        for (auto& [from, to] : runs) from->TryGiveBoxes(to);
        state.ResumeTiming();
        // One second of frames: every run keeps about ten boxes in the air.
        for (int frame = 0; frame < 60; ++frame) engine::Engine::Step(kFrame);
    }
    state.counters["runs"] = double(pairs);
}
BENCHMARK(BM_HandOversInFlight)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
