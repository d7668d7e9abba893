#include "character/character_services.h"

#include "character/boxes_data.h"
#include "character/character_items_data.h"
#include "character/characters_data.h"
#include "framework/service_hub.h"
#include "platform/scene/registry.h"

namespace game {

void BoxesData::ForgetTemplates() {
    boxTemplateByType.clear();
    uiBoxTemplateByType.clear();
    physicalBoxTemplateByType.clear();
}

void RegisterCharacterServices() {
    engine::DataAssetRegistry::Register<BoxesData>("BoxesData");
    engine::DataAssetRegistry::Register<CharacterItemsData>("CharacterItemsData");
    engine::DataAssetRegistry::Register<CharactersData>("CharactersData");

    ServiceHub::Factories& f = ServiceHub::factories();
    f.characterSkin = [](EventsService* events) { return std::make_shared<CharacterSkinService>(events); };
    f.progress = [](EventsService* events, HangarService* hangar) {
        return std::make_shared<CharacterProgressService>(events, hangar);
    };
    f.forgetBoxTemplates = [](engine::DataAsset* asset) {
        if (auto* boxes = dynamic_cast<BoxesData*>(asset)) boxes->ForgetTemplates();
    };
}

}  // namespace game
