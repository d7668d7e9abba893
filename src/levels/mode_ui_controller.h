// ModeUiController: the in-level screen's per-mode panels and start/end announcers. Initialize
// hides every record's roots and applies the enable/disable lists of every record of the level's
// mode; the scenario's trigger shows the first matching record's panel and start announcer, its end
// swaps the start announcer for the end announcer. Listens while enabled.
#pragma once

#include <optional>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class ModeUiController : public engine::Component {
public:
    struct AnnouncerInfoByMode {
        LevelModeType modeType = LevelModeType::None;
        engine::Ref<engine::Transform> uiRoot;
        engine::Ref<engine::Transform> startAnnouncerRoot;
        engine::Ref<engine::Transform> endAnnouncerRoot;
        std::vector<engine::Ref<engine::Transform>> specialRootsToEnable;
        std::vector<engine::Ref<engine::Transform>> specialRootsToDisable;

        static void Describe(engine::Fields<AnnouncerInfoByMode>& f);
    };

    std::vector<AnnouncerInfoByMode> infos;
    // Index into infos of the running scenario's record; empty until a scenario starts.
    std::optional<size_t> currentModeInfo;

    void Initialize(LevelModeType mode);
    const AnnouncerInfoByMode* CurrentModeInfo() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ModeUiController>& f);

private:
    void Events_OnScenarioTriggered(LevelModeType mode);
    void Events_OnScenarioEnded();
    bool subscribed_ = false;
};

}  // namespace game
