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
// A signal is known on the bus by its readable class name (Engine::TypeName: namespaces dropped,
// enclosing classes kept, "WorldLoader::FinishedLoading"), so signals can be declared by name
// before their classes are written, and a class of that name anywhere in the game's namespaces
// is then carried on that declaration:
//
//   bus.DeclareSignal("MergeGrid::GridUpdatedSignal");
//   bus.Fire(Pebblefen::Merge::MergeGrid::GridUpdatedSignal{...});   // the same channel
//
// A channel takes the C++ class of its first typed use (a typed declaration, subscription or
// firing); a later typed use of another class under the same name throws SignalError naming
// both classes.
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
#include <typeinfo>
#include <utility>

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
        return Declare(TypeOf<S>().name, std::move(id), &TypeOf<S>());
    }
    // By the class's readable name ("WorldLoader::FinishedLoading"), with the same options; the
    // channel takes its class from the first typed use.
    SignalDeclaration DeclareSignal(std::string name, std::string id = {});

    template <class S>
    bool IsDeclared(std::string_view id = {}) const {
        return FindChannel(TypeOf<S>().name, id) != nullptr;
    }
    bool IsDeclared(std::string_view name, std::string_view id = {}) const { return FindChannel(name, id) != nullptr; }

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
    // A signal class as the bus knows it; its name is worked out once per class.
    struct SignalType {
        std::string name;
        const std::type_info* type;
    };
    template <class S>
    static const SignalType& TypeOf() {
        static const SignalType signalType{Engine::TypeName<S>(), &typeid(S)};
        return signalType;
    }

    template <class S, class F>
    static std::function<void(const void*)> Erase(F&& handler) {
        if constexpr (std::is_invocable_v<F&, const S&>)
            return [h = std::forward<F>(handler)](const void* s) mutable { h(*static_cast<const S*>(s)); };
        else
            return [h = std::forward<F>(handler)](const void*) mutable { h(); };
    }

    // Channels by (name, id); looked up with views so that firing allocates nothing.
    struct Key {
        std::string name;
        std::string id;
    };
    struct KeyView {
        std::string_view name;
        std::string_view id;
    };
    struct KeyLess {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.name, k.id}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = View(a), y = View(b);
            return x.name != y.name ? x.name < y.name : x.id < y.id;
        }
    };

    SignalDeclaration Declare(std::string name, std::string id, const SignalType* type);
    std::shared_ptr<detail::SignalChannel> FindChannel(std::string_view name, std::string_view id) const;
    // The channel for a typed use: declared here or above, and of this class.
    std::shared_ptr<detail::SignalChannel> Require(const SignalType& type, std::string_view id) const;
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
