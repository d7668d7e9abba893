// Event<Args...>: an ordered list of listeners, raised on the main thread.
//
// Rules the game relies on:
// - Subscribe appends; the same listener subscribed twice runs twice.
// - Unsubscribe removes the last entry equal as the pair (listening object, operation).
// - Raise calls the listeners in order on the list as it stood when the raise began: a change made
//   during a raise takes effect from the next raise. A raise with no listener does nothing.
// - Listener exceptions are not caught here.
// - Raise never allocates: a change made while a raise walks the list copies it; the walked list is
//   kept until the outermost raise ends.
//
// An operation is a member function of the listener (comparable), or a callable whose identity is its
// type (each lambda expression is its own operation, so the same lambda from the same owner matches).
//
// Lifetime: the list lives in a control block the event shares with the Subscription handles that
// Subscribe returns. A handle outlives its event safely (Reset then does nothing), and an event may be
// destroyed while it has listeners, even from inside its own raise (the walk finishes on its list).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
template <typename F>
struct TypeKey {
    static constexpr char id = 0;
};

class EventCoreBase {
public:
    virtual ~EventCoreBase() = default;
    virtual void RemoveById(uint64_t id) = 0;
    virtual bool HasId(uint64_t id) const = 0;
};
}  // namespace detail

// One listener on one event. Copyable; dropping a handle leaves the listener subscribed.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, uint64_t id) : core_(std::move(core)), id_(id) {}

    // The event still stands and the listener is still on it.
    bool Active() const {
        auto core = core_.lock();
        return core && core->HasId(id_);
    }
    // Removes the listener when its event still stands; does nothing after the event is gone.
    void Reset() {
        if (auto core = core_.lock()) core->RemoveById(id_);
        core_.reset();
        id_ = 0;
    }

private:
    std::weak_ptr<detail::EventCoreBase> core_;
    uint64_t id_ = 0;
};

// A Subscription its holder owns: it unsubscribes when dropped or replaced. A member of this kind
// lets a destructor end its subscriptions without reaching the objects that raise them.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Subscription s) : s_(std::move(s)) {}
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ScopedSubscription(ScopedSubscription&& other) noexcept : s_(std::exchange(other.s_, {})) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            s_.Reset();
            s_ = std::exchange(other.s_, {});
        }
        return *this;
    }
    ~ScopedSubscription() { s_.Reset(); }

    bool Active() const { return s_.Active(); }
    void Reset() { s_.Reset(); }

private:
    Subscription s_;
};

template <typename... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        // Destroyed inside its own raise: the control block stays until that raise ends.
        if (core_ && core_->raising > 0) core_->orphan = std::move(core_);
    }

    // obj->method(args...)
    template <typename T>
    Subscription Subscribe(T* obj, void (T::*method)(Args...)) {
        Listener l;
        l.owner = obj;
        l.key = KeyOf(method);
        l.invoke = &InvokeMember<T>;
        return Add(std::move(l));
    }
    template <typename T>
    void Unsubscribe(T* obj, void (T::*method)(Args...)) {
        if (core_) core_->Remove(obj, KeyOf(method));
    }

    // A callable owned by `owner` (may be null for free functions).
    template <typename F>
    Subscription Subscribe(const void* owner, F&& fn) {
        Listener l;
        l.owner = owner;
        l.key = KeyOfCallable<std::decay_t<F>>(fn);
        l.invoke = &InvokeFunction;
        l.fn = Function(std::forward<F>(fn));
        return Add(std::move(l));
    }
    template <typename F>
    void Unsubscribe(const void* owner, F&& fn) {
        if (core_) core_->Remove(owner, KeyOfCallable<std::decay_t<F>>(fn));
    }

    // Removes every listener of `owner`.
    void UnsubscribeAll(const void* owner) {
        if (core_) std::erase_if(core_->Mutable(), [owner](const Listener& e) { return e.owner == owner; });
    }

    void Raise(Args... args) const {
        Core* core = core_.get();
        if (!core || !core->list || core->list->empty()) return;
        const List* snapshot = core->list.get();
        ++core->raising;
        try {
            for (const Listener& l : *snapshot) l.invoke(l, args...);
        } catch (...) {
            core->EndRaise();
            throw;
        }
        core->EndRaise();  // may free an orphaned core: nothing of it is touched after
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return core_ && core_->list && !core_->list->empty(); }
    size_t ListenerCount() const { return core_ && core_->list ? core_->list->size() : 0; }
    void Clear() {
        if (!core_ || !core_->list) return;
        if (core_->raising > 0) core_->retired.push_back(std::move(core_->list));
        core_->list.reset();
    }

private:
    struct Key {
        const void* type = nullptr;
        std::array<unsigned char, 16> bytes{};
        bool operator==(const Key&) const = default;
    };
    struct Listener {
        const void* owner = nullptr;
        Key key;
        void (*invoke)(const Listener&, Args...) = nullptr;
        Function fn;  // callables only
        uint64_t id = 0;
    };
    using List = std::vector<Listener>;

    struct Core final : detail::EventCoreBase {
        std::unique_ptr<List> list;
        int raising = 0;
        std::vector<std::unique_ptr<List>> retired;
        uint64_t nextId = 0;
        std::shared_ptr<Core> orphan;  // set when the event went away during a raise

        // Copy on write while a raise walks the current list: the walked list is retired, not
        // changed, and freed when the outermost raise ends.
        List& Mutable() {
            if (!list) {
                list = std::make_unique<List>();
            } else if (raising > 0) {
                auto copy = std::make_unique<List>(*list);
                retired.push_back(std::move(list));
                list = std::move(copy);
            }
            return *list;
        }
        template <typename Match>
        void RemoveLast(Match match) {
            if (!list) return;
            auto it = std::find_if(list->rbegin(), list->rend(), match);
            if (it == list->rend()) return;
            size_t index = size_t(std::distance(it, list->rend()) - 1);
            List& l = Mutable();
            l.erase(l.begin() + ptrdiff_t(index));
        }
        void Remove(const void* owner, const Key& key) {
            RemoveLast([&](const Listener& e) { return e.owner == owner && e.key == key; });
        }
        void RemoveById(uint64_t id) override {
            RemoveLast([id](const Listener& e) { return e.id == id; });
        }
        bool HasId(uint64_t id) const override {
            return list && std::any_of(list->begin(), list->end(), [id](const Listener& e) { return e.id == id; });
        }
        void EndRaise() {
            if (--raising > 0) return;
            retired.clear();
            if (orphan) auto last = std::move(orphan);  // frees this core
        }
    };

    Subscription Add(Listener l) {
        if (!core_) core_ = std::make_shared<Core>();
        l.id = ++core_->nextId;
        const uint64_t id = l.id;
        core_->Mutable().push_back(std::move(l));
        return Subscription(std::weak_ptr<detail::EventCoreBase>(core_), id);
    }

    template <typename T>
    static void InvokeMember(const Listener& l, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, l.key.bytes.data(), sizeof(method));
        (static_cast<T*>(const_cast<void*>(l.owner))->*method)(args...);
    }
    static void InvokeFunction(const Listener& l, Args... args) { l.fn(args...); }

    template <typename M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= 16);
        Key k;
        k.type = &detail::TypeKey<M>::id;
        std::memcpy(k.bytes.data(), &method, sizeof(M));
        return k;
    }
    template <typename F>
    static Key KeyOfCallable(const F& fn) {
        Key k;
        k.type = &detail::TypeKey<F>::id;
        if constexpr (std::is_pointer_v<F>) std::memcpy(k.bytes.data(), &fn, sizeof(F));
        return k;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace engine
