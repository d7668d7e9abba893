// HangarScreen: the screen of the hangar mode (ScreenType Hangar).
//
// It holds the money counters of both currencies, the proximity-popup layer, the badge row, the
// vehicles button, the drone bar (which runs by itself), the joystick and its drag hint, the
// tutorial's header text and pointing fingers, the screen-edge pointers and the quest panel.
// Hangar::Initialize shows it (destroying the previous screen) and initialises it.
//
// While enabled it hears the tutorial state, the tutorial steps, the first touch and the quest
// panel's events (the map disables it while shown over it, so the first touch after the map fades
// the joystick in again). During a buy step every live proximity popup gets one tutorial finger;
// while fingers exist, popups opened later get theirs in the next frame and fingers of closed popups
// are forgotten; any other step removes them all. Tweens are bound to the faded objects; the quest
// effect's delayed play is bound to the screen.
//
// The vehicles button and the quest progress bar belong to later subsystems: they are held as plain
// components and reached through Hooks(), which those libraries fill (an empty hook is skipped).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/custom_text_counter.h"
#include "framework/money.h"
#include "framework/money_widgets.h"
#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class ChargeableItemsHandler;
class DroneProgressBar;
class GameNotificationsController;
class TargetPointingController;
class UpgradePopupsHandler;

class HangarScreen : public engine::Component {
public:
    struct RootsByTutorialType {
        TutorialType type = TutorialType::None;
        std::vector<engine::Ref<engine::GameObject>> rootsForDisable;
        static void Describe(engine::Fields<RootsByTutorialType>& f) {
            f("type", &RootsByTutorialType::type)("rootsForDisable", &RootsByTutorialType::rootsForDisable);
        }
    };

    // Calls into the vehicles (facilities), quests and tutorial libraries.
    struct HooksTable {
        // VehiclesPopupButton.chargeableItemsHandler = handler.
        std::function<void(engine::Component* vehiclesButton, ChargeableItemsHandler* handler)> setChargeableItems;
        // QuestsUIProgress.UpdateValues(currentValue, targetValue, progress).
        std::function<void(engine::Component* questProgress, const std::string& currentValue,
                           const std::string& targetValue, float progress)>
            updateQuestProgress;
        // MoneyStashingState.targetMoneyAmount of a step, or null when it is no money-stashing step.
        std::function<const std::vector<Cost>*(BaseHangarState* step)> targetMoneyAmount;
    };
    static HooksTable& Hooks();

    std::vector<engine::Ref<ManualMoneyWidget>> moneyWidgets;
    engine::Ref<UpgradePopupsHandler> handler;
    std::vector<RootsByTutorialType> onTutorialHideObjects;
    engine::Ref<engine::CanvasGroup> movementFingerTutorial;
    engine::Ref<engine::CanvasGroup> joystick;
    engine::Ref<engine::GameObject> textRoot;
    engine::Ref<engine::Text> headerText;
    engine::Ref<TargetPointingController> targetPointing;
    engine::Ref<GameNotificationsController> controller;
    engine::Ref<engine::Component> vehiclesPopupButton;
    engine::Ref<DroneProgressBar> droneBar;
    engine::Ref<engine::GameObject> questsRoot;
    engine::Ref<engine::Text> questsText;
    engine::Ref<engine::Component> questProgress;
    engine::Ref<CustomTextCounter> questRewardCounter;
    engine::Ref<engine::Transform> questMoneyRoot;
    engine::Ref<engine::ParticleSystem> completeQuestVfx;
    engine::AnimationCurve questLabelBounceCurve;

    bool isTutorialActive = false;
    // proximity popup object -> its tutorial finger object, in order of creation
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Ref<engine::GameObject>>> fingerByPopup;
    std::vector<engine::Ref<engine::GameObject>> tempList;

    // The upgrade count is not used.
    void Initialize(int currentUpgradesCount, ChargeableItemsHandler* handler);

    engine::Transform* QuestMoneyRoot() const { return questMoneyRoot.Get(); }
    GameNotificationsController* NotificationsController() const;
    // The first money widget of that currency, or null.
    ManualMoneyWidget* GetWidgetByCurrency(Currency currency) const;
    // The badge of the zone and kind, or the oldest badge of the kind; null when there is none.
    engine::Transform* GetEventButtonRoot(HangarZoneType zone, NotificationType type) const;
    engine::Transform* GetEventButtonRoot(NotificationType type) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(engine::Fields<HangarScreen>& f);

private:
    void Events_OnTutorialStateChanged(bool hasStarted, TutorialType type);
    void HangarEvents_OnTutorialStateSwitched(HangarQuestState state, StateAction action, BaseHangarState* step);
    void Events_OnTouchStarted(const engine::Vector2& position);
    void HangarEvents_OnQuestUpdated(const QuestEventInfo& info);
    void HangarEvents_OnQuestAnimationNeeded(bool isShow);
    void ShowHeader(HangarQuestState state, BaseHangarState* step);
    void AddFingers();
    void RemoveFingers();
    void PruneFingers();
    void FadeMovementHint(float to, float duration, bool hideAfter);

    bool listensToTouch_ = false;
    bool subscribed_ = false;
};

}  // namespace game
