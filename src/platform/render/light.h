// Light: the scene's one directional light (the sun), with a shadow map, and the ambient light.
//
// The light shines along its transform's +z. Only the first enabled light is used. The ambient light
// is a render setting; a scene authors it through the light's optional "ambient" colour, applied when
// the light is enabled.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };
ENGINE_ENUM(LightShadows, None, Hard, Soft)

class Light final : public Component {
public:
    ~Light() override;

    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::Soft;
    // How dark a full shadow is: 0 none, 1 only ambient light left.
    float shadowStrength = 0.6f;
    // Shadows are drawn up to this distance from the camera.
    float shadowDistance = 60.0f;
    std::optional<Color> ambient;

    static void Describe(Fields<Light>& f) {
        f("color", &Light::color)("intensity", &Light::intensity)("shadows", &Light::shadows)(
            "shadowStrength", &Light::shadowStrength)("shadowDistance", &Light::shadowDistance)("ambient",
                                                                                                &Light::ambient);
    }

    // The light that is drawn: the first enabled one, or null.
    static Light* main();

    void OnEnable() override;
    void OnDisable() override;
};

class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(const Color& color);
    // Restores the default ambient light (tests).
    static void Reset();
};

}  // namespace engine
