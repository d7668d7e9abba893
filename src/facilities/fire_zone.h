// FireZone: the trigger volume of a fire, created under the burning item. The player standing in it
// carries the extinguisher (on foot, pile emptied, boxes refused); once the stays add up to
// timeToStopFire seconds of game time the fire is out (OnFireComplete). Finish puts it out at once.
// Main thread only.
#pragma once

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class PlayerCharacter;

class FireZone : public engine::Component {
public:
    float timeToStopFire = 10;
    engine::Template Extinguisher;
    engine::Ref<engine::ParticleSystem> vfx;
    engine::Ref<engine::Collider> col;
    bool isInZone = false;
    float timeInZone = 0;
    engine::Event<FireZone*> OnFireComplete;

    void Finish();
    void Exit();

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    static void Describe(engine::Fields<FireZone>& f) {
        f("timeToStopFire", &FireZone::timeToStopFire)("Extinguisher", &FireZone::Extinguisher)("vfx", &FireZone::vfx)(
            "col", &FireZone::col);
    }

private:
    void EquipExtinguisher();

    bool finished_ = false;
    // The player came in and has not been given back their model yet.
    bool playerHeld_ = false;
    int playerContacts_ = 0;
};

}  // namespace game
