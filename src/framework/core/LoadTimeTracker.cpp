/*
 * Measures named steps against one stopwatch and sends an analytics event at each step's start and
 * end. Initialize decides whether this run is measured; until then, and in runs not chosen,
 * StartEvent and EndEvent return at once. StartEvent stores the step's offset on the stopwatch,
 * and EndEvent looks it up, reports the difference with the device facts and version, and forgets
 * the step.
 */
#include "framework/core/LoadTimeTracker.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "framework/core/Versioning.h"
#include "platform/base/Log.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Core {

namespace {
// These helpers run while the delegating constructor builds its arguments, before the main
// constructor can check anything, so each tests its own pointer for null. The returned function
// shares ownership of the runtime and keeps it alive as long as the tracker holds it.
std::function<double()> MonotonicOf(const std::shared_ptr<Engine::Runtime>& runtime) {
    if (!runtime) throw std::invalid_argument("LoadTimeTracker needs the engine runtime");
    return [runtime] { return runtime->Clock().MonotonicSeconds(); };
}

// The device facts are copied once, at construction; end reports don't ask the device again.
DeviceReport ReportOf(const std::shared_ptr<Engine::DeviceInfo>& device) {
    if (!device) throw std::invalid_argument("LoadTimeTracker needs the device facts");
    return DeviceReport::From(*device);
}

// The text is fetched anew for each end report, not stored when the tracker is made.
std::function<std::string()> VersionTextOf(std::shared_ptr<Framework::Core::Versioning> versioning) {
    if (!versioning) throw std::invalid_argument("LoadTimeTracker needs the version facts");
    return [versioning = std::move(versioning)] { return versioning->GetVersionText(); };
}

// Two decimals, invariant: 1.234 -> "1.23".
std::string TwoDecimals(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}
}  // namespace

// Fills in the model, memory and processor count; the remaining fields keep their defaults, 0 or
// empty.
DeviceReport DeviceReport::From(const Engine::DeviceInfo& device) {
    DeviceReport report;
    report.DeviceModel = device.DeviceModel();
    report.SystemMemory = device.SystemMemorySize();
    report.ProcessorCount = device.ProcessorCount();
    return report;
}

// These names are sent as the analytics event names, so changing one changes what is reported.
const char* LoadTimeTracker::ToString(Events event) {
    return event == Events::LoadTimeStart ? "LoadTimeStart" : "LoadTimeEnd";
}

LoadTimeTracker::LoadTimeTracker(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                 std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                                 std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Engine::DeviceInfo> device,
                                 std::shared_ptr<Framework::Core::Versioning> versioning, std::function<double()> draw)
    : LoadTimeTracker(std::move(analyticsProvider), std::move(serverSettings), MonotonicOf(runtime), ReportOf(device),
                      std::move(draw), VersionTextOf(std::move(versioning))) {}

LoadTimeTracker::LoadTimeTracker(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                 std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                                 std::function<double()> monotonicSeconds, DeviceReport device,
                                 std::function<double()> draw, std::function<std::string()> versionText)
    : analyticsProvider_(std::move(analyticsProvider)),
      serverSettings_(std::move(serverSettings)),
      monotonicSeconds_(std::move(monotonicSeconds)),
      device_(std::move(device)),
      draw_(std::move(draw)),
      versionText_(std::move(versionText)) {
    // Tests the members, since the parameters have been moved from. An empty draw is refused here
    // too, which is how the other constructor's default argument ends in an exception.
    if (!analyticsProvider_ || !serverSettings_ || !monotonicSeconds_ || !draw_ || !versionText_)
        throw std::invalid_argument("LoadTimeTracker: a dependency is missing");
}

// The draw is taken even when measuring is switched off, so a seeded random source advances by the
// same amount either way. The comparison is strict: with a chance of 0 no run is chosen, and with
// 0.05 a draw of 0.04 is.
void LoadTimeTracker::Initialize() {
    const bool enabled = serverSettings_->PerfMonEnabled();
    // Compared as 32-bit floats, the chance's own precision.
    const float draw = static_cast<float>(draw_());
    isEnabled_ = enabled && draw < serverSettings_->PerfMonChance();
}

// Milliseconds since the first measured start, not since launch: a stopwatch started at 100.0 s
// and read at 101.5 s gives 1500. Callers get here only after the stopwatch is set, so the
// fallback of 0 doesn't come into play.
float LoadTimeTracker::ElapsedMilliseconds() const {
    return static_cast<float>((monotonicSeconds_() - stopwatchStart_.value_or(0.0)) * 1000.0);
}

void LoadTimeTracker::StartEvent(std::string_view key) {
    if (!isEnabled_) return;
    if (events_.find(key) != events_.end()) {
        Engine::Log::Warning("Already found start event for key " + std::string(key));
        return;
    }
    // Set once and then kept: the offsets already stored in events_ count from this moment, so
    // moving it would falsify the steps still running.
    if (!stopwatchStart_) stopwatchStart_ = monotonicSeconds_();
    events_.emplace(std::string(key), ElapsedMilliseconds());
    analyticsProvider_->SendEvent(ToString(Events::LoadTimeStart), {{"Step", std::string(key)}});
}

void LoadTimeTracker::EndEvent(std::string_view key) {
    if (!isEnabled_) return;
    auto it = events_.find(key);
    if (it == events_.end()) {
        Engine::Log::Error("No start event found for key " + std::string(key));
        return;
    }
    // A step stored at 250 ms and ended at 1484 ms gives 1.234 seconds, sent as "1.23". The
    // subtraction is done in double so that it adds no rounding of its own.
    const double duration = (static_cast<double>(ElapsedMilliseconds()) - static_cast<double>(it->second)) / 1000.0;
    analyticsProvider_->SendEvent(ToString(Events::LoadTimeEnd),
                                  {{"Step", std::string(key)},
                                   {"Duration", TwoDecimals(duration)},
                                   {"Version", versionText_()},
                                   {"DeviceModel", device_.DeviceModel},
                                   {"SystemMemory", std::to_string(device_.SystemMemory)},
                                   {"MaxTextureSize", std::to_string(device_.MaxTextureSize)},
                                   {"GraphicsDeviceName", device_.GraphicsDeviceName},
                                   {"ProcessorFreq", std::to_string(device_.ProcessorFreq)},
                                   {"ProcessorCount", std::to_string(device_.ProcessorCount)}});
    // Comes after the send: if sending throws, the step stays recorded as running.
    events_.erase(it);
}

}  // namespace Pebblefen::Framework::Core
