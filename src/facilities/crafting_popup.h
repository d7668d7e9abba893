// CraftingPopup: the world popup of the laboratory's crafting desk (SwitchablePopupType Crafting).
//
// Offer section (icon, carrying limit, speed, "CRAFT TIME: " + duration, price with the buy or the
// disabled buy button, and the rewarded money button under it when the player cannot pay) or the
// running-craft section (bar, hh:mm:ss countdown and, once the laboratory tutorial reached its
// try-on step, the rewarded speed-up). The speed-up offer is reported at most once per popup
// instance while no finger or mouse button is down. Main thread only.
#pragma once

#include <functional>
#include <vector>

#include "facilities/chargeable_item.h"
#include "framework/buttons.h"
#include "framework/custom_text_counter.h"
#include "hangar/switchable_popup_base.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class CraftingPopup : public SwitchablePopupBase {
public:
    static constexpr const char* ChargeText = "CRAFT TIME: ";
    static constexpr const char* SpeedUpPlacement = "ad_rewarded_craft_speed_up";
    static constexpr float RwButtonOffset = 50;

    std::vector<engine::Ref<engine::Image>> icons;
    std::vector<engine::Ref<engine::Text>> boxesText;
    std::vector<engine::Ref<engine::Text>> speedText;
    engine::Ref<CustomTextCounter> costText;
    engine::Ref<CustomTextCounter> tooMuchCostText;
    engine::Ref<engine::Text> chargeText;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> disabledBuyButton;
    engine::Ref<engine::RectTransform> defaultRoot;
    engine::Ref<engine::Transform> inProgressRoot;
    engine::Ref<RewardedButton> speedUpButton;
    engine::Ref<engine::RectTransform> craftBar;
    engine::Ref<engine::Text> craftingTimer;

    std::function<void()> onBuy;
    std::function<bool()> isCraftInProgress;
    std::function<ChargeableItem::TimeSpan()> getTimeFunc;
    std::function<float()> getProgressFunc;
    ChargeableItem::TimeSpan currentTime{0};
    float craftBarWidth = 0;
    bool wasCraftingTracked = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // `data` must be a CraftingPopupData (anything else is logged and ignored).
    void Initialize(SwitchablePopupData* data) override;

    // The laboratory tutorial is done or has saved its try-on step.
    static bool IsSpeedUpAvailable();

    static void Describe(engine::Fields<CraftingPopup>& f);

private:
    void OnBuyClicked();
    bool CraftRuns() const { return isCraftInProgress && isCraftInProgress(); }
    static bool IsScreenHeld();
};

}  // namespace game
