// TeleportItem: switched on (by its trigger or a link) it swallows the player with the carried boxes
// and sets the player down at its linked exit teleport. Falling copies show the boxes' fall (up to
// MaxBoxesCount); the player is hidden and not self-controlled until the arrival jump from the
// exit's SpawnPoint to its JumpPoint ends. The jump starts after 0.1 s to 0.6 s (more boxes, longer;
// 0 s without a pile), on a one-shot unscaled timer under the level root. Off does nothing. A
// teleport without an exit is logged and leaves the player where it is.
#pragma once

#include "levels/interactive_item.h"
#include "platform/core/math.h"
#include "platform/scene/game_object.h"
#include "platform/tween/animation_curve.h"

namespace game {

class TeleportItem : public InteractiveItem {
public:
    static constexpr float MIN_FALLING_CULLDOWN = 0.1f;
    static constexpr float FALLING_CULLDOWN = 0.6f;
    static constexpr float DESTROY_FALLING_CLONES_Y = -5;
    static constexpr float FallingClonesLifetime = 20;

    int MaxBoxesCount = 25;
    engine::Ref<engine::Transform> targetPoint;
    engine::Ref<engine::Transform> spawnPoint;
    engine::AnimationCurve jumpYCurve;
    float jumpDuration = 0.45f;
    engine::Ref<engine::GameObject> spawnOnActivated;
    engine::Ref<TeleportItem> linkedItem;

    engine::Vector3 SpawnPoint() const;
    engine::Vector3 JumpPoint() const;
    // The wait before the arrival for `copies` falling copies (none without a pile).
    float ArrivalDelay(bool hasPile, int copies) const;

    void OnActivate() override;

    static void Describe(engine::Fields<TeleportItem>& f);

private:
    void ShowActivationEffect();
};

}  // namespace game
