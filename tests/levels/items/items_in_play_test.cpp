// The level items in the shipped level scenes under real physics: the player is steered with pointer
// drags or set down beside an item, and only the physics step decides what touches what.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/boxes_target.h"
#include "character/counters/booted_hangar.h"
#include "character/movement_controller.h"
#include "character/pile_of_boxes.h"
#include "character/utilizer.h"
#include "framework/ui_manager.h"
#include "levels/button_item.h"
#include "levels/check_points_handler.h"
#include "levels/door_item.h"
#include "levels/elevator_item.h"
#include "levels/fan_item.h"
#include "levels/ingame_screen.h"
#include "levels/puddle_item.h"
#include "levels/repainter.h"
#include "levels/teleport_item.h"
#include "levels/travolator_item.h"
#include "platform/input/screen.h"
#include "platform/input/scripted_input.h"
#include "platform/ui/button.h"

namespace game {
namespace {

using engine::Vector3;

// Base for tests that load a real level and move its player. Open must succeed before the other
// helpers are used, since they go through level.
struct ItemsInPlayTest : BootedHangar {
    LevelController* level = nullptr;

    void Open(const std::string& scene) {
        ServiceHub::LevelService()->LoadLevel(scene);
        auto loaded = [&scene] {
            const engine::Scene* active = engine::SceneManager::GetActiveScene();
            return Level() && active && active->name() == scene;
        };
        // Loading spans several frames, so it is polled for up to 300 of them. The scene name is
        // compared as well as Level(), because a level object alone does not show that the
        // requested scene is the active one.
        for (int i = 0; i < 300 && !loaded(); ++i) world.Frame();
        ASSERT_TRUE(loaded()) << scene;
        level = Level();
        world.Step(1);  // past the start delay
    }
    template <typename T>
    T* Find() {
        // Gives the first match in the level's hierarchy. A missing component is recorded as a
        // failure but null is still returned, so a caller that goes on to use the pointer asserts
        // on it first.
        T* found = level->gameObject()->GetComponentInChildren<T>();
        EXPECT_NE(found, nullptr);
        return found;
    }
    MovementControllerBase* Movement() { return level->Movement(); }
    Vector3 Position() { return Movement()->transform()->position(); }
    void PlaceAt(Vector3 p) {
        // Sets the position directly, without walking, and always with the same rotation. Two
        // frames then run before the caller reads positions or steers.
        Movement()->ForceUpdateTransform(p, engine::Quaternion(1, 0, 0, 0));
        world.Frames(2);
    }
    // Holds the finger down and drags toward `goal` each frame until the player stands there, `stop`
    // holds, or the frames run out. The camera looks along +z, so screen up is world forward.
    template <typename Stop>
    bool WalkTo(Vector3 goal, int frames, Stop stop) {
        // The pointer offset from this press point is the steering direction. It is 150 pixels
        // long whatever the distance: a goal 3 to the right and 4 ahead gives (0.6, 0.8), so the
        // pointer sits 90 right and 120 up.
        const engine::Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 3.0f};
        engine::ScriptedInput::Press(centre);
        world.Frame();
        bool done = false;
        for (int i = 0; i < frames && !done; ++i) {
            Vector3 d = goal - Position();
            d.y = 0;
            // The distance is tested before normalising, so a player already standing on the goal
            // never causes a division by zero. Height is dropped above, so a goal on another level
            // counts as reached from below or above.
            if (glm::length(d) < 0.3f || stop()) {
                done = true;
                break;
            }
            d = glm::normalize(d);
            engine::ScriptedInput::MoveTo({centre.x + d.x * 150, centre.y + d.z * 150});
            world.Frame();
        }
        engine::ScriptedInput::Release();
        world.Frames(2);
        // The condition is asked once more after the release and two settling frames, so an effect
        // that lands just after the last drag still counts. True can also mean plain arrival, so a
        // caller that needs the effect itself has to check it separately.
        return done || stop();
    }
    bool WalkTo(Vector3 goal, int frames) {
        return WalkTo(goal, frames, [] { return false; });
    }
};

TEST_F(ItemsInPlayTest, AWalkwayCarriesThePlayerStandingOnIt) {
    Open("LevelTravTutorial");
    TravolatorItem* walkway = Find<TravolatorItem>();
    ASSERT_NE(walkway, nullptr);
    const Vector3 forward = walkway->transform()->forward();
    // Half a unit inside the rear end of the belt: with a length of 6 the player starts 2.5 behind
    // its centre. No finger is down afterwards, so the measured movement comes from the belt.
    const Vector3 start = walkway->transform()->position() - forward * (walkway->length / 2 - 0.5f);
    PlaceAt(start + Vector3(0, 0.1f, 0));
    world.Step(1.5f);
    EXPECT_GT(glm::dot(Position() - start, forward), 1.0f) << "carried along the belt";
}

TEST_F(ItemsInPlayTest, APuddleCatchesTheWalkingPlayerAndLetsItGo) {
    Open("LevelSnowSki");
    PuddleItem* puddle = Find<PuddleItem>();
    ASSERT_NE(puddle, nullptr);
    const Vector3 centre = puddle->transform()->position();
    PlaceAt(centre - Vector3(0, 0, 3));
    bool caught = false;
    // The flag latches. WalkTo asks the condition again after the release, and by then steering
    // might already be back, which would otherwise wipe out the catch.
    WalkTo(centre, 240, [&] { return caught = caught || !Movement()->CanMove(); });
    EXPECT_TRUE(caught) << "the puddle takes the steering";
    world.Step(3);
    EXPECT_TRUE(Movement()->CanMove()) << "steering comes back off the puddle";
}

TEST_F(ItemsInPlayTest, AButtonOpensTheDoorThePlayerThenWalksThrough) {
    Open("LevelFirstButton");
    ButtonItem* button = Find<ButtonItem>();
    DoorItem* door = Find<DoorItem>();
    ASSERT_TRUE(button && door);
    EXPECT_FALSE(door->isActivate);
    const Vector3 doorway = door->transform()->position();
    // The walk starts 1.5 before the doorway and aims 2 past it, so only a blocked door keeps the
    // player's z below the doorway. The same start and goal are used again once the door is open.
    PlaceAt(doorway - Vector3(0, 0, 1.5f));
    WalkTo(doorway + Vector3(0, 0, 2), 120);
    EXPECT_LT(Position().z, doorway.z) << "the closed door stops the player";
    PlaceAt(button->transform()->position() - Vector3(0, 0, 2));
    EXPECT_TRUE(WalkTo(button->transform()->position(), 240, [&] { return button->isActivate; }));
    // WalkTo also returns true on mere arrival at the button, so the door's own state is checked
    // after a second.
    world.Step(1);
    EXPECT_TRUE(door->isActivate);
    PlaceAt(doorway - Vector3(0, 0, 1.5f));
    WalkTo(doorway + Vector3(0, 0, 2), 240);
    EXPECT_GT(Position().z, doorway.z + 1) << "through the open door";
}

TEST_F(ItemsInPlayTest, ATeleportSetsThePlayerDownAtItsExit) {
    Open("LevelTeleportTutorial");
    TeleportItem* entry = nullptr;
    for (TeleportItem* t : level->gameObject()->GetComponentsInChildren<TeleportItem>())
        if (t->linkedItem && !entry) entry = t;
    ASSERT_NE(entry, nullptr);
    const Vector3 exit = entry->linkedItem->transform()->position();
    PlaceAt(entry->transform()->position() - Vector3(0, 0, 2));
    // Walking ends as soon as the player is near the exit. Dragging on would keep steering back
    // toward the entry pad and could pull the player off the exit.
    WalkTo(entry->transform()->position(), 180, [&] { return glm::length(Position() - exit) < 3; });
    world.Step(2);
    EXPECT_LT(glm::length(Position() - exit), 3.5f) << "at the exit pad";
    EXPECT_TRUE(Movement()->CanMove());
}

TEST_F(ItemsInPlayTest, AFanBlowsThePlayerAlongItsWind) {
    Open("LevelFanSimple");
    FanItem* fan = Find<FanItem>();
    ASSERT_NE(fan, nullptr);
    const Vector3 wind = fan->transform()->forward();
    // The player is set 2 units downwind and never steered, so movement along the wind direction
    // can be put down to the fan.
    const Vector3 start = fan->transform()->position() + wind * 2.0f;
    PlaceAt(start);
    world.Step(2);
    EXPECT_GT(glm::dot(Position() - start, wind), 0.5f);
}

TEST_F(ItemsInPlayTest, AnElevatorLiftsThePlayerToItsDeck) {
    Open("LevelPlatformTutorial");
    ElevatorItem* lift = Find<ElevatorItem>();
    ASSERT_NE(lift, nullptr);
    PlaceAt(lift->transform()->position() - Vector3(0, 0.1f, 2));
    // The finger is lifted once the lift is activated, leaving the player standing on it during
    // the ride instead of walking on across it.
    WalkTo(lift->transform()->position(), 180, [&] { return lift->isActivate; });
    world.Step(2.5f);
    EXPECT_GT(Position().y, 1.2f) << "up with the platform";
}

TEST_F(ItemsInPlayTest, TheResetButtonPutsThePlayerBackAtTheLastCheckpoint) {
    Open("LevelFanTwoTrucks");
    ASSERT_NE(level->checkPointsHandler, nullptr);
    CheckPointEnterHandler* checkpoint = Find<CheckPointEnterHandler>();
    ASSERT_NE(checkpoint, nullptr);
    const Vector3 flag = checkpoint->transform()->position();
    PlaceAt(flag - Vector3(0, 0, 2));
    WalkTo(flag + Vector3(0, 0, 1), 180);
    // This spot is about 5.8 from the flag, since 3 and 5 are the legs of a right triangle. The
    // 2.5 limit below therefore fails unless the reset really moved the player.
    PlaceAt(flag + Vector3(3, 0, 5));
    IngameScreen* screen = UiManager::Instance()->ActiveScreen()->GetComponent<IngameScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->resetButton->gameObject()->activeSelf());
    screen->resetButton->onClick.Raise();
    world.Frames(3);
    EXPECT_LT(glm::length(Position() - flag), 2.5f);
}

