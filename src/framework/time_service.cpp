/*
 * Passes engine frame and physics updates on to plain objects and runs one-shot timers. The Timer
 * component raises its events, TimeService receives them and Tick calls the matching list with
 * that step's delta time. Each list has its own removal queue and walking copy, so callbacks may
 * change subscriptions while they are being called. TimerComponent works apart from this, counting
 * in its own Update.
 */
#include "framework/time_service.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/time/time.h"

namespace game {

void Timer::Update() { OnTimeUpdated.Raise(); }
void Timer::FixedUpdate() { OnFixedTimeUpdated.Raise(); }

TimeService::TimeService() {
    engine::GameObject* go = engine::GameObject::Create("Timer");
    Timer* component = go->AddComponent<Timer>();
    timer = component;
    engine::DontDestroyOnLoad(go);
    component->OnTimeUpdated.Subscribe(this, &TimeService::OnTimeUpdated);
    component->OnFixedTimeUpdated.Subscribe(this, &TimeService::OnFixedTimeUpdated);
}

TimeService::~TimeService() {
    // The persistent object may be destroyed before the service, in which case there is nothing
    // left to unsubscribe from.
    if (Timer* t = timer.Get()) {
        t->OnTimeUpdated.Unsubscribe(this, &TimeService::OnTimeUpdated);
        t->OnFixedTimeUpdated.Unsubscribe(this, &TimeService::OnFixedTimeUpdated);
    }
}

void TimeService::SubscribeOnUpdate(const DelegateItem& delegateItem, UpdateType type) {
    // Type None matches neither branch and is dropped without a subscription.
    if (type == UpdateType::Fixed) subscribedOnFixedItems.push_back(delegateItem);
    else if (type == UpdateType::Default) subscribedOnDefaultItems.push_back(delegateItem);
}

void TimeService::UnsubscribeFromUpdate(const DelegateItem& delegateItem, UpdateType type) {
    // Until the next tick of that list the callback stays in it and is still counted by
    // SubscriptionCount. Unsubscribing and subscribing again before then gives two equal entries,
    // of which the tick removes one.
    if (type == UpdateType::Fixed) fixedItemsToDisable.push_back(delegateItem);
    else if (type == UpdateType::Default) defaultItemsToDisable.push_back(delegateItem);
}

float TimeService::DeltaTime() { return engine::Time::deltaTime(); }
float TimeService::FixedDeltaTime() { return engine::Time::fixedDeltaTime(); }

size_t TimeService::SubscriptionCount(UpdateType type) const {
    if (type == UpdateType::Fixed) return subscribedOnFixedItems.size();
    if (type == UpdateType::Default) return subscribedOnDefaultItems.size();
    return 0;
}

void TimeService::OnTimeUpdated() {
    Tick(subscribedOnDefaultItems, defaultItemsToDisable, walkedDefaultItems, DeltaTime());
}
void TimeService::OnFixedTimeUpdated() {
    Tick(subscribedOnFixedItems, fixedItemsToDisable, walkedFixedItems, FixedDeltaTime());
}

void TimeService::Tick(std::vector<DelegateItem>& items, std::vector<DelegateItem>& toDisable,
                       std::vector<DelegateItem>& walked, float dt) {
    // Removals come before the copy, so a callback unsubscribed between ticks is not called again.
    // One unsubscribed during the walk can still be called later in that walk, so its target must
    // stay alive until the walk ends.
    while (!toDisable.empty()) {
        auto it = std::find(items.begin(), items.end(), toDisable.back());
        if (it != items.end()) items.erase(it);
        toDisable.pop_back();
    }
    // A copy: a callback that subscribes or unsubscribes leaves this tick as it was.
    walked.assign(items.begin(), items.end());
    for (const DelegateItem& item : walked)
        if (!item.IsNull()) item(dt);
}

TimerComponent* TimerComponent::Create(engine::GameObject* gObject, float delay, std::function<void()> onFinish) {
    if (!gObject) return nullptr;
    TimerComponent* timer = gObject->AddComponent<TimerComponent>();
    timer->delay = delay;
    timer->onFinish = std::move(onFinish);
    timer->secondsLeft = 0;
    return timer;
}

TimerComponent* TimerComponent::CreateAutonom(engine::Transform* parent, float delay, std::function<void()> onFinish) {
    engine::GameObject* go = engine::GameObject::Create("Timer", parent);
    engine::Ref<engine::GameObject> self = go;
    // The wrapping lambda is never empty, so the timer runs out and removes its object even when
    // onFinish is empty.
    return Create(go, delay, [self, onFinish = std::move(onFinish)] {
        engine::Destroy(self.Get());
        if (onFinish) onFinish();
    });
}

void TimerComponent::Update() {
    if (!onFinish) return;
    secondsLeft += engine::Time::unscaledDeltaTime();
    // The comparison is strict: with delay 1 and steps of 0.5 the timer reaches 1.0 on the second
    // update and fires on the third, at 1.5.
    if (!(delay < secondsLeft)) return;
    engine::Destroy(this);
    // Moved to a local and cleared first, so the callback does not depend on this component's
    // storage and a further Update would stop at the empty check.
    std::function<void()> finish = std::move(onFinish);
    onFinish = nullptr;
    finish();
}

}  // namespace game
