// QuestsData: the quests' authored data asset (DataHub.quests, assets/data/QuestsData.json).
//
// Per hangar an ordered list of configured quests (the runner offers them in this order), one
// phrase per quest kind (a composite format; kinds that pass an argument hold "{0}"), and the
// brackets that scale the video reward into a quest's share. Lookups take the first match in list
// order. Nothing writes the asset at run time.
#pragma once

#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "framework/tutorial_data.h"
#include "platform/scene/resources.h"

namespace game {

class QuestsData : public engine::DataAsset {
public:
    struct QuestInfo {
        HangarQuestState questType = HangarQuestState::None;
        std::string questKey;
        int numberValue = 0;
        bool canBeRepeated = false;
        float rewardFactor = 1;

        static void Describe(engine::Fields<QuestInfo>& f) {
            f("questType", &QuestInfo::questType)("questKey", &QuestInfo::questKey)(
                "numberValue", &QuestInfo::numberValue)("canBeRepeated", &QuestInfo::canBeRepeated)(
                "rewardFactor", &QuestInfo::rewardFactor);
        }
    };

    struct QuestsByHangar {
        HangarType hangar = HangarType::None;
        std::vector<QuestInfo> quests;

        static void Describe(engine::Fields<QuestsByHangar>& f) {
            f("hangar", &QuestsByHangar::hangar)("quests", &QuestsByHangar::quests);
        }
    };

    struct QuestRewardInfo {
        int amount = 0;           // the lowest video reward the bracket applies to
        float rewardPercent = 1;  // the share of the video reward

        static void Describe(engine::Fields<QuestRewardInfo>& f) {
            f("amount", &QuestRewardInfo::amount)("rewardPercent", &QuestRewardInfo::rewardPercent);
        }
    };

    std::vector<TutorialTypes::TutorialPhraseByState> questsPhrases;
    std::vector<QuestsByHangar> quests;
    std::vector<QuestRewardInfo> rewardInfos;  // ascending by amount

    // The keys of the first entry for `hangar`, in order; empty when there is none.
    std::vector<std::string> GetQuestsForHangar(HangarType hangar) const;
    // The first record with that key (exact match) in the first entry for `hangar`; null when absent.
    const QuestInfo* GetQuestInfo(HangarType hangar, const std::string& questKey) const;
    // The phrase of the first record for the kind; "" when there is none.
    std::string GetQuestPhrase(HangarQuestState questType) const;
    // The share of the bracket the reward falls in (the walk stops at the first larger amount),
    // times the reward, floored in single precision.
    int GetQuestReward(int currentReward) const;

    static void Describe(engine::Fields<QuestsData>& f) {
        f("questsPhrases", &QuestsData::questsPhrases)("quests", &QuestsData::quests)("rewardInfos",
                                                                                      &QuestsData::rewardInfos);
    }

private:
    const QuestsByHangar* EntryFor(HangarType hangar) const;
};

}  // namespace game
