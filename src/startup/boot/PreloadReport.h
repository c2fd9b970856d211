#pragma once
// The boot preloads' load report "AssetLoadBreakdown", for a sample of launches ("PerfMonEnabled"
// and a draw below "PerfMonChance"): the loading arm, the total, stall and longest-frame
// seconds, the frame count, the number of timed assets, the device's memory and the eight
// slowest assets ("Item1" .. "Item8" = "<file name>:<seconds>").
#include <memory>

#include "platform/di/Deps.h"
#include "startup/boot/BootServices.h"

namespace Pebblefen::Startup {

class PreloadReport {
public:
    static constexpr int BreakdownItems = 8;

    using Deps = Di::Deps<Framework::Ui::AddressableAssetLoader, IBootSettings, Framework::Core::IAnalyticsProvider,
                          Framework::Ui::BootLoadingPriority, IRandomSource, Engine::DeviceInfo>;
    PreloadReport(std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader,
                  std::shared_ptr<IBootSettings> serverSettings,
                  std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                  std::shared_ptr<Framework::Ui::BootLoadingPriority> bootLoadingPriority,
                  std::shared_ptr<IRandomSource> random, std::shared_ptr<Engine::DeviceInfo> device);

    void ReportAssetLoadBreakdown(double seconds, int frames, float stall, float maxFrame);

private:
    std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader_;
    std::shared_ptr<IBootSettings> serverSettings_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<Framework::Ui::BootLoadingPriority> bootLoadingPriority_;
    std::shared_ptr<IRandomSource> random_;
    std::shared_ptr<Engine::DeviceInfo> device_;
};

}  // namespace Pebblefen::Startup
