// Particle feedback on a character model: CharacterVfxController and CharacterVfxSpawner.
//
// CharacterVfxController instantiates its effect templates under effectsRoot when created and keeps
// the first particle system of each copy. PlayVfx(true) starts the collect effect (a playing one
// keeps playing), PlayVfx(false) stops it. PlayUtilizerVfx and PlayCarVfx play one of their effects,
// chosen at random, 0.6 s of real time later (the delayed call dies with the object; an empty list
// plays nothing). CharacterVfxSpawner's SpawnVfx1/SpawnVfx2 are called by animation clips by name
// (the messages "SpawnVfx1" and "SpawnVfx2") and place a free copy of their effect at their anchor.
#pragma once

#include <random>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class CharacterVfxController : public engine::Component {
public:
    static constexpr float kDelayedEffectSeconds = 0.6f;

    std::vector<engine::Template> utilizerEffects;
    std::vector<engine::Template> carEffects;
    engine::Template boxesCollectEffect;
    engine::Ref<engine::Transform> effectsRoot;
    std::vector<engine::Ref<engine::ParticleSystem>> utilizerParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> carParticles;
    engine::Ref<engine::ParticleSystem> collectParticles;

    void PlayVfx(bool isEnabled);
    void PlayUtilizerVfx();
    void PlayCarVfx();

    void Awake() override;

    static void Describe(engine::Fields<CharacterVfxController>& f) {
        f("utilizerEffects", &CharacterVfxController::utilizerEffects)("carEffects",
                                                                       &CharacterVfxController::carEffects)(
            "boxesCollectEffect", &CharacterVfxController::boxesCollectEffect)("effectsRoot",
                                                                               &CharacterVfxController::effectsRoot);
    }

private:
    engine::ParticleSystem* Spawn(const engine::Template& effect);
    void PlayRandomLater(const std::vector<engine::Ref<engine::ParticleSystem>>& list);
    bool created_ = false;
    std::mt19937 random_{engine::Random::NextSeed()};
};

class CharacterVfxSpawner : public engine::Component {
public:
    engine::Template vfx1;
    engine::Template vfx2;
    engine::Ref<engine::Transform> spawnPosition1;
    engine::Ref<engine::Transform> spawnPosition2;

    void SpawnVfx1();
    void SpawnVfx2();

    bool OnMessage(std::string_view name) override;

    static void Describe(engine::Fields<CharacterVfxSpawner>& f) {
        f("vfx1", &CharacterVfxSpawner::vfx1)("vfx2", &CharacterVfxSpawner::vfx2)(
            "spawnPosition1", &CharacterVfxSpawner::spawnPosition1)("spawnPosition2",
                                                                    &CharacterVfxSpawner::spawnPosition2);
    }
};

}  // namespace game
