#pragma once
// The engine: clocks, scenes, the frame loop and the main-thread scheduler of routines.
//
// One frame, in order:
//   1. queued scene loads and unloads are carried out (the first frame raises the app's start)
//   2. Input hooks (window events, automation)
//   3. fixed-rate steps: FixedUpdate on components, then fixed-step routines
//   4. Start on components that have not started, then Update
//   5. routines waiting for the frame, delays and conditions resume
//   6. Update hooks (containers tick their services here)
//   7. LateUpdate on components, then LateUpdate hooks (timers, then tweens)
//   8. Render hooks, then EndOfFrame hooks; objects destroyed this frame are released
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/engine/ApplicationEvents.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace Async {
class Scheduler;
}

namespace Engine {

enum class FramePhase : std::uint8_t { Input, Update, LateUpdate, Render, EndOfFrame };

class Runtime;

// Removes its hook when dropped.
class FrameHook {
public:
    FrameHook() = default;
    FrameHook(Runtime* r, std::uint64_t id) : runtime_(r), id_(id) {}
    FrameHook(FrameHook&& o) noexcept : runtime_(o.runtime_), id_(o.id_) { o.id_ = 0; }
    FrameHook& operator=(FrameHook&& o) noexcept;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;
    ~FrameHook() { Reset(); }
    void Reset();

private:
    Runtime* runtime_ = nullptr;
    std::uint64_t id_ = 0;
};

struct RuntimeOptions {
    // When set, every frame advances real and game time by exactly this (repeatable runs).
    std::optional<double> fixedFrameDelta;
    double fixedDeltaTime = 0.02;
};

class Runtime {
public:
    explicit Runtime(IClock& clock, RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    IClock& Clock() const { return clock_; }
    const Time& GetTime() const { return time_; }
    void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    void SetMaximumDeltaTime(double seconds) { time_.maximumDeltaTime = seconds; }
    // The frame rate a windowed run paces itself to (besides vsync); 0: as fast as it goes.
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps < 0 ? 0 : fps; }
    int TargetFrameRate() const { return targetFrameRate_; }
    SceneManager& Scenes() { return *scenes_; }
    ApplicationEvents& Application() { return app_; }
    Async::Scheduler& Scheduler() { return *scheduler_; }

    [[nodiscard]] FrameHook AddFrameHook(FramePhase phase, std::function<void()> fn, int order = 0);

    // Runs one frame; the delta comes from the clock, or the fixed frame delta when set.
    void RunFrame();
    // Runs one frame with an explicit delta (tests and automation).
    void RunFrame(double delta);
    // Runs frames until quit is requested or maxFrames ran (0 = no limit).
    void Run(std::uint64_t maxFrames = 0);

    void RequestQuit(int exitCode = 0);
    bool QuitRequested() const { return quitRequested_; }
    int ExitCode() const { return exitCode_; }

    // Destroys at once (hooks run, Refs test false); memory is released at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    bool InFrame() const { return inFrame_; }

private:
    friend class FrameHook;
    struct Hook {
        std::uint64_t id;
        FramePhase phase;
        int order;
        // Shared, so that running a hook keeps it alive without copying what it captured.
        std::shared_ptr<const std::function<void()>> fn;
        bool removed = false;
    };
    void RemoveHook(std::uint64_t id);
    void RunHooks(FramePhase phase);
    void CollectComponents();

    IClock& clock_;
    RuntimeOptions options_;
    Time time_;
    double lastMonotonic_ = -1;
    std::unique_ptr<SceneManager> scenes_;
    ApplicationEvents app_;
    std::unique_ptr<Async::Scheduler> scheduler_;
    std::vector<Hook> hooks_;
    std::uint64_t nextHookId_ = 1;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    bool inFrame_ = false;
    std::vector<std::shared_ptr<Component>> frameComponents_;
    std::vector<std::shared_ptr<Object>> graveyard_;
    int targetFrameRate_ = 0;
};

}  // namespace Engine
