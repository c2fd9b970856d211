#pragma once
// The application's own callbacks: start, pause and resume, focus, quit, deep links, low memory
// and a change of the audio output (a headset plugged in: the flag says the device changed).
// A window's events raise them, and so can tests and automation. Components hear pause, focus
// and quit through their hooks; services listen here.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

class ApplicationEvents {
public:
    using BoolListener = std::function<void(bool)>;

    explicit ApplicationEvents(Runtime& runtime) : runtime_(runtime) {}

    // The first frame of the run; raised once.
    void RaiseStart();
    void RaisePause(bool paused);
    void RaiseFocus(bool focused);
    void RaiseQuit();
    void RaiseDeepLink(const std::string& url);
    // The link the app is being started with (a cold start by link): kept as AbsoluteUrl, with
    // no listener told, as nobody listens yet.
    void SetLaunchUrl(const std::string& url) { absoluteUrl_ = url; }
    void RaiseLowMemory();
    void RaiseAudioConfigurationChanged(bool deviceWasChanged);

    bool HasStarted() const { return started_; }
    bool IsPaused() const { return paused_; }
    bool IsFocused() const { return focused_; }
    bool AudioPaused() const { return audioPaused_; }
    void SetAudioPaused(bool paused) { audioPaused_ = paused; }
    // The link the app was opened with (or the last one received).
    const std::string& AbsoluteUrl() const { return absoluteUrl_; }

    // Listener ids; remove with Remove(id).
    std::uint64_t OnStart(std::function<void()> l);
    std::uint64_t OnPause(BoolListener l);
    std::uint64_t OnFocus(BoolListener l);
    std::uint64_t OnQuit(std::function<void()> l);
    std::uint64_t OnDeepLink(std::function<void(const std::string&)> l);
    std::uint64_t OnLowMemory(std::function<void()> l);
    std::uint64_t OnAudioConfigurationChanged(BoolListener l);
    void Remove(std::uint64_t id);

private:
    template <class F>
    struct Entry {
        std::uint64_t id;
        F fn;
    };
    Runtime& runtime_;
    bool started_ = false, paused_ = false, focused_ = true, audioPaused_ = false, quitting_ = false;
    std::string absoluteUrl_;
    std::uint64_t nextId_ = 1;
    std::vector<Entry<BoolListener>> pause_, focus_, audioConfiguration_;
    std::vector<Entry<std::function<void()>>> start_, quit_, lowMemory_;
    std::vector<Entry<std::function<void(const std::string&)>>> deepLink_;
};

}  // namespace Engine
