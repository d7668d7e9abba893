/*
 * Sets up a map entry for its state, keeps its shown profit fresh on a timer and pays a
 * collection. The profit is not stored: Initialize, Update and the payment each ask HangarService
 * anew, with -1 meaning there is nothing to offer. Taps and finished collections go out through
 * the two callbacks given to Initialize, which can run many times on one element.
 */
#include "hangar/location_element.h"

#include "framework/event_hubs.h"
#include "framework/money_widgets.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "hangar/hangar_service.h"
#include "platform/time/time.h"

namespace game {

namespace {

constexpr const char* RewardPlace = "map_screen";

// Also gives -1 when there is no service, so Initialize hides the rewarded button in that case as
// well.
int HangarProfit(game::HangarType type) {
    HangarService* service = ServiceHub::Hangar();
    return service ? service->GetHangarProfit(type, true) : -1;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// The money order of a collection; the banknotes fly from `flightRoot` when it is given.
void PayCollection(int amount, Currency currency, engine::Transform* flightRoot) {
    // Stops both a profit of 0 and the -1 of HangarProfit, which would otherwise be taken from the
    // player's balance.
    if (amount <= 0) return;
    EventsService* events = ServiceHub::EventsService();
    if (events) events->AnalyticsEvents().TrackMoneyChange(amount, currency, RewardPlace);
    if (MoneyService* money = ServiceHub::MoneyService()) money->ChangeMoneyCount(amount, currency);
    // The balance is already changed here; what follows just shows the flight, so a missing root
    // costs the animation and not the money.
    if (!events || !flightRoot) return;
    UiManager* ui = UiManager::Instance();
    engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    const engine::Vector3 point =
        canvas ? ViewportToCanvasPoint(ToViewportPoint(flightRoot->position(), ui->UiCamera()), canvas->size())
               : engine::Vector3(0);
    events->UpdateMoneyAmount(point, amount, currency, nullptr);
}

}  // namespace

void LocationElement::Initialize(State state, std::function<void(game::HangarType)> click,
                                 std::function<void(game::HangarType)> rwWatched, bool& isRwButtonActive,
                                 float progress) {
    state_ = state;
    onClick = std::move(click);
    onRwWatched_ = std::move(rwWatched);
    // The markers are all cleared first because a repeated call may bring a different state, and
    // the switch below turns on just one.
    SetActive(unknow, false);
    SetActive(requirements, false);
    SetActive(youAreHere, false);
    SetActive(go, false);
    if (TransportProgressbar* bar = progressbar.Get()) bar->SetProgress(progress);

    const int profit = HangarProfit(hangar);
    RewardedButton* rw = rwButton.Get();
    if (profit == -1) {
        if (rw) rw->gameObject()->SetActive(false);
        isRwButtonActive = false;
    } else {
        if (rw) {
            rw->gameObject()->SetActive(true);
            engine::Ref<LocationElement> self = this;
            // Copied into the callback so that payment can still find the hangar after this
            // element is destroyed.
            const game::HangarType type = hangar;
            std::function<void(game::HangarType)> watched = onRwWatched_;
            rw->Initialize(
                profit, Currency::money,
                [self, type, watched](int amount, Currency currency) {
                    if (LocationElement* element = self.Get()) return element->RwButton_OnWatched(amount, currency);
                    // The map went while the video played: the money is still paid.
                    PayCollection(HangarProfit(type), currency, nullptr);
                    // While the element lives, MapScreen::OnRwWatched raises this event through
                    // onRwWatched_. With the map gone it has to be raised here, after the profit
                    // has been read and paid.
                    if (EventsService* events = ServiceHub::EventsService())
                        events->HangarEvents().CollectMoneyInHangar(type);
                },
                Placement, CustomizedButton::ButtonType::Rw);
        }
        isRwButtonActive = true;
        currentTime = ChechTime;
    }

    switch (state) {
        case State::None:
            SetActive(unknow, true);
            break;
        case State::Current:
            SetActive(youAreHere, true);
            break;
        case State::Ready:
            SetActive(go, true);
            break;
        case State::Locked:
            SetActive(requirements, true);
            break;
    }
}

void LocationElement::Start() {
    currentTime = ChechTime;
    if (engine::Button* b = button.Get()) {
        b->onClick.Subscribe(this, &LocationElement::Button_OnClick);
        listening_ = true;
    }
}

void LocationElement::OnDestroy() {
    if (engine::Button* b = button.Get(); b && listening_)
        b->onClick.Unsubscribe(this, &LocationElement::Button_OnClick);
    listening_ = false;
}

void LocationElement::Update() {
    // A negative value means the timer is idle, which is the field's initial state. With frames of
    // 0.5 s the value goes 2.0, 1.5, 1.0, 0.5, 0, and the refresh comes on the fourth frame, since
    // 0 no longer passes the test below.
    if (currentTime < 0) return;
    currentTime -= engine::Time::deltaTime();
    if (currentTime > 0) return;
    if (RewardedButton* rw = rwButton.Get()) rw->UpdateAmount(HangarProfit(hangar));
    currentTime = ChechTime;
}

void LocationElement::Button_OnClick() {
    // MapScreen passes an empty function for locked and hangarless entries, and calling an empty
    // std::function throws.
    if (onClick) onClick(hangar);
}

void LocationElement::RwButton_OnWatched(int, Currency currency) {
    // The profit is read and paid before the callback, because the callback announces the
    // collection and initialises the map's entries again. The amount the button reports is ignored
    // in favour of the current profit.
    PayCollection(HangarProfit(hangar), currency, moneyFlightRoot.Get());
    if (onRwWatched_) onRwWatched_(hangar);
}

}  // namespace game
