#pragma once
// The cross-promotions: the promotion file (PromoConfig.h) fetched from the remote setting
// "PromotionConfigUrl", again after every remote-settings update, and on a resume once
// "PromotionRefreshInterval" minutes (default 60) have passed since the last successful fetch.
//
// Each refresh makes the provider not ready until its fetch ends. A failed fetch ("PromoProvider
// GetConfig", the error logged) or a file that does not parse ("Error parsing promo config")
// leaves no promotions and keeps the time of the last success, so the next resume fetches again.
// A good file replaces the promotions, makes promotions available (never unset again: a later
// failure leaves none to show rather than falling back), stamps the time and raises
// OnConfigUpdated. Only http and https addresses are fetched; any other is a failed fetch, and
// the empty default means there is no file: no promotions, nothing logged as an error.
//
// Started with its container (the preload scene's global level), so the panel has something
// to show.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "accounts/PromoConfig.h"
#include "platform/async/Task.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class WebRequests;
}
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class IAsyncProcessor;
class ICoreServerSettings;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Accounts {

// Addresses of remote documents (the promotion file, its video) are fetched only over http(s).
bool IsRemoteDocumentUrl(const std::string& url);

class PromoProvider final : public Di::IInitializable, public Di::IDisposable {
public:
    using ListenerId = std::uint64_t;
    using Interfaces = Di::Interfaces<Di::IInitializable, Di::IDisposable>;
    using Deps = Di::Deps<Framework::Core::ITimeProvider, Framework::Core::IApplicationLifecycle,
                          Framework::Core::ICoreServerSettings, Framework::Core::IAsyncProcessor, Engine::WebRequests>;
    PromoProvider(std::shared_ptr<Framework::Core::ITimeProvider> time,
                  std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                  std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                  std::shared_ptr<Framework::Core::IAsyncProcessor> async, std::shared_ptr<Engine::WebRequests> web);
    ~PromoProvider() override;
    PromoProvider(const PromoProvider&) = delete;
    PromoProvider& operator=(const PromoProvider&) = delete;

    void Initialize() override;
    void Dispose() override;
    void Refresh();
    void OnPause(bool isPaused);

    // Null when there is none, or nothing was fetched yet.
    const PromoConfig* GetPromo(const std::string& promoId) const;
    bool HasPromotion(const std::string& promotionId) const;
    bool IsReady() const { return isReady_; }
    bool IsPromotionAvailable() const { return isPromotionAvailable_; }
    // The last successful fetch; none yet.
    const std::optional<Engine::UtcTime>& LastUpdated() const { return lastUpdated_; }
    int FetchCount() const { return fetches_; }

    ListenerId AddOnConfigUpdated(std::function<void()> handler);
    void RemoveOnConfigUpdated(ListenerId id);

private:
    Async::Task<void> GetConfig(std::string url, std::weak_ptr<char> alive);
    void Finish(std::optional<PromoConfigs> promotions);

    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings_;
    std::shared_ptr<Framework::Core::IAsyncProcessor> async_;
    std::shared_ptr<Engine::WebRequests> web_;
    std::optional<PromoConfigs> promotions_;
    std::optional<Engine::UtcTime> lastUpdated_;
    bool isReady_ = false;
    bool isPromotionAvailable_ = false;
    bool subscribed_ = false;
    int fetches_ = 0;
    std::uint64_t pauseListener_ = 0;
    std::uint64_t settingsListener_ = 0;
    std::map<ListenerId, std::function<void()>> onConfigUpdated_;
    ListenerId nextListener_ = 1;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Accounts
