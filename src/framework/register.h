// The framework's registrations: component and data-asset types that content files name, and the
// framework's hooks into the engine (scene notifications, reset of the services). The app calls it
// once before loading the first scene, with the later libraries' own Register...() calls.
#pragma once

namespace game {
void RegisterFrameworkComponents();
}
