#pragma once
// Times the named start-up steps ("Bootstrap", "Authentication", "LoadWorld", ...) and reports
// each step's start and end as the analytics events "LoadTimeStart" and "LoadTimeEnd", for a
// random sample of launches: "PerfMonEnabled" and a draw in [0, 1] below "PerfMonChance"
// (about one launch in twenty with the defaults), decided once when the container starts.
//
//   StartEvent("AssetLoad")   LoadTimeStart {Step}
//   EndEvent("AssetLoad")     LoadTimeEnd {Step, Duration "1.23" (seconds), Version, DeviceModel,
//                             SystemMemory, MaxTextureSize, GraphicsDeviceName, ProcessorFreq,
//                             ProcessorCount}; the step may then be timed again
//
// Unbalanced calls only log: a second start of a running step is a warning (the first start
// stays), an end without a start an error. Launches that are not sampled send and log nothing.
// The events go straight to the facade, without session stamps.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/Versioning.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class DeviceInfo;
class Runtime;
}  // namespace Engine

namespace Pebblefen::Framework::Core {

// The device facts an end report carries. Facts the platform does not give are 0 (numbers) or
// empty (the graphics device's name).
struct DeviceReport {
    std::string DeviceModel;
    int SystemMemory = 0;  // megabytes
    int MaxTextureSize = 0;
    std::string GraphicsDeviceName;
    int ProcessorFreq = 0;  // megahertz
    int ProcessorCount = 0;

    static DeviceReport From(const Engine::DeviceInfo& device);
};

class LoadTimeTracker final : public Di::IInitializable {
public:
    enum class Events { LoadTimeStart = 0, LoadTimeEnd = 1 };
    static const char* ToString(Events event);

    using Deps = Di::Deps<Framework::Core::IAnalyticsProvider, Framework::Core::ICoreServerSettings, Engine::Runtime,
                          Engine::DeviceInfo, Framework::Core::Versioning>;

    // The stopwatch runs on the engine clock's monotonic time; the end reports carry the
    // version text. `draw` (a uniform number in [0, 1]) comes from the game's random source,
    // so a seeded run samples alike: the installers bind the tracker FromMethod and pass it
    // after the listed dependencies (Container::Instantiate); without it the tracker refuses
    // to be made.
    LoadTimeTracker(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                    std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Engine::DeviceInfo> device,
                    std::shared_ptr<Framework::Core::Versioning> versioning, std::function<double()> draw = {});
    // monotonicSeconds: the stopwatch's clock; versionText: the "Version" of the end reports.
    LoadTimeTracker(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                    std::function<double()> monotonicSeconds, DeviceReport device, std::function<double()> draw,
                    std::function<std::string()> versionText);

    void Initialize() override;
    void StartEvent(std::string_view key);
    void EndEvent(std::string_view key);

    bool IsEnabled() const { return isEnabled_; }

private:
    float ElapsedMilliseconds() const;

    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings_;
    std::function<double()> monotonicSeconds_;
    DeviceReport device_;
    std::function<double()> draw_;
    std::function<std::string()> versionText_;
    bool isEnabled_ = false;
    std::map<std::string, float, std::less<>> events_;  // step -> start, stopwatch milliseconds
    std::optional<double> stopwatchStart_;              // monotonic seconds; set at the first start
};

}  // namespace Pebblefen::Framework::Core
