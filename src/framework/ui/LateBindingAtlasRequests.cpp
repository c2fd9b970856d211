/*
 * Holds one handler slot in shared state. A Subscription has only a weak pointer to that state and
 * an id, so it may outlive the request object.
 */
#include "framework/ui/LateBindingAtlasRequests.h"

#include <utility>

namespace Pebblefen::Framework::Ui {

struct LateBindingAtlasRequests::Subscription::State {
    Handler handler;
    std::uint64_t id = 0;
    // Starts at 1 because id 0 means no handler.
    std::uint64_t nextId = 1;
};

LateBindingAtlasRequests::Subscription::Subscription(Subscription&& o) noexcept
    : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}

LateBindingAtlasRequests::Subscription& LateBindingAtlasRequests::Subscription::operator=(Subscription&& o) noexcept {
    if (this != &o) {
        Reset();
        state_ = std::move(o.state_);
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

void LateBindingAtlasRequests::Subscription::Reset() {
    // Clears the slot only while it still holds this id: after two Subscribe calls (ids 1 and 2),
    // dropping the first finds 2 and leaves the newer handler alone.
    if (auto s = state_.lock(); s && id_ != 0 && s->id == id_) {
        s->handler = nullptr;
        s->id = 0;
    }
    state_.reset();
    id_ = 0;
}

LateBindingAtlasRequests::LateBindingAtlasRequests() : state_(std::make_shared<Subscription::State>()) {}

LateBindingAtlasRequests::Subscription LateBindingAtlasRequests::Subscribe(Handler handler) {
    state_->handler = std::move(handler);
    state_->id = state_->nextId++;
    return Subscription(state_, state_->id);
}

bool LateBindingAtlasRequests::Request(const std::string& atlasName, Callback callback) const {
    if (!state_->handler) return false;
    auto handler = state_->handler;  // the handler may unsubscribe while it runs
    handler(atlasName, std::move(callback));
    return true;
}

bool LateBindingAtlasRequests::HasHandler() const { return static_cast<bool>(state_->handler); }

}  // namespace Pebblefen::Framework::Ui
