/*
 * Builds a falling copy of a scene object and animates it by hand, without a physics body. Create
 * makes an empty holder object, and SetUp places it, instantiates the original beneath it and
 * draws the random gravity and spin. Update then waits out the delay, moves and spins the holder,
 * and destroys it together with the copy.
 */
#include "levels/falling_clone.h"

#include <random>

#include "platform/core/random.h"
#include "platform/scene/resources.h"
#include "platform/time/time.h"

namespace game {

namespace {

float RandomRange(float from, float to) {
    // One generator serves all clones and is seeded on first use, so successive clones get
    // different values.
    static std::mt19937 random{engine::Random::NextSeed()};
    return std::uniform_real_distribution<float>(from, to)(random);
}

}  // namespace

FallingClone* FallingClone::Create(const engine::GameObject* original, engine::Transform* parent, float destroyOnY,
                                   float destroyDelay, const engine::Vector3& fallingTo) {
    if (!original) return nullptr;
    engine::GameObject* go = engine::GameObject::Create("FallingClone_" + original->name(), parent);
    FallingClone* clone = go->AddComponent<FallingClone>();
    clone->SetUp(original, destroyOnY, destroyDelay, fallingTo);
    return clone;
}

void FallingClone::SetUp(const engine::GameObject* original, float onY, float afterSeconds, const engine::Vector3& to) {
    transform()->SetPosition(original->transform()->position());
    if (engine::GameObject* copy = engine::Instantiate(original, transform())) {
        // The holder takes only the original's position; its rotation goes on the child, set in
        // world space so the holder's own rotation does not alter it.
        copy->transform()->SetRotation(original->transform()->rotation());
        copy->transform()->SetLocalPosition({0, 0, 0});
    }
    destroyOnY = onY;
    destroyDelay = afterSeconds;
    fallingTo = to;
    positionAtStart = position = transform()->position();
    // Lower objects start first, so a stack comes apart from the bottom: height 1 waits 0.01 s and
    // height 5 waits 0.05 s. A height of zero or less starts at once.
    delay = DelayPerHeight * positionAtStart.y;
    gravity = RandomRange(MinGravity, MaxGravity);
    speed = 0;
    randomRotation = {RandomRange(-MaxSpin, MaxSpin), RandomRange(-MaxSpin, MaxSpin), RandomRange(-MaxSpin, MaxSpin)};
}

void FallingClone::Update() {
    const float dt = engine::Time::deltaTime();
    if (delay > 0) {
        delay -= dt;
        return;
    }
    speed += dt * gravity;
    // At 60 frames per second and gravity 1.2, speed grows by 0.02 a frame, so ten frames drop
    // 0.02 + 0.04 + ... + 0.2 = 1.1 units.
    position.y -= speed;
    // From a starting height of 4, a is 0.5 * (1 - 2/5) = 0.3 at height 2 and reaches its cap of
    // 0.5 at height 0. The added 1 keeps the divisor above zero for a start at height 0.
    const float a = 0.5f * engine::Math::Clamp01(1 - position.y / (positionAtStart.y + 1));
    position.x = positionAtStart.x + (fallingTo.x - positionAtStart.x) * a;
    position.z = positionAtStart.z + (fallingTo.z - positionAtStart.z) * a;
    transform()->SetPosition(position);
    transform()->Rotate(randomRotation * dt);
    // Damped per frame: after ten frames about a fifth of the spin is left.
    randomRotation *= SpinDamping;
    // Reached only after the start delay, so the waiting time does not count towards destroyDelay.
    lifeTime += dt;
    if (lifeTime >= destroyDelay || position.y < destroyOnY) engine::Destroy(gameObject());
}

}  // namespace game
