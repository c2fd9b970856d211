#pragma once
// Starts the consent-gated services (analytics, ads, banners, push, then every consent service)
// once the player has agreed to the privacy policy, at most once per instance.
//
//   agreed  started  what happens
//   yes     no       tracking authorisation, then (in its callback) start everything
//   no      no       warning "Must agree to privacy policy before initializing core services"
//   yes     yes      info "Core services were already initialized"
//   no      yes      that info, then the warning above
//
// A decision after the start is no fault: the world loader's Init and every later save of the
// core settings run one, and the services stay started once.
//
// The decision runs on Init() (world loading calls it before the first world scene loads) and
// each time the core settings are saved, so agreeing later starts the services without another
// Init(). The start-up routine, one step per fixed-rate step:
//   analytics.Init(), wait until ready; user property "Build" = "Release"; ads.Init()
//   ads.InitBanners();  push Init();  each consent service's ConsentGranted()
// It is not guarded: a step that throws ends the routine (the scheduler logs it), and the
// services still count as started. The store is held but not started here.
//
// The push service is required; the ads and the store, not bound yet, are skipped.
#include <memory>
#include <string_view>

#include "framework/core/AppTrackingTransparency.h"
#include "framework/core/IAdProvider.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IAsyncProcessor.h"
#include "framework/core/IPushNotification.h"
#include "framework/core/IStoreProvider.h"
#include "framework/core/IUserConsentService.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Async {
class Scheduler;
}

namespace Pebblefen::Core {

class CoreServices final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr std::string_view kMustAgreeWarning =
        "Must agree to privacy policy before initializing core services";
    static constexpr std::string_view kAlreadyInitialized = "Core services were already initialized";

    CoreServices() = default;
    ~CoreServices() override;
    CoreServices(const CoreServices&) = delete;
    CoreServices& operator=(const CoreServices&) = delete;

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Framework::Data::CoreSettings>> coreSettingsSave,
                   std::shared_ptr<Framework::Core::IPushNotification> pn,
                   std::shared_ptr<Framework::Core::IAsyncProcessor> asyncProcessor,
                   Di::Optional<Framework::Core::IStoreProvider> store, Di::Optional<Framework::Core::IAdProvider> ads,
                   std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                   Di::All<Framework::Core::IUserConsentService> userConsentServices,
                   std::shared_ptr<Framework::Core::AppTrackingTransparency> appTrackingTransparency,
                   std::shared_ptr<Async::Scheduler> scheduler);

    void Initialize() override;
    void Dispose() override;

    // Runs the start decision with the current core settings.
    void Init();
    // The core settings were saved.
    void SettingsChanged(const Framework::Data::CoreSettings& settings);

    bool InitedServices() const { return initedServices_; }

private:
    void Decide(const Framework::Data::CoreSettings& settings);
    void InitServices();
    static Async::Task<void> StartUp(CoreServices* self, std::weak_ptr<char> alive);

    std::shared_ptr<Framework::Data::ISaveManager<Framework::Data::CoreSettings>> coreSettingsSave_;
    std::shared_ptr<Framework::Core::IPushNotification> pn_;
    std::shared_ptr<Framework::Core::IAsyncProcessor> asyncProcessor_;
    std::shared_ptr<Framework::Core::IStoreProvider> store_;
    std::shared_ptr<Framework::Core::IAdProvider> ads_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    Di::All<Framework::Core::IUserConsentService> userConsentServices_;
    std::shared_ptr<Framework::Core::AppTrackingTransparency> appTrackingTransparency_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Framework::Data::ISaveManager<Framework::Data::CoreSettings>::ListenerId settingsListener_ = 0;
    bool initedServices_ = false;
    // The start-up routine stops at its next step once this service is gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Core
