/*
 * Picks the renderer a themed prop draws with and gives it new shared materials built from the
 * entry of the level's theme; props flagged as inside the field have a list of their own. The
 * chosen renderer stays in render even when the theme has no entry. The ray test at the end only
 * reads the scene and has no effect on the swap.
 */
#include "levels/props_theme_handler.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "character/active_parts.h"
#include "platform/physics/physics.h"
#include "platform/render/material.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {

std::shared_ptr<engine::Material> BuildMaterial(const engine::MaterialDesc& desc) {
    auto material = std::make_shared<engine::Material>(desc.color, desc.texture, desc.transparent);
    material->name = desc.name;
    for (const auto& [key, value] : desc.floats) material->SetFloat(key, value);
    return material;
}

}  // namespace

void PropsThemeHandler::Initialize(LevelThemeType type) {
    render = nullptr;
    // The first renderer that passes both checks wins; later ones keep their materials.
    for (engine::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (renderer->enabled() && ActiveByFlagsBelow(renderer->gameObject(), gameObject())) {
            render = renderer;
            break;
        }
    }
    const std::vector<ThemeMaterialsSettings>& list = isInsideField ? insideFieldSetting : settings;
    auto entry = std::find_if(list.begin(), list.end(), [type](const auto& s) { return s.themeType == type; });
    engine::MeshRenderer* renderer = render.Get();
    // A theme without an entry leaves the prop's materials as they are.
    if (entry == list.end() || !renderer) return;
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (const engine::MaterialDesc& desc : entry->materials) materials.push_back(BuildMaterial(desc));
    renderer->SetSharedMaterials(std::move(materials));
}

bool PropsThemeHandler::CheckIsInsideField() const {
    static constexpr std::array<const char*, 9> kWallNames = {"wall", "quad",   "cone",     "fence",   "barrier",
                                                              "cube", "stairs", "cylinder", "building"};
    engine::Vector3 origin = transform()->position();
    origin.y = std::max(origin.y, 0.2f);
    const engine::Vector3 forward = transform()->forward();
    int counted = 0;
    for (int i = 0; i < 12; ++i) {
        // 30 degree steps close the circle: i = 0 is forward, i = 3 is 90 degrees, i = 11 is 330.
        const engine::Vector3 direction = engine::Math::AngleAxis(30.0f * float(i), {0, 1, 0}) * forward;
        bool counts = false;
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(origin, direction, 60, 1)) {
            const engine::GameObject* go = hit.gameObject();
            if (!go) continue;
            std::string name = go->name();
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            // Part of the name is enough: "Fence_02" counts through "fence".
            counts = std::any_of(kWallNames.begin(), kWallNames.end(),
                                 [&name](const char* part) { return name.find(part) != std::string::npos; });
            if (counts) break;
        }
        if (counts) ++counted;
    }
    // At least 11 rays must count, so one open direction is tolerated and two are not.
    return counted > 10;
}

}  // namespace game
