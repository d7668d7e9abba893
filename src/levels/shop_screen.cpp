/*
 * Runs the cosmetic shop: it builds a cell per item, tracks one selection and keeps the preview,
 * the buy button and the scroll position in step with it. The items list ties cells to their item
 * infos, and InfoOf turns the selected cell back into an item for the preview, ownership and
 * purchase code. Taps reach OnItemSelected through the callback given to each cell. Ownership is
 * asked of the skin service and balances of the money service, so after a change to either the
 * code calls CheckBuyButton again. Initialize must fit the grid before it scrolls, because
 * scrolling reads the fitted spacing and padding.
 */
#include "levels/shop_screen.h"

#include <algorithm>
#include <cmath>

#include "character/character_items_data.h"
#include "character/character_services.h"
#include "character/character_skin_controller.h"
#include "character/drop_item.h"
#include "character/skin_item.h"
#include "framework/event_hubs.h"
#include "framework/money.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "framework/utilities.h"
#include "levels/shop_screen_item.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"

namespace game {

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float Nearest(float x) { return std::nearbyint(x); }
float AtLeast80(float x) { return std::max(80.0f, x); }

// Null when no source is set or the source returns null; callers then fall back to zero prices or
// a disabled buy button.
CharacterItemsData* ItemsData() {
    const auto& source = CharacterSkinService::ItemsDataSource();
    return source ? source() : nullptr;
}

}  // namespace

void ShopScreen::Describe(engine::Fields<ShopScreen>& f) {
    f("screenItemTemplate", &ShopScreen::screenItemTemplate)("skinController", &ShopScreen::skinController)(
        "itemsScrollRoot", &ShopScreen::itemsScrollRoot)("grid", &ShopScreen::grid)("viewPort", &ShopScreen::viewPort)(
        "itemSpawnEffect", &ShopScreen::itemSpawnEffect)("itemUnlockVfx", &ShopScreen::itemUnlockVfx)(
        "widget", &ShopScreen::widget)("buyButton", &ShopScreen::buyButton)(
        "getMoneyButton", &ShopScreen::getMoneyButton)("closeButton", &ShopScreen::closeButton);
}

CharacterItemInfo* ShopScreen::InfoOf(const ShopScreenItem* cell) const {
    for (const auto& [ref, info] : items)
        if (ref.Get() == cell) return info;
    return nullptr;
}

// Meant to run once per screen object: cells are appended to items, which is not cleared first.
void ShopScreen::Initialize(const std::vector<CharacterItemInfo*>& itemsInfos, const std::string& selectedItemName,
                            std::function<void()> onClose) {
    closeAction = std::move(onClose);
    CharacterItemsData* data = ItemsData();
    const int cost = data ? data->itemOpenCost : 0;
    const Currency costCurrency = data ? data->itemOpenCurrency : Currency::money;
    if (CustomizedButton* b = buyButton.Get())
        b->Initialize(
            cost, costCurrency, [this](int amount, Currency currency) { BuyButton_OnClick(amount, currency); }, "",
            CustomizedButton::ButtonType::Free);
    if (RewardedButton* b = getMoneyButton.Get())
        b->Initialize(
            data ? data->rwMoney : 0, data ? data->rwCurrency : Currency::money,
            [this](int amount, Currency currency) { GetMoneyButton_OnClick(amount, currency); }, RewardedPlacement,
            CustomizedButton::ButtonType::Rw);
    engine::Vantro::trackRewardedOffer(OfferName, "");
    if (CharacterSkinController* preview = skinController.Get()) preview->Initialize();

    CharacterSkinService* skin = ServiceHub::CharacterSkin();
    for (CharacterItemInfo* info : itemsInfos) {
        // Null entries are dropped here, so code that walks items can dereference info without a
        // check.
        if (!info) continue;
        ShopScreenItem* cell = engine::InstantiateAs<ShopScreenItem>(
            screenItemTemplate, itemsScrollRoot ? itemsScrollRoot->transform() : nullptr);
        if (!cell) continue;
        cell->Initialize(*info, [this](ShopScreenItem* c) { OnItemSelected(c); });
        // The first state is set without the unlock effect, which is kept for a purchase.
        cell->UpdateItemAvailability(skin && skin->IsItemAvailable(info->ObjectType(), info->ObjectName()), false);
        items.emplace_back(cell, info);
    }
    // The loop doesn't stop at a match, so if two items share the name the last one ends up
    // selected. With no match the first cell is taken.
    bool matched = false;
    for (const auto& [ref, info] : items)
        if (info->ObjectName() == selectedItemName) {
            SetSelected(ref.Get());
            matched = true;
        }
    if (!matched && !items.empty()) SetSelected(items.front().first.Get());

    // Called directly here, so the first preview appears without the delay that taps have.
    UpdateSelectedItem();
    CheckBuyButton();
    UpdateGridSize();
    ScrollToCurrentItem();
    engine::Resources::UnloadUnusedAssets();
}

