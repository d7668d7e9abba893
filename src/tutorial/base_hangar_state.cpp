/*
 * Gives hangar tutorial steps their shared plumbing: entering copies the record and finds the
 * player, the frame update turns distance into a reached or not-reached call, and exit kills
 * tweens and hides pointers. The flags finished_ and exited_ are separate, since a step can finish
 * before it is exited or be exited without finishing. Services are fetched at the moment of use
 * and may be null, in which case the affected part is skipped.
 */
#include "tutorial/base_hangar_state.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money.h"
#include "framework/service_hub.h"
#include "framework/tutorial_data.h"
#include "hangar/hangar_service.h"
#include "platform/scene/game_object.h"
#include "tutorial/hangar_tutorial_controller_new.h"

namespace game {

namespace {

HangarEvents* Hub() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

}  // namespace

std::string TutorialAnalyticsTag() {
    HangarService* service = ServiceHub::Hangar();
    std::string tag = engine::EnumName(service ? service->LastVisitedHangar() : HangarType::None);
    // tolower has undefined behaviour for a negative char, hence the cast through unsigned char.
    for (char& c : tag) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tag;
}

// Covers a step destroyed without an exit: its delayed calls must not run on a dead object.
// Pointers are left alone here.
BaseHangarState::~BaseHangarState() {
    for (engine::Tween& t : tracked_) t.Kill();
}

void BaseHangarState::OnStateEnter(StateData* data) {
    if (auto* record = dynamic_cast<HangarTutorialStateData*>(data)) {
        // tutorialData points into the step's own copy, so it stays valid after the caller's
        // record is gone.
        ownData_ = *record;
        tutorialData = &*ownData_;
    } else {
        tutorialData = nullptr;
    }
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    player = level ? level->PlayerCharacter() : nullptr;
}

void BaseHangarState::OnStateExit() {
    if (exited_) return;
    exited_ = true;
    for (engine::Tween& t : tracked_) t.Kill();
    tracked_.clear();
    if (floorArrowPushed_ || arrowShown_) UpdatePointersVisibility(false);
}

void BaseHangarState::Update() {
    if (!target.Get()) return;
    // Without a record the reach falls back to 1.2.
    const float reach = tutorialData ? tutorialData->stoppingDistance : 1.2f;
    if (DistanceToTarget() <= reach) TargetReached();
    else TagrteNotReached();
}

float BaseHangarState::DistanceToTarget() const {
    engine::Transform* to = target.Get();
    CharacterRoots* roots = player ? player->Roots() : nullptr;
    if (!to || !roots) return std::numeric_limits<float>::infinity();
    engine::Vector3 a = roots->transform()->position();
    engine::Vector3 b = to->position();
    // Height is dropped: a player at (3, 5, 4) and a target at the origin are 5 apart.
    a.y = 0;
    b.y = 0;
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

void BaseHangarState::SetPointersOnTarget() {
    engine::Transform* to = target.Get();
    HangarEvents* hub = Hub();
    if (hub) {
        // One floor-arrow entry per step: a new target replaces the step's previous one.
        if (floorArrowPushed_) hub->SetPlayerTutorialArrowTarget(nullptr);
        hub->SetPlayerTutorialArrowTarget(to);
        // A null target counts as nothing pushed, so hiding later sends no clear.
        floorArrowPushed_ = to != nullptr;
    }
    engine::GameObject* arrow = tutorialData ? tutorialData->pointer3D.Get() : nullptr;
    if (arrow && to) arrow->transform()->SetPosition(to->position());
}

void BaseHangarState::UpdatePointersVisibility(bool areVisible) {
    if (!areVisible && floorArrowPushed_) {
        if (HangarEvents* hub = Hub()) hub->SetPlayerTutorialArrowTarget(nullptr);
        floorArrowPushed_ = false;
    }
    if (engine::GameObject* arrow = tutorialData ? tutorialData->pointer3D.Get() : nullptr)
        arrow->SetActive(areVisible);
    arrowShown_ = areVisible;
}

std::optional<std::string> BaseHangarState::PhraseText() const {
    const game::TutorialData* asset = tutorialData ? tutorialData->data : nullptr;
    const TutorialTypes::TutorialPhraseByState* phrase = asset ? asset->FindPhrase(tutorialState) : nullptr;
    if (!phrase) return std::nullopt;
    std::string text = phrase->text;
    if (const std::vector<Cost>* price = TargetMoneyAmountOrNull()) {
        const size_t at = text.find("{}");
        // Only the first "{}" is replaced, and a phrase without one stays as written.
        if (at != std::string::npos) text.replace(at, 2, ListCostExtends::ToPriceString(*price));
    }
    return text;
}

void BaseHangarState::UpdateAction() {
    EventsService* events = ServiceHub::EventsService();
    if (!events) return;
    events->HangarEvents().SwitchTutorialState(tutorialState, currentAction, this);
    if (std::optional<std::string> text = PhraseText())
        events->AnalyticsEvents().TrackTutorialQuestStateChanged(TutorialAnalyticsTag(), *text, true);
}

void BaseHangarState::RaiseStateFinished() {
    if (finished_) return;
    // Set before the raise, because a handler may exit this step or cause another call.
    finished_ = true;
    OnStateFinished.Raise(this);
}

engine::Tween BaseHangarState::Track(engine::Tween tween) {
    // Ended tweens are dropped first, so a long step that keeps starting them does not grow the
    // list.
    std::erase_if(tracked_, [](const engine::Tween& t) { return !t.IsActive(); });
    tracked_.push_back(tween);
    return tween;
}

engine::GameObject* BaseHangarState::ControllerObject() const {
    return tutorialData && tutorialData->controller ? tutorialData->controller->gameObject() : nullptr;
}

}  // namespace game
