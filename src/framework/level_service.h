// LevelService (ServiceHub.LevelService): the only part of the game that changes scenes.
//
// Start-up needs the named load: the cover fades in, the data hub's cached templates are dropped,
// the scene replaces the current one, unused assets are released and the cover fades out. A scene
// that does not exist is logged and nothing is loaded (the current scene stays). The level counters,
// the level order and the scene roots' hand-over come with the scene-loading work.
#pragma once

#include <string>

namespace game {

class EventsService;
class CharacterSkinService;
class LevelController;

class LevelService {
public:
    LevelService(EventsService* events, CharacterSkinService* skin);
    ~LevelService();
    LevelService(const LevelService&) = delete;
    LevelService& operator=(const LevelService&) = delete;

    // Loads a scene by name (hangar scenes come this way).
    void LoadLevel(const std::string& sceneName);

    const std::string& CurrentLevelName() const { return currentLevelName; }
    // A load has started and its scene has not been reported loaded yet.
    bool IsLoading() const { return loading_; }

private:
    void Events_OnLevelLoaded(LevelController* controller);
    void OnSceneLoaded(const std::string& sceneName);

    std::string currentLevelName;
    CharacterSkinService* skinService = nullptr;
    EventsService* events_ = nullptr;
    bool loading_ = false;
};

}  // namespace game
