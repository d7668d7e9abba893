// A surface built from the scene's colliders keeps its bake in the data folder and takes it again for
// the same geometry; a kept bake that is damaged or belongs to other geometry is logged and rebaked.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "nav_test_scene.h"

namespace {

using namespace nav_test;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using testing_support::TestWorld;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// What the surface answers: paths between points round the crate and the nearest points to a few more.
std::vector<Vector3> Answers() {
    const Vector3 points[] = {{-8, 0, -8}, {8, 0, 8}, {-8, 0, 8}, {0, 0, 3}, {3, 0, 0}, {9.5f, 0, -9.5f}};
    std::vector<Vector3> out;
    for (const Vector3& a : points) {
        NavMeshHit hit;
        out.push_back(NavMesh::SamplePosition(a + Vector3(0, 0.5f, 0), 2, hit) ? hit.position : Vector3(-1));
        for (const Vector3& b : points) {
            NavMeshPath path;
            if (NavMesh::CalculatePath(a, b, path)) out.insert(out.end(), path.corners.begin(), path.corners.end());
            out.emplace_back(float(path.corners.size()), float(int(path.status)), 0);
        }
    }
    return out;
}

class NavCacheTest : public ::testing::Test {
protected:
    // A floor with a crate on it under one surface; `crateX` moves the crate (other geometry).
    NavMeshSurface* Scene(float crateX = 0) {
        NavMeshSurface* surface = Surface();
        Floor("Floor", surface->transform(), -10, 10, -10, 10);
        Obstacle("Crate", surface->transform(), crateX - 2, crateX + 1, -1, 2);
        return surface;
    }

    fs::path Folder() const { return world.dataDir() / "navmesh"; }
    std::vector<fs::path> Kept() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(Folder(), ec)) files.push_back(e.path());
        return files;
    }

    TestWorld world;
};

TEST_F(NavCacheTest, TheSameGeometryTakesTheKeptBakeWhichAnswersAsAFreshOne) {
    NavMeshSurface* surface = Scene();
    ASSERT_TRUE(surface->BuildNavMesh());
    const std::vector<Vector3> fresh = Answers();
    ASSERT_EQ(Kept().size(), 1u);
    const fs::path file = Kept()[0];
    const std::string bytes = ReadAll(file);
    // A bake would write the file again.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(file, old);

    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(Answers(), fresh);
    EXPECT_EQ(fs::last_write_time(file), old);

    // A new surface over the same colliders, as at the next start.
    engine::DestroyImmediate(surface->gameObject());
    ASSERT_TRUE(Scene()->BuildNavMesh());
    EXPECT_EQ(Answers(), fresh);
    EXPECT_EQ(fs::last_write_time(file), old);
    EXPECT_EQ(Kept().size(), 1u);
    EXPECT_EQ(ReadAll(file), bytes);
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(NavCacheTest, AKeptBakeThatIsDamagedOrOtherGeometrysIsLoggedAndRebaked) {
    NavMeshSurface* other = Scene(5);
    ASSERT_TRUE(other->BuildNavMesh());
    ASSERT_EQ(Kept().size(), 1u);
    const std::string otherBytes = ReadAll(Kept()[0]);
    engine::DestroyImmediate(other->gameObject());

    NavMeshSurface* surface = Scene();
    ASSERT_TRUE(surface->BuildNavMesh());
    const std::vector<Vector3> fresh = Answers();
    fs::path file;
    for (const fs::path& f : Kept())
        if (ReadAll(f) != otherBytes) file = f;
    ASSERT_FALSE(file.empty());
    const std::string bytes = ReadAll(file);

    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
    };
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut short in the header", [](std::string b) { return b.substr(0, 10); }},
        {"cut short in the data", [](std::string b) { return b.substr(0, b.size() - 7); }},
        {"longer", [](std::string b) { return b + "x"; }},
        {"a changed byte in the data", [](std::string b) { return b[b.size() / 2] ^= 0x40, b; }},
        {"a changed size", [](std::string b) { return b[16] ^= 0x01, b; }},
        {"not a baked surface", [](std::string b) { return std::string(b.size(), 'n'); }},
        {"other geometry's", [&](std::string) { return otherBytes; }},
    };
    for (const Case& c : cases) {
        world.ClearLog();
        WriteAll(file, c.damage(bytes));
        ASSERT_TRUE(surface->BuildNavMesh()) << c.name;
        EXPECT_EQ(Answers(), fresh) << c.name;
        EXPECT_TRUE(world.LoggedError("NavMeshSurface 'Navigation': the baked surface")) << c.name;
        EXPECT_EQ(ReadAll(file), bytes) << c.name;
    }
}

}  // namespace
