#pragma once
// The app-events SDK the Facebook provider reports through, over the backend's social SDK
// stand-in. The app's id is a setting (PEBBLEFEN_APP_EVENTS_APP_ID), never built in or logged;
// without it the SDK does not start and events go nowhere.
#include <memory>
#include <string>

#include "framework/core/IAppEventsSdk.h"
#include "platform/di/Deps.h"

namespace Backend {
class SocialSdk;
}

namespace Pebblefen::Core {

class SocialAppEventsSdk final : public Framework::Core::IAppEventsSdk {
public:
    static constexpr const char* AppIdVariable = "PEBBLEFEN_APP_EVENTS_APP_ID";

    using Deps = Di::Deps<Backend::SocialSdk>;
    explicit SocialAppEventsSdk(std::shared_ptr<Backend::SocialSdk> sdk);
    SocialAppEventsSdk(std::shared_ptr<Backend::SocialSdk> sdk, std::string appId);

    bool IsInitialized() const override;
    void Init(std::function<void()> done) override;
    void ActivateApp() override;
    void GetAppLink(std::function<void(std::string url)> answer) override;
    void FetchDeferredAppLink(std::function<void(std::string url)> answer) override;
    void LogAppEvent(std::string_view name, std::optional<float> amount, const Parameters& parameters) override;
    void LogPurchase(float amount, std::string_view currency, const Parameters& parameters) override;

private:
    std::shared_ptr<Backend::SocialSdk> sdk_;
    std::string appId_;
};

}  // namespace Pebblefen::Core
