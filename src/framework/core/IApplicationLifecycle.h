#pragma once
// The app's start, pause, resume, quit and focus as events. Handlers run on the main thread in
// the order they were added; the id returned by an Add is what its Remove takes (ids are never
// 0, and removing an id twice, or one that was never given, does nothing). A handler may remove
// itself while it runs.
#include <cstdint>
#include <functional>

namespace Pebblefen::Framework::Core {

class IApplicationLifecycle {
public:
    using ListenerId = std::uint64_t;

    virtual ~IApplicationLifecycle() = default;

    // The lifecycle component's first frame.
    virtual ListenerId AddOnApplicationDidStart(std::function<void()> handler) = 0;
    virtual void RemoveOnApplicationDidStart(ListenerId id) = 0;
    // true when the app goes to the background, false when it comes back.
    virtual ListenerId AddOnApplicationPaused(std::function<void(bool isPaused)> handler) = 0;
    virtual void RemoveOnApplicationPaused(ListenerId id) = 0;
    virtual ListenerId AddOnApplicationDidQuit(std::function<void()> handler) = 0;
    virtual void RemoveOnApplicationDidQuit(ListenerId id) = 0;
    // true when the app gains focus, false when it loses it.
    virtual ListenerId AddOnApplicationDidFocus(std::function<void(bool hasFocus)> handler) = 0;
    virtual void RemoveOnApplicationDidFocus(ListenerId id) = 0;
};

}  // namespace Pebblefen::Framework::Core
