// BoxesPile: add runs from a giver's list, queued requests, reservations for takers.
#include "character/boxes_pile.h"

#include <gtest/gtest.h>

#include "character/boxes_flight_handler.h"
#include "character/pile_animation_handler.h"
#include "character/pile_force_effect_handler.h"
#include "piles_fixture.h"

namespace game::piles_test {
namespace {

using List = BoxesPile::BoxList;

// The givers are bare game objects, because a pile tells its partners apart by object and takes
// their role as a separate argument.
struct BoxesPileTest : PilesWorld {
    engine::GameObject* giverA = nullptr;
    engine::GameObject* giverB = nullptr;

    void SetUp() override {
        PilesWorld::SetUp();
        giverA = engine::GameObject::Create("GiverA");
        giverB = engine::GameObject::Create("GiverB");
    }

    // Builds the pile on an inactive object, so the spawn point and the changes made by configure
    // are in place before activation starts the component. With no configure given, the call is
    // left out at compile time, since a null pointer could not be called.
    template <typename Configure = std::nullptr_t>
    BoxesPile* MakeBoxesPile(Configure configure = nullptr, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create("BoxesPile", parent);
        go->SetActive(false);
        auto* pile = go->AddComponent<BoxesPile>();
        pile->spawnPoint = engine::GameObject::Create("Spawn", go->transform())->transform();
        if constexpr (!std::is_same_v<Configure, std::nullptr_t>) configure(pile);
        go->SetActive(true);
        return pile;
    }
    // The list is shared with the pile, which removes boxes from it as they take off. A test that
    // keeps the pointer can therefore see what was left over.
    std::shared_ptr<List> Offer(const std::vector<BoxType>& kinds) { return std::make_shared<List>(NewBoxes(kinds)); }

