/*
 * Measures the loaded sprite atlases and sends the figures as analytics events. Tick drives the
 * regular report in LogMemoryUsage, while the engine's low-memory callback drives OnLowMemory;
 * both walk the loader's cache first and the streamed atlases second. They share atlasSizes_,
 * handed to the calculating call in the report and to the cached lookup in the warning. Initialize
 * resets the clocks and subscribes to the callback, and Dispose, which the destructor also runs,
 * unsubscribes.
 */
#include "core/MemoryMonitor.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/DeviceMemoryUtil.h"
#include "core/PebblefenEvents.h"
#include "core/TextureMemoryUtil.h"
#include "framework/core/Versioning.h"
#include "framework/ui/SpriteAtlas.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Core {
namespace {
using Core::PebblefenEvents;
using Core::TextureMemoryUtil;
using Framework::Core::EventParameters;

// The null test sits here because device_ is built in the initializer list, before the
// constructor's body could check the pointer it dereferences.
Framework::Core::DeviceReport ReportOf(const std::shared_ptr<Engine::DeviceInfo>& device) {
    if (!device) throw std::invalid_argument("MemoryMonitor needs the device facts");
    return Framework::Core::DeviceReport::From(*device);
}

}  // namespace

MemoryMonitor::MemoryMonitor(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                             std::shared_ptr<IAtlasCache> atlasAssetLoader, std::shared_ptr<Engine::Runtime> runtime,
                             std::shared_ptr<Engine::DeviceInfo> device,
                             std::shared_ptr<Framework::Core::Versioning> versioning,
                             Di::Optional<IDynamicSpriteAtlases> dynamicAtlases)
    : analyticsProvider_(std::move(analyticsProvider)),
      atlasAssetLoader_(std::move(atlasAssetLoader)),
      runtime_(std::move(runtime)),
      dynamicAtlases_(dynamicAtlases.Shared()),
      versioning_(std::move(versioning)),
      device_(ReportOf(device)) {
    // The streamed atlases are left out of this check because they are optional; each use tests
    // dynamicAtlases_ first. The device was already checked by ReportOf.
    if (!analyticsProvider_ || !atlasAssetLoader_ || !runtime_ || !versioning_)
        throw std::invalid_argument(
            "MemoryMonitor needs analytics, the atlas loader, the engine runtime and the "
            "version facts");
}

// The low-memory callback captures this, so it has to be removed before the monitor goes away.
MemoryMonitor::~MemoryMonitor() { Dispose(); }

// Starts a new session: the clocks and the warning count return to zero, and the next Tick reports
// at once.
void MemoryMonitor::Initialize() {
    elapsedTime_ = 0;
    sessionTime_ = 0;
    hasLoggedInitial_ = false;
    lowMemoryWarningCount_ = 0;
    // Zero stands for "not subscribed". A repeated Initialize therefore resets the counters
    // without adding a second callback, which would count each warning twice.
    if (lowMemoryListener_ == 0) lowMemoryListener_ = runtime_->Application().OnLowMemory([this] { OnLowMemory(); });
}

void MemoryMonitor::Dispose() {
    if (lowMemoryListener_ == 0) return;
    runtime_->Application().Remove(lowMemoryListener_);
    // Back to zero, so another Dispose returns early and a later Initialize can subscribe again.
    lowMemoryListener_ = 0;
}

void MemoryMonitor::Tick() {
    if (!hasLoggedInitial_) {
        // The first report goes out at once; no time is counted on this frame.
        LogMemoryUsage();
        hasLoggedInitial_ = true;
        return;
    }
    const auto delta = static_cast<float>(runtime_->GetTime().deltaTime);
    elapsedTime_ += delta;
    sessionTime_ += delta;
    // The clock restarts from zero and drops any overshoot: at 299.9 a frame of 0.3 seconds gives
    // 300.2, a report goes out, and the next one needs a full 300 seconds again. sessionTime_
    // keeps running.
    if (elapsedTime_ >= ReportIntervalSeconds) {
        LogMemoryUsage();
        elapsedTime_ = 0;
    }
}

// A session time of 2.5 gives "2" and 3.5 gives "4".
std::string MemoryMonitor::SessionSeconds() const {
    // The default rounding mode sends halves to the even neighbour.
    return std::to_string(static_cast<long long>(std::nearbyint(sessionTime_)));
}

