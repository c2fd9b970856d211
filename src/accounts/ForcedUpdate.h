#pragma once
// The update check: while the core settings allow popups, it compares the app's version with
// the remote "ForcedVersion" and "PromptVersion".
//  - Older than the forced version: a question with the single button "UPDATE_NOW", which does
//    not go away; asked again at every resume and every remote-settings update while it holds.
//  - Otherwise older than the prompt version, and more than 180 minutes since the last such
//    question in this run: the optional question (yes "DIALOG_YES", later "DIALOG_LATER"), at
//    the lowest priority. The time of the last one is kept in memory only, so a new start may
//    ask at once.
// Update opens the store page (Framework::Core::StorePage) through the URL opener. The first
// check comes from the game scene's start-up (GameMain), after it has set the icon.
#include <memory>
#include <optional>
#include <string>

#include "accounts/IAppUpdatePrompt.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class DeviceInfo;
class IUrlOpener;
class Sprite;
class SpriteLibrary;
}  // namespace Engine
namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class ICoreServerSettings;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class CoreSettings;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Accounts {

class ForcedUpdate final : public IAppUpdatePrompt, public Di::IDisposable {
public:
    static constexpr int OptionalPromptMinutes = 180;
    static constexpr int LowestPriority = -2147483647 - 1;

    using CoreSettingsSave = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;
    using Interfaces = Di::Interfaces<IAppUpdatePrompt, Di::IDisposable>;
    using Deps = Di::Deps<Framework::Core::ICoreServerSettings, Framework::Core::IApplicationLifecycle,
                          Core::ILocalizedTextProvider, CoreSettingsSave, Di::SignalBus, Framework::Core::ITimeProvider,
                          Engine::DeviceInfo, Engine::IUrlOpener, Di::Optional<Engine::SpriteLibrary>>;
    ForcedUpdate(std::shared_ptr<Framework::Core::ICoreServerSettings> settings,
                 std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                 std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<CoreSettingsSave> coreSettings,
                 std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Core::ITimeProvider> time,
                 std::shared_ptr<Engine::DeviceInfo> device, std::shared_ptr<Engine::IUrlOpener> urlOpener,
                 Di::Optional<Engine::SpriteLibrary> sprites = {});
    ~ForcedUpdate() override;
    ForcedUpdate(const ForcedUpdate&) = delete;
    ForcedUpdate& operator=(const ForcedUpdate&) = delete;

    void SetAppUpdateIcon(const std::string& sprite) override;
    void CheckForUpdate() override { ShowUpdatePrompt(); }
    void Dispose() override;

    void ShowUpdatePrompt();
    void OnFocus(bool isPaused);
    void DownloadUpdate();
    void CancelUpdate();

    const std::shared_ptr<Engine::Sprite>& AppUpdateIcon() const { return icon_; }

private:
    std::shared_ptr<Framework::Core::ICoreServerSettings> settings_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<CoreSettingsSave> coreSettings_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Engine::DeviceInfo> device_;
    std::shared_ptr<Engine::IUrlOpener> urlOpener_;
    std::shared_ptr<Engine::SpriteLibrary> sprites_;
    std::shared_ptr<Engine::Sprite> icon_;
    // The last optional question of this run; none yet.
    std::optional<Engine::UtcTime> lastUpdatePrompt_;
    std::uint64_t pauseListener_ = 0;
    std::uint64_t settingsListener_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Accounts
