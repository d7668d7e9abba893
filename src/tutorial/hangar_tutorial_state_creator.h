// HangarTutorialStateCreator: the step factory. Each step kind's creator is registered once (the
// event steps by the tutorial core, the main tutorials' steps by RegisterTutorialSteps); a kind with
// no creator (None, WaitForReceptionFull, ReceptionBlockState, the quest kinds) yields no step.
#pragma once

#include <functional>
#include <memory>

#include "framework/shared_types.h"
#include "tutorial/base_hangar_state.h"

namespace game {

class HangarTutorialStateCreator {
public:
    using Creator = std::function<std::unique_ptr<BaseHangarState>()>;

    // A new step object for the kind, or null.
    static std::unique_ptr<BaseHangarState> CreateStateByType(HangarQuestState stateType);

    // Sets the creator of a kind (a later registration replaces an earlier one).
    static void Register(HangarQuestState stateType, Creator creator);
    template <typename T>
    static void Register(HangarQuestState stateType) {
        Register(stateType, [] { return std::make_unique<T>(); });
    }
    static bool IsRegistered(HangarQuestState stateType);
};

}  // namespace game
