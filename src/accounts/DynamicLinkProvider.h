#pragma once
// Receives the links that open the game (IDynamicLinkProvider.h) once the player has agreed to
// the privacy policy: before that, nothing is read, recorded or announced. Then each link is
// recorded in the core settings record (a link already there goes back to New), saved at once,
// and announced. It does not route links: each consumer recognises its own.
//
// It also fetches the deep-link configuration document named by the remote setting
// "DynamicLinkConfigUrl" after every remote-settings update (nothing reads the configuration
// yet). Logs show links with their query values masked: a sign-in code is a secret.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/IDynamicLinkProvider.h"
#include "framework/core/IUserConsentService.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class IClock;
class Runtime;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IAsyncProcessor;
class ICloudStore;
class ICoreServerSettings;
class IExceptionHandler;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class CoreSettings;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Accounts {

// The deep-link configuration document; it holds nothing this game reads yet.
struct DynamicLinkConfiguration {};

class DynamicLinkProvider final : public IDynamicLinkProvider,
                                  public Framework::Core::IUserConsentService,
                                  public Di::IDisposable {
public:
    using CoreSettingsSave = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;
    using Deps =
        Di::Deps<CoreSettingsSave, Framework::Core::ICoreServerSettings, Framework::Core::ICloudStore,
                 Framework::Core::IExceptionHandler, Engine::Runtime, Engine::IClock, Framework::Core::IAsyncProcessor>;
    using Interfaces = Di::Interfaces<IDynamicLinkProvider, Framework::Core::IUserConsentService, Di::IDisposable>;

    DynamicLinkProvider(std::shared_ptr<CoreSettingsSave> coreSettings,
                        std::shared_ptr<Framework::Core::ICoreServerSettings> remoteSettings,
                        std::shared_ptr<Framework::Core::ICloudStore> cloudStore,
                        std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler,
                        std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Engine::IClock> clock,
                        std::shared_ptr<Framework::Core::IAsyncProcessor> async);
    ~DynamicLinkProvider() override;
    DynamicLinkProvider(const DynamicLinkProvider&) = delete;
    DynamicLinkProvider& operator=(const DynamicLinkProvider&) = delete;

    void ConsentGranted() override;
    DeepLinkSubscription OnDeepLink(std::function<void(const Uri&)> handler) override;
    const std::optional<Uri>& DeepLinkAbsoluteUrl() const override { return absoluteUrl_; }
    void ExternalLinkReceived(const Uri& uri) override;
    void Dispose() override;

    bool IsConsentGranted() const { return consented_; }
    // The last configuration that fetched and parsed, none before.
    const std::optional<DynamicLinkConfiguration>& LinkConfig() const { return linkConfig_; }
    // The fetch after a remote-settings update; nothing when the setting is empty.
    Async::Task<void> RefreshDynamicConfig();

private:
    void OnAppDeepLink(const std::string& url);
    void DynamicLinkReceived(const Uri& uri);

    std::shared_ptr<CoreSettingsSave> coreSettings_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> remoteSettings_;
    std::shared_ptr<Framework::Core::ICloudStore> cloudStore_;
    std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Framework::Core::IAsyncProcessor> async_;

    bool consented_ = false;
    std::optional<Uri> absoluteUrl_;
    std::optional<DynamicLinkConfiguration> linkConfig_;
    std::uint64_t appLinkListener_ = 0;
    std::uint64_t settingsListener_ = 0;
    struct Handler {
        std::uint64_t id;
        std::function<void(const Uri&)> fn;
    };
    std::shared_ptr<std::vector<Handler>> handlers_ = std::make_shared<std::vector<Handler>>();
    std::uint64_t nextHandler_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Accounts
