#pragma once
// The engine's late-binding atlas request: sprites drawn from an atlas that nobody has loaded
// name that atlas here, with a callback that receives it. One handler answers requests (the
// sprite-atlas loader subscribes itself when it starts); without one a request is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/ui/SpriteAtlas.h"

namespace Pebblefen::Framework::Ui {

class LateBindingAtlasRequests {
public:
    using Callback = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    using Handler = std::function<void(const std::string& atlasName, Callback callback)>;

    // Keep it: dropping it removes the handler (unless another one has replaced it meanwhile).
    class [[nodiscard]] Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& o) noexcept;
        Subscription& operator=(Subscription&& o) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }
        void Reset();

    private:
        friend class LateBindingAtlasRequests;
        struct State;
        Subscription(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
        std::weak_ptr<State> state_;
        std::uint64_t id_ = 0;
    };

    LateBindingAtlasRequests();
    // The handler replaces any earlier one.
    Subscription Subscribe(Handler handler);
    // False when no handler is subscribed (the request is dropped).
    bool Request(const std::string& atlasName, Callback callback) const;
    bool HasHandler() const;

private:
    std::shared_ptr<Subscription::State> state_;
};

}  // namespace Pebblefen::Framework::Ui
