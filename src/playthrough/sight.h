// What the play-through modes read of the game: the active level's player and where it stands, the
// live hangar, the scene, the balance and the boxes on a holder.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "character/box.h"
#include "character/boxes_holder.h"
#include "character/player_character.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/money.h"
#include "framework/service_hub.h"
#include "hangar/hangar.h"
#include "hangar/hangar_zone_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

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

inline game::Hangar* LiveHangar() { return engine::FindObjectOfType<game::Hangar>(); }

inline std::string SceneName() {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

// The scene named is the active one, and its hangar has every zone open.
inline bool AllZonesOpen(const std::string& scene) {
    const game::Hangar* hangar = LiveHangar();
    if (SceneName() != scene || !hangar || hangar->Zones().empty()) return false;
    return std::all_of(hangar->Zones().begin(), hangar->Zones().end(),
                       [](const game::HangarZoneController* z) { return z && z->IsOpened(); });
}

inline int Money() {
    const game::MoneyService* money = game::ServiceHub::MoneyService();
    return money ? money->GetValue(game::Currency::money) : 0;
}

// An object's identity that a destroyed one never shares.
inline uint64_t Key(const engine::GameObject* go) {
    const engine::ObjectId id = engine::Ref<engine::GameObject>(go).Id();
    return uint64_t(id.index) << 32 | id.generation;
}

// The kind of the box on top of a holder's stack.
inline std::optional<game::BoxType> TopBoxType(const game::BoxesHolderBase& holder) {
    const auto& boxes = holder.CurrentBoxes();
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it)
        if (const game::Box* box = it->Get()) return box->BoxType();
    return std::nullopt;
}

// Whether a holder would take a box of this kind now (its own rule: kind, room, order).
inline bool Wants(const game::BoxesHolderBase& holder, game::BoxType type) {
    return holder.AddBoxCondition && holder.AddBoxCondition(type);
}

}  // namespace playthrough
