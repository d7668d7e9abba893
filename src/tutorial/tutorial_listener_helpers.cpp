/*
 * Both checks answer false when their manager singleton does not exist, so callers need no null
 * test of their own.
 */
#include "tutorial/tutorial_listener_helpers.h"

#include "framework/start_up.h"
#include "framework/ui_manager.h"

namespace game {

bool IsGameInitialized() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->IsGameInitialized();
}

bool IsAnyPopupOpen() {
    UiManager* ui = UiManager::Instance();
    return ui && ui->ActivePopup() != nullptr;
}

}  // namespace game
