/*
 * Keeps the list of enabled systems and moves each system's particles in world space. Update hands
 * the frame's time to Simulate, which ages the living particles, then works out from bursts and
 * rate how many are due and has Emit create them. PlaySelf resets the cycle time, burst index and
 * fractional debt that Simulate advances, so playback starts there, while Play, Stop and Clear
 * reach child systems through ForEachSystem.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace engine {
namespace {

// Built on first use, so the order of static initialisation doesn't matter. The pointers are not
// owned: OnDisable and the destructor take them out.
std::vector<ParticleSystem*>& Enabled() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

constexpr float kGravity = 9.81f;

}  // namespace

ParticleSystem::~ParticleSystem() { std::erase(Enabled(), this); }

const std::vector<ParticleSystem*>& ParticleSystem::All() { return Enabled(); }

void ParticleSystem::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void ParticleSystem::OnDisable() { std::erase(Enabled(), this); }

void ParticleSystem::Awake() {
    random_.seed(randomSeed);
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

template <typename Fn>
void ParticleSystem::ForEachSystem(bool withChildren, Fn fn) {
    if (!withChildren || !gameObject()) return fn(this);
    for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(s);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem* s) { s->PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    // A one-shot system that has stopped emitting but still has living particles passes this test
    // and starts a new cycle; those particles stay.
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
    // Simulate walks the bursts with one index and stops at the first later one, so they must be
    // in time order.
    std::stable_sort(bursts.begin(), bursts.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem* s) { s->playing_ = s->emitting_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem* s) { s->particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    const Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rotation = t->rotation();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float cosMax = std::cos(std::clamp(shapeAngle, 0.0f, 180.0f) * Math::Deg2Rad);
    // With 1000 allowed and 990 alive, a request for 25 makes 10; the other 15 are dropped, not
    // owed.
    count = std::min(count, std::max(0, maxParticles - int(particles_.size())));
    for (int i = 0; i < count; ++i) {
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap.
        // At 25 degrees it runs from about 0.906 to 1.
        float cosTheta = 1.0f - unit(random_) * (1.0f - cosMax);
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = unit(random_) * 2.0f * Math::Pi;
        Vector3 direction{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        // The square root keeps the density even over the disc; without it particles would crowd
        // the centre.
        float r = shapeRadius * std::sqrt(unit(random_));
        float rphi = unit(random_) * 2.0f * Math::Pi;
        Vector3 offset{r * std::cos(rphi), r * std::sin(rphi), 0};
        Particle p;
        p.position = origin + rotation * offset;
        p.velocity = rotation * direction * startSpeed;
        // The floor keeps the division by lifetime in Simulate away from zero.
        p.lifetime = std::max(0.001f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Existing particles age and move first; the ones emitted below start at age 0.
    const Vector3 gravity = Vec3::Down * (kGravity * gravityModifier);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float life = Math::Clamp01(p.age / p.lifetime);
        p.size = Math::LerpUnclamped(startSize, endSize, life);
        p.color = Color::Lerp(startColor, endColor, life);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    const float cycle = std::max(0.01f, duration);
    float remaining = dt;
    // A step that crosses the end of a cycle is split there: at 4.9 of 5 seconds, a dt of 0.3 runs
    // 0.1, then 0.2 in the next cycle, so neither cycle's bursts are missed.
    while (emitting_ && remaining > 0) {
        float step = std::min(remaining, cycle - cycleTime_);
        cycleTime_ += step;
        remaining -= step;
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= cycleTime_) Emit(bursts[nextBurst_++].count);
        // At 10 a second and steps of 0.016 the debt grows by 0.16; the seventh step reaches 1.12,
        // emits one particle and keeps 0.12.
        emitDebt_ += std::max(0.0f, rateOverTime) * step;
        int whole = int(emitDebt_);
        emitDebt_ -= float(whole);
        Emit(whole);
        if (cycleTime_ >= cycle - 1e-6f) {
            if (looping) {
                cycleTime_ = 0;
                nextBurst_ = 0;
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
