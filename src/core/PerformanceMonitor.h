#pragma once
// A histogram of frame times on a sampled share of devices, sent once a minute: one
// "Performance" event per distinct frame time in whole milliseconds ({FrameTime "16", Count
// "3540", and the device facts}), after which the histogram starts empty again.
//
// Whether this device samples is decided once, when the game scene starts: "PerfMonEnabled" and
// a draw in [0, 1) below "PerfMonChance", or the device model listed exactly in the
// comma-separated "PerfMonDeviceOverrides", whatever the other two say. A later change of the
// settings counts from the next game scene.
#include <cstdint>
#include <map>
#include <memory>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/LoadTimeTracker.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class DeviceInfo;
class IRandomSource;
class Runtime;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class Versioning;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Core {
using Engine::IRandomSource;
}

namespace Pebblefen::Core {

class PerformanceMonitor final : public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    using Deps = Di::Deps<Framework::Core::IAnalyticsProvider, Framework::Core::IntervalTimers,
                          Framework::Core::ICoreServerSettings, Engine::Runtime, Engine::DeviceInfo, IRandomSource,
                          Framework::Core::Versioning>;

    PerformanceMonitor(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                       std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers,
                       std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                       std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Engine::DeviceInfo> device,
                       std::shared_ptr<IRandomSource> random, std::shared_ptr<Framework::Core::Versioning> versioning);
    ~PerformanceMonitor() override;
    PerformanceMonitor(const PerformanceMonitor&) = delete;
    PerformanceMonitor& operator=(const PerformanceMonitor&) = delete;

    void Initialize() override;
    // Counts this frame's game-time delta, when this device samples.
    void Tick() override;
    // Stops the minute reports: the timers outlive the game scene.
    void Dispose() override;

    bool IsEnabled() const { return isEnabled_; }
    // Frames per whole-millisecond frame time since the last report.
    const std::map<int, std::int64_t>& Histogram() const { return histogram_; }

private:
    void RecordFrameRate();
    void LogHistogram();

    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Framework::Core::IntervalTimers> intervalTimers_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<IRandomSource> random_;
    std::shared_ptr<Framework::Core::Versioning> versioning_;
    Framework::Core::DeviceReport device_;
    std::uint64_t minuteListener_ = 0;
    float totalFrameTime_ = 0;
    std::int64_t totalFrames_ = 0;
    std::map<int, std::int64_t> histogram_;
    bool isEnabled_ = false;
};

}  // namespace Pebblefen::Core
