#pragma once
// An event of an observable list: handlers run in the order they were added. Adding and
// removing swap the whole handler set atomically, so handlers added from two threads at once are
// both kept; raising and the handlers themselves belong to the main thread.
//
//   auto unsubscribe = list.OnListChanged.Subscribe([this] { Rebuild(); });
#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Pebblefen::Ui {

template <class... Args>
class BindingEvent {
public:
    using Handler = std::function<void(Args...)>;
    using SharedHandler = std::shared_ptr<const Handler>;

    BindingEvent() : state_(std::make_shared<State>()) {}
    BindingEvent(const BindingEvent&) = delete;
    BindingEvent& operator=(const BindingEvent&) = delete;

    void Add(const SharedHandler& handler) {
        state_->Change([&](Handlers& h) { h.push_back(handler); });
    }
    // Removes the last entry that is this handler object, if any.
    void Remove(const SharedHandler& handler) { Remove(*state_, handler); }

    // Adds `handler`; the returned action removes it again (and does nothing once the event is gone).
    // Only the event keeps the handler alive, so a handler may own its own unsubscribe action
    // without the two keeping each other alive.
    [[nodiscard]] std::function<void()> Subscribe(Handler handler) {
        auto shared = std::make_shared<const Handler>(std::move(handler));
        Add(shared);
        std::weak_ptr<State> state = state_;
        std::weak_ptr<const Handler> subscribed = shared;
        return [state, subscribed] {
            auto s = state.lock();
            auto h = subscribed.lock();
            if (s && h) Remove(*s, h);
        };
    }

    bool HasHandlers() const { return !state_->handlers.load()->empty(); }

    void Raise(Args... args) const {
        auto snapshot = state_->handlers.load();
        for (auto& handler : *snapshot)
            if (handler && *handler) (*handler)(args...);
    }

private:
    using Handlers = std::vector<SharedHandler>;
    struct State {
        std::atomic<std::shared_ptr<const Handlers>> handlers{std::make_shared<const Handlers>()};
        template <class F>
        void Change(F&& change) {
            auto current = handlers.load();
            for (;;) {
                auto next = std::make_shared<Handlers>(*current);
                change(*next);
                std::shared_ptr<const Handlers> replacement = std::move(next);
                if (handlers.compare_exchange_weak(current, replacement)) return;
            }
        }
    };
    static void Remove(State& state, const SharedHandler& handler) {
        state.Change([&](Handlers& h) {
            for (auto it = h.rbegin(); it != h.rend(); ++it)
                if (*it == handler) {
                    h.erase(std::next(it).base());
                    return;
                }
        });
    }

    std::shared_ptr<State> state_;
};

}  // namespace Pebblefen::Ui
