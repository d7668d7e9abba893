// The first-time pointer of a quest kind and small lookups the quest kinds share.
//
// QuestPointer shows a screen-edge Alarm pointer (white) at a point, a 3D arrow (the tutorial data's
// tutorialArrow3D template) under the hangar at a position, and turns the player's floor arrow to the
// point. Hide removes the screen-edge pointer and the arrow; the floor arrow is cleared separately
// (ClearFloorArrow), as the kinds clear it with their first-time flag.
#pragma once

#include <string>

#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Hangar;
class HangarZoneController;
class PlayerCharacter;
class UpgradableItem;

class QuestPointer {
public:
    void Show(Hangar* hangar, engine::Transform* point, const engine::Vector3& arrowPosition);
    // Hides the screen-edge pointer and destroys the arrow while the arrow exists.
    void Hide();
    bool HasArrow() const { return arrow_.Get() != nullptr; }
    engine::GameObject* Arrow() const { return arrow_.Get(); }
    static void ClearFloorArrow();

private:
    engine::Ref<engine::Transform> point_;
    engine::Ref<engine::GameObject> arrow_;
};

namespace quest_support {
// The live player character of the active level, or null.
PlayerCharacter* ActivePlayer();
// The first zone of type Cabinet of the hangar, or null.
HangarZoneController* FirstCabinetZone(const Hangar* hangar);
// A stored first-time flag: true while the int (default 1) equals 1.
bool ReadFlag(const std::string& key);
void ClearFlag(const std::string& key);
bool IsOfficeWorkplace(const UpgradableItem* item);
// The item's scene-object name in lower case contains "vacuum".
bool IsVacuumCleaner(const UpgradableItem* item);
}  // namespace quest_support

}  // namespace game
