// Small checks the tutorial listeners and event steps share.
#pragma once

namespace game {

// GameManager.IsGameInitialized (false without a game manager).
bool IsGameInitialized();
// The UI manager has a popup open.
bool IsAnyPopupOpen();

}  // namespace game
