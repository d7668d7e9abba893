// InZoneSkinController: forces a character type while the player is inside a hangar zone that asks
// for one, and brings the saved type back when the player leaves.
//
// A plain object owned by its zone: Initialize when the zone is initialised, Deinitialize when it
// goes. The zone's enter handler reports entering (first collider in) and leaving (last collider out)
// through UpdateEnterState; Initialize installs that callback on the handler through
// EnterCallbackInstaller when the zone library has set it. While inside, the controller holds an
// entry in CharacterProgressService.SkinChangeBlockers; the player wears the zone's model but keeps
// the speed and carrying limit of the saved type. Swaps and re-arming delays are bound to the zone's
// object. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "framework/shared_types.h"
#include "platform/core/object.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class PlayerCharacter;
class CharacterProgressService;

class InZoneSkinController {
public:
    // The effect played around a swap.
    static constexpr const char* SkinChangeVfxPath = "Prefabs/Vfx/VFX_SkinChange";

    InZoneSkinController() = default;
    ~InZoneSkinController();
    InZoneSkinController(const InZoneSkinController&) = delete;
    InZoneSkinController& operator=(const InZoneSkinController&) = delete;

    // `zone` is the zone's component (its object sends the swaps); `zoneEnterHandler` the zone's enter
    // sensor, switched off while the saved type comes back.
    void Initialize(PlayerCharacter* player, CharacterType zoneCharacterType, engine::Component* zone,
                    engine::Component* zoneEnterHandler);
    void Deinitialize();

    void UpdateEnterState(bool entered);
    void RestoreCurrentType();
    void UpdateSettings(bool useVfx);
    void Hangar_OnItemPutOn(CharacterType newType);

    CharacterType CharType() const { return charType; }
    CharacterType RealType() const { return realType; }
    bool HasBlockerEntry() const;

    // Installs `callback` on a zone enter handler (set by the zone library; unset, the zone calls
    // UpdateEnterState itself).
    static std::function<void(engine::Component* handler, std::function<void(bool)> callback)>&
    EnterCallbackInstaller();

private:
    void RemoveBlockerEntries();
    void SubscribeItemPutOn();
    void UnsubscribeItemPutOn();
    void Swap(CharacterType type, std::function<void()> onComplete);

    engine::Ref<PlayerCharacter> player;
    CharacterType charType = CharacterType::None;
    CharacterType realType = CharacterType::None;
    engine::Ref<engine::Component> zone;
    engine::Ref<engine::Component> zoneEnterHandler;
    bool subscribed_ = false;
    // Cleared by Deinitialize so a swap completing later leaves the blockers alone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
