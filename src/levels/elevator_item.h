// ElevatorItem: a moving platform between its start position and start + offset. It senses through
// its child TriggerReceiver: a character controller that enters rides along (re-parented to the
// platform) and is put back on exit. WaitPlayer goes up on entry and stays (the next entry takes it
// down), ReturnBack goes down again when the player leaves, Once goes up once, PingPongMovement
// ignores the player and shuttles for good from its start step.
//
// Moves are world-position tweens over duration eased by movementCurve, advanced in the physics
// step and bound to the platform; colliderBorders shows while a rise runs (not for PingPong).
// `type` is written as "platformType" in content files ("type" names the component there).
#pragma once

#include "framework/input_manager.h"
#include "levels/interactive_item.h"
#include "platform/core/math.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"

namespace game {

class ElevatorItem : public InteractiveItem {
public:
    enum class TypePlatform : int { WaitPlayer = 0, ReturnBack = 1, Once = 2, PingPongMovement = 3 };
    static constexpr float AtStartDistance = 0.01f;

    engine::Vector3 offset{0, 1, 0};
    float duration = 1;
    engine::AnimationCurve movementCurve;
    TypePlatform type = TypePlatform::WaitPlayer;
    engine::Ref<engine::GameObject> colliderBorders;
    engine::Ref<TriggerReceiver> triggerReceiver;
    engine::Vector3 startPosition{0, 0, 0};
    engine::Vector3 targetPosition{0, 0, 0};
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Tween tween;

    void Awake() override;
    void OnDestroy() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerEnter(engine::Collider*) override {}
    void OnTriggerExit(engine::Collider*) override {}

    static void Describe(engine::Fields<ElevatorItem>& f);

private:
    void Receiver_OnTriggerEnter(engine::Collider* other);
    void Receiver_OnTriggerExit(engine::Collider* other);
    engine::Tween MoveTo(const engine::Vector3& to);
    void ShowBorders(bool shown);
    bool listening_ = false;
};
ENGINE_ENUM(ElevatorItem::TypePlatform, WaitPlayer, ReturnBack, Once, PingPongMovement)

}  // namespace game
