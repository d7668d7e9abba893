/*
 * Plays box transfers between holders frame by frame in a test world and checks who owns, offers,
 * refuses and reports what. A test typically calls TryGiveBoxes on a giver, which offers its boxes
 * to a receiver; a box changes owner at take-off, and its landing is counted later. World frames
 * then drive the rest of the run and the giver's repeated offers to the targets it has listed.
 * Transfers between holders are gathered in one list shared by the fixture, while counts, landings
 * and received offers are kept by each recording holder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boxes_fixture.h"
#include "framework/cheat_options.h"
#include "framework/level_controller.h"
#include "framework/on_screen_checker.h"

namespace game::boxes_test {
namespace {

using T = BoxHolderType;

// A transfer between two holders needs both permission lists: the giver must name the receiver's
// role and the receiver the giver's. In the Holder calls the first list is whom a holder takes
// from, the second whom it gives to.
struct HolderProtocol : BoxesWorld {
    // The player's stack giving to a pile that takes from it.
    RecordingHolder* giver = nullptr;
    RecordingHolder* receiver = nullptr;

    void SetUp() override {
        // The base set-up has to run first, because Holder creates its objects in the world it
        // prepares.
        BoxesWorld::SetUp();
        giver = Holder("Stack", T::Character, {}, {T::Pile});
        receiver = Holder("Pile", T::Pile, {T::Character}, {});
        // The distance makes a landing visible: with both holders at the origin, a box left at the
        // giver would also sit at the receiver's local zero.
        receiver->transform()->SetPosition({4, 0, 0});
    }
    // Matches by object identity, not by role. A listed target is one the giver can offer to again
    // by itself on a later frame.
    bool Listed(const BoxesHolderBase* holder, const BoxesHolderBase* target) const {
        for (const auto& t : holder->possibleTargetsForBoxes)
            if (t.Get() == target) return true;
        return false;
    }
};

TEST_F(HolderProtocol, BoxesLeaveTheTopFirstOneByOneAndBothSidesAreFreedInTurn) {
    // Fill returns the boxes from bottom to top, so boxes[2] leaves first and boxes[0] last.
    const std::vector<Box*> boxes = Fill(giver, {BoxType::Blue, BoxType::Blue, BoxType::Blue});

    ASSERT_TRUE(giver->TryGiveBoxes(receiver));
    // The first box takes off at once and changes owner at take-off.
    EXPECT_EQ(giver->CurrentBoxesCount(), 2);
    // The receiver counts a box from take-off, so the two counts add up to three while boxes are
    // still in the air.
    EXPECT_EQ(receiver->CurrentBoxesCount(), 1);
    EXPECT_EQ(receiver->CurrentBoxes()[0].Get(), boxes[2]);
    EXPECT_EQ(transfers, (std::vector<std::pair<T, T>>{{T::Character, T::Pile}}));
    EXPECT_TRUE(giver->IsBusy());
    EXPECT_TRUE(receiver->IsBusy());
    EXPECT_EQ(giver->LastHolderType, T::Pile);
    EXPECT_EQ(receiver->LastHolderType, T::Character);

    // One delay is four frames. The second box leaves at frame 4 (3 + 1) and the third at frame 8;
    // at frame 12 the receiver finds nothing more to take and becomes free.
    world.Frames(3);
    EXPECT_EQ(receiver->CurrentBoxesCount(), 1);
    world.Frames(1);  // one delay
    EXPECT_EQ(receiver->CurrentBoxesCount(), 2);
    world.Frames(4);
    EXPECT_EQ(receiver->CurrentBoxesCount(), 3);
    EXPECT_FALSE(giver->IsBusy()) << "the giver is free at its last box";
    EXPECT_TRUE(receiver->IsBusy()) << "the receiver until its supplier comes back empty";
    world.Frames(4);
    EXPECT_FALSE(receiver->IsBusy());

    world.Step(1);
    // Landings lag behind ownership, so they are checked only after the flights have had time to
    // finish.
    EXPECT_EQ(receiver->landings, 3);
    EXPECT_EQ(receiver->BoxesInTransitionCount(), 0);
    // The stack is reversed by the move: the giver's bottom box ends up as the receiver's last.
    EXPECT_EQ(receiver->CurrentBoxes()[2].Get(), boxes[0]);
    for (Box* box : boxes) {
        EXPECT_EQ(box->transform()->parent(), receiver->transform());
        EXPECT_NEAR(glm::length(box->transform()->localPosition()), 0, 1e-4f);
    }
    // Each holder reports once per box moved. Filling leaves no entry, or the giver's list would
    // not begin at 2.
    EXPECT_EQ(giver->counts, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(receiver->counts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(transfers.size(), 3u);
    // The three boxes belong to one offer; the later ones are pulled by the running transfer and
    // not by new offers.
    EXPECT_EQ(receiver->offersReceived, 1);
}

TEST_F(HolderProtocol, WhichPendingBoxesAReceiverTakesDependsOnTheLevelRules) {
    // Both lists are read from bottom to top, in the order Kinds returns them.
    struct Case {
        const char* name;
        LevelType level;
        BoxType limiter;
        std::vector<BoxType> received;
        std::vector<BoxType> kept;
    };
    // The giver holds Blue, Pink, Blue with the last on top. With a Blue limit, default rules take
    // the top Blue and stop at Pink, leaving Blue and Pink; hangar rules pass over Pink and take
    // the lower Blue too, leaving only Pink.
    const Case cases[] = {
        {"top box accepted, the next refused one ends the run",
         LevelType::Default,
         BoxType::Blue,
         {BoxType::Blue},
         {BoxType::Blue, BoxType::Pink}},
        {"top box refused: nothing moves",
         LevelType::Default,
         BoxType::Pink,
         {},
         {BoxType::Blue, BoxType::Pink, BoxType::Blue}},
        {"hangar rules skip the refused box",
         LevelType::Hangar,
         BoxType::Blue,
         {BoxType::Blue, BoxType::Blue},
         {BoxType::Pink}},
        {"hangar rules find the one accepted box",
         LevelType::Hangar,
         BoxType::Pink,
         {BoxType::Pink},
         {BoxType::Blue, BoxType::Blue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHolder* from = Holder("Stack", T::Character, {}, {T::Pile});
        // Only the receiver gets the case's level, so the choice of boxes follows the rules of the
        // side that takes them.
        RecordingHolder* to = Holder("Pile", T::Pile, {T::Character}, {}, c.level);
        to->SetTypeLimiter(c.limiter);
        Fill(from, {BoxType::Blue, BoxType::Pink, BoxType::Blue});

        // The result is true even in the case where nothing moves: it tells that the offer was
        // accepted, not that a box changed owner.
        EXPECT_TRUE(from->TryGiveBoxes(to));
        world.Step(3);  // the giver offers again every frame it is free
        // The lists must also hold after many repeated offers. A refused box that slipped through
        // on a later one would show up here.
        EXPECT_EQ(Kinds(to), c.received);
        EXPECT_EQ(Kinds(from), c.kept);
        EXPECT_FALSE(from->IsBusy());
        EXPECT_FALSE(to->IsBusy());
        // The pair is removed, and a frame run, before the next case builds holders with the same
        // names and roles.
        engine::Destroy(from->gameObject());
        engine::Destroy(to->gameObject());
        world.Frame();
    }
}

TEST_F(HolderProtocol, AReceiverRefusingEveryBoxEndsTheRunInsideTheOfferAndIsOfferedAgainEachFrame) {
    receiver->AddBoxCondition = [](BoxType) { return false; };
    Fill(giver, {BoxType::Blue, BoxType::Blue});

    // The offer itself is accepted, since roles permit it and the pile is free. The condition is
    // asked per box, so the run starts, finds nothing to take and closes before the call returns.
    EXPECT_TRUE(giver->TryGiveBoxes(receiver));
    EXPECT_FALSE(giver->IsBusy());
    EXPECT_FALSE(receiver->IsBusy());
    EXPECT_EQ(giver->CurrentBoxesCount(), 2);
    // The refused boxes go back from pending to plainly owned, and the receiver's index returns to
    // its idle value of -1. A leftover of either would disturb the next offer.
    EXPECT_EQ(giver->PendingBoxesCount(), 0);
    EXPECT_EQ(receiver->currentAddingBoxIndex, -1);
    EXPECT_TRUE(transfers.empty());

    world.Frames(3);
    // One offer from the direct call plus one for each of the three frames makes four.
    EXPECT_EQ(receiver->offersReceived, 4);
    EXPECT_EQ(giver->CurrentBoxesCount(), 2);
}

TEST_F(HolderProtocol, PermissionsAndBusyPartnersDecideWhetherAnOfferIsMadeListedOrAccepted) {
    // The last two columns count the offers that reached the pile, right after the call and again
    // one frame later.
    struct Case {
        const char* name;
        bool giverGivesToPiles;
        bool pileTakesFromCharacters;
        bool pileBusy;
        bool accepted;
        bool listed;
        int offers;
        int offersAfterAFrame;
    };
    // The giver's own permission is checked before anything else: without it the pile is neither
    // asked nor listed. A refusal by the pile still leaves it listed, so the next frame raises the
    // offers from 1 to 2. An accepted offer stays at 1, because the giver is then busy.
    const Case cases[] = {
        {"permitted both ways", true, true, false, true, true, 1, 1},
        {"the giver may not give to piles", false, true, false, false, false, 0, 0},
        {"the pile does not take from characters", true, false, false, false, true, 1, 2},
        {"the pile is busy with another giver", true, true, true, false, true, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHolder* from = Holder("Stack", T::Character, {}, {});
        RecordingHolder* to = Holder("Pile", T::Pile, {}, {});
        // The holders start with empty permission lists, so each side can be opened on its own.
        if (c.giverGivesToPiles) from->canGiveToTypes = {T::Pile};
        if (c.pileTakesFromCharacters) to->canAddFromTypes = {T::Character, T::Worker};
        RecordingHolder* other = Holder("Worker", T::Worker, {}, {T::Pile});
        Fill(other, {BoxType::Blue, BoxType::Blue, BoxType::Blue});
        if (c.pileBusy) {
            to->canAddFromTypes = {T::Character, T::Worker};
            // A worker with three boxes keeps the pile busy for several delays, well past the
            // single frame run below. The offer counter is then reset so that only the character's
            // offers are counted.
            ASSERT_TRUE(other->TryGiveBoxes(to));
            to->offersReceived = 0;
            if (!c.pileTakesFromCharacters) to->canAddFromTypes = {T::Worker};
        }
        Fill(from, {BoxType::Blue, BoxType::Blue, BoxType::Blue});

        EXPECT_EQ(from->TryGiveBoxes(to), c.accepted);
        EXPECT_EQ(Listed(from, to), c.listed);
        EXPECT_EQ(to->offersReceived, c.offers);
        // A failed offer must leave the giver as it was: free, with its three boxes, none pending
        // and no partner remembered. Otherwise it could not offer again on the next frame.
        if (!c.accepted) {
            EXPECT_FALSE(from->IsBusy());
            EXPECT_EQ(from->LastHolderType, T::None);
            EXPECT_EQ(from->CurrentBoxesCount(), 3);
            EXPECT_EQ(from->PendingBoxesCount(), 0);
        }
        world.Frame();
        EXPECT_EQ(to->offersReceived, c.offersAfterAFrame);
        for (RecordingHolder* h : {from, to, other}) engine::Destroy(h->gameObject());
        world.Frame();
    }
}

TEST_F(HolderProtocol, ARoleToForgetGetsOneOfferPerContact) {
    struct Case {
        bool forget;
        int offersAfterFiveFrames;
    };
    // The pile refuses every box, so the giver stays free to offer. Kept, the pile gets 1 direct
    // offer and 5 from the frames, 6 in all; forgotten, it gets just the direct one.
    for (const Case c : {Case{true, 1}, Case{false, 6}}) {
        SCOPED_TRACE(c.forget ? "forgotten" : "kept");
        RecordingHolder* from = Holder("Stack", T::Character, {}, {T::Pile});
        RecordingHolder* to = Holder("Pile", T::Pile, {T::Character}, {});
        if (c.forget) from->typesToForget = {T::Pile};
        to->AddBoxCondition = [](BoxType) { return false; };
        Fill(from, {BoxType::Blue});

        EXPECT_TRUE(from->TryGiveBoxes(to));
        world.Frames(5);
        EXPECT_EQ(to->offersReceived, c.offersAfterFiveFrames);

        // A new contact makes a new offer.
        from->OnExitPileTrigger(to);
        // Leaving the contact does not bar the pair: the next direct call adds exactly one offer,
        // giving 2 for the forgotten role and 7 for the kept one.
        EXPECT_TRUE(from->TryGiveBoxes(to));
        EXPECT_EQ(to->offersReceived, c.offersAfterFiveFrames + 1);
        engine::Destroy(from->gameObject());
        engine::Destroy(to->gameObject());
        world.Frame();
    }
}

TEST_F(HolderProtocol, LeavingTheContactMidRunLandsTheBoxesInTheAirAndKeepsTheRest) {
    Fill(giver, {BoxType::Blue, BoxType::Blue, BoxType::Blue});
    ASSERT_TRUE(giver->TryGiveBoxes(receiver));
    // Take-offs fall on frames 0 and 4, so at frame 5 two boxes are flying and the third still
    // waits at the giver.
    world.Frames(5);  // the second box is in the air
    ASSERT_EQ(receiver->CurrentBoxesCount(), 2);
    ASSERT_EQ(receiver->BoxesInTransitionCount(), 2);

    // Both sides are told of the exit, as each keeps its own busy state and partner.
    receiver->OnExitPileTrigger(giver);
    giver->OnExitPileTrigger(receiver);
    EXPECT_FALSE(giver->IsBusy());
    EXPECT_FALSE(receiver->IsBusy());

    // The two boxes already owned by the receiver finish their flights. The third stays although
    // the giver is free again, because the receiver is no longer among its targets and no second
    // offer is made.
    world.Step(2);
    EXPECT_EQ(receiver->CurrentBoxesCount(), 2);
    EXPECT_EQ(receiver->landings, 2);
    EXPECT_EQ(giver->CurrentBoxesCount(), 1);
    EXPECT_FALSE(Listed(giver, receiver));
    EXPECT_EQ(receiver->offersReceived, 1);
}

TEST_F(HolderProtocol, ASenderThatIsNoHolderSkipsThePermissionCheckAndTheTransferEvents) {
    // A component without any box role, so the receiver has no holder type to compare or to
    // remember.
    struct Machine : engine::Component {};
    for (const bool withSender : {false, true}) {
        SCOPED_TRACE(withSender ? "a machine" : "no sender");
        // Both permission lists are empty. A holder as sender would be refused here, but these
        // senders are not checked.
        RecordingHolder* to = Holder("Pile", T::Pile, {}, {});
        engine::Object* sender = withSender ? engine::GameObject::Create("Machine")->AddComponent<Machine>() : nullptr;
        BoxesHolderBase::BoxList boxes{NewBox(BoxType::Blue), NewBox(BoxType::Blue)};

        EXPECT_TRUE(to->TryAddBoxes(sender, boxes, true, false));
        EXPECT_EQ(to->CurrentBoxesCount(), 1);
        // Only a run with a sender marks the pile busy. Without one the second box still arrives
        // after its delay, though the pile counts as free throughout.
        EXPECT_EQ(to->IsBusy(), withSender);
        world.Step(1);
        EXPECT_EQ(to->CurrentBoxesCount(), 2);
        EXPECT_FALSE(to->IsBusy());
        EXPECT_EQ(to->LastHolderType, T::None);
        EXPECT_TRUE(transfers.empty());
        engine::Destroy(to->gameObject());
        world.Frame();
    }
}

TEST_F(HolderProtocol, AMoveWithoutFlightsWaitsForTheNextFrameAndTakesEveryKind) {
    for (const bool manualPosition : {false, true}) {
        SCOPED_TRACE(manualPosition ? "placed at the landing position" : "left where it was");
        RecordingHolder* to = Holder("Pile", T::Pile, {}, {});
        to->setManualLocalPosition = manualPosition;
        Box* blue = NewBox(BoxType::Blue, {1, 2, 3});
        Box* pink = NewBox(BoxType::Pink, {1, 2, 3});

        EXPECT_TRUE(to->TryAddBoxes(nullptr, {blue, pink}, false, false));
        // Unlike a run with flights, which takes its first box inside the call, this one changes
        // nothing until a frame has passed.
        EXPECT_EQ(to->CurrentBoxesCount(), 0);
        world.Frame();
        // The list is emptied from its back, so Pink arrives before Blue.
        EXPECT_EQ(Kinds(to), (std::vector<BoxType>{BoxType::Pink, BoxType::Blue}));
        EXPECT_EQ(to->BoxesInTransitionCount(), 0);
        // The request flag is down again after the move, so the next frame does not repeat it.
        EXPECT_FALSE(to->shouldManualyAddBoxes);
        EXPECT_EQ(blue->transform()->parent(), to->transform());
        // The world position is compared: the box either moves to the holder's origin or keeps 1,
        // 2, 3 in spite of its new parent.
        const engine::Vector3 expected = manualPosition ? engine::Vector3{0, 0, 0} : engine::Vector3{1, 2, 3};
        EXPECT_NEAR(glm::length(blue->transform()->position() - expected), 0, 1e-4f);
        engine::Destroy(to->gameObject());
        world.Frame();
    }
}

TEST_F(HolderProtocol, ABoxTakenWhileStillFlyingInStopsItsFirstFlight) {
    RecordingHolder* worker = Holder("Worker", T::Worker, {T::Character}, {T::Shelf});
    RecordingHolder* shelf = Holder("Shelf", T::Shelf, {T::Worker}, {});
    // Replaces the fixture's permission, so the box has to pass through the worker to reach the
    // shelf.
    giver->canGiveToTypes = {T::Worker};
    shelf->transform()->SetPosition({10, 0, 0});
    const std::vector<Box*> boxes = Fill(giver, {BoxType::Blue});
    // The failed call is needed all the same: it lists the shelf, and the worker then offers to it
    // by itself once it owns a box and is free.
    EXPECT_FALSE(worker->TryGiveBoxes(shelf)) << "nothing to give yet: listed";

    ASSERT_TRUE(giver->TryGiveBoxes(worker));
    // The worker's run with one box closes after one delay of four frames, which leaves it free to
    // pass the box on within these six.
    world.Frames(6);  // the worker's run has ended; its box is still flying in
    ASSERT_EQ(shelf->CurrentBoxesCount(), 1);
    EXPECT_EQ(worker->CurrentBoxesCount(), 0);
    EXPECT_EQ(worker->BoxesInTransitionCount(), 0);

    world.Step(2);
    // A first flight left running would land on the worker, or pull the box back from the shelf.
    EXPECT_EQ(worker->landings, 0);
    EXPECT_EQ(shelf->landings, 1);
    EXPECT_EQ(boxes[0]->transform()->parent(), shelf->transform());
    EXPECT_NEAR(glm::length(boxes[0]->transform()->position() - engine::Vector3{10, 0, 0}), 0, 1e-4f);
    EXPECT_EQ(transfers, (std::vector<std::pair<T, T>>{{T::Character, T::Worker}, {T::Worker, T::Shelf}}));
}

// Boxes destroyed while a holder still references them: they are never touched, logged while owned,
// and neither block the end of a run nor count as pending or in the air.
TEST_F(HolderProtocol, ABoxDestroyedInTheAirLetsTheRunEndAndIsLoggedWhileOwned) {
    const std::vector<Box*> boxes = Fill(giver, {BoxType::Blue});
    ASSERT_TRUE(giver->TryGiveBoxes(receiver));
    // The box has taken off but not landed, so the receiver already owns it when it is destroyed.
    world.Frames(2);
    engine::Destroy(boxes[0]->gameObject());
    // Cleared after the destruction, so the line searched for below must come from the frames that
    // follow.
    world.ClearLog();
    world.Step(1);

    EXPECT_FALSE(receiver->IsBusy());
    EXPECT_EQ(receiver->BoxesInTransitionCount(), 0);
    // The entry itself has to go as well; a count that merely skips dead boxes would still leave
    // the list growing.
    EXPECT_TRUE(receiver->boxesInTransition.empty());
    EXPECT_EQ(receiver->landings, 0);
    const std::string line = std::to_string(receiver->GetInstanceId()) + " What the fuck in: Pile";
    EXPECT_NE(std::find(world.infos().begin(), world.infos().end(), line), world.infos().end());
}

TEST_F(HolderProtocol, PendingBoxesDestroyedBeforeTakeOffEndTheRunOnBothSides) {
    const std::vector<Box*> boxes = Fill(giver, {BoxType::Blue, BoxType::Blue, BoxType::Blue});
    ASSERT_TRUE(giver->TryGiveBoxes(receiver));
    // boxes[2] has already taken off with the offer, so these two are the ones still waiting their
    // turn.
    engine::Destroy(boxes[0]->gameObject());
    engine::Destroy(boxes[1]->gameObject());
    world.Step(1);

    // One box arrives and one transfer is recorded. The dead ones are passed over without an
    // error, and neither side waits for them.
    EXPECT_EQ(receiver->LiveBoxesCount(), 1);
    EXPECT_FALSE(receiver->IsBusy());
    EXPECT_FALSE(giver->IsBusy());
    EXPECT_EQ(giver->PendingBoxesCount(), 0);
    EXPECT_EQ(receiver->PendingBoxesCount(), 0);
    EXPECT_EQ(transfers.size(), 1u);
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(HolderProtocol, AnOfferOfABoxAlreadyOwnedIsLoggedAndNotCountedTwice) {
    const std::vector<Box*> boxes = Fill(receiver, {BoxType::Blue});
    world.ClearLog();
    // The call still returns true; the duplicate is caught when the box would be added, so the
    // count stays at 1.
    EXPECT_TRUE(receiver->TryAddBoxes(nullptr, {boxes[0]}, false, true));

    EXPECT_EQ(receiver->CurrentBoxesCount(), 1);
    const auto& infos = world.infos();
    EXPECT_NE(std::find(infos.begin(), infos.end(), "Alarm on adding"), infos.end());
    // Only the start of this line is fixed, so it is searched for as part of an entry rather than
    // compared whole.
    EXPECT_TRUE(std::any_of(infos.begin(), infos.end(),
                            [](const std::string& l) { return l.find("Adding same box: ") != std::string::npos; }));
}

TEST_F(HolderProtocol, AnOffScreenHolderFliesWithoutTweensWhileTheOptimisationIsOn) {
    struct Case {
        bool optimisation;
        bool inside;
        bool tweens;
    };
    // The option is static and shared by the whole process, so its earlier value is kept and put
    // back after the cases.
    const bool saved = CheatOptions::UseTweenOptimisation;
    // Tweens are dropped only when the optimisation is on and the holder is outside the camera;
    // either one alone keeps them.
    for (const Case c : {Case{true, false, false}, Case{false, false, true}, Case{true, true, true}}) {
        CheatOptions::UseTweenOptimisation = c.optimisation;
        RecordingHolder* holder = Holder("Pile", T::Pile, {}, {}, LevelType::None);
        // Set before Initialize, after which the checker has to exist.
        holder->checkOnScreen = true;
        holder->Initialize(LevelType::Default);
        IsItemOnScreenChecker* checker = holder->onScreenChecker.Get();
        ASSERT_NE(checker, nullptr);
        EXPECT_EQ(checker->minSqrMagnitude, 1);
        // The event is raised by hand, so no camera has to be moved to change the state.
        checker->OnInsideCameraStateChanged.Raise(c.inside);
        EXPECT_EQ(holder->ShouldUseTween, c.tweens);
    }
    CheatOptions::UseTweenOptimisation = saved;
}

TEST_F(HolderProtocol, AHolderCreatedWhileALevelRunsTakesTheLevelsType) {
    // Added directly and not through Holder, which would hand it a level of its own.
    auto* plain = engine::GameObject::Create("Before")->AddComponent<BoxesHolderBase>();
    EXPECT_EQ(plain->levelType, LevelType::None);
    world.ClearLog();
    engine::GameObject::Create("Level")->AddComponent<LevelController>();
    // The level must already be active here, or the second holder would have no type to take over.
    ASSERT_NE(ServiceHub::LevelService()->ActiveLevelController(), nullptr);
    auto* late = engine::GameObject::Create("During")->AddComponent<BoxesHolderBase>();
    EXPECT_EQ(late->levelType, LevelType::Default);
}

TEST_F(HolderProtocol, AHolderDestroyedAloneLeavesNoListenerOnItsFlightHandler) {
    BoxesFlightHandler* handler = receiver->flightHandler.Get();
    // Destroys only the component. Its game object and the flight handler live on, so a listener
    // left behind would still be called for a holder that is gone.
    engine::Destroy(receiver);
    world.Frame();
    EXPECT_FALSE(handler->OnBoxesEnded.HasListeners());
}

}  // namespace
}  // namespace game::boxes_test
