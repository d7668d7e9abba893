/*
 * Leans a carried stack after a point that trails the object on a damped spring. FixedUpdate
 * advances the spring and the travelled distance; the slope methods and WobbleStack only read that
 * state. For each resting box WobbleStack asks CalculateItemSlope, which samples the
 * GetSlopedPoint curve at two heights to get a position and a tilt.
 */
#include "character/pile_animation_handler.h"

#include <algorithm>
#include <cmath>

#include "character/box.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

namespace game {

using engine::Vector3;

namespace {

// The rotation that turns `from` onto `to` (both non-zero).
engine::Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = engine::Math::Normalized(from);
    const Vector3 b = engine::Math::Normalized(to);
    const float d = glm::dot(a, b);
    if (d >= 1.0f - 1e-6f) return engine::Math::Identity();
    // Opposite vectors have no unique axis and their cross product vanishes, so a half turn about
    // a perpendicular is used. The Y axis steps in when `a` itself lies along X.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), a);
        return glm::angleAxis(engine::Math::Pi, glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(a, b);
    // (1 + cos, cross) normalised is the half-angle quaternion, so no trigonometry is needed. At a
    // right angle d = 0 gives w = 0.707, a 90 degree turn.
    return glm::normalize(engine::Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}

}  // namespace

Vector3 PileAnimationHandler::ClampPointToCoordsDistance(const Vector3& point, const Vector3& fromCoords,
                                                         float maxDistance) {
    const Vector3 offset = point - fromCoords;
    const float distance = glm::length(offset);
    if (distance < maxDistance || distance <= 0) return point;
    return fromCoords + offset / distance * maxDistance;
}

float PileAnimationHandler::GetHorizontalAmplitude(float pileHeight) const {
    // Tall piles sway less. With the default limits a height of 5 gives c = 0.5 and amplitude 16,
    // and from height 10 up it stays at 2.
    const float c = std::clamp(pileHeight * 0.1f, 0.0f, 1.0f);
    return HorizontalAmplitudeMax * (1 - c) + HorizontalAmplitudeMin * c;
}

Vector3 PileAnimationHandler::GetSlopedPoint(float height, const Vector3& selfPosition,
                                             float horizontalAmplitude) const {
    const float k = height / FloatingPointHeight;
    // Cubic below FloatingPointHeight keeps the low boxes nearly still (height 10 gives t =
    // 0.125); linear above. The two branches meet at t = 1.
    const float t = k < 1 ? k * k * k : k;
    const Vector3 v = selfPosition + (floatingPointPositionSmoothed - selfPosition) * t;
    // Here x and z are world coordinates, but y is the height above the object.
    return {v.x + (v.x - selfPosition.x) * horizontalAmplitude, height,
            v.z + (v.z - selfPosition.z) * horizontalAmplitude};
}

PileAnimationHandler::ItemSlope PileAnimationHandler::CalculateItemSlope(float worldY, float pileHeight) const {
    const Vector3 self = transform()->position();
    const float a = GetHorizontalAmplitude(pileHeight);
    const Vector3 s = GetSlopedPoint(worldY - self.y, self, a);
    // The step from this height to one unit higher is the curve's direction, which becomes the
    // box's up axis.
    const Vector3 u = GetSlopedPoint(worldY - self.y + 1, self, a) - s;

    ItemSlope slope;
    slope.x = s.x;
    slope.z = s.z;
    slope.rotation = glm::inverse(transform()->rotation()) * FromToRotation(engine::Vec3::Up, {u.x, 1, u.z});
    // Scaled by the last step's distance, so a standing stack does not bob. With the default
    // amplitude the lift is at most 0.3.
    slope.verticalOffset = std::min(worldY, 3.0f) * VerticalAmplitude *
                           std::abs(std::sin(2 * passedPath) * std::clamp(lastUpdateSpeed, 0.0f, 0.1f));
    return slope;
}

void PileAnimationHandler::WobbleStack(const std::vector<engine::Ref<Box>>& boxes,
                                       const std::vector<engine::Ref<Box>>& inAir, float baseY) const {
    const Box* last = LastLiveBox(boxes);
    if (!last) return;
    const float pileHeight = last->BoxSize().y * float(boxes.size());
    float y = baseY;
    for (const engine::Ref<Box>& ref : boxes) {
        const Box* box = ref.Get();
        if (!box) continue;
        engine::Transform* t = box->transform();
        const bool flying =
            std::any_of(inAir.begin(), inAir.end(), [box](const engine::Ref<Box>& r) { return r == box; });
        // Stops instead of skipping: the boxes above one in motion keep their places too.
        if (flying || engine::Tween::IsTweening(t)) break;
        const ItemSlope slope = CalculateItemSlope(t->position().y, pileHeight);
        t->SetPosition({slope.x, y + slope.verticalOffset, slope.z});
        t->SetLocalRotation(slope.rotation);
        // Sums box heights only, so one box's lift is not passed on to the next.
        y += box->BoxSize().y;
    }
}

void PileAnimationHandler::FixedUpdate() {
    const Vector3 p = transform()->position();
    // Starting at the current position makes the first step measure no distance and no pull,
    // wherever the object was placed.
    if (!inited) {
        inited = true;
        prevPosition = floatingPointPosition = floatingPointPositionSmoothed = p;
        speed = Vector3(0);
    }
    lastUpdateSpeed = glm::length(prevPosition - p);
    passedPath += lastUpdateSpeed;
    prevPosition = p;

    // Clamped before the spring, so the pull (p - f) is never longer than MaxSlope, even after a
    // teleport.
    Vector3 f = ClampPointToCoordsDistance(floatingPointPosition, p, MaxSlope);
    speed = (speed + (p - f)) * Inertia;
    f += speed * RigidFactor;
    floatingPointPosition = f;
    // Covers 80% of the remaining gap each step, which takes the jitter out of the lean.
    floatingPointPositionSmoothed = f + (floatingPointPositionSmoothed - f) * 0.2f;
}

}  // namespace game
