#pragma once
// Reports the memory of the loaded sprite atlases and of the whole app: once on the first frame
// it ticks and then every 300 seconds of game time, and on every low-memory warning.
//
//   MemoryUsage {Type "Atlas", ...}         one per atlas of the atlas loader, in its order
//   MemoryUsage {Type "DynamicAtlas", ...}  one per streamed atlas that has loaded
//   MemoryUsage {Type "Total", ...}         the sums, the counts, the device and the app's memory
//   LowMemoryWarning {...}                  the sums of what was measured before (nothing is
//                                           measured anew), the warning's number this session
//
// "SessionTime" counts whole game seconds from the first tick (halves to the even neighbour).
#include <cstdint>
#include <memory>
#include <string>

#include "core/IAtlasCache.h"
#include "core/IDynamicSpriteAtlases.h"
#include "core/TextureMemoryUtil.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/LoadTimeTracker.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class DeviceInfo;
class Runtime;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class Versioning;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Core {

class MemoryMonitor final : public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    static constexpr float ReportIntervalSeconds = 300;

    using Deps = Di::Deps<Framework::Core::IAnalyticsProvider, IAtlasCache, Engine::Runtime, Engine::DeviceInfo,
                          Framework::Core::Versioning, Di::Optional<IDynamicSpriteAtlases>>;

    // The atlas cache is the atlas loader's (AtlasAssetLoader in the game's asset services).
    MemoryMonitor(std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                  std::shared_ptr<IAtlasCache> atlasAssetLoader, std::shared_ptr<Engine::Runtime> runtime,
                  std::shared_ptr<Engine::DeviceInfo> device, std::shared_ptr<Framework::Core::Versioning> versioning,
                  Di::Optional<IDynamicSpriteAtlases> dynamicAtlases = {});
    ~MemoryMonitor() override;
    MemoryMonitor(const MemoryMonitor&) = delete;
    MemoryMonitor& operator=(const MemoryMonitor&) = delete;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    int LowMemoryWarningCount() const { return lowMemoryWarningCount_; }

private:
    void LogMemoryUsage();
    void OnLowMemory();
    std::string SessionSeconds() const;

    std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider_;
    std::shared_ptr<IAtlasCache> atlasAssetLoader_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<IDynamicSpriteAtlases> dynamicAtlases_;
    std::shared_ptr<Framework::Core::Versioning> versioning_;
    // Each atlas is measured once for the monitor's life.
    Core::AtlasMemorySizes atlasSizes_;
    Framework::Core::DeviceReport device_;
    std::uint64_t lowMemoryListener_ = 0;
    float elapsedTime_ = 0;
    float sessionTime_ = 0;
    bool hasLoggedInitial_ = false;
    int lowMemoryWarningCount_ = 0;
};

}  // namespace Pebblefen::Core
