#pragma once
// The app's start, pause, resume, focus and quit as events: a component on its own scene object
// ("Lifecycle") that hears the engine's application callbacks. The app-wide and the global
// container each have one, and each raises its own events for every engine callback.
//
//   start (the component's first frame)  OnApplicationDidStart
//   pause / resume                       global audio pause := flag, then OnApplicationPaused(flag)
//   quit                                 global audio pause := true, then OnApplicationDidQuit
//   focus gained / lost                  OnApplicationDidFocus(flag)
//
// Handlers run in the order they were added. A handler that throws is logged at the exception
// level and the handlers after it still run: a failing pause handler must not keep the save
// managers behind it from flushing.
#include "framework/core/EventHandlers.h"
#include "framework/core/IApplicationLifecycle.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Framework::Core {

class ApplicationLifecycle final : public Engine::Component, public IApplicationLifecycle {
public:
    static constexpr const char* kObjectName = "Lifecycle";

    ListenerId AddOnApplicationDidStart(std::function<void()> handler) override;
    void RemoveOnApplicationDidStart(ListenerId id) override;
    ListenerId AddOnApplicationPaused(std::function<void(bool isPaused)> handler) override;
    void RemoveOnApplicationPaused(ListenerId id) override;
    ListenerId AddOnApplicationDidQuit(std::function<void()> handler) override;
    void RemoveOnApplicationDidQuit(ListenerId id) override;
    ListenerId AddOnApplicationDidFocus(std::function<void(bool hasFocus)> handler) override;
    void RemoveOnApplicationDidFocus(ListenerId id) override;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void SetAudioPaused(bool paused);

    Framework::Core::EventHandlers<> didStart_;
    Framework::Core::EventHandlers<bool> paused_;
    Framework::Core::EventHandlers<> didQuit_;
    Framework::Core::EventHandlers<bool> didFocus_;
};

}  // namespace Pebblefen::Framework::Core
