/*
 * Turns the engine's application callbacks into events, with a separate handler list for each
 * kind. Adding a handler returns the id that the matching Remove method needs; an id belongs to
 * its own list and means nothing to the others. The engine callbacks raise the lists, and pause
 * and quit set the audio state first.
 */
#include "framework/core/ApplicationLifecycle.h"

#include <utility>

#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Core {

IApplicationLifecycle::ListenerId ApplicationLifecycle::AddOnApplicationDidStart(std::function<void()> handler) {
    return didStart_.Add(std::move(handler));
}
void ApplicationLifecycle::RemoveOnApplicationDidStart(ListenerId id) { didStart_.Remove(id); }

IApplicationLifecycle::ListenerId ApplicationLifecycle::AddOnApplicationPaused(std::function<void(bool)> handler) {
    return paused_.Add(std::move(handler));
}
void ApplicationLifecycle::RemoveOnApplicationPaused(ListenerId id) { paused_.Remove(id); }

IApplicationLifecycle::ListenerId ApplicationLifecycle::AddOnApplicationDidQuit(std::function<void()> handler) {
    return didQuit_.Add(std::move(handler));
}
void ApplicationLifecycle::RemoveOnApplicationDidQuit(ListenerId id) { didQuit_.Remove(id); }

IApplicationLifecycle::ListenerId ApplicationLifecycle::AddOnApplicationDidFocus(std::function<void(bool)> handler) {
    return didFocus_.Add(std::move(handler));
}
void ApplicationLifecycle::RemoveOnApplicationDidFocus(ListenerId id) { didFocus_.Remove(id); }

void ApplicationLifecycle::Start() { didStart_.Raise("ApplicationLifecycle.OnApplicationDidStart"); }

void ApplicationLifecycle::OnApplicationPause(bool paused) {
    // Set before the event, so handlers already find the audio paused or resumed.
    SetAudioPaused(paused);
    paused_.Raise("ApplicationLifecycle.OnApplicationPaused", paused);
}

void ApplicationLifecycle::OnApplicationFocus(bool focused) {
    didFocus_.Raise("ApplicationLifecycle.OnApplicationDidFocus", focused);
}

void ApplicationLifecycle::OnApplicationQuit() {
    // Quitting has no resume, so the flag is fixed at true.
    SetAudioPaused(true);
    didQuit_.Raise("ApplicationLifecycle.OnApplicationDidQuit");
}

void ApplicationLifecycle::SetAudioPaused(bool paused) {
    // Outside a scene the audio is left alone, but the caller still raises its event.
    if (GetScene()) GetRuntime().Application().SetAudioPaused(paused);
}

}  // namespace Pebblefen::Framework::Core
