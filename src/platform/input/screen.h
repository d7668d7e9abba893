// Screen: the size of the drawing surface in pixels and its density.
//
// The app sets it from the window (and again on every resize); headless runs keep the default
// portrait phone size 1080 x 1920 at 440 dpi. Canvases read it to size themselves; cameras read it
// for viewport and screen conversions. Sizes below 1 pixel are raised to 1.
#pragma once

#include <cstdint>

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();

    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    // Bumped on every change of size or density; systems compare it to resync lazily.
    static uint32_t changeStamp();

    // Restores the headless default (tests).
    static void Reset();

    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;
    static constexpr float DefaultDpi = 440.0f;
};

}  // namespace engine
