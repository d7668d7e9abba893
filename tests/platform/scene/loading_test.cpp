/*
 * Writes small JSON scenes, prefabs and data assets into a temporary assets root, loads them
 * through the engine's static managers and checks the objects that come out. The fixture points
 * SceneManager at the new folder and registers the types the JSON names before a test writes its
 * files, because a component is found by its registered name. The managers' state is static and
 * shared between tests, so the caches are emptied at both ends of each one. The tests cover scene
 * switching and its timing, references inside templates, field conversion, activation order and
 * the handling of bad input.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/scene/activation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The values have a gap on purpose to tell a value from a position: Large is the third name but
// must load as 7. The JSON below gives a kind both as a name ("large") and as a number (1, which
// is Small).
enum class Kind { None = 0, Small = 1, Large = 7 };
ENGINE_ENUM(Kind, None, Small, Large)

struct Crate : DataAsset {
    int capacity = 1;
    Kind kind = Kind::None;
    static void Describe(Fields<Crate>& f) { f("capacity", &Crate::capacity)("kind", &Crate::kind); }
};

// Has a member for each sort of field the loader fills. Describe ties a JSON key to each member,
// and a key it doesn't list, such as "bogus" in the bad input test, is logged as unknown while the
// rest of the object still loads.
struct Linker : Component {
    Ref<GameObject> other;
    // In the JSON this needs {"ref": 2, "component": "Linker"}, since an id names an object and
    // not one of its components. A Transform reference such as mount gets by with the id alone.
    Ref<Linker> peer;
    Ref<Transform> mount;
    float speed = 0;
    Kind kind = Kind::None;
    Crate* crate = nullptr;
    Template spawn;
    std::vector<Ref<GameObject>> list;
    static void Describe(Fields<Linker>& f) {
        f("other", &Linker::other)("peer", &Linker::peer)("mount", &Linker::mount)("speed", &Linker::speed);
        f("kind", &Linker::kind)("crate", &Linker::crate)("spawn", &Linker::spawn)("list", &Linker::list);
    }
};

// Writes files under a temporary assets root for one test.
struct LoadingTest : ::testing::Test {
    testing_support::TestWorld world;
    fs::path root;

    void SetUp() override {
        char tmpl[] = "/tmp/hangar-assets-XXXXXX";
        // mkdtemp writes the final name over the X characters, so tmpl has to be a writable array
        // and not a pointer to a literal.
        root = mkdtemp(tmpl);
        // An ofstream doesn't create missing folders, so those that Write uses must exist first.
        for (const char* d : {"scenes", "resources/Prefabs", "data"}) fs::create_directories(root / d);
        SceneManager::SetAssetsRoot(root.string());
        ComponentRegistry::Register<Linker>("Linker");
        DataAssetRegistry::Register<Crate>("Crate");
        DataAssets::Clear();
        Resources::ClearCache();
    }
    void TearDown() override {
        DataAssets::Clear();
        Resources::ClearCache();
        fs::remove_all(root);
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the caller's next line loads it.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

TEST_F(LoadingTest, SceneLoadReplacesTheSceneAndKeepsPersistentObjects) {
    // One.json wraps its objects in {"objects": [...]}, while Two.json is a bare list; both forms
    // must load. Both files use id 1, which is no clash because ids belong to their own file.
    Write("scenes/One.json", R"({"objects": [{"id": 1, "name": "FromOne"}]})");
    Write("scenes/Two.json", R"([{"id": 1, "name": "FromTwo", "transform": {"position": [1, 2, 3]}}])");
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(keeper);
    // A Ref tests false once its object is destroyed, so it can be checked after the switch, when
    // a raw pointer would dangle.
    Ref<GameObject> fromOne(FindObjectByName("FromOne"));
    ASSERT_TRUE(fromOne);

    std::vector<std::string> events;
    int owner = 0;
    // Subscribing after One has loaded keeps "loaded One" out of the list. The address of owner
    // only identifies the subscriber; its value isn't used.
    SceneManager::sceneUnloaded().Subscribe(&owner, [&](Scene* s) { events.push_back("unloaded " + s->name()); });
    SceneManager::sceneLoaded().Subscribe(&owner, [&](Scene* s) { events.push_back("loaded " + s->name()); });
    ASSERT_TRUE(SceneManager::LoadScene("Two"));
    EXPECT_FALSE(fromOne);
    EXPECT_NE(FindObjectByName("Keeper"), nullptr);
    GameObject* two = FindObjectByName("FromTwo");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
    // The old scene is announced as unloaded first, and its name can still be read in that
    // handler.
    EXPECT_EQ(events, (std::vector<std::string>{"unloaded One", "loaded Two"}));
}

TEST_F(LoadingTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
    Write("scenes/One.json", R"([{"id": 1, "name": "FromOne"}])");
    Write("scenes/Two.json", R"([{"id": 1, "name": "FromTwo"}])");
    ASSERT_TRUE(SceneManager::LoadScene("One"));
    struct Loader : Component {
        bool sawOldSceneAfterRequest = false;
        void Update() override {
            // Inside a frame this call only records the request. The next line therefore still
            // finds FromOne, and the switch is done by the time world.Frame() returns.
            SceneManager::LoadScene("Two");
            sawOldSceneAfterRequest = FindObjectByName("FromOne") != nullptr;
        }
    };
    GameObject* go = GameObject::Create("Loader");
    // Without this the switch would destroy the Loader along with scene One, and the flag could
    // not be read through the pointer afterwards.
    DontDestroyOnLoad(go);
    Loader* loader = go->AddComponent<Loader>();
    world.Frame();
    EXPECT_TRUE(loader->sawOldSceneAfterRequest);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
}

TEST_F(LoadingTest, TemplateCopiesReferenceTheirOwnObjects) {
    // Object 1 refers to object 2 before the file has defined it, so references can only be
    // resolved once all objects exist. The comma after the last object is accepted too.
    Write("resources/Prefabs/Pair.json", R"([
        {"id": 1, "name": "Pair", "components": [{"type": "Linker", "other": {"ref": 2}, "peer": {"ref": 2, "component": "Linker"},
                                                  "mount": {"ref": 2}, "list": [{"ref": 1}, {"ref": 2}]}]},
        {"id": 2, "name": "Child", "parent": 1, "components": [{"type": "Linker", "other": {"ref": 1}}]},
    ])");
    Template t = Resources::Load("Prefabs/Pair");
    ASSERT_TRUE(t);
    GameObject* a = Instantiate(t);
    GameObject* b = Instantiate(t);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Ids 1 and 2 must lead to the objects of the same copy: in a, {"ref": 2} is a's child, and in
    // b it is b's child.
    for (GameObject* copy : {a, b}) {
        GameObject* child = copy->transform()->GetChild(0)->gameObject();
        Linker* l = copy->GetComponent<Linker>();
        EXPECT_EQ(l->other.Get(), child);
        EXPECT_EQ(l->peer.Get(), child->GetComponent<Linker>());
        EXPECT_EQ(l->mount.Get(), child->transform());
        ASSERT_EQ(l->list.size(), 2u);
        EXPECT_EQ(l->list[0].Get(), copy);
        EXPECT_EQ(child->GetComponent<Linker>()->other.Get(), copy);
    }
    EXPECT_NE(a->GetComponent<Linker>()->other.Get(), b->GetComponent<Linker>()->other.Get());

    // A clone of a live copy points into the clone, too.
    GameObject* c = Instantiate(a);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetComponent<Linker>()->other.Get(), c->transform()->GetChild(0)->gameObject());
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(LoadingTest, FieldsOfEveryKindLoad) {
    // "large" must match Large although the case differs, which gives the value 7.
    Write("data/BigCrate.json", R"({"type": "Crate", "capacity": 12, "kind": "large"})");
    Write("resources/Prefabs/Box.json", R"([{"id": 1, "name": "Box"}])");
    Write("scenes/S.json", R"([{"id": 1, "name": "A", "layer": "Ground", "components": [
        {"type": "Linker", "speed": 2.5, "kind": 1, "crate": "BigCrate", "spawn": "Prefabs/Box"}]}])");
    ASSERT_TRUE(SceneManager::LoadScene("S"));
    GameObject* a = FindObjectByName("A");
    ASSERT_NE(a, nullptr);
    Linker* l = a->GetComponent<Linker>();
    EXPECT_EQ(l->speed, 2.5f);
    EXPECT_EQ(l->kind, Kind::Small);
    ASSERT_NE(l->crate, nullptr);
    EXPECT_EQ(l->crate->capacity, 12);
    EXPECT_EQ(l->crate->kind, Kind::Large);
    EXPECT_EQ(l->crate, DataAssets::Get<Crate>("BigCrate"));  // loaded once, shared
    EXPECT_EQ(l->spawn.path(), "Prefabs/Box");
    // The scene gives the layer by name, and "Ground" resolves to number 10.
    EXPECT_EQ(a->layer(), 10);
    EXPECT_TRUE(world.errors().empty());
}

// Loads another scene from its Awake, as a start-up object may when the first scene loads.
struct LoadsOnAwake : Component {
    // Awake reads this, so the loader has to fill in the fields before it wakes the component.
    std::string next;
    static void Describe(Fields<LoadsOnAwake>& f) { f("next", &LoadsOnAwake::next); }
    void Awake() override { SceneManager::LoadScene(next); }
};

TEST_F(LoadingTest, ALoadAskedForDuringALoadRunsAfterIt) {
    ComponentRegistry::Register<LoadsOnAwake>("LoadsOnAwake");
    Write("scenes/First.json",
          R"([{"id": 1, "name": "Starter", "components": [{"type": "LoadsOnAwake", "next": "Second"}]},
                                   {"id": 2, "name": "Sibling"}])");
    Write("scenes/Second.json", R"([{"id": 1, "name": "FromSecond"}])");
    ASSERT_TRUE(SceneManager::LoadScene("First"));
    // No frame is run here. First finishes loading, then the request made by Starter's Awake is
    // carried out, all before the outer LoadScene returns.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_NE(FindObjectByName("FromSecond"), nullptr);
    EXPECT_EQ(FindObjectByName("Starter"), nullptr);
    EXPECT_EQ(FindObjectByName("FromSecond")->scene(), SceneManager::GetActiveScene());
    EXPECT_TRUE(world.errors().empty());
}

// Counts its own lifecycle calls; `log` gathers "name:awake" and "name:enable" in call order.
struct Recorder : Component {
    // The list is static and outlives the scene and the test, so a test must clear it before it
    // loads anything that records.
    static std::vector<std::string>& log() {
        static std::vector<std::string> lines;
        return lines;
    }
    void Awake() override { log().push_back(gameObject()->name() + ":awake"); }
    void OnEnable() override { log().push_back(gameObject()->name() + ":enable"); }
};

// Sets the scene up from its Awake, as a scene root does, and notes what was ready by then.
struct SetsUpOnAwake : Component {
    static std::vector<std::string>& seen() {
        static std::vector<std::string> lines;
        return lines;
    }
    void Awake() override {
        // Wakes and enables everything below the root at once, instead of after the root's own
        // Awake. The log is then copied, so that later entries don't reach seen().
        CompleteActivationBelow(gameObject());
        seen() = Recorder::log();
    }
};

TEST_F(LoadingTest, ARootThatSetsUpFromItsAwakeCanFinishTheActivationBelowItFirst) {
    ComponentRegistry::Register<Recorder>("Recorder");
    ComponentRegistry::Register<SetsUpOnAwake>("SetsUpOnAwake");
    Recorder::log().clear();
    // SetsUpOnAwake comes before the root's Recorder, so that Recorder is still asleep during the
    // set-up. Off is inactive and records nothing; Muted is active with a disabled component, so
    // it wakes but is never enabled.
    Write("scenes/Root.json", R"([
        {"id": 1, "name": "Root", "components": [{"type": "SetsUpOnAwake"}, {"type": "Recorder"}]},
        {"id": 2, "name": "Child", "parent": 1, "components": [{"type": "Recorder"}]},
        {"id": 3, "name": "Grandchild", "parent": 2, "components": [{"type": "Recorder"}]},
        {"id": 4, "name": "Off", "parent": 1, "active": false, "components": [{"type": "Recorder"}]},
        {"id": 5, "name": "Muted", "parent": 1, "components": [{"type": "Recorder", "enabled": false}]}])");
    // The copy in seen() has five entries; the full log has seven, the last two coming from the
    // root's own Recorder.
    ASSERT_TRUE(SceneManager::LoadScene("Root"));
    // The root's own later components wake after its set-up, as they would have.
    EXPECT_EQ(SetsUpOnAwake::seen(), (std::vector<std::string>{"Child:awake", "Child:enable", "Grandchild:awake",
                                                               "Grandchild:enable", "Muted:awake"}));
    EXPECT_EQ(Recorder::log(),
              (std::vector<std::string>{"Child:awake", "Child:enable", "Grandchild:awake", "Grandchild:enable",
                                        "Muted:awake", "Root:awake", "Root:enable"}))
        << "each ran once, and the object authored inactive not at all";
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(LoadingTest, BadInputIsLoggedWithFileAndObjectAndTheGameGoesOn) {
    Write("scenes/Good.json", R"([{"id": 1, "name": "Survivor"}])");
    Write("scenes/Broken.json", R"([{"id": 1, "name": )");
    // The file is valid JSON with faults only in its contents, so the load succeeds. The last
    // object uses a template that contains itself, and loading it has to come to an end.
    Write("scenes/Typed.json", R"([{"id": 1, "name": "Wrong", "components": [
        {"type": "Linker", "speed": "fast", "bogus": 1, "other": {"ref": 99}}, {"type": "NoSuchThing"}]},
        {"id": 2, "name": 5, "components": [{"type": "Linker", "other": {"external": ["a", 1]}}]},
        {"id": 3, "name": "Loop", "template": "Prefabs/Loop"}])");
    Write("resources/Prefabs/Loop.json",
          R"([{"id": 1, "name": "Loop"}, {"id": 2, "template": "Prefabs/Loop", "parent": 1}])");
    ASSERT_TRUE(SceneManager::LoadScene("Good"));

    struct Case {
        const char* scene;
        bool loads;
        std::vector<std::string> messages;
    };
    // The failing loads come first, while Good is active, so Survivor shows that a failed load
    // leaves the current scene alone. Typed does load and replaces Good, so it has to be last.
    const Case cases[] = {
        {"Missing", false, {"Missing.json"}},
        {"Broken", false, {"Broken.json"}},
        {"Typed",
         true,
         {"Typed.json: object 'Wrong': field 'Linker.speed': expected a number", "unknown field 'bogus'",
          "dangling reference to id 99", "unknown component type 'NoSuchThing'"}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that an error from an earlier one can't satisfy this one's
        // check.
        world.ClearLog();
        EXPECT_EQ(SceneManager::LoadScene(c.scene), c.loads) << c.scene;
        for (const std::string& m : c.messages) EXPECT_TRUE(world.LoggedError(m)) << c.scene << ": " << m;
        if (!c.loads) {
            EXPECT_NE(FindObjectByName("Survivor"), nullptr) << c.scene;
        }
    }
    // The object with bad fields still exists, with defaults where the fields were bad.
    GameObject* wrong = FindObjectByName("Wrong");
    ASSERT_NE(wrong, nullptr);
    EXPECT_EQ(wrong->GetComponent<Linker>()->speed, 0.0f);

    // The log must be empty here because the number of errors is checked: two failed loads of the
    // same path give one message.
    world.ClearLog();
    EXPECT_FALSE(Resources::Load("Prefabs/Nope"));
    EXPECT_FALSE(Resources::Load("Prefabs/Nope"));
    EXPECT_EQ(world.errors().size(), 1u);  // logged once
    EXPECT_EQ(Instantiate(Template()), nullptr);
}

}  // namespace
