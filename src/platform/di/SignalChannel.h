#pragma once
// Internal to the signal bus: one declared signal (a class, or a class and an id) and its
// handlers in subscription order. Shared so that subscriptions can outlive the bus safely.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/di/Subscription.h"

namespace Di::detail {

struct SignalHandler {
    std::uint64_t id = 0;
    std::function<void(const void*)> fn;
    SubscriptionOwner owner;
    bool removed = false;
};

struct SignalChannel {
    std::string label;      // the class's readable name, and the id in quotes if it has one (messages only)
    std::string name;       // the class's readable name
    std::string channelId;  // its id, empty for the class's one channel
    bool optionalSubscriber = false;
    std::vector<std::shared_ptr<SignalHandler>> handlers;
    int delivering = 0;  // nesting depth: handlers are only erased when no delivery runs
    std::uint64_t nextId = 1;

    void Remove(std::uint64_t id);
    void Compact();
};

}  // namespace Di::detail
