#pragma once
// A list of listeners a widget calls back (a button's click, a slider's new value).
//
//   int id = button.onClick.AddListener([this] { Close(); }, Lifetime());
//
// A listener added with a lifetime token is skipped and dropped once the token expires, so a
// destroyed view is never called back. An exception from one listener is logged and the others
// still run.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/Guarded.h"

namespace Engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    std::uint64_t AddListener(Listener fn, std::weak_ptr<void> lifetime = {}) {
        std::weak_ptr<void> none;
        bool tracked = lifetime.owner_before(none) || none.owner_before(lifetime);
        entries_.push_back({nextId_, std::move(fn), std::move(lifetime), tracked});
        return nextId_++;
    }
    void RemoveListener(std::uint64_t id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return e.tracked && e.lifetime.expired(); });
        auto copy = entries_;  // a listener may add or remove listeners
        for (auto& e : copy) {
            if (e.tracked && e.lifetime.expired()) continue;
            Guarded("UI event listener", [&] { e.fn(args...); });
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener fn;
        std::weak_ptr<void> lifetime;
        bool tracked;  // has a lifetime token
    };
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace Engine
