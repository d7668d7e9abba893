/*
 * Runs development actions by looking up the live services at the moment of each call and doing
 * nothing when one is absent. Money, level and UI actions go straight to their service or manager,
 * while skin, charge, hangar and quest actions go through the shared Hooks. Hangar actions take
 * their target either from the active level controller or from the lastHangar hook, and OnHangar
 * drops the call when the target or the action is missing. Numbers set beforehand, such as the
 * level or currency, are read only when the action runs.
 */
#include "framework/cheat_options.h"

#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace game {
namespace {

// Lets an option call its hook without its own check; an empty std::function would throw if it
// were called.
template <typename F, typename... Args>
void CallIfSet(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

// Calls `action` on `hangar` when both are there.
void OnHangar(const std::function<void(Hangar*)>& action, Hangar* hangar) {
    if (hangar && action) action(hangar);
}

}  // namespace

// The table is built on the first call, so a library can fill in its hooks during static
// initialisation, whatever the order. Every caller gets the same object by reference.
CheatOptions::Hooks& CheatOptions::hooks() {
    static Hooks h;
    return h;
}

LevelController* CheatOptions::ActiveLevelController() {
    const LevelService* levels = ServiceHub::LevelService();
    return levels ? levels->ActiveLevelController() : nullptr;
}

// Returns null when there is no controller or the hangarOf hook is unset, and OnHangar then skips
// the action.
Hangar* CheatOptions::LiveHangar() {
    const Hooks& h = hooks();
    LevelController* controller = ActiveLevelController();
    if (!controller || !h.hangarOf) return nullptr;
    return h.hangarOf(controller);
}

void CheatOptions::ClearPreferences() {
    engine::Log::Info("CheatOptions: clearing every preference");
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
}

void CheatOptions::SavePreferences() {
    engine::Log::Info("CheatOptions: saving preferences");
    engine::PlayerPrefs::Save();
}

void CheatOptions::Start() {
    if (LevelService* levels = ServiceHub::LevelService()) levels->ForceLoadLevel(debug_levelnum);
}

void CheatOptions::CompleteActiveLevel() {
    if (LevelController* controller = ActiveLevelController()) controller->DebugFunction_FinishCurrentLevel();
}

void CheatOptions::GetMoney() { ChangeMoney(kGetMoneyAmount); }

void CheatOptions::LoseMoney() { ChangeMoney(kLoseMoneyAmount); }

void CheatOptions::ChangeMoney(int amount) const {
    const Currency currency = Currency(moneyType);
    // moneyType can hold any int that SetCurrencyType was given, so it is checked before it
    // reaches the wallet. An undefined value is logged and no balance changes.
    if (!engine::EnumIsDefined(currency)) {
        engine::Log::Error("CheatOptions: no currency " + std::to_string(moneyType));
        return;
    }
    MoneyService* wallet = ServiceHub::MoneyService();
    if (!wallet) return;
    // The balance changes first, and the event only announces it. Without an events service the
    // money is still added or taken: LoseMoney passes -5000 through this same path.
    wallet->ChangeMoneyCount(amount, currency);
    if (const EventsService* events = ServiceHub::EventsService())
        events->UpdateMoneyAmount(engine::Vector3(0, 0, 0), amount, currency, nullptr);
}

bool CheatOptions::UIVisible() const {
    const UiManager* ui = UiManager::Instance();
    return ui && ui->IsUIVisible();
}

void CheatOptions::SetUIVisible(bool visible) {
    if (UiManager* ui = UiManager::Instance()) ui->SetIsUIVisible(visible);
}

void CheatOptions::ChooseSkin() { CallIfSet(hooks().forceSetSkin, skinNumber); }

bool CheatOptions::IsUnlimitedCharge() const {
    const Hooks& h = hooks();
    // The hook is tested first, so an unset one reads as false and is not called.
    return h.hasUnlimitedCharge && h.hasUnlimitedCharge();
}

void CheatOptions::SetIsUnlimitedCharge(bool value) { CallIfSet(hooks().setUnlimitedCharge, value); }

void CheatOptions::FullUpgrade() { OnHangar(hooks().forceFullUpgrade, LiveHangar()); }

void CheatOptions::FullUpgradeHelicopter() { OnHangar(hooks().transportForceFullUpgrade, LiveHangar()); }

void CheatOptions::CompleteHellicopterState() { OnHangar(hooks().transportCompleteUpgradeState, LiveHangar()); }

void CheatOptions::LoadHangarNumber() { CallIfSet(hooks().loadHangarByNumber, hangarNumber); }

void CheatOptions::CompleteNextZone() { OnHangar(hooks().completeNextZone, LiveHangar()); }

// Takes the hangar from the lastHangar hook instead of LiveHangar, so it needs no active level
// controller. With that hook unset the target is null and nothing runs.
void CheatOptions::CompleteQuest() {
    const Hooks& h = hooks();
    OnHangar(h.forceCompleteQuest, h.lastHangar ? h.lastHangar() : nullptr);
}

void CheatOptions::CompleteTutorial() {
    const Hooks& h = hooks();
    OnHangar(h.completeTutorial, h.lastHangar ? h.lastHangar() : nullptr);
}

}  // namespace game