TEST_F(ItemsInPlayTest, TheWalkingPlayerTakesAPileAndLoadsItIntoTheCar) {
    Open("LevelCollectApple");
    PileOfBoxes* pile = nullptr;
    // The player's own carried stack is also a PileOfBoxes, so it is excluded. Without a break the
    // last other pile in the hierarchy is the one used.
    for (PileOfBoxes* p : level->gameObject()->GetComponentsInChildren<PileOfBoxes>())
        if (p != level->PlayerCharacter()->Pile()) pile = p;
    BoxesTarget* car = Find<BoxesTarget>();
    ASSERT_TRUE(pile && car);
    PileOfBoxes* carried = level->PlayerCharacter()->Pile();
    WalkTo(pile->transform()->position(), 600, [&] { return pile->CurrentBoxesCount() == 0; });
    // The walk ends when the pile is empty. Three more seconds pass before the carried count is
    // read, so boxes still on their way can arrive.
    world.Step(3);
    const int taken = carried->CurrentBoxesCount();
    EXPECT_EQ(taken, 8) << "all eight are taken";
    EXPECT_EQ(pile->CurrentBoxesCount(), 0);
    WalkTo(car->dropZoneRoot->transform()->position(), 600, [&] { return carried->CurrentBoxesCount() == 0; });
    world.Step(2);
    EXPECT_EQ(carried->CurrentBoxesCount(), 0);
    EXPECT_EQ(car->CurrentBoxesCount(), taken);
}

