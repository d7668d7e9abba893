/*
 * Keeps one entry per controller in the progress service's shared SkinChangeBlockers list and
 * swaps the player's model to match. UpdateEnterState(true) records the saved type, adds the
 * entry, swaps and starts listening for items being put on; UpdateEnterState(false) goes through
 * RestoreCurrentType, which swaps back. Swaps finish through callbacks, and each callback first
 * checks a shared alive_ flag, so a late one does nothing after Deinitialize. Speed and carrying
 * settings are always taken from CurrentSkin(), not from the zone's type.
 */
#include "character/in_zone_skin_controller.h"

#include <algorithm>

#include "character/character_services.h"
#include "character/character_skin_switcher.h"
#include "character/characters_data.h"
#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/tween/tween.h"

namespace game {

namespace {

CharacterProgressService* Progress() { return ServiceHub::Progress(); }

std::string CharacterPath(CharacterType type) {
    const auto& source = CharacterProgressService::CharactersDataSource();
    const CharactersData* data = source ? source() : nullptr;
    return data ? data->GetCharacterPathByType(type) : std::string();
}

engine::Template SkinChangeVfx() {
    const std::string path = InZoneSkinController::SkinChangeVfxPath;
    return engine::Resources::Exists(path) ? engine::Resources::Load(path) : engine::Template();
}

}  // namespace

// One function shared by all controllers, returned by reference so it can be assigned from
// outside. Initialize reads it once, so it has to be set before that call.
std::function<void(engine::Component*, std::function<void(bool)>)>& InZoneSkinController::EnterCallbackInstaller() {
    static std::function<void(engine::Component*, std::function<void(bool)>)> installer;
    return installer;
}

InZoneSkinController::~InZoneSkinController() { Deinitialize(); }

void InZoneSkinController::Initialize(PlayerCharacter* playerCharacter, CharacterType zoneCharacterType,
                                      engine::Component* zoneComponent, engine::Component* enterHandler) {
    player = playerCharacter;
    charType = zoneCharacterType;
    zone = zoneComponent;
    zoneEnterHandler = enterHandler;
    *alive_ = false;
    // Callbacks from an earlier Initialize hold the old flag, now false; the new run needs its own
    // flag, or they would come alive again.
    alive_ = std::make_shared<bool>(true);
    const auto& install = EnterCallbackInstaller();
    if (install && enterHandler) {
        const std::weak_ptr<bool> alive = alive_;
        install(enterHandler, [this, alive](bool entered) {
            const std::shared_ptr<bool> live = alive.lock();
            if (live && *live) UpdateEnterState(entered);
        });
    }
}

// Does not swap the model back. A second call, such as the destructor's, finds no entry and no
// subscription and changes nothing.
void InZoneSkinController::Deinitialize() {
    *alive_ = false;
    RemoveBlockerEntries();
    UnsubscribeItemPutOn();
}

bool InZoneSkinController::HasBlockerEntry() const {
    const CharacterProgressService* progress = Progress();
    if (!progress) return false;
    const auto& blockers = progress->SkinChangeBlockers;
    return std::any_of(blockers.begin(), blockers.end(), [this](const auto& entry) { return entry.first == this; });
}

void InZoneSkinController::UpdateEnterState(bool entered) {
    CharacterProgressService* progress = Progress();
    if (!progress) return;
    if (entered) {
        // A repeated enter report must not add a second entry or overwrite realType.
        if (HasBlockerEntry()) return;
        auto& blockers = progress->SkinChangeBlockers;
        // Read before this controller's own entry is added; afterwards back() would return
        // charType itself.
        const CharacterType last = blockers.empty() ? CharacterType::None : blockers.back().second;
        realType = progress->CurrentSkin();
        blockers.emplace_back(this, charType);
        // Skips the swap when the model is already right: if the saved type is A and an
        // overlapping zone already forces B, a second zone asking for B only adds its entry.
        if (charType != realType && charType != last) Swap(charType, [this] { UpdateSettings(false); });
        SubscribeItemPutOn();
        return;
    }
    if (!HasBlockerEntry()) return;
    RestoreCurrentType();
    UnsubscribeItemPutOn();
}

void InZoneSkinController::RestoreCurrentType() {
    CharacterProgressService* progress = Progress();
    if (!progress || !HasBlockerEntry()) return;
    // Another zone still holds an entry, so only this controller's is dropped and no swap is
    // started.
    if (progress->SkinChangeBlockers.size() > 1) {
        RemoveBlockerEntries();
        return;
    }
    engine::Component* handler = zoneEnterHandler.Get();
    // The sensor stays off during the swap and is switched on again 0.1 s after it completes.
    if (handler) handler->gameObject()->SetActive(false);
    const engine::Ref<engine::Component> handlerRef = handler;
    const engine::Ref<engine::Component> zoneRef = zone;
    Swap(progress->CurrentSkin(), [this, handlerRef, zoneRef] {
        // The entry is kept until the swap is done, so an enter report arriving in the meantime is
        // ignored by UpdateEnterState.
        RemoveBlockerEntries();
        engine::Tween delayed = engine::Tween::DelayedCall(
            0.1f,
            [handlerRef] {
                if (engine::Component* h = handlerRef.Get()) h->gameObject()->SetActive(true);
            },
            true);
        // Ties the delay to the zone's object. The delayed call itself uses only a Ref and never
        // touches this controller.
        if (engine::Component* z = zoneRef.Get()) delayed.SetLink(z->gameObject());
    });
}

void InZoneSkinController::UpdateSettings(bool useVfx) {
    PlayerCharacter* character = player.Get();
    CharacterProgressService* progress = Progress();
    if (!character || !progress) return;
    if (useVfx) CharacterSkinSwitcher::SpawnSkinChangeEffect(character, SkinChangeVfx());
    character->UpdateCollectSettings(LevelType::Hangar, progress->CurrentSkin());
}

// The argument is ignored: CurrentSkin() is compared with the recorded realType, so an event that
// leaves the saved type unchanged costs nothing.
void InZoneSkinController::Hangar_OnItemPutOn(CharacterType) {
    CharacterProgressService* progress = Progress();
    if (!progress) return;
    const CharacterType current = progress->CurrentSkin();
    if (realType == current) return;
    UpdateSettings(true);
    realType = current;
}

// Without a player nothing is swapped and onComplete is not called.
void InZoneSkinController::Swap(CharacterType type, std::function<void()> onComplete) {
    PlayerCharacter* character = player.Get();
    engine::Component* zoneComponent = zone.Get();
    if (!character) return;
    const std::weak_ptr<bool> alive = alive_;
    CharacterSkinSwitcher::SwitchCharSkin(zoneComponent ? zoneComponent->gameObject() : nullptr, character, type,
                                          SkinChangeVfx(), CharacterPath(type),
                                          [alive, onComplete = std::move(onComplete)] {
                                              const std::shared_ptr<bool> live = alive.lock();
                                              if (live && *live && onComplete) onComplete();
                                          });
}

void InZoneSkinController::RemoveBlockerEntries() {
    CharacterProgressService* progress = Progress();
    if (!progress) return;
    std::erase_if(progress->SkinChangeBlockers, [this](const auto& entry) { return entry.first == this; });
}

void InZoneSkinController::SubscribeItemPutOn() {
    EventsService* events = ServiceHub::EventsService();
    if (subscribed_ || !events) return;
    events->HangarEvents().OnItemPutOn.Subscribe(this, &InZoneSkinController::Hangar_OnItemPutOn);
    subscribed_ = true;
}

// The flag is cleared even when the events service is already gone, so a later enter can subscribe
// again.
void InZoneSkinController::UnsubscribeItemPutOn() {
    EventsService* events = ServiceHub::EventsService();
    if (!subscribed_) return;
    subscribed_ = false;
    if (events) events->HangarEvents().OnItemPutOn.Unsubscribe(this, &InZoneSkinController::Hangar_OnItemPutOn);
}

}  // namespace game
