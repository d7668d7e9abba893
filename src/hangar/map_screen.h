// MapScreen: the screen (ScreenType Map) from which the player travels between hangars.
//
// It opens over the hangar screen with ShowScreen(Map, false) and its close button brings the
// hangar screen back (RestorePrevScreen). Each time it is enabled, and after every rewarded
// collection, it classifies its authored entries (None without a hangar, Current for the last
// visited hangar, Ready for an unlocked one, Locked otherwise) and initialises them; a locked
// entry shows the live hangar's transport progress when that transport leads to it. A tap on a
// Current or Ready entry loads that hangar; a collection restarts that hangar's offline clock.
//
// The transport is a facilities type: its progress is reached through TransportProgress(), which
// that library fills (0 while empty).
#pragma once

#include <functional>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/ui/button.h"

namespace game {

class LocationElement;

class MapScreen : public engine::Component {
public:
    engine::Ref<engine::Button> closeBtn;
    std::vector<engine::Ref<LocationElement>> locations;
    bool isAnyRwButtonActive = false;

    // The live hangar's transport Progress (0..1) when its nextHangar is `hangar`, else 0.
    static std::function<float(HangarType hangar)>& TransportProgress();

    void Initialize();
    void OnSelectLocation(HangarType type);
    void OnRwWatched(HangarType type);

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<MapScreen>& f);

private:
    void CloseBtn_OnClick();

    bool listening_ = false;
};

}  // namespace game
