/*
 * Keeps the application's state and passes its events on to components and listeners. The pause,
 * focus and quit calls record the new state, walk the active components of the loaded scenes, then
 * call the listeners; the other events go to listeners only. Registering returns an id from one
 * counter shared by the lists, which Remove takes back.
 */
#include "platform/engine/ApplicationEvents.h"

#include <algorithm>

#include "platform/base/Guarded.h"
#include "platform/engine/Runtime.h"

namespace Engine {
namespace {
template <class List, class... A>
void Raise(const List& list, const char* what, A&&... args) {
    // A listener removed during the round is still called from this copy; one added is first
    // called at the next raise.
    auto copy = list;  // listeners may remove themselves
    for (auto& e : copy) Guarded(what, [&] { e.fn(args...); });
}

template <class Fn>
void ForEachComponent(Runtime& r, Fn fn) {
    for (auto* scene : r.Scenes().LoadedScenes())
        for (auto& root : std::vector(scene->Roots()))
            root->Visit(
                [&](const GameObject& o) {
                    // A hook may add or remove components, so the loop runs over a copy. The check
                    // right before the call skips one that an earlier hook has disabled.
                    for (auto& c : std::vector(o.Components()))
                        if (c->IsActiveAndEnabled()) fn(*c);
                    return true;
                },
                false);
}
}  // namespace

void ApplicationEvents::RaiseStart() {
    if (started_) return;
    // Set before the listeners run, so one that raises start again returns at once. A listener
    // registered after this is not called.
    started_ = true;
    Raise(start_, "application start listener");
}

void ApplicationEvents::RaisePause(bool paused) {
    paused_ = paused;
    ForEachComponent(runtime_,
                     [&](Component& c) { Guarded("OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
    Raise(pause_, "application pause listener", paused);
}

void ApplicationEvents::RaiseFocus(bool focused) {
    focused_ = focused;
    ForEachComponent(runtime_,
                     [&](Component& c) { Guarded("OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
    Raise(focus_, "application focus listener", focused);
}

void ApplicationEvents::RaiseQuit() {
    if (quitting_) return;
    // Not reset here, so a second quit, even one raised from a hook, does nothing.
    quitting_ = true;
    ForEachComponent(runtime_, [&](Component& c) { Guarded("OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    Raise(quit_, "application quit listener");
}

void ApplicationEvents::RaiseDeepLink(const std::string& url) {
    absoluteUrl_ = url;
    Raise(deepLink_, "deep link listener", url);
}

void ApplicationEvents::RaiseLowMemory() { Raise(lowMemory_, "low memory listener"); }

void ApplicationEvents::RaiseAudioConfigurationChanged(bool deviceWasChanged) {
    Raise(audioConfiguration_, "audio configuration listener", deviceWasChanged);
}

std::uint64_t ApplicationEvents::OnStart(std::function<void()> l) {
    // Ids start at 1: a first OnStart returns 1, an OnPause after it 2.
    start_.push_back({nextId_, std::move(l)});
    return nextId_++;
}
std::uint64_t ApplicationEvents::OnPause(BoolListener l) {
    pause_.push_back({nextId_, std::move(l)});
    return nextId_++;
}
std::uint64_t ApplicationEvents::OnFocus(BoolListener l) {
    focus_.push_back({nextId_, std::move(l)});
    return nextId_++;
}
std::uint64_t ApplicationEvents::OnQuit(std::function<void()> l) {
    quit_.push_back({nextId_, std::move(l)});
    return nextId_++;
}
std::uint64_t ApplicationEvents::OnDeepLink(std::function<void(const std::string&)> l) {
    deepLink_.push_back({nextId_, std::move(l)});
    return nextId_++;
}
std::uint64_t ApplicationEvents::OnLowMemory(std::function<void()> l) {
    lowMemory_.push_back({nextId_, std::move(l)});
    return nextId_++;
}
std::uint64_t ApplicationEvents::OnAudioConfigurationChanged(BoolListener l) {
    audioConfiguration_.push_back({nextId_, std::move(l)});
    return nextId_++;
}

void ApplicationEvents::Remove(std::uint64_t id) {
    // Ids are unique across the lists, so at most one entry goes; an unknown id changes nothing.
    auto drop = [id](auto& list) { std::erase_if(list, [id](auto& e) { return e.id == id; }); };
    drop(start_);
    drop(pause_);
    drop(focus_);
    drop(quit_);
    drop(deepLink_);
    drop(lowMemory_);
    drop(audioConfiguration_);
}

}  // namespace Engine
