// Per-frame ticks for plain objects, and a one-shot timer component.
//
// TimeService (ServiceHub.Time) creates the persistent object "Timer" whose Timer component raises
// OnTimeUpdated every frame and OnFixedTimeUpdated every physics step; the service turns them into
// two tick lists. Subscribing takes effect at once; unsubscribing is queued and applied at the start
// of that list's next tick (removing the first equal callback per queued entry, last queued first).
// A callback is identified by (object, method), so the same pair subscribed twice runs twice.
// A subscription made during a tick of the same list joins after that tick (the walk reads a copy).
//
// TimerComponent fires its callback once, in unscaled time, when its elapsed time passes its delay.
// Main thread only.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/json/enum_traits.h"
#include "platform/scene/component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The component on the persistent "Timer" object; only TimeService listens.
class Timer : public engine::Component {
public:
    engine::Event<> OnTimeUpdated;
    engine::Event<> OnFixedTimeUpdated;

    void Update() override;
    void FixedUpdate() override;
};

class TimeService {
public:
    enum class UpdateType : int { None = 0, Default = 1, Fixed = 2 };

    // A tick callback: a method of an object taking the time step. Compared by (object, method).
    class DelegateItem {
    public:
        DelegateItem() = default;
        template <typename T>
        DelegateItem(T* target, void (T::*method)(float)) : target_(target) {
            static_assert(sizeof(method) <= sizeof(key_));
            std::memcpy(key_.data(), &method, sizeof(method));
            type_ = &TypeTag<T>::id;
            if (target) invoke_ = &Invoke<T>;
        }
        bool IsNull() const { return !invoke_; }
        void operator()(float dt) const { invoke_(target_, key_, dt); }
        bool operator==(const DelegateItem& o) const {
            return target_ == o.target_ && type_ == o.type_ && key_ == o.key_;
        }

    private:
        using Key = std::array<unsigned char, 16>;
        template <typename T>
        struct TypeTag {
            static constexpr char id = 0;
        };
        // A plain function pointer, so copying the tick list never allocates.
        template <typename T>
        static void Invoke(void* target, const Key& key, float dt) {
            void (T::*method)(float);
            std::memcpy(&method, key.data(), sizeof(method));
            (static_cast<T*>(target)->*method)(dt);
        }
        void* target_ = nullptr;
        const void* type_ = nullptr;
        Key key_{};
        void (*invoke_)(void*, const Key&, float) = nullptr;
    };

    TimeService();
    ~TimeService();
    TimeService(const TimeService&) = delete;
    TimeService& operator=(const TimeService&) = delete;

    void SubscribeOnUpdate(const DelegateItem& delegateItem, UpdateType type);
    void UnsubscribeFromUpdate(const DelegateItem& delegateItem, UpdateType type);
    template <typename T>
    void SubscribeOnUpdate(T* target, void (T::*method)(float), UpdateType type) {
        SubscribeOnUpdate(DelegateItem(target, method), type);
    }
    template <typename T>
    void UnsubscribeFromUpdate(T* target, void (T::*method)(float), UpdateType type) {
        UnsubscribeFromUpdate(DelegateItem(target, method), type);
    }

    static float DeltaTime();
    static float FixedDeltaTime();

    // Live subscriptions (tests).
    size_t SubscriptionCount(UpdateType type) const;
    Timer* timerComponent() const { return timer.Get(); }

private:
    void OnTimeUpdated();
    void OnFixedTimeUpdated();
    static void Tick(std::vector<DelegateItem>& items, std::vector<DelegateItem>& toDisable,
                     std::vector<DelegateItem>& walked, float dt);

    engine::Ref<Timer> timer;
    std::vector<DelegateItem> subscribedOnDefaultItems;
    std::vector<DelegateItem> subscribedOnFixedItems;
    std::vector<DelegateItem> defaultItemsToDisable;
    std::vector<DelegateItem> fixedItemsToDisable;
    // The copies a tick walks, kept so their storage is reused.
    std::vector<DelegateItem> walkedDefaultItems;
    std::vector<DelegateItem> walkedFixedItems;
};
ENGINE_ENUM(TimeService::UpdateType, None, Default, Fixed)

class TimerComponent : public engine::Component {
public:
    float delay = 0;
    float secondsLeft = 0;  // despite the name: unscaled seconds elapsed since creation
    std::function<void()> onFinish;

    static TimerComponent* Create(engine::GameObject* gObject, float delay, std::function<void()> onFinish);
    // A new child object "Timer" under `parent` that destroys itself before calling onFinish.
    static TimerComponent* CreateAutonom(engine::Transform* parent, float delay, std::function<void()> onFinish);

    void Update() override;
};

}  // namespace game
