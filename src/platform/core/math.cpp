/*
 * Converts rotations to and from directions and degrees, and steps one rotation toward another.
 * glm matrices index the column first, so m[2][1] is the y of the forward column.
 */
#include "platform/core/math.h"

namespace engine::Math {

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) < Epsilon) return Identity();
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < Epsilon) {
        // Looking straight along up: pick any right vector.
        r = glm::cross(std::abs(f.x) < 0.9f ? Vec3::Right : Vec3::Forward, f);
    }
    r = Normalized(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin returns NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At x = ±90 degrees, y and z turn about the same axis, so z is fixed at 0 and y takes the
        // whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(x * Rad2Deg), wrap(y * Rad2Deg), wrap(z * Rad2Deg)};
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = QuatAngle(from, to);
    if (angle < Epsilon) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3.
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine::Math
