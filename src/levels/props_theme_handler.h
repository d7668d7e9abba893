// PropsThemeHandler: swaps a prop's materials for the level theme's. The root calls Initialize for
// every active handler below it, with the level's theme, before the scenario is created.
//
// CheckIsInsideField is a scene-analysis helper (nothing in the game's flow calls it).
#pragma once

#include <memory>
#include <vector>

#include "framework/level_scene_parts.h"
#include "framework/level_settings.h"
#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"

namespace game {

class PropsThemeHandler : public engine::Component, public LevelPropsThemePart {
public:
    struct ThemeMaterialsSettings {
        LevelThemeType themeType = LevelThemeType::None;
        std::vector<engine::MaterialDesc> materials;
        static void Describe(engine::Fields<ThemeMaterialsSettings>& f) {
            f("themeType", &ThemeMaterialsSettings::themeType)("materials", &ThemeMaterialsSettings::materials);
        }
    };

    bool isInsideField = false;
    bool useForceInsideFieldValue = false;
    std::vector<ThemeMaterialsSettings> settings;
    std::vector<ThemeMaterialsSettings> insideFieldSetting;
    engine::Ref<engine::MeshRenderer> render;

    void Initialize(LevelThemeType type) override;
    // Whether more than 10 of 12 horizontal rays from the prop hit walls-like objects.
    bool CheckIsInsideField() const;

    static void Describe(engine::Fields<PropsThemeHandler>& f) {
        f("isInsideField", &PropsThemeHandler::isInsideField)("useForceInsideFieldValue",
                                                              &PropsThemeHandler::useForceInsideFieldValue)(
            "settings", &PropsThemeHandler::settings)("insideFieldSetting", &PropsThemeHandler::insideFieldSetting);
    }
};

}  // namespace game
