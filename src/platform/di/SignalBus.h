#pragma once
// The message bus of one container. Signals are plain structs, known on the bus by their C++
// type: a channel is one signal class (or one class and one id), declared on this bus or on an
// ancestor's (the container chain), looked up in the own bus first, then the ancestors'.
// Subscribers of a signal are kept with its declaration, so a child's subscriber to a signal
// declared in the parent hears it whether it is fired on the parent's bus or the child's.
//
// The subsystem that owns a signal class declares it where it installs, at the level whose
// scenes use it:
//   c.DeclareSignal<TileUpdateSignal>().OptionalSubscriber();
//   c.DeclareSignal<UserInterfaceSignal>("VisitIslandCommand");   // one channel per id
//   sub_ = bus.Subscribe<TileUpdateSignal>([this](const TileUpdateSignal& s) { ... }, *this);
//   bus.Fire(TileUpdateSignal{...});
// The class's readable name (Engine::TypeName) appears in messages only.
//
// Delivery is immediate, on the main thread, in subscription order. A handler removed during a
// delivery is not called later in it; one added during a delivery is first called on the next.
// An exception escaping a handler is logged at the exception level and delivery goes on.
// Firing a declared signal that nobody hears logs a warning naming it, unless it was declared
// OptionalSubscriber(). Firing or subscribing to an undeclared signal throws SignalError naming
// the signal, the container and, when known, who subscribed or fired (the owner given to
// Subscribe, or the class the container is building or starting):
//   "Signal Pebblefen::TileUpdateSignal is not declared in GameStart (subscribed by Pebblefen::TaskList)"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/base/TypeName.h"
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
        return Declare(TypeOf<S>(), std::move(id));
    }

    template <class S>
    bool IsDeclared(std::string_view id = {}) const {
        return FindChannel(TypeOf<S>().type, id) != nullptr;
    }

    // The signals declared on this bus itself (not on its ancestors'), for listings such as the
    // documentation's: the class's readable name, the channel's id, and whether firing it unheard
    // is silent.
    struct DeclaredSignal {
        std::string name;
        std::string id;
        bool optionalSubscriber = false;
    };
    std::vector<DeclaredSignal> Declarations() const;

    // The handler takes `const S&` or nothing.
    template <class S, class F>
    [[nodiscard]] Subscription Subscribe(F&& handler, SubscriptionOwner owner = {}) {
        return SubscribeRaw(TypeOf<S>(), {}, Erase<S>(std::forward<F>(handler)), std::move(owner));
    }
    template <class S, class F>
    [[nodiscard]] Subscription SubscribeId(std::string_view id, F&& handler, SubscriptionOwner owner = {}) {
        return SubscribeRaw(TypeOf<S>(), id, Erase<S>(std::forward<F>(handler)), std::move(owner));
    }

    template <class S>
    void Fire(const S& signal) {
        FireRaw(TypeOf<S>(), {}, &signal);
    }
    template <class S>
    void Fire() {
        Fire(S{});
    }
    template <class S>
    void FireId(std::string_view id, const S& signal) {
        FireRaw(TypeOf<S>(), id, &signal);
    }
    template <class S>
    void FireId(std::string_view id) {
        FireId(id, S{});
    }

private:
    // A signal class as the bus knows it: its type, and its readable name for messages,
    // worked out once per class.
    struct SignalType {
        std::type_index type;
        std::string name;
    };
    template <class S>
    static const SignalType& TypeOf() {
        static const SignalType signalType{std::type_index(typeid(S)), Engine::TypeName<S>()};
        return signalType;
    }

    template <class S, class F>
    static std::function<void(const void*)> Erase(F&& handler) {
        if constexpr (std::is_invocable_v<F&, const S&>)
            return [h = std::forward<F>(handler)](const void* s) mutable { h(*static_cast<const S*>(s)); };
        else
            return [h = std::forward<F>(handler)](const void*) mutable { h(); };
    }

    // Channels by (class, id); looked up with a view of the id so that firing allocates nothing.
    struct Key {
        std::type_index type;
        std::string id;
    };
    struct KeyView {
        std::type_index type;
        std::string_view id;
    };
    struct KeyLess {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.type, k.id}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = View(a), y = View(b);
            return x.type != y.type ? x.type < y.type : x.id < y.id;
        }
    };

    SignalDeclaration Declare(const SignalType& type, std::string id);
    std::shared_ptr<detail::SignalChannel> FindChannel(std::type_index type, std::string_view id) const;
    // The channel for a use: declared here or above. `use` says who uses it, for the message.
    std::shared_ptr<detail::SignalChannel> Require(const SignalType& type, std::string_view id, const char* use,
                                                   const SubscriptionOwner* owner) const;
    Subscription SubscribeRaw(const SignalType& type, std::string_view id, std::function<void(const void*)> fn,
                              SubscriptionOwner owner);
    void FireRaw(const SignalType& type, std::string_view id, const void* signal);
    void CheckThread(const SignalType& type) const;

    std::string name_;
    SignalBus* parent_;
    std::thread::id thread_;
    std::map<Key, std::shared_ptr<detail::SignalChannel>, KeyLess> channels_;
};

}  // namespace Di
