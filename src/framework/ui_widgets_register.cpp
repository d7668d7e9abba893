#include "framework/ui_widgets_register.h"

#include "framework/custom_text_counter.h"
#include "platform/scene/registry.h"
#include "platform/ui/ui.h"

namespace game {

void RegisterUiWidgetComponents() {
    using engine::ComponentRegistry;
    engine::RegisterUiComponents();
    ComponentRegistry::Register<CustomTextCounter>("CustomTextCounter");
}

}  // namespace game
