// Loads every scene, template and data asset under assets/ and fails on any error: unknown field,
// wrong type, missing component type or dangling reference.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/registrations.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {

// Collects files from subfolders too. A directory that does not exist gives an empty list, not an
// error.
std::vector<fs::path> JsonFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no fixed order, so sorting keeps failures in the same order on every
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

// Component types are registered before any file is read, since the files name them as text.
struct ContentTest : ::testing::Test {
    testing_support::TestWorld world;
    fs::path root = HANGAR_ASSETS_DIR;
    void SetUp() override { app::RegisterAllComponents(); }
    void ExpectNoErrors(const std::string& what) {
        for (const std::string& e : world.errors()) ADD_FAILURE() << what << ": " << e;
        // Cleared so that the errors of one file are not reported again under the next.
        world.ClearLog();
    }
};

TEST_F(ContentTest, EveryDataAssetLoads) {
    for (const fs::path& file : JsonFiles(root / "data")) {
        // Reading reports into this list, not the world's log, so it is checked here directly.
        std::vector<std::string> errors;
        auto asset = engine::DataAssets::ReadFile(file.string(), file.stem().string(), errors);
        if (file.stem() == "physics_layers") continue;  // read by physics, not a data asset
        EXPECT_NE(asset, nullptr) << file;
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }
}

TEST_F(ContentTest, EveryTemplateInstantiates) {
    fs::path resources = root / "resources";
    for (const fs::path& file : JsonFiles(resources)) {
        // Resources are loaded by path relative to their root, with forward slashes and no
        // extension: a/b.json becomes a/b.
        std::string path = fs::relative(file, resources).replace_extension().generic_string();
        engine::Template t = engine::Resources::Load(path);
        EXPECT_TRUE(t) << path;
        // A template that failed to load is already recorded, so the loop goes on to the next
        // file.
        if (t) {
            EXPECT_NE(engine::Instantiate(t), nullptr) << path;
        }
        ExpectNoErrors(path);
        // Drops the created objects, so each template starts from an empty world.
        engine::Engine::Reset();
    }
}

TEST_F(ContentTest, EverySceneLoads) {
    for (const fs::path& file : JsonFiles(root / "scenes")) {
        // Scenes are loaded by bare file name; any subfolder is left out.
        std::string name = file.stem().string();
        EXPECT_TRUE(engine::SceneManager::LoadScene(name)) << name;
        ExpectNoErrors(name);
        engine::Engine::Reset();
    }
}

}  // namespace
