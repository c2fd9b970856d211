#pragma once
// The app's lifecycle events raised by hand (for tests of the core framework and above):
// handlers are kept by kind in the public maps, and Pause, Resume, Focus and Quit call them in
// the order they were added.
#include <functional>
#include <map>
#include <utility>

#include "framework/core/IApplicationLifecycle.h"

namespace TestSupport {

class FakeLifecycle final : public Pebblefen::Framework::Core::IApplicationLifecycle {
public:
    ListenerId AddOnApplicationDidStart(std::function<void()> h) override { return Add(start, std::move(h)); }
    void RemoveOnApplicationDidStart(ListenerId id) override { start.erase(id); }
    ListenerId AddOnApplicationPaused(std::function<void(bool)> h) override { return Add(paused, std::move(h)); }
    void RemoveOnApplicationPaused(ListenerId id) override { paused.erase(id); }
    ListenerId AddOnApplicationDidQuit(std::function<void()> h) override { return Add(quit, std::move(h)); }
    void RemoveOnApplicationDidQuit(ListenerId id) override { quit.erase(id); }
    ListenerId AddOnApplicationDidFocus(std::function<void(bool)> h) override { return Add(focus, std::move(h)); }
    void RemoveOnApplicationDidFocus(ListenerId id) override { focus.erase(id); }

    // Copies first: a handler may remove itself.
    void Pause(bool isPaused = true) {
        auto copy = paused;
        for (auto& [id, h] : copy) h(isPaused);
    }
    void Resume() { Pause(false); }
    void Focus(bool hasFocus) {
        auto copy = focus;
        for (auto& [id, h] : copy) h(hasFocus);
    }
    void Quit() {
        auto copy = quit;
        for (auto& [id, h] : copy) h();
    }
    std::size_t PauseListeners() const { return paused.size(); }

    std::map<ListenerId, std::function<void()>> start, quit;
    std::map<ListenerId, std::function<void(bool)>> paused, focus;

private:
    template <class M, class H>
    ListenerId Add(M& map, H h) {
        map.emplace(++last_, std::move(h));
        return last_;
    }
    ListenerId last_ = 0;
};

}  // namespace TestSupport
