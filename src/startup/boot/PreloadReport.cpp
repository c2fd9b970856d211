/*
 * Turns the loader's timings per asset and the caller's frame figures into one analytics event,
 * for a sample of boots. ReportAssetLoadBreakdown sorts the timings, applies the settings switch
 * and a random draw, and only then builds the parameters. It reads the timings as they stand at
 * the call, so it belongs after the preloads.
 */
#include "startup/boot/PreloadReport.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/PebblefenEvents.h"
#include "data/RandomUtil.h"
#include "framework/core/CompositeFormat.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "framework/ui/BootLoadingPriority.h"
#include "platform/engine/DeviceInfo.h"
#include "startup/IBootSettings.h"

namespace Pebblefen::Startup {

namespace {
// Fixed decimals with the invariant culture.
std::string Fixed(double value, int decimals) {
    // The format is built from the count: 1.234 with 2 decimals uses "F2" and gives "1.23".
    return Framework::Core::FormatArg(value).Format("F" + std::to_string(decimals));
}
}  // namespace

PreloadReport::PreloadReport(std::shared_ptr<Framework::Ui::AddressableAssetLoader> assetLoader,
                             std::shared_ptr<IBootSettings> serverSettings,
                             std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                             std::shared_ptr<Framework::Ui::BootLoadingPriority> bootLoadingPriority,
                             std::shared_ptr<IRandomSource> random, std::shared_ptr<Engine::DeviceInfo> device)
    : assetLoader_(std::move(assetLoader)),
      serverSettings_(std::move(serverSettings)),
      analyticsProvider_(std::move(analyticsProvider)),
      bootLoadingPriority_(std::move(bootLoadingPriority)),
      random_(std::move(random)),
      device_(device) {}

void PreloadReport::ReportAssetLoadBreakdown(double seconds, int frames, float stall, float maxFrame) {
    auto timings = assetLoader_->PreloadTimings();
    // Slowest first, which the item loop relies on as it stops after BreakdownItems entries. The
    // sort is stable, so assets with equal times keep the loader's order.
    std::stable_sort(timings.begin(), timings.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (!serverSettings_->PerfMonEnabled()) return;
    // The roll lies between 0 and 1 and must be below the chance: 0.25 sends about one boot in
    // four, 0 sends none.
    if (!(random_->RangeInclusive(0.0f, 1.0f) < serverSettings_->PerfMonChance())) return;
    // "Count" covers all timings, not just those listed as items. "MaxFrame" has three decimals,
    // as 0.034 would shrink to 0.03 with two. Without a device object "SystemMemory" is 0.
    Framework::Core::EventParameters p{{"Priority", bootLoadingPriority_->Arm()},
                                       {"Total", Fixed(seconds, 2)},
                                       {"Stall", Fixed(stall, 2)},
                                       {"MaxFrame", Fixed(maxFrame, 3)},
                                       {"Frames", std::to_string(frames)},
                                       {"Count", std::to_string(timings.size())},
                                       {"SystemMemory", std::to_string(device_ ? device_->SystemMemorySize() : 0)}};
    // If the slowest entry is ui/Shop.prefab at 1.234, "Item1" becomes "Shop:1.23": stem drops the
    // folder and the last extension. Fewer timings than BreakdownItems give fewer items.
    for (std::size_t i = 0; i < timings.size() && i < static_cast<std::size_t>(BreakdownItems); ++i)
        p.emplace_back("Item" + std::to_string(i + 1),
                       std::filesystem::path(timings[i].first).stem().string() + ":" + Fixed(timings[i].second, 2));
    analyticsProvider_->SendEvent(Core::ToString(Core::PebblefenEvents::AssetLoadBreakdown), p);
}

}  // namespace Pebblefen::Startup
