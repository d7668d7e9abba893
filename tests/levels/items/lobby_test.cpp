/*
 * Boots the game, opens the menu scene and checks that a hat made current while the shop is up
 * appears on the lobby character once the menu returns. The order matters: the game must be
 * initialised before the scene is loaded, and the hat is changed between showing the shop and
 * showing the menu.
 */
#include "levels/lobby.h"

#include <gtest/gtest.h>

#include "character/character_items_data.h"
#include "character/character_services.h"
#include "character/character_skin_controller.h"
#include "character/counters/booted_hangar.h"
#include "character/skin_item.h"
#include "framework/ui_manager.h"
#include "levels/menu_screen.h"
#include "levels/shop_screen.h"

namespace game {

namespace {

struct LobbyTest : BootedHangar {};

TEST_F(LobbyTest, MenuSceneShowsTheMenuAndDressesTheLobbyCharacterAfterTheShop) {
    // Initialisation takes a varying number of frames, so it is polled for at most 120 and then
    // asserted.
    for (int i = 0; i < 120 && !GameManager::Instance()->IsGameInitialized(); ++i) world.Frame();
    ASSERT_TRUE(GameManager::Instance()->IsGameInitialized());
    ASSERT_TRUE(engine::SceneManager::LoadScene("MainMenu"));
    world.Frames(3);
    UiManager* ui = UiManager::Instance();
    ASSERT_EQ(ui->ActiveScreenType(), ScreenType::Menu);
    Lobby* lobby = engine::FindObjectOfType<Lobby>();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->player.Get(), nullptr);

    // Closing the shop refreshes the worn items: the hat chosen there shows on the lobby character.
    CharacterSkinService* skin = ServiceHub::CharacterSkin();
    CharacterItemInfo* crown = skin->ItemsDataSource()()->GetItemInfoByName("Crown");
    ASSERT_NE(crown, nullptr);
    engine::GameObject* shopObject = ui->ShowScreen(ScreenType::Shop, true);
    shopObject->GetComponent<ShopScreen>()->Initialize({crown}, "Crown", [] {});
    // Sets the current hat through the service, without pressing a shop cell. The switch back to
    // the menu and one frame must then dress the character.
    skin->UpdateCurrentItem(*crown);
    ui->ShowScreen(ScreenType::Menu, true);
    world.Frame();
    CharacterSkinController* worn = lobby->player->Skin();
    ASSERT_NE(worn, nullptr);
    SkinItem* hat = worn->instantiatedItems[CharacterItemType::Hat].Get();
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->ItemName(), "Crown");
}

}  // namespace

}  // namespace game
