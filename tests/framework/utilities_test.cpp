/*
 * Checks the small text, vector, hierarchy and colour helpers of the framework, and two components
 * that act on their own each frame. The pure helpers are called with literal values. The hierarchy
 * and component tests build objects inside a TestWorld and run frames by hand, because destruction
 * and per-frame work are only visible after a frame has passed. An engine::Ref tells whether an
 * object is still alive, which a raw pointer cannot.
 */
#include "framework/utilities.h"

#include <gtest/gtest.h>

#include "framework/scene_helpers.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace game {
namespace {

// Capitals are lowered and each one after the first character gets an underscore before it, so a
// run of capitals splits letter by letter: "ABC" gives "a_b_c", and the N in "CompleteNOrders"
// becomes a word of its own.
TEST(Utilities, ToAnalyticsView) {
    const std::pair<const char*, const char*> cases[] = {{"ABC", "a_b_c"},
                                                         {"abc", "abc"},
                                                         {"", ""},
                                                         {"CompleteNOrders", "complete_n_orders"},
                                                         {"UnlockNewZone", "unlock_new_zone"},
                                                         {"A", "a"}};
    for (auto [in, out] : cases) EXPECT_EQ(StringExtensions::ToAnalyticsView(in), out) << in;
}

TEST(Utilities, SegmentAgainstAnUnboundedLine) {
    using V = engine::Vector2;
    // The second pair is a line: a crossing beyond its end point still counts.
    auto beyond = VectorMathHelper::GetVectorsIntersection(V{0, 0}, V{10, 0}, V{5, 5}, V{5, 4});
    // The second pair runs down from (5, 5) to (5, 4) and meets y = 0 only at five times its own
    // length, while x = 5 lies halfway along the first pair.
    ASSERT_TRUE(beyond);
    EXPECT_FLOAT_EQ(beyond->x, 5);
    EXPECT_FLOAT_EQ(beyond->y, 0);
    // The first pair is a segment: stopping short gives nothing.
    EXPECT_FALSE(VectorMathHelper::GetVectorsIntersection(V{0, 0}, V{4, 0}, V{5, -1}, V{5, 1}));
    EXPECT_FALSE(VectorMathHelper::GetVectorsIntersection(V{0, 0}, V{4, 0}, V{0, 1}, V{4, 1}));  // parallel
}

TEST(Utilities, SegmentAgainstTheBoundsEdgesInOrder) {
    const Bounds screen{{0, 0, 0}, {2, 1, 0}};
    // Bounds holds a centre and half-sizes, so this box spans x -2..2 and y -1..1. The path is y =
    // x; it would meet the left and bottom edge lines at negative coordinates, behind its start,
    // and those are not returned.
    auto points = VectorMathHelper::GetVectorIntersectionWithBounds({0, 0}, {4, 4}, screen);
    // right edge line at x = 2 (y = 2, beyond the corner), top edge line at y = 1 (x = 1).
    ASSERT_EQ(points.size(), 2u);
    EXPECT_FLOAT_EQ(points[0].x, 2);
    EXPECT_FLOAT_EQ(points[0].y, 2);
    EXPECT_FLOAT_EQ(points[1].x, 1);
    EXPECT_FLOAT_EQ(points[1].y, 1);
    // The border counts as inside: this is exactly the bottom right corner.
    EXPECT_TRUE(VectorMathHelper::IsPointInsideBox({2, -1}, screen));
    EXPECT_FALSE(VectorMathHelper::IsPointInsideBox({2.01f, 0}, screen));
}

TEST(Utilities, DeleteAllChildrenKeepsTheTransformAndSkipsInactive) {
    testing_support::TestWorld world;
    engine::GameObject* root = engine::GameObject::Create("Root");
    // A root without children must come through the call unharmed.
    TransformExtension::DeleteAllChildren(root->transform());
    world.Frame();
    ASSERT_TRUE(engine::Ref<engine::GameObject>(root));

    engine::GameObject* a = engine::GameObject::Create("A", root->transform());
    engine::GameObject::Create("A1", a->transform());
    engine::GameObject* hidden = engine::GameObject::Create("Hidden", root->transform());
    hidden->SetActive(false);
    // The refs are taken before the deletion, since a and hidden may point at destroyed objects
    // after the next frame.
    engine::Ref<engine::GameObject> rootRef = root, hiddenRef = hidden, aRef = a;
    TransformExtension::DeleteAllChildren(root->transform());
    world.Frame();
    EXPECT_TRUE(rootRef);
    EXPECT_FALSE(aRef);
    EXPECT_TRUE(hiddenRef);

    // Unlike DeleteAllChildren, Clear removes the inactive child too.
    TransformExtention::Clear(root->transform());
    world.Frame();
    EXPECT_FALSE(hiddenRef);
    EXPECT_TRUE(rootRef);
}

TEST(Utilities, ValueCopiesAndLayers) {
    const engine::Vector3 v{1, 2, 3};
    // SetY and SetA return a changed copy, so a caller has to use the result; the next check shows
    // v as it was.
    EXPECT_EQ(VectorExtensions::SetY(v, 0), (engine::Vector3{1, 0, 3}));
    EXPECT_EQ(v, (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(VectorExtensions::SetY(engine::Vector2{1, 2}, 5), (engine::Vector2{1, 5}));
    EXPECT_EQ(ColorExtension::SetA(engine::Color::White(), 0.5f), (engine::Color{1, 1, 1, 0.5f}));

    testing_support::TestWorld world;
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* child = engine::GameObject::Create("Child", root->transform());
    engine::GameObject* off = engine::GameObject::Create("Off", root->transform());
    off->SetActive(false);
    SceneObjectExtension::SetLayerRecursively(root, 9);
    EXPECT_EQ(root->layer(), 9);
    EXPECT_EQ(child->layer(), 9);
    // The recursion passes over the inactive child, which stays on layer 0.
    EXPECT_EQ(off->layer(), 0);
    EXPECT_EQ(SceneObjectExtention::GetComponentSelfOrParent<engine::Transform>(child), child->transform());
}

TEST(Utilities, AutodestroyableInUnscaledTimeDiesAtTimeScaleZero) {
    testing_support::TestWorld world{0.25f};
    engine::Time::SetTimeScale(0);
    auto* scaled = engine::GameObject::Create("Scaled")->AddComponent<Autodestroyable>();
    auto* unscaled = engine::GameObject::Create("Unscaled")->AddComponent<Autodestroyable>();
    unscaled->useUnscaledDTime = true;
    engine::Ref<engine::GameObject> s = scaled->gameObject(), u = unscaled->gameObject();
    // Three frames of 0.25 s make 0.75 s of unscaled time, short of the lifetime; the fourth
    // brings it to 1 s. The scaled object gains nothing while the time scale is 0, so it outlives
    // both checks.
    world.Frames(3);
    EXPECT_TRUE(u);
    world.Frame();
    EXPECT_FALSE(u);
    EXPECT_TRUE(s);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(Utilities, InteractionHolderFeedsAtMostAHundredPositions) {
    testing_support::TestWorld world;
    // Shader globals are shared by the whole process, so values left from earlier work are dropped
    // first.
    engine::Shader::ClearGlobals();
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<InteractionHolder>();
    for (int i = 0; i < 120; ++i) {
        engine::GameObject* o = engine::GameObject::Create("P");
        // The index becomes the x coordinate, so a position read back tells which object it came
        // from.
        o->transform()->SetPosition({float(i), 1, 2});
        holder->objects.push_back(o);
    }
    world.Frame();
    // Despite its name this global carries the number of positions, not the positions themselves.
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_PositionArray"), 100);
    const auto& positions = engine::Shader::GetGlobalVectorArray("_Positions");
    ASSERT_EQ(positions.size(), 100u);
    // Entry 99 has x = 99: the first hundred objects are taken in list order and the last twenty
    // are left out, with w filled as 0.
    EXPECT_EQ(positions[99], (engine::Vector4{99, 1, 2, 0}));
}

}  // namespace
}  // namespace game
