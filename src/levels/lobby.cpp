/*
 * Runs its setup once the game is ready, either straight from Awake or through a one-time
 * subscription that StartLobby itself removes. The `player` found during that setup is what the
 * shop-closed handler later works on. Two flags record which subscriptions are held, so each is
 * removed only if it was made.
 */
#include "levels/lobby.h"

#include "character/character_services.h"
#include "character/character_skin_controller.h"
#include "character/player_character.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "framework/ui_manager.h"
#include "platform/scene/game_object.h"

namespace game {

// Nothing is bound from scene data; `player` is looked up in StartLobby.
void Lobby::Describe(engine::Fields<Lobby>&) {}

void Lobby::Awake() {
    GameManager* game = GameManager::Instance();
    if (game && game->IsGameInitialized()) {
        // Without a GameManager neither branch runs and the lobby does not start.
        StartLobby();
    } else if (game) {
        game->OnGameInitialized.Subscribe(this, &Lobby::StartLobby);
        waitingForGame_ = true;
    }
}

void Lobby::OnDestroy() {
    // If the object goes before the game is ready, the manager must not keep a handler on it.
    if (GameManager* game = GameManager::Instance(); game && waitingForGame_)
        game->OnGameInitialized.Unsubscribe(this, &Lobby::StartLobby);
    waitingForGame_ = false;
}

void Lobby::StartLobby() {
    // Dropping the subscription first makes the setup run once even if the event is raised again.
    if (waitingForGame_)
        if (GameManager* game = GameManager::Instance()) game->OnGameInitialized.Unsubscribe(this, &Lobby::StartLobby);
    waitingForGame_ = false;
    if (UiManager* ui = UiManager::Instance()) ui->ShowScreen(ScreenType::Menu, true);
    player = gameObject()->GetComponentInChildren<PlayerCharacter>(true);
    if (PlayerCharacter* character = player.Get()) character->Init();
    if (CharacterSkinService* skin = ServiceHub::CharacterSkin()) skin->ApplyPendingItems();
    // Comes last, when the menu and the character have already taken up the assets they need.
    engine::Resources::UnloadUnusedAssets();
}

void Lobby::UiManager_OnScreenClosed(ScreenType type) {
    if (type != ScreenType::Shop) return;
    // Until StartLobby has found a character this is null, and closing the shop changes nothing
    // here.
    PlayerCharacter* character = player.Get();
    if (CharacterSkinController* skin = character ? character->Skin() : nullptr) skin->RefreshItems();
}

void Lobby::OnEnable() {
    UiManager* ui = UiManager::Instance();
    // With no UiManager the flag stays false, so the next enable tries again.
    if (!ui || listening_) return;
    ui->OnScreenClosed.Subscribe(this, &Lobby::UiManager_OnScreenClosed);
    listening_ = true;
}

void Lobby::OnDisable() {
    if (UiManager* ui = UiManager::Instance(); ui && listening_)
        ui->OnScreenClosed.Unsubscribe(this, &Lobby::UiManager_OnScreenClosed);
    listening_ = false;
}

}  // namespace game
