// Built-in meshes, OBJ reading and mesh look-up by name.
#include <filesystem>
#include <fstream>

#include "render_fixture.h"
#include "support/temp_dir.h"

namespace render_test {
namespace {

// Checks mesh data by arithmetic, without drawing: the size and facing of the built-in shapes, the
// parsing of OBJ text, and the look-up of mesh files by name. Facing is taken from the cross
// product of two triangle edges, which has to point outward or along the stored normal. The
// parsing tests hand ParseObj their own Mesh and error string, while Meshes::Get returns a pointer
// that stays the same between calls, or null after logging a failure.
class MeshTest : public RenderTest {};

TEST_F(MeshTest, PrimitivesHaveTheirUnitSizesAndFaceOutward) {
    struct Case {
        const char* name;
        Vector3 size;
        bool convex;  // else flat, facing `facing`
        Vector3 facing;
    };
    const Case cases[] = {
        {"cube", {1, 1, 1}, true, {}},          {"sphere", {1, 1, 1}, true, {}},
        {"capsule", {1, 2, 1}, true, {}},       {"cylinder", {1, 2, 1}, true, {}},
        {"cone", {1, 1, 1}, true, {}},          {"plane", {10, 0, 10}, false, Vec3::Up},
        {"quad", {1, 1, 0}, false, Vec3::Back},
    };
    for (const Case& c : cases) {
        const Mesh* mesh = Meshes::Get(c.name);
        ASSERT_NE(mesh, nullptr) << c.name;
        EXPECT_NEAR(glm::length(mesh->bounds.size() - c.size), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(glm::length(mesh->bounds.center), 0.0f, 1e-3f) << c.name;
        ASSERT_EQ(mesh->submeshes.size(), 1u) << c.name;
        // The one submesh has to cover the whole index list, or part of the shape would be left
        // out when submeshes are drawn.
        EXPECT_EQ(mesh->submeshes[0].indexCount, mesh->indices.size()) << c.name;
        for (const Vertex& v : mesh->vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << c.name;
        int inward = 0;
        for (size_t i = 0; i < mesh->indices.size(); i += 3) {
            const Vector3 a = mesh->vertices[mesh->indices[i]].position,
                          b = mesh->vertices[mesh->indices[i + 1]].position,
                          d = mesh->vertices[mesh->indices[i + 2]].position;
            const Vector3 n = glm::cross(b - a, d - a);
            // Triangles that collapse to almost no area have no direction to test.
            if (glm::length(n) < 1e-7f) continue;  // pole slivers
            // For a convex shape centred on the origin, a triangle's middle is itself an outward
            // direction: on top of the cube it has y = 0.5, and the normal must point up as well.
            // A flat mesh lies in a plane through the origin, where that dot product would be 0,
            // so its facing is given.
            const Vector3 outward = c.convex ? (a + b + d) / 3.0f : c.facing;
            inward += glm::dot(n, outward) <= 0;
        }
        EXPECT_EQ(inward, 0) << c.name;
    }
}

TEST_F(MeshTest, ObjFacesAreMirroredIntoOurAxesWithTheirWindingKept) {
    // Negative indices count back from the newest vertex. With four vertices, -4, -2 and -1 are 1,
    // 3 and 4, so the two faces together make the square.
    const std::string text =
        "# a square facing +z (towards a right-handed viewer), two materials\n"
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "usemtl a\nf 1/1/1 2/2/1 3/3/1\nusemtl b\nf -4/1/1 -2/3/1 -1/4/1\n";
    Mesh mesh;
    std::string error;
    ASSERT_TRUE(Meshes::ParseObj(text, mesh, error)) << error;
    ASSERT_EQ(mesh.submeshes.size(), 2u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    // x from 0 to 1 becomes -1 to 0, with its middle at -0.5.
    EXPECT_NEAR(mesh.bounds.center.x, -0.5f, 1e-5f) << "x is mirrored";
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                     &c = mesh.vertices[mesh.indices[i + 2]];
        // With x mirrored and the corner order kept, the first face would run (0, 0, 0), (-1, 0,
        // 0), (-1, 1, 0). Its cross product points to -z, against a normal that stays +z, so the
        // corners have to be reordered too.
        EXPECT_GT(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal), 0)
            << "the face still points the way its normal says";
    }
}

TEST_F(MeshTest, ObjWithoutNormalsGetsFaceNormalsAndPolygonsAreFanned) {
    Mesh mesh;
    std::string error;
    // The four corners become two triangles, hence 6 indices. From corner 1, the edges to 4 and 3
    // are (0, 0, 1) and (1, 0, 1), whose cross product is (0, 1, 0), so the face looks up.
    ASSERT_TRUE(Meshes::ParseObj("v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nf 1 4 3 2\n", mesh, error)) << error;
    EXPECT_EQ(mesh.indices.size(), 6u);
    for (const Vertex& v : mesh.vertices) EXPECT_NEAR(glm::dot(v.normal, Vec3::Up), 1.0f, 1e-5f);
}

TEST_F(MeshTest, BrokenObjTextIsRefused) {
    // In order: a face naming vertex 7 when there are two, a vertex without its third coordinate,
    // and vertices with no face at all.
    const std::pair<const char*, const char*> cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 7\n", "out of range"},
        {"v 0 0\n", "bad v"},
        {"v 0 0 0\n# nothing else\n", "no faces"},
    };
    for (const auto& [text, message] : cases) {
        Mesh mesh;
        std::string error;
        EXPECT_FALSE(Meshes::ParseObj(text, mesh, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST_F(MeshTest, NamedMeshesComeFromTheAssetsFolderAndMissingOnesAreLoggedOnce) {
    testing_support::TempDir temp;
    const auto root = temp.path();
    std::filesystem::create_directories(root / "meshes");
    std::ofstream(root / "meshes" / "wedge.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    std::ofstream(root / "meshes" / "broken.obj") << "f 1 2 3\n";
    // Has to come before the look-ups, which resolve a name to meshes/<name>.obj under this root.
    SceneManager::SetAssetsRoot(root.string());

    const Mesh* wedge = Meshes::Get("wedge");
    ASSERT_NE(wedge, nullptr);
    EXPECT_EQ(wedge->indices.size(), 3u);
    EXPECT_EQ(Meshes::Get("wedge"), wedge) << "loaded once";
    // Repeated look-ups with one logged error each show that a failure is remembered, both for a
    // missing file and for one that does not parse.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Meshes::Get("missing_mesh"), nullptr);
        EXPECT_EQ(Meshes::Get("broken"), nullptr);
    }
    int missing = 0, broken = 0;
    for (const std::string& e : world_.errors()) {
        missing += e.find("missing_mesh") != std::string::npos;
        broken += e.find("broken.obj") != std::string::npos;
    }
    EXPECT_EQ(missing, 1);
    EXPECT_EQ(broken, 1);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace render_test
