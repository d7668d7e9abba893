/*
 * Answers lookups with linear scans over the asset's lists. A miss is silent and gives null, an
 * empty value or None; only LoadVisualInfo logs it.
 */
#include "character/characters_data.h"

#include <algorithm>

#include "platform/core/log.h"

namespace game {

// The pointer leads into charactersInfos, so changing that vector can invalidate it.
const CharactersData::CharacterInfo* CharactersData::GetInfoByType(CharacterType type) const {
    for (const CharacterInfo& info : charactersInfos)
        if (info.type == type) return &info;
    return nullptr;
}

std::string CharactersData::GetCharacterPathByType(CharacterType type) const {
    for (const CharacterData& data : charactersData)
        if (data.type == type) return data.path;
    return {};
}

std::vector<CharacterType> CharactersData::ItemsCraftOrderByHangar(HangarType hangar) const {
    for (const CharactersListByHangarType& order : itemsCraftOrder)
        if (order.hangar == hangar) return order.characters;
    return {};
}

// A type listed for two hangars belongs to the one that comes first in itemsCraftOrder.
HangarType CharactersData::GetHangarForCharacter(CharacterType type) const {
    for (const CharactersListByHangarType& order : itemsCraftOrder)
        if (std::find(order.characters.begin(), order.characters.end(), type) != order.characters.end())
            return order.hangar;
    return HangarType::None;
}

CharacterVisualInfo* CharactersData::CharacterProgressData::LoadVisualInfo() const {
    // An empty path skips the asset lookup and is reported by the same error as a missing asset.
    CharacterVisualInfo* info =
        visualInfoPath.empty() ? nullptr : engine::DataAssets::Get<CharacterVisualInfo>(visualInfoPath);
    if (!info) engine::Log::Error("Visual not found for character type " + engine::EnumName(type));
    return info;
}

}  // namespace game
