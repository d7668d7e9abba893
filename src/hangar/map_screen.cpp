#include "hangar/map_screen.h"

#include "hangar/location_element.h"

namespace game {

std::function<float(HangarType)>& MapScreen::TransportProgress() {
    static std::function<float(HangarType)> progress;
    return progress;
}

void MapScreen::Describe(engine::Fields<MapScreen>& f) {
    f("closeBtn", &MapScreen::closeBtn)("locations", &MapScreen::locations);
}

void MapScreen::Initialize() {}
void MapScreen::OnSelectLocation(HangarType) {}
void MapScreen::OnRwWatched(HangarType) {}
void MapScreen::OnEnable() {}
void MapScreen::Start() {}
void MapScreen::OnDestroy() {}
void MapScreen::CloseBtn_OnClick() {}

}  // namespace game
