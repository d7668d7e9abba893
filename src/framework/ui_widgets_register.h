// Registration of the screens' and widgets' component types (number counters, money counters,
// buttons, popups, shared widgets), with the engine's UI components their templates are made of.
// RegisterFrameworkComponents calls it.
#pragma once

namespace game {
void RegisterUiWidgetComponents();
}
