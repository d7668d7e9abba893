/*
 * Fills the price and stat rows of an upgrade panel from templates and forwards its button click.
 * Price takes an icon template from a replaceable provider; PriceHolder clears old rows,
 * instantiates one per record and then marks the layouts. The button texts fall back to the one
 * remembered in Awake.
 */
#include "framework/price_holder.h"

#include <algorithm>
#include <cctype>

#include "framework/utilities.h"
#include "platform/scene/game_object.h"
#include "platform/ui/layout.h"

namespace game {

// Returns a reference to one shared provider, so assigning to it changes the icon source for every
// Price filled afterwards.
std::function<engine::Template(BoxType)>& Price::UiBoxTemplate() {
    static std::function<engine::Template(BoxType)> provider = [](BoxType type) {
        return engine::Resources::Load("Ui/Icons/" + engine::EnumName(type));
    };
    return provider;
}

void Price::SetPrice(game::Currency currency, int value) {
    if (CustomTextCounter* counter = text.Get()) counter->UpdateValue(value);
    engine::Transform* holder = iconHolder.Get();
    if (!holder) return;
    const engine::Template icon = UiBoxTemplate()(CurrencyExtends::ToBoxType(currency));
    // The icon is added, not exchanged, so a Price is meant to be filled once;
    // PriceHolder::SetPrice makes a new row for each cost.
    if (icon) engine::Instantiate(icon, holder);
}

void PriceHolder::Awake() {
    // Has to run before Initialize writes the labels, or a caller's text would become the default.
    // The first label's text serves all of them.
    if (!buttonText.empty())
        if (const engine::Text* first = buttonText.front().Get()) defaultText = first->text();
}

void PriceHolder::OnEnable() {
    if (engine::Button* b = button.Get()) b->onClick.Subscribe(this, &PriceHolder::Button_OnClick);
}

void PriceHolder::OnDisable() {
    if (engine::Button* b = button.Get()) b->onClick.UnsubscribeAll(this);
}

void PriceHolder::Button_OnClick() {
    if (std::function<void()> action = onClick) action();
}

void PriceHolder::Initialize(bool isActive, const std::string& name, std::function<void()> click,
                             const std::string& text) {
    onClick = std::move(click);
    if (engine::Text* label = upgradeName.Get()) {
        std::string upper = name;
        // toupper needs a value in the unsigned char range; a negative char would be undefined. It
        // works byte by byte, so multi-byte letters are not converted.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        label->SetText(upper);
    }
    for (const auto& t : buttonText)
        if (engine::Text* label = t.Get()) label->SetText(text.empty() ? defaultText : text);
    SetState(isActive);
}

void PriceHolder::SetState(bool isActive) {
    if (engine::GameObject* active = ActiveButton.Get()) active->SetActive(isActive);
    if (engine::GameObject* inactive = InactiveButton.Get()) inactive->SetActive(!isActive);
}

void PriceHolder::SetPrice(const std::vector<Cost>* costs) {
    // Null leaves the present rows alone, while an empty list clears them.
    if (!costs) return;
    engine::Transform* root = priceRoot.Get();
    if (!root) return;
    TransformExtention::Clear(root);
    for (const Cost& cost : *costs) {
        engine::GameObject* row = engine::Instantiate(priceTemplate, root);
        if (Price* price = row ? row->GetComponent<Price>() : nullptr) price->SetPrice(cost.currency, cost.value);
    }
    MarkLayouts();
}

void PriceHolder::SetStats(const std::vector<UpgradeStatsField::UpgradeStatsInfo>* infos) {
    if (!infos) return;
    engine::Transform* root = statsRoot.Get();
    if (!root) return;
    DestroyActiveDescendants(root);
    for (const UpgradeStatsField::UpgradeStatsInfo& info : *infos) {
        engine::GameObject* row = engine::Instantiate(statsTemplate, root);
        if (UpgradeStatsField* field = row ? row->GetComponent<UpgradeStatsField>() : nullptr) field->InitValues(info);
    }
    MarkLayouts();
}

// Every active descendant lies under an active child, so destroying those children is enough; an
// inactive child (an authored placeholder row) stays with everything below it.
void PriceHolder::DestroyActiveDescendants(engine::Transform* parent) {
    for (size_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child->activeSelf()) engine::Destroy(child);
    }
}

void PriceHolder::MarkLayouts() {
    engine::Transform* t = priceRoot.Get();
    // Stops early at the top of the tree. A level without a RectTransform is skipped but still
    // counts as one of the three.
    for (int level = 0; level < 3 && t; ++level, t = t->parent())
        if (engine::RectTransform* rect = engine::RectTransform::Of(t->gameObject()))
            engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
}

}  // namespace game
