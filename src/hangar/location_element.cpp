#include "hangar/location_element.h"

namespace game {

void LocationElement::Initialize(State state, std::function<void(game::HangarType)> click,
                                 std::function<void(game::HangarType)> rwWatched, bool& isRwButtonActive, float) {
    state_ = state;
    onClick = std::move(click);
    onRwWatched_ = std::move(rwWatched);
    isRwButtonActive = false;
}
void LocationElement::Start() {}
void LocationElement::Update() {}
void LocationElement::OnDestroy() {}
void LocationElement::Button_OnClick() {}
void LocationElement::RwButton_OnWatched(int, Currency) {}

}  // namespace game
