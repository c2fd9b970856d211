#pragma once
// The handlers of one event, in the order they were added.
//
// Raise calls every handler that was there when the raise began and has not been removed by the
// time its turn comes; a handler added during a raise waits for the next one. Each handler runs
// in its own guard: one that throws is logged at the exception level (so the exception handler
// reports it) and the handlers after it are still called. Ids are never 0; removing an id that
// is unknown or already removed does nothing. Main thread only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Guarded.h"

namespace Pebblefen::Framework::Core {

template <class... Args>
class EventHandlers {
public:
    using Id = std::uint64_t;
    using Handler = std::function<void(Args...)>;

    Id Add(Handler handler) {
        const Id id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }

    void Remove(Id id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }

    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }

    // `where` names the event in the log line of a handler that threw.
    void Raise(std::string_view where, Args... args) {
        if (handlers_.empty()) return;
        std::vector<Id> ids;
        ids.reserve(handlers_.size());
        for (const auto& entry : handlers_) ids.push_back(entry.first);
        for (Id id : ids) {
            auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& e) { return e.first == id; });
            if (it == handlers_.end()) continue;
            Handler handler = it->second;  // the handler may remove itself
            Engine::Guarded(where, [&] { handler(args...); });
        }
    }

private:
    std::vector<std::pair<Id, Handler>> handlers_;
    Id nextId_ = 1;
};

}  // namespace Pebblefen::Framework::Core
