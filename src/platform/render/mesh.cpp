/*
 * Makes triangle meshes from code or from OBJ text, and holds the box transform and ray test that
 * work on their bounds. Meshes::Get looks in its cache, tries BuildPrimitive, then reads an .obj
 * file and passes the text to ParseObj; both routes end in Finish, which sets the bounds and the
 * default submesh. The primitive builders are put together from helpers that append to the mesh,
 * vertices before triangles, because winding is decided from stored positions. Only Get hands out
 * ids, so a fresh Mesh filled directly through BuildPrimitive or ParseObj keeps id 0.
 */
#include "platform/render/mesh.h"

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/scene/scene.h"

namespace engine {

Bounds Bounds::Transformed(const Matrix4& m) const {
    // Arvo's method: the new extents are the absolute matrix applied to the old ones.
    Vector3 c = Vector3(m * Vector4(center, 1.0f));
    Vector3 e{0};
    // Matrices are indexed column first. Example: extents (1, 1, 1) turned 45 degrees about z give
    // an x extent of 0.707 + 0.707 = 1.414.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) e[row] += std::abs(m[col][row]) * extents[col];
    return {c, e};
}

float Bounds::IntersectRay(const Ray& ray) const {
    // Slab test: [tMin, tMax] is the stretch of ray inside the slabs checked so far. Starting at 0
    // drops boxes behind the origin and makes a ray that starts inside return 0. The result counts
    // in lengths of ray.direction, so it is a true distance only for a unit direction.
    float tMin = 0.0f, tMax = std::numeric_limits<float>::max();
    const Vector3 lo = min(), hi = max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this slab would divide by almost zero; it hits only if its origin
        // already lies between the two planes.
        if (std::abs(ray.direction[axis]) < 1e-8f) {
            if (ray.origin[axis] < lo[axis] || ray.origin[axis] > hi[axis]) return -1.0f;
            continue;
        }
        float inv = 1.0f / ray.direction[axis];
        float t0 = (lo[axis] - ray.origin[axis]) * inv, t1 = (hi[axis] - ray.origin[axis]) * inv;
        // A negative direction component meets the high plane first. From x = 2 towards -x, a box
        // spanning -0.5 to 0.5 gives 2.5 and 1.5, swapped to enter at 1.5.
        if (t0 > t1) std::swap(t0, t1);
        tMin = std::max(tMin, t0);
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return -1.0f;
    }
    return tMin;
}

void Mesh::Finish() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vector3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    bounds = Bounds::FromMinMax(lo, hi);
    // Submeshes that ParseObj has already recorded are kept; primitives record none and get one
    // covering all indices.
    if (submeshes.empty() && !indices.empty()) submeshes.push_back({0, uint32_t(indices.size())});
}

namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 12;     // pole to pole

// Appends a triangle, flipped when needed so that its face points along `outward`.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
    // The three vertices must already be in the mesh. A triangle without area has a zero cross
    // product, so it keeps its order and is still appended, as happens at sphere poles and the
    // cone's apex.
    const Vector3 n =
        glm::cross(m.vertices[b].position - m.vertices[a].position, m.vertices[c].position - m.vertices[a].position);
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

uint32_t AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back({p, n, uv});
    return uint32_t(m.vertices.size() - 1);
}

// A flat quad of centre c, half axes u and v, facing n (subdivided `cells` times each way).
void AddFace(Mesh& m, const Vector3& c, const Vector3& u, const Vector3& v, const Vector3& n, int cells = 1) {
    // Indices are offset by the vertices already present, so several faces can go into one mesh.
    const uint32_t base = uint32_t(m.vertices.size());
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            float s = float(i) / float(cells), t = float(j) / float(cells);
            AddVertex(m, c + u * (s * 2 - 1) + v * (t * 2 - 1), n, {s, t});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            // Corners of one cell in a grid of (cells + 1) vertices per row. With cells = 10, i =
            // 2 and j = 1, a, b, d and e are base + 13, 14, 24 and 25.
            uint32_t a = base + uint32_t(j * (cells + 1) + i), b = a + 1, d = a + uint32_t(cells + 1), e = d + 1;
            AddTriangle(m, a, b, e, n);
            AddTriangle(m, a, e, d, n);
        }
}

