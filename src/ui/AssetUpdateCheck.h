#pragma once
// The content update check of a running world: once a minute of game time it compares the
// content variant and version the remote settings name for this player version with the ones
// this boot loaded (exactly, case included). When they differ it asks the player, once at a
// time, whether to reload; Yes restarts the game from its boot scene, which fetches the new
// content; No asks again at the next check while they still differ.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Engine {
class ContentSystem;
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
}
namespace Pebblefen::Framework::Core {
class Versioning;
}

namespace Pebblefen::Ui {

class AtlasAssetLoader;
class IContentReload;

class AssetUpdateCheck final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr double CheckSeconds = 60.0;

    using Deps = Di::Deps<Di::SignalBus, Core::ILocalizedTextProvider, Data::GameData, Core::IServerSettings,
                          Framework::Core::Versioning, IContentReload, Engine::Timers, Async::Scheduler,
                          Di::Optional<Engine::ContentSystem>, Di::Optional<AtlasAssetLoader>>;
    AssetUpdateCheck(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Core::ILocalizedTextProvider> texts,
                     std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Core::IServerSettings> settings,
                     std::shared_ptr<Framework::Core::Versioning> versioning, std::shared_ptr<IContentReload> reload,
                     std::shared_ptr<Engine::Timers> timers, std::shared_ptr<Async::Scheduler> scheduler,
                     Di::Optional<Engine::ContentSystem> content = {}, Di::Optional<AtlasAssetLoader> atlases = {});
    ~AssetUpdateCheck() override;

    void Initialize() override;
    void Dispose() override;

    // The timer's call: one check, unless the question is open.
    void CheckForUpdates();
    // The question's answers (the debug menu calls DownloadUpdate itself).
    void DownloadUpdate();
    void CancelUpdate();

    bool UpdatesFound() const { return updatesFound_; }

private:
    void CheckForUpdatesNow();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Framework::Core::Versioning> versioning_;
    std::shared_ptr<IContentReload> reload_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::ContentSystem> content_;
    std::shared_ptr<AtlasAssetLoader> atlases_;
    std::shared_ptr<Engine::Timer> timer_;
    bool updatesFound_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Pebblefen::Ui
