/*
 * Trigger events record whether the player is inside, and Update polls that flag together with the
 * box counts to start a collection. Collect runs to its end within one call: it asks the owner for
 * the amount, credits it, destroys the boxes and then raises OnMoneyEnrolled. Because the amount
 * comes from the callback and not from the boxes, dropping surplus boxes does not change what is
 * paid.
 */
#include "hangar/reception_money_stack.h"

#include <algorithm>

#include "character/box.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money_widgets.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/layers.h"
#include "platform/ui/canvas.h"

namespace game {

void ReceptionMoneyStack::Initialize(EnrollMoneyFunc enrollMoney) {
    enrollMoneyFunc = std::move(enrollMoney);
    CharacterLayer = engine::Layers::NameToLayer("Character");
}

void ReceptionMoneyStack::InitWithZoneInfo(const ZoneInfo&, const std::string& place) { placement = place; }

void ReceptionMoneyStack::Update() {
    BoxesTargetWithBoxesSorting::Update();
    if (CanCollect()) Collect();
}

bool ReceptionMoneyStack::CanCollect() const {
    // Waiting for boxes in transition keeps a box from landing on a stack that has just been paid
    // out.
    return isCharacterInCollision && !IsBusy() && CurrentBoxesCount() > 0 && BoxesInTransitionCount() == 0 &&
           !isCounting;
}

void ReceptionMoneyStack::Collect() {
    // The flag stays set until the OnMoneyEnrolled handlers return, so a ForceDestroyMoney called
    // from one of them does nothing.
    isCounting = true;
    const std::pair<int, game::Currency> money =
        enrollMoneyFunc ? enrollMoneyFunc() : std::pair<int, game::Currency>{0, game::Currency::money};
    if (EventsService* events = ServiceHub::EventsService()) {
        events->AnalyticsEvents().TrackMoneyChange(money.first, money.second, placement);
        if (MoneyService* wallet = ServiceHub::MoneyService()) wallet->ChangeMoneyCount(money.first, money.second);
        events->UpdateMoneyAmount(CanvasPoint(), money.first, money.second, nullptr);
    }
    DestroyAllBoxes();
    OnMoneyEnrolled.Raise();
    isCounting = false;
}

engine::Vector3 ReceptionMoneyStack::CanvasPoint() const {
    const LevelService* levels = ServiceHub::LevelService();
    const LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    const engine::Camera* camera = level ? level->GameCamera() : nullptr;
    // Without a camera there is nothing to project with, so the banknotes get the zero point.
    if (!camera) return {0, 0, 0};
    const UiManager* ui = UiManager::Instance();
    const engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    return ViewportToCanvasPoint(camera->WorldToViewportPoint(transform()->position()),
                                 canvas ? canvas->size() : engine::Vector2{0, 0});
}

void ReceptionMoneyStack::DestroyAllBoxes() {
    while (Box* box = GetBox()) engine::Destroy(box->gameObject());
    // Boxes outside the columns (none normally) go too.
    for (const engine::Ref<Box>& rest : currentBoxes)
        if (Box* box = rest.Get()) engine::Destroy(box->gameObject());
    // The three containers describe the same boxes and are cleared together, before listeners are
    // told the new count.
    currentBoxes.clear();
    boxesByPosition.clear();
    boxesCountOnPositions.clear();
    OnBoxesCountUpdated.Raise(CurrentBoxesCount());
}

void ReceptionMoneyStack::ForceDestroyMoney() {
    if (isCounting) return;
    boxesInTransition.clear();
    DestroyAllBoxes();
}

void ReceptionMoneyStack::OnBoxFlightEnded(Box* box) {
    BoxesTargetWithBoxesSorting::OnBoxFlightEnded(box);
    if (!box) return;
    const auto it =
        std::find_if(currentBoxes.begin(), currentBoxes.end(), [box](const engine::Ref<Box>& b) { return b == box; });
    // The index counts from 0, so with MaxBoxesCount 10 the box at index 10, the eleventh, stays
    // and the one at index 11 is removed.
    if (it == currentBoxes.end() || int(it - currentBoxes.begin()) <= MaxBoxesCount()) return;
    RemoveBox(box);
    engine::Destroy(box->gameObject());
}

bool ReceptionMoneyStack::IsPlayerCollider(const engine::Collider* other) const {
    // CharacterLayer is -1 until Initialize resolves it, so Initialize has to run before the
    // trigger can notice the player.
    return other && other->gameObject()->layer() == CharacterLayer && BelongsToPlayerCharacter(other);
}

void ReceptionMoneyStack::OnTriggerEnter(engine::Collider* other) {
    BoxesTargetWithBoxesSorting::OnTriggerEnter(other);
    if (IsPlayerCollider(other)) isCharacterInCollision = true;
}

void ReceptionMoneyStack::OnTriggerExit(engine::Collider* other) {
    BoxesTargetWithBoxesSorting::OnTriggerExit(other);
    if (IsPlayerCollider(other)) isCharacterInCollision = false;
}

}  // namespace game
