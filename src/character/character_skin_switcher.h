// CharacterSkinSwitcher: the live swap of the player's model to another character type.
//
// The swap runs 0.3 s of real time after the call, unless `sender` (the object that asks) has been
// destroyed by then: then nothing happens and onComplete never runs. Until then the old model keeps
// moving. The new template's model replaces the old one under the character's root object; the drag
// in progress, the position and the carried boxes (taken over without flights) carry over. Callers
// decide whether to swap at all (CharacterProgressService.SkinChangeBlockers). Main thread only.
#pragma once

#include <functional>
#include <string>

#include "framework/shared_types.h"
#include "platform/core/object.h"
#include "platform/scene/resources.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerCharacter;

class CharacterSkinSwitcher {
public:
    static void SwitchCharSkin(const engine::Object* sender, PlayerCharacter* character, CharacterType newType,
                               const engine::Template& vfxPrefab, const std::string& charPath,
                               std::function<void()> onComplete = nullptr);

    // The effect template instantiated at the character's roots (layer 0), played and destroyed
    // after 2 s; null without a template or roots.
    static engine::GameObject* SpawnSkinChangeEffect(PlayerCharacter* character, const engine::Template& vfxPrefab);

    // How long the swap waits, in seconds of real time.
    static constexpr float SwitchDelay = 0.3f;
};

}  // namespace game
