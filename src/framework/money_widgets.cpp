/*
 * Shows currency amounts on screen and moves the text from one number to the next with tweens.
 * ManualMoneyWidget adds the changes it is given to its own running total, while AutoMoneyWidget
 * works from the balance that MoneyService sends. BoxTargetMoneyCounter collects a combo and hands
 * it with a canvas point to EventsService; IngameMoneyWidgetHandler listens there for stopped
 * combos and forwards them to the ManualMoneyWidget on its own object. Tween callbacks run after
 * the method that made them has returned, so they hold a Ref to the widget and look it up again
 * before touching it.
 */
#include "framework/money_widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "platform/input/screen.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/ui_tweens.h"

namespace game {
namespace {

// One generator with a fixed seed serves every draw here, so the same order of calls gives the
// same scatter in each run. It has no lock, so draws belong on one thread.
std::mt19937& Random() {
    static std::mt19937 random(20260601u);
    return random;
}
int RandomInt(int minInclusive, int maxInclusive) {
    return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(Random());
}
// The bounds may come in either order, because they are sorted before the draw. Equal bounds
// return at once and use up no random number.
float RandomFloat(float a, float b) {
    if (a == b) return a;
    return std::uniform_real_distribution<float>(std::min(a, b), std::max(a, b))(Random());
}

// current + amount in 64 bits, kept inside the int range.
int SaturatedSum(int current, int amount) {
    // One operand is widened before the addition; in plain int, 2147483647 + 1 would overflow,
    // which is undefined behaviour.
    const int64_t sum = static_cast<int64_t>(current) + amount;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Gives the share of the way from a to b, held to 0..1: 505 between 10 and 1000 gives 495 / 990 =
// 0.5. Equal bounds would divide by zero, so they act as a threshold instead.
float InverseLerpClamped(float a, float b, float value) {
    if (a == b) return value >= b ? 1.0f : 0.0f;
    return engine::Math::Clamp01((value - a) / (b - a));
}

// Round half to even.
int RoundToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// An empty curve leaves the tween with the ease it already has.
void SetEase(engine::Tween& tween, const engine::AnimationCurve& curve) {
    if (!curve.empty()) tween.SetEase(curve);
}

engine::Canvas* RootCanvas() {
    UiManager* ui = UiManager::Instance();
    return ui ? ui->Canvas() : nullptr;
}

}  // namespace

// The origin is the canvas centre: on a 1920 x 1080 canvas, viewport (0.5, 0.5) gives (0, 0) and
// (1, 1) gives (960, 540).
engine::Vector3 ViewportToCanvasPoint(const engine::Vector3& viewport, const engine::Vector2& canvasSize) {
    return {viewport.x * canvasSize.x - canvasSize.x / 2, viewport.y * canvasSize.y - canvasSize.y / 2, 0};
}

engine::Vector3 ToViewportPoint(const engine::Vector3& world, const engine::Camera* camera) {
    if (camera) return camera->WorldToViewportPoint(world);
    // Without a camera the position is taken as screen pixels. The floor of 1 keeps the divisions
    // valid when the screen reports a size of 0.
    const float w = static_cast<float>(std::max(1, engine::Screen::width()));
    const float h = static_cast<float>(std::max(1, engine::Screen::height()));
    return {world.x / w, world.y / h, world.z};
}

// ---------------------------------------------------------------- ManualMoneyWidget

std::function<HangarType()>& ManualMoneyWidget::LastHangar() {
    // The default reads the preference on each call, so a value saved later is picked up. The
    // reference lets other code assign its own source; an empty function must not be assigned,
    // since ApplyVisibility calls it without a test.
    static std::function<HangarType()> lastHangar = [] {
        return static_cast<HangarType>(engine::PlayerPrefs::GetInt("LastVisitedHangar", 0));
    };
    return lastHangar;
}

// Lists the configured fields only. currentAmount, targetMoneyPosition, updateCountTween and
// canvas are runtime state, filled by the methods below.
void ManualMoneyWidget::Describe(engine::Fields<ManualMoneyWidget>& f) {
    f("currency", &ManualMoneyWidget::currency)("targetMoneyPoint", &ManualMoneyWidget::targetMoneyPoint)(
        "banknoteTemplate", &ManualMoneyWidget::banknoteTemplate)(
        "banknotesBorders", &ManualMoneyWidget::banknotesBorders)("valuesAmount", &ManualMoneyWidget::valuesAmount)(
        "radiusBorders", &ManualMoneyWidget::radiusBorders)("firstFlightTime", &ManualMoneyWidget::firstFlightTime)(
        "firstFlightCurve", &ManualMoneyWidget::firstFlightCurve)("secondFlightTimeBorders",
                                                                  &ManualMoneyWidget::secondFlightTimeBorders)(
        "secondFlightCurve", &ManualMoneyWidget::secondFlightCurve)("moneyAmount", &ManualMoneyWidget::moneyAmount)(
        "secondFlightDelay", &ManualMoneyWidget::secondFlightDelay)("showInHangar", &ManualMoneyWidget::showInHangar);
}

void ManualMoneyWidget::Awake() { canvas = gameObject()->GetComponentInParent<engine::Canvas>(); }

void ManualMoneyWidget::OnEnable() {
    if (EventsService* events = ServiceHub::EventsService())
        events->OnMoneyCountUpdated.Subscribe(this, &ManualMoneyWidget::Events_OnMoneyCountUpdated);
    if (UiManager* ui = UiManager::Instance()) {
        ui->OnScreenClosed.Subscribe(this, &ManualMoneyWidget::UiManager_OnScreenClosed);
        ui->OnPopupClosed.Subscribe(this, &ManualMoneyWidget::UiManager_OnPopupClosed);
    }
    subscribed_ = true;
    // Changes raised while the widget was disabled did not reach it, so the running total starts
    // again from the stored balance.
    currentAmount = StoredBalance();
    ShowAmount(currentAmount);
}

void ManualMoneyWidget::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    // Both hubs are looked up again instead of being remembered from OnEnable, as either may be
    // gone by now.
    if (EventsService* events = ServiceHub::EventsService())
        events->OnMoneyCountUpdated.Unsubscribe(this, &ManualMoneyWidget::Events_OnMoneyCountUpdated);
    if (UiManager* ui = UiManager::Instance()) {
        ui->OnScreenClosed.Unsubscribe(this, &ManualMoneyWidget::UiManager_OnScreenClosed);
        ui->OnPopupClosed.Unsubscribe(this, &ManualMoneyWidget::UiManager_OnPopupClosed);
    }
}

void ManualMoneyWidget::Start() {
    if (engine::Transform* target = targetMoneyPoint.Get()) {
        UiManager* ui = UiManager::Instance();
        // Kept as a viewport fraction and not as canvas units, so LandingPoint can apply the
        // canvas size of the moment. Without a target the default (0.5, 0.5) stays, and banknotes
        // land in the centre.
        targetMoneyPosition = ToViewportPoint(target->position(), ui ? ui->UiCamera() : nullptr);
    }
    ApplyVisibility();
}

int ManualMoneyWidget::StoredBalance() const {
    if (MoneyService* money = ServiceHub::MoneyService()) return money->GetValue(currency);
    // With no registered service, a temporary MoneyService answers the query.
    return MoneyService().GetValue(currency);
}

void ManualMoneyWidget::ShowAmount(int amount) {
    if (CustomTextCounter* text = moneyAmount.Get()) text->UpdateValue(amount);
}

void ManualMoneyWidget::ApplyVisibility() {
    // HangarType::None means shown everywhere; any other value must equal the hangar entered last.
    const bool visible = showInHangar == HangarType::None || showInHangar == LastHangar()();
    gameObject()->SetActive(visible);
}

void ManualMoneyWidget::ResyncWithBalance() {
    const int balance = StoredBalance();
    // currentAmount is already the end value of a running count, so a count heading for the right
    // balance is not cut short. UpdateAmount takes a difference: with 300 held and 250 stored it
    // gets -50. The difference of two ints may not fit an int, hence the 64-bit step and the
    // clamp.
    if (currentAmount != balance)
        UpdateAmount(
            static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(balance) - currentAmount,
                                                 std::numeric_limits<int>::min(), std::numeric_limits<int>::max())),
            false);
}

