// LocationElement: one hangar's entry on the map: current, ready to travel to, locked (with the
// transport's progress toward it) or empty, and a rewarded collection of the income that hangar
// has accrued while the player was elsewhere.
//
// The shown amount is refreshed every ChechTime seconds of scaled time while the map is open; a
// collection pays the profit asked again at the moment of payment, in the money order (place
// "map_screen", the flight from moneyFlightRoot through the UI camera), then reports back to the map.
// Only Current and Ready entries pass taps on: a locked hangar cannot be entered from the map.
#pragma once

#include <functional>

#include "framework/buttons.h"
#include "framework/shared_types.h"
#include "framework/shared_widgets.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"

namespace game {

class LocationElement : public engine::Component {
public:
    enum class State : int { None = 0, Locked = 1, Current = 2, Ready = 3 };

    static constexpr float ChechTime = 2.0f;
    static constexpr const char* Placement = "ad_rewarded_hangar_money_collect";

    engine::Ref<engine::Button> button;
    engine::Ref<RewardedButton> rwButton;
    engine::Ref<engine::Transform> moneyFlightRoot;
    game::HangarType hangar = game::HangarType::None;
    engine::Ref<engine::GameObject> requirements;
    engine::Ref<engine::GameObject> youAreHere;
    engine::Ref<engine::GameObject> unknow;
    engine::Ref<engine::GameObject> go;
    engine::Ref<TransportProgressbar> progressbar;
    float currentTime = -1;
    std::function<void(game::HangarType)> onClick;

    game::HangarType HangarType() const { return hangar; }
    State CurrentState() const { return state_; }

    void Initialize(State state, std::function<void(game::HangarType)> onClick,
                    std::function<void(game::HangarType)> onRwWatched, bool& isRwButtonActive, float progress);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<LocationElement>& f) {
        f("button", &LocationElement::button)("rwButton", &LocationElement::rwButton)(
            "moneyFlightRoot", &LocationElement::moneyFlightRoot)("hangar", &LocationElement::hangar)(
            "requirements", &LocationElement::requirements)("youAreHere", &LocationElement::youAreHere)(
            "unknow", &LocationElement::unknow)("go", &LocationElement::go)("progressbar",
                                                                            &LocationElement::progressbar);
    }

private:
    void Button_OnClick();
    void RwButton_OnWatched(int amount, Currency currency);

    std::function<void(game::HangarType)> onRwWatched_;
    State state_ = State::None;
    bool listening_ = false;
};
ENGINE_ENUM(LocationElement::State, None, Locked, Current, Ready)

}  // namespace game
