// The money counters of the HUD and the levels mode.
//
// ManualMoneyWidget shows one currency and takes changes, not balances: a positive change flies
// banknotes from a canvas point to the counter and counts up while they land; a change of 0 or less
// counts over 0.5 s without banknotes. Whenever a screen or popup closes it jumps to the stored
// balance without animation. Targets are computed in 64 bits and kept inside the int range.
// Banknotes are siblings of the widget, placed in canvas units from the canvas centre (the widget's
// parent spans the canvas with its origin at the centre), and sort one above the canvas they fly
// over. IngameMoneyWidgetHandler feeds it the levels mode's shown-only box combos.
//
// AutoMoneyWidget follows the stored balance (MoneyService.OnMoneyUpdated), at once or over 0.3 s.
// BoxTargetMoneyCounter is the combo counter over a levels-mode box target; StopMoneyCombo hands
// the combo to EventsService.FinishBoxCombo 0.25 s (unscaled) later.
//
// Every tween here is bound to its widget's object. Subscriptions run while enabled.
#pragma once

#include <functional>

#include "framework/custom_text_counter.h"
#include "framework/money.h"
#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace game {

enum class ScreenType : int;
enum class PopupType : int;

class ManualMoneyWidget : public engine::Component {
public:
    game::Currency currency = game::Currency::money;
    engine::Ref<engine::Transform> targetMoneyPoint;
    engine::Template banknoteTemplate;
    engine::Vector2 banknotesBorders{3, 12};
    engine::Vector2 valuesAmount{10, 1000};
    engine::Vector2 radiusBorders{1, 3};
    float firstFlightTime = 0.5f;
    engine::AnimationCurve firstFlightCurve;
    engine::Vector2 secondFlightTimeBorders{0.4f, 0.8f};
    engine::AnimationCurve secondFlightCurve;
    engine::Ref<CustomTextCounter> moneyAmount;
    float secondFlightDelay = 0.1f;
    HangarType showInHangar = HangarType::Hangar;
    int currentAmount = 0;
    engine::Vector3 targetMoneyPosition{0.5f, 0.5f, 0};
    engine::Tween updateCountTween;
    engine::Ref<engine::Canvas> canvas;

    // The hangar entered last (HangarService.LastHangar); the stored "LastVisitedHangar" unless the
    // hangar library sets it.
    static std::function<HangarType()>& LastHangar();

    game::Currency Currency() const { return currency; }
    // A credit with flying banknotes from a canvas point (canvas units from the canvas centre).
    void UpdateAmountAnimated(const engine::Vector3& moneySpawnPoint, int amount, engine::Canvas* parentCanvas);
    // A change without banknotes.
    void UpdateAmount(int amount, bool useTween);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    static void Describe(engine::Fields<ManualMoneyWidget>& f);

private:
    void Events_OnMoneyCountUpdated(const engine::Vector3& position, int value, game::Currency currency,
                                    engine::Canvas* canvas);
    void UiManager_OnScreenClosed(ScreenType type);
    void UiManager_OnPopupClosed(PopupType type);
    void ApplyVisibility();
    void ResyncWithBalance();
    int StoredBalance() const;
    void ShowAmount(int amount);
    engine::Vector3 LandingPoint() const;

    bool subscribed_ = false;
};

class AutoMoneyWidget : public engine::Component {
public:
    engine::Ref<CustomTextCounter> moneyAmount;
    bool shouldUpdateCountImmediately = true;
    game::Currency currency = game::Currency::money;
    int currentMoneyAmount = 0;
    engine::Tween updateCountTween;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::Fields<AutoMoneyWidget>& f) {
        f("moneyAmount", &AutoMoneyWidget::moneyAmount)(
            "shouldUpdateCountImmediately", &AutoMoneyWidget::shouldUpdateCountImmediately)("currency",
                                                                                            &AutoMoneyWidget::currency);
    }

private:
    void MoneyService_OnMoneyUpdated(int balance, game::Currency currency);
    MoneyService* money_ = nullptr;
};

class IngameMoneyWidgetHandler : public engine::Component {
public:
    engine::Ref<ManualMoneyWidget> widget;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Events_OnCharacterBoxComboStopped(const engine::Vector3& point, int amount);
    bool subscribed_ = false;
};

class BoxTargetMoneyCounter : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Transform> moneySpawnRoot;
    engine::Vector2 textScaleBorders{1, 1.6f};
    engine::Vector2 valuesBorders{0, 100};
    engine::Sequence counterSequence;
    int currentCombo = 0;
    engine::Ref<engine::Camera> gameCam;

    void UpdateCounter(int value, game::Currency currency);
    void StopMoneyCombo();
    void InitWithCamera(engine::Camera* gameCam);

    void Awake() override;

    static void Describe(engine::Fields<BoxTargetMoneyCounter>& f) {
        f("text", &BoxTargetMoneyCounter::text)("group", &BoxTargetMoneyCounter::group)(
            "moneySpawnRoot", &BoxTargetMoneyCounter::moneySpawnRoot)(
            "textScaleBorders", &BoxTargetMoneyCounter::textScaleBorders)("valuesBorders",
                                                                          &BoxTargetMoneyCounter::valuesBorders);
    }

private:
    void FinishCombo();
};

// A canvas point (v.x * w - w/2, v.y * h - h/2, 0) of a viewport point on a canvas of size (w, h).
engine::Vector3 ViewportToCanvasPoint(const engine::Vector3& viewport, const engine::Vector2& canvasSize);
// The viewport point of a world position through a camera, or through the screen (overlay UI) without one.
engine::Vector3 ToViewportPoint(const engine::Vector3& world, const engine::Camera* camera);

}  // namespace game
