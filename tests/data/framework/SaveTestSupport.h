/*
 * Gives save tests their surroundings: captured log entries, a frame loop advanced by hand, and
 * recording fakes of the services. The fakes store what they are told in public members, which a
 * test reads directly. Nothing moves by itself: scheduled work advances when Frame() is called,
 * and lifecycle listeners run when Pause() or Quit() is called.
 */
#pragma once
// Shared pieces of the save tests: a fresh folder per test, captured log lines, a hand-driven
// scheduler, and fakes of the core services saving talks to.
#include "support/Files.h"
#include "support/TempFolder.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/framework/IAnalyticsProvider.h"
#include "core/framework/IApplicationLifecycle.h"
#include "core/framework/IExceptionHandler.h"
#include "data/framework/ICorruptStateHandler.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"

namespace SaveTest {

// A new empty folder under the system's temporary folder, removed again at the end.
using TempFolder = TestSupport::TempFolder;

using TestSupport::ReadText;
using TestSupport::WriteText;

// Log lines of every thread (the save worker logs too), kept instead of printed.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // Whether some line of at least `level` contains `text`.
    bool Has(Engine::LogLevel level, const std::string& text) const;
    int Count(Engine::LogLevel level, const std::string& text) const;

private:
    // Mutable because Has() and Count() are const and still have to lock.
    mutable std::mutex mutex_;
    std::vector<Engine::LogEntry> entries_;
    // Declared last, so it is set up after the mutex and the list its callback uses, and destroyed
    // before them.
    Engine::LogHook hook_;
};

// The main thread's frame loop, by hand.
class Frames {
public:
    explicit Frames(Async::Scheduler& s) : s_(s) {}
    // Time moves on before the scheduler runs, so work in this frame sees the new values. Real and
    // game time advance by the same 0.016, for example 0.16 each after ten frames.
    void Frame() {
        ++time_.frame;
        time_.realTime += 0.016;
        time_.gameTime += 0.016;
        s_.RunFrame(time_);
    }

private:
    Async::Scheduler& s_;
    Async::FrameTime time_;
};

class FakeExceptionHandler final : public Tesk::Core::Util::IExceptionHandler {
public:
    struct Logged {
        std::string condition;
        std::string what;
    };
    // Unlike a real fatal screen, this returns to the caller, so the code after the call still
    // runs in a test.
    void FatalErrorScreen(std::string_view reason, std::string_view message) override {
        fatal.emplace_back(std::string(reason), std::string(message));
    }
    void LogException(std::string_view condition, const std::exception& x) override {
        // The text is copied out, because the exception may be gone by the time the test looks at
        // it.
        logged.push_back({std::string(condition), x.what()});
    }
    std::vector<std::pair<std::string, std::string>> fatal;
    std::vector<Logged> logged;
};

class FakeAnalytics final : public Tesk::Core::Analytics::IAnalyticsProvider {
public:
    struct Event {
        std::string name;
        Tesk::Core::Analytics::EventParameters parameters;
    };
    void SendEvent(std::string_view eventName, const Tesk::Core::Analytics::EventParameters& parameters) override {
        events.push_back({std::string(eventName), parameters});
    }
    void InitSynchronous() override { ready = true; }
    bool IsReady() const override { return ready; }
    // Starts out false, so code that asks before InitSynchronous() sees a provider that is not
    // ready.
    bool ready = false;
    std::vector<Event> events;
};

class FakeLifecycle final : public Tesk::Core::IApplicationLifecycle {
public:
    ListenerId AddOnApplicationDidStart(std::function<void()> h) override { return Add(start, std::move(h)); }
    void RemoveOnApplicationDidStart(ListenerId id) override { start.erase(id); }
    ListenerId AddOnApplicationPaused(std::function<void(bool)> h) override { return Add(paused, std::move(h)); }
    void RemoveOnApplicationPaused(ListenerId id) override { paused.erase(id); }
    ListenerId AddOnApplicationDidQuit(std::function<void()> h) override { return Add(quit, std::move(h)); }
    void RemoveOnApplicationDidQuit(ListenerId id) override { quit.erase(id); }
    ListenerId AddOnApplicationDidFocus(std::function<void(bool)> h) override { return Add(focus, std::move(h)); }
    void RemoveOnApplicationDidFocus(ListenerId id) override { focus.erase(id); }

    void Pause(bool isPaused) {
        // The loop goes over a copy, so a listener may add or remove listeners while it is being
        // called without invalidating the iteration. A listener removed that way is still called
        // this once, and an added one waits for the next call. Quit() does the same.
        auto copy = paused;
        for (auto& [id, h] : copy) h(isPaused);
    }
    void Quit() {
        auto copy = quit;
        for (auto& [id, h] : copy) h();
    }

    std::map<ListenerId, std::function<void()>> start, quit;
    std::map<ListenerId, std::function<void(bool)>> paused, focus;

private:
    // One counter serves all four maps, so no two listeners share an id, whatever event they are
    // for. The first id is 1, which leaves 0 unused.
    template <class M, class H>
    ListenerId Add(M& map, H h) {
        map.emplace(++last_, std::move(h));
        return last_;
    }
    ListenerId last_ = 0;
};

class FakeCorruptStateHandler final : public Tesk::Core::Save::ICorruptStateHandler {
public:
    void OnUnreadable(std::string_view stateType, const std::filesystem::path& filePath) override {
        calls.emplace_back(std::string(stateType), filePath);
    }
    std::vector<std::pair<std::string, std::filesystem::path>> calls;
};

}  // namespace SaveTest
