// InputManager: the touch input owned by the UiManager and published as ServiceHub.InputManager.
// The pointer handling, its events and the on/off switch come with the touch-input work; for now it
// is the object the registry hands out.
#pragma once

namespace game {

class InputManager {
public:
    InputManager() = default;
    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;
};

}  // namespace game
