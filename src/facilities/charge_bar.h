// ChargeBar: a screen-edge bar that slides in while a vehicle is worn and shows its ride left.
//
// No screen of the game places one yet; a screen that wants it initialises it with the hangar's
// ChargeableItemsHandler. Put-on events before Initialize are ignored. Slides take 0.4 s and are
// bound to the bar. Main thread only.
#pragma once

#include "facilities/chargeable_items_handler.h"
#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace game {

class ChargeableItem;

class ChargeBar : public engine::Component {
public:
    static constexpr float SlideDuration = 0.4f;

    engine::Ref<engine::RectTransform> animationRoot;
    engine::Ref<engine::RectTransform> fill;
    engine::Ref<ChargeableItemsHandler> chargeableitemsHandler;
    ChargeableItem* target = nullptr;
    float craftBarHeight = 0;
    bool isBarShown = false;
    engine::Vector2 hiddenPosition;
    engine::Vector2 shownPosition;

    void Initialize(ChargeableItemsHandler* handler);
    // The handler's last item of that type; the target is kept when there is none.
    void SelectTarget(CharacterType type);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(engine::Fields<ChargeBar>& f) {
        f("animationRoot", &ChargeBar::animationRoot)("fill", &ChargeBar::fill);
    }

private:
    void HangarEvents_OnItemPutOn(CharacterType type);
    void Slide(const engine::Vector2& to);

    bool subscribed_ = false;
};

}  // namespace game
