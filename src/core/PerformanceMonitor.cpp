/*
 * Collects frame times in a histogram of whole milliseconds and sends it to analytics every
 * minute. Initialize decides whether this device takes part and subscribes LogHistogram to the
 * minute timer; Tick feeds RecordFrameRate, and LogHistogram sends the buckets and empties them.
 * isEnabled_ guards both ends, so a device that is not chosen keeps its timer listener but records
 * and sends nothing. Dispose, which the destructor also runs, removes the listener.
 */
#include "core/PerformanceMonitor.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "core/PebblefenEvents.h"
#include "framework/core/IntervalTimers.h"
#include "framework/core/Versioning.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Core {
namespace {
using Framework::Core::EventParameters;

// Checks for null here because device_ is initialized before the constructor's body runs.
Framework::Core::DeviceReport ReportOf(const std::shared_ptr<Engine::DeviceInfo>& device) {
    if (!device) throw std::invalid_argument("PerformanceMonitor needs the device facts");
    return Framework::Core::DeviceReport::From(*device);
}

// Cut at every comma, nothing trimmed: an empty list is one empty piece, which names no model.
bool ListsModel(std::string_view overrides, std::string_view model) {
    // The match is exact: "A, B" yields the pieces "A" and " B", so the model "B" is not found in
    // it.
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = overrides.find(',', start);
        // Without a further comma the length is npos, and substr takes the rest of the list.
        const std::string_view piece = overrides.substr(start, comma == std::string_view::npos ? comma : comma - start);
        // An empty model is ruled out, as it would otherwise match an empty piece such as the one
        // in "A,,B".
        if (piece == model && !model.empty()) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}
}  // namespace

PerformanceMonitor::PerformanceMonitor(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                       std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers,
                                       std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                                       std::shared_ptr<Engine::Runtime> runtime,
                                       std::shared_ptr<Engine::DeviceInfo> device,
                                       std::shared_ptr<IRandomSource> random,
                                       std::shared_ptr<Framework::Core::Versioning> versioning)
    : analyticsProvider_(std::move(analyticsProvider)),
      intervalTimers_(std::move(intervalTimers)),
      serverSettings_(std::move(serverSettings)),
      runtime_(std::move(runtime)),
      random_(std::move(random)),
      versioning_(std::move(versioning)),
      device_(ReportOf(device)) {
    if (!analyticsProvider_ || !intervalTimers_ || !serverSettings_ || !runtime_ || !random_ || !versioning_)
        throw std::invalid_argument(
            "PerformanceMonitor needs analytics, the interval timers, the settings, the "
            "engine runtime, a random source and the version facts");
}

PerformanceMonitor::~PerformanceMonitor() { Dispose(); }

void PerformanceMonitor::Initialize() {
    // Zero means not subscribed, so a repeated Initialize decides afresh without adding a second
    // listener.
    if (minuteListener_ == 0) minuteListener_ = intervalTimers_->AddOnOneMinute([this] { LogHistogram(); });
    const bool enabled = serverSettings_->PerfMonEnabled();
    const float chance = serverSettings_->PerfMonChance();
    const float draw = random_->RangeInclusive(0.0f, 1.0f);
    // With a chance of 0.25 a draw of 0.1 enables monitoring and a draw of 0.25 does not; a chance
    // of 0 never does. The result holds until Initialize runs again.
    isEnabled_ = enabled && draw < chance;
    // Comes after the draw so that a listed model is monitored even when the setting is off or the
    // draw failed.
    if (ListsModel(serverSettings_->PerfMonDeviceOverrides(), device_.DeviceModel)) isEnabled_ = true;
}

// The timer callback captures this, so it must be removed before the monitor is destroyed.
void PerformanceMonitor::Dispose() {
    if (minuteListener_ == 0) return;
    intervalTimers_->RemoveOnOneMinute(minuteListener_);
    minuteListener_ = 0;
}

void PerformanceMonitor::Tick() {
    if (!isEnabled_) return;
    ++totalFrames_;
    totalFrameTime_ += static_cast<float>(runtime_->GetTime().deltaTime);
    RecordFrameRate();
}

void PerformanceMonitor::RecordFrameRate() {
    // Tick has just counted a frame, so the divisor is at least 1. The cast truncates: one frame
    // of 0.0167 seconds lands in bucket 16.
    const int milliseconds = static_cast<int>(totalFrameTime_ / static_cast<float>(totalFrames_) * 1000.0f);
    ++histogram_[milliseconds];
    // Both totals restart after every sample, so each bucket entry stands for one frame.
    totalFrameTime_ = 0;
    totalFrames_ = 0;
}

void PerformanceMonitor::LogHistogram() {
    if (!isEnabled_) return;
    Engine::Log::Info(device_.DeviceModel);
    const std::string version = versioning_->GetVersionText();
    // Sends one event per distinct frame time; an empty histogram sends none.
    for (const auto& [frameTime, count] : histogram_) {
        analyticsProvider_->SendEvent(ToString(Core::PebblefenEvents::Performance),
                                      EventParameters{{"Version", version},
                                                      {"FrameTime", std::to_string(frameTime)},
                                                      {"Count", std::to_string(count)},
                                                      {"DeviceModel", device_.DeviceModel},
                                                      {"SystemMemory", std::to_string(device_.SystemMemory)},
                                                      {"MaxTextureSize", std::to_string(device_.MaxTextureSize)},
                                                      {"GraphicsDeviceName", device_.GraphicsDeviceName},
                                                      {"ProcessorFreq", std::to_string(device_.ProcessorFreq)},
                                                      {"ProcessorCount", std::to_string(device_.ProcessorCount)}});
    }
    // Cleared after sending, so each batch covers only the frames since the previous one.
    histogram_.clear();
}

}  // namespace Pebblefen::Core
