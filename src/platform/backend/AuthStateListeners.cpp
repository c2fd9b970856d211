/*
 * Keeps callbacks in a table keyed by rising ids and hands out move-only subscriptions that erase
 * their entry when dropped. A subscription holds the table weakly, so it may outlive the listeners
 * object.
 */
#include "platform/backend/AuthStateListeners.h"

#include <utility>
#include <vector>

#include "platform/base/Guarded.h"

namespace Backend {

AuthStateSubscription& AuthStateSubscription::operator=(AuthStateSubscription&& o) noexcept {
    if (this != &o) {
        Reset();
        table_ = std::move(o.table_);
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

void AuthStateSubscription::Reset() {
    if (id_ == 0) return;
    if (auto table = table_.lock()) table->erase(id_);
    id_ = 0;
    table_.reset();
}

AuthStateSubscription AuthStateListeners::Add(std::function<void()> listener) {
    const std::uint64_t id = nextId_++;
    (*table_)[id] = std::move(listener);
    return AuthStateSubscription(table_, id);
}

void AuthStateListeners::Notify() const {
    // The round runs over a copy, so a listener may add or drop entries without invalidating the
    // loop.
    std::vector<std::pair<std::uint64_t, std::function<void()>>> round(table_->begin(), table_->end());
    for (const auto& [id, listener] : round) {
        if (table_->count(id) == 0) continue;  // dropped by an earlier listener of this round
        Engine::Guarded("[Backend] Sign-in state listener", listener);
    }
}

}  // namespace Backend
