/*
 * Drives a four-wheeled car through resting, accelerating, turning and braking, with broad limits
 * because the exact path depends on the suspension and tyres. Car builds the floor, the body and
 * the wheels, and the fixture lets it settle for one second before each test.
 */
#include <gtest/gtest.h>

#include <array>

#include "physics_test_util.h"

namespace {

using namespace engine;
using namespace physics_test;

// A 1000 kg body on four wheels, standing on a large floor.
struct Car {
    Rigidbody* body;
    std::array<WheelCollider*, 4> wheels{};  // front left, front right, rear left, rear right

    Car() {
        MakeGround();
        GameObject* go = MakeBox("Car", {0, 0.9f, 0}, {1.6f, 0.5f, 3.0f});
        body = go->AddComponent<Rigidbody>();
        body->mass = 1000;
        // The order matches the wheels array, front pair first; Drive relies on it when it treats
        // indices below 2 as front wheels.
        const Vector3 mounts[] = {
            {-0.8f, -0.2f, 1.2f}, {0.8f, -0.2f, 1.2f}, {-0.8f, -0.2f, -1.2f}, {0.8f, -0.2f, -1.2f}};
        for (size_t i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create("Wheel", go->transform());
            w->transform()->SetLocalPosition(mounts[i]);
            wheels[i] = w->AddComponent<WheelCollider>();
            wheels[i]->radius = 0.35f;
        }
    }
    // Only the front wheels drive and steer, but all four brake. Each call sets every input, so
    // Drive(0, 0, 3000) also ends the earlier torque and steering.
    void Drive(float torque, float steer, float brake) {
        for (size_t i = 0; i < 4; ++i) {
            wheels[i]->motorTorque = i < 2 ? torque : 0;
            wheels[i]->steerAngle = i < 2 ? steer : 0;
            wheels[i]->brakeTorque = brake;
        }
    }
};

struct VehicleTest : ::testing::Test {
    // The world comes first because Car creates its objects while it is being constructed.
    testing_support::TestWorld world{0.02f};
    Car car;
    void SetUp() override { world.Step(1.0f); }
};

TEST_F(VehicleTest, RestsOnItsSuspension) {
    for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
    float y = car.body->transform()->position().y;
    EXPECT_GT(y, 0.5f);
    EXPECT_LT(y, 1.0f);
    EXPECT_LT(glm::length(car.body->velocity()), 0.05f);
    Vector3 pos;
    Quaternion rot;
    car.wheels[0]->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.35f, 0.03f);  // the wheel's centre a radius above the floor
}

TEST_F(VehicleTest, DrivesForwardTurnsWithSteerAndStopsUnderBrake) {
    car.Drive(800, 0, 0);
    world.Step(3.0f);
    // Kept so that the sideways movement in the turn is measured from the end of the straight run.
    Vector3 p = car.body->transform()->position();
    EXPECT_GT(p.z, 3.0f);
    EXPECT_NEAR(p.x, 0.0f, 0.2f);
    EXPECT_GT(car.body->velocity().z, 2.0f);
    EXPECT_GT(car.wheels[0]->rpm(), 10.0f);

    car.Drive(800, 25, 0);
    world.Step(2.0f);
    EXPECT_GT(car.body->transform()->position().x, p.x + 0.5f);  // positive steer turns right
    EXPECT_GT(car.body->transform()->eulerAngles().y, 10.0f);
    // With the line above, this asks for a heading between 10 and 180 degrees, so a left turn
    // reported as 350 would fail.
    EXPECT_LT(car.body->transform()->eulerAngles().y, 180.0f);

    car.Drive(0, 0, 3000);
    world.Step(3.0f);
    EXPECT_LT(glm::length(car.body->velocity()), 0.1f);
}

}  // namespace
