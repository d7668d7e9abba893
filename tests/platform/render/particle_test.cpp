// ParticleSystem emission, lifetime, over-life values and the play state.
#include "render_fixture.h"

namespace render_test {
namespace {

// Steps particle systems by hand with fixed times so that counts and positions can be worked out,
// and leaves the stepping to the world's frames in the play-on-awake test alone. Make returns a
// system with a rate of 0 and a lifetime of 1 second, and each test adds its own rate or bursts.
// Particles therefore leave the count only once a run reaches that second, or through Clear.
class ParticleTest : public RenderTest {
protected:
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* go = GameObject::Create("Vfx");
        // The component is added while the object is inactive, so that playOnAwake and the other
        // settings are in place before activation wakes it.
        go->SetActive(false);
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        ps->rateOverTime = 0;
        ps->startLifetime = 1;
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, RateAndBurstsEmitTheRightCounts) {
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        float seconds;
        int expected;
    };
    const Case cases[] = {
        {"rate 10 for 0.5 s", 10, {}, 0.5f, 5},           {"burst at start", 0, {{0, 12}}, 0.1f, 12},
        {"burst later not yet", 0, {{0.5f, 7}}, 0.4f, 0}, {"burst later reached", 0, {{0.5f, 7}}, 0.6f, 7},
        {"rate and burst", 20, {{0.2f, 3}}, 0.25f, 8},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = Make();
        ps->rateOverTime = c.rate;
        ps->bursts = c.bursts;
        ps->Play();
        // The 1e-4 keeps rounding in t from adding a step: 0.25 s takes exactly five. In the last
        // case that emits 20 * 0.25 = 5 particles plus the burst of 3, which makes 8.
        for (float t = 0; t < c.seconds - 1e-4f; t += 0.05f) ps->Simulate(0.05f);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.what;
    }
}

TEST_F(ParticleTest, ParticlesMoveFadeAndDieOverTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->transform()->SetRotation(Math::Euler(-90, 0, 0));  // +z turned to point up
    // With no spread every particle travels along the object's +z, so its height alone shows the
    // distance covered.
    ps->shapeAngle = 0;
    ps->startSpeed = 2;
    ps->startSize = 1;
    ps->endSize = 0;
    ps->startColor = Color::White();
    ps->endColor = Color::White().WithAlpha(0);
    ps->bursts = {{0, 4}};
    ps->looping = false;
    ps->duration = 0.1f;
    ps->Play();
    ps->Simulate(0.05f);
    ASSERT_EQ(ps->particleCount(), 4);
    ps->Simulate(0.5f);
    const Particle& p = ps->particles().front();
    // The first step fires the burst without ageing it, so after 0.5 s the particles are halfway
    // through life: 2 * 0.5 = 1 up, with size and alpha both at 0.5.
    EXPECT_NEAR(p.position.y, 1.0f, 1e-3f);
    EXPECT_NEAR(p.size, 0.5f, 1e-3f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    // The 0.1 s duration is long over, but live particles keep the system playing.
    EXPECT_TRUE(ps->isPlaying());
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "a one-shot system ends when its last particle dies";
}

TEST_F(ParticleTest, StopEndsEmissionClearRemovesAndChildrenFollow) {
    ParticleSystem* parent = Make();
    ParticleSystem* child = Make();
    child->transform()->SetParent(parent->transform());
    parent->rateOverTime = child->rateOverTime = 10;
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // Both systems are stepped here. Ten steps of 0.1 s at 10 per second give 10 particles, none
    // of them old enough to die yet.
    for (int i = 0; i < 10; ++i) {
        parent->Simulate(0.1f);
        child->Simulate(0.1f);
    }
    EXPECT_EQ(child->particleCount(), 10);

    parent->Stop();
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    // Half a second removes the older particles and, with emission stopped, none replace them.
    child->Simulate(0.5f);
    EXPECT_GT(child->particleCount(), 0) << "live particles finish after Stop";
    EXPECT_LT(child->particleCount(), 10);

    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    // Starting the child must not start the parent above it.
    child->Play(false);
    EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticleTest, PlayOnAwakeRunsOnTheFrameStepAndRespectsTheCap) {
    ParticleSystem* ps = Make(true);
    // Set after the system has begun to play, so the frames that follow have to pick up both
    // values.
    ps->rateOverTime = 1000;
    ps->maxParticles = 50;
    EXPECT_TRUE(ps->isPlaying());
    world_.Frames(30);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    // Each call builds a new system, so the seed must not depend on time or on systems made
    // earlier. The angle and radius give the random values something to spread, and the positions
    // are compared exactly.
    auto run = [this] {
        ParticleSystem* ps = Make();
        ps->shapeAngle = 40;
        ps->shapeRadius = 0.5f;
        ps->bursts = {{0, 20}};
        ps->Play();
        ps->Simulate(0.3f);
        std::vector<Vector3> positions;
        for (const Particle& p : ps->particles()) positions.push_back(p.position);
        return positions;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace render_test
