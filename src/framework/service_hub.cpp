/*
 * Keeps the game's services in one function-local static record and hands out non-owning pointers
 * to them. Initialize empties the record, then fills it in dependency order, passing services
 * already built to those that need them; Reset empties it in the opposite order. The getters read
 * the record at each call, so code should ask again after a Reset or a second Initialize instead
 * of keeping an old pointer.
 */
#include "framework/service_hub.h"

#include "framework/haptics.h"
#include "framework/sound_service.h"
#include "framework/ui_manager.h"

namespace game {
namespace {

// Declared in build order; destroyed in reverse.
struct Services {
    // Set as the last step of Initialize, so it is still false while constructors run, although
    // the getters already return the services stored by then.
    bool initialized = false;
    std::unique_ptr<game::EventsService> events;
    game::InputManager* input = nullptr;  // owned by the UiManager
    std::unique_ptr<game::MoneyService> money;
    std::unique_ptr<HapticService> haptic;
    std::shared_ptr<CharacterSkinService> characterSkin;
    std::unique_ptr<game::LevelService> level;
    std::unique_ptr<TimeService> time;
    std::shared_ptr<HangarService> hangar;
    std::shared_ptr<CharacterProgressService> progress;
    std::unique_ptr<SoundService> sound;
    std::shared_ptr<CharacterAchievementsService> achievements;
};

Services& S() {
    static Services services;
    return services;
}

}  // namespace

// Held apart from the services so that Reset leaves the registrations in place and a later
// Initialize can use them again.
ServiceHub::Factories& ServiceHub::factories() {
    static Factories f;
    return f;
}

void ServiceHub::Initialize() {
    // Services built before go first, later ones first: replacing them one by one would free the
    // events service under the level service that still unsubscribes from it.
    Reset();
    Services& s = S();
    const Factories& f = factories();
    s.events = std::make_unique<game::EventsService>();
    // Looked up once: the UiManager has to exist by now, otherwise the input manager stays null
    // until the next Initialize.
    s.input = UiManager::Instance() ? UiManager::Instance()->InputManager() : nullptr;
    s.money = std::make_unique<game::MoneyService>();
    s.haptic = std::make_unique<HapticService>();
    if (f.characterSkin) s.characterSkin = f.characterSkin(s.events.get());
    // The skin service is null here when its factory is not registered.
    s.level = std::make_unique<game::LevelService>(s.events.get(), s.characterSkin.get());
    s.time = std::make_unique<TimeService>();
    if (f.hangar) s.hangar = f.hangar(s.level.get());
    if (f.progress) s.progress = f.progress(s.events.get(), s.hangar.get());
    s.sound = std::make_unique<SoundService>(s.time.get());
    if (f.achievements) s.achievements = f.achievements(s.events.get());
    s.initialized = true;
}

bool ServiceHub::IsInitialized() { return S().initialized; }

void ServiceHub::Reset() {
    Services& s = S();
    // Later services first: they hold the earlier ones.
    s.achievements.reset();
    s.sound.reset();
    s.progress.reset();
    s.hangar.reset();
    s.time.reset();
    s.level.reset();
    s.characterSkin.reset();
    s.haptic.reset();
    s.money.reset();
    s.input = nullptr;
    // Goes after the level service and the factory-built services that were handed its raw
    // pointer.
    s.events.reset();
    s.initialized = false;
}

game::EventsService* ServiceHub::EventsService() { return S().events.get(); }
game::InputManager* ServiceHub::InputManager() { return S().input; }
game::MoneyService* ServiceHub::MoneyService() { return S().money.get(); }
game::LevelService* ServiceHub::LevelService() { return S().level.get(); }
HapticService* ServiceHub::Haptic() { return S().haptic.get(); }
CharacterSkinService* ServiceHub::CharacterSkin() { return S().characterSkin.get(); }
TimeService* ServiceHub::Time() { return S().time.get(); }
CharacterProgressService* ServiceHub::Progress() { return S().progress.get(); }
SoundService* ServiceHub::Sound() { return S().sound.get(); }
HangarService* ServiceHub::Hangar() { return S().hangar.get(); }
CharacterAchievementsService* ServiceHub::Achievements() { return S().achievements.get(); }

}  // namespace game
