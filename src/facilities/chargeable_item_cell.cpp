/*
 * Fills one vehicle row from a CellData record and keeps its countdown running. Initialize copies
 * the record's actions and functions into the cell, picks the bar and timer to drive and switches
 * the sections on or off. Update then polls the chosen functions each frame, but only while a
 * craft or recharge is shown. Clicks on the plain buttons and the rewarded put-on all end in the
 * stored onBuy action. Awake has to measure the bar before Update can size it.
 */
#include "facilities/chargeable_item_cell.h"

#include <cmath>

#include "facilities/vehicle_texts.h"
#include "framework/number_format.h"

namespace game {

namespace {

template <typename T>
void SetActive(const engine::Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->gameObject()->SetActive(active);
}

// A separate overload is needed because a GameObject is switched directly, while the template goes
// through the component's gameObject(). For a GameObject reference the compiler prefers this
// non-template version.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

void SetTexts(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& value) {
    for (const engine::Ref<engine::Text>& ref : texts)
        if (engine::Text* text = ref.Get()) text->SetText(value);
}

void InitRewarded(RewardedButton* button, const char* placement, std::function<void()> action) {
    if (!button) return;
    // The amount and currency handed to the callback are ignored; the action alone decides what
    // the reward does. It is tested before the call because calling an empty std::function throws.
    button->Initialize(
        0, Currency::money,
        [action = std::move(action)](int, Currency) {
            if (action) action();
        },
        placement, CustomizedButton::ButtonType::Rw);
}

}  // namespace

void ChargeableItemCell::Awake() {
    // The absolute width is taken once from the craft bar and scales the charge bar too.
    if (engine::RectTransform* bar = craftBar.Get()) barWidth = std::fabs(bar->rect().width);
}

void ChargeableItemCell::OnEnable() {
    for (engine::Button* b : {putOnButton.Get(), takeOffButton.Get()})
        if (b) b->onClick.Subscribe(this, &ChargeableItemCell::OnBuyClicked);
}

void ChargeableItemCell::OnDisable() {
    for (engine::Button* b : {putOnButton.Get(), takeOffButton.Get()})
        if (b) b->onClick.Unsubscribe(this, &ChargeableItemCell::OnBuyClicked);
}

// Put-on and take-off share this handler, so the action supplied in the record has to tell the two
// cases apart.
void ChargeableItemCell::OnBuyClicked() {
    if (onBuy) onBuy();
}

void ChargeableItemCell::Initialize(const CellData& data) {
    for (const engine::Ref<engine::Image>& ref : icons)
        if (engine::Image* image = ref.Get()) image->SetSprite(data.icon);
    // The callback holds a reference and looks the cell up on each click, doing nothing if it no
    // longer resolves. It also reads onBuy at that moment, so it uses the latest action even
    // though onBuy is assigned further down.
    const engine::Ref<ChargeableItemCell> self = this;
    InitRewarded(putOnButtonRw.Get(), "ad_rewarded_vehicle_rent", [self] {
        if (ChargeableItemCell* cell = self.Get(); cell && cell->onBuy) cell->onBuy();
    });
    InitRewarded(speedUpChargeButton.Get(), "ad_rewarded_charge_speed_up", data.speedUpAction);
    InitRewarded(speedUpCraftButton.Get(), "ad_rewarded_craft_speed_up", data.speedUpAction);
    // A row that is neither charging nor crafting receives the craft functions here, but they are
    // not called, because isInProcess is false and Update returns early.
    getTime = data.isCharging ? data.getChrageTimeFunc : data.getCraftTimeFunc;
    getProgress = data.isCharging ? data.getChargeProgress : data.getCraftProgress;
    SetTexts(boxesText, std::to_string(data.currentBoxes));
    SetTexts(speedText, NumberFormat::General(data.currentSpeed));
    onBuy = data.onBuyAction;
    isInProcess = data.isCharging || data.isCrafting;
    if (data.isCrafting) {
        targetBar = craftBar.Get();
        targetTimer = craftingTimer.Get();
    } else if (data.isCharging) {
        targetBar = chargeBar.Get();
        targetTimer = chargingTimer.Get();
    }
    // At most one of the three buttons is active: take-off while worn, otherwise the rewarded or
    // the plain put-on. They sit beside the section switches below, so a worn, unlocked vehicle
    // that is not charging shows putOnRoot with take-off, and a locked one that is not being
    // crafted shows no section.
    SetActive(putOnButton, !data.isRwPutOn && !data.isOn);
    SetActive(putOnButtonRw, data.isRwPutOn && !data.isOn);
    SetActive(takeOffButton, data.isOn);
    SetActive(putOnRoot, data.isUnlocked && !data.isCharging);
    SetActive(chargeRoot, data.isUnlocked && !data.isOn && data.isCharging);
    SetActive(craftRoot, !data.isOn && !data.isUnlocked && data.isCrafting);
}

void ChargeableItemCell::Update() {
    if (!isInProcess) return;
    // The bar's left offset is the width times the progress: 300 at 0.4 gives 120. Without a
    // progress function it is 0.
    if (engine::RectTransform* bar = targetBar.Get()) {
        const float progress = getProgress ? getProgress() : 0.0f;
        const float top = craftBar.Get() ? craftBar->offsetMax().y : bar->offsetMax().y;
        bar->SetOffsetMin({barWidth * progress, top});
    }
    currentTime = getTime ? getTime() : ChargeableItem::TimeSpan::zero();
    if (engine::Text* text = targetTimer.Get()) text->SetText(VehicleCountdownText(currentTime));
}

void ChargeableItemCell::Describe(engine::Fields<ChargeableItemCell>& f) {
    f("putOnRoot", &ChargeableItemCell::putOnRoot)("chargeRoot", &ChargeableItemCell::chargeRoot)(
        "craftRoot", &ChargeableItemCell::craftRoot)("icons", &ChargeableItemCell::icons)(
        "boxesText", &ChargeableItemCell::boxesText)("speedText", &ChargeableItemCell::speedText)(
        "putOnButton", &ChargeableItemCell::putOnButton)("putOnButtonRw", &ChargeableItemCell::putOnButtonRw)(
        "takeOffButton", &ChargeableItemCell::takeOffButton)("speedUpChargeButton",
                                                             &ChargeableItemCell::speedUpChargeButton)(
        "speedUpCraftButton", &ChargeableItemCell::speedUpCraftButton)("craftBar", &ChargeableItemCell::craftBar)(
        "craftingTimer", &ChargeableItemCell::craftingTimer)("chargeBar", &ChargeableItemCell::chargeBar)(
        "chargingTimer", &ChargeableItemCell::chargingTimer);
}

}  // namespace game
