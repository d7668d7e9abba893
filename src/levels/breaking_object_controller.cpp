/*
 * Swaps a whole model for loose pieces on a hard enough hit and pushes the pieces along the hit.
 * Awake records the local pose of what lies below the pieces' root, then uses Reset to start from
 * the whole state. A collision passes through a speed gate into TryCollide, which makes the swap
 * once and then runs the blow handed to it. The isBroken flag blocks further breaks until Reset
 * clears it.
 */
#include "levels/breaking_object_controller.h"

namespace game {

void BreakingObjectController::Describe(engine::Fields<BreakingObjectController>& f) {
    f("minForceToBreak", &BreakingObjectController::minForceToBreak)(
        "activeRoot", &BreakingObjectController::activeRoot)("shatteredRoot", &BreakingObjectController::shatteredRoot)(
        "impulseMultiplier", &BreakingObjectController::impulseMultiplier);
}

void BreakingObjectController::Awake() {
    col = gameObject()->GetComponent<engine::Collider>();
    body = gameObject()->GetComponent<engine::Rigidbody>();
    shatteredObjects.clear();
    piecesInfo.clear();
    if (engine::GameObject* pieces = shatteredRoot.Get()) {
        engine::Transform* root = pieces->transform();
        root->Walk([&](engine::Transform* t) {
            if (t == root) return;
            // Both lists grow together, so index i names one piece and its starting pose; Reset
            // relies on this pairing.
            shatteredObjects.emplace_back(t);
            piecesInfo.push_back({t->localPosition(), t->localRotation()});
        });
    }
    Reset();
}

void BreakingObjectController::Reset() {
    if (engine::GameObject* whole = activeRoot.Get()) whole->SetActive(true);
    if (engine::GameObject* pieces = shatteredRoot.Get()) pieces->SetActive(false);
    if (engine::Collider* own = col.Get()) own->SetEnabled(true);
    for (size_t i = 0; i < shatteredObjects.size() && i < piecesInfo.size(); ++i)
        if (engine::Transform* piece = shatteredObjects[i].Get()) {
            piece->SetLocalPosition(piecesInfo[i].position);
            piece->SetLocalRotation(piecesInfo[i].rotation);
        }
    isBroken = false;
}

void BreakingObjectController::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Vector3 velocity = collision.relativeVelocity;
    const float speed = engine::Math::Magnitude(velocity);
    // The threshold is compared with relative speed, not with a force: at the default 10, a hit at
    // 9.9 does nothing and one at 10 breaks the prop.
    if (speed < minForceToBreak) return;
    const engine::Vector3 contact = collision.contacts.empty() ? engine::Vector3(0, 0, 0) : collision.contacts[0].point;
    const engine::Vector3 along = velocity / speed;
    TryCollide([this, contact, along, speed] { AddImpulse({contact.x, contact.y}, {along.x, along.y}, speed); });
}

void BreakingObjectController::TryCollide(const std::function<void()>& impulseAction) {
    if (isBroken) return;
    // Set before the swap and the blow, so another hit arriving later cannot run them again.
    isBroken = true;
    if (engine::Collider* own = col.Get()) own->SetEnabled(false);
    if (engine::Rigidbody* own = body.Get()) own->Sleep();
    engine::GameObject* whole = activeRoot.Get();
    engine::GameObject* pieces = shatteredRoot.Get();
    if (whole && pieces) {
        whole->SetActive(false);
        pieces->SetActive(true);
    }
    // Runs after the pieces are switched on, so the blow lands on active bodies.
    if (impulseAction) impulseAction();
}

void BreakingObjectController::AddImpulse(const engine::Vector2& point, const engine::Vector2& direction, float force) {
    engine::GameObject* pieces = shatteredRoot.Get();
    const engine::Vector3 planar(direction.x, direction.y, 0);
    const float length = engine::Math::Magnitude(planar);
    if (!pieces || length <= 0) return;
    const engine::Vector3 unit = planar / length;
    const engine::Vector3 at(point.x, point.y, 0);
    // Scaling by the piece's own mass gives light and heavy pieces the same push in speed: force
    // 12, mass 2 and multiplier 1 make an impulse of 24, a change of 12. Dropping z does not
    // weaken the blow, as the direction is normalised again.
    for (engine::Rigidbody* piece : pieces->GetComponentsInChildren<engine::Rigidbody>(true))
        piece->AddForceAtPosition(unit * force * piece->mass * impulseMultiplier, at, engine::ForceMode::Impulse);
}

}  // namespace game
