/*
 * Tests the timing of box flights and the simple receiver built on them. FlightRun feeds a handler
 * from a queue and logs starts, landings and run ends in order, so a test can step the clock to
 * either side of an expected moment. Waits between boxes and flights run independently: a run can
 * end while its last box is still in the air. FlightTarget checks how a receiver empties the
 * caller's list and when it locks.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "boxes_fixture.h"
#include "character/boxes_flight_target_base.h"

namespace game::boxes_test {
namespace {

// A flight handler fed from a queue of boxes, landing them at one point, recording every call.
struct FlightRun : BoxesWorld {
    BoxesFlightHandler* handler = nullptr;
    engine::Transform* root = nullptr;
    std::deque<Box*> supply;
    engine::Vector3 landing{4, 0, 0};
    std::vector<std::string> log;
    int ends = 0;

    void SetUp() override {
        BoxesWorld::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Handler");
        root = go->transform();
        handler = go->AddComponent<BoxesFlightHandler>();
        handler->OnBoxesEnded.Subscribe(this, [this] {
            ++ends;
            log.push_back("end");
        });
    }
    // The callbacks read supply and landing at the time they are called, so a test can change
    // either one in the middle of a run. Every call reuses the same handler, so settings from an
    // earlier Start may still be in effect.
    void Start(bool yCurve = true, bool tweens = true, bool boundSpeed = false,
               std::optional<float> flightTime = std::nullopt, bool hangarDelay = false) {
        handler->Initialize(
            [this]() -> Box* {
                // Null is the supplier's sign that no boxes are left, and it ends the run.
                if (supply.empty()) return nullptr;
                Box* box = supply.front();
                supply.pop_front();
                return box;
            },
            [this](Box*) { return landing; }, [this](Box* b) { log.push_back("start " + b->gameObject()->name()); },
            root, [this](Box* b) { log.push_back("land " + b->gameObject()->name()); }, yCurve, engine::Ease::Linear,
            boundSpeed, flightTime, hangarDelay, tweens);
    }
    Box* Supply(const std::string& name) {
        Box* box = NewBox(BoxType::Blue);
        box->gameObject()->SetName(name);
        supply.push_back(box);
        return box;
    }
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

TEST_F(FlightRun, AOneBoxRunFliesAtOnceAndEndsOneFullDelayLater) {
    Supply("a");
    Start();
    EXPECT_EQ(log, std::vector<std::string>{"start a"});
    EXPECT_TRUE(handler->IsProcessingBoxes());
    EXPECT_FLOAT_EQ(handler->currentBoxWaitTime, kDelay);
    // The delay of 0.25 s is four frames of 1/16 s. On the fourth the handler asks for another
    // box, gets null and ends the run, although the 0.5 s flight is only half over. A wait time of
    // -1 marks an idle handler.
    world.Frames(3);
    EXPECT_EQ(ends, 0);
    world.Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(handler->IsProcessingBoxes());
    EXPECT_EQ(handler->currentBoxWaitTime, -1);
}

TEST_F(FlightRun, AnEmptySupplierEndsTheRunBeforeInitializeReturnsAndOnlyOnce) {
    Start();
    EXPECT_EQ(log, std::vector<std::string>{"end"});
    EXPECT_FALSE(handler->IsProcessingBoxes());

    // Restarted empty in the middle of a run: that run ends with this one.
    Supply("a");
    Supply("b");
    Start();
    supply.clear();
    Start();
    world.Step(1);
    // The first empty start gives one end and the empty restart the other. The interrupted run
    // must not add a third when its old wait would have run out.
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(Logged("start b"));
    EXPECT_EQ(handler->currentBoxWaitTime, -1);
}

TEST_F(FlightRun, TheHangarDelaySpacesTheBoxes) {
    Supply("a");
    Supply("b");
    Start(true, true, false, std::nullopt, true);
    // Eleven frames are 0.6875 s, just short of the hangar delay.
    world.Frames(11);
    EXPECT_FALSE(Logged("start b"));
    world.Frame();  // 0.75 s
    EXPECT_TRUE(Logged("start b"));
}

TEST_F(FlightRun, ATwoStageFlightLandsAtNineTenthsWhileItStillMovesSideways) {
    Box* box = Supply("a");
    Start(true, true, false, 1.0f);
    // With a flight time of 1 s the landing is due at 0.9 s, between frame 14 and frame 15. The
    // sideways move takes the whole second, so x is still short at frame 15 and has arrived by
    // frame 17.
    world.Frames(14);  // 0.875 s
    EXPECT_FALSE(Logged("land a"));
    EXPECT_GT(box->transform()->localPosition().y, 0.0f) << "still falling";
    world.Frames(1);  // 0.9375 s
    EXPECT_TRUE(Logged("land a"));
    EXPECT_NEAR(box->transform()->localPosition().y, 0, 1e-4f);
    EXPECT_LT(box->transform()->localPosition().x, landing.x - 0.01f);
    world.Frames(2);
    EXPECT_NEAR(box->transform()->localPosition().x, landing.x, 1e-4f);
}

TEST_F(FlightRun, ABoxRisesByTheHeightAdditiveBeforeItFalls) {
    Box* box = Supply("a");
    Start(true, true, false, 1.0f);
    world.Frames(6);  // past the 0.35 s rise
    // The box starts and lands at height 0, so the 3.0 is all rise. Frame 6 is at 0.375 s,
    // slightly past the peak, and the tolerance covers the first bit of the fall.
    EXPECT_NEAR(box->transform()->localPosition().y, 3.0f, 0.05f);
}

TEST_F(FlightRun, WithoutTweensABoxStaysStillForItsFlightTimeThenJumps) {
    Box* box = Supply("a");
    // The start differs from the landing point on two axes, so a box that moved early would be
    // noticed. The flight takes eight frames: it must not have moved after seven, and must have
    // jumped by ten.
    box->transform()->SetPosition({-2, 1, 0});
    Start(true, false);
    world.Frames(7);  // 0.4375 s
    EXPECT_NEAR(glm::length(box->transform()->localPosition() - engine::Vector3{-2, 1, 0}), 0, 1e-4f);
    EXPECT_FALSE(Logged("land a"));
    world.Frames(3);
    EXPECT_TRUE(Logged("land a"));
    EXPECT_NEAR(glm::length(box->transform()->localPosition() - landing), 0, 1e-4f);
}

// The ratio is how far the distance lies between the two borders, held to 0 to 1. Distance 2 with
// borders 1 and 3 gives (2 - 1) / (3 - 1) = 0.5, so the next wait is 0.25 * (1 - 0.5) = 0.125 s.
TEST_F(FlightRun, ADistanceBoundFlightShortensTheFlightAndTheNextWaitAlike) {
    struct Case {
        const char* name;
        engine::Vector2 borders;
        float distance;
        float ratio;
    };
    const Case cases[] = {
        {"default borders never shorten", {0, 0}, 2, 0},
        {"below the near border", {1, 3}, 0.5f, 0},
        {"half way", {1, 3}, 2, 0.5f},
        {"beyond the far border", {1, 3}, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data->boxesCountBorders = c.borders;
        // TransferBox is called here outside a run, so the settings that Start would pass are
        // written by hand.
        handler->shouldBoundSpeed = true;
        handler->spawnRoot = root;
        handler->shouldUseTween = false;
        Box* box = NewBox(BoxType::Blue);
        EXPECT_FLOAT_EQ(handler->TransferBox(box, {c.distance, 0, 0}), c.ratio);

        // The next wait shrinks by the same factor.
        Supply("first");
        Supply("second");
        Start(true, false, true);
        EXPECT_FLOAT_EQ(handler->currentBoxWaitTime, kDelay) << "the first box always waits the full delay";
        // The first box has already left for the old landing point, so this distance applies to
        // the second, which starts four frames later.
        landing = {c.distance, 0, 0};
        world.Frames(4);
        EXPECT_NEAR(handler->currentBoxWaitTime, kDelay * (1 - c.ratio), 1e-6f);
        handler->StopBoxesFlight();
        supply.clear();
        landing = {4, 0, 0};
    }
}

TEST_F(FlightRun, StoppingMidRunLetsTheBoxesInTheAirLandWithoutAnEndEvent) {
    Supply("a");
    Supply("b");
    Supply("c");
    Start();
    // Four frames are one delay, so b has just started and a is halfway. Stopping cancels the
    // launch of c but leaves both flights running.
    world.Frames(4);
    ASSERT_TRUE(Logged("start b"));
    handler->StopBoxesFlight();
    EXPECT_FALSE(handler->IsProcessingBoxes());
    world.Step(2);
    EXPECT_TRUE(Logged("land a"));
    EXPECT_TRUE(Logged("land b"));
    EXPECT_FALSE(Logged("start c"));
    EXPECT_EQ(ends, 0);
}

// The tweened flight and the scheduled jump finish by different routes, so both must cope with a
// box that disappears after 0.125 s.
TEST_F(FlightRun, ABoxDestroyedInTheAirNeverReportsItsLanding) {
    for (const bool tweens : {true, false}) {
        SCOPED_TRACE(tweens ? "tweened" : "scheduled snap");
        log.clear();
        Box* box = Supply("a");
        Start(true, tweens);
        world.Frames(2);
        engine::Destroy(box->gameObject());
        world.Step(1.5f);
        EXPECT_FALSE(Logged("land a"));
        EXPECT_TRUE(world.errors().empty());
    }
}

TEST_F(FlightRun, AnAbsentFlightTimeKeepsTheEarlierOverride) {
    Start(true, true, false, 2.0f);
    // An absent time means no change, not a return to the default, so the 2.0 stays until another
    // value is given. The supply is empty, so each run ends at once and only the setting matters.
    Start();
    EXPECT_EQ(handler->overwrittenFlightTime, std::optional<float>(2.0f));
    Start(true, true, false, 0.25f);
    EXPECT_EQ(handler->overwrittenFlightTime, std::optional<float>(0.25f));
}

TEST_F(FlightRun, ABoxIsReparentedKeepingItsPlaceWithUnitScaleAndNoRotation) {
    root->transform()->SetPosition({1, 0, 0});
    Box* box = Supply("a");
    box->transform()->SetPosition({3, 2, 0});
    box->transform()->SetLocalScale({2, 2, 2});
    box->transform()->SetLocalEulerAngles({0, 45, 0});
    Start(true, false);
    EXPECT_EQ(box->transform()->parent(), root);
    // World position (3, 2, 0) under a root at (1, 0, 0) becomes local (2, 2, 0). Tweens are off,
    // so the box has not moved since its launch.
    EXPECT_NEAR(glm::length(box->transform()->localPosition() - engine::Vector3{2, 2, 0}), 0, 1e-4f);
    EXPECT_NEAR(glm::length(box->transform()->localScale() - engine::Vector3{1, 1, 1}), 0, 1e-5f);
    EXPECT_NEAR(glm::length(box->transform()->localEulerAngles()), 0, 1e-3f);
}

// The simple one-kind receiver consumes the caller's list and locks while it does.
struct FlightTarget : BoxesWorld {
    BoxesFlightTargetBase* target = nullptr;
    std::vector<std::string> disposed;

    void SetUp() override {
        BoxesWorld::SetUp();
        target = engine::GameObject::Create("Bin")->AddComponent<BoxesFlightTargetBase>();
        target->boxFlightRoot = target->transform();
        target->Initialize(LevelType::Default);
    }
    // The list is shared with the target, so the test sees boxes leave it as the run takes them.
    std::shared_ptr<BoxesFlightTargetBase::BoxList> List(int n) {
        auto list = std::make_shared<BoxesFlightTargetBase::BoxList>();
        for (int i = 0; i < n; ++i) list->emplace_back(NewBox(BoxType::BoxTrash));
        return list;
    }
    BoxesFlightTargetBase::DisposeAction Record() {
        return [this](Box* b) { disposed.push_back(b->gameObject()->name()); };
    }
};

TEST_F(FlightTarget, ARunConsumesTheCallersListFirstBoxFirstAndUnlocksAtItsEnd) {
    auto list = List(2);
    const std::string first = (*list)[0]->gameObject()->name();
    target->AddBoxes(list, Record());
    EXPECT_TRUE(target->isLocked);
    EXPECT_EQ(list->size(), 1u);
    // The dispose action has already run for the first box, before any frame has passed and so
    // before its landing.
    EXPECT_EQ(disposed, std::vector<std::string>{first});

    target->AddBoxes(List(1), Record());  // locked: ignored
    world.Step(1);
    EXPECT_TRUE(list->empty());
    // Two is the size of the first list; the box offered while the target was locked is not
    // counted.
    EXPECT_EQ(target->CurrentBoxesCount(), 2);
    EXPECT_FALSE(target->isLocked);
}

TEST_F(FlightTarget, AConditionThatStopsHoldingEndsTheRunAtOnce) {
    int taken = 0;
    // The condition holds for the first box, whose action raises taken to 1. It then fails, and
    // the run ends inside AddBoxes without waiting out a delay.
    target->AddBoxesCondition = [&taken] { return taken < 1; };
    auto list = List(3);
    target->AddBoxes(list, [&taken](Box*) { ++taken; });
    EXPECT_FALSE(target->isLocked);
    world.Step(1);
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(list->size(), 2u) << "the rest stays with the caller";
}

TEST_F(FlightTarget, NothingHappensForAnEmptyListOrAFalseCondition) {
    target->AddBoxes(List(0), Record());
    target->AddBoxes(nullptr, Record());
    target->AddBoxesCondition = [] { return false; };
    target->AddBoxes(List(2), Record());
    // A lock left behind by a refused call would make the target ignore later ones.
    EXPECT_FALSE(target->isLocked);
    EXPECT_TRUE(disposed.empty());
}

}  // namespace
}  // namespace game::boxes_test
