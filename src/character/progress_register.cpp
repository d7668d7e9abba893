/*
 * Registers the skin and pick-up components and gives the level controller three lookups: current
 * character type, character path and item path. Each lookup fetches its service or data when
 * called, so registration can run before those exist.
 */
#include "character/character_items_data.h"
#include "character/character_services.h"
#include "character/character_skin_controller.h"
#include "character/characters_data.h"
#include "character/drop_item.h"
#include "character/register.h"
#include "character/skin_item.h"
#include "framework/level_controller.h"
#include "framework/service_hub.h"
#include "platform/scene/registry.h"

namespace game {

namespace {

// Null while there is no data hub; the lookups below turn that into a fallback value.
CharactersData* Characters() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Characters() : nullptr;
}

CharacterItemsData* Items() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Items() : nullptr;
}

}  // namespace

void RegisterProgressComponents() {
    engine::ComponentRegistry::Register<CharacterSkinController>("CharacterSkinController");
    engine::ComponentRegistry::Register<DropItem>("DropItem");
    engine::ComponentRegistry::Register<SkinItem>("SkinItem");

    LevelController::Subsystems& s = LevelController::subsystems();
    // The lambdas capture nothing, so they hold no pointer that could go stale between levels.
    s.currentCharacterType = [] {
        CharacterProgressService* progress = ServiceHub::Progress();
        return progress ? progress->CurrentSkin() : CharacterType::Character;
    };
    s.characterPath = [](CharacterType type) {
        const CharactersData* data = Characters();
        // An empty string tells the caller that no character data was available.
        return data ? data->GetCharacterPathByType(type) : std::string();
    };
    s.itemPath = [](const std::string& name) {
        CharacterItemsData* data = Items();
        return data ? data->GetItemPathByName(name) : std::string();
    };
}

}  // namespace game
