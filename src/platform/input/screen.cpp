/*
 * Keeps one process-wide size, density and change stamp, built on first use. The setters clamp to
 * at least 1 and bump the stamp only when the stored value changes, so repeated calls with the
 * same size cost readers nothing.
 */
#include "platform/input/screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = Screen::DefaultDpi;
    uint32_t stamp = 1;
};

ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
uint32_t Screen::changeStamp() { return S().stamp; }

void Screen::SetResolution(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == S().width && height == S().height) return;
    S().width = width;
    S().height = height;
    ++S().stamp;
}

void Screen::SetDpi(float dpi) {
    dpi = std::max(1.0f, dpi);
    if (dpi == S().dpi) return;
    S().dpi = dpi;
    ++S().stamp;
}

void Screen::Reset() {
    // The stamp goes on from its old value, because restarting at 1 could match a stamp a reader
    // still holds and hide the reset.
    uint32_t stamp = S().stamp + 1;
    S() = ScreenState{};
    S().stamp = stamp;
}

}  // namespace engine
