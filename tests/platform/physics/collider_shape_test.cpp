/*
 * Checks the triangle lists that colliders and primitive meshes produce, in which three
 * consecutive points form one triangle. Most tests collect a list, reduce it to its bounding
 * extent to check size and placement, and pass closed shapes to ExpectOutward to check the
 * winding. The collider tests create game objects and so run inside a fixture that holds a world;
 * the primitive tests call AppendPrimitiveTriangles directly and need none.
 */
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "support/test_world.h"

namespace {

using namespace engine;

// Starts inside out, so the first point replaces both corners. An empty list leaves it that way,
// which no expected size can match.
struct Extent {
    Vector3 min{1e9f};
    Vector3 max{-1e9f};
};

Extent ExtentOf(const std::vector<Vector3>& v) {
    Extent e;
    for (const Vector3& p : v) {
        e.min = glm::min(e.min, p);
        e.max = glm::max(e.max, p);
    }
    return e;
}

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Every triangle of a closed convex shape faces away from its centre.
void ExpectOutward(const std::vector<Vector3>& tris, const Vector3& inside) {
    // An empty list passes without a check, and so do one or two leftover points, so callers that
    // care test the size themselves.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        // Points to the side from which the corners run counter-clockwise. It is not normalised,
        // as only the sign matters below; a triangle without area gives zero and fails.
        Vector3 n = glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]);
        Vector3 c = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
        // ASSERT leaves this helper at the first bad triangle, but the calling test goes on.
        ASSERT_GT(glm::dot(n, c - inside), 0.0f) << "triangle " << i / 3;
    }
}

struct ColliderShapeTest : ::testing::Test {
    testing_support::TestWorld world;
};

TEST_F(ColliderShapeTest, BoxTrianglesFollowTransformCentreAndScale) {
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition({10, 0, 0});
    go->transform()->SetLocalScale({2, 1, 1});
    auto* box = go->AddComponent<BoxCollider>();
    box->center = {0, 0.5f, 0};
    box->size = {1, 1, 3};

    std::vector<Vector3> tris;
    box->CollectTriangles(tris);
    // Six faces of two triangles with three points each.
    ASSERT_EQ(tris.size(), 36u);
    Extent e = ExtentOf(tris);
    // The centre and size are scaled first and then moved: in x, half of 1 times 2 gives 1 on
    // either side of 10, and in y the centre at 0.5 lifts the box to 0..1.
    ExpectNear(e.min, {9, 0, -1.5f});
    ExpectNear(e.max, {11, 1, 1.5f});
    ExpectOutward(tris, {10, 0.5f, 0});
}

TEST_F(ColliderShapeTest, RotatedCapsuleAlongXHasItsHeightOnWorldZ) {
    GameObject* go = GameObject::Create("Capsule");
    go->transform()->SetRotation(Math::Euler(0, 90, 0));  // local x -> world -z
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->axis = CapsuleCollider::Axis::X;
    capsule->radius = 0.5f;
    capsule->height = 3.0f;

    std::vector<Vector3> tris;
    capsule->CollectTriangles(tris);
    Extent e = ExtentOf(tris);
    // The height counts the round caps: 3 m from tip to tip, of which the two caps take 0.5 m
    // each.
    EXPECT_NEAR(e.max.z - e.min.z, 3.0f, 1e-3f);
    EXPECT_NEAR(e.max.y - e.min.y, 1.0f, 1e-3f);
    ExpectOutward(tris, Vec3::Zero);
}

TEST_F(ColliderShapeTest, TrianglesAppendToTheList) {
    GameObject* go = GameObject::Create("Sphere");
    auto* sphere = go->AddComponent<SphereCollider>();
    std::vector<Vector3> tris{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    sphere->CollectTriangles(tris);
    EXPECT_GT(tris.size(), 3u);
    EXPECT_EQ(tris.size() % 3, 0u);
    ExpectNear(tris[0], {1, 2, 3});
    // Leaves out the triangle put in beforehand: its three points lie on one line, so it has no
    // area and would fail the check.
    ExpectOutward({tris.begin() + 3, tris.end()}, Vec3::Zero);
}

TEST(PrimitiveMeshTest, EveryPrimitiveFitsItsUnitSize) {
    struct Case {
        PrimitiveMesh mesh;
        Vector3 min, max;
        bool closed;
    };
    // Sizes differ by shape: the capsule and cylinder are 2 high, the plane is 10 by 10, and the
    // others are 1 across. The flat ones are not closed, as the origin lies in their own plane and
    // there is no inside to face away from.
    const Case cases[] = {
        {PrimitiveMesh::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {PrimitiveMesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}, false},
        {PrimitiveMesh::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.mesh));
        std::vector<Vector3> tris;
        AppendPrimitiveTriangles(c.mesh, tris);
        ASSERT_FALSE(tris.empty());
        Extent e = ExtentOf(tris);
        ExpectNear(e.min, c.min, 1e-3f);
        ExpectNear(e.max, c.max, 1e-3f);
        if (c.closed) ExpectOutward(tris, Vec3::Zero);
    }
    std::vector<Vector3> none;
    AppendPrimitiveTriangles(PrimitiveMesh::None, none);
    EXPECT_TRUE(none.empty());
}

TEST(PrimitiveMeshTest, FlatMeshesFaceTheirDocumentedSide) {
    std::vector<Vector3> plane, quad;
    AppendPrimitiveTriangles(PrimitiveMesh::Plane, plane);
    AppendPrimitiveTriangles(PrimitiveMesh::Quad, quad);
    // The first triangle stands for the whole mesh: the plane faces +y and the quad faces -z.
    EXPECT_GT(glm::cross(plane[1] - plane[0], plane[2] - plane[0]).y, 0.0f);
    EXPECT_LT(glm::cross(quad[1] - quad[0], quad[2] - quad[0]).z, 0.0f);
}

}  // namespace
