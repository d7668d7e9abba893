// Start-up: from the first scene to GameManager.OnGameInitialized.
//
// GameStarter (first scene, whose name contains "Loading") waits for the SDK's initialised flag,
// checked when it is created and then every frame without time-out, and then creates the one object
// "GameManager" with the GameManager component. GameManager, when created: becomes the single
// instance (a second one destroys its own object), switches multi-touch off, asks for 60 frames per
// second, instantiates the "DataHub" template as its child, starts the haptics, builds the services,
// creates the persistent "Scheduler", keeps itself across loads and creates the debug options. Once
// the SDK is ready (at creation or on a later frame) its second stage runs once: the analytics
// tracker, the remote level list and balance, and, in the loading scene, the load of the last visited
// hangar. When that scene has loaded (at once in any other scene) music starts and the loader fades
// out over 0.3 s; then IsGameInitialized turns true and OnGameInitialized is raised.
//
// Scene code that needs the finished start-up runs at once when IsGameInitialized is true and
// otherwise subscribes to OnGameInitialized.
#pragma once

#include <memory>
#include <string>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace game {

class CheatOptions;
class DebugConsoleHelper;

class GameStarter : public engine::Component {
public:
    bool IsGameInitialized() const { return isGameInitialized_; }

    void Awake() override;
    void Update() override;

private:
    void LoadGame();

    bool isGameInitialized_ = false;
};

class GameManager : public engine::Component {
public:
    GameManager();
    ~GameManager() override;

    engine::Event<> OnGameInitialized;

    static GameManager* Instance() { return instance_.Get(); }
    bool IsGameInitialized() const { return isGameInitialized_; }
    bool WasVantroInitialized() const { return wasVantroInitialized; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // The second stage, once the SDK is ready.
    void Initialize();
    void InitGame();
    void OnHangarSceneLoaded(const std::string& sceneName);
    void OnLoaderHidden();

    bool wasVantroInitialized = false;
    bool isGameInitialized_ = false;
    bool waitingForScene_ = false;
    std::unique_ptr<CheatOptions> cheatOptions_;
    std::unique_ptr<DebugConsoleHelper> debugConsole_;
    static engine::Ref<GameManager> instance_;
};

}  // namespace game
