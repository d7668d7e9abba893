// Event<Args...>: an ordered list of listeners, raised on the main thread.
//
// Rules the game relies on:
// - Subscribe appends; the same listener subscribed twice runs twice.
// - Unsubscribe removes the last entry equal as the pair (listening object, operation).
// - Raise calls the listeners in order on the list as it stood when the raise began: a change made
//   during a raise takes effect from the next raise. A raise with no listener does nothing.
// - Listener exceptions are not caught here.
// - Raise never allocates: the list is copy-on-write, and a raise holds a reference to the snapshot.
//
// An operation is a member function of the listener (comparable), or a callable whose identity is its
// type (each lambda expression is its own operation, so the same lambda from the same owner matches).
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
template <typename F>
struct TypeKey {
    static constexpr char id = 0;
};
}  // namespace detail

template <typename... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    // obj->method(args...)
    template <typename T>
    void Subscribe(T* obj, void (T::*method)(Args...)) {
        Add(Listener{obj, KeyOf(method), [obj, method](Args... args) { (obj->*method)(args...); }});
    }
    template <typename T>
    void Unsubscribe(T* obj, void (T::*method)(Args...)) {
        Remove(obj, KeyOf(method));
    }

    // A callable owned by `owner` (may be null for free functions).
    template <typename F>
    void Subscribe(const void* owner, F&& fn) {
        Add(Listener{owner, KeyOfCallable<std::decay_t<F>>(fn), Function(std::forward<F>(fn))});
    }
    template <typename F>
    void Unsubscribe(const void* owner, F&& fn) {
        Remove(owner, KeyOfCallable<std::decay_t<F>>(fn));
    }

    // Removes every listener of `owner`.
    void UnsubscribeAll(const void* owner) {
        if (!list_) return;
        auto& l = Mutable();
        std::erase_if(l, [owner](const Listener& e) { return e.owner == owner; });
    }

    void Raise(Args... args) const {
        if (!list_ || list_->empty()) return;
        std::shared_ptr<const List> snapshot = list_;
        for (const Listener& l : *snapshot) l.fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return list_ && !list_->empty(); }
    size_t ListenerCount() const { return list_ ? list_->size() : 0; }
    void Clear() { list_.reset(); }

private:
    struct Key {
        const void* type = nullptr;
        std::array<unsigned char, 16> bytes{};
        bool operator==(const Key&) const = default;
    };
    struct Listener {
        const void* owner;
        Key key;
        Function fn;
    };
    using List = std::vector<Listener>;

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

    // Copy on write: a list shared with a running raise is copied before it changes.
    List& Mutable() {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);
        }
        return *list_;
    }
    void Add(Listener&& l) { Mutable().push_back(std::move(l)); }
    void Remove(const void* owner, const Key& key) {
        if (!list_) return;
        auto it = std::find_if(list_->rbegin(), list_->rend(),
                               [&](const Listener& e) { return e.owner == owner && e.key == key; });
        if (it == list_->rend()) return;
        size_t index = size_t(std::distance(it, list_->rend()) - 1);
        List& l = Mutable();
        l.erase(l.begin() + ptrdiff_t(index));
    }

    std::shared_ptr<List> list_;
};

}  // namespace engine
