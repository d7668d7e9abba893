// LevelsFenceItem: one marker of the level fence. Shows the passed look for levels before the
// current one and the active look otherwise, in the look of the level's kind; the current level's
// active look bounces for ever after 0.15 s (unscaled, bound to the marker).
#pragma once

#include <vector>

#include "framework/level_settings.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace game {

class LevelsFenceItem : public engine::Component {
public:
    static constexpr float BounceDelay = 0.15f;

    struct RootByLevelType {
        engine::Ref<engine::GameObject> activeRoot;
        engine::Ref<engine::GameObject> passedRoot;
        LevelType levelType = LevelType::Default;
        static void Describe(engine::Fields<RootByLevelType>& f);
    };

    std::vector<RootByLevelType> itemRoots;
    float bounceScale = 1.3f;
    float bounceDuration = 0.6f;

    void Initialize(const LevelSettings& settings, int currentNumber, int activeLevelNumber);

    static void Describe(engine::Fields<LevelsFenceItem>& f);
};

}  // namespace game