void ManualMoneyWidget::Events_OnMoneyCountUpdated(const engine::Vector3& position, int value, game::Currency changed,
                                                   engine::Canvas* parentCanvas) {
    if (changed != currency) return;
    if (value <= 0) UpdateAmount(value, true);
    else UpdateAmountAnimated(position, value, parentCanvas);
}

void ManualMoneyWidget::UiManager_OnScreenClosed(ScreenType) {
    ApplyVisibility();
    ResyncWithBalance();
}

void ManualMoneyWidget::UiManager_OnPopupClosed(PopupType) { ResyncWithBalance(); }

// The total moves to its new value at once and only the text lags behind. From 100, a change of
// -30 sets currentAmount to 70 while the text counts down; a further -20 during that count then
// runs from 70 to 50, not from the number on screen.
void ManualMoneyWidget::UpdateAmount(int amount, bool useTween) {
    if (updateCountTween) {
        // The earlier count has to stop first, or two tweens would write different numbers into
        // the same text.
        updateCountTween.Pause();
        updateCountTween.Kill();
    }
    const int target = SaturatedSum(currentAmount, amount);
    if (useTween) {
        engine::Ref<ManualMoneyWidget> self = this;
        updateCountTween = engine::Tween::Float(static_cast<float>(currentAmount), static_cast<float>(target), 0.5f,
                                                [self](float value) {
                                                    if (ManualMoneyWidget* w = self.Get())
                                                        w->ShowAmount(static_cast<int>(value));
                                                })
                               .SetLink(gameObject())
                               .OnComplete([self] {
                                   // The last step is written from the int total, because a float
                                   // holds whole numbers exactly only up to 16777216; 16777217
                                   // would show as 16777216.
                                   if (ManualMoneyWidget* w = self.Get()) w->ShowAmount(w->currentAmount);
                               });
    } else {
        ShowAmount(target);
    }
    currentAmount = target;
}

