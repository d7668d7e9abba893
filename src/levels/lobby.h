// Lobby: the levels-mode menu scene's character stand. When the game is initialised (at once, or
// on GameManager.OnGameInitialized) it shows the menu screen, sets up the character below it and
// applies the pending cosmetic items; whenever the shop closes it refreshes the worn items, so the
// chosen hat shows. Listens to UiManager.OnScreenClosed while enabled.
#pragma once

#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"

namespace game {

class PlayerCharacter;
enum class ScreenType : int;

class Lobby : public engine::Component {
public:
    engine::Ref<PlayerCharacter> player;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<Lobby>& f);

private:
    void StartLobby();
    void UiManager_OnScreenClosed(ScreenType type);
    bool waitingForGame_ = false;
    bool listening_ = false;
};

}  // namespace game
