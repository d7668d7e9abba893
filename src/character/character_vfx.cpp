/*
 * Plays particle effects in two ways: the controller reuses copies made once, the spawner makes a
 * new copy per request and keeps no reference to it. The controller's Awake has to run first,
 * because the play methods use only the stored particle systems and do nothing when there are
 * none.
 */
#include "character/character_vfx.h"

#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace game {

// ---------------------------------------------------------------- CharacterVfxController

engine::ParticleSystem* CharacterVfxController::Spawn(const engine::Template& effect) {
    if (!effect) return nullptr;
    engine::GameObject* copy = engine::Instantiate(effect, effectsRoot.Get());
    // A copy without a particle system gives null, and Awake then leaves it out of its list.
    return copy ? copy->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
}

void CharacterVfxController::Awake() {
    // A second run would append every effect again, so 3 templates would give 6 entries.
    if (created_) return;
    created_ = true;
    for (const engine::Template& effect : utilizerEffects)
        if (engine::ParticleSystem* particles = Spawn(effect)) utilizerParticles.emplace_back(particles);
    for (const engine::Template& effect : carEffects)
        if (engine::ParticleSystem* particles = Spawn(effect)) carParticles.emplace_back(particles);
    collectParticles = Spawn(boxesCollectEffect);
}

void CharacterVfxController::PlayVfx(bool isEnabled) {
    engine::ParticleSystem* particles = collectParticles.Get();
    if (!particles) return;
    if (!isEnabled) particles->Stop();
    else if (!particles->isPlaying()) particles->Play();
}

void CharacterVfxController::PlayUtilizerVfx() { PlayRandomLater(utilizerParticles); }

void CharacterVfxController::PlayCarVfx() { PlayRandomLater(carParticles); }

void CharacterVfxController::PlayRandomLater(const std::vector<engine::Ref<engine::ParticleSystem>>& list) {
    if (list.empty()) return;
    // Both bounds are inclusive, so 3 entries give an index from 0 to 2; on an empty list size() -
    // 1 would wrap around, hence the check above. The choice is made now, not when the delay ends.
    const engine::Ref<engine::ParticleSystem> chosen =
        list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random_)];
    engine::Tween::DelayedCall(
        kDelayedEffectSeconds,
        [chosen] {
            if (engine::ParticleSystem* particles = chosen.Get()) particles->Play();
        },
        true)
        .SetLink(gameObject());
}

// ---------------------------------------------------------------- CharacterVfxSpawner

namespace {

// The copy gets no parent, so it stays where the anchor was when the anchor moves on.
void SpawnAt(const engine::Template& effect, const engine::Transform* at) {
    if (!effect || !at) return;
    engine::Instantiate(effect, at->position(), at->rotation());
}

}  // namespace

void CharacterVfxSpawner::SpawnVfx1() { SpawnAt(vfx1, spawnPosition1.Get()); }

void CharacterVfxSpawner::SpawnVfx2() { SpawnAt(vfx2, spawnPosition2.Get()); }

// True means that the name was recognised, even if a missing template or anchor meant nothing was
// spawned.
bool CharacterVfxSpawner::OnMessage(std::string_view name) {
    if (name == "SpawnVfx1") {
        SpawnVfx1();
        return true;
    }
    if (name == "SpawnVfx2") {
        SpawnVfx2();
        return true;
    }
    return false;
}

}  // namespace game
