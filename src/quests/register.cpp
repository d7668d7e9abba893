/*
 * Connects the quests code to the rest of the game by registering its types under string names and
 * filling hook slots with lambdas. The hangar, its screen, the cheats and the service hub reach
 * quests through those slots.
 */
#include "quests/register.h"

#include "framework/cheat_options.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "quests/achievements.h"
#include "quests/base_quest.h"
#include "quests/quests_controller.h"
#include "quests/quests_data.h"

namespace game {

void RegisterQuestsServices() {
    engine::DataAssetRegistry::Register<QuestsData>("QuestsData");
    engine::ComponentRegistry::Register<QuestsController>("QuestsController");
    engine::ComponentRegistry::Register<QuestsUIProgress>("QuestsUIProgress");

    ServiceHub::factories().achievements = [](EventsService* events) {
        return std::make_shared<CharacterAchievementsService>(events);
    };
    Hangar::Hooks().addQuests = [](Hangar& hangar) {
        // The controller is a component on the hangar's own object, and it is initialized before
        // the hook hands it back.
        auto* controller = hangar.gameObject()->AddComponent<QuestsController>();
        controller->Initialize(&hangar, hangar.Tutorial());
        return controller;
    };
    HangarScreen::Hooks().updateQuestProgress = [](engine::Component* questProgress, const std::string& currentValue,
                                                   const std::string& targetValue, float progress) {
        // The widget arrives as a plain component; null or another type fails the cast and the
        // update is dropped.
        if (auto* widget = dynamic_cast<QuestsUIProgress*>(questProgress))
            widget->UpdateValues(currentValue, targetValue, progress);
    };
    CheatOptions::hooks().forceCompleteQuest = [](Hangar* hangar) {
        // A null hangar, or one without a quests controller, makes the cheat do nothing.
        if (QuestsController* controller = hangar ? hangar->Quests() : nullptr) controller->ForceCompleteQuest();
    };
}

}  // namespace game