// Updates the frames of all cells in one pass, which keeps at most one marked. Selecting the
// current cell again does nothing.
void ShopScreen::SetSelected(ShopScreenItem* cell) {
    if (!cell || cell == selectedItem.Get()) return;
    selectedItem = cell;
    for (const auto& entry : items)
        if (ShopScreenItem* other = entry.first.Get()) other->UpdateItemSelected(other == cell);
}

void ShopScreen::OnItemSelected(ShopScreenItem* cell) {
    if (!cell || cell == selectedItem.Get()) return;
    // Drops a preview still waiting from an earlier tap. With taps at 0 s and 0.3 s, the first
    // preview is cancelled and the second loads at 0.7 s, so quick browsing doesn't load every
    // model passed.
    updateItemTween.Kill();
    CharacterItemInfo* info = InfoOf(cell);
    CharacterSkinService* skin = ServiceHub::CharacterSkin();
    // A locked item is previewed but not made the current one; that waits for the purchase.
    if (info && skin && skin->IsItemAvailable(info->ObjectType(), info->ObjectName())) skin->UpdateCurrentItem(*info);
    if (engine::ParticleSystem* effect = itemSpawnEffect.Get()) effect->Play();
    SetSelected(cell);
    updateItemTween = engine::Tween::DelayedCall(PreviewDelay, [this] { UpdateSelectedItem(); }).SetLink(this);
    CheckBuyButton();
}

// Loads the selected item's model and offers it to the preview character. If the path is missing
// or nothing can be instantiated, the slot of that item type is cleared, so the previous
// selection's model doesn't stay on show.
void ShopScreen::UpdateSelectedItem() {
    CharacterItemInfo* info = InfoOf(selectedItem.Get());
    CharacterSkinController* preview = skinController.Get();
    if (!info || !preview) return;
    const std::string& path = info->ObjectPath();
    const engine::Template model = engine::Resources::Exists(path) ? engine::Resources::Load(path) : engine::Template();
    engine::GameObject* go = model ? engine::Instantiate(model) : nullptr;
    if (!go) {
        preview->ClearItemRoot(info->ObjectType());
        return;
    }
    SceneObjectExtension::SetLayerRecursively(go, gameObject()->layer());
    if (DropItem* drop = go->GetComponent<DropItem>()) drop->DisablePhysics();
    // A model that the preview refuses has no other owner here, so it is destroyed at once.
    if (!preview->TryAddItem(go->GetComponent<SkinItem>())) engine::Destroy(go);
}

// False also when there is no selection or no skin service, so callers must check for those cases
// themselves if they matter.
bool ShopScreen::IsSelectedOwned() const {
    CharacterItemInfo* info = InfoOf(selectedItem.Get());
    CharacterSkinService* skin = ServiceHub::CharacterSkin();
    return info && skin && skin->IsItemAvailable(info->ObjectType(), info->ObjectName());
}

