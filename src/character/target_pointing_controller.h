// TargetPointingController: the screen-edge pointers of a HUD screen, one per registered world
// target, standing where the line from the player to an off-screen target leaves this rectangle.
//
// Targets are registered by Initialize (a level's cars, anchored at their UiFollowRoot) and by
// EventsService.OnUITargetAppeared, and dropped by OnUITargetHidden (their pointer is destroyed);
// the hub is heard while enabled. Until Initialize the controller is inert and ignores the events.
// After all frame updates each kind's targets are sorted (off screen first, nearer on the ground
// first); a target on screen hides its pointer, and a kind with a capacity (Alarm: 5) shows only
// that many of its nearest. A pointer whose line from the player crosses no edge keeps its last
// place for the frame; the others are still placed. A target destroyed without a hide event loses
// its pointer. Pointers are made from the first template of their kind in pointersPrefabs; a kind
// without one gets none. Main thread only.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "framework/shared_types.h"
#include "framework/shared_widgets.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/ui/rect_transform.h"

namespace game {

class BoxesTarget;
class PlayerCharacter;

class TargetPointingController : public engine::Component {
public:
    struct PointerPrefabByType {
        UiTargetPointer::UiPointerType type = UiTargetPointer::UiPointerType::None;
        engine::Template pointerPrefab;

        static void Describe(engine::Fields<PointerPrefabByType>& f) {
            f("type", &PointerPrefabByType::type)("pointerPrefab", &PointerPrefabByType::pointerPrefab);
        }
    };
    // One registered target: its pointer and kind, in registration order.
    struct TargetPointer {
        engine::Ref<engine::Transform> target;
        engine::Ref<UiTargetPointer> pointer;
        UiPointerType type = UiPointerType::None;
    };
    // The level's cars with their colours, in order.
    using LevelTargets = std::vector<std::pair<BoxesTarget*, engine::Color>>;

    std::vector<PointerPrefabByType> pointersPrefabs;
    engine::Ref<engine::RectTransform> rect;
    std::vector<TargetPointer> pointersByTarget;
    std::map<UiPointerType, std::vector<engine::Ref<UiTargetPointer>>> pointersByType;
    std::map<UiPointerType, std::vector<engine::Ref<engine::Transform>>> sortedTargets;
    engine::Ref<PlayerCharacter> player;
    engine::Ref<engine::Camera> gameCamera;
    engine::Ref<engine::RectTransform> canvasRect;
    std::map<UiPointerType, int> capacityByType{{UiPointerType::Alarm, 5}};

    bool IsInitialized() const { return initialized_; }
    // Null levelTargets: nothing happens.
    void Initialize(const LevelTargets* levelTargets, UiPointerType type);
    void OnUITargetAppeared(engine::Transform* target, const engine::Color& color, UiPointerType type);
    void OnUITargetHidden(engine::Transform* target);
    // The pointer shown for a target, or null.
    UiTargetPointer* PointerOf(const engine::Transform* target) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Describe(engine::Fields<TargetPointingController>& f) {
        f("pointersPrefabs", &TargetPointingController::pointersPrefabs);
    }

private:
    void Register(engine::Transform* target, const engine::Color& color, UiPointerType type);
    void Unregister(size_t index);
    void DropDestroyedTargets();
    const engine::Template* TemplateOf(UiPointerType type) const;
    engine::Vector3 ViewportPoint(const engine::Vector3& world) const;
    engine::Vector2 CanvasPoint(const engine::Vector3& world) const;
    void SortTargets(const engine::Vector3& playerPosition);
    bool IsPastCapacity(const TargetPointer& entry) const;
    void Place(UiTargetPointer& pointer, const engine::Vector2& from, const engine::Vector2& to) const;

    bool initialized_ = false;
};

}  // namespace game
