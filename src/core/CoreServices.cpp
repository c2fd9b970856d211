/*
 * Turns a privacy agreement into a single start of the gated services. Init and the settings
 * listener both lead to Decide, which asks for tracking authorisation; the answer reaches
 * InitServices, which launches the StartUp coroutine. Construct must run first, and Initialize
 * before later saves are heard. Because the answer and the coroutine can outlast this object, both
 * carry a weak reference to alive_ and check it before touching members.
 */
#include "core/CoreServices.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"

namespace Pebblefen::Core {

// The listener captures this, so it must be removed before the object goes; a repeated Dispose
// does nothing.
CoreServices::~CoreServices() { Dispose(); }

void CoreServices::Construct(
    std::shared_ptr<Framework::Data::ISaveManager<Framework::Data::CoreSettings>> coreSettingsSave,
    std::shared_ptr<Framework::Core::IPushNotification> pn,
    std::shared_ptr<Framework::Core::IAsyncProcessor> asyncProcessor,
    Di::Optional<Framework::Core::IStoreProvider> store, Di::Optional<Framework::Core::IAdProvider> ads,
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
    Di::All<Framework::Core::IUserConsentService> userConsentServices,
    std::shared_ptr<Framework::Core::AppTrackingTransparency> appTrackingTransparency,
    std::shared_ptr<Async::Scheduler> scheduler) {
    if (!coreSettingsSave || !pn || !asyncProcessor || !analytics || !appTrackingTransparency || !scheduler)
        throw std::invalid_argument("CoreServices: a dependency is missing");
    coreSettingsSave_ = std::move(coreSettingsSave);
    pn_ = std::move(pn);
    asyncProcessor_ = std::move(asyncProcessor);
    // The store and the ads may be null, so they are left out of the check above, and each use of
    // the ads tests for it.
    store_ = store.Shared();
    ads_ = ads.Shared();
    analytics_ = std::move(analytics);
    userConsentServices_ = std::move(userConsentServices);
    appTrackingTransparency_ = std::move(appTrackingTransparency);
    scheduler_ = std::move(scheduler);
}

void CoreServices::Initialize() {
    // A listener id of 0 means not subscribed, so a second call adds no second listener.
    if (!coreSettingsSave_ || settingsListener_ != 0) return;
    settingsListener_ = coreSettingsSave_->AddOnDataChanged(
        [this](Framework::Data::CoreSettings& settings) { SettingsChanged(settings); });
}

void CoreServices::Dispose() {
    if (coreSettingsSave_ && settingsListener_ != 0) coreSettingsSave_->RemoveOnDataChanged(settingsListener_);
    settingsListener_ = 0;
}

void CoreServices::Init() {
    // Unlike Initialize, which returns quietly, a call before Construct throws.
    if (!coreSettingsSave_) throw std::logic_error("CoreServices: not injected");
    Decide(coreSettingsSave_->Data());
}

void CoreServices::SettingsChanged(const Framework::Data::CoreSettings& settings) { Decide(settings); }

void CoreServices::Decide(const Framework::Data::CoreSettings& settings) {
    if (initedServices_) Engine::Log::Info(std::string(kAlreadyInitialized));
    if (!settings.AgreedToPrivacyPolicy) {
        Engine::Log::Warning(std::string(kMustAgreeWarning));
        return;
    }
    // Withdrawing the agreement after the start only logs; nothing is stopped here.
    if (initedServices_) return;
    std::weak_ptr<char> alive = alive_;
    // The flag is still false until the answer comes, so another save meanwhile sends another
    // request; InitServices lets only the first answer through.
    appTrackingTransparency_->RequestAuthorization([this, alive] {
        if (!alive.expired()) InitServices();
    });
}

void CoreServices::InitServices() {
    // A second authorisation answer (on platforms that answer later) starts nothing twice.
    if (initedServices_) return;
    Engine::Log::Info("Initing services!");
    pn_->GotConsent();
    asyncProcessor_->StartCoroutine(StartUp(this, alive_));
    // Set once the routine is handed over, not when it finishes, so InitedServices can be true
    // while analytics is still getting ready. If a call above throws, the flag stays false and a
    // later decision tries again.
    initedServices_ = true;
}

Async::Task<void> CoreServices::StartUp(CoreServices* self, std::weak_ptr<char> alive) {
    // Own copy of the pointer, so the ready check below never reads self while the routine is
    // suspended.
    auto analytics = self->analytics_;
    Async::Scheduler& scheduler = *self->scheduler_;

    analytics->Init();
    std::function<bool()> ready = [analytics] { return analytics->IsReady(); };
    co_await scheduler.WaitUntil(ready);
    // After each wait this check must come before the next use of self, which may be gone by then.
    if (alive.expired()) co_return;

    Engine::Log::Info("Setting Build user property to Release");
    analytics->SetUserProperty("Build", "Release");
    if (self->ads_) self->ads_->Init();
    co_await scheduler.FixedStep();
    if (alive.expired()) co_return;

    if (self->ads_) self->ads_->InitBanners();
    co_await scheduler.FixedStep();
    if (alive.expired()) co_return;

    self->pn_->Init();
    co_await scheduler.FixedStep();
    if (alive.expired()) co_return;

    // Copied so that the loop keeps its own list across the waits.
    const auto consentServices = self->userConsentServices_;
    for (const auto& service : consentServices) {
        if (service) service->ConsentGranted();
        // A null entry is skipped but still costs a step: three entries take three steps.
        co_await scheduler.FixedStep();
        if (alive.expired()) co_return;
    }
}

}  // namespace Pebblefen::Core
