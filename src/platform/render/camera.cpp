/*
 * Keeps the list of enabled cameras and converts points between world, camera, viewport and screen
 * space. OnEnable and OnDisable edit one shared list, which main() and allCameras() read. World
 * points go through the cached view matrix and are then divided by the visible half-extents at
 * their depth; ViewportToCamera undoes that division, and the transform's rotation and position
 * carry the result back to the world. The screen variants only scale by the pixel size around the
 * viewport ones.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/input/screen.h"
#include "platform/scene/game_object.h"

namespace engine {
namespace {

// Holds raw, non-owning pointers; the destructor and OnDisable must take a camera out before its
// pointer dangles.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Guards the divisions of the perspective conversions at the camera's own plane.
float SafeDepth(float z) { return std::abs(z) < 1e-6f ? (z < 0 ? -1e-6f : 1e-6f) : z; }

}  // namespace

Camera::~Camera() { std::erase(Enabled(), this); }

void Camera::OnEnable() {
    // A repeated enable keeps the camera's first place in the order and adds no duplicate.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Camera::OnDisable() { std::erase(Enabled(), this); }

const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return Enabled().empty() ? nullptr : Enabled().front();
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return float(pixelWidth()) / float(std::max(1, pixelHeight())); }

const Matrix4& Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // The flag is needed beside the stamp: before the first computation a stamp of 0 could match
    // by chance.
    if (worldToCameraCached_ && worldToCameraStamp_ == t->changeStamp()) return worldToCamera_;
    Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    worldToCamera_ = glm::inverse(cameraToWorld);
    worldToCameraStamp_ = t->changeStamp();
    worldToCameraCached_ = true;
    return worldToCamera_;
}

Matrix4 Camera::projectionMatrix() const {
    if (orthographic) {
        // Size 5 on a 2:1 screen shows a box 10 units high and 20 wide.
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * Math::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 p = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
    // At 60 degrees and depth 10 the half height is about 5.77, so a point 5.77 above the axis
    // gets y = 1. Behind the camera the depth is negative, which mirrors x and y.
    float halfHeight = orthographic ? orthographicSize : SafeDepth(p.z) * std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
    float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * p.x / halfWidth, 0.5f + 0.5f * p.y / halfHeight, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}

Vector3 Camera::ViewportToCamera(const Vector3& v) const {
    float halfHeight = orthographic ? orthographicSize : v.z * std::tan(fieldOfView * 0.5f * Math::Deg2Rad);
    float halfWidth = halfHeight * aspect();
    return {(v.x - 0.5f) * 2.0f * halfWidth, (v.y - 0.5f) * 2.0f * halfHeight, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * ViewportToCamera(viewport);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform* t = transform();
    // The incoming z is ignored: the point is always taken at the near plane's depth.
    const Vector3 onNear = ViewportToCamera({viewport.x, viewport.y, nearClipPlane});
    const Vector3 direction = orthographic ? Vec3::Forward : Math::Normalized(onNear);
    return {t->position() + t->rotation() * onNear, Math::Normalized(t->rotation() * direction)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay({screen.x / float(pixelWidth()), screen.y / float(pixelHeight()), 0});
}

}  // namespace engine
