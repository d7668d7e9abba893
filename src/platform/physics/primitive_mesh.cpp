// Triangle meshes of the built-in primitives and of the collider shapes.
#include <array>

#include "platform/physics/collider.h"
#include "platform/physics/shape.h"

namespace engine {
namespace physics_detail {
namespace {

constexpr int kSegments = 16;  // around the axis
// AppendCap gives each half-sphere kRings / 2 rings, so this should stay even: 7 would yield 3
// rings per half, the same as 6.
constexpr int kRings = 8;      // pole to pole on a sphere

// One point of the outline AppendLathe spins: r is the distance from the axis, y the height along
// it.
struct ProfilePoint {
    float r;
    float y;
};

// Flips the triangles from `first` on whose normal points towards `inside` (convex shapes only).
void OrientOutward(std::vector<Vector3>& tris, size_t first, const Vector3& inside) {
    for (size_t i = first; i + 2 < tris.size(); i += 3) {
        Vector3 n = glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]);
        Vector3 c = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
        // Swapping two corners reverses the normal and leaves the surface as it was. The callers
        // can therefore list corners in either turning direction.
        if (glm::dot(n, c - inside) < 0) std::swap(tris[i + 1], tris[i + 2]);
    }
}

void PushTriangle(std::vector<Vector3>& out, const Vector3& a, const Vector3& b, const Vector3& c) {
    // The cross product's length is twice the triangle's area, so the limit applies to that
    // doubled value.
    if (glm::length(glm::cross(b - a, c - a)) < 1e-12f) return;  // degenerate (at a pole)
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// A surface of revolution around +y through the profile points (bottom to top).
void AppendLathe(const std::vector<ProfilePoint>& profile, std::vector<Vector3>& out) {
    auto at = [](const ProfilePoint& p, int segment) {
        // The modulo makes segment 16 reuse the angle of segment 0, so the last column ends on
        // exactly the vertices the first began with and the seam has no gap.
        float a = 2.0f * Math::Pi * float(segment % kSegments) / float(kSegments);
        return Vector3(p.r * std::cos(a), p.y, p.r * std::sin(a));
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < kSegments; ++s) {
            Vector3 a = at(profile[i], s), b = at(profile[i], s + 1);
            Vector3 c = at(profile[i + 1], s + 1), d = at(profile[i + 1], s);
            // The quad a, b, c, d is split along a-c. Where one ring has radius 0, two corners
            // coincide and PushTriangle drops one half. A sphere has 9 profile points, so 8 bands
            // of 32 triangles less 16 at each pole: 224.
            PushTriangle(out, a, b, c);
            PushTriangle(out, a, c, d);
        }
    }
}

// Half-sphere profile points from the equator (exclusive) to a pole, centred at height y.
void AppendCap(std::vector<ProfilePoint>& profile, float radius, float y, bool top) {
    // Starts at 1 because the caller's profile already holds the equator. With 4 steps the angles
    // are 22.5, 45, 67.5 and 90 degrees.
    for (int i = 1; i <= kRings / 2; ++i) {
        float a = Math::Pi * 0.5f * float(i) / float(kRings / 2);
        // The cosine of a rounded quarter turn is not exactly 0, and the slivers it leaves could
        // pass PushTriangle's degenerate test.
        float r = i == kRings / 2 ? 0.0f : radius * std::cos(a);  // exactly on the axis at the pole
        ProfilePoint p{r, y + (top ? 1.0f : -1.0f) * radius * std::sin(a)};
        if (top) {
            profile.push_back(p);
        } else {
            // Going down from the equator, each point is lower than the last, so inserting at the
            // front keeps the profile ordered bottom to top.
            profile.insert(profile.begin(), p);
        }
    }
}

void AppendLatheAt(const std::vector<ProfilePoint>& profile, const Vector3& center, int axis,
                   std::vector<Vector3>& out) {
    size_t first = out.size();
    AppendLathe(profile, out);
    for (size_t i = first; i < out.size(); ++i) {
        Vector3 v = out[i];
        // Turns the lathe's +y axis onto +x (axis 0) or, below, onto +z (axis 2). Any other value
        // leaves the shape along y.
        if (axis == 0) v = Vector3(v.y, -v.x, v.z);
        if (axis == 2) v = Vector3(v.x, -v.z, v.y);
        out[i] = v + center;
    }
    OrientOutward(out, first, center);
}

}  // namespace

