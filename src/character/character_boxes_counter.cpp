/*
 * Shows the player's box count in a bubble that follows the character. Work is split in two: count
 * events set the goals (texts, colour, target scale, full or not-full look), while LateUpdate
 * moves the position and scale a share of the way toward theirs each frame. Start looks up the
 * player, camera, canvas and colour data once; a piece that was absent then is not looked up
 * again, and the steps that need it are skipped or use a fallback.
 */
#include "character/character_boxes_counter.h"

#include <string>

#include "character/boxes_data.h"
#include "character/boxes_holder.h"
#include "character/player_character.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money_widgets.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/ui/canvas.h"

namespace game {

void CharacterBoxesCounter::Start() {
    ShowCount(0);
    boxesData = BoxesData::Active();
    currentType = BoxType::None;
    SetIndicatorColor(BoxType::None);
    const game::LevelService* levels = ServiceHub::LevelService();
    const LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    mainPlayer = level ? level->PlayerCharacter() : nullptr;
    gameCam = level ? level->GameCamera() : nullptr;
    if (engine::GameObject* max = maxRoot.Get()) max->SetActive(false);
    const UiManager* ui = UiManager::Instance();
    const engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    canvasRect = canvas ? engine::RectTransform::Of(canvas->gameObject()) : nullptr;
    // Real scale starts at 0 but the target is emptyScale, so the bubble grows into view: with 0.4
    // and a scaleFactor of 0.7 it goes 0, 0.28, 0.364 and so on.
    if (engine::Transform* root = scaleRoot.Get()) root->SetLocalScale({0, 0, 0});
    targetScale = emptyScale;
}

void CharacterBoxesCounter::OnEnable() {
    if (EventsService* events = ServiceHub::EventsService()) {
        events->OnBoxesCountChanged.Subscribe(this, &CharacterBoxesCounter::Events_OnBoxesCountChanged);
        // Set only after a real subscription, so OnDisable skips the unsubscribe when the hub was
        // absent at enable time.
        subscribed_ = true;
    }
}

void CharacterBoxesCounter::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->OnBoxesCountChanged.Unsubscribe(this, &CharacterBoxesCounter::Events_OnBoxesCountChanged);
}

void CharacterBoxesCounter::Events_OnBoxesCountChanged(CharacterCollectingController* controller, int, int count,
                                                       BoxType type) {
    const PlayerCharacter* player = mainPlayer.Get();
    // Also drops counts that arrive before Start has bound mainPlayer.
    if (!player || !controller || player->Collecting() != controller) return;
    ShowCount(count);
    // Going from one kind straight to another changes only the colour; the scale moves only when
    // leaving or entering None, and the offset is read only when leaving it.
    if (type != currentType) {
        if (currentType == BoxType::None) {
            if (const CharacterRoots* roots = player->Roots()) indicatorOffset = roots->IndicatorOffset();
            targetScale = 1;
        } else if (type == BoxType::None) {
            targetScale = emptyScale;
        }
        currentType = type;
        SetIndicatorColor(type);
    }
    // With a limit of 5, a count of 4 shows defaultRoot and 5 shows maxRoot. Without a limit both
    // keep the state they had.
    if (const std::optional<int> limit = controller->MaxBoxesCount) {
        if (engine::GameObject* normal = defaultRoot.Get()) normal->SetActive(count < *limit);
        if (engine::GameObject* max = maxRoot.Get()) max->SetActive(count >= *limit);
    }
}

void CharacterBoxesCounter::LateUpdate() {
    const engine::Camera* camera = gameCam.Get();
    // No camera stops the easing of the scale as well; a missing anchor stops only the following.
    if (!camera) return;
    const PlayerCharacter* player = mainPlayer.Get();
    const CharacterRoots* roots = player ? player->Roots() : nullptr;
    const engine::Transform* anchor = roots ? roots->BoxesCountPileIndicatorRoot() : nullptr;
    if (anchor) {
        const engine::RectTransform* canvas = canvasRect.Get();
        const engine::Vector2 size =
            canvas ? engine::Vector2{canvas->rect().width, canvas->rect().height} : engine::Vector2{0, 0};
        const engine::Vector3 goal =
            ViewportToCanvasPoint(camera->WorldToViewportPoint(anchor->position() + indicatorOffset), size);
        // followFactor is the share of the remaining distance covered per frame: at 0.7, a gap of
        // 100 shrinks to 30, then 9.
        transform()->SetLocalPosition(engine::Math::Lerp(transform()->localPosition(), goal, followFactor));
    }
    if (engine::Transform* root = scaleRoot.Get())
        root->SetLocalScale(engine::Math::Lerp(root->localScale(),
                                               engine::Vector3{targetScale, targetScale, targetScale}, scaleFactor));
}

void CharacterBoxesCounter::ShowCount(int count) {
    const std::string text = std::to_string(count);
    for (const auto& label : boxesCount)
        if (engine::Text* t = label.Get()) t->SetText(text);
}

void CharacterBoxesCounter::SetIndicatorColor(BoxType type) {
    engine::Image* indicator = colorIndicator.Get();
    if (!indicator) return;
    // Without the colour data the indicator becomes fully transparent.
    indicator->SetColor(boxesData ? boxesData->GetColorForBoxType(type) : engine::Color{0, 0, 0, 0});
}

}  // namespace game
