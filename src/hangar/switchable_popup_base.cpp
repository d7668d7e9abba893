/*
 * Keeps a popup over a moving scene object and offers a rewarded video on it. The base popup reads
 * the reward when initialised, follows its anchor every frame and pays out when the video has been
 * watched. The item popup builds on this: it initialises the base, which hides the button, then
 * picks the visible panels, fills them, and shows the button below the panel only if an upgrade is
 * out of reach. The shown and tracked flags carry over between initialisations, so that refreshing
 * a popup does not report the same offer again.
 */
#include "hangar/switchable_popup_base.h"

#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/price_holder.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/sdk/vantro.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout.h"

namespace game {

namespace {

constexpr engine::Vector2 Up{0, 1};

// The hook is empty until the hangar's root registration sets it; until then the reward is zero
// money.
std::pair<int, Currency> CurrentRwReward() {
    const auto& reward = LevelController::subsystems().currentRwReward;
    return reward ? reward() : std::pair<int, Currency>{0, Currency::money};
}

engine::Camera* GameCamera() {
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    return level ? level->GameCamera() : nullptr;
}

engine::RectTransform* RectOf(const engine::Component* component) {
    return component ? engine::RectTransform::Of(component->gameObject()) : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

template <typename T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject()->SetActive(active);
}

}  // namespace

void SwitchablePopupBase::Initialize(SwitchablePopupData* data) {
    followTransform = data ? data->followTransform.Get() : nullptr;
    // The anchor is stored before this check, so a popup without a button still follows its
    // object.
    RewardedButton* rw = button.Get();
    if (!rw) return;
    HideRwButton();
    // Read once and kept: the amount handed to the button is the one OnRwWatched pays, even if the
    // current reward changes meanwhile.
    std::tie(reward, currency) = CurrentRwReward();
    // The callback may run after the popup is destroyed, so it holds a reference that it checks,
    // not a bare pointer.
    engine::Ref<SwitchablePopupBase> self(this);
    rw->Initialize(
        reward, currency,
        [self](int, Currency) {
            if (SwitchablePopupBase* popup = self.Get()) popup->OnRwWatched();
        },
        RwPlacement, CustomizedButton::ButtonType::Rw);
}

void SwitchablePopupBase::Update() {
    // An offer that appears while the screen is held is not reported at once; this retries each
    // frame until release, and wasRwTracked stops further reports.
    if (wasRwButtonShown && !wasRwTracked && !IsScreenHeld()) TrackRwOffer();
    FollowAnchor();
}

void SwitchablePopupBase::FollowAnchor() {
    const engine::Transform* anchor = followTransform.Get();
    if (!anchor) return;
    engine::Camera* camera = GameCamera();
    UiManager* ui = UiManager::Instance();
    engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    if (!camera || !canvas) return;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(anchor->position());
    const engine::Vector2 size = canvas->size();
    // Viewport coordinates run from 0 to 1 from the bottom left, while the local position is
    // measured from the centre. On a canvas 1000 wide, a viewport x of 0.75 gives 750 - 500 = 250.
    // Depth is dropped.
    transform()->SetLocalPosition({viewport.x * size.x - size.x / 2, viewport.y * size.y - size.y / 2, 0});
}

void SwitchablePopupBase::ShowRwButton(const engine::Vector2& position) {
    if (!button.Get()) return;
    // Only the first call can report the offer; later calls just move the button and switch it on
    // again.
    if (!wasRwButtonShown) {
        wasRwButtonShown = true;
        if (!IsScreenHeld()) TrackRwOffer();
    }
    if (engine::RectTransform* root = rwButtonRoot.Get()) {
        root->gameObject()->SetActive(true);
        root->SetAnchoredPosition(position);
    }
}

void SwitchablePopupBase::HideRwButton() { SetActive(rwButtonRoot, false); }

bool SwitchablePopupBase::IsScreenHeld() { return engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0; }

void SwitchablePopupBase::TrackRwOffer() {
    engine::Vantro::trackRewardedOffer(RwPlacement, "");
    engine::Log::Info("button offer shown");
    wasRwTracked = true;
}

// The pivot splits the scaled height into a part above and a part below the anchored position.
// With height 200, scale 0.5 and pivot y 0.25, the top lies 75 above it, and
// CalculateRootBottomPosition gives 25 below.
engine::Vector2 SwitchablePopupBase::CalculateRootTopPosition(const engine::RectTransform* rect) {
    if (!rect) return {0, 0};
    const float scaledHeight = rect->rect().height * rect->transform()->localScale().y;
    return rect->anchoredPosition() + Up * ((1 - rect->pivot().y) * scaledHeight);
}

engine::Vector2 SwitchablePopupBase::CalculateRootBottomPosition(const engine::RectTransform* rect) {
    if (!rect) return {0, 0};
    const float scaledHeight = rect->rect().height * rect->transform()->localScale().y;
    return rect->anchoredPosition() - Up * (rect->pivot().y * scaledHeight);
}

void SwitchablePopupBase::OnRwWatched() {
    EventsService* events = ServiceHub::EventsService();
    MoneyService* money = ServiceHub::MoneyService();
    // Both services are needed before anything happens, so a reward is never tracked without being
    // paid.
    if (!events || !money) return;
    events->AnalyticsEvents().TrackMoneyChange(reward, currency, "rw_popup");
    money->ChangeMoneyCount(reward, currency);
    engine::Vector3 position{0, 0, 0};
    const engine::Transform* root = moneyFlightRoot.Get();
    const engine::Transform* parent = transform()->parent();
    // The flight starts from a point in the space of the popup's parent, or in world space if
    // there is no parent. Without a flight root it stays at zero.
    if (root) position = parent ? parent->InverseTransformPoint(root->position()) : root->position();
    events->UpdateMoneyAmount(position, reward, currency, nullptr);
}

void UpgradableItemPopup::Initialize(SwitchablePopupData* data) {
    auto* itemData = dynamic_cast<UpgradePopupItemData*>(data);
    // A record of the wrong type is refused before the base runs, so the popup keeps its earlier
    // content and anchor.
    if (!itemData) {
        engine::Log::Error("UpgradableItemPopup: ignored a popup record that is not an item's");
        return;
    }
    SwitchablePopupBase::Initialize(data);
    SetVisibility(*itemData);
    FillHolders(*itemData);
    if (engine::RectTransform* rect = RwOfferRoot(*itemData)) {
        // The panels were just switched and refilled, so the layout must be rebuilt now; otherwise
        // the bottom edge would be computed from the old height.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        ShowRwButton(CalculateRootBottomPosition(rect) - Up * RwButtonShift);
    } else {
        // With no offer left, the flags are cleared so that the next one counts as new and is
        // reported again.
        wasRwButtonShown = false;
        wasRwTracked = false;
    }
}

void UpgradableItemPopup::SetVisibility(const UpgradePopupItemData& data) {
    using State = HangarItemUpgradeState;
    const State state = data.state;
    SetActive(buyHolder, state == State::Buy);
    SetActive(upgradeRoot, state != State::None && state != State::Buy);
    // Each holder is hidden only in the other's single state, so BothUpgrade shows the two
    // together. In Buy both stay switched on, but upgradeRoot is off.
    SetActive(upgradeHolder, state != State::WorkerUpgrade);
    SetActive(upgradeWorkerHolder, state != State::LevelUpgrade);
    SetActive(lockedRoot, !data.lockedText.empty());
    if (engine::Text* label = lockedText.Get()) label->SetText(data.lockedText);
}

// Fills only the holders the state uses; the others keep earlier content, which is why
// SetVisibility must agree with the states tested here.
void UpgradableItemPopup::FillHolders(const UpgradePopupItemData& data) {
    using State = HangarItemUpgradeState;
    const State state = data.state;
    if (state == State::Buy) {
        if (PriceHolder* holder = buyHolder.Get()) {
            holder->Initialize(data.canUpgrade, data.upgradeName, data.onBuyAction, "");
            holder->SetPrice(&data.upgradeCosts);
            holder->SetStats(&data.upgradeStats);
        }
    }
    if (state == State::LevelUpgrade || state == State::BothUpgrade) {
        if (PriceHolder* holder = upgradeHolder.Get()) {
            holder->Initialize(data.canUpgrade, data.upgradeName, data.onUpgradeAction, "");
            holder->SetPrice(&data.upgradeCosts);
            holder->SetStats(&data.upgradeStats);
        }
    }
    if (state == State::WorkerUpgrade || state == State::BothUpgrade) {
        if (PriceHolder* holder = upgradeWorkerHolder.Get()) {
            // HIRE is passed only at worker level 0, before there is a worker to upgrade.
            holder->Initialize(data.canUpgradeWorker, "WORKER", data.onWorkerUpgradeAction,
                               data.workerLevel == 0 ? "HIRE" : "");
            holder->SetPrice(&data.workerCosts);
            holder->SetStats(&data.workerStats);
        }
    }
}

// Returns the panel the video button is placed under, or null when no offer is due.
engine::RectTransform* UpgradableItemPopup::RwOfferRoot(const UpgradePopupItemData& data) const {
    using State = HangarItemUpgradeState;
    switch (data.state) {
        case State::Buy:
            return !data.canUpgrade && !data.canUseRw ? RectOf(buyHolder.Get()) : nullptr;
        case State::LevelUpgrade:
            return !data.canUpgrade ? engine::RectTransform::Of(upgradeRoot.Get()) : nullptr;
        case State::WorkerUpgrade:
            return !data.canUpgradeWorker ? engine::RectTransform::Of(upgradeRoot.Get()) : nullptr;
        case State::BothUpgrade:
            // One blocked upgrade is enough: with canUpgrade true and canUpgradeWorker false the
            // offer still appears.
            return !data.canUpgrade || !data.canUpgradeWorker ? engine::RectTransform::Of(upgradeRoot.Get()) : nullptr;
        case State::None:
            break;
    }
    return nullptr;
}

}  // namespace game