void AppendBoxTriangles(const Vector3& center, const Vector3& h, std::vector<Vector3>& out) {
    size_t first = out.size();
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 5 is (+x, -y,
    // +z).
    auto corner = [&](int i) { return center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z); };
    // Each face as four corner indices around it.
    static constexpr std::array<std::array<int, 4>, 6> faces{{
        {0, 2, 6, 4},
        {1, 5, 7, 3},
        {0, 4, 5, 1},
        {2, 3, 7, 6},
        {0, 1, 3, 2},
        {4, 6, 7, 5},
    }};
    for (const auto& f : faces) {
        PushTriangle(out, corner(f[0]), corner(f[1]), corner(f[2]));
        PushTriangle(out, corner(f[0]), corner(f[2]), corner(f[3]));
    }
    OrientOutward(out, first, center);
}

void AppendSphereTriangles(const Vector3& center, float radius, std::vector<Vector3>& out) {
    std::vector<ProfilePoint> profile{{radius, 0.0f}};
    AppendCap(profile, radius, 0.0f, false);
    AppendCap(profile, radius, 0.0f, true);
    AppendLatheAt(profile, center, 1, out);
}

void AppendCapsuleTriangles(const Vector3& center, float radius, float height, int axis, std::vector<Vector3>& out) {
    // The height includes both caps: height 2 with radius 0.5 gives half = 0.5 and tips at -1 and
    // 1. At a height of twice the radius or less, half is 0 and the result is a sphere; the band
    // between the two equal equators has no area and is dropped.
    float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile{{radius, -half}, {radius, half}};
    AppendCap(profile, radius, -half, false);
    AppendCap(profile, radius, half, true);
    AppendLatheAt(profile, center, axis, out);
}

}  // namespace physics_detail

void AppendPrimitiveTriangles(PrimitiveMesh mesh, std::vector<Vector3>& out) {
    using namespace physics_detail;
    switch (mesh) {
        case PrimitiveMesh::None:
            return;
        case PrimitiveMesh::Cube:
            AppendBoxTriangles(Vec3::Zero, Vector3(0.5f), out);
            return;
        case PrimitiveMesh::Sphere:
            AppendSphereTriangles(Vec3::Zero, 0.5f, out);
            return;
        case PrimitiveMesh::Capsule:
            AppendCapsuleTriangles(Vec3::Zero, 0.5f, 2.0f, 1, out);
            return;
        case PrimitiveMesh::Cylinder:
            // The profile starts and ends on the axis, which closes the flat ends with discs.
            AppendLatheAt({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, Vec3::Zero, 1, out);
            return;
        case PrimitiveMesh::Cone:
            AppendLatheAt({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, Vec3::Zero, 1, out);
            return;
        case PrimitiveMesh::Plane:
            // Written out directly because a flat sheet has no inside for OrientOutward to use.
            // The winding makes it one-sided, with its normal along +y.
            out.insert(out.end(), {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {-5, 0, -5}, {5, 0, 5}, {5, 0, -5}});
            return;
        case PrimitiveMesh::Quad:
            // One-sided as well: this corner order puts the normal along -z.
            out.insert(out.end(), {{-0.5f, -0.5f, 0},
                                   {-0.5f, 0.5f, 0},
                                   {0.5f, 0.5f, 0},
                                   {-0.5f, -0.5f, 0},
                                   {0.5f, 0.5f, 0},
                                   {0.5f, -0.5f, 0}});
            return;
    }
}

}  // namespace engine
