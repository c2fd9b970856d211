/*
 * Ends subscriptions by marking the handler in its channel, which is held weakly, so a handle may
 * outlive the bus. An id of 0 marks an empty handle and makes a repeated Reset do nothing.
 */
#include "platform/di/Subscription.h"

#include <algorithm>

#include "platform/di/SignalChannel.h"

namespace Di {

bool SubscriptionOwner::Expired() const {
    if (!bound_) return false;
    if (isObject_) {
        auto o = object_.lock();
        return !o || o->IsDestroyed();
    }
    // An owner made from an empty token counts as expired at once.
    return token_.expired();
}

Subscription& Subscription::operator=(Subscription&& o) noexcept {
    if (this != &o) {
        Reset();
        channel_ = std::move(o.channel_);
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}

void Subscription::Reset() {
    if (id_ == 0) return;
    if (auto ch = channel_.lock()) ch->Remove(id_);
    channel_.reset();
    id_ = 0;
}

void Subscription::Release() {
    channel_.reset();
    id_ = 0;
}

bool Subscription::Active() const {
    auto ch = channel_.lock();
    if (!ch || id_ == 0) return false;
    return std::any_of(ch->handlers.begin(), ch->handlers.end(),
                       [&](auto& h) { return h->id == id_ && !h->removed && !h->owner.Expired(); });
}

namespace detail {

void SignalChannel::Remove(std::uint64_t id) {
    // Marked rather than erased here, since a running delivery walks this list by index.
    for (auto& h : handlers)
        if (h->id == id) h->removed = true;
    if (delivering == 0) Compact();
}

void SignalChannel::Compact() {
    std::erase_if(handlers, [](const std::shared_ptr<SignalHandler>& h) { return h->removed; });
}

}  // namespace detail
}  // namespace Di
