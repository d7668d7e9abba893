// LevelService (ServiceHub.LevelService): the only part of the game that changes scenes.
//
// Every load goes behind the scene-change cover: the cover fades in over 0.15 s; when it is opaque the
// data hub's cached templates are dropped, the scene replaces the current one, unused assets are
// released and the cover fades out over 0.15 s. Levels chosen by number (regular and special) are
// reported to the SDK as started and show the rate-the-app popup when remote minLevelForRateUs equals
// the completed-level count plus one (the debug load compares the regular count). A scene that does
// not exist is logged; the cover still fades in and back out, and the current scene and its name stay.
//
// The counters ("CurrentLevel", "SpecialLevel", "OtherLevel", "ShouldMarkLevelOpened") live in the
// preference store. Each scene's LevelController announces itself when created and is initialised at
// once with its scene's settings (default settings, logged, when none are authored); it stays the
// ActiveLevelController until a level completes or another root replaces it. A completed level is
// counted and its result scene loaded; with no result scene authored the last visited hangar loads.
// Main thread only; a load spans the cover's fade-in.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/sequence_setup_helper.h"
#include "platform/core/object.h"

namespace game {

class EventsService;
class CharacterSkinService;
class LevelController;
class LevelSettings;

class LevelService {
public:
    // CharacterSkinService.ApplyPendingItems, filled by the character library.
    struct Hooks {
        std::function<void(CharacterSkinService*)> applyPendingItems;
    };
    static Hooks& hooks();

    static constexpr float kCoverFade = 0.15f;

    LevelService(EventsService* events, CharacterSkinService* skin);
    ~LevelService();
    LevelService(const LevelService&) = delete;
    LevelService& operator=(const LevelService&) = delete;

    // Counters in the preference store.
    int LevelNumber() const;
    void SetLevelNumber(int value);
    int SpecialLevelNumber() const;
    void SetSpecialLevelNumber(int value);
    int OtherLevelNumber() const;
    void SetOtherLevelNumber(int value);
    bool ShouldMarkLevelOpened() const;
    void SetShouldMarkLevelOpened(bool value);

    int ThroughLevelNumber() const { return LevelNumber(); }
    int CurrentOtherLevelNumber() const { return OtherLevelNumber(); }
    int CurrentSpecialLevelNumber() const { return SpecialLevelNumber(); }
    // The settings of the level LoadLevel() would load (null when none are authored).
    LevelSettings* NextLevelSettings();
    const std::optional<std::vector<std::string>>& CurrentLevelsSequence() const {
        return helper.CurrentLevelsSequence();
    }
    int LevelNumberInGroup() const { return helper.LevelNumberInGroup(); }
    int CurrentGroupNumber() const { return helper.LastGroupNumber(); }
    int NextGroupNumber() const { return helper.NextGroupNumber(); }
    const std::string& CurrentLevelName() const { return currentLevelName; }
    LevelController* ActiveLevelController() const;
    SequenceSetupHelper& Helper() { return helper; }

    void LoadLevel();
    void LoadLevel(int loadingLevelNum);
    void LoadSpecialLevel();
    void LoadSpecialLevel(int loadingLevelNum);
    // Loads a scene by name (hangar scenes come this way): no SDK report, no rate-the-app test.
    void LoadLevel(const std::string& sceneName);
    void ForceLoadLevel(int loadingLevelNum);
    void ReloadLevel();

    // A load has started and its scene has not been reported loaded yet.
    bool IsLoading() const { return loading_; }

    void Events_OnLevelLoaded(LevelController* controller);
    void Events_OnLevelCompleted(int money);

private:
    // The load sequence for `sceneName`; rateLevel is the counter the rate-the-app test adds one to.
    void Load(const std::string& sceneName, std::optional<int> rateLevel);
    void LoadBehindCover(const std::string& sceneName, std::optional<int> rateLevel);
    void LoadNumbered(const std::string& sceneName, int rateLevel);
    void OnSceneLoaded(const std::string& sceneName);

    std::string currentLevelName;
    SequenceSetupHelper helper;
    CharacterSkinService* skinService = nullptr;
    engine::Ref<LevelController> activeLevelController;
    EventsService* events_ = nullptr;
    std::string loadingScene_;
    bool loading_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
