#pragma once
// The message bus of one container. Signals are plain structs; the bus only carries signals
// declared on it or on an ancestor's bus (the container chain), and a declaration is looked up
// in the own bus first, then the ancestors'. Subscribers of a signal are kept with its
// declaration, so a child's subscriber to a signal declared in the parent hears it whether it
// is fired on the parent's bus or the child's.
//
//   bus.DeclareSignal<TileUpdateSignal>().OptionalSubscriber();
//   bus.DeclareSignal<UserInterfaceSignal>("VisitIslandCommand");   // one channel per id
//   sub_ = bus.Subscribe<TileUpdateSignal>([this](const TileUpdateSignal& s) { ... }, *this);
//   bus.Fire(TileUpdateSignal{...});
//
// Delivery is immediate, on the main thread, in subscription order. A handler removed during a
// delivery is not called later in it; one added during a delivery is first called on the next.
// An exception escaping a handler is logged at the exception level and delivery goes on.
// Firing a declared signal that nobody hears logs a warning naming it, unless it was declared
// OptionalSubscriber(). Firing or subscribing to an undeclared signal throws SignalError.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/di/Errors.h"
#include "platform/di/Subscription.h"

namespace Di {

namespace detail {
struct SignalChannel;
}

// Returned by DeclareSignal; options apply to that declaration.
class SignalDeclaration {
public:
    explicit SignalDeclaration(std::shared_ptr<detail::SignalChannel> channel) : channel_(std::move(channel)) {}
    // Firing with no subscribers is silent.
    SignalDeclaration& OptionalSubscriber();

private:
    std::shared_ptr<detail::SignalChannel> channel_;
};

class SignalBus {
public:
    // `name` is the container's, for messages; `parent` is the parent container's bus.
    explicit SignalBus(std::string name, SignalBus* parent = nullptr);
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    const std::string& Name() const { return name_; }
    SignalBus* Parent() const { return parent_; }

    // With an id, the declaration is one channel of several for the same class: FireId and
    // SubscribeId name it, and each id is heard only by its own subscribers.
    template <class S>
    SignalDeclaration DeclareSignal(std::string id = {}) {
        return Declare(std::type_index(typeid(S)), std::move(id));
    }
    template <class S>
    bool IsDeclared(std::string_view id = {}) const {
        return FindChannel(std::type_index(typeid(S)), id) != nullptr;
    }

    // The handler takes `const S&` or nothing.
    template <class S, class F>
    [[nodiscard]] Subscription Subscribe(F&& handler, SubscriptionOwner owner = {}) {
        return SubscribeRaw(std::type_index(typeid(S)), {}, Erase<S>(std::forward<F>(handler)), std::move(owner));
    }
    template <class S, class F>
    [[nodiscard]] Subscription SubscribeId(std::string_view id, F&& handler, SubscriptionOwner owner = {}) {
        return SubscribeRaw(std::type_index(typeid(S)), id, Erase<S>(std::forward<F>(handler)), std::move(owner));
    }

    template <class S>
    void Fire(const S& signal) {
        FireRaw(std::type_index(typeid(S)), {}, &signal);
    }
    template <class S>
    void Fire() {
        Fire(S{});
    }
    template <class S>
    void FireId(std::string_view id, const S& signal) {
        FireRaw(std::type_index(typeid(S)), id, &signal);
    }
    template <class S>
    void FireId(std::string_view id) {
        FireId(id, S{});
    }

private:
    template <class S, class F>
    static std::function<void(const void*)> Erase(F&& handler) {
        if constexpr (std::is_invocable_v<F&, const S&>)
            return [h = std::forward<F>(handler)](const void* s) mutable { h(*static_cast<const S*>(s)); };
        else
            return [h = std::forward<F>(handler)](const void*) mutable { h(); };
    }

    using Key = std::pair<std::type_index, std::string>;
    SignalDeclaration Declare(std::type_index type, std::string id);
    std::shared_ptr<detail::SignalChannel> FindChannel(std::type_index type, std::string_view id) const;
    std::shared_ptr<detail::SignalChannel> Require(std::type_index type, std::string_view id) const;
    Subscription SubscribeRaw(std::type_index type, std::string_view id, std::function<void(const void*)> fn,
                              SubscriptionOwner owner);
    void FireRaw(std::type_index type, std::string_view id, const void* signal);
    void CheckThread(std::type_index type) const;

    std::string name_;
    SignalBus* parent_;
    std::thread::id thread_;
    std::map<Key, std::shared_ptr<detail::SignalChannel>> channels_;
};

}  // namespace Di
