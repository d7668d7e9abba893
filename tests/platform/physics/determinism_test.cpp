#include <gtest/gtest.h>

#include <cstring>

#include "physics_test_util.h"

namespace {

using namespace engine;
using namespace physics_test;

// A pile of boxes knocked over by a thrown one, with a trigger counting entries; returns a hash of
// every pose and the number of trigger events.
uint64_t RunScene() {
    std::vector<std::string> log;  // outlives the world: its reset still reports exits
    testing_support::TestWorld world{1.0f / 60.0f};
    MakeGround();
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 12; ++i)
        boxes.push_back(MakeBody("Box", {float(i % 3) * 1.05f, 0.5f + float(i / 3) * 1.05f, 0}));
    Record(MakeBox("Zone", {1, 0.5f, -3}, {6, 1, 2}, true), log);
    Rigidbody* thrown = MakeBody("Thrown", {1, 2, 6}, {0.6f, 0.6f, 0.6f}, 5);
    thrown->AddForce({0, 2, -14}, ForceMode::VelocityChange);
    world.Step(4.0f);
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        hash = (hash ^ bits) * 1099511628211ull;
    };
    boxes.push_back(thrown);
    for (Rigidbody* rb : boxes) {
        Vector3 p = rb->transform()->position();
        Quaternion q = rb->transform()->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
    }
    mix(float(log.size()));
    return hash;
}

TEST(DeterminismTest, TheSameRunGivesTheSameResultTwice) {
    uint64_t first = RunScene();
    uint64_t second = RunScene();
    EXPECT_EQ(first, second);
}

}  // namespace
