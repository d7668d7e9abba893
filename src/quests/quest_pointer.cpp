/*
 * Puts up and takes down the marks that lead the player to a quest's target, and answers small
 * lookups about the level, the hangar and its items. Show keeps the point and the arrow so that
 * Hide can undo them without arguments, while the floor arrow travels through the hangar events
 * and is reset on its own. Services and the data hub are fetched on each call, and a step whose
 * service is null is skipped.
 */
#include "quests/quest_pointer.h"

#include "character/player_character.h"
#include "facilities/office_workplace.h"
#include "framework/analytics_keys.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/tutorial_data.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

// A null point changes nothing. A null hangar or missing tutorial data leaves out only the 3D
// arrow; the edge pointer and the floor arrow are still set.
void QuestPointer::Show(Hangar* hangar, engine::Transform* point, const engine::Vector3& arrowPosition) {
    if (!point) return;
    point_ = point;
    EventsService* events = ServiceHub::EventsService();
    if (events) events->MarkUITargetAppear(point, engine::Color::White(), UiPointerType::Alarm);
    DataHub* hub = DataHub::instance.Get();
    const TutorialData* data = hub ? hub->Tutorial<TutorialData>() : nullptr;
    if (data && hangar) {
        engine::GameObject* arrow =
            engine::Instantiate(engine::Resources::Load(data->tutorialArrow3D), hangar->transform());
        if (arrow) {
            arrow->transform()->SetPosition(arrowPosition);
            arrow_ = arrow;
        } else {
            engine::Log::Error("QuestPointer: the 3D arrow template \"" + data->tutorialArrow3D + "\" is missing");
        }
    }
    if (events) events->HangarEvents().SetPlayerTutorialArrowTarget(point);
}

void QuestPointer::Hide() {
    engine::GameObject* arrow = arrow_.Get();
    if (!arrow) return;
    if (EventsService* events = ServiceHub::EventsService()) events->MarkUITargetHide(point_.Get());
    engine::Destroy(arrow);
    arrow_ = nullptr;
}

void QuestPointer::ClearFloorArrow() {
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().SetPlayerTutorialArrowTarget(nullptr);
}

namespace quest_support {

PlayerCharacter* ActivePlayer() {
    const LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    return level ? level->PlayerCharacter() : nullptr;
}

HangarZoneController* FirstCabinetZone(const Hangar* hangar) {
    if (!hangar) return nullptr;
    for (HangarZoneController* zone : hangar->Zones())
        if (zone && zone->ZoneType() == HangarZoneType::Cabinet) return zone;
    return nullptr;
}

// A key that was never stored reads as 1, so the first run counts as "first time" without any
// setup. ClearFlag stores 0 rather than deleting the key, since a deleted key would read as true
// again.
bool ReadFlag(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 1) == 1; }
void ClearFlag(const std::string& key) { engine::PlayerPrefs::SetInt(key, 0); }

// dynamic_cast of a null pointer gives null, so a null item answers false.
bool IsOfficeWorkplace(const UpgradableItem* item) { return dynamic_cast<const OfficeWorkplace*>(item) != nullptr; }

bool IsVacuumCleaner(const UpgradableItem* item) {
    return item && analytics::LowerCase(item->gameObject()->name()).find("vacuum") != std::string::npos;
}

}  // namespace quest_support

}  // namespace game
