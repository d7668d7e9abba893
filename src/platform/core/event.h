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

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // obj->method(args...)
    template <typename T>
    void Subscribe(T* obj, void (T::*method)(Args...)) {
        Listener l;
        l.owner = obj;
        l.key = KeyOf(method);
        l.invoke = &InvokeMember<T>;
        Mutable().push_back(std::move(l));
    }
    template <typename T>
    void Unsubscribe(T* obj, void (T::*method)(Args...)) {
        Remove(obj, KeyOf(method));
    }

    // A callable owned by `owner` (may be null for free functions).
    template <typename F>
    void Subscribe(const void* owner, F&& fn) {
        Listener l;
        l.owner = owner;
        l.key = KeyOfCallable<std::decay_t<F>>(fn);
        l.invoke = &InvokeFunction;
        l.fn = Function(std::forward<F>(fn));
        Mutable().push_back(std::move(l));
    }
    template <typename F>
    void Unsubscribe(const void* owner, F&& fn) {
        Remove(owner, KeyOfCallable<std::decay_t<F>>(fn));
    }

    // Removes every listener of `owner`.
    void UnsubscribeAll(const void* owner) {
        std::erase_if(Mutable(), [owner](const Listener& e) { return e.owner == owner; });
    }

    void Raise(Args... args) const {
        const List* snapshot = list_.get();
        if (!snapshot || snapshot->empty()) return;
        ++raising_;
        try {
            for (const Listener& l : *snapshot) l.invoke(l, args...);
        } catch (...) {
            EndRaise();
            throw;
        }
        EndRaise();
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return list_ && !list_->empty(); }
    size_t ListenerCount() const { return list_ ? list_->size() : 0; }
    void Clear() {
        if (raising_ > 0 && list_) retired_.push_back(std::move(list_));
        list_.reset();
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
    };
    using List = std::vector<Listener>;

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

    // Copy on write while a raise walks the current list: the walked list is retired, not changed,
    // and freed when the outermost raise ends.
    List& Mutable() {
        if (!list_) {
            list_ = std::make_unique<List>();
        } else if (raising_ > 0) {
            auto copy = std::make_unique<List>(*list_);
            retired_.push_back(std::move(list_));
            list_ = std::move(copy);
        }
        return *list_;
    }
    void Remove(const void* owner, const Key& key) {
        if (!list_) return;
        auto it = std::find_if(list_->rbegin(), list_->rend(),
                               [&](const Listener& e) { return e.owner == owner && e.key == key; });
        if (it == list_->rend()) return;
        size_t index = size_t(std::distance(it, list_->rend()) - 1);
        List& l = Mutable();
        l.erase(l.begin() + ptrdiff_t(index));
    }
    void EndRaise() const {
        if (--raising_ == 0 && !retired_.empty()) retired_.clear();
    }

    std::unique_ptr<List> list_;
    mutable int raising_ = 0;
    mutable std::vector<std::unique_ptr<List>> retired_;
};

}  // namespace engine
