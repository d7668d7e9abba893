// The characters data asset on the data hub (DataHub.characters): per character type its template
// path, speed, carrying limit and vehicle record, and the laboratory's craft order per hangar.
//
// WorkerData is the speed/carrying record that workers use too; the hangar's WorkerUpgrader takes it
// as `using WorkerData = game::WorkerData;`. CharacterVisualInfo is a separate asset loaded by name
// (the progress bar pictures of one type). Lookups return the first matching entry. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/money.h"
#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

// WorkerUpgrader::WorkerData: full speed (world units per second) and the hangar carrying limit.
struct WorkerData {
    float speed = 0;
    int maxBoxesCount = 0;

    virtual ~WorkerData() = default;

    static void Describe(engine::Fields<WorkerData>& f) {
        f("speed", &WorkerData::speed)("maxBoxesCount", &WorkerData::maxBoxesCount);
    }
};

// A vehicle's craft, ride and recharge record (times in seconds).
struct RechargeableItemInfo {
    bool onlyRwUse = false;
    int craftCost = 0;
    Currency currency = Currency::money;
    int craftTime = 0;
    int charge = 0;
    int rechargeTime = 0;
    bool saveChargeAfterTakeOff = false;

    static void Describe(engine::Fields<RechargeableItemInfo>& f) {
        f("onlyRwUse", &RechargeableItemInfo::onlyRwUse)("craftCost", &RechargeableItemInfo::craftCost)(
            "currency", &RechargeableItemInfo::currency)("craftTime", &RechargeableItemInfo::craftTime)(
            "charge", &RechargeableItemInfo::charge)("rechargeTime", &RechargeableItemInfo::rechargeTime)(
            "saveChargeAfterTakeOff", &RechargeableItemInfo::saveChargeAfterTakeOff);
    }
};

// The pictures (sprite names) of a type's progress bar: filled and faded.
class CharacterVisualInfo : public engine::DataAsset {
public:
    std::string progressImage;
    std::string progressImageFaded;

    const std::string& ProgressImage() const { return progressImage; }
    const std::string& ProgressImageFaded() const { return progressImageFaded; }

    static void Describe(engine::Fields<CharacterVisualInfo>& f) {
        f("progressImage", &CharacterVisualInfo::progressImage)("progressImageFaded",
                                                                &CharacterVisualInfo::progressImageFaded);
    }
};

class CharactersData : public engine::DataAsset {
public:
    struct CharacterInfo {
        CharacterType type = CharacterType::None;
        std::string displayName;
        RechargeableItemInfo rechargeableInfo;
        WorkerData characterData;
        std::string visualInfoPath;

        static void Describe(engine::Fields<CharacterInfo>& f) {
            f("type", &CharacterInfo::type)("displayName", &CharacterInfo::displayName)(
                "rechargeableInfo", &CharacterInfo::rechargeableInfo)("characterData", &CharacterInfo::characterData)(
                "visualInfoPath", &CharacterInfo::visualInfoPath);
        }
    };

    struct CharacterData {
        CharacterType type = CharacterType::None;
        std::string path;  // resource path of the type's character template

        static void Describe(engine::Fields<CharacterData>& f) {
            f("type", &CharacterData::type)("path", &CharacterData::path);
        }
    };

    struct CharactersListByHangarType {
        std::vector<CharacterType> characters;  // craft order
        HangarType hangar = HangarType::None;

        static void Describe(engine::Fields<CharactersListByHangarType>& f) {
            f("characters", &CharactersListByHangarType::characters)("hangar", &CharactersListByHangarType::hangar);
        }
    };

    // The levels mode's result progress bar input.
    struct CharacterProgressData {
        CharacterType type = CharacterType::None;
        int levelsToFill = 0;
        std::string visualInfoPath;

        // The visual info asset at visualInfoPath, or null ("Visual not found for character type <type>"
        // logged).
        CharacterVisualInfo* LoadVisualInfo() const;

        static void Describe(engine::Fields<CharacterProgressData>& f) {
            f("type", &CharacterProgressData::type)("levelsToFill", &CharacterProgressData::levelsToFill)(
                "visualInfoPath", &CharacterProgressData::visualInfoPath);
        }
    };

    std::vector<CharacterInfo> charactersInfos;
    std::vector<CharacterData> charactersData;
    std::vector<CharactersListByHangarType> itemsCraftOrder;
    std::vector<CharacterType> availableChars;

    const std::vector<CharacterInfo>& CharactersInfos() const { return charactersInfos; }
    const std::vector<CharacterType>& AvailableChars() const { return availableChars; }

    // The first info of that type, or null.
    const CharacterInfo* GetInfoByType(CharacterType type) const;
    // The template path of that type; empty when the type has none.
    std::string GetCharacterPathByType(CharacterType type) const;
    // The craft order of that hangar; empty when it has none.
    std::vector<CharacterType> ItemsCraftOrderByHangar(HangarType hangar) const;
    // The hangar whose craft order holds the type; None when none does.
    HangarType GetHangarForCharacter(CharacterType type) const;

    static void Describe(engine::Fields<CharactersData>& f) {
        f("charactersInfos", &CharactersData::charactersInfos)("charactersData", &CharactersData::charactersData)(
            "itemsCraftOrder", &CharactersData::itemsCraftOrder)("availableChars", &CharactersData::availableChars);
    }
};

}  // namespace game
