/*
 * Adds a remote switch, a tutorial gate and an out-of-job sign to the mission logic of
 * CabinetTaskItem. Initialize hides itemRoot while the cabinet tutorial is unfinished and waits
 * for the tutorial event that reveals it. The flag listensTutorial_ keeps that subscription single
 * and tells OnDisable whether there is one to drop.
 */
#include "facilities/telephone_booth.h"

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/hangar_tutorial_data_holder.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"

namespace game {

void TelephoneBooth::Awake() {
    if (!VantroGameConfig::Delivered().TelephoneBoothExists()) gameObject()->SetActive(false);
}

void TelephoneBooth::Initialize() {
    CabinetTaskItem::Initialize();
    if (HangarTutorialDataHolder::WasCabinetTutorialCompleted()) return;
    if (engine::GameObject* root = itemRoot.Get()) root->SetActive(false);
    EventsService* events = ServiceHub::EventsService();
    // A repeated Initialize hides the root again but must not subscribe twice.
    if (events && !listensTutorial_) {
        events->HangarEvents().OnTutorialStateSwitched.Subscribe(this,
                                                                 &TelephoneBooth::HangarEvents_OnTutorialStateSwitched);
        listensTutorial_ = true;
    }
}

void TelephoneBooth::OnDisable() {
    CabinetTaskItem::OnDisable();
    if (!listensTutorial_) return;
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnTutorialStateSwitched.Unsubscribe(
            this, &TelephoneBooth::HangarEvents_OnTutorialStateSwitched);
    listensTutorial_ = false;
}

void TelephoneBooth::HangarEvents_OnTutorialStateSwitched(HangarQuestState, StateAction, BaseHangarState*) {
    // Runs on every tutorial switch and ignores its arguments; only the stored completion counts.
    // Once that is set the booth stops listening and shows itself.
    if (!HangarTutorialDataHolder::WasCabinetTutorialCompleted()) return;
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnTutorialStateSwitched.Unsubscribe(
            this, &TelephoneBooth::HangarEvents_OnTutorialStateSwitched);
    listensTutorial_ = false;
    if (engine::GameObject* root = itemRoot.Get()) root->SetActive(true);
}

void TelephoneBooth::UpdateIndicationState(bool isEnabled) { CabinetTaskItem::UpdateIndicationState(isEnabled); }

void TelephoneBooth::CheckMission(bool force) {
    CabinetTaskItem::CheckMission(force);
    // Comes after the base check so that the sign follows the mission state that check leaves
    // behind.
    if (engine::GameObject* sign = outOfJobRoot.Get()) sign->SetActive(!HasMission());
}

void TelephoneBooth::LoadLevel() {
    // The start is marked before the load is requested, while this desk is still running.
    MarkMissionStart();
    if (LevelService* levels = ServiceHub::LevelService()) levels->LoadLevel();
}

int TelephoneBooth::WatchedLevelNumber() const {
    const LevelService* levels = ServiceHub::LevelService();
    // Falls back to level number 0 when there is no level service.
    return levels ? levels->CurrentOtherLevelNumber() : 0;
}

engine::Template TelephoneBooth::IndicatorTemplate() const {
    DataHub* hub = DataHub::instance.Get();
    const HangarData* data = hub ? hub->Hangar() : nullptr;
    return data ? data->BoothIndicator() : engine::Template{};
}

}  // namespace game
