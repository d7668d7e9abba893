// VehiclesPopupButton: the hangar screen's vehicles button.
//
// A radial fill and a number of seconds show the running craft or the worn vehicle's ride left (the
// ride wins when both run), and a mark shows while a crafted vehicle is pending: "PendingVehicleType"
// (the type's name, "None" when clear) is set when a craft starts and cleared by putting that
// vehicle on or by opening the popup after the craft has completed. The button is on screen once the
// laboratory tutorial is done; before that it slides in on the first put-on. A tap opens the
// vehicles popup with the handler's items. HangarScreen::Initialize hands over the handler before the
// first frame. Subscriptions live while it is enabled; the slide is bound to the button. Main thread
// only.
#pragma once

#include "facilities/chargeable_items_handler.h"
#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class ChargeableItem;

class VehiclesPopupButton : public engine::Component {
public:
    static constexpr int TimerMaxValue = 999;
    static constexpr const char* PendingTypeKey = "PendingVehicleType";
    static constexpr const char* ButtonName = "vehicles_button";

    engine::Ref<engine::Image> radialBar;
    engine::Ref<engine::Image> radialBarCharge;
    engine::Ref<engine::GameObject> markIcon;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::RectTransform> animationRoot;
    engine::AnimationCurve showButtonCurve;
    float buttonShowDuration = 0.4f;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::GameObject> centralImage;

    ChargeableItem* currentItem = nullptr;
    bool isCrafting = false;
    // Held by reference: the screen may outlive the hangar scene by a frame.
    engine::Ref<ChargeableItemsHandler> chargeableItemsHandler;
    engine::Vector2 hiddenButtonPosition;
    engine::Vector2 shownButtonPosition;
    bool isButtonHidden = false;

    static CharacterType PendingType();
    static void SetPendingType(CharacterType type);

    void Initialize(ChargeableItemsHandler* handler) { chargeableItemsHandler = handler; }
    void OnButtonClick();

    // The craft seconds shown for a time left: h*3600 + m*60 + s of its components (days dropped),
    // clamped to 0..TimerMaxValue.
    static int CraftTimerValue(double secondsLeft);
    // The ride seconds shown: rounded half to even, clamped to 0..TimerMaxValue.
    static int RideTimerValue(float rideLeft);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(engine::Fields<VehiclesPopupButton>& f);

private:
    void HangarEvents_OnVehicleCraftStateChanged(bool crafting);
    void HangarEvents_OnItemPutOn(CharacterType type);
    void ShowTimer(int value);
    static void SetActive(engine::Component* component, bool active);
    static void SetActive(engine::GameObject* object, bool active);

    bool subscribed_ = false;
};

}  // namespace game
