/*
 * Changes the vehicle worn by the player and reports such changes to the publisher SDK. A change
 * looks up the active level's player, then either stores the new type at once or hands the same
 * completion step to the skin switcher along with the model path and effect. Reporting is a
 * separate call: changing a skin sends no event by itself.
 */
#include "facilities/vehicle_skin_change.h"

#include <utility>

#include "character/character_services.h"
#include "character/character_skin_switcher.h"
#include "character/characters_data.h"
#include "character/in_zone_skin_controller.h"
#include "framework/analytics_keys.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "hangar/hangar_service.h"
#include "platform/json/enum_traits.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"

namespace game {

namespace {

// The path is checked before loading, so a missing effect gives an empty template, the same value
// a change without effect passes.
engine::Template SkinChangeVfx() {
    const std::string path = InZoneSkinController::SkinChangeVfxPath;
    return engine::Resources::Exists(path) ? engine::Resources::Load(path) : engine::Template();
}

}  // namespace

PlayerCharacter* ActiveLevelPlayer() {
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    return level ? level->PlayerCharacter() : nullptr;
}

void ChangeVehicleSkin(const engine::Object* owner, CharacterType type, bool withEffect,
                       std::function<void()> onComplete) {
    CharacterProgressService* progress = ServiceHub::Progress();
    // Without the progress service the call ends here and onComplete is not run, so a caller must
    // not count on its callback.
    if (!progress) return;
    // This may run after the swap, so the service is looked up again. The skin is stored first, so
    // onComplete already reads the new CurrentSkin.
    auto complete = [type, onComplete = std::move(onComplete)] {
        if (CharacterProgressService* service = ServiceHub::Progress()) service->SetCurrentSkin(type);
        if (onComplete) onComplete();
    };
    PlayerCharacter* player = ActiveLevelPlayer();
    // With no model to swap (a zone forces its own, or no player is up) the change is only stored.
    if (!progress->SkinChangeBlockers.empty() || !player) {
        complete();
        return;
    }
    // The first call returns the data source and the second asks it for the data; without data the
    // switcher gets an empty path.
    CharactersData* data = CharacterProgressService::CharactersDataSource()();
    const std::string path = data ? data->GetCharacterPathByType(type) : std::string();
    CharacterSkinSwitcher::SwitchCharSkin(owner, player, type, withEffect ? SkinChangeVfx() : engine::Template(), path,
                                          std::move(complete));
}

void TrackVehicleTagEvent(const char* eventName, CharacterType type, const char* place) {
    HangarService* hangars = ServiceHub::Hangar();
    const HangarType hangar = hangars ? hangars->LastVisitedHangar() : HangarType::None;
    engine::Vantro::trackTagEvent(eventName, analytics::LowerCase(engine::EnumName(hangar)), 0, 0,
                                  analytics::LowerCase(engine::EnumName(type)), place);
}

}  // namespace game
