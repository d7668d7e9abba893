/*
 * Looks up quests, phrases and reward shares in the authored lists by linear search. Both quest
 * lookups go through EntryFor, so an unknown hangar gives an empty list or a null record, not an
 * error.
 */
#include "quests/quests_data.h"

#include <cmath>

namespace game {

const QuestsData::QuestsByHangar* QuestsData::EntryFor(HangarType hangar) const {
    for (const QuestsByHangar& entry : quests)
        if (entry.hangar == hangar) return &entry;
    return nullptr;
}

std::vector<std::string> QuestsData::GetQuestsForHangar(HangarType hangar) const {
    std::vector<std::string> keys;
    if (const QuestsByHangar* entry = EntryFor(hangar))
        for (const QuestInfo& info : entry->quests) keys.push_back(info.questKey);
    return keys;
}

const QuestsData::QuestInfo* QuestsData::GetQuestInfo(HangarType hangar, const std::string& questKey) const {
    const QuestsByHangar* entry = EntryFor(hangar);
    if (!entry) return nullptr;
    for (const QuestInfo& info : entry->quests)
        if (info.questKey == questKey) return &info;
    return nullptr;
}

std::string QuestsData::GetQuestPhrase(HangarQuestState questType) const {
    for (const TutorialTypes::TutorialPhraseByState& phrase : questsPhrases)
        if (phrase.state == questType) return phrase.text;
    return "";
}

// With brackets (100, 0.5) and (500, 0.25), a reward of 300 takes 0.5, stops at 500 and gives 150.
// A reward of 50 stops at the first bracket, keeps the initial share of 1 and stays 50.
int QuestsData::GetQuestReward(int currentReward) const {
    float share = 1;
    for (const QuestRewardInfo& bracket : rewardInfos) {
        if (bracket.amount > currentReward) break;
        share = bracket.rewardPercent;
    }
    return static_cast<int>(std::floor(share * static_cast<float>(currentReward)));
}

}  // namespace game