TEST_F(ItemsInPlayTest, ARepainterTurnsCarriedBoxesIntoTheCarsColour) {
    Open("LevelRecolorTutorial");
    Repainter* booth = Find<Repainter>();
    ASSERT_NE(booth, nullptr);
    PileOfBoxes* source = nullptr;
    // Empty piles are passed over, and the first one with boxes is kept by the check on source.
    for (PileOfBoxes* p : level->gameObject()->GetComponentsInChildren<PileOfBoxes>())
        if (p != level->PlayerCharacter()->Pile() && p->CurrentBoxesCount() > 0 && !source) source = p;
    ASSERT_NE(source, nullptr);
    WalkTo(source->transform()->position(), 600, [&] { return source->CurrentBoxesCount() == 0; });
    world.Step(1);
    ASSERT_GT(level->PlayerCharacter()->Pile()->CurrentBoxesCount(), 0);
    WalkTo(booth->transform()->position(), 600,
           [&] { return level->PlayerCharacter()->Pile()->CurrentBoxesCount() == 0; });
    world.Step(2);
    int painted = 0;
    // Counts only boxes on the booth's outputs that have its output type. One is enough, because
    // the test is about the colour change and not about how many boxes pass through.
    for (const auto& out : booth->boxesSpawnPoints)
        for (const auto& box : out->CurrentBoxes()) painted += box->BoxType() == booth->outputType ? 1 : 0;
    EXPECT_GT(painted, 0);
}

