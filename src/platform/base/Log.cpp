/*
 * Keeps one process-wide log state behind a mutex and sends each entry to the output stream and to
 * the listeners. Write takes its print decision and a copy of the listener list under the lock,
 * then prints and calls the listeners after releasing it. A LogHook owns one listener's id, and
 * dropping or resetting the hook takes that listener off the list.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {
namespace {
struct LogState {
    std::mutex mutex;
    LogLevel filter = LogLevel::Info;
    bool enabled = true;
    bool quiet = false;
    // Starts at 1 because an id of 0 marks a hook that holds no listener.
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Log::Listener>>> listeners;
};
LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState s;
    return s;
}
}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Info(std::string_view m, At at) { Write(LogLevel::Info, m, {}, at); }
void Log::Warning(std::string_view m, At at) { Write(LogLevel::Warning, m, {}, at); }
void Log::Error(std::string_view m, At at) { Write(LogLevel::Error, m, {}, at); }
void Log::Exception(std::string_view m, std::string_view where, At at) { Write(LogLevel::Exception, m, where, at); }
void Log::Exception(const std::exception& e, std::string_view where, At at) {
    Write(LogLevel::Exception, e.what(), where, at);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view stack, At at) {
    // The entry owns copies of both texts, so a listener may copy it and keep it after the
    // caller's strings are gone.
    LogEntry entry{level, std::string(message), std::string(stack), at};
    std::vector<std::shared_ptr<Listener>> listeners;
    bool print;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        print = s.enabled && !s.quiet && level >= s.filter;
        listeners.reserve(s.listeners.size());
        // Shared pointers keep these listeners alive outside the lock. The mutex is not recursive,
        // so calling them under it would deadlock a listener that logs or drops a hook. A listener
        // removed after this copy still gets this entry.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    if (print) {
        std::FILE* out = level >= LogLevel::Error ? stderr : stdout;
        if (entry.stackTrace.empty())
            std::fprintf(out, "[%s] %s\n", ToString(level), entry.message.c_str());
        else
            std::fprintf(out, "[%s] %s (at %s)\n", ToString(level), entry.message.c_str(), entry.stackTrace.c_str());
        std::fflush(out);
    }
    for (auto& l : listeners) {
        try {
            (*l)(entry);
        } catch (...) {
            // a failing listener must not take the log down with it
        }
    }
}

void Log::SetFilter(LogLevel minimum) {
    std::lock_guard lock(State().mutex);
    State().filter = minimum;
}
LogLevel Log::Filter() {
    std::lock_guard lock(State().mutex);
    return State().filter;
}
void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}
void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

LogHook Log::Listen(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto id = s.nextId++;
    s.listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return LogHook(id);
}

// An id that is no longer in the list removes nothing.
void Log::Unlisten(std::uint64_t id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

LogHook& LogHook::operator=(LogHook&& o) noexcept {
    // Without this check, moving a hook onto itself would remove its own listener.
    if (this != &o) {
        // The listener held so far goes first; overwriting its id would leave it registered with
        // nothing to remove it.
        Reset();
        id_ = o.id_;
        o.id_ = 0;
    }
    return *this;
}
LogHook::~LogHook() { Reset(); }
void LogHook::Reset() {
    if (id_) Log::Unlisten(id_);
    // Clearing the id makes a second Reset, or the destructor after a Reset, do nothing.
    id_ = 0;
}

}  // namespace Engine
