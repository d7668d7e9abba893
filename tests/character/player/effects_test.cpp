/*
 * Runs the character's effects and the HUD joystick in a test world and checks which particle
 * systems play and where objects end up. The fixture fills a controller with effect templates
 * while its object is inactive; activation then makes the copies that the tests start, stop and
 * count as the world steps. One test sends animation messages by name instead and finds the
 * spawned copies by their object names. The joystick test sends touches through the event hub and
 * compares local positions measured from the middle of the screen.
 */
#include <vector>

#include "character/character_vfx.h"
#include "character/joystick_controller.h"
#include "platform/input/screen.h"
#include "platform/render/particle_system.h"
#include "platform/scene/resources.h"
#include "player_test_support.h"

namespace game::player_tests {
namespace {

using engine::Vector2;
using engine::Vector3;

// Takes the bare prefab name, since the folder is prepended here: "VFX_Car" loads
// "Prefabs/Characters/Vfx/VFX_Car".
const engine::Template Effect(const char* name) {
    return engine::Resources::Load(std::string("Prefabs/Characters/Vfx/") + name);
}

struct EffectsTest : PlayerWorld {
    // Each list repeats a single prefab, so a count of 3 gives three separate copies to choose
    // from.
    CharacterVfxController* MakeController(int utilizerEffects, int carEffects) {
        engine::GameObject* go = engine::GameObject::Create("Model");
        // The copies are made on activation, so the root and the lists have to be filled while the
        // object is still inactive.
        go->SetActive(false);
        auto* vfx = go->AddComponent<CharacterVfxController>();
        vfx->effectsRoot = engine::GameObject::Create("EffectsRoot", go->transform())->transform();
        for (int i = 0; i < utilizerEffects; ++i) vfx->utilizerEffects.push_back(Effect("VFX_Utilizer"));
        for (int i = 0; i < carEffects; ++i) vfx->carEffects.push_back(Effect("VFX_Car"));
        vfx->boxesCollectEffect = Effect("VFX_Collect");
        go->SetActive(true);
        return vfx;
    }
    // Tests the reference before the system, so an entry whose particle system is gone counts as
    // not playing.
    static int Playing(const std::vector<engine::Ref<engine::ParticleSystem>>& list) {
        int n = 0;
        for (const auto& p : list) n += p && p->isPlaying();
        return n;
    }
};

TEST_F(EffectsTest, CreationPutsACopyOfEveryEffectUnderTheEffectsRoot) {
    CharacterVfxController* vfx = MakeController(2, 1);
    ASSERT_EQ(vfx->utilizerParticles.size(), 2u);
    ASSERT_EQ(vfx->carParticles.size(), 1u);
    ASSERT_TRUE(vfx->collectParticles);
    EXPECT_EQ(vfx->collectParticles->transform()->parent(), vfx->effectsRoot.Get());
    // Two utilizer copies, one car copy and one collect copy make 4 children.
    EXPECT_EQ(vfx->effectsRoot->childCount(), 4u);
}

TEST_F(EffectsTest, TheCollectEffectStartsOnTrueKeepsPlayingOnTrueAndStopsOnFalse) {
    CharacterVfxController* vfx = MakeController(0, 0);
    engine::ParticleSystem* collect = vfx->collectParticles.Get();
    EXPECT_FALSE(collect->isPlaying());
    vfx->PlayVfx(true);
    EXPECT_TRUE(collect->isPlaying());
    world.Frame();
    vfx->PlayVfx(true);  // a new run while the effect plays: it keeps playing
    EXPECT_TRUE(collect->isPlaying());
    vfx->PlayVfx(false);
    EXPECT_FALSE(collect->isPlaying());
    // Stopping an effect that is already stopped must leave it stopped.
    vfx->PlayVfx(false);
    EXPECT_FALSE(collect->isPlaying());
}

TEST_F(EffectsTest, BinAndCarEffectsPlayOneOfTheirListAfterSixTenthsOfRealTime) {
    CharacterVfxController* vfx = MakeController(3, 2);
    engine::Time::SetTimeScale(0.25f);  // real time: the scale does not stretch the delay
    vfx->PlayUtilizerVfx();
    vfx->PlayCarVfx();
    // 0.56 s falls short of 0.6 s and 0.56 + 0.08 = 0.64 s passes it. A delay stretched by the
    // 0.25 scale would last 0.6 / 0.25 = 2.4 s and fail the second pair of checks.
    world.Step(0.56f);
    EXPECT_EQ(Playing(vfx->utilizerParticles), 0);
    EXPECT_EQ(Playing(vfx->carParticles), 0);
    world.Step(0.08f);
    EXPECT_EQ(Playing(vfx->utilizerParticles), 1);
    EXPECT_EQ(Playing(vfx->carParticles), 1);
    // The scale is global, so it goes back to 1 before other tests run. The checks above are
    // EXPECTs, so this line is reached even when they fail.
    engine::Time::SetTimeScale(1);
}

TEST_F(EffectsTest, EmptyListsPlayNothingAndAGoneControllerDropsItsDelayedEffect) {
    CharacterVfxController* empty = MakeController(0, 0);
    empty->PlayUtilizerVfx();
    empty->PlayCarVfx();
    // One second is longer than the 0.6 s delay, so a pending effect would have started by now.
    world.Step(1);

    CharacterVfxController* vfx = MakeController(1, 1);
    // The copy hangs below the model, so this reference must turn false once the model is
    // destroyed.
    const engine::Ref<engine::ParticleSystem> bin = vfx->utilizerParticles.front();
    vfx->PlayUtilizerVfx();
    engine::Destroy(vfx->gameObject());
    world.Step(1);
    EXPECT_FALSE(bin);
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(EffectsTest, AnimationClipMessagesSpawnTheEffectsAtTheirAnchorsWithoutAParent) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    auto* spawner = model->AddComponent<CharacterVfxSpawner>();
    spawner->vfx1 = Effect("VFX_Car");
    spawner->vfx2 = Effect("VFX_Utilizer");
    engine::GameObject* foot = engine::GameObject::Create("Foot", model->transform());
    // The anchor is moved and turned so that a copy left at the origin or without rotation fails
    // the checks below.
    foot->transform()->SetPosition({1, 0, 2});
    foot->transform()->SetRotation(engine::Math::Euler(0, 90, 0));
    spawner->spawnPosition1 = foot->transform();
    spawner->spawnPosition2 = model->transform();

    EXPECT_TRUE(model->SendMessage("SpawnVfx1"));
    const auto* copy = engine::FindObjectByName("VFX_Car");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_NEAR(glm::length(copy->transform()->position() - Vector3(1, 0, 2)), 0, 1e-4f);
    // A yaw of 90 degrees turns the forward axis from +Z to +X.
    EXPECT_NEAR(glm::length(copy->transform()->forward() - Vector3(1, 0, 0)), 0, 1e-4f);
    EXPECT_TRUE(model->SendMessage("SpawnVfx2"));
    EXPECT_NE(engine::FindObjectByName("VFX_Utilizer"), nullptr);
}

// ---------------------------------------------------------------- HUD joystick

TEST_F(EffectsTest, TheJoystickMovesUnderTheFingerAndItsKnobFollowsTheDragWithinItsReach) {
    engine::GameObject* go = engine::GameObject::Create("Joystick");
    // Set before the component is added, because the joystick records this position as its default
    // when it is created.
    go->transform()->SetLocalPosition({0, -300, 0});
    auto* joystick = go->AddComponent<JoystickController>();
    joystick->pointer = engine::GameObject::Create("Knob", go->transform())->transform();
    joystick->maxPointerDistance = 100;
    EXPECT_EQ(joystick->defaultPosition, Vector3(0, -300, 0));

    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    Events().StartTouch({w / 4, h / 2});
    // The touch at (w/4, h/2) minus the screen's middle (w/2, h/2) gives (-w/4, 0).
    EXPECT_NEAR(go->transform()->localPosition().x, -w / 4, 1e-3f);
    EXPECT_NEAR(go->transform()->localPosition().y, 0, 1e-3f);
    Events().Drag({w / 4 + 30, h / 2 + 40});
    EXPECT_NEAR(glm::length(joystick->pointer->localPosition() - Vector3(30, 40, 0)), 0, 1e-3f);
    // The drag is (300, 400), 500 long. Cut to the reach of 100 it becomes (60, 80), while the
    // earlier (30, 40) is 50 long and passes unchanged.
    Events().Drag({w / 4 + 300, h / 2 + 400});  // beyond the reach: clamped along the drag
    EXPECT_NEAR(glm::length(joystick->pointer->localPosition() - Vector3(60, 80, 0)), 0, 1e-3f);
    Events().EndTouch({w / 4 + 300, h / 2 + 400});
    EXPECT_EQ(joystick->pointer->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, -300, 0));

    // Disabled, it hears nothing.
    joystick->SetEnabled(false);
    // A joystick that still listened would have moved to the screen's corner.
    Events().StartTouch({0, 0});
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, -300, 0));
}

}  // namespace
}  // namespace game::player_tests