// The tutorial level of each mechanic is finished by walking alone: the player takes the nearest
// pile and carries it where it goes, passing the level's mechanic on the way, until every car is full.
enum class Stop { Button, Repainter, Walkway, Teleport, Lift };
// A scene and the stops made on each trip that carries no trash, in list order. An empty list
// means the pile goes straight to a car.
struct TutorialRoute {
    const char* scene;
    std::vector<Stop> beforeCar;  // where a taken pile is carried before the car
};

// Parameterised fixture that plays a whole level by repeated trips: pick the nearest source, pass
// the stops, deliver. It decides by live positions and box counts, so no route coordinates are
// stored.
struct TutorialWalk : ItemsInPlayTest, ::testing::WithParamInterface<TutorialRoute> {
    // Booths whose output piles Sources must leave alone. The test fills this after the level is
    // open, and the first repainter visit clears it, after which boxes left on an output may be
    // picked up as a normal pile.
    std::vector<engine::Ref<Repainter>> booths;
    std::vector<PileOfBoxes*> Sources() {
        std::vector<PileOfBoxes*> piles;
        for (PileOfBoxes* p : level->gameObject()->GetComponentsInChildren<PileOfBoxes>()) {
            bool output = false;
            for (const auto& booth : booths)
                for (const auto& out : booth->boxesSpawnPoints) output |= out.Get() == p;
            // Leaves out the player's own stack, the outputs of listed booths, holders of another
            // kind and empty piles. The list is rebuilt on each call because piles run empty
            // between trips.
            if (p != Carried() && !output && p->BoxHolderType() == BoxHolderType::Pile && p->CurrentBoxesCount() > 0)
                piles.push_back(p);
        }
        return piles;
    }
    PileOfBoxes* Carried() { return level->PlayerCharacter()->Pile(); }
    template <typename T>
    T* Nearest(const std::vector<T*>& all) {
        // Distances are measured from where the player stands now, so the answer changes after a
        // stop. A tie keeps the earlier element, and an empty list gives null.
        T* best = nullptr;
        for (T* c : all)
            if (!best || glm::length(c->transform()->position() - Position()) <
                             glm::length(best->transform()->position() - Position()))
                best = c;
        return best;
    }
    // One trash box is enough to send the whole load to the utilizer. Empty slots in the stack are
    // skipped.
    bool CarryingTrash() {
        for (const auto& box : Carried()->CurrentBoxes())
            if (box && (box->BoxType() == BoxType::BoxTrash || box->BoxType() == BoxType::BaggageTrash)) return true;
        return false;
    }
    void Visit(Stop stop) {
        switch (stop) {
            case Stop::Button:
                WalkTo(Find<ButtonItem>()->transform()->position(), 400);
                break;
            case Stop::Walkway: {
                TravolatorItem* belt = Find<TravolatorItem>();
                const Vector3 forward = belt->transform()->forward();
                // Two legs make the player cross the belt lengthwise: first to its rear end, then
                // half a unit beyond the front. With a length of 6 that is from 3 behind the
                // centre to 3.5 ahead of it.
                WalkTo(belt->transform()->position() - forward * (belt->length / 2), 400);
                WalkTo(belt->transform()->position() + forward * (belt->length / 2 + 0.5f), 400);
                break;
            }
            case Stop::Teleport: {
                // The pad whose exit lies nearest the cars.
                TeleportItem* entry = nullptr;
                auto toCar = [&](TeleportItem* t) {
                    return glm::length(t->linkedItem->transform()->position() -
                                       Find<BoxesTarget>()->transform()->position());
                };
                // Unlinked pads are rejected first, because toCar reads the linked exit. The first
                // linked pad is accepted without a comparison, since there is no earlier entry to
                // measure.
                for (TeleportItem* t : level->gameObject()->GetComponentsInChildren<TeleportItem>())
                    if (t->linkedItem && (!entry || toCar(t) < toCar(entry))) entry = t;
                const Vector3 exit = entry->linkedItem->transform()->position();
                WalkTo(entry->transform()->position(), 400, [&] { return glm::length(Position() - exit) < 3; });
                world.Step(1.5f);
                break;
            }
            case Stop::Lift: {
                ElevatorItem* lift = Find<ElevatorItem>();
                WalkTo(lift->transform()->position(), 400, [&] { return lift->isActivate; });
                world.Step(2);
                break;
            }
            case Stop::Repainter: {
                booths.clear();
                Repainter* booth = Find<Repainter>();
                WalkTo(booth->transform()->position(), 400, [&] { return Carried()->CurrentBoxesCount() == 0; });
                world.Step(2);
                // After the load is dropped and two seconds have passed, the player collects from
                // each output that holds boxes, so the painted boxes are in hand when the trip
                // continues to a car.
                for (const auto& out : booth->boxesSpawnPoints)
                    if (out->CurrentBoxesCount() > 0)
                        WalkTo(out->transform()->position(), 400, [&] { return out->CurrentBoxesCount() == 0; });
                world.Step(1);
                break;
            }
        }
    }
};

