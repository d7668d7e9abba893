// The price rows of the upgrade popup: Price (an amount in the shared format and its currency's
// icon) and PriceHolder (the rows, the stat rows' root, the buy button with its active and inactive
// looks, the optional upgrade name and the button texts).
//
// The icon of a currency is the interface box of its box type; until the boxes data supplies those
// (Price::UiBoxTemplate), the framework's own icons at "Ui/Icons/<box type>" stand in.
// SetPrice rebuilds one row per cost in list order, SetStats one stat row per record under the
// stats root; both mark the layouts of the price rows' root, its parent and grandparent for
// rebuilding.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/custom_text_counter.h"
#include "framework/money.h"
#include "framework/shared_types.h"
#include "framework/upgrade_stats_field.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace game {

class Price : public engine::Component {
public:
    engine::Ref<engine::Transform> iconHolder;
    engine::Ref<CustomTextCounter> text;

    // BoxesData.GetUIBoxByType when the boxes work sets it; the framework's icons otherwise.
    static std::function<engine::Template(BoxType)>& UiBoxTemplate();

    void SetPrice(game::Currency currency, int value);

    static void Describe(engine::Fields<Price>& f) { f("iconHolder", &Price::iconHolder)("text", &Price::text); }
};

class PriceHolder : public engine::Component {
public:
    engine::Ref<engine::Transform> priceRoot;
    engine::Ref<engine::Transform> statsRoot;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> ActiveButton;
    engine::Ref<engine::GameObject> InactiveButton;
    engine::Ref<engine::Text> upgradeName;
    engine::Template priceTemplate;
    std::vector<engine::Ref<engine::Text>> buttonText;
    engine::Template statsTemplate;
    std::string defaultText;
    std::function<void()> onClick;

    void Initialize(bool isActive, const std::string& upgradeName, std::function<void()> onClick,
                    const std::string& buttonText);
    void SetState(bool isActive);
    void SetPrice(const std::vector<Cost>* costs);
    void SetStats(const std::vector<UpgradeStatsField::UpgradeStatsInfo>* infos);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<PriceHolder>& f) {
        f("priceRoot", &PriceHolder::priceRoot)("statsRoot", &PriceHolder::statsRoot)("button", &PriceHolder::button)(
            "ActiveButton", &PriceHolder::ActiveButton)("InactiveButton", &PriceHolder::InactiveButton)(
            "upgradeName", &PriceHolder::upgradeName)("priceTemplate", &PriceHolder::priceTemplate)(
            "buttonText", &PriceHolder::buttonText)("statsTemplate", &PriceHolder::statsTemplate);
    }

private:
    void Button_OnClick();
    void MarkLayouts();
    static void DestroyActiveDescendants(engine::Transform* parent);
};

}  // namespace game
