// Camera conversions against points worked out by hand, round trips, rays and the main camera.
#include "render_fixture.h"

namespace render_test {
namespace {

// Checks the camera's world, viewport and screen conversions in both projections, first against
// fixed numbers, then by converting there and back, and then with rays through known points.
// Viewport x and y run from 0 to 1 across the view, screen x and y are the same values times the
// resolution, and z is the distance along the camera's forward axis in both. The tolerance applies
// to each axis separately. The perspective numbers depend on the pose MakeCamera gives, so a
// change there moves them all.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

struct Case {
    const char* what;
    Vector3 world;
    // A negative z means the point lies behind the camera.
    Vector3 viewport;
};

class CameraTest : public RenderTest {};

// Camera at (0, 10, -10) turned 45 degrees down, fov 60: forward (0, -0.7071, 0.7071),
// up (0, 0.7071, 0.7071); at distance d the half height of the view is d * tan 30.
TEST_F(CameraTest, PerspectiveWorldToViewportMatchesHandWorkedPoints) {
    Screen::SetResolution(1000, 1000);
    Camera* camera = MakeCamera(60);
    const Case cases[] = {
        {"origin, on the axis", {0, 0, 0}, {0.5f, 0.5f, 14.1421f}},
        // 1 to the right at distance 14.1421: x = 0.5 + 0.5 / (14.1421 * tan 30).
        {"right of the origin", {1, 0, 0}, {0.561237f, 0.5f, 14.1421f}},
        // camera + 10 forward + 5.7735 right + 5.7735 up: the top-right corner at distance 10.
        {"top-right corner", {5.7735f, 7.0114f, 1.1536f}, {1, 1, 10}},
        {"behind the camera", {0, 11.4142f, -11.4142f}, {0.5f, 0.5f, -2}},
    };
    for (const Case& c : cases) {
        // A tolerance of 1e-3 in the viewport is one pixel at 1000 x 1000, hence 1.0 for the
        // screen check.
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, 1e-3f, c.what);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.viewport * Vector3(1000, 1000, 1), 1.0f, c.what);
    }
    // A portrait screen narrows the view: the same point sits further right.
    Screen::SetResolution(1080, 1920);
    // The field of view is vertical, so only x depends on the aspect. 1080 / 1920 is 0.5625, and
    // 0.061237 / 0.5625 gives 0.1089, so x is about 0.609.
    EXPECT_NEAR(camera->WorldToViewportPoint({1, 0, 0}).x, 0.5f + 0.061237f / 0.5625f, 1e-3f);
}

// Orthographic, size 5, at (0, 10, 0) looking straight down: forward -y, up +z, right +x.
TEST_F(CameraTest, OrthographicWorldToViewportMatchesHandWorkedPoints) {
    Screen::SetResolution(800, 800);
    Camera* camera = MakeCamera();
    camera->transform()->SetPosition({0, 10, 0});
    camera->transform()->SetRotation(Math::Euler(90, 0, 0));
    camera->orthographic = true;
    camera->orthographicSize = 5;
    // The square screen makes the half width 5 as well. For the last case x is 0.5 - 2.5 / 10 =
    // 0.25, and a point at height 3 is 10 - 3 = 7 below the camera.
    const Case cases[] = {
        {"below the camera", {0, 0, 0}, {0.5f, 0.5f, 10}},
        {"top-right corner", {5, 0, 5}, {1, 1, 10}},
        {"left, higher up", {-2.5f, 3, 0}, {0.25f, 0.5f, 7}},
    };
    for (const Case& c : cases) ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, 1e-4f, c.what);
}

// The round trip works because z carries the depth; without it a viewport point fixes only a ray.
// Switching orthographic on the same camera also shows that the conversions follow the flag at
// once.
TEST_F(CameraTest, ViewportAndScreenToWorldInvertTheForwardConversions) {
    Camera* camera = MakeCamera(35);
    camera->transform()->SetRotation(Math::Euler(52, 20, 0));
    const Vector3 points[] = {{0, 0, 0}, {3, 1, 4}, {-6, 0.5f, 12}, {2, -1, 2}};
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        for (const Vector3& p : points) {
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, 1e-3f, "viewport");
            ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f, "screen");
        }
    }
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPassThroughTheirPoint) {
    Camera* camera = MakeCamera(60);
    const Vector3 forward = camera->transform()->forward();

    Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, forward, 1e-5f, "centre ray looks forward");
    ExpectNear(centre.origin, Vector3(0, 10, -10) + forward * camera->nearClipPlane, 1e-4f, "on the near plane");
    // It reaches the origin at 14.1421 from the camera.
    ExpectNear(centre.GetPoint(14.1421f - camera->nearClipPlane), Vec3::Zero, 1e-3f, "through the origin");

    const Vector3 target{2, 0, 3};
    Ray toTarget = camera->ScreenPointToRay(camera->WorldToScreenPoint(target));
    // The dot product gives the distance along the ray to the point nearest the target, provided
    // the direction has unit length. If that nearest point is the target itself, the ray passes
    // through it.
    const float along = glm::dot(target - toTarget.origin, toTarget.direction);
    ExpectNear(toTarget.GetPoint(along), target, 1e-3f, "screen ray through its point");

    camera->orthographic = true;
    Ray ortho = camera->ViewportPointToRay({1, 0.5f, 0});
    ExpectNear(ortho.direction, forward, 1e-5f, "orthographic rays are parallel");
    // Viewport x = 1 is the right edge, half a width from the centre, and half the width is
    // orthographicSize * aspect. y = 0.5 adds no vertical offset.
    const Vector3 expectedOrigin = Vector3(0, 10, -10) + forward * camera->nearClipPlane +
                                   camera->transform()->right() * (camera->orthographicSize * camera->aspect());
    ExpectNear(ortho.origin, expectedOrigin, 1e-4f, "orthographic origin under the point");
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera(60, "Untagged");
    EXPECT_EQ(Camera::main(), untagged);
    // Created second, so the tag has to win over creation order.
    Camera* tagged = MakeCamera(60, "MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
    tagged->SetEnabled(true);
    // DestroyImmediate acts within the call, so the next look-up must already pass over the
    // destroyed camera without a frame in between.
    DestroyImmediate(tagged->gameObject());
    EXPECT_EQ(Camera::main(), untagged);
    // The camera component itself stays enabled here; an inactive object is enough to rule it out.
    untagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace render_test