engine::Vector3 ManualMoneyWidget::LandingPoint() const {
    const engine::Canvas* own = canvas.Get();
    // With no canvas the size is zero and the landing point becomes (0, 0, 0).
    const engine::Vector2 size = own ? own->size() : engine::Vector2{0, 0};
    return ViewportToCanvasPoint(targetMoneyPosition, size);
}

void ManualMoneyWidget::UpdateAmountAnimated(const engine::Vector3& moneySpawnPoint, int amount,
                                             engine::Canvas* parentCanvas) {
    // Picks the number of banknotes from the amount. With the default borders, 505 gives t = 0.5
    // and 3 + 9 * 0.5 = 7.5, which rounds to 8; amounts up to 10 give 3, and from 1000 on 12.
    const float t = InverseLerpClamped(valuesAmount.x, valuesAmount.y, static_cast<float>(amount));
    const int count = RoundToEven(engine::Math::Lerp(banknotesBorders.x, banknotesBorders.y, t));
    const int target = SaturatedSum(currentAmount, amount);
    if (count <= 0 || !banknoteTemplate) {
        // No banknote to time the count by: the text catches up at once.
        currentAmount = target;
        ShowAmount(target);
        return;
    }

    const engine::Vector3 landing = LandingPoint();
    // Callers may pass no canvas, and the banknotes then sort by the widget's own.
    const engine::Canvas* sortBy = parentCanvas ? parentCanvas : canvas.Get();
    engine::Transform* parent = transform()->parent();
    engine::Sequence flight = engine::Tween::NewSequence();
    float shortest = std::numeric_limits<float>::max();
    float longest = 0;
    std::vector<engine::Ref<engine::GameObject>> notes;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* note = engine::Instantiate(banknoteTemplate, parent);
        // Banknotes made before a failure still fly; the count below is timed by those alone.
        if (!note) break;
        notes.push_back(note);
        if (engine::Canvas* noteCanvas = note->GetComponent<engine::Canvas>()) {
            noteCanvas->SetOverrideSorting(true);
            if (sortBy) {
                noteCanvas->SetSortingLayerName(sortBy->sortingLayerName());
                noteCanvas->SetSortingOrder(sortBy->sortingOrder() + 1);
            }
        }
        const float angle = static_cast<float>(RandomInt(0, 359));  // taken as radians, as authored
        // With the default radius of 1 to 3, the first leg ends about 57 to 172 canvas units from
        // the spawn point.
        const float radius = RandomFloat(radiusBorders.x, radiusBorders.y);
        const engine::Vector3 scatter =
            moneySpawnPoint + engine::Vector3(std::cos(angle), std::sin(angle), 0) * radius * 57.29578f;
        note->transform()->SetLocalPosition(moneySpawnPoint);
        const float landingTime = RandomFloat(secondFlightTimeBorders.x, secondFlightTimeBorders.y);
        // The shortest and longest second legs set the start and the length of the text count
        // below.
        shortest = std::min(shortest, landingTime);
        longest = std::max(longest, landingTime);

        engine::Tween out = engine::DOLocalMove(note->transform(), scatter, firstFlightTime);
        SetEase(out, firstFlightCurve);
        flight.Insert(0, out);
        engine::Ref<engine::GameObject> noteRef = note;
        engine::Tween in = engine::DOLocalMove(note->transform(), landing, landingTime).SetLink(note);
        SetEase(in, secondFlightCurve);
        in.OnComplete([noteRef] {
            if (engine::GameObject* n = noteRef.Get()) engine::Destroy(n);
        });
        // Insert uses absolute times, so all banknotes fly side by side. By default the second leg
        // starts at 0.5 + 0.1 = 0.6 s and ends between 1.0 and 1.4 s.
        flight.Insert(firstFlightTime + secondFlightDelay, in);
    }
    // The flight that ends the sequence lands with it: every banknote still there goes at the end.
    flight.SetLink(gameObject()).OnComplete([notes] {
        // Banknotes destroyed by their own landing callback resolve to null here and are skipped.
        for (const auto& note : notes)
            if (engine::GameObject* n = note.Get()) engine::Destroy(n);
    });
    // The starting values, float maximum and 0, stay in this order only if the loop ended before
    // its first landing time.
    if (shortest > longest) {  // no banknote could be made
        currentAmount = target;
        ShowAmount(target);
        return;
    }

    engine::Ref<ManualMoneyWidget> self = this;
    // With landing times from 0.4 to 0.8 s and a first leg of 0.5 s, the count waits 0.9 s and
    // then runs for 0.4 s. A single banknote gives a length of 0.
    engine::Tween::Float(static_cast<float>(currentAmount), static_cast<float>(target), longest - shortest,
                         [self](float value) {
                             if (ManualMoneyWidget* w = self.Get()) w->ShowAmount(static_cast<int>(value));
                         })
        .SetDelay(shortest + firstFlightTime)
        .SetLink(gameObject())
        .OnComplete([self] {
            if (ManualMoneyWidget* w = self.Get()) w->ShowAmount(w->currentAmount);
        });
    // Set after the tween has taken the old total as its start value. From here on, further
    // changes and ResyncWithBalance work from the new total, although the text has yet to move.
    currentAmount = target;
}

