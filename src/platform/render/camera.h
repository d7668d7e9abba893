// Camera: where the scene is seen from, and conversions between world, viewport and screen.
//
// Conventions: the camera looks along its transform's +z with +y up (a camera at (0, 10, -10) turned
// 45 degrees about x looks at the origin). Viewport (0, 0) is the bottom-left of the screen, (1, 1) the
// top-right; screen points are pixels of the same corners (Screen::width x Screen::height); the
// z of a viewport or screen point is the distance in front of the camera along its forward axis.
// fieldOfView is vertical, in degrees; orthographicSize is half the visible height, in world units.
// The aspect is the screen's. Scale on the camera's transform is ignored.
//
// Camera::main() is the first enabled camera tagged "MainCamera", else the first enabled camera; it
// is the one drawn and the one visibility (OnBecameVisible/OnBecameInvisible) is measured against.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace engine {

class Camera final : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Color backgroundColor{0.53f, 0.78f, 0.93f, 1.0f};

    static void Describe(Fields<Camera>& f) {
        f("fieldOfView", &Camera::fieldOfView)("nearClipPlane", &Camera::nearClipPlane)(
            "farClipPlane", &Camera::farClipPlane)("orthographic", &Camera::orthographic)(
            "orthographicSize", &Camera::orthographicSize)("backgroundColor", &Camera::backgroundColor);
    }

    static Camera* main();
    // Enabled cameras, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // World to camera space (x right, y up, z forward); kept until the camera's transform changes.
    const Matrix4& worldToCameraMatrix() const;
    // Camera space to clip space, depth -1..1 at near..far.
    Matrix4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // Rays start on the near plane and point away from the camera.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 ViewportToCamera(const Vector3& viewport) const;

    mutable Matrix4 worldToCamera_{1.0f};
    mutable uint32_t worldToCameraStamp_ = 0;
    mutable bool worldToCameraCached_ = false;
};

}  // namespace engine
