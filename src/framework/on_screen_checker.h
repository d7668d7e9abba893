// IsItemOnScreenChecker: the on-screen flag that lets far objects skip tweens and animation work.
//
// Owners add it at run time, call Initialize(1), listen to OnInsideCameraStateChanged and call
// CheckState() once. The flag is re-evaluated only when the game camera reports a move
// (EventsService.OnGameCameraPositionChanged, raised after it has moved 0.5 units) and on
// CheckState(). d = the object's viewport point - (0.5, 0.5): inside turns outside when |d|^2 reaches
// minSqrMagnitude, outside turns inside when |d|^2 drops below it (one threshold both ways). With
// the threshold 1 only objects a full viewport from the centre count as outside. Without a game
// camera (no live level) nothing is checked.
#pragma once

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace game {

class IsItemOnScreenChecker : public engine::Component {
public:
    static inline const engine::Vector2 ScreenCenter{0.5f, 0.5f};

    engine::Event<bool> OnInsideCameraStateChanged;
    engine::Ref<engine::Camera> gameCamera;
    bool isOutsideOfCamera = false;
    float minSqrMagnitude = 1;

    // Stores the threshold and takes the live level's game camera.
    void Initialize(float minSqrMagnitude);
    void CheckState();
    bool IsOutsideOfCamera() const { return isOutsideOfCamera; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Events_OnGameCameraPositionChanged(engine::Camera* camera);
    void Check(const engine::Camera* camera);
    bool subscribed_ = false;
};

}  // namespace game
