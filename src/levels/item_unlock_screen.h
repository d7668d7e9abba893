// ItemUnlockScreen (ScreenType ItemUnlock): follows a level in which the player found a new
// cosmetic item. Shows the item's model and grants it: on close (shop off, or "onLevelFind"), or
// through its rewarded button (shop on and "rewarded"; free the very first time). Its close hands
// the level record on to the result screen.
//
// Shown with UiManager.ShowScreen(ItemUnlock, true) and initialised by the caller at once; the
// close button and the rewarded button's decline are wired while the screen is enabled.
#pragma once

#include <functional>
#include <optional>

#include "framework/buttons.h"
#include "framework/level_controller.h"
#include "framework/money.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"

namespace game {

class CharacterItemInfo;
class SkinItem;

class ItemUnlockScreen : public engine::Component {
public:
    static constexpr const char* RewardedPlacement = "ad_rewarded_item_unlock";
    static constexpr const char* OfferName = "ItemUnlockScreen";

    engine::Ref<engine::Transform> itemRoot;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<RewardedButton> rwButton;
    engine::Ref<engine::ParticleSystem> itemUnlockVfx;
    std::function<void(const LevelController::LevelData&)> onCloseEvent;
    LevelController::LevelData levelData;
    CharacterItemInfo* info = nullptr;
    engine::Ref<SkinItem> instantiatedItem;
    std::optional<bool> isRwUnlock;

    void Initialize(const LevelController::LevelData& data,
                    std::function<void(const LevelController::LevelData&)> onClose);
    // The rewarded button's action; the arguments are not used.
    void UnlockItem(int amount, Currency currency);
    void CloseButton_OnCLick();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ItemUnlockScreen>& f);

private:
    void ShowItem();
    bool wired_ = false;
};

}  // namespace game
