#pragma once
// The app-events SDK's wrapper, a consent service: nothing happens before the player agrees to
// the privacy policy. Then the SDK starts once, and on its start and every later focus gain the
// app is activated, the app links are fetched (and logged; nothing is sent), and the events
// queued so far go out in order. Events logged before the SDK has started wait in the queues.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/IAppEventsSdk.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IUserConsentService.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {

class AppEventsProvider final : public IUserConsentService {
public:
    using Deps = Di::Deps<IAppEventsSdk, IApplicationLifecycle>;
    using Interfaces = Di::Interfaces<IUserConsentService>;

    AppEventsProvider(std::shared_ptr<IAppEventsSdk> sdk, std::shared_ptr<IApplicationLifecycle> lifecycleEvents);
    ~AppEventsProvider() override;
    AppEventsProvider(const AppEventsProvider&) = delete;
    AppEventsProvider& operator=(const AppEventsProvider&) = delete;

    void ConsentGranted() override;

    void LogAppEvent(std::string_view name, std::optional<float> amount, const IAppEventsSdk::Parameters& parameters);
    void LogPurchase(float amount, std::string_view currency, const IAppEventsSdk::Parameters& parameters);

    bool IsInited() const { return inited_; }
    bool IsConsentGranted() const { return consentGranted_; }
    std::size_t QueuedCount() const { return queuedAppEvents_.size() + queuedPurchaseEvents_.size(); }

    // The app-link answer: empty is ignored, an absolute address is logged with its parts, anything
    // else is logged as an error.
    static void HandleAppLink(const std::string& url);

private:
    struct QueuedAppEvent {
        std::string nameOrCurrency;
        std::optional<float> amount;
        IAppEventsSdk::Parameters parameters;
    };
    void OnInitComplete();
    void OnFocus(bool hasFocus);

    std::shared_ptr<IAppEventsSdk> sdk_;
    std::shared_ptr<IApplicationLifecycle> lifecycleEvents_;
    IApplicationLifecycle::ListenerId focusListener_ = 0;
    bool inited_ = false;
    bool consentGranted_ = false;
    std::deque<QueuedAppEvent> queuedAppEvents_;
    std::deque<QueuedAppEvent> queuedPurchaseEvents_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Framework::Core
