/*
 * Fills the component registry with the game's UI types, so that each can be found by a string
 * name. The single function registers the engine's UI components and then the game's counters,
 * buttons, popups and shared widgets. It keeps no state of its own; the results live in the
 * registry.
 */
#include "framework/ui_widgets_register.h"

#include "framework/button_behaviours.h"
#include "framework/buttons.h"
#include "framework/custom_text_counter.h"
#include "framework/money_widgets.h"
#include "framework/on_screen_checker.h"
#include "framework/popups.h"
#include "framework/price_holder.h"
#include "framework/shared_widgets.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace game {

// The template argument picks the class and the string is its key. The compiler does not compare
// them, so a misspelled key still builds; here each key equals the class name without its
// namespace.
void RegisterUiWidgetComponents() {
    using engine::ComponentRegistry;
    // Covers the engine's set as well, so one call registers both.
    engine::RegisterUiComponents();
    ComponentRegistry::Register<CustomTextCounter>("CustomTextCounter");
    ComponentRegistry::Register<ManualMoneyWidget>("ManualMoneyWidget");
    ComponentRegistry::Register<AutoMoneyWidget>("AutoMoneyWidget");
    ComponentRegistry::Register<IngameMoneyWidgetHandler>("IngameMoneyWidgetHandler");
    ComponentRegistry::Register<BoxTargetMoneyCounter>("BoxTargetMoneyCounter");
    ComponentRegistry::Register<CustomizedButton>("CustomizedButton");
    ComponentRegistry::Register<RewardedButton>("RewardedButton");
    ComponentRegistry::Register<ButtonSoundBehaviour>("ButtonSoundBehaviour");
    // The key leaves out Modules::UiKit, although the class needs it here.
    ComponentRegistry::Register<Modules::UiKit::ButtonScaleBehaviour>("ButtonScaleBehaviour");
    ComponentRegistry::Register<ToggleButton>("ToggleButton");
    ComponentRegistry::Register<SettingsWidget>("SettingsWidget");
    ComponentRegistry::Register<MessagePopup>("MessagePopup");
    ComponentRegistry::Register<RwPopup>("RwPopup");
    ComponentRegistry::Register<Price>("Price");
    ComponentRegistry::Register<PriceHolder>("PriceHolder");
    ComponentRegistry::Register<UpgradeStatsField>("UpgradeStatsField");
    ComponentRegistry::Register<RadialColorTimer>("RadialColorTimer");
    ComponentRegistry::Register<TransportProgressbar>("TransportProgressbar");
    ComponentRegistry::Register<UpgradeIndicator>("UpgradeIndicator");
    ComponentRegistry::Register<UiTargetPointer>("UiTargetPointer");
    ComponentRegistry::Register<IsItemOnScreenChecker>("IsItemOnScreenChecker");
    ComponentRegistry::Register<UiItemRotator>("UiItemRotator");
}

}  // namespace game
