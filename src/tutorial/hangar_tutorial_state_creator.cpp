/*
 * Keeps one process-wide map from step kind to a function that builds a new step; registration
 * fills it and creation reads it.
 */
#include "tutorial/hangar_tutorial_state_creator.h"

#include <map>

namespace game {

namespace {
std::map<HangarQuestState, HangarTutorialStateCreator::Creator>& Creators() {
    // Constructed on first use, so a registration made during static initialisation still finds a
    // ready map.
    static std::map<HangarQuestState, HangarTutorialStateCreator::Creator> creators;
    return creators;
}
}  // namespace

std::unique_ptr<BaseHangarState> HangarTutorialStateCreator::CreateStateByType(HangarQuestState stateType) {
    auto it = Creators().find(stateType);
    // An empty creator counts as unregistered, since calling it would throw.
    if (it == Creators().end() || !it->second) return nullptr;
    return it->second();
}

void HangarTutorialStateCreator::Register(HangarQuestState stateType, Creator creator) {
    Creators()[stateType] = std::move(creator);
}

bool HangarTutorialStateCreator::IsRegistered(HangarQuestState stateType) {
    auto it = Creators().find(stateType);
    return it != Creators().end() && it->second;
}

}  // namespace game
