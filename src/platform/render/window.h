// Window: the events of the game's window (OpenGL backend with a visible window).
//
// PollEvents drains what the window reported since the last call: quit requests, resizes (the
// Screen size follows them at once) and the mouse, which stands for the one finger. Positions are
// screen pixels from the bottom-left, like Camera screen points. With no window, nothing comes.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace engine {

struct WindowEvent {
    enum class Kind { Quit, Resized, PointerDown, PointerUp, PointerMove };
    Kind kind = Kind::Quit;
    Vector2 position{0, 0};  // pointer events
    int width = 0;           // Resized
    int height = 0;
};

class Window {
public:
    static bool isOpen();
    static std::vector<WindowEvent> PollEvents();
};

}  // namespace engine