// Joins consecutive rings of (kSegments + 1) vertices starting at `first`.
void JoinRings(Mesh& m, uint32_t first, int ringCount) {
    // The rings must lie next to each other in the vertex list. No wrap-around is needed, because
    // each ring ends with a copy of its first position.
    const uint32_t stride = kSegments + 1;
    for (int r = 0; r + 1 < ringCount; ++r)
        for (uint32_t s = 0; s < uint32_t(kSegments); ++s) {
            uint32_t a = first + uint32_t(r) * stride + s, b = a + 1, c = a + stride, d = c + 1;
            // Only the direction of this sum matters, as AddTriangle tests just the sign of the
            // dot product.
            Vector3 outward = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal + m.vertices[d].normal;
            AddTriangle(m, a, b, d, outward);
            AddTriangle(m, a, d, c, outward);
        }
}

// One ring of a surface of revolution: radius and height, normal from (radial, up) parts.
void AddRing(Mesh& m, float radius, float y, float normalRadial, float normalUp, float v) {
    // Runs one step past the last segment: 25 vertices for 24 segments. First and last share a
    // position but have u = 0 and u = 1; a shared vertex would squeeze the whole texture backwards
    // into the last quad.
    for (int s = 0; s <= kSegments; ++s) {
        float phi = 2.0f * Math::Pi * float(s) / float(kSegments);
        Vector3 dir{std::cos(phi), 0, std::sin(phi)};
        Vector3 n = Math::Normalized(dir * normalRadial + Vector3(0, normalUp, 0));
        AddVertex(m, dir * radius + Vector3(0, y, 0), n, {float(s) / float(kSegments), v});
    }
}

