// ParticleSystem: camera-facing quads emitted from the object, simulated on the frame step.
//
// Emission: `rateOverTime` particles a second while playing, plus `bursts` ({"time", "count"}, from
// the start of each cycle of `duration` seconds; a looping system starts a new cycle after each
// duration, a one-shot one stops emitting after one). Each particle leaves the object's position
// (within `shapeRadius`) along its +z, spread up to `shapeAngle` degrees, at `startSpeed`, lives
// `startLifetime` seconds, falls by `gravityModifier` times 9.81, and goes from `startSize` and
// `startColor` to `endSize` and `endColor` over its life. Particles live in world space.
//
// Play/Stop/Clear act on child systems too unless told otherwise. Stop ends emission and lets live
// particles finish; isPlaying is true from Play until Stop, or for a one-shot system until its
// cycle has ended and its last particle died. Simulation uses Time::deltaTime and a seeded random
// sequence (same seed, same particles). At most `maxParticles` are alive.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/math.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace engine {

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    static void Describe(Fields<ParticleBurst>& f) { f("time", &ParticleBurst::time)("count", &ParticleBurst::count); }
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleSystem final : public Component {
public:
    ~ParticleSystem() override;

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.3f;
    float endSize = 0.3f;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    float shapeAngle = 25.0f;
    float shapeRadius = 0.0f;
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    uint32_t randomSeed = 1;

    static void Describe(Fields<ParticleSystem>& f) {
        f("playOnAwake", &ParticleSystem::playOnAwake)("looping", &ParticleSystem::looping)(
            "duration", &ParticleSystem::duration)("startLifetime", &ParticleSystem::startLifetime)(
            "startSpeed", &ParticleSystem::startSpeed)("startSize", &ParticleSystem::startSize)(
            "endSize", &ParticleSystem::endSize)("startColor", &ParticleSystem::startColor)(
            "endColor", &ParticleSystem::endColor)("rateOverTime", &ParticleSystem::rateOverTime)(
            "bursts", &ParticleSystem::bursts)("shapeAngle", &ParticleSystem::shapeAngle)(
            "shapeRadius", &ParticleSystem::shapeRadius)("gravityModifier", &ParticleSystem::gravityModifier)(
            "maxParticles", &ParticleSystem::maxParticles)("randomSeed", &ParticleSystem::randomSeed);
    }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the system by dt seconds (the frame step calls it through Update).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled systems (render internals).
    static const std::vector<ParticleSystem*>& All();

private:
    template <typename Fn>
    void ForEachSystem(bool withChildren, Fn fn);
    void Emit(int count);
    void PlaySelf();

    std::vector<Particle> particles_;
    std::mt19937 random_{1};
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
