/*
 * Runs objects through world frames and compares the callbacks they receive, in order, with
 * expected lists. Probe components append "tag.Callback" to one global log; tests clear it between
 * stages so that each comparison covers only the latest step. Destroy() takes effect at the end of
 * a frame, so tests hold a Ref to learn whether an object is gone and leave raw pointers alone
 * after that. Further checks cover component lookup, reparenting, the compile-time detection of
 * per-frame hooks, and teardown while objects change parents or refer to one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

using engine::Component;
using engine::Destroy;
using engine::GameObject;
using engine::Ref;

namespace {

// Global, so that callbacks, destructors and tests all write to and read from one sequence. The
// order of its entries is what is tested.
std::vector<std::string> gLog;

// The tag is read each time a callback runs, so it has to be set before the first callback that
// should carry it.
struct Probe : Component {
    std::string tag = "p";
    void Awake() override { gLog.push_back(tag + ".Awake"); }
    void OnEnable() override { gLog.push_back(tag + ".OnEnable"); }
    void Start() override { gLog.push_back(tag + ".Start"); }
    void Update() override { gLog.push_back(tag + ".Update"); }
    void LateUpdate() override { gLog.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(tag + ".OnDestroy"); }
};

// Only Awake: must never join the per-frame lists.
struct Quiet : Component {
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// Logs when its memory goes, after every callback.
struct Freed : Probe {
    // This body runs before the base class and its tag are destroyed, so the tag can still be
    // read.
    ~Freed() override { gLog.push_back(tag + ".freed"); }
};

struct LifecycleTest : ::testing::Test {
    testing_support::TestWorld world;
    void SetUp() override { gLog.clear(); }
    // Switching the object back on runs Awake and OnEnable under the right tag, and an object that
    // was inactive stays so. If the object already has awake components, they go through OnDisable
    // and OnEnable as well.
    Probe* AddProbe(GameObject* go, const std::string& tag) {
        // The tag must be known before Awake, so add to an inactive object first.
        bool wasActive = go->activeSelf();
        go->SetActive(false);
        Probe* p = go->AddComponent<Probe>();
        p->tag = tag;
        go->SetActive(wasActive);
        return p;
    }
};

TEST_F(LifecycleTest, CreationEnableStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    AddProbe(go, "a");
    // Both callbacks have run before any frame; Start waits for the first one.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    gLog.clear();
    world.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    gLog.clear();
    world.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeRunsOnActivationEvenWhenTheComponentIsDisabled) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    Probe* p = go->AddComponent<Probe>();
    p->SetEnabled(false);
    EXPECT_TRUE(gLog.empty());
    go->SetActive(true);
    // Activating the object wakes the component but holds OnEnable back, because the component
    // itself is disabled.
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.Awake"}));
    world.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.Awake"}));  // no Start while disabled
    // OnEnable follows at once, while Start and the updates come with the next frame. Awake is not
    // repeated.
    p->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentOnActiveObjectSkipsUpdatesOnly) {
    GameObject* go = GameObject::Create("A");
    Probe* p = AddProbe(go, "a");
    world.Frame();
    gLog.clear();
    p->SetEnabled(false);
    world.Frame();
    // The OnDisable comes from SetEnabled(false); the frame after it adds nothing.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnDisable"}));
    EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_FALSE(p->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DestructionAtEndOfFrameTakesChildrenAndNullsRefs) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    AddProbe(parent, "p");
    Probe* c = AddProbe(child, "c");
    Ref<GameObject> childRef(child);
    Ref<Probe> probeRef(c);
    world.Frame();
    gLog.clear();

    // Calls Destroy in the middle of the update pass, to show what the target still receives in
    // that frame.
    struct Killer : Component {
        GameObject* target;
        void Update() override {
            Destroy(target);
            gLog.push_back("kill");
        }
    };
    GameObject* k = GameObject::Create("Killer");
    // The target has no initial value, so it is set here, before the first frame can run Update.
    k->AddComponent<Killer>()->target = parent;
    world.Frame();  // Killer starts and destroys; parent and child still update this frame
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    // Destroy() only marks the parent. Both objects had updated before the killer, which was
    // created last, and they still get LateUpdate. Then OnDisable runs for parent and child before
    // OnDestroy runs for either.
    std::vector<std::string> expected = {"p.Update",    "c.Update",    "kill",        "p.LateUpdate", "c.LateUpdate",
                                         "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"};
    EXPECT_EQ(gLog, expected);
}

TEST_F(LifecycleTest, ObjectsStayUntilTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the frame ends
    world.Frame();
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 0.4 seconds fall short of the 0.5 second delay; the next step brings the total to 0.6 and
    // passes it.
    world.Step(0.4f);
    EXPECT_TRUE(ref);
    world.Step(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildren) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    AddProbe(child, "c");
    gLog.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched, which is why reactivating the parent is enough to enable
    // it again.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentDestroyLeavesTheObject) {
    GameObject* go = GameObject::Create("A");
    Probe* p = AddProbe(go, "a");
    Ref<Probe> ref(p);
    world.Frame();
    gLog.clear();
    Destroy(p);
    world.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    // A destroyed component still gets the updates of the current frame and is disabled and
    // destroyed at its end. The object itself stays and just no longer finds it.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ExceptionInOneCallbackIsLoggedAndTheLoopGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("No trash bin for X"); }
    };
    GameObject* bad = GameObject::Create("Bad");
    bad->AddComponent<Thrower>();
    // Created after the throwing object, so its update comes after the exception and shows that
    // the pass was not cut short.
    AddProbe(GameObject::Create("Good"), "g");
    world.Frame();
    EXPECT_TRUE(world.LoggedError("No trash bin for X"));
    // The log entry has to name the object in quotes as well as carry the exception's text.
    EXPECT_TRUE(world.LoggedError("'Bad'"));
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "g.Update"), gLog.end());
}

TEST_F(LifecycleTest, ComponentLookupInHierarchyOrder) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    GameObject* a1 = GameObject::Create("A1", a->transform());
    Quiet* qa1 = a1->AddComponent<Quiet>();
    Quiet* qb = b->AddComponent<Quiet>();
    // B is a direct child and A1 a grandchild, yet A1's component comes first, because A's whole
    // branch is searched before B.
    EXPECT_EQ(root->GetComponentInChildren<Quiet>(), qa1);  // depth first
    EXPECT_EQ(root->GetComponentsInChildren<Quiet>(), (std::vector<Quiet*>{qa1, qb}));
    a->SetActive(false);
    // Inactive branches are skipped unless the lookup is called with true.
    EXPECT_EQ(root->GetComponentInChildren<Quiet>(), qb);
    EXPECT_EQ(root->GetComponentInChildren<Quiet>(true), qa1);
    // The search upwards begins at the object itself, so it finds its own component.
    EXPECT_EQ(a1->GetComponentInParent<Quiet>(true), qa1);
    // Switching a parent off does not cause a second Awake.
    EXPECT_EQ(qa1->awakes, 1);
}

TEST_F(LifecycleTest, ReparentingKeepsOrResetsWorldPlacement) {
    GameObject* p = GameObject::Create("P");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    GameObject* c = GameObject::Create("C");
    c->transform()->SetPosition({12, 0, 0});
    c->transform()->SetParent(p->transform(), true);
    EXPECT_NEAR(c->transform()->position().x, 12, 1e-5);
    // The world position is kept, so the local one is worked out anew: (12 - 10) / 2 = 1, with the
    // parent at 10 and scale 2.
    EXPECT_NEAR(c->transform()->localPosition().x, 1, 1e-5);
    GameObject* d = GameObject::Create("D");
    d->transform()->SetPosition({1, 0, 0});
    d->transform()->SetParent(p->transform(), false);
    // Here the local position (1, 0, 0) is kept and read in the parent's space: 10 + 2 x 1 = 12.
    EXPECT_NEAR(d->transform()->position().x, 12, 1e-5);
    p->transform()->SetRotation(engine::Math::Euler(0, 90, 0));
    EXPECT_NEAR(d->transform()->position().z, -2, 1e-4);  // +x rotated 90 degrees about y
    // The child turns with its parent, so its forward axis goes from +z to +x.
    EXPECT_NEAR(d->transform()->forward().x, 1, 1e-4);
}

}  // namespace

namespace hook_lists {

using engine::HookFixedUpdate;
using engine::HookLateUpdate;
using engine::HooksOf;
using engine::HookUpdate;

struct None : Component {};
struct Ticks : Component {
    void Update() override {}
};
struct Late : Ticks {
    void LateUpdate() override {}
};
// A hand-driven advance that hides Update() is not a per-frame hook.
struct Manual : Component {
    void Update(float) {}
};
struct InheritsTicks : Ticks {};

// These checks run at compile time: a hook that is wrongly detected stops the build. An inherited
// override counts as much as one's own, as Late and InheritsTicks show.
static_assert(HooksOf<None>() == 0);
static_assert(HooksOf<Ticks>() == HookUpdate);
static_assert(HooksOf<Late>() == (HookUpdate | HookLateUpdate));
static_assert(HooksOf<Manual>() == 0);
static_assert(HooksOf<InheritsTicks>() == HookUpdate);
// Each hook has a bit of its own, so having Update does not imply FixedUpdate.
static_assert((HooksOf<Ticks>() & HookFixedUpdate) == 0);

}  // namespace hook_lists

namespace {

// Leaves its parent when it is switched off, as a pooled object does.
struct ReturnsToPool : Component {
    engine::Transform* pool = nullptr;
    // Changes the parent's list of children while the parent may still be going through it to
    // disable them. Without a pool the object stays where it is.
    void OnDisable() override {
        if (pool) transform()->SetParent(pool);
    }
};

TEST_F(LifecycleTest, AChildLeavingDuringItsParentsDisableDoesNotHideItsSibling) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        GameObject* pool = GameObject::Create("Pool");
        GameObject* parent = GameObject::Create("Parent");
        GameObject* leaver = GameObject::Create("Leaver", parent->transform());
        leaver->AddComponent<ReturnsToPool>()->pool = pool->transform();
        // Created after the leaver, so it is the child that would be passed over if the list
        // closed up behind the one that left.
        GameObject* sibling = GameObject::Create("Sibling", parent->transform());
        Probe* probe = AddProbe(sibling, "s");
        world.Frame();
        gLog.clear();
        if (destroy) Destroy(parent);
        else parent->SetActive(false);
        world.Frame();
        // The leaver is expected to be alive in both rounds: by moving to the pool it also escapes
        // the destruction of its old parent.
        EXPECT_EQ(leaver->transform()->parent(), pool->transform());
        EXPECT_NE(std::find(gLog.begin(), gLog.end(), "s.OnDisable"), gLog.end());
        // In the destroy round the probe has been freed, so its pointer may be used only after a
        // deactivation.
        if (!destroy) {
            EXPECT_FALSE(probe->isActiveAndEnabled());
        }
        gLog.clear();
        world.Frame();  // a freed or hidden sibling must not update
        EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "s.Update"), 0);
        // Clears up for the next round. The leaver goes with the pool, and the parent is still
        // there only if it was just deactivated.
        Destroy(pool);
        if (!destroy) Destroy(parent);
        world.Frame();
    }
}

// A callback of the teardown may reach any object of it: every object has had OnDisable, then every
// one OnDestroy, before the first is freed, whichever root or scene it is in.
TEST_F(LifecycleTest, TeardownRunsEachPassOverEveryObjectBeforeFreeingAny) {
    struct Case {
        const char* name;
        void (*destroy)(GameObject* first, GameObject* second);
    };
    // The lambdas capture nothing, so they convert to the plain function pointers of Case.
    const Case cases[] = {
        {"world reset", [](GameObject*, GameObject*) { engine::World::Get().Reset(); }},
        {"one root destroyed now", [](GameObject* first, GameObject*) { engine::DestroyImmediate(first); }},
    };
    for (const Case& c : cases) {
        engine::World::Get().Reset();
        GameObject* first = GameObject::Create("First");
        GameObject* second = GameObject::Create("Second");
        // Puts the second root apart from the first one's scene, so the reset has to order its
        // passes across both.
        engine::DontDestroyOnLoad(second);
        GameObject* under = GameObject::Create("Under", first->transform());
        // Tags are set while the object is inactive, for the same reason as in AddProbe, so that
        // Awake already logs the right one.
        for (auto [go, tag] : {std::pair{first, "a"}, std::pair{under, "b"}, std::pair{second, "c"}}) {
            go->SetActive(false);
            go->AddComponent<Freed>()->tag = tag;
            go->SetActive(true);
        }
        gLog.clear();
        // No frame runs afterwards, so the whole teardown, freeing included, must be finished when
        // this call returns.
        c.destroy(first, second);
        auto last = [](const std::string& pass) {
            size_t at = 0;
            for (size_t i = 0; i < gLog.size(); ++i)
                if (gLog[i].ends_with(pass)) at = i;
            return at;
        };
        // Gives the log's size when no entry matches. A teardown that freed nothing would then
        // pass the order check, but the count below would catch it.
        auto first_of = [](const std::string& pass) {
            for (size_t i = 0; i < gLog.size(); ++i)
                if (gLog[i].ends_with(pass)) return i;
            return gLog.size();
        };
        EXPECT_LT(last(".OnDisable"), first_of(".OnDestroy")) << c.name;
        EXPECT_LT(last(".OnDestroy"), first_of(".freed")) << c.name;
        const size_t freed =
            size_t(std::count_if(gLog.begin(), gLog.end(), [](const std::string& e) { return e.ends_with(".freed"); }));
        // The reset frees all three objects. Destroying the first root takes only itself and its
        // child, which makes two.
        EXPECT_EQ(freed, std::string(c.name) == "world reset" ? 3u : 2u) << c.name;
    }
}

}  // namespace