void ShopScreen::CheckBuyButton() {
    CustomizedButton* button = buyButton.Get();
    if (!button) return;
    CharacterItemsData* data = ItemsData();
    MoneyService* money = ServiceHub::MoneyService();
    // A balance equal to the price is enough: 100 buys an item that costs 100. Missing items data
    // or a missing money service counts as not affordable.
    const bool affordable = data && money && money->GetValue(data->itemOpenCurrency) >= data->itemOpenCost;
    button->UpdateButtonActiveState(!IsSelectedOwned() && affordable);
}

void ShopScreen::BuyButton_OnClick(int cost, Currency currency) {
    MoneyService* money = ServiceHub::MoneyService();
    CharacterItemInfo* info = InfoOf(selectedItem.Get());
    // Checks again at click time, since the button's state dates from the last CheckBuyButton.
    // Nothing is charged unless all the conditions hold.
    if (!info || !money || IsSelectedOwned() || money->GetValue(currency) < cost) return;
    money->ChangeMoneyCount(-cost, currency);
    if (ManualMoneyWidget* counter = widget.Get()) counter->UpdateAmount(-cost, true);
    // The one call here that hands the bought item to the skin service, which IsSelectedOwned asks
    // again in CheckBuyButton below.
    if (CharacterSkinService* skin = ServiceHub::CharacterSkin()) skin->UpdateCurrentItem(*info);
    if (EventsService* events = ServiceHub::EventsService())
        events->AnalyticsEvents().TrackLevelItemUnlock(engine::EnumName(info->ObjectType()), info->ObjectName(),
                                                       SourceType::SoftCurrency);
    if (ShopScreenItem* cell = selectedItem.Get()) cell->UpdateItemAvailability(true, true);
    if (engine::ParticleSystem* vfx = itemUnlockVfx.Get()) vfx->Play();
    CheckBuyButton();
}

void ShopScreen::GetMoneyButton_OnClick(int reward, Currency currency) {
    if (MoneyService* money = ServiceHub::MoneyService()) money->ChangeMoneyCount(reward, currency);
    engine::Vector3 from(0, 0, 0);
    UiManager* ui = UiManager::Instance();
    engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    // The start point is in the canvas's local space, or in world space when there is no canvas.
    if (RewardedButton* button = getMoneyButton.Get())
        from = canvas ? canvas->transform()->InverseTransformPoint(button->transform()->position())
                      : button->transform()->position();
    from.z -= 400;
    if (ManualMoneyWidget* counter = widget.Get()) counter->UpdateAmountAnimated(from, reward, nullptr);
    // The reward may have made the selected item affordable.
    CheckBuyButton();
}

void ShopScreen::CloseButton_OnClick() {
    if (closeAction) closeAction();
}

// Chooses spacing and side padding from how much of the view is left beside whole columns. Here a
// is the column pitch, n the number of whole pitches that fit, and r the rounded leftover minus
// 80, which is also the smallest padding. The three branches cover a leftover larger than a cell,
// one smaller than the spacing, and one in between.
ShopScreen::GridFit ShopScreen::FitGrid(float W, float c, float s) {
    const float a = c + s;
    // A pitch of zero or less would break the division, so it counts as no columns with the whole
    // width left over.
    const float n = a > 0 ? std::floor(W / a) : 0;
    const float r = (a > 0 ? Nearest(std::fmod(W, a)) : Nearest(W)) - 80;
    float spacing = s;
    float e = 0;
    // Room for another cell. With W = 590, c = 200 and s = 100, n is 1 and r is 210, so e starts
    // at 80. The sum 575 is below 590, so spacing becomes 110; t is then 585, and the missing 5
    // goes into the padding, giving 110 and 85.
    if (c < r) {
        e = AtLeast80(r - Nearest(c));
        if (c + a * n + e - 5 < W) {
            spacing = 110;
            const float t = c + (c + 110) * n + e - 5;
            if (t < W) e += Nearest(W - t);
        }
    } else if (s > r) {
        // Little room left. With W = 1000, c = 240 and s = 80, n is 3, r is -40 and e is 80; 1040
        // exceeds 995, t1 is also 1040, and 955 is below 1000, so spacing ends at 110 with padding
        // 80. With c = 200 and s = 50, t1 is 1200, too far over, and spacing stays at 80.
        e = AtLeast80(r);
        if (a * n + e > W - 5) {
            spacing = 80;
            const float t1 = (c + 80) * n + e;
            if (t1 > W - 5 && t1 - 85 < W) {
                spacing = 110;
                const float t = (c + 110) * n + e - 115;
                if (t < W) e += Nearest(W - t);
            }
        }
    } else {
        // The spacing is kept and reused as padding: W = 1000, c = 300 and s = 100 give r = 120,
        // so both results are 100.
        e = AtLeast80(std::floor(s));
    }
    return {spacing, int(e)};
}

