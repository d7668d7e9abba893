// ChargeableItemCell: one row of the vehicles popup, and the record that fills it.
//
// Sections: put-on (plain, rewarded rental, or take-off while worn), recharging (bar, countdown,
// rewarded recharge) and crafting (bar, countdown, rewarded craft speed-up). While a recharge or a
// craft is shown the driven bar and countdown follow the record's functions every frame. Main thread
// only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "facilities/chargeable_item.h"
#include "framework/buttons.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class ChargeableItemCell : public engine::Component {
public:
    struct CellData {
        std::string icon;
        int currentBoxes = 0;
        float currentSpeed = 0;
        int charge = 0;
        std::function<void()> onBuyAction;
        std::function<void()> speedUpAction;
        bool isUnlocked = false;
        bool isOn = false;
        bool isRwPutOn = false;
        std::function<float()> getChargeProgress;
        std::function<ChargeableItem::TimeSpan()> getChrageTimeFunc;
        std::function<float()> getCraftProgress;
        std::function<ChargeableItem::TimeSpan()> getCraftTimeFunc;
        bool isCharging = false;
        bool isCrafting = false;
    };

    engine::Ref<engine::GameObject> putOnRoot;
    engine::Ref<engine::GameObject> chargeRoot;
    engine::Ref<engine::GameObject> craftRoot;
    std::vector<engine::Ref<engine::Image>> icons;
    std::vector<engine::Ref<engine::Text>> boxesText;
    std::vector<engine::Ref<engine::Text>> speedText;
    engine::Ref<engine::Button> putOnButton;
    engine::Ref<RewardedButton> putOnButtonRw;
    engine::Ref<engine::Button> takeOffButton;
    engine::Ref<RewardedButton> speedUpChargeButton;
    engine::Ref<RewardedButton> speedUpCraftButton;
    engine::Ref<engine::RectTransform> craftBar;
    engine::Ref<engine::Text> craftingTimer;
    engine::Ref<engine::RectTransform> chargeBar;
    engine::Ref<engine::Text> chargingTimer;

    std::function<void()> onBuy;
    std::function<float()> getProgress;
    std::function<ChargeableItem::TimeSpan()> getTime;
    ChargeableItem::TimeSpan currentTime{0};
    float barWidth = 0;
    bool isInProcess = false;
    engine::Ref<engine::RectTransform> targetBar;
    engine::Ref<engine::Text> targetTimer;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Initialize(const CellData& data);

    static void Describe(engine::Fields<ChargeableItemCell>& f);

private:
    void OnBuyClicked();
};

}  // namespace game
