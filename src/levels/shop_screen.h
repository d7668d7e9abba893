// ShopScreen (ScreenType Shop): a grid of cosmetic items of one kind on a preview character. The
// player selects a cell (an owned item is worn at once, the preview follows after 0.4 s), buys the
// selected item for the items data's one price, and earns money through a rewarded video.
//
// Shown with UiManager.ShowScreen(Shop, true) and initialised by the caller at once with the items,
// the worn item's name and the close action; the close button is wired while the screen is enabled.
// The grid's spacing and padding are fitted to the view port's width (UpdateGridSize), and the
// content is scrolled so that the selection shows (ScrollToCurrentItem).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/buttons.h"
#include "framework/money.h"
#include "framework/money_widgets.h"
#include "levels/shop_screen_item.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

namespace game {

class CharacterItemInfo;
class CharacterSkinController;
class ShopScreenItem;

class ShopScreen : public engine::Component {
public:
    static constexpr const char* RewardedPlacement = "ad_rewarded_shop";
    static constexpr const char* OfferName = "Shop";
    static constexpr float PreviewDelay = 0.4f;

    engine::Template screenItemTemplate;
    engine::Ref<CharacterSkinController> skinController;
    engine::Ref<engine::RectTransform> itemsScrollRoot;
    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::RectTransform> viewPort;
    engine::Ref<engine::ParticleSystem> itemSpawnEffect;
    engine::Ref<engine::ParticleSystem> itemUnlockVfx;
    engine::Ref<ManualMoneyWidget> widget;
    engine::Ref<CustomizedButton> buyButton;
    engine::Ref<RewardedButton> getMoneyButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<ShopScreenItem> selectedItem;
    engine::Tween updateItemTween;
    std::function<void()> closeAction;
    // Cells with their items, in list order.
    std::vector<std::pair<engine::Ref<ShopScreenItem>, CharacterItemInfo*>> items;

    ShopScreenItem* SelectedItem() const { return selectedItem.Get(); }
    // The item of a cell, or null.
    CharacterItemInfo* InfoOf(const ShopScreenItem* cell) const;

    void Initialize(const std::vector<CharacterItemInfo*>& itemsInfos, const std::string& selectedItemName,
                    std::function<void()> closeAction);
    void OnItemSelected(ShopScreenItem* cell);
    void BuyButton_OnClick(int cost, Currency currency);
    void GetMoneyButton_OnClick(int reward, Currency currency);
    void CloseButton_OnClick();

    // Horizontal spacing and left/right padding fitted to the view port.
    void UpdateGridSize();
    void ScrollToCurrentItem();

    // The grid fitting on plain numbers: view width, cell width and current spacing give the new
    // horizontal spacing and the side padding.
    struct GridFit {
        float spacing = 0;
        int padding = 0;
    };
    static GridFit FitGrid(float viewWidth, float cellWidth, float spacing);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ShopScreen>& f);

private:
    void SetSelected(ShopScreenItem* cell);
    void UpdateSelectedItem();
    void CheckBuyButton();
    bool IsSelectedOwned() const;
    bool wired_ = false;
};

}  // namespace game