// Fits from the spacing currently set, so a second call starts from the first one's result: 590
// wide with 200 wide cells goes from spacing 100 to 110 and 85, then to 110 and 110. Vertical
// spacing and the top and bottom padding are kept.
void ShopScreen::UpdateGridSize() {
    engine::GridLayoutGroup* layout = grid.Get();
    engine::RectTransform* view = viewPort.Get();
    if (!layout || !view) return;
    const GridFit fit = FitGrid(view->rect().width, layout->cellSize().x, layout->spacing().x);
    layout->SetSpacing({fit.spacing, layout->spacing().y});
    engine::RectOffset padding = layout->padding();
    padding.left = fit.padding;
    padding.right = fit.padding;
    layout->SetPadding(padding);
}

void ShopScreen::ScrollToCurrentItem() {
    engine::RectTransform* content = itemsScrollRoot.Get();
    engine::GridLayoutGroup* layout = grid.Get();
    if (!content || !layout) return;
    // The cells and the padding have just changed; without a rebuild now, the content size read
    // below could still be the old one.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    const std::vector<ShopScreenItem*> cells = content->gameObject()->GetComponentsInChildren<ShopScreenItem>(true);
    const auto found = std::find(cells.begin(), cells.end(), selectedItem.Get());
    if (found == cells.end()) return;
    const int i = int(found - cells.begin());
    const int count = layout->constraintCount();
    // Cells are counted in groups of constraintCount, and k is the selected cell's column: with 2
    // per column, index 5 is in column 2.
    const int k = count > 0 ? i / count : 0;
    const float c = layout->cellSize().x;
    const float s = layout->spacing().x;
    const float left = float(layout->padding().left);
    const float step = float(std::min(k, 1));
    // Column 0 gives 0. Later columns add the cells before them, the gaps between those, and the
    // larger of left padding and spacing: c = 200, s = 110, left = 85 and k = 2 give 400 + 110 +
    // 85 + 25 = 620.
    float x = c * k + s * float(std::max(k - 1, 0)) + step * left + step * std::max(s - left, 0.0f);
    x = std::min(x, content->sizeDelta().x);
    // Negative, because the content moves left to bring later columns into view.
    content->SetAnchoredPosition({-x, content->anchoredPosition().y});
}

void ShopScreen::OnEnable() {
    // The wired_ flag keeps repeated enables from subscribing twice and lets OnDisable undo just
    // what was done here.
    if (engine::Button* b = closeButton.Get(); b && !wired_) {
        b->onClick.Subscribe(this, &ShopScreen::CloseButton_OnClick);
        wired_ = true;
    }
}

void ShopScreen::OnDisable() {
    if (engine::Button* b = closeButton.Get(); b && wired_)
        b->onClick.Unsubscribe(this, &ShopScreen::CloseButton_OnClick);
    wired_ = false;
}

}  // namespace game