void AddDisc(Mesh& m, float radius, float y, float facing) {
    // The disc has its own rim vertices instead of reusing the side's, so the flat normal gives a
    // hard edge.
    const Vector3 n{0, facing, 0};
    uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    uint32_t first = uint32_t(m.vertices.size());
    for (int s = 0; s <= kSegments; ++s) {
        float phi = 2.0f * Math::Pi * float(s) / float(kSegments);
        AddVertex(m, {std::cos(phi) * radius, y, std::sin(phi) * radius}, n,
                  {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    for (uint32_t s = 0; s < uint32_t(kSegments); ++s) AddTriangle(m, centre, first + s, first + s + 1, n);
}

// Rings of a sphere of radius r from angle theta0 to theta1 (0 = top), shifted by yOffset.
void AddSphereBand(Mesh& m, float r, float theta0, float theta1, int rings, float yOffset, float v0, float v1) {
    // Adds rings + 1 rings, both end angles included; callers must count them that way for
    // JoinRings.
    for (int i = 0; i <= rings; ++i) {
        float t = float(i) / float(rings);
        float theta = theta0 + (theta1 - theta0) * t;
        AddRing(m, r * std::sin(theta), r * std::cos(theta) + yOffset, std::sin(theta), std::cos(theta),
                v0 + (v1 - v0) * t);
    }
}

void BuildCube(Mesh& m) {
    const std::array<Vector3, 6> normals = {Vec3::Right, Vec3::Left, Vec3::Up, Vec3::Down, Vec3::Forward, Vec3::Back};
    for (const Vector3& n : normals) {
        // u must not be parallel to n, or the cross product below would be zero and the face would
        // collapse. Faces share no vertices, which makes 24 in all and keeps the edges sharp.
        Vector3 u = std::abs(n.y) > 0.5f ? Vec3::Forward : Vec3::Up;
        Vector3 v = glm::cross(n, u);
        AddFace(m, n * 0.5f, u * 0.5f, v * 0.5f, n);
    }
}

void BuildSphere(Mesh& m) {
    AddSphereBand(m, 0.5f, 0, Math::Pi, kRings, 0, 1, 0);
    JoinRings(m, 0, kRings + 1);
}

void BuildCapsule(Mesh& m) {
    // Each half adds 7 rings. Joining all 14 as one run also links the two equators, at y = 0.5
    // and y = -0.5, and that strip is the straight side.
    const int half = kRings / 2;
    AddSphereBand(m, 0.5f, 0, Math::Pi / 2, half, 0.5f, 1.0f, 0.75f);
    AddSphereBand(m, 0.5f, Math::Pi / 2, Math::Pi, half, -0.5f, 0.25f, 0.0f);
    JoinRings(m, 0, 2 * (half + 1));
}

void BuildCylinder(Mesh& m) {
    AddRing(m, 0.5f, 1.0f, 1, 0, 1);
    AddRing(m, 0.5f, -1.0f, 1, 0, 0);
    JoinRings(m, 0, 2);
    AddDisc(m, 0.5f, 1.0f, 1);
    AddDisc(m, 0.5f, -1.0f, -1);
}

void BuildCone(Mesh& m) {
    // Side normals lean up by radius / height (0.5 / 1).
    AddRing(m, 0.0f, 0.5f, 1, 0.5f, 1);
    // The apex is a ring of 25 vertices at one point, each with its own normal, so shading can
    // vary around the tip.
    AddRing(m, 0.5f, -0.5f, 1, 0.5f, 0);
    JoinRings(m, 0, 2);
    AddDisc(m, 0.5f, -0.5f, -1);
}

void BuildPlane(Mesh& m) { AddFace(m, Vec3::Zero, {0, 0, 5}, {5, 0, 0}, Vec3::Up, 10); }
void BuildQuad(Mesh& m) { AddFace(m, Vec3::Zero, {0.5f, 0, 0}, {0, 0.5f, 0}, Vec3::Back); }

// ---- OBJ ----

// A 1-based (or negative, from the end) OBJ index to 0-based; -1 when out of range.
int ObjIndex(const std::string& token, size_t count) {
    if (token.empty()) return -1;
    int i = 0;
    try {
        i = std::stoi(token);
    } catch (...) {
        return -1;
    }
    // `count` is what has been read so far, so negative indices are relative to the face's own
    // line. With count 8, "3" gives 2 and "-1" gives 7, while "0" gives 8 and is rejected.
    int resolved = i > 0 ? i - 1 : int(count) + i;
    return resolved >= 0 && resolved < int(count) ? resolved : -1;
}

struct ObjCorner {
    int v = -1, vt = -1, vn = -1;
    // The order makes the triple a map key, so corners with equal indices share one vertex.
    bool operator<(const ObjCorner& o) const { return std::tie(v, vt, vn) < std::tie(o.v, o.vt, o.vn); }
};

}  // namespace

bool Meshes::BuildPrimitive(const std::string& name, Mesh& out) {
    using Builder = void (*)(Mesh&);
    static const std::map<std::string, Builder, std::less<>> builders = {
        {"cube", BuildCube}, {"sphere", BuildSphere}, {"capsule", BuildCapsule}, {"cylinder", BuildCylinder},
        {"cone", BuildCone}, {"plane", BuildPlane},   {"quad", BuildQuad},
    };
    auto it = builders.find(name);
    if (it == builders.end()) return false;
    // Builders append, and several join rings from vertex 0, so they need an empty mesh. An
    // unknown name returns earlier and leaves `out` untouched.
    out = Mesh{};
    out.name = name;
    it->second(out);
    out.Finish();
    return true;
}

bool Meshes::ParseObj(const std::string& text, Mesh& out, std::string& error) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::map<ObjCorner, uint32_t> corners;
    out.vertices.clear();
    out.indices.clear();
    out.submeshes.clear();
    uint32_t submeshStart = 0;
    auto closeSubmesh = [&] {
        uint32_t end = uint32_t(out.indices.size());
        // Empty ranges are skipped, so "o", "g" and "usemtl" in a row before the first face add no
        // submesh.
        if (end > submeshStart) out.submeshes.push_back({submeshStart, end - submeshStart});
        submeshStart = end;
    };
    // Right-handed files: mirror x into our left-handed space (winding is reversed below to match).
    auto mirror = [](Vector3 v) { return Vector3(-v.x, v.y, v.z); };

    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind) || kind[0] == '#') continue;
        if (kind == "v" || kind == "vn") {
            Vector3 p{0};
            if (!(in >> p.x >> p.y >> p.z)) {
                error = "line " + std::to_string(lineNumber) + ": bad " + kind;
                return false;
            }
            (kind == "v" ? positions : normals).push_back(mirror(p));
        } else if (kind == "vt") {
            // Missing coordinates stay 0; unlike a bad "v" or "vn", they do not fail the parse.
            Vector2 t{0};
            in >> t.x >> t.y;
            uvs.push_back(t);
        } else if (kind == "usemtl" || kind == "g" || kind == "o") {
            closeSubmesh();
        } else if (kind == "f") {
            std::vector<uint32_t> face;
            std::string token;
            while (in >> token) {
                ObjCorner c;
                // Accepts "7", "7/2", "7//3" and "7/2/3". An empty part resolves to -1, meaning
                // absent.
                size_t s1 = token.find('/');
                c.v = ObjIndex(token.substr(0, s1), positions.size());
                if (s1 != std::string::npos) {
                    size_t s2 = token.find('/', s1 + 1);
                    c.vt = ObjIndex(token.substr(s1 + 1, s2 == std::string::npos ? s2 : s2 - s1 - 1), uvs.size());
                    if (s2 != std::string::npos) c.vn = ObjIndex(token.substr(s2 + 1), normals.size());
                }
                // Only the position is required: an unusable uv index falls back to (0, 0), an
                // unusable normal index to the computed normal.
                if (c.v < 0) {
                    error = "line " + std::to_string(lineNumber) + ": face index out of range";
                    return false;
                }
                auto [it, added] = corners.emplace(c, uint32_t(out.vertices.size()));
                if (added)
                    out.vertices.push_back({positions[size_t(c.v)], c.vn >= 0 ? normals[size_t(c.vn)] : Vector3(0),
                                            c.vt >= 0 ? uvs[size_t(c.vt)] : Vector2(0)});
                face.push_back(it->second);
            }
            // Fans the polygon out from its first corner with the last two swapped: a quad 0 1 2 3
            // becomes (0, 2, 1) and (0, 3, 2). Fewer than three corners add nothing.
            for (size_t i = 2; i < face.size(); ++i)
                out.indices.insert(out.indices.end(), {face[0], face[i], face[i - 1]});
        }
    }
    closeSubmesh();
    if (out.indices.empty()) {
        error = "no faces";
        return false;
    }
    // Corners without a normal take the sum of their faces' normals.
    std::vector<Vector3> computed(out.vertices.size(), Vector3(0));
    for (size_t i = 0; i + 2 < out.indices.size(); i += 3) {
        const Vector3 &a = out.vertices[out.indices[i]].position, &b = out.vertices[out.indices[i + 1]].position,
                      &c = out.vertices[out.indices[i + 2]].position;
        // Left unnormalised on purpose: its length is twice the triangle's area, so larger faces
        // weigh more in the sum.
        Vector3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) computed[out.indices[i + size_t(k)]] += n;
    }
    for (size_t i = 0; i < out.vertices.size(); ++i)
        if (Math::SqrMagnitude(out.vertices[i].normal) < 1e-12f) out.vertices[i].normal = Math::Normalized(computed[i]);
    out.Finish();
    return true;
}

