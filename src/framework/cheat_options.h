// CheatOptions: the development actions a debug console could show (money, level and hangar jumps,
// finishing a level, zone, transport, quest or tutorial, the UI switch, clearing the store), and the
// two static switches that act on every run.
//
// Start-up creates one and hands it to DebugConsoleHelper, which shows it nowhere. The number
// properties only store the value their action uses. Actions on the live scene do nothing without
// an active level controller; the hangar actions also need a Hangar on that controller's object.
//
// The options reach the later subsystems (character, hangar, facilities, quests) through Hooks, which
// each library fills in when it registers; an unset hook leaves its option doing nothing (a getter
// reads false).
//
// UseAnimationOptimisation and UseTweenOptimisation (both on, not stored) are read by the animation
// drivers, the box holders and the transformator whenever their object enters or leaves the camera
// view: while on, off-screen objects park their animators and place boxes without tweens.
#pragma once

#include <functional>

#include "framework/debug_console_helper.h"

namespace game {

class LevelController;
class Hangar;

class CheatOptions : public DebugConsoleHelper::IDebugConsoleOptions {
public:
    static inline bool UseAnimationOptimisation = true;
    static inline bool UseTweenOptimisation = true;

    static constexpr int kGetMoneyAmount = 100000;
    static constexpr int kLoseMoneyAmount = -5000;

    struct Hooks {
        std::function<void(int)> forceSetSkin;     // CharacterProgressService.ForceSetSkin
        std::function<bool()> hasUnlimitedCharge;  // ChargeableItemsHandler.HasUnlimitedCharge
        std::function<void(bool)> setUnlimitedCharge;
        std::function<Hangar*(LevelController*)> hangarOf;       // the Hangar on the controller's object, or null
        std::function<void(Hangar*)> forceFullUpgrade;           // Hangar.ForceFullUpgrade
        std::function<void(Hangar*)> completeNextZone;           // Hangar.CompleteNextZone
        std::function<void(Hangar*)> transportForceFullUpgrade;  // BetweenZonesTransport.ForceFullUpgrade (transport)
        std::function<void(Hangar*)> transportCompleteUpgradeState;  // BetweenZonesTransport.CompleteUpgradeState
        std::function<void(int)> loadHangarByNumber;                 // HangarService.LoadHangarByNumber
        std::function<Hangar*()> lastHangar;  // HangarService.LastHangar; null while no hangar scene is live
        std::function<void(Hangar*)> forceCompleteQuest;  // QuestsController.ForceCompleteQuest (questsController)
        std::function<void(Hangar*)> completeTutorial;    // Hangar.CompleteTutorial
    };
    static Hooks& hooks();

    // Deletes every key of the preference store and flushes it (logged).
    void ClearPreferences();
    // Flushes the preference store (logged).
    void SavePreferences();

    int Level() const { return debug_levelnum; }
    void SetLevel(int value) { debug_levelnum = value; }
    // LevelService.ForceLoadLevel(Level).
    void Start();
    void CompleteActiveLevel();

    // The Currency value of the money actions.
    int CurrencyType() const { return moneyType; }
    void SetCurrencyType(int value) { moneyType = value; }
    // Adds 100000 (GetMoney) or -5000 (LoseMoney) to that currency and shows it, with no analytics.
    void GetMoney();
    void LoseMoney();

    // UiManager.IsUIVisible; false, and nothing set, while there is no UiManager.
    bool UIVisible() const;
    void SetUIVisible(bool visible);

    int Skin() const { return skinNumber; }
    void SetSkin(int value) { skinNumber = value; }
    void ChooseSkin();

    bool IsUnlimitedCharge() const;
    void SetIsUnlimitedCharge(bool value);

    void FullUpgrade();
    void FullUpgradeHelicopter();
    void CompleteHellicopterState();

    int HangarNum() const { return hangarNumber; }
    void SetHangarNum(int value) { hangarNumber = value; }
    void LoadHangarNumber();

    void CompleteNextZone();
    // On HangarService.LastHangar; nothing while no hangar scene is live.
    void CompleteQuest();
    void CompleteTutorial();

    bool UseAnimationOptimisations() const { return UseAnimationOptimisation; }
    void SetUseAnimationOptimisations(bool value) { UseAnimationOptimisation = value; }
    bool DisableflightAnimationsOffScreen() const { return UseTweenOptimisation; }
    void SetDisableflightAnimationsOffScreen(bool value) { UseTweenOptimisation = value; }

private:
    static LevelController* ActiveLevelController();
    // The live hangar: the Hangar on the active level controller's object, or null.
    static Hangar* LiveHangar();
    void ChangeMoney(int amount) const;

    int debug_levelnum = 0;
    int skinNumber = 0;
    int moneyType = 0;
    int hangarNumber = 0;
};

}  // namespace game
