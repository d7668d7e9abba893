// What either play-through mode reads of the character: the active level's player and where it stands.
#pragma once

#include <cmath>
#include <optional>

#include "character/player_character.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"

namespace playthrough {

// The distance on the floor, heights left out.
inline float GroundDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

inline game::PlayerCharacter* Character() {
    const game::LevelService* levels = game::ServiceHub::LevelService();
    const game::LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    return level ? level->PlayerCharacter() : nullptr;
}

inline std::optional<engine::Vector3> CharacterPosition() {
    const game::PlayerCharacter* player = Character();
    const auto* roots = player ? player->Roots() : nullptr;
    if (!roots) return std::nullopt;
    return roots->transform()->position();
}

}  // namespace playthrough
