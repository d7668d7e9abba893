/*
 * Refreshes what the menu shows on each enable and routes its two buttons to level loading, the
 * comics or the shop. Showing another screen can take this menu away, so the callbacks handed to
 * those screens capture nothing and look up the managers again when they run. Button handlers are
 * held from enable to disable, guarded by one flag.
 */
#include "levels/menu_screen.h"

#include <string>
#include <vector>

#include "character/character_items_data.h"
#include "character/character_services.h"
#include "framework/data_hub.h"
#include "framework/level_service.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "levels/comics_screen.h"
#include "levels/ingame_screen.h"
#include "levels/shop_screen.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

void LoadNextLevel() {
    if (LevelService* levels = ServiceHub::LevelService()) levels->LoadLevel();
}

}  // namespace

void MenuScreen::Describe(engine::Fields<MenuScreen>& f) {
    f("playButton", &MenuScreen::playButton)("moneyCounter", &MenuScreen::moneyCounter)(
        "shopButton", &MenuScreen::shopButton)("shopButtonShowCurve", &MenuScreen::shopButtonShowCurve)(
        "shopButtonShowDuration", &MenuScreen::shopButtonShowDuration);
}

void MenuScreen::OnEnable() {
    CharacterSkinService* skin = ServiceHub::CharacterSkin();
    if (engine::Button* shop = shopButton.Get()) {
        // Both conditions must hold; without a skin service the button stays hidden.
        shop->gameObject()->SetActive(skin && skin->WasUnlockItemsScreenShown() &&
                                      VantroGameConfig::IsOn(VantroGameConfig::Delivered().isShopEnabled));
        // The button's parent is what slides, so anything else placed in that panel moves along
        // with it, and the slide is requested even when the button itself is hidden.
        engine::Transform* panel = shop->transform()->parent();
        SlideInFromRight(panel ? engine::RectTransform::Of(panel->gameObject()) : nullptr, shopButtonShowDuration,
                         shopButtonShowCurve);
    }
    LevelService* levels = ServiceHub::LevelService();
    // At a through-level number of 0, or without a level service, the counter is hidden; from 1 on
    // it shows.
    if (engine::GameObject* counter = moneyCounter.Get())
        counter->SetActive(levels && levels->ThroughLevelNumber() > 0);
    // The test stands below the refresh on purpose of order: visibility and the slide are redone
    // on each call, while the handlers are added once, since a second subscription could make one
    // click act twice.
    if (wired_) return;
    if (engine::Button* b = playButton.Get()) b->onClick.Subscribe(this, &MenuScreen::PlayButton_OnClick);
    if (engine::Button* b = shopButton.Get()) b->onClick.Subscribe(this, &MenuScreen::ShopButton_OnClick);
    wired_ = true;
}

void MenuScreen::OnDisable() {
    if (!wired_) return;
    if (engine::Button* b = playButton.Get()) b->onClick.Unsubscribe(this, &MenuScreen::PlayButton_OnClick);
    if (engine::Button* b = shopButton.Get()) b->onClick.Unsubscribe(this, &MenuScreen::ShopButton_OnClick);
    wired_ = false;
}

void MenuScreen::PlayButton_OnClick() {
    DataHub* hub = DataHub::instance.Get();
    GamePersistentData* persistent = hub ? hub->GamePersistentData() : nullptr;
    UiManager* ui = UiManager::Instance();
    // Without saved data or a UiManager the comics cannot be tracked or shown, so Play goes
    // straight to the level instead of doing nothing.
    if (!persistent || persistent->WasIntroductionComicsShown() || !ui) {
        LoadNextLevel();
        return;
    }
    engine::GameObject* screen = ui->ShowScreen(ScreenType::Comics, true);
    ComicsScreen* comics = screen ? screen->GetComponent<ComicsScreen>() : nullptr;
    // The comics count as seen only when this runs, not when they open, so leaving them halfway
    // shows them again next time. The flag is set before the level load is requested.
    const auto complete = [] {
        if (DataHub* h = DataHub::instance.Get())
            if (GamePersistentData* p = h->GamePersistentData()) p->SetWasIntroductionComicsShown(true);
        LoadNextLevel();
    };
    // If the screen could not be shown or lacks its component, nobody would call the action later,
    // so it runs at once and the player still reaches a level.
    if (comics) comics->onCompleteAction = complete;
    else complete();
}

void MenuScreen::ShopButton_OnClick() {
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    const auto& itemsSource = CharacterSkinService::ItemsDataSource();
    // The source is itself a callable that may be unset, so it is tested before the call; with no
    // data the shop opens with an empty list of hats.
    CharacterItemsData* items = itemsSource ? itemsSource() : nullptr;
    const std::vector<CharacterItemInfo*> hats =
        items ? items->ItemsInfosByType(CharacterItemType::Hat) : std::vector<CharacterItemInfo*>{};
    std::string worn;
    if (CharacterSkinService* skin = ServiceHub::CharacterSkin()) {
        const auto& current = skin->CurrentItems();
        // Uses find so that a missing hat leaves `worn` empty and adds no entry to the service's
        // map.
        if (auto it = current.find(CharacterItemType::Hat); it != current.end()) worn = it->second;
    }
    engine::GameObject* screen = ui->ShowScreen(ScreenType::Shop, true);
    if (ShopScreen* shop = screen ? screen->GetComponent<ShopScreen>() : nullptr)
        shop->Initialize(hats, worn, [] {
            UiManager* manager = UiManager::Instance();
            if (!manager) return;
            // The menu is swapped in from the fade's callback, and the fade is lifted only after
            // that, so the change of screens stays covered. Each step fetches the UiManager anew,
            // as it may be gone by the time the callback runs.
            manager->ShowFade(ShopFadeDuration, [] {
                if (UiManager* m = UiManager::Instance()) {
                    m->ShowScreen(ScreenType::Menu, true);
                    m->HideFade(ShopFadeDuration);
                }
            });
        });
}

}  // namespace game