// Sends one event per atlas and then the total. Version and session time are read once at the top,
// so every event of one report carries the same values.
void MemoryMonitor::LogMemoryUsage() {
    const std::string version = versioning_->GetVersionText();
    const std::string session = SessionSeconds();
    std::int64_t totalBytes = 0;
    std::size_t totalSprites = 0;
    // Measures one atlas, adds it to the running sums and sends its event. The sums are captured
    // by reference, so the total event must come after both loops.
    auto report = [&](const char* type, const std::string& name, const Framework::Ui::SpriteAtlas& atlas) {
        const std::int64_t bytes = TextureMemoryUtil::CalculateAtlasMemorySize(&atlas, atlasSizes_);
        totalBytes += bytes;
        totalSprites += atlas.SpriteCount();
        analyticsProvider_->SendEvent(ToString(PebblefenEvents::MemoryUsage),
                                      EventParameters{{"Type", type},
                                                      {"Version", version},
                                                      {"SessionTime", session},
                                                      {"AtlasName", name},
                                                      {"MemoryBytes", std::to_string(bytes)},
                                                      {"MemoryFormatted", TextureMemoryUtil::FormatBytes(bytes)},
                                                      {"SpriteCount", std::to_string(atlas.SpriteCount())},
                                                      {"DeviceModel", device_.DeviceModel}});
    };

    const auto& cache = atlasAssetLoader_->AtlasCache();
    for (const auto& [name, atlas] : cache)
        if (atlas) report("Atlas", name, *atlas);

    // Counts only the entries that hold an atlas, whereas AtlasCount below is the full size of the
    // loader's cache.
    std::size_t dynamicCount = 0;
    if (dynamicAtlases_) {
        for (const auto& [address, atlas] : dynamicAtlases_->LoadedAtlases()) {
            if (!atlas) continue;
            report("DynamicAtlas", address, *atlas);
            ++dynamicCount;
        }
    }

    // Read once, so that the byte count and its formatted text describe the same moment.
    const std::int64_t appMemory = Core::DeviceMemoryUtil::GetAppMemoryBytes();
    analyticsProvider_->SendEvent(ToString(PebblefenEvents::MemoryUsage),
                                  EventParameters{{"Type", "Total"},
                                                  {"Version", version},
                                                  {"SessionTime", session},
                                                  {"MemoryBytes", std::to_string(totalBytes)},
                                                  {"MemoryFormatted", TextureMemoryUtil::FormatBytes(totalBytes)},
                                                  {"AtlasCount", std::to_string(cache.size())},
                                                  {"DynamicAtlasCount", std::to_string(dynamicCount)},
                                                  {"SpriteCount", std::to_string(totalSprites)},
                                                  {"DeviceModel", device_.DeviceModel},
                                                  {"SystemMemory", std::to_string(device_.SystemMemory)},
                                                  {"AppMemoryBytes", std::to_string(appMemory)},
                                                  {"AppMemoryFormatted", TextureMemoryUtil::FormatBytes(appMemory)}});
}

// Sends a single event with sums and no event per atlas. Sizes come from the cached lookup, but
// sprites are counted directly on every atlas present, whether or not its size was measured
// earlier.
void MemoryMonitor::OnLowMemory() {
    // Raised before sending, so the first warning after Initialize carries WarningCount 1.
    ++lowMemoryWarningCount_;
    std::int64_t atlasBytes = 0;
    std::size_t sprites = 0;
    const auto& cache = atlasAssetLoader_->AtlasCache();
    for (const auto& [name, atlas] : cache) {
        if (!atlas) continue;
        atlasBytes += TextureMemoryUtil::GetCachedAtlasMemorySize(atlas.get(), atlasSizes_);
        sprites += atlas->SpriteCount();
    }
    std::size_t dynamicCount = 0;
    if (dynamicAtlases_) {
        for (const auto& [address, atlas] : dynamicAtlases_->LoadedAtlases()) {
            // Null entries add neither bytes, sprites nor to the count, as in the regular report.
            if (!atlas) continue;
            atlasBytes += TextureMemoryUtil::GetCachedAtlasMemorySize(atlas.get(), atlasSizes_);
            sprites += atlas->SpriteCount();
            ++dynamicCount;
        }
    }
    const std::int64_t appMemory = Core::DeviceMemoryUtil::GetAppMemoryBytes();
    analyticsProvider_->SendEvent(ToString(PebblefenEvents::LowMemoryWarning),
                                  EventParameters{{"Version", versioning_->GetVersionText()},
                                                  {"SessionTime", SessionSeconds()},
                                                  {"WarningCount", std::to_string(lowMemoryWarningCount_)},
                                                  {"AtlasMemoryBytes", std::to_string(atlasBytes)},
                                                  {"AtlasMemoryFormatted", TextureMemoryUtil::FormatBytes(atlasBytes)},
                                                  {"AtlasCount", std::to_string(cache.size())},
                                                  {"DynamicAtlasCount", std::to_string(dynamicCount)},
                                                  {"SpriteCount", std::to_string(sprites)},
                                                  {"DeviceModel", device_.DeviceModel},
                                                  {"SystemMemory", std::to_string(device_.SystemMemory)},
                                                  {"AppMemoryBytes", std::to_string(appMemory)},
                                                  {"AppMemoryFormatted", TextureMemoryUtil::FormatBytes(appMemory)}});
}

}  // namespace Pebblefen::Core
