// Meshes: triangle lists in an object's own space, by name.
//
// Names are the built-in primitives, generated in code at the same unit sizes as the physics shapes:
//   "cube" 1x1x1; "sphere" radius 0.5; "capsule" radius 0.5, height 2 along y; "cylinder" radius 0.5,
//   height 2 along y; "cone" base radius 0.5 at y = -0.5, apex at y = 0.5; "plane" 10x10 in xz facing
//   +y; "quad" 1x1 in xy facing -z;
// or a file assets/meshes/NAME.obj (positions, normals, uvs, faces; "usemtl"/"g" start a submesh).
// Meshes are loaded once and kept for the run; a missing or broken mesh is logged once and reads as
// null (drawn as nothing). Front faces wind so that cross(b - a, c - a) points outward.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// An axis-aligned box: centre and half sizes.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const Vector3& lo, const Vector3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
    // The bounds of this box after a transform (all eight corners).
    Bounds Transformed(const Matrix4& m) const;
    // Distance along the ray to the first hit, or a negative value when it misses.
    float IntersectRay(const Ray& ray) const;
};

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> submeshes;  // at least one when the mesh has triangles
    Bounds bounds;

    // Unique for the run; backends key their buffers by it.
    uint32_t id() const { return id_; }
    // Fills bounds from the vertices and makes one submesh of everything when none was given.
    void Finish();

private:
    friend class Meshes;
    uint32_t id_ = 0;
};

class Meshes {
public:
    // The mesh of that name (primitive or OBJ file), or null, logged once per name.
    static const Mesh* Get(const std::string& name);
    // Parses OBJ text; false with `error` set when nothing usable is in it.
    static bool ParseObj(const std::string& text, Mesh& out, std::string& error);
    // Builds a primitive by name; false when the name is not one.
    static bool BuildPrimitive(const std::string& name, Mesh& out);
};

}  // namespace engine
