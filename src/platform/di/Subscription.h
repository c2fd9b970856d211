#pragma once
// A handler's place on a signal bus. Keep it as a member: dropping it unsubscribes, so a
// destroyed view is never called back. A subscription made with an owner also ends when the
// owner goes (a component's Lifetime(), or the component itself, which also counts as gone
// once it is destroyed, before its memory is released).
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/Ref.h"

namespace Di {

namespace detail {
struct SignalChannel;
}

class SubscriptionOwner {
public:
    SubscriptionOwner() = default;
    SubscriptionOwner(std::weak_ptr<void> token)
        : token_(std::move(token)), bound_(true) {}  // NOLINT: implicit on purpose
    template <class T>
    SubscriptionOwner(const std::shared_ptr<T>& owner)  // NOLINT: implicit on purpose
        : token_(owner), bound_(true), type_(std::is_class_v<T> ? &typeid(T) : nullptr) {}
    SubscriptionOwner(const Engine::Object& object)  // NOLINT: implicit on purpose
        : object_(object.weak_from_this()), bound_(true), isObject_(true), type_(&typeid(object)) {}

    // True once a bound owner is gone or destroyed; an unbound owner never expires.
    bool Expired() const;
    // The owner's class, when the owner is an object or a shared instance (for messages).
    const std::type_info* Type() const { return type_; }

private:
    std::weak_ptr<void> token_;
    std::weak_ptr<const Engine::Object> object_;
    bool bound_ = false;
    bool isObject_ = false;
    const std::type_info* type_ = nullptr;
};

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SignalChannel> channel, std::uint64_t id)
        : channel_(std::move(channel)), id_(id) {}
    Subscription(Subscription&& o) noexcept : channel_(std::move(o.channel_)), id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes now; a delivery under way does not call the handler again.
    void Reset();
    // Stops managing the handler: it stays subscribed until its owner expires or the bus goes.
    void Release();
    // Still subscribed (and managed by this handle).
    bool Active() const;

private:
    std::weak_ptr<detail::SignalChannel> channel_;
    std::uint64_t id_ = 0;
};

}  // namespace Di
