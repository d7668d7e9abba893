/*
 * Registers level components by name and connects hooks to the level's screens.
 * RegisterLevelItemComponents fills the component registry and then stores three local functions
 * in the hook tables of LevelController and ResultSceneHandler. Each of these functions finds its
 * screen component on a game object and calls Initialize on it, so a caller needs the hook's
 * signature and not the screen's class.
 */
#include "framework/level_controller.h"
#include "framework/ui_manager.h"
#include "levels/breaking_object_controller.h"
#include "levels/button_item.h"
#include "levels/comics_screen.h"
#include "levels/door_item.h"
#include "levels/elevator_item.h"
#include "levels/fan_item.h"
#include "levels/ingame_screen.h"
#include "levels/ingame_timer.h"
#include "levels/interactive_item.h"
#include "levels/item_unlock_screen.h"
#include "levels/levels_fence.h"
#include "levels/levels_fence_item.h"
#include "levels/lobby.h"
#include "levels/menu_screen.h"
#include "levels/mode_ui_controller.h"
#include "levels/puddle_item.h"
#include "levels/register.h"
#include "levels/result_scene_handler.h"
#include "levels/result_screen.h"
#include "levels/shop_screen.h"
#include "levels/shop_screen_item.h"
#include "levels/switcher_item.h"
#include "levels/teleport_item.h"
#include "levels/travolator_item.h"
#include "platform/scene/registry.h"

namespace game {

namespace {

// The screen is shown first because ShowScreen returns the object that carries the component to
// initialise. If the UI manager, the object or the component is missing, the call does nothing
// more.
void ShowIngameScreen(int levelNumber, const std::vector<BoxesTarget*>& targets, LevelModeType mode, bool canUseReset) {
    UiManager* ui = UiManager::Instance();
    engine::GameObject* screen = ui ? ui->ShowScreen(ScreenType::Ingame, true) : nullptr;
    if (IngameScreen* ingame = screen ? screen->GetComponent<IngameScreen>() : nullptr)
        ingame->Initialize(levelNumber, targets, mode, canUseReset);
}

// Needs both a screen with an ItemUnlockScreen and a record. If either is missing it returns
// without calling onClose.
void InitializeItemUnlockScreen(engine::GameObject* screen, std::shared_ptr<LevelController::LevelData> data,
                                std::function<void()> onClose) {
    ItemUnlockScreen* unlock = screen ? screen->GetComponent<ItemUnlockScreen>() : nullptr;
    if (!unlock || !data) return;
    // Adapts the two callback shapes: the screen hands its record back, the hook's onClose takes
    // none, so the record is dropped here. ItemUnlockScreen keeps its own copy of the record, so
    // `data` need not outlive this call.
    unlock->Initialize(*data, [onClose](const LevelController::LevelData&) {
        if (onClose) onClose();
    });
}

void InitializeResultScreen(engine::GameObject* screen, std::shared_ptr<LevelController::LevelData> data,
                            std::function<void()> closeAction) {
    ResultScreen* result = screen ? screen->GetComponent<ResultScreen>() : nullptr;
    // closeAction already has the plain shape without a record, so it is moved on without a
    // wrapper.
    if (result && data) result->Initialize(*data, std::move(closeAction));
}

}  // namespace

// The strings are lookup keys. A class can be renamed freely, but a changed string breaks whatever
// names the component by it. The shared base InteractiveItem gets no entry here; its concrete
// items are registered one by one.
void RegisterLevelItemComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ButtonItem>("ButtonItem");
    ComponentRegistry::Register<SwitcherItem>("SwitcherItem");
    ComponentRegistry::Register<DoorItem>("DoorItem");
    ComponentRegistry::Register<ElevatorItem>("ElevatorItem");
    ComponentRegistry::Register<FanItem>("FanItem");
    ComponentRegistry::Register<TravolatorItem>("TravolatorItem");
    ComponentRegistry::Register<PuddleItem>("PuddleItem");
    ComponentRegistry::Register<TeleportItem>("TeleportItem");
    ComponentRegistry::Register<BreakingObjectController>("BreakingObjectController");
    ComponentRegistry::Register<LevelsFence>("LevelsFence");
    ComponentRegistry::Register<LevelsFenceItem>("LevelsFenceItem");
    ComponentRegistry::Register<IngameScreen>("IngameScreen");
    ComponentRegistry::Register<ModeUiController>("ModeUiController");
    ComponentRegistry::Register<IngameTimer>("IngameTimer");
    ComponentRegistry::Register<ResultScreen>("ResultScreen");
    ComponentRegistry::Register<ItemUnlockScreen>("ItemUnlockScreen");
    ComponentRegistry::Register<ShopScreen>("ShopScreen");
    ComponentRegistry::Register<ShopScreenItem>("ShopScreenItem");
    ComponentRegistry::Register<MenuScreen>("MenuScreen");
    ComponentRegistry::Register<ComicsScreen>("ComicsScreen");
    ComponentRegistry::Register<Lobby>("Lobby");

    // These functions are local to this file and reached through the stored pointers, so this has
    // to run before a level shows its screens. Running it again stores the same pointers.
    LevelController::subsystems().showIngameScreen = &ShowIngameScreen;
    ResultSceneHandler::Hooks().initializeItemUnlockScreen = &InitializeItemUnlockScreen;
    ResultSceneHandler::Hooks().initializeResultScreen = &InitializeResultScreen;
}

}  // namespace game