    // Flies boxes of these kinds (front first) onto the pile and lets them land.
    void Stack(BoxesPile* pile, const std::vector<BoxType>& kinds) {
        // The front box leaves first, so the last kind in the list ends on top of the stack.
        pile->AddBoxes(Offer(kinds), nullptr, giverA, BoxHolderType::Character);
        world.Step(2);
    }
};

TEST_F(BoxesPileTest, AnEmptyPileOnlyChecksAndCleansUpAndIgnoresPushes) {
    BoxesPile* pile = MakeBoxesPile([](BoxesPile* p) {
        p->isPhysicallyExposed = true;
        p->gameObject()->AddComponent<PileAnimationHandler>();
    });
    std::vector<int> counts;
    pile->OnBoxesCountUpdated.Subscribe(pile, [&](int n) { counts.push_back(n); });
    auto* handler = pile->gameObject()->GetComponent<PileForceEffectHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_FALSE(handler->body);

    // Neither a push nor a spawn request may move the pile or add a box while it is empty. The
    // single 0 in counts shows that the count was reported just once.
    handler->ApplyForce({5, 0, 0});
    world.Step(0.5f);
    pile->SpawnBoxes({BoxType::Blue});  // no setup helper: nothing spawns
    world.Step(0.5f);
    EXPECT_TRUE(pile->SpawnedBoxes().empty());
    EXPECT_EQ(counts, std::vector<int>{0});
    EXPECT_EQ(pile->transform()->position(), engine::Vector3(0));
    EXPECT_FALSE(pile->flightHandler->IsProcessingBoxes());
}

TEST_F(BoxesPileTest, AnOfferFliesTheGiversOwnListFromTheFrontOntoTheStack) {
    BoxesPile* pile = MakeBoxesPile();
    std::shared_ptr<List> offer = Offer({BoxType::Blue, BoxType::Blue});
    // A copy is needed for the comparison, because the offered list itself is emptied by the run.
    const List offered = *offer;
    List disposed;
    pile->AddBoxes(
        offer, [&](Box* box) { disposed.emplace_back(box); }, giverA, BoxHolderType::Character);
    // Partner and start count are set inside the call, before any frame, which lets the pile turn
    // away other givers from the first moment.
    EXPECT_EQ(pile->currentInteractionObject.Get(), giverA);
    EXPECT_EQ(pile->startBoxesCount, 2);
    world.Step(2);

    // The callback runs for each box in take-off order, so the giver can let go of it.
    EXPECT_EQ(disposed, offered);
    EXPECT_TRUE(offer->empty());  // consumed from the giver's list itself
    ASSERT_EQ(pile->SpawnedBoxes(), offered);
    for (size_t i = 0; i < offered.size(); ++i) {
        EXPECT_EQ(offered[i]->transform()->parent(), pile->spawnPoint.Get());
        // Heights grow by one box per index: the first lies at 0, the second at one kBoxHeight.
        EXPECT_NEAR(offered[i]->transform()->localPosition().y, float(i) * kBoxHeight, 1e-4f);
    }
    // The run must leave nothing behind. A partner still set here would keep the pile busy for
    // everyone else.
    EXPECT_FALSE(pile->currentInteractionObject);
    EXPECT_TRUE(pile->flyingBoxes.empty());
    EXPECT_EQ(pile->startBoxesCount, 0);
    EXPECT_NEAR(pile->spawnPoint->localScale().y, 1, 1e-3f);
}

TEST_F(BoxesPileTest, OffersThatCannotStartWaitAndAreServedInTurn) {
    BoxesPile* pile = MakeBoxesPile();
    Stack(pile, {BoxType::Blue});
    // This run makes the pile busy with A. B's request then waits for its turn, while C's waits
    // because Pink does not match the Blue top.
    pile->AddBoxes(Offer({BoxType::Blue, BoxType::Blue}), nullptr, giverA, BoxHolderType::Character);
    std::shared_ptr<List> second = Offer({BoxType::Blue});
    pile->AddBoxes(second, nullptr, giverB, BoxHolderType::Worker);  // busy with A
    std::shared_ptr<List> otherKind = Offer({BoxType::Pink});
    engine::GameObject* giverC = engine::GameObject::Create("GiverC");
    pile->AddBoxes(otherKind, nullptr, giverC, BoxHolderType::Worker);  // another kind than the top
    ASSERT_EQ(pile->addInfos.size(), 2u);

    world.Step(4);
    // One box from the start, two from A and one from B make four. C's request does not hold up
    // the others, but stays queued.
    EXPECT_EQ(pile->SpawnedBoxes().size(), 4u);
    EXPECT_TRUE(second->empty());
    EXPECT_EQ(otherKind->size(), 1u);  // never matches the top: waits
    ASSERT_EQ(pile->addInfos.size(), 1u);
    EXPECT_EQ(pile->addInfos[0].interactiveObject.Get(), giverC);

    // The giver has no run in progress, so stopping it only has to remove its waiting request.
    pile->StopAddingBoxes(giverC);  // drops its request
    EXPECT_TRUE(pile->addInfos.empty());
}

TEST_F(BoxesPileTest, ATakerGetsTheTopBoxesItsConditionAccepts) {
    struct Case {
        const char* name;
        BoxType accepted;
        BoxHolderType takerType;
        bool blockedByOther;
        size_t reserved;
        BoxHolderType lastSource;
    };
    // The stack is Blue, Pink, Pink with the last on top. Accepting Pink reserves the two upper
    // boxes and ends at Blue; accepting Blue reserves none, because the refused top hides the Blue
    // box below it.
    const Case cases[] = {
        {"the top run", BoxType::Pink, BoxHolderType::Car, false, 2, BoxHolderType::Car},
        {"top refused", BoxType::Blue, BoxHolderType::Car, false, 0, BoxHolderType::None},
        {"another sender blocks", BoxType::Pink, BoxHolderType::Car, true, 0, BoxHolderType::None},
        {"a pile taker leaves the source", BoxType::Pink, BoxHolderType::Pile, false, 2, BoxHolderType::None},
    };
    for (const Case& c : cases) {
        BoxesPile* pile = MakeBoxesPile();
        Stack(pile, {BoxType::Blue, BoxType::Pink, BoxType::Pink});
        ASSERT_EQ(pile->SpawnedBoxes().size(), 3u) << c.name;
        // A blocking sender other than the taker stops the hand-over even though the condition
        // would accept the top boxes.
        if (c.blockedByOther) pile->BlockingSender = giverB;

        engine::GameObject* taker = engine::GameObject::Create("Taker");
        List handed;
        int calls = 0;
        pile->TryGetBoxes(
            c.takerType, taker,
            [&](const List& boxes) {
                handed = boxes;
                ++calls;
            },
            [&](BoxType kind) { return kind == c.accepted; });
        EXPECT_EQ(handed.size(), c.reserved) << c.name;
        // The callback is not called with an empty list; a taker that gets nothing simply hears
        // nothing.
        EXPECT_EQ(calls, c.reserved ? 1 : 0) << c.name;
        EXPECT_EQ(pile->currentInteractionObject.Get(), c.reserved ? taker : nullptr) << c.name;
        EXPECT_EQ(pile->lastSource, c.lastSource) << c.name;
        EXPECT_EQ(pile->getInfos.size(), 1u) << c.name;  // always queued
        if (c.reserved) {
            // Boxes are handed over from the top, so the first one is the last of the stack.
            EXPECT_EQ(handed[0], pile->SpawnedBoxes()[2]) << c.name;
        }
    }
}

// A hand-over ends when its last reserved box has left or when the taker applies it; then the
// queued get requests are asked again in order (a taker's request stays until it applies).
TEST_F(BoxesPileTest, AHandOverEndsWithItsLastBoxOrWhenAppliedAndTheQueueIsAskedAgain) {
    for (bool applied : {false, true}) {
        BoxesPile* pile = MakeBoxesPile();
        engine::GameObject* first = engine::GameObject::Create("First");
        engine::GameObject* second = engine::GameObject::Create("Second");
        List firstGot, secondGot;
        auto any = [](BoxType) { return true; };
        // Asking an empty pile is allowed: the request waits in the queue and is answered by the
        // stacking below without a second call.
        pile->TryGetBoxes(
            BoxHolderType::Car, first, [&](const List& b) { firstGot = b; }, any);
        EXPECT_TRUE(firstGot.empty());  // nothing to take yet
        Stack(pile, {BoxType::Blue, BoxType::Blue});
        ASSERT_EQ(firstGot.size(), 2u) << "served when the run landed";
        pile->TryGetBoxes(
            BoxHolderType::Worker, second, [&](const List& b) { secondGot = b; }, any);
        EXPECT_TRUE(secondGot.empty());  // busy with the first taker

        if (applied) {
            // Applying ends the first taker's hold and drops its request. Its two boxes were not
            // disposed of, so they are still on the stack and go to the second taker.
            pile->ApplyReservedBoxes(first);
            EXPECT_EQ(secondGot.size(), 2u);
            EXPECT_EQ(pile->currentInteractionObject.Get(), second);
            EXPECT_EQ(pile->lastSource, BoxHolderType::Worker);
        } else {
            // Copied because the callback writes to firstGot again when the first taker is served
            // once more.
            const List taken = firstGot;
            // Of two reserved boxes one is gone, so the pile stays tied to the taker; only the
            // second disposal frees it.
            pile->OnBoxDesposed(taken[1].Get());
            EXPECT_EQ(pile->currentInteractionObject.Get(), first);  // one reserved box left
            pile->OnBoxDesposed(taken[0].Get());
            EXPECT_TRUE(pile->SpawnedBoxes().empty());
            EXPECT_FALSE(pile->currentInteractionObject);
            EXPECT_EQ(pile->lastSource, BoxHolderType::None);
            // Emptied so that the size of 1 below can only come from a new call to the callback.
            firstGot.clear();
            Stack(pile, {BoxType::Pink});
            EXPECT_EQ(firstGot.size(), 1u);  // the first taker's request is asked first
            EXPECT_TRUE(secondGot.empty());
            EXPECT_EQ(pile->currentInteractionObject.Get(), first);
        }
    }
}

TEST_F(BoxesPileTest, StoppingAGiverEndsItsRunAndRestoresTheStack) {
    BoxesPile* pile = MakeBoxesPile();
    std::shared_ptr<List> offer = Offer({BoxType::Blue, BoxType::Blue, BoxType::Blue});
    pile->AddBoxes(offer, nullptr, giverA, BoxHolderType::Character);
    // Two boxes have left the offer and the third is still in it, so stopping splits the list: two
    // land and one stays with the giver.
    world.Step(0.3f);  // two boxes took off
    pile->StopAddingBoxes(giverA);
    EXPECT_FALSE(pile->currentInteractionObject);
    world.Step(2);
    EXPECT_EQ(pile->SpawnedBoxes().size(), 2u);
    EXPECT_EQ(offer->size(), 1u);

    // A condition that refuses a kind stops the run at the box that took off.
    pile->AddBoxesCondition = [](BoxType kind) { return kind == BoxType::Blue; };
    // Blue goes first, then Pink takes off and ends the run, so the last Blue stays in the list
    // even though its kind would be accepted.
    std::shared_ptr<List> mixed = Offer({BoxType::Blue, BoxType::Pink, BoxType::Blue});
    // The boxes of the first part are dropped from the stack, or they would appear in the list of
    // kinds below.
    pile->spawnedBoxes.clear();
    pile->AddBoxes(mixed, nullptr, giverB, BoxHolderType::Character);
    world.Step(2);
    EXPECT_EQ(Kinds(pile->SpawnedBoxes()), (std::vector<BoxType>{BoxType::Blue, BoxType::Pink}));
    EXPECT_EQ(mixed->size(), 1u);
    EXPECT_FALSE(pile->currentInteractionObject);
}

TEST_F(BoxesPileTest, ThePhysicsStepDropsGoneBoxesAndLaysTheStackOut) {
    BoxesPile* pile = MakeBoxesPile([](BoxesPile* p) { p->gameObject()->AddComponent<PileAnimationHandler>(); });
    Stack(pile, {BoxType::Blue, BoxType::Blue});
    // Held by reference, because index 1 no longer exists once the lower box has been dropped.
    engine::Ref<Box> top = pile->SpawnedBoxes()[1];
    engine::Destroy(pile->SpawnedBoxes()[0]->gameObject());
    world.Step(0.1f);
    ASSERT_EQ(pile->SpawnedBoxes().size(), 1u);
    EXPECT_EQ(pile->SpawnedBoxes()[0], top);
    // The remaining box sinks from one box height to 0: positions follow the current index and not
    // the one a box had on arrival.
    EXPECT_NEAR(top->transform()->localPosition().y, 0, 1e-4f);
}

TEST_F(BoxesPileTest, CarrierEffectsRunWithTheOffersAndTheHandOvers) {
    engine::GameObject* carrier = engine::GameObject::Create("Carrier");
    // The effects have to be on the carrier before the pile is built beneath it, as the pile picks
    // up their controller while being set up.
    const CarrierEffects effects = AddCarrierEffects(carrier);
    BoxesPile* pile = MakeBoxesPile(nullptr, carrier->transform());
    ASSERT_EQ(pile->vfxController.Get(), effects.controller);

    Stack(pile, {BoxType::Blue, BoxType::Blue});
    EXPECT_FALSE(effects.collect->isPlaying());  // stopped a little after the run landed
    EXPECT_FALSE(pile->isConstantVfxPlaying);

    // The effect starts with the offer and not with the first landing, so it is checked before any
    // frame runs.
    pile->AddBoxes(Offer({BoxType::Blue}), nullptr, giverA, BoxHolderType::Character);
    EXPECT_TRUE(effects.collect->isPlaying());
    EXPECT_TRUE(pile->isConstantVfxPlaying);
    world.Step(0.6f);  // landed at 0.5 s
    // At 0.6 s the box is down but the effect still plays; by 0.9 s it has stopped. The stop comes
    // a little after the landing, not with it.
    EXPECT_TRUE(effects.collect->isPlaying());
    world.Step(0.3f);
    EXPECT_FALSE(effects.collect->isPlaying());

    engine::GameObject* car = engine::GameObject::Create("Car");
    List taken;
    pile->TryGetBoxes(
        BoxHolderType::Car, car, [&](const List& b) { taken = b; }, [](BoxType) { return true; });
    ASSERT_EQ(taken.size(), 3u);
    // Two stacked boxes and the later one make three. Disposing of the last one ends the
    // hand-over, which is what sets off the effect for the taker's role.
    for (const engine::Ref<Box>& box : taken) pile->OnBoxDesposed(box.Get());
    world.Step(0.7f);
    // The taker came as a Car, so the car effect plays and the bin effect stays off.
    EXPECT_TRUE(effects.car->isPlaying());
    EXPECT_FALSE(effects.bin->isPlaying());
    EXPECT_EQ(pile->lastSource, BoxHolderType::None);
}

}  // namespace
}  // namespace game::piles_test
