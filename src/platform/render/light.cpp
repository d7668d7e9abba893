/*
 * Keeps the enabled lights in the order they were enabled, the first being the one drawn, and
 * holds the ambient colour, which stays when the light that set it is disabled.
 */
#include "platform/render/light.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}

const Color kDefaultAmbient{0.42f, 0.45f, 0.52f, 1.0f};
Color gAmbient = kDefaultAmbient;

}  // namespace

Light::~Light() { std::erase(Enabled(), this); }

void Light::OnEnable() {
    // A repeated enable keeps the light's place. If A and B are enabled and A is switched off and
    // on, B becomes main and A queues behind it.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
    if (ambient) RenderSettings::SetAmbientLight(*ambient);
}

void Light::OnDisable() { std::erase(Enabled(), this); }

Light* Light::main() { return Enabled().empty() ? nullptr : Enabled().front(); }

Color RenderSettings::ambientLight() { return gAmbient; }
void RenderSettings::SetAmbientLight(const Color& color) { gAmbient = color; }
void RenderSettings::Reset() { gAmbient = kDefaultAmbient; }

}  // namespace engine
