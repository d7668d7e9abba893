/*
 * Switches groups of scene objects according to the level mode and the scenario's stage.
 * Initialize sets the starting state, the trigger event picks and remembers an entry of `infos`,
 * and the end event swaps that entry's announcers. The end event carries no mode, so it depends on
 * the trigger having come first.
 */
#include "levels/mode_ui_controller.h"

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/scene/game_object.h"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::Transform>& root, bool active) {
    if (engine::Transform* t = root.Get()) t->gameObject()->SetActive(active);
}

}  // namespace

void ModeUiController::AnnouncerInfoByMode::Describe(engine::Fields<AnnouncerInfoByMode>& f) {
    f("modeType", &AnnouncerInfoByMode::modeType)("uiRoot", &AnnouncerInfoByMode::uiRoot)(
        "startAnnouncerRoot", &AnnouncerInfoByMode::startAnnouncerRoot)(
        "endAnnouncerRoot", &AnnouncerInfoByMode::endAnnouncerRoot)("specialRootsToEnable",
                                                                    &AnnouncerInfoByMode::specialRootsToEnable)(
        "specialRootsToDisable", &AnnouncerInfoByMode::specialRootsToDisable);
}

void ModeUiController::Describe(engine::Fields<ModeUiController>& f) { f("infos", &ModeUiController::infos); }

// Hides the roots of all entries, then applies the special roots of each one that matches. Entries
// are handled in order, so an object used by several ends in the state the last one gives it. The
// mode's uiRoot stays hidden until the scenario is triggered.
void ModeUiController::Initialize(LevelModeType mode) {
    for (const AnnouncerInfoByMode& info : infos) {
        SetActive(info.uiRoot, false);
        SetActive(info.startAnnouncerRoot, false);
        SetActive(info.endAnnouncerRoot, false);
        if (info.modeType != mode) continue;
        for (const auto& root : info.specialRootsToEnable) SetActive(root, true);
        // Runs after the enabling loop, so a root named in both lists ends up inactive.
        for (const auto& root : info.specialRootsToDisable) SetActive(root, false);
    }
}

// The entry is remembered as an index and checked against the size, so a change to `infos` cannot
// leave a dangling pointer; null means no scenario has been triggered yet or the index no longer
// fits.
const ModeUiController::AnnouncerInfoByMode* ModeUiController::CurrentModeInfo() const {
    return currentModeInfo && *currentModeInfo < infos.size() ? &infos[*currentModeInfo] : nullptr;
}

void ModeUiController::Events_OnScenarioTriggered(LevelModeType mode) {
    for (size_t i = 0; i < infos.size(); ++i) {
        if (infos[i].modeType != mode) continue;
        // Only the first entry of the mode is used: with entries for modes A, B and B, triggering
        // B stores 1 and leaves entry 2 untouched. A mode without an entry returns with the
        // earlier choice still in place.
        currentModeInfo = i;
        SetActive(infos[i].uiRoot, true);
        SetActive(infos[i].startAnnouncerRoot, true);
        SetActive(infos[i].endAnnouncerRoot, false);
        return;
    }
}

void ModeUiController::Events_OnScenarioEnded() {
    const AnnouncerInfoByMode* info = CurrentModeInfo();
    if (!info) return;
    // uiRoot is left on, so the mode's interface stays visible beside the end announcer.
    SetActive(info->startAnnouncerRoot, false);
    SetActive(info->endAnnouncerRoot, true);
}

void ModeUiController::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    // One flag covers both subscriptions, so they must be added and removed together; it also
    // stops a second enable from doubling the handlers.
    if (!events || subscribed_) return;
    events->OnScenarioTriggered.Subscribe(this, &ModeUiController::Events_OnScenarioTriggered);
    events->OnScenarioEnded.Subscribe(this, &ModeUiController::Events_OnScenarioEnded);
    subscribed_ = true;
}

void ModeUiController::OnDisable() {
    EventsService* events = ServiceHub::EventsService();
    if (events && subscribed_) {
        events->OnScenarioTriggered.Unsubscribe(this, &ModeUiController::Events_OnScenarioTriggered);
        events->OnScenarioEnded.Unsubscribe(this, &ModeUiController::Events_OnScenarioEnded);
    }
    // Reset even if the events service is gone, so that a later enable can subscribe again.
    subscribed_ = false;
}

}  // namespace game
