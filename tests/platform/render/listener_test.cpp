// The audio listener rides on the main camera, including moves made in LateUpdate.
#include "platform/audio/audio.h"
#include "render_fixture.h"

namespace render_test {
namespace {

// Moves its object in LateUpdate, as a follow camera does.
class LateMover : public Component {
public:
    Vector3 target{0};
    void LateUpdate() override { transform()->SetPosition(target); }
};

class ListenerTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        ASSERT_TRUE(Graphics::Init({}));
        GameObject* go = GameObject::Create("Source");
        go->transform()->SetPosition({0, 0, 0});
        source_ = go->AddComponent<AudioSource>();
        source_->SetSpatialBlend(1);
        source_->SetDistances(1, 21);
    }
    AudioSource* source_ = nullptr;
};

TEST_F(ListenerTest, FollowsTheMainCameraEachFrame) {
    Camera* camera = MakeCamera();
    LateMover* mover = camera->gameObject()->AddComponent<LateMover>();
    mover->target = {-5, 0, 0};  // the source 5 to the camera's right
    camera->transform()->SetRotation(Quaternion(1, 0, 0, 0));
    world_.Frame();
    EXPECT_NEAR(source_->EffectiveVolume(), 0.8f, 1e-4f) << "heard from where LateUpdate put the camera";
    EXPECT_GT(source_->EffectivePan(), 0.7f);

    camera->transform()->SetRotation(Math::Euler(0, 180, 0));
    mover->target = {-11, 0, 0};
    world_.Frame();
    EXPECT_NEAR(source_->EffectiveVolume(), 0.5f, 1e-4f);
    EXPECT_LT(source_->EffectivePan(), -0.7f) << "turned round, the source is on the left";

    // Another camera becomes main: the ear moves to it.
    camera->gameObject()->SetTag("Untagged");
    Camera* other = MakeCamera();
    other->transform()->SetPosition({0, 0, 21});
    world_.Frame();
    EXPECT_NEAR(source_->EffectiveVolume(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace render_test