// ---------------------------------------------------------------- AutoMoneyWidget

void AutoMoneyWidget::Awake() {
    money_ = ServiceHub::MoneyService();
    currentMoneyAmount = money_ ? money_->GetValue(currency) : MoneyService().GetValue(currency);
    if (CustomTextCounter* text = moneyAmount.Get()) text->UpdateValue(currentMoneyAmount);
    // Subscribed from Awake until OnDestroy, so the subscription also stays in place while the
    // component is disabled.
    if (money_) money_->OnMoneyUpdated.Subscribe(this, &AutoMoneyWidget::MoneyService_OnMoneyUpdated);
}

void AutoMoneyWidget::OnDestroy() {
    // money_ is a plain pointer, so it is compared with the registered service before it is used;
    // a service that has since been replaced may no longer exist.
    if (money_ && money_ == ServiceHub::MoneyService())
        money_->OnMoneyUpdated.Unsubscribe(this, &AutoMoneyWidget::MoneyService_OnMoneyUpdated);
    money_ = nullptr;
}

void AutoMoneyWidget::MoneyService_OnMoneyUpdated(int balance, game::Currency changed) {
    if (changed != currency) return;
    CustomTextCounter* text = moneyAmount.Get();
    if (shouldUpdateCountImmediately) {
        if (text) text->UpdateValue(balance);
        currentMoneyAmount = money_ ? money_->GetValue(currency) : balance;
        return;
    }
    if (updateCountTween) {
        updateCountTween.Pause();
        updateCountTween.Kill();
    }
    engine::Ref<AutoMoneyWidget> self = this;
    updateCountTween = engine::Tween::Float(static_cast<float>(currentMoneyAmount), static_cast<float>(balance), 0.3f,
                                            [self](float value) {
                                                AutoMoneyWidget* w = self.Get();
                                                if (!w) return;
                                                // The stored amount follows the text at each step,
                                                // so an interrupted count goes on from the number
                                                // shown: stopped at 140 on the way to 200, a new
                                                // balance of 250 counts from 140.
                                                w->currentMoneyAmount = RoundToEven(value);
                                                if (CustomTextCounter* t = w->moneyAmount.Get())
                                                    t->UpdateValue(w->currentMoneyAmount);
                                            })
                           .SetLink(gameObject());
}

// ---------------------------------------------------------------- IngameMoneyWidgetHandler

void IngameMoneyWidgetHandler::Awake() { widget = gameObject()->GetComponent<ManualMoneyWidget>(); }

