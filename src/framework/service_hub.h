// ServiceHub: the static registry of the game's services, built once by Initialize at start-up.
//
// Build order (each service is stored before the next is built): EventsService (with its three
// hubs), the UiManager's InputManager, MoneyService, HapticService, CharacterSkinService,
// LevelService, TimeService (creates the persistent "Timer"), HangarService,
// CharacterProgressService, SoundService, CharacterAchievementsService. Every service then lives for
// the run; an engine reset (tests) drops them all.
//
// The services of later subsystems are built by factories those libraries register
// (RegisterCharacterServices() and the like, called by the app before the first frame); without a
// factory the property stays null. The same table carries the calls start-up makes into later
// subsystems' data (the hangar balance, the template caches) and the hangar load.
#pragma once

#include <functional>
#include <memory>

#include "framework/event_hubs.h"
#include "framework/level_service.h"
#include "framework/money.h"
#include "framework/time_service.h"

namespace engine {
class DataAsset;
}

namespace game {

class InputManager;
class HapticService;
class SoundService;
class CharacterSkinService;
class CharacterProgressService;
class HangarService;
class CharacterAchievementsService;
struct VantroGameConfig;

class ServiceHub {
public:
    struct Factories {
        std::function<std::shared_ptr<CharacterSkinService>(game::EventsService*)> characterSkin;
        std::function<std::shared_ptr<HangarService>(game::LevelService*)> hangar;
        std::function<std::shared_ptr<CharacterProgressService>(game::EventsService*, HangarService*)> progress;
        std::function<std::shared_ptr<CharacterAchievementsService>(game::EventsService*)> achievements;
        // HangarService.LoadLastVisitedHangar.
        std::function<void(HangarService*)> loadLastVisitedHangar;
        // HangarData.FillRemoteBalance on DataHub.instance.hangar.
        std::function<void(engine::DataAsset* hangarData, const VantroGameConfig& config)> fillRemoteBalance;
        // BoxesData::ForgetTemplates and HangarData::ForgetTemplates.
        std::function<void(engine::DataAsset* boxesData)> forgetBoxTemplates;
        std::function<void(engine::DataAsset* hangarData)> forgetHangarTemplates;
    };
    static Factories& factories();

    static void Initialize();
    static bool IsInitialized();

    static game::EventsService* EventsService();
    static game::InputManager* InputManager();
    static game::MoneyService* MoneyService();
    static game::LevelService* LevelService();
    static HapticService* Haptic();
    static CharacterSkinService* CharacterSkin();
    static TimeService* Time();
    static CharacterProgressService* Progress();
    static SoundService* Sound();
    static HangarService* Hangar();
    static CharacterAchievementsService* Achievements();

    // Drops every service (engine reset; tests).
    static void Reset();
};

}  // namespace game
