// SwitchablePopupBase: a hangar world popup on the hangar screen, pinned to a world anchor.
//
// Every frame it places itself over its anchor through the live level's game camera (not clamped to
// the screen). It may carry a rewarded button that pays the current video reward; the offer is
// reported to the SDK once per showing, as soon as no finger or mouse button is down.
// UpgradableItemPopup is the popup of upgradable items. Main thread only.
#pragma once

#include "framework/buttons.h"
#include "framework/money.h"
#include "framework/price_holder.h"
#include "hangar/switchable_popup_data.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace game {

class SwitchablePopupBase : public engine::Component {
public:
    static constexpr float RwButtonShift = 50;
    static constexpr const char* RwPlacement = "ad_rewarded_hangar_button";

    engine::Ref<engine::RectTransform> rwButtonRoot;
    engine::Ref<RewardedButton> button;
    engine::Ref<engine::Transform> moneyFlightRoot;
    engine::Ref<engine::Transform> followTransform;
    int reward = 0;
    Currency currency = Currency::money;
    bool wasRwButtonShown = false;
    bool wasRwTracked = false;

    // Where the tutorial's finger points on this popup.
    virtual engine::Vector3 TutorialFingerRootPosition() const { return {0, 0, 0}; }
    void Update() override;
    virtual void Initialize(SwitchablePopupData* data);
    virtual void ShowRwButton(const engine::Vector2& position);

    // Anchored positions of a child rectangle's top and bottom edges.
    static engine::Vector2 CalculateRootTopPosition(const engine::RectTransform* rect);
    static engine::Vector2 CalculateRootBottomPosition(const engine::RectTransform* rect);
    // Pays the reward in the money order; the rewarded button calls it after a video.
    void OnRwWatched();

    static void Describe(engine::Fields<SwitchablePopupBase>& f) {
        f("rwButtonRoot", &SwitchablePopupBase::rwButtonRoot)("button", &SwitchablePopupBase::button)(
            "moneyFlightRoot", &SwitchablePopupBase::moneyFlightRoot);
    }

protected:
    void HideRwButton();

private:
    static bool IsScreenHeld();
    void TrackRwOffer();
    void FollowAnchor();
};

class UpgradableItemPopup : public SwitchablePopupBase {
public:
    engine::Ref<engine::GameObject> upgradeRoot;
    engine::Ref<engine::GameObject> lockedRoot;
    engine::Ref<engine::Text> lockedText;
    engine::Ref<PriceHolder> buyHolder;
    engine::Ref<PriceHolder> upgradeHolder;
    engine::Ref<PriceHolder> upgradeWorkerHolder;

    // Reads the record as an UpgradePopupItemData; a record of another kind is logged and ignored.
    void Initialize(SwitchablePopupData* data) override;

    static void Describe(engine::Fields<UpgradableItemPopup>& f) {
        f.Inherit<SwitchablePopupBase>();
        f("upgradeRoot", &UpgradableItemPopup::upgradeRoot)("lockedRoot", &UpgradableItemPopup::lockedRoot)(
            "lockedText", &UpgradableItemPopup::lockedText)("buyHolder", &UpgradableItemPopup::buyHolder)(
            "upgradeHolder", &UpgradableItemPopup::upgradeHolder)("upgradeWorkerHolder",
                                                                  &UpgradableItemPopup::upgradeWorkerHolder);
    }

private:
    void SetVisibility(const UpgradePopupItemData& data);
    void FillHolders(const UpgradePopupItemData& data);
    // The rectangle under which the rewarded button goes, or null when it is not offered.
    engine::RectTransform* RwOfferRoot(const UpgradePopupItemData& data) const;
};

}  // namespace game