void IngameMoneyWidgetHandler::OnEnable() {
    if (EventsService* events = ServiceHub::EventsService()) {
        events->OnCharacterBoxComboStopped.Subscribe(this,
                                                     &IngameMoneyWidgetHandler::Events_OnCharacterBoxComboStopped);
        subscribed_ = true;
    }
}

void IngameMoneyWidgetHandler::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventsService* events = ServiceHub::EventsService())
        events->OnCharacterBoxComboStopped.Unsubscribe(this,
                                                       &IngameMoneyWidgetHandler::Events_OnCharacterBoxComboStopped);
}

void IngameMoneyWidgetHandler::Events_OnCharacterBoxComboStopped(const engine::Vector3& point, int amount) {
    // Goes straight to the widget and leaves the stored balance alone, so the next closed screen
    // or popup puts the counter back on that balance.
    if (ManualMoneyWidget* w = widget.Get()) w->UpdateAmountAnimated(point, amount, nullptr);
}

// ---------------------------------------------------------------- BoxTargetMoneyCounter

void BoxTargetMoneyCounter::Awake() {
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(0);
    if (engine::Text* t = text.Get()) {
        // Half size and alpha 0 are also the end state of FinishCombo, so the first combo grows
        // from the same look as later ones.
        t->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        t->SetText("");
    }
}

void BoxTargetMoneyCounter::InitWithCamera(engine::Camera* camera) { gameCam = camera; }

void BoxTargetMoneyCounter::UpdateCounter(int value, game::Currency) {
    if (value == 0) return;
    // Added before the label is looked up, so the combo keeps counting without one.
    currentCombo += value;
    engine::Text* label = text.Get();
    if (!label) return;
    label->SetText(std::to_string(currentCombo));
    // The label grows with the whole combo, not with the last value: by default a combo of 50
    // gives t = 0.5 and a scale of 1.3, and from 100 on it stays at 1.6.
    const float t = InverseLerpClamped(valuesBorders.x, valuesBorders.y, static_cast<float>(currentCombo));
    const float scale = engine::Math::Lerp(textScaleBorders.x, textScaleBorders.y, t);
    engine::Sequence sequence = engine::Tween::NewSequence();
    sequence.Append(engine::DOScale(label->transform(), scale, 0.08f).SetEase(engine::Ease::OutSine));
    if (engine::CanvasGroup* g = group.Get(); g && g->alpha() < 1)
        sequence.Join(engine::DOFade(g, 1, 0.03f).SetEase(engine::Ease::OutSine));
    engine::Ref<BoxTargetMoneyCounter> self = this;
    sequence.SetLink(gameObject()).OnComplete([self] {
        if (BoxTargetMoneyCounter* c = self.Get()) c->counterSequence = engine::Sequence();
    });
    counterSequence = sequence;
}

void BoxTargetMoneyCounter::StopMoneyCombo() {
    if (counterSequence.IsPlaying()) counterSequence.Kill();
    counterSequence = engine::Sequence();
    if (currentCombo <= 0) return;
    engine::Ref<BoxTargetMoneyCounter> self = this;
    // FinishCombo reads currentCombo when the delay ends, so values added during the wait still
    // count towards this combo.
    engine::Tween::DelayedCall(0.25f, [self] {
        if (BoxTargetMoneyCounter* c = self.Get()) c->FinishCombo();
    }).SetLink(gameObject());
}

void BoxTargetMoneyCounter::FinishCombo() {
    engine::Vector3 point{0, 0, 0};
    if (const engine::Transform* root = moneySpawnRoot.Get(); root && gameCam) {
        const engine::Canvas* rootCanvas = RootCanvas();
        // Turns the world position into the canvas units that UpdateAmountAnimated expects for its
        // spawn point. Without a root or a camera, the point stays at the canvas centre.
        point = ViewportToCanvasPoint(gameCam->WorldToViewportPoint(root->position()),
                                      rootCanvas ? rootCanvas->size() : engine::Vector2{0, 0});
    }
    if (EventsService* events = ServiceHub::EventsService()) events->FinishBoxCombo(point, currentCombo);
    if (engine::Text* label = text.Get()) engine::DOScale(label->transform(), 0.5f, 0.15f);
    if (engine::CanvasGroup* g = group.Get()) engine::DOFade(g, 0, 0.15f);
    // Cleared only after the event has been given the value. The label keeps its last number while
    // it fades, and the next UpdateCounter overwrites it.
    currentCombo = 0;
}

}  // namespace game