const Mesh* Meshes::Get(const std::string& name) {
    // Cached for the run, misses included, so a missing mesh is logged once.
    static std::unordered_map<std::string, std::unique_ptr<Mesh>> cache;
    static uint32_t nextId = 1;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second.get();

    auto mesh = std::make_unique<Mesh>();
    // Primitives come first, so an .obj file named like one is never read.
    bool ok = BuildPrimitive(name, *mesh);
    if (!ok && !name.empty()) {
        const std::string file = SceneManager::AssetsRoot() + "/meshes/" + name + ".obj";
        if (auto text = ReadTextFile(file)) {
            std::string error;
            ok = ParseObj(*text, *mesh, error);
            if (!ok) Log::Error("Mesh " + file + " is broken: " + error);
            mesh->name = name;
        } else {
            Log::Error("Mesh \"" + name + "\" not found (no primitive of that name, no " + file + ")");
        }
    } else if (!ok) {
        Log::Error("Mesh with an empty name");
    }
    // A failed parse can leave a half-filled mesh, which is dropped here so that null is cached.
    // Returned pointers survive later insertions, because the map owns the meshes through
    // unique_ptr.
    if (!ok) mesh.reset();
    else mesh->id_ = nextId++;
    return (cache[name] = std::move(mesh)).get();
}

}  // namespace engine
