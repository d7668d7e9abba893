// OnBecameVisible / OnBecameInvisible against the main camera, with the Null backend.
#include "render_fixture.h"

namespace render_test {
namespace {

// Records the two callbacks in the order they arrive, so a test can check their number as well as
// the last state.
class VisibilityProbe : public Component {
public:
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
    std::vector<std::string> events;
};

class VisibilityTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Default options are enough, as visibility is worked out without reading any pixels.
        ASSERT_TRUE(Graphics::Init({}));
        camera_ = MakeCamera(60);
        renderer_ = MakeObject("cube", Vec3::Zero, Color::White());
        // The probe sits on the renderer's own object and is added before the first frame, so it
        // misses no change.
        probe_ = renderer_->gameObject()->AddComponent<VisibilityProbe>();
    }
    using Events = std::vector<std::string>;

    Camera* camera_ = nullptr;
    MeshRenderer* renderer_ = nullptr;
    VisibilityProbe* probe_ = nullptr;
};

TEST_F(VisibilityTest, EnteringAndLeavingTheViewNotifiesOncePerChange) {
    // Two frames but one event: staying in view is not reported again.
    world_.Frames(2);
    EXPECT_EQ(probe_->events, Events{"visible"});
    EXPECT_TRUE(renderer_->isVisible());

    // Relative to the camera at (0, 10, -10) this is (0, -10, -20). Along its view direction, (0,
    // -0.707, 0.707), that gives about -7.07, which is negative and so behind it.
    renderer_->transform()->SetPosition({0, 0, -30});  // behind the camera
    world_.Frames(2);
    EXPECT_EQ(probe_->events, (Events{"visible", "invisible"}));

    // Just off the left edge, then overlapping it: the bounds count, not the centre.
    const float z = 0;
    // The middle of the view's left edge, at the distance from the camera to the origin: 10 times
    // the square root of 2, about 14.1421.
    const Vector3 leftEdge = camera_->ViewportToWorldPoint({0, 0.5f, 14.1421f});
    // The cube's centre is outside the edge both here and in the next move; only the nearer
    // position lets its bounds reach into view.
    renderer_->transform()->SetPosition(leftEdge + Vector3(-0.9f, 0, z));
    world_.Frame();
    EXPECT_EQ(probe_->events.size(), 2u);
    renderer_->transform()->SetPosition(leftEdge + Vector3(-0.4f, 0, z));
    world_.Frame();
    EXPECT_EQ(probe_->events.back(), "visible");
}

TEST_F(VisibilityTest, DisablingTheRendererOrLosingTheCameraMakesItInvisible) {
    world_.Frame();
    renderer_->SetEnabled(false);
    // No frame has run since the renderer was disabled, so the event comes from SetEnabled itself.
    // The next frame must not add a second one.
    EXPECT_EQ(probe_->events, (Events{"visible", "invisible"}));
    world_.Frame();
    EXPECT_EQ(probe_->events.size(), 2u);
    renderer_->SetEnabled(true);
    world_.Frame();
    EXPECT_EQ(probe_->events.back(), "visible");

    // The renderer stays enabled here. With no active camera left, the change is found on the next
    // frame.
    camera_->gameObject()->SetActive(false);
    world_.Frame();
    EXPECT_EQ(probe_->events.back(), "invisible");
    EXPECT_FALSE(renderer_->isVisible());
}

// A listener that destroys its own object when it becomes visible: the frame goes on.
class SelfDestroyer : public Component {
public:
    void OnBecameVisible() override { Destroy(gameObject()); }
};

TEST_F(VisibilityTest, ListenersMayDestroyTheirObject) {
    MeshRenderer* other = MakeObject("sphere", {1, 0, 0}, Color::White());
    other->gameObject()->AddComponent<SelfDestroyer>();
    // Taken while the object is alive. Once the frames have run only this reference may be asked,
    // because the raw pointer no longer leads to an object.
    Ref<GameObject> ref(other->gameObject());
    world_.Frames(3);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(world_.errors().empty());
}

}  // namespace
}  // namespace render_test
