/*
 * Reports finished tutorial steps to analytics under numbered names and remembers the progress in
 * PlayerPrefs. Finishes arrive two ways: from the hangar's event while the controller is enabled,
 * and from extra states that Initialize obtains and Update drives. Both paths end in
 * TrackStateFinished, which picks the key and advances the counters. Only the extra states are
 * recorded in the completed list, which keeps Initialize from creating them again.
 */
#include "tutorial/tutorial_steps_controller.h"

#include <algorithm>

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/vantro.h"
#include "tutorial/base_hangar_state.h"

namespace game {

namespace {

// These names are the keys of saved progress; changing one makes existing players start again from
// the default value.
constexpr const char* kStepNumberKey = "CurrentTutorialStepNumber";
constexpr const char* kSubStepNumberKey = "CurrentTutorialSubStepNumber";
constexpr const char* kCompletedKey = "CompletedAnalyticsStates";

using S = HangarQuestState;

// "{0}" becomes the first cost of the step's price, in plain digits ("0" without one).
std::string FillKey(std::string key, const BaseHangarState& state) {
    // Only the first placeholder is replaced. A first cost of 250 turns
    // "earn_{0}money_quest_completed" into "earn_250money_quest_completed".
    const size_t at = key.find("{0}");
    if (at == std::string::npos) return key;
    const std::vector<Cost>* price = state.TargetMoneyAmountOrNull();
    const int value = price && !price->empty() ? price->front().value : 0;
    // 3 is the length of "{0}".
    key.replace(at, 3, std::to_string(value));
    return key;
}

}  // namespace

TutorialStepsController::TutorialStepsController() {
    // Shared by the saving steps; the step number and the amount tell their reports apart.
    const std::string earn = "earn_{0}money_quest_completed";
    // Finishing a state listed here raises the main number. The number counts finishes, so the
    // order of the entries has no effect on it.
    stepsKeys = {
        {S::ReceptionUnlock, "reception_built"},
        {S::UnpackerUnlock, "unpacker_built"},
        {S::BoxesCollect, "unloading_zone_boxes_collected"},
        {S::BoxesLoad, "boxes_delivered"},
        {S::OrderGet, "can_collected"},
        {S::OrderDelivery, "1st_order_completed"},
        {S::OrderDelivery2, "2st_order_completed"},
        {S::OrderDelivery3, "3st_order_completed"},
        {S::TransformatorMoneyStashing, earn},
        {S::TransformatorUpgrade, "unpacker_upgrade_completed"},
        {S::WorkerMoneyStashing, earn},
        {S::WorkerBuy, "hire_new_worker_quest_completed"},
        {S::ReceptionWorkerMoneyStashing, earn},
        {S::ReceptionWorkerBuy, "hire_reception_worker_quest_completed"},
        {S::CabinetMoneyStashing, earn},
        {S::CabinetUnlock, "unlock_cabinet_quest_completed"},
        {S::CabinetFirstUpgrade, "buy_new_desk_quest_completed"},
        {S::CabinetFirstMission, "get_new_job_button_pressed"},
        {S::OfficeWorkerMoneyStashing, earn},
        {S::OfficeWorkerUnlock, "buy_office_worker_quest_completed"},
        {S::OfficeUpgradeBuy, "buy_office_decor_quest_completed"},
        {S::LaboratoryMoneyStashing, earn},
        {S::LaboratoryUnlock, "unlock_laboratory_quest_completed"},
        {S::LaboratoryFirstVehicleTryOn, "try_new_vehicle_completed"},
        {S::VehicleMoneyStashing, earn},
        {S::SecondVehicleCraft, "craft_second_vehicle_quest_completed"},
        {S::OilDerrickUnlock, "build_oil_pump_quest_completed"},
        {S::ReceptionUnlockHarbor, "build_harbor_reception_quest_completed"},
        {S::OilExchange, "exchange_oil_quest_completed"},
        {S::UnpackerUnlockHarbor, "build_harbor_unpacker_quest_completed"},
    };
    // States reported under the current main step. TrackStateFinished looks here only when
    // stepsKeys has no entry, so a kind in both tables would count as a main step.
    subStepsKeys = {
        {S::JobCompleted, "first_job_done"},
        {S::ReceptionPopupSelf, "collect_reception_quest_taken"},
        {S::FilledReceptionCollect, "collect_reception_self_quest_completed"},
        {S::ClearReceptionsPopup, "reception_drone_used"},
    };
}

TutorialStepsController::~TutorialStepsController() = default;

// Starts at 0 and is raised before reporting, so the first step is reported as number 1.
int TutorialStepsController::CurrentTutorialStepNumber() { return engine::PlayerPrefs::GetInt(kStepNumberKey, 0); }
void TutorialStepsController::SetCurrentTutorialStepNumber(int value) {
    engine::PlayerPrefs::SetInt(kStepNumberKey, value);
}
int TutorialStepsController::CurrentTutorialSubStepNumber() {
    // Defaults to 1 because a sub-step is reported first and the counter raised afterwards; main
    // steps use the 0 in that position.
    return engine::PlayerPrefs::GetInt(kSubStepNumberKey, 1);
}
void TutorialStepsController::SetCurrentTutorialSubStepNumber(int value) {
    engine::PlayerPrefs::SetInt(kSubStepNumberKey, value);
}
std::string TutorialStepsController::CompletedAnalyticsStates() {
    return engine::PlayerPrefs::GetString(kCompletedKey, "");
}
void TutorialStepsController::SetCompletedAnalyticsStates(const std::string& value) {
    engine::PlayerPrefs::SetString(kCompletedKey, value);
}

// Joins a two-digit step number, the sub-step number and the key. Step 3 with m = -1 and
// "boxes_delivered" gives "030_boxes_delivered"; step 7 with m = 2 gives the prefix "072_". From
// 10 on, n is written without padding.
std::string TutorialStepsController::StepName(int n, int m, const std::string& key) {
    const std::string number = std::to_string(n);
    const std::string prefix = n >= 0 && n < 10 ? "0" + number : number;
    return prefix + (m < 0 ? std::string("0") : std::to_string(m)) + "_" + key;
}

// Rebuilds the completed list from storage, then obtains the additional states not yet in it. The
// list must be read first, as it decides which states are skipped.
void TutorialStepsController::Initialize(GetStateFunc getStateFunc) {
    completedAnalyticsStates.clear();
    const std::string stored = CompletedAnalyticsStates();
    bool readable = false;
    if (!stored.empty()) {
        engine::JsonParseResult parsed = engine::ParseJson(stored);
        if (parsed && parsed.value.is_array()) {
            readable = true;
            // Entries that are not integers are dropped without rejecting the rest: [3, "x", 7]
            // gives 3 and 7.
            for (const engine::Json& item : parsed.value)
                if (item.is_number_integer()) completedAnalyticsStates.push_back(HangarQuestState(item.get<int>()));
        } else {
            engine::Log::Error("CompletedAnalyticsStates is not a list of steps: \"" + stored + "\"; read as empty");
        }
    }
    // Reached with an empty list, on first use or after unreadable text, so a valid empty array is
    // stored and the next start reads it without an error.
    if (!readable) SaveCompleted();

    if (!getStateFunc) return;
    for (HangarQuestState kind : additionalAnalyticsStates) {
        if (std::find(completedAnalyticsStates.begin(), completedAnalyticsStates.end(), kind) !=
            completedAnalyticsStates.end())
            continue;
        // The callback subscribes to the state as soon as getStateFunc passes it over, so a finish
        // that happens before the state is returned can still be handled.
        std::shared_ptr<BaseHangarState> state = getStateFunc(kind, [this](BaseHangarState* s) {
            s->OnStateFinished.Subscribe(this, &TutorialStepsController::AnalyticsState_OnStateFinished);
        });
        // A state that has already exited by now is not kept, as Update would have nothing to run.
        if (state && !state->IsExited()) analyticsStates.push_back(std::move(state));
    }
}

void TutorialStepsController::SaveCompleted() {
    engine::Json list = engine::Json::array();
    // Stored as the enum's integer values, so renumbering HangarQuestState would change the
    // meaning of saved lists.
    for (HangarQuestState s : completedAnalyticsStates) list.push_back(int(s));
    SetCompletedAnalyticsStates(engine::DumpJson(list));
}

// Kinds found in neither table are ignored and leave both counters alone.
void TutorialStepsController::TrackStateFinished(BaseHangarState* state) {
    if (!state) return;
    const HangarQuestState kind = state->TutorialState();
    if (auto it = stepsKeys.find(kind); it != stepsKeys.end()) {
        const int n = CurrentTutorialStepNumber() + 1;
        // The new number is stored before the report, and sub-steps that follow are numbered under
        // it.
        SetCurrentTutorialStepNumber(n);
        engine::Vantro::trackTutorialStep("", StepName(n, -1, FillKey(it->second, *state)));
        // Sub-steps count from 1 again under each new main step.
        SetCurrentTutorialSubStepNumber(1);
    } else if (auto sub = subStepsKeys.find(kind); sub != subStepsKeys.end()) {
        const int n = CurrentTutorialStepNumber();
        const int m = CurrentTutorialSubStepNumber();
        engine::Vantro::trackTutorialStep("", StepName(n, m, FillKey(sub->second, *state)));
        // Raised only after the report, so two sub-steps in a row under step 7 are sent as 071 and
        // 072.
        SetCurrentTutorialSubStepNumber(m + 1);
    }
}

void TutorialStepsController::AnalyticsState_OnStateFinished(ISequenceState* sequenceState) {
    auto* state = dynamic_cast<BaseHangarState*>(sequenceState);
    if (!state) return;
    // Not found when the state finishes before Initialize has added it; there is then nothing to
    // remove.
    auto it = std::find_if(analyticsStates.begin(), analyticsStates.end(),
                           [state](const auto& s) { return s.get() == state; });
    // Unsubscribing comes first, so the exit below cannot bring control back here.
    state->OnStateFinished.UnsubscribeAll(this);
    TrackStateFinished(state);
    state->OnStateExit();
    // Removal waits for the next Update, because the finish may come from inside a state's own
    // Update. The extra shared pointer also keeps the state alive until then.
    if (it != analyticsStates.end()) analyticsStatesToRemove.push_back(*it);
    const HangarQuestState kind = state->TutorialState();
    // Keeps the stored list free of duplicates.
    if (std::find(completedAnalyticsStates.begin(), completedAnalyticsStates.end(), kind) ==
        completedAnalyticsStates.end())
        completedAnalyticsStates.push_back(kind);
    SaveCompleted();
}

void TutorialStepsController::Update() {
    // Clears out the states finished since the last call before anything runs.
    for (const auto& s : analyticsStatesToRemove) std::erase(analyticsStates, s);
    analyticsStatesToRemove.clear();
    // Iterates over a copy, so changes to analyticsStates during an update cannot invalidate the
    // loop. A state that exits meanwhile is skipped by the check below.
    const std::vector<std::shared_ptr<BaseHangarState>> running = analyticsStates;
    for (const auto& s : running)
        if (!s->IsExited()) s->Update();
}

void TutorialStepsController::HangarEvents_OnTutorialStateFinished(BaseHangarState* state) {
    TrackStateFinished(state);
}

void TutorialStepsController::OnEnable() {
    // Prevents a second subscription, which would count each step twice.
    if (subscribed_) return;
    if (EventsService* events = ServiceHub::EventsService()) {
        events->HangarEvents().OnTutorialStateFinished.Subscribe(
            this, &TutorialStepsController::HangarEvents_OnTutorialStateFinished);
        // Set only once the service was found, so a later OnEnable tries again if it was missing.
        subscribed_ = true;
    }
}

void TutorialStepsController::OnDisable() {
    if (!subscribed_) return;
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().OnTutorialStateFinished.Unsubscribe(
            this, &TutorialStepsController::HangarEvents_OnTutorialStateFinished);
    // Cleared even when the service is already gone, so the next OnEnable subscribes anew.
    subscribed_ = false;
}

void TutorialStepsController::ExitAnalyticsStates() {
    for (const auto& s : analyticsStates) {
        // Unsubscribes before the exit, so leaving a state early is not reported as finishing it.
        // Its kind stays out of the completed list, and the next Initialize asks for it again.
        s->OnStateFinished.UnsubscribeAll(this);
        if (!s->IsExited()) s->OnStateExit();
    }
}

void TutorialStepsController::OnDestroy() { ExitAnalyticsStates(); }

}  // namespace game
