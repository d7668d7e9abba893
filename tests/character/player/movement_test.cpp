/*
 * Drives walkers and a vehicle with drags, steps the world and compares speeds, positions, forces
 * and wheel values with worked numbers. A drag begins as pointer input, which MovementInfinity
 * turns into ground displacements and a finish signal for the movement controllers. Most walker
 * and vehicle tests skip the pointer and call the controllers' two handlers directly, then run
 * frames so that the effect shows. The helpers initialize their controllers without a camera and
 * set the canvas scale to 1 afterwards, which makes drag lengths map to round speeds. The fixtures
 * collect reported events in lists, which the tests read back.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "character/car_movement_controller.h"
#include "character/character_movement_controller.h"
#include "character/character_physics_simulator.h"
#include "character/movement_infinity.h"
#include "character/player_character.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/tween/animation_curve.h"
#include "player_test_support.h"

namespace game::player_tests {
namespace {

using engine::Vector2;
using engine::Vector3;

// The tolerance holds for each axis on its own, so the distance between the two points may be up
// to about 1.7 times as large.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---------------------------------------------------------------- drag to ground

struct DragTest : PlayerWorld {
    engine::Camera* camera = nullptr;
    MovementInfinity drag;
    std::vector<Vector3> moves;
    int finished = 0;

    void SetUp() override {
        PlayerWorld::SetUp();
        camera = MakeTopCamera();
        // Subscribed before any Initialize, because Initialize can itself report a move when it is
        // given a drag start.
        drag.OnMovementOccured.Subscribe(this, [this](const Vector3& d) { moves.push_back(d); });
        drag.OnMovementFinished.Subscribe(this, [this] { ++finished; });
    }
    void TearDown() override {
        // Lets go of the input before the base fixture tears down. One test has already called it
        // by then, so a second call must do no harm.
        drag.DeInitialize();
        PlayerWorld::TearDown();
    }
};

TEST_F(DragTest, ADragReportsTheGroundDisplacementFromTheTouchStartUntilTheFingerLifts) {
    MakeGround();
    // A box on another layer between the camera and the ground is looked through.
    engine::GameObject* crate = engine::GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 2, 0});
    // The box spans y from 1.5 to 2.5, above the ground. A ray that stopped on it would give a
    // point off the plane that the expected values are computed on.
    crate->AddComponent<engine::BoxCollider>()->size = {30, 1, 30};
    world.Frame();
    drag.Initialize(&Input(), camera, engine::Vec3::Zero);
    EXPECT_EQ(drag.GroundLayer, engine::Layers::NameToLayer("Ground"));
    EXPECT_TRUE(moves.empty());

    const Vector2 start{500, 900}, now{700, 1100};
    Input().OnPointerDown(Pointer(start));
    // The drag start is kept in screen pixels with z at 0, not as a point on the ground.
    ExpectNear(drag.DragStartPosition(), {500, 900, 0});
    EXPECT_TRUE(moves.empty());
    Input().OnDrag(Pointer(now));
    ASSERT_EQ(moves.size(), 1u);
    // The expected move is the difference between the two ground points, in world units.
    ExpectNear(moves[0], OnPlane(*camera, now) - OnPlane(*camera, start));
    EXPECT_GT(moves[0].x, 0);
    EXPECT_GT(moves[0].z, 0);

    Input().OnPointerUp(Pointer(now));
    EXPECT_EQ(finished, 1);
    // Zero stands for no drag, and Initialize reads a zero start in the same way.
    ExpectNear(drag.DragStartPosition(), engine::Vec3::Zero);
}

TEST_F(DragTest, APointWhoseRayMissesTheGroundCountsAsTheWorldOrigin) {
    // The ground is 4 x 4 and reaches 2 units from the origin on each side, which is the limit the
    // asserts below use.
    MakeGround(4);
    world.Frame();
    drag.Initialize(&Input(), camera, engine::Vec3::Zero);
    const Vector2 start{600, 1000};
    const Vector3 startOnGround = OnPlane(*camera, start);
    // The start has to hit the ground. If it missed too, both points would count as the origin and
    // the move would be zero.
    ASSERT_LT(std::abs(startOnGround.x), 2.0f);
    ASSERT_LT(std::abs(startOnGround.z), 2.0f);
    Input().OnPointerDown(Pointer(start));
    Input().OnDrag(Pointer({1000, 1900}));  // far off the 4 x 4 ground
    ASSERT_EQ(moves.size(), 1u);
    // The end counts as (0, 0, 0), so end minus start leaves the negated start.
    ExpectNear(moves[0], -startOnGround);
}

TEST_F(DragTest, ATranslatorStartedWithTheOldDragStartMovesOnWithoutANewTouch) {
    MakeGround();
    world.Frame();
    MovementInfinity old;
    old.Initialize(&Input(), camera, engine::Vec3::Zero);
    const Vector2 start{500, 900}, now{560, 1200};
    Input().OnPointerDown(Pointer(start));
    Input().OnDrag(Pointer(now));
    // Read before DeInitialize, so the handover does not depend on what the old translator keeps
    // afterwards.
    const Vector3 carried = old.DragStartPosition();
    old.DeInitialize();

    // A start other than zero makes Initialize report a move at once, from the carried start to
    // the pointer's present position.
    drag.Initialize(&Input(), camera, carried);
    ASSERT_EQ(moves.size(), 1u);
    ExpectNear(moves[0], OnPlane(*camera, now) - OnPlane(*camera, start));
    // An idle start (zero) waits for the finger.
    MovementInfinity idle;
    int idleMoves = 0;
    idle.OnMovementOccured.Subscribe(this, [&](const Vector3&) { ++idleMoves; });
    // The finger is still down from above, so only the zero start keeps this translator quiet.
    idle.Initialize(&Input(), camera, engine::Vec3::Zero);
    EXPECT_EQ(idleMoves, 0);
    idle.DeInitialize();
}

TEST_F(DragTest, AfterDeInitializeTheTranslatorHearsNoInput) {
    MakeGround();
    world.Frame();
    drag.Initialize(&Input(), camera, engine::Vec3::Zero);
    drag.DeInitialize();
    // A whole touch is sent, so a subscription left on any of its three events would show up in
    // one of the counts.
    Input().OnPointerDown(Pointer({500, 900}));
    Input().OnDrag(Pointer({600, 900}));
    Input().OnPointerUp(Pointer({600, 900}));
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(finished, 0);
}

// ---------------------------------------------------------------- on foot

struct Walker {
    // Plain pointers to objects that the world holds. Destroying the player's object takes the
    // model and its components with it, so none of these may be used after that.
    PlayerCharacter* player = nullptr;
    engine::GameObject* model = nullptr;
    engine::CharacterController* body = nullptr;
    CharacterPhysicsSimulator* simulator = nullptr;
    CharacterMovementController* movement = nullptr;
};

struct OnFootTest : PlayerWorld {
    // Filled by the subscriptions in SetUp, which run before a test makes its first walker, so its
    // earliest reports are recorded as well.
    std::vector<Vector3> speeds;
    std::vector<Vector3> moves;

    void SetUp() override {
        PlayerWorld::SetUp();
        Events().OnCharacterSpeedUpdated.Subscribe(
            this, [this](CharacterCollectingController*, const Vector3& s) { speeds.push_back(s); });
        Events().OnPlayerMoved.Subscribe(this, [this](const Vector3& d) { moves.push_back(d); });
    }
    // A walker at `position`; mass 0 keeps it from falling.
    static Walker MakeWalker(const Vector3& position = {0, 0, 0}, float mass = 0) {
        Walker w;
        engine::GameObject* root = engine::GameObject::Create("Player");
        w.player = root->AddComponent<PlayerCharacter>();
        w.model = engine::GameObject::Create("Model", root->transform());
        w.model->transform()->SetPosition(position);
        w.body = w.model->AddComponent<engine::CharacterController>();
        // Raises the capsule above the model's origin, so that a model standing on the ground has
        // its own position near y = 0, as the landing test expects.
        w.body->center = {0, 1, 0};
        w.simulator = w.model->AddComponent<CharacterPhysicsSimulator>();
        w.simulator->mass = mass;
        w.movement = w.model->AddComponent<CharacterMovementController>();
        w.model->AddComponent<CharacterRoots>();
        w.player->Init();
        // No camera is passed, since these walkers are driven by direct handler calls. The
        // takeover test calls Initialize again with a real one.
        w.movement->Initialize(&Input(), nullptr, w.player, engine::Vec3::Zero);
        EXPECT_EQ(w.movement->canvasScaleFactor, CanvasScale());
        // Has to come after Initialize, which writes the canvas's scale into this field. Calling
        // Initialize again puts that scale back.
        w.movement->canvasScaleFactor = 1;  // full speed at a drag of speedThreshold world units
        return w;
    }
};

TEST_F(OnFootTest, ReleasingTheFingerHalvesTheSpeedEachStepUntilItStopsAndKeepsTheFacing) {
    Walker w = MakeWalker();
    w.movement->MovementBehaviour_OnMovementOccured({3, 0, 0});
    // The speed builds up over several steps, and forty frames are enough to reach the full 2.
    world.Frames(40);
    EXPECT_NEAR(w.movement->lastFrameSpeed, 2.0f, 1e-4f);
    ExpectNear(w.model->transform()->forward(), {1, 0, 0});

    w.movement->MovementBehaviour_OnMovementFinished();
    float previous = w.movement->lastFrameSpeed;
    int steps = 0;
    // The limit of 20 ends the loop if the speed does not reach zero.
    while (previous > 0 && steps < 20) {
        world.Frame();
        ++steps;
        const float now = w.movement->lastFrameSpeed;
        // A halved speed of 0.01 or less is cut to exactly zero. The seventh step leaves 2 / 128 =
        // 0.0156, and the eighth would leave 0.0078, so it stops the walker.
        if (previous / 2 <= 0.01f) EXPECT_EQ(now, 0.0f);
        else EXPECT_NEAR(now, previous / 2, 1e-5f);
        previous = now;
    }
    EXPECT_EQ(steps, 8);  // 2 / 2^8 < 0.01 < 2 / 2^7
    // The direction is cleared but the model keeps its facing, so a zero direction must not be
    // used to turn it.
    ExpectNear(w.movement->lastMovementDirection, engine::Vec3::Zero);
    const Vector3 stoppedAt = w.model->transform()->position();
    world.Frames(5);
    ExpectNear(w.model->transform()->position(), stoppedAt);
    ExpectNear(w.model->transform()->forward(), {1, 0, 0});
}

TEST_F(OnFootTest, TheDragLengthGivesAProportionalSpeedUpToTheThreshold) {
    struct Case {
        float dragLength;
        float speed;
    };
    // Speed is twice the drag length up to a length of 1: 0.25 gives 0.5 and 0.5 gives 1, while 4
    // is held at 2.
    for (const Case c : {Case{0.25f, 0.5f}, Case{0.5f, 1.0f}, Case{1.0f, 2.0f}, Case{4.0f, 2.0f}}) {
        SCOPED_TRACE(c.dragLength);
        Walker w = MakeWalker();
        w.movement->MovementBehaviour_OnMovementOccured({0, 0, c.dragLength});
        world.Frames(40);
        EXPECT_NEAR(w.movement->lastFrameSpeed, c.speed, 1e-4f);
        const float before = w.model->transform()->position().z;
        world.Frame();
        // A frame lasts 0.02 s, so a speed of 1 moves the model 0.02 units.
        EXPECT_NEAR(w.model->transform()->position().z - before, c.speed * 0.02f, 1e-3f);
        // Removed at once, because the next case puts its walker in the same spot.
        engine::DestroyImmediate(w.player->gameObject());
    }
}

TEST_F(OnFootTest, WithCanMoveOffTheLastCommandStaysInForceAndTheReportedSpeedIsZero) {
    Walker w = MakeWalker();
    w.movement->MovementBehaviour_OnMovementOccured({0, 0, 2});
    world.Frames(30);
    ASSERT_FALSE(speeds.empty());
    // The report is scaled so that full speed has length 1, although the walker moves at 2 units
    // per second.
    EXPECT_NEAR(engine::Math::Magnitude(speeds.back()), 1.0f, 1e-3f);
    ExpectNear(engine::Math::Normalized(speeds.back()), {0, 0, 1});

    w.movement->SetCanMove(false);
    w.movement->MovementBehaviour_OnMovementOccured({2, 0, 0});  // ignored
    const Vector3 before = w.model->transform()->position();
    speeds.clear();
    world.Frames(10);
    const Vector3 moved = w.model->transform()->position() - before;
    // Ten frames at the old speed of 2 make 10 * 2 * 0.02 = 0.4 units along the old direction.
    EXPECT_NEAR(moved.z, 10 * 2 * 0.02f, 1e-3f);
    EXPECT_NEAR(moved.x, 0, 1e-4f);
    for (const Vector3& s : speeds) ExpectNear(s, engine::Vec3::Zero);

    // Unlike a new drag, the end of a drag is still obeyed. Stopping from 2 takes eight steps, so
    // ten frames are enough.
    w.movement->MovementBehaviour_OnMovementFinished();
    world.Frames(10);
    EXPECT_EQ(w.movement->lastFrameSpeed, 0.0f);
}

TEST_F(OnFootTest, EveryStepReportsTheDisplacementSinceTheLastReport) {
    Walker w = MakeWalker();
    const Vector3 start = w.model->transform()->position();
    w.movement->MovementBehaviour_OnMovementOccured({1, 0, 1});
    world.Frames(12);
    // The forced placement reports its own displacement at once. The reports therefore add up to
    // the whole way from the start to (5, 0, 5), whatever distance was walked before.
    w.movement->ForceUpdateTransform({5, 0, 5}, engine::Math::Identity());
    Vector3 sum{0, 0, 0};
    for (const Vector3& d : moves) sum += d;
    ExpectNear(sum, Vector3(5, 0, 5) - start);
    world.Frame();
    // Measured from the forced position. Had the controller kept its older position, the jump
    // would be reported twice.
    ExpectNear(moves.back(), w.model->transform()->position() - Vector3(5, 0, 5));
}

TEST_F(OnFootTest, AFallingCharacterGainsAFixedSpeedPerStepAndLosesItOnLanding) {
    MakeGround();
    world.Frame();
    Walker w = MakeWalker({0, 3, 0}, 2);
    for (int step = 1; step <= 3; ++step) {
        world.Frame();
        // With mass 2 each step adds 0.0981 * 2 = 0.1962 downwards, so the third step stands at
        // -0.5886.
        EXPECT_NEAR(w.simulator->FallForce().y, -0.0981f * 2 * float(step), 1e-5f);
    }
    // Bounded, so a walker that misses the ground fails the assert below instead of looping
    // forever.
    for (int i = 0; i < 200 && !w.body->isGrounded(); ++i) world.Frame();
    ASSERT_TRUE(w.body->isGrounded());
    // The fall force is read one step after the body first reports that it is grounded.
    world.Frame();
    ExpectNear(w.simulator->FallForce(), engine::Vec3::Zero);
    EXPECT_NEAR(w.model->transform()->position().y, 0, 0.1f);
}

TEST_F(OnFootTest, APushDecaysByTheDragEachStep) {
    // With a character controller the push loses `drag` of itself per step.
    Walker w = MakeWalker();
    w.simulator->ApplyForce({1, 0, 0});
    world.Frame();
    // What remains is the push times (1 - drag). Going from 1 to 0.2 in one step means the walker
    // starts with a drag of 0.8.
    ExpectNear(w.simulator->InnerForce(), {0.2f, 0, 0}, 1e-5f);
    w.simulator->UpdateParameters(SpecialCharacterSettings{0.5f, 2, false, 0});
    world.Frame();
    // The new drag of 0.5 works on what was left: 0.2 * (1 - 0.5) = 0.1.
    ExpectNear(w.simulator->InnerForce(), {0.1f, 0, 0}, 1e-5f);

    // On a rigid body the drag is the body's; a push below 0.01 is dropped.
    engine::GameObject* car = engine::GameObject::Create("Car");
    auto* rb = car->AddComponent<engine::Rigidbody>();
    // Set before the simulator is added, because the simulator takes the drag over when it is
    // created.
    rb->drag = 0.5f;
    rb->isKinematic = true;
    auto* simulator = car->AddComponent<CharacterPhysicsSimulator>();
    EXPECT_EQ(simulator->drag, 0.5f);
    simulator->ApplyForce({0, 0, 0.04f});
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        world.Frame();
        seen.push_back(simulator->InnerForce().z);
    }
    EXPECT_NEAR(seen[0], 0.02f, 1e-6f);
    EXPECT_NEAR(seen[1], 0.01f, 1e-6f);
    // The limit applies to the push a step starts with. 0.01 is not below it and is halved to
    // 0.005, then the fourth step starts from 0.005 and drops it to exactly zero.
    EXPECT_NEAR(seen[2], 0.005f, 1e-6f);
    EXPECT_EQ(seen[3], 0.0f);
}

TEST_F(OnFootTest, WalkingIntoADynamicObstacleKicksItOtherBodiesAreNotKicked) {
    MakeGround();
    struct Case {
        const char* layer;
        bool kicked;
    };
    for (const Case c : {Case{"DynamicObstacle", true}, Case{"Default", false}}) {
        SCOPED_TRACE(c.layer);
        engine::GameObject* crate = engine::GameObject::Create("Crate");
        crate->SetLayer(engine::Layers::NameToLayer(c.layer));
        crate->transform()->SetPosition({0, 0.5f, 1.2f});
        crate->AddComponent<engine::BoxCollider>();
        auto* body = crate->AddComponent<engine::Rigidbody>();
        body->isKinematic = false;
        // Without gravity the crate does not fall, so its forward speed has to come from the
        // walker.
        body->useGravity = false;
        world.Frame();
        // This walker has mass 1, unlike the default, so that it settles onto the ground from 0.05
        // above it.
        Walker w = MakeWalker({0, 0.05f, 0}, 1);
        world.Frames(5);  // standing on the ground
        w.movement->MovementBehaviour_OnMovementOccured({0, 0, 2});
        float fastest = 0;
        for (int i = 0; i < 30; ++i) {
            world.Frame();
            // The highest speed is kept, because a kick may have faded by the last frame.
            fastest = std::max(fastest, body->velocity().z);
        }
        // The body that is not kicked may still creep a little, so its limit is 0.05 and not zero.
        if (c.kicked) EXPECT_GT(fastest, 0.2f);
        else EXPECT_LT(fastest, 0.05f);
        // Both objects go at once, so that the next case does not start with two crates and two
        // walkers in its way.
        engine::DestroyImmediate(crate);
        engine::DestroyImmediate(w.player->gameObject());
    }
}

TEST_F(OnFootTest, AJumpLandsOnItsTargetAfterItsDurationThenCompletes) {
    Walker w = MakeWalker();
    // The curve rises past 1 in the middle and ends at 1, which lifts the path above the target
    // before it comes down on it.
    const engine::AnimationCurve arc({{0, 0}, {0.5f, 1.6f}, {1, 1}});
    int completed = 0;
    // Self-control is off during the jump, which switches the character controller component off
    // until it is turned on again below.
    w.movement->TurhSelfControlling(false);
    EXPECT_FALSE(w.body->enabled());
    w.movement->MoveImmediatelyWithJump({1, 0, 1}, {3, 2, 5}, 0.5f, arc, [&] { ++completed; });
    // The model stands at the jump's start as soon as the call returns, before any frame has run.
    ExpectNear(w.model->transform()->position(), {1, 0, 1});
    // 12 frames are 0.24 s, almost half of the 0.5 s jump and close to the curve's peak. The 14
    // after them bring the total to 0.52 s, just past the end.
    world.Frames(12);
    EXPECT_EQ(completed, 0);
    EXPECT_GT(w.model->transform()->position().y, 2.0f);  // above the target mid-way: the curve's arc
    world.Frames(14);
    // Exactly one call: the frames that run beyond the end must not complete the jump again.
    EXPECT_EQ(completed, 1);
    ExpectNear(w.model->transform()->position(), {3, 2, 5});
    w.movement->TurhSelfControlling(true);
    EXPECT_TRUE(w.body->enabled());
    w.movement->MoveImmediately({0, 0, 0});
    ExpectNear(w.model->transform()->position(), engine::Vec3::Zero);
}

TEST_F(OnFootTest, DestroyingTheControllerStopsItsDrag) {
    Walker w = MakeWalker();
    engine::Destroy(w.player->gameObject());
    world.Frame();
    // The translator is gone: input reaches nobody and nothing dangles.
    Input().OnPointerDown(Pointer({500, 900}));
    Input().OnDrag(Pointer({600, 900}));
    Input().OnPointerUp(Pointer({600, 900}));
    // An empty listener list shows that the destroyed controller's translator took its
    // subscription with it.
    EXPECT_FALSE(Input().OnDragEvent.HasListeners());
}

TEST_F(OnFootTest, ANewModelTakesOverADragInProgressWithoutANewTouch) {
    MakeGround();
    engine::Camera* camera = MakeTopCamera();
    world.Frame();
    Walker old = MakeWalker();
    // Initialized a second time, now with a camera, so that pointer positions can be turned into
    // points on the ground.
    old.movement->Initialize(&Input(), camera, old.player, engine::Vec3::Zero);
    Input().OnPointerDown(Pointer({540, 960}));
    Input().OnDrag(Pointer({540, 1500}));
    EXPECT_GT(old.movement->newFrameSpeed, 0.0f);

    // The swap: the new model's controller starts from the old one's drag start.
    Walker swapped = MakeWalker({3, 0, 0});
    // The old controller must still exist here, since its drag start is read for the new one. It
    // is destroyed only on the next line, and that must not disturb the new one's subscriptions.
    swapped.movement->Initialize(&Input(), camera, swapped.player, old.movement->DragStartPosition());
    engine::DestroyImmediate(old.player->gameObject());
    EXPECT_GT(swapped.movement->newFrameSpeed, 0.0f);
    // Both pointer positions have x = 540, so the drag points straight along +Z.
    ExpectNear(swapped.movement->newMovementDirection, {0, 0, 1});
    world.Frames(10);
    EXPECT_GT(swapped.model->transform()->position().z, 0.1f);
    // The finger lifts on the new controller.
    Input().OnPointerUp(Pointer({540, 1500}));
    // The requested speed falls to zero as soon as the finger lifts, without a frame, while the
    // actual speed halves step by step.
    EXPECT_EQ(swapped.movement->newFrameSpeed, 0.0f);
}

TEST_F(OnFootTest, AControllerThatOutlivesTheUiManagerIsDestroyedSafely) {
    Walker w = MakeWalker();
    // The input manager belongs to the UiManager and dies with it.
    engine::Destroy(UiManager::Instance()->gameObject());
    world.Frame();
    // Kept as a reference because it turns false when the player is destroyed, which a plain
    // pointer would not show.
    const engine::Ref<PlayerCharacter> player = w.player;
    engine::Destroy(w.player->gameObject());
    world.Frame();
    EXPECT_FALSE(player);
    EXPECT_TRUE(world.errors().empty());
}

// ---------------------------------------------------------------- vehicle

struct Car {
    engine::GameObject* model = nullptr;
    CarMovementController* movement = nullptr;
    std::vector<engine::WheelCollider*> wheels;  // FL, FR, RL, RR
    // Uses the same order as the wheels, so models[i] shows wheels[i].
    std::vector<engine::Transform*> models;
};

struct VehicleTest : PlayerWorld {
    static Car MakeCar() {
        Car c;
        c.model = engine::GameObject::Create("Car");
        auto* rb = c.model->AddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by forces, so the car stays put and the tests read the
        // values set on the wheels.
        rb->isKinematic = true;
        c.model->AddComponent<engine::BoxCollider>();
        c.model->AddComponent<CharacterPhysicsSimulator>();
        c.movement = c.model->AddComponent<CarMovementController>();
        c.movement->motorForce = 10;
        c.movement->breakForce = 300;
        c.movement->maxSteerAngle = 30;
        // Negative x is left and positive z is front, listed in the order of the wheels field.
        const Vector3 mounts[] = {{-0.5f, 0, 0.7f}, {0.5f, 0, 0.7f}, {-0.5f, 0, -0.7f}, {0.5f, 0, -0.7f}};
        for (const Vector3& m : mounts) {
            engine::GameObject* wheel = engine::GameObject::Create("Wheel", c.model->transform());
            wheel->transform()->SetLocalPosition(m);
            c.wheels.push_back(wheel->AddComponent<engine::WheelCollider>());
            // The model hangs below the car and not below its wheel, so it follows the wheel only
            // if the controller copies the pose.
            c.models.push_back(engine::GameObject::Create("WheelModel", c.model->transform())->transform());
        }
        c.movement->frontLeftWheelCollider = c.wheels[0];
        c.movement->frontRightWheelCollider = c.wheels[1];
        c.movement->rearLeftWheelCollider = c.wheels[2];
        c.movement->rearRightWheelCollider = c.wheels[3];
        c.movement->frontLeftWheelTransform = c.models[0];
        c.movement->frontRightWheeTransform = c.models[1];
        c.movement->rearLeftWheelTransform = c.models[2];
        c.movement->rearRightWheelTransform = c.models[3];
        c.movement->Initialize(&Input(), nullptr, nullptr, engine::Vec3::Zero);
        EXPECT_EQ(c.movement->canvasScaleFactor, CanvasScale());
        // Set after Initialize, which stores the canvas's scale here, just as for the walkers.
        c.movement->canvasScaleFactor = 1;
        return c;
    }
};

TEST_F(VehicleTest, TheDragDrivesMotorBrakesAndSteering) {
    struct Case {
        const char* name;
        Vector3 drag;  // nothing when zero
        float motor;   // front wheels
        float brake;   // all four
        float steer;   // front wheels
    };
    // The share of a unit vector at 45 degrees that falls on each axis, about 0.7071.
    const float diagonal = std::sqrt(0.5f);
    // The motor gets force times speed times the forward share, and the steering 30 degrees times
    // the sideways share. A drag of (2, 0, 2) is longer than 1, so its speed is 2: the motor gets
    // 10 * 2 * 0.7071 = 14.14 and the steering 30 * 0.7071 = 21.2. A drag straight to the side
    // leaves the motor at zero.
    const Case cases[] = {
        {"no drag", {0, 0, 0}, 0, 300, 0},
        {"forward", {0, 0, 3}, 10 * 2, 0, 0},
        {"half forward", {0, 0, 0.5f}, 10 * 1, 0, 0},
        {"right", {3, 0, 0}, 0, 0, 30},
        {"left", {-3, 0, 0}, 0, 0, -30},
        {"forward right", {2, 0, 2}, 10 * 2 * diagonal, 0, 30 * diagonal},
        {"backward", {0, 0, -3}, -10 * 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Car car = MakeCar();
        car.movement->SetCanMove(false);  // not consulted by the vehicle
        // The case without a drag calls no handler at all, so it shows the state a new car starts
        // in, with its brakes on.
        if (engine::Math::Magnitude(c.drag) > 0) car.movement->MovementBehaviour_OnMovementOccured(c.drag);
        world.Frame();
        EXPECT_NEAR(car.wheels[0]->motorTorque, c.motor, 1e-3f);
        EXPECT_NEAR(car.wheels[1]->motorTorque, c.motor, 1e-3f);
        // Only the front wheels drive and steer, while the brakes act on all four.
        EXPECT_EQ(car.wheels[2]->motorTorque, 0.0f);
        EXPECT_EQ(car.wheels[3]->motorTorque, 0.0f);
        for (const engine::WheelCollider* wheel : car.wheels) EXPECT_EQ(wheel->brakeTorque, c.brake);
        EXPECT_NEAR(car.wheels[0]->steerAngle, c.steer, 1e-3f);
        EXPECT_NEAR(car.wheels[1]->steerAngle, c.steer, 1e-3f);
        EXPECT_EQ(car.wheels[2]->steerAngle, 0.0f);
        engine::DestroyImmediate(car.model);
    }
}

TEST_F(VehicleTest, LiftingTheFingerBrakesAndEachStepClearsTheRollAndReportsTheMove) {
    std::vector<Vector3> moves;
    Events().OnPlayerMoved.Subscribe(this, [&](const Vector3& d) { moves.push_back(d); });
    Car car = MakeCar();
    car.movement->MovementBehaviour_OnMovementOccured({0, 0, 3});
    world.Frame();
    EXPECT_FALSE(car.movement->isBreaking);
    car.movement->MovementBehaviour_OnMovementFinished();
    world.Frame();
    EXPECT_TRUE(car.movement->isBreaking);
    for (const engine::WheelCollider* wheel : car.wheels) EXPECT_EQ(wheel->brakeTorque, 300.0f);

    car.movement->ForceUpdateTransform({2, 0, 1}, engine::Math::Euler(10, 40, 25));
    // The car stood at the origin until now, so the reported displacement equals the new position.
    ExpectNear(moves.back(), {2, 0, 1});
    const Vector3 euler = car.model->transform()->localEulerAngles();
    EXPECT_NEAR(euler.x, 10, 1e-2f);
    EXPECT_NEAR(euler.y, 40, 1e-2f);
    // The roll of 25 is dropped while pitch and yaw survive. The remainder turns a full 360 into
    // 0, so both forms of no roll pass.
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 0, 1e-2f);
    // The wheel models take their colliders' poses.
    world.Frame();
    // Filled in by GetWorldPose through its reference parameters.
    Vector3 p;
    engine::Quaternion r;
    car.wheels[3]->GetWorldPose(p, r);
    ExpectNear(car.models[3]->position(), p);
}

}  // namespace
}  // namespace game::player_tests
