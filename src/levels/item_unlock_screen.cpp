/*
 * Presents one newly found item, grants it and passes the level record to the callback given to
 * Initialize. Initialize chooses between the plain close button and the rewarded one, looks the
 * item up and spawns its model. UnlockItem does the granting, reached from the rewarded button or
 * from a close when the config asks for it. The item info, the record and the unlock kind are kept
 * between these calls, so Initialize has to run before a button is used.
 */
#include "levels/item_unlock_screen.h"

#include "character/character_items_data.h"
#include "character/character_services.h"
#include "character/skin_item.h"
#include "framework/event_hubs.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/utilities.h"
#include "platform/core/log.h"
#include "platform/scene/resources.h"
#include "platform/sdk/vantro.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void SetShown(const engine::Ref<RewardedButton>& button, bool shown) {
    if (RewardedButton* b = button.Get()) b->gameObject()->SetActive(shown);
}

// The last segment of a resource path: the name an instance of the template carries.
std::string TemplateName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // "hats/cap" gives "cap"; a path without a slash is returned whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void ItemUnlockScreen::Describe(engine::Fields<ItemUnlockScreen>& f) {
    f("itemRoot", &ItemUnlockScreen::itemRoot)("closeButton", &ItemUnlockScreen::closeButton)(
        "rwButton", &ItemUnlockScreen::rwButton)("itemUnlockVfx", &ItemUnlockScreen::itemUnlockVfx);
}

void ItemUnlockScreen::Initialize(const LevelController::LevelData& data,
                                  std::function<void(const LevelController::LevelData&)> onClose) {
    onCloseEvent = std::move(onClose);
    levelData = data;
    CharacterSkinService* skin = ServiceHub::CharacterSkin();

    const VantroGameConfig& config = VantroGameConfig::Delivered();
    if (config.ItemUnlockScreenShopEnabled() && config.itemUnlockType == "rewarded") {
        SetShown(closeButton, false);
        SetShown(rwButton, true);
        engine::Vantro::trackRewardedOffer(OfferName, "");
        // Read before the flag is set further down; the other way round, the first showing would
        // already count as seen and would not be free.
        const bool wasShown = skin && skin->WasUnlockItemsScreenShown();
        // Giving this a value is what makes UnlockItem report the unlock: true is sent as Ads,
        // false as Free.
        isRwUnlock = wasShown;
        if (RewardedButton* button = rwButton.Get())
            button->Initialize(
                0, Currency::money, [this](int amount, Currency currency) { UnlockItem(amount, currency); },
                RewardedPlacement, wasShown ? CustomizedButton::ButtonType::Rw : CustomizedButton::ButtonType::Free);
    } else {
        SetShown(closeButton, true);
        SetShown(rwButton, false);
    }

    CharacterItemsData* items =
        CharacterSkinService::ItemsDataSource() ? CharacterSkinService::ItemsDataSource()() : nullptr;
    // Takes the name of the first new item; further entries of newItems are not shown by this
    // screen.
    if (!levelData.newItems.empty() && items) info = items->GetItemInfoByName(levelData.newItems.begin()->second);
    // Recorded before the check for a missing info, so a showing that closes at once still uses up
    // the free first time.
    if (skin) skin->SetWasUnlockItemsScreenShown(true);
    if (!info) {
        // Nothing to show or grant: go straight on to the result screen.
        engine::Log::Error("ItemUnlockScreen: no item info for the level's new item; closing to the result");
        isRwUnlock.reset();
        if (onCloseEvent) onCloseEvent(levelData);
        return;
    }
    ShowItem();
}

void ItemUnlockScreen::ShowItem() {
    engine::Transform* root = itemRoot.Get();
    const engine::Template model = engine::Resources::Load(info->ObjectPath());
    engine::GameObject* go = model ? engine::Instantiate(model, root) : nullptr;
    // A model that fails to load does not stop the screen: info is already set, so the item can
    // still be granted and the buttons still work.
    if (!go) return;
    go->SetName(TemplateName(info->ObjectPath()));
    if (root) SceneObjectExtension::SetLayerRecursively(go, root->gameObject()->layer());
    // Keeps physics from moving a model that is on display under itemRoot.
    if (DropItem* drop = go->GetComponent<DropItem>()) drop->DisablePhysics();
    instantiatedItem = go->GetComponent<SkinItem>();
}

// Grants the item without closing the screen. The buttons are swapped afterwards, so the player
// leaves through the plain close button, and the effect plays even when there is no info to grant.
void ItemUnlockScreen::UnlockItem(int, Currency) {
    if (info) {
        if (CharacterSkinService* skin = ServiceHub::CharacterSkin()) skin->UpdateCurrentItem(*info);
        if (isRwUnlock.has_value())
            if (EventsService* events = ServiceHub::EventsService())
                events->AnalyticsEvents().TrackLevelItemUnlock(engine::EnumName(info->ObjectType()), info->ObjectName(),
                                                               *isRwUnlock ? SourceType::Ads : SourceType::Free);
    }
    SetShown(closeButton, true);
    SetShown(rwButton, false);
    if (engine::ParticleSystem* vfx = itemUnlockVfx.Get()) vfx->Play();
}

// Handles both the close button and the decline of the rewarded button. Whether leaving also
// grants the item depends on the config alone, not on which of the two was pressed.
void ItemUnlockScreen::CloseButton_OnCLick() {
    const VantroGameConfig& config = VantroGameConfig::Delivered();
    // The grant comes before the callback, because the callback hands control on to whatever
    // follows this screen.
    if (config.ItemUnlockCloseGrantsItem()) UnlockItem(0, Currency::money);
    if (onCloseEvent) onCloseEvent(levelData);
}

void ItemUnlockScreen::OnEnable() {
    // Wiring twice would run the close handler twice for one click, so the flag pairs each
    // subscription with one removal in OnDisable.
    if (wired_) return;
    if (engine::Button* b = closeButton.Get()) b->onClick.Subscribe(this, &ItemUnlockScreen::CloseButton_OnCLick);
    if (RewardedButton* b = rwButton.Get())
        b->OnNoThanksButtonClick.Subscribe(this, &ItemUnlockScreen::CloseButton_OnCLick);
    wired_ = true;
}

void ItemUnlockScreen::OnDisable() {
    if (!wired_) return;
    if (engine::Button* b = closeButton.Get()) b->onClick.Unsubscribe(this, &ItemUnlockScreen::CloseButton_OnCLick);
    if (RewardedButton* b = rwButton.Get())
        b->OnNoThanksButtonClick.Unsubscribe(this, &ItemUnlockScreen::CloseButton_OnCLick);
    wired_ = false;
}

}  // namespace game