TEST_P(TutorialWalk, FinishedByWalking) {
    const TutorialRoute& route = GetParam();
    Open(route.scene);
    // A failed assertion inside Open ends only Open, not this test, so the failure is checked
    // before level is used.
    if (HasFatalFailure()) return;
    for (Repainter* r : level->gameObject()->GetComponentsInChildren<Repainter>()) booths.emplace_back(r);
    std::vector<engine::Ref<BoxesTarget>> cars;
    for (BoxesTarget* car : level->gameObject()->GetComponentsInChildren<BoxesTarget>())
        if (car->BoxHolderType() == BoxHolderType::Car) cars.emplace_back(car);
    ASSERT_FALSE(cars.empty());
    auto finished = [&] {
        // Cars are held by Ref, and one that no longer exists counts as finished. The same null
        // check guards the list of open cars below.
        return std::all_of(cars.begin(), cars.end(), [](const auto& car) { return !car || car->isFinished; });
    };
    // Twelve trips is a limit that turns a level that cannot be finished into a failure instead of
    // an endless loop. Trips to the utilizer count toward it too.
    for (int trip = 0; trip < 12 && !finished(); ++trip) {
        PileOfBoxes* pile = Nearest(Sources());
        ASSERT_NE(pile, nullptr) << "piles ran out on trip " << trip << " with " << Carried()->CurrentBoxesCount()
                                 << " carried and " << cars[0]->CurrentBoxesCount() << " of "
                                 << cars[0]->TargetBoxesCount() << " in the first car";
        WalkTo(pile->transform()->position(), 500, [&] { return pile->CurrentBoxesCount() == 0; });
        world.Step(3);
        ASSERT_GT(Carried()->CurrentBoxesCount(), 0) << "trip " << trip;
        if (CarryingTrash()) {
            WalkTo(Find<Utilizer>()->transform()->position(), 500, [&] { return Carried()->CurrentBoxesCount() == 0; });
            world.Step(1);
            // Trash never reaches a car, so the route's stops are skipped and the next trip starts
            // with a fresh choice of pile.
            continue;
        }
        for (Stop stop : route.beforeCar) Visit(stop);
        std::vector<BoxesTarget*> open;
        for (const auto& car : cars)
            if (car && !car->isFinished) open.push_back(car.Get());
        // The cars are looked at again after the stops, and if none is left open there is nothing
        // to deliver to. The nearest one is chosen from the position the stops left the player in,
        // for example beyond a teleport.
        if (open.empty()) break;
        BoxesTarget* car = Nearest(open);
        WalkTo(car->dropZoneRoot->transform()->position(), 600, [&] { return Carried()->CurrentBoxesCount() == 0; });
        world.Step(2);
    }
    EXPECT_TRUE(finished());
}

// The scene name becomes the test name suffix. GoogleTest needs these to be unique and made of
// letters, digits and underscores, so a scene can appear only once here. The utilizer level has no
// stops because trash is handled inside the trip loop.
INSTANTIATE_TEST_SUITE_P(Mechanics, TutorialWalk,
                         ::testing::Values(TutorialRoute{"LevelCollectApple", {}}, TutorialRoute{"TutorialScene2", {}},
                                           TutorialRoute{"LevelFirstButton", {Stop::Button}},
                                           TutorialRoute{"LevelRecolorTutorial", {Stop::Repainter}},
                                           TutorialRoute{"LevelUtilizerTutorial", {}},
                                           TutorialRoute{"LevelTravTutorial", {Stop::Walkway}},
                                           TutorialRoute{"LevelTeleportTutorial", {Stop::Teleport}},
                                           TutorialRoute{"LevelPlatformTutorial", {Stop::Lift}}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace game
