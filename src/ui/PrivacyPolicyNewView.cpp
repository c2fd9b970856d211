/*
 * Adds analytics to the framework's privacy policy view. The two consent hooks each report the
 * same event and differ only in its Action parameter: "View" when consent is missing, "Accept"
 * when it is given.
 */
#include "ui/PrivacyPolicyNewView.h"

#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICoreGameData.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/UrlOpener.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(PrivacyPolicyNewView, "PrivacyPolicyNewView");

namespace {
// The name of the game's analytics event PebblefenEvents::PrivacyPolicy.
constexpr const char* kPrivacyPolicyEvent = "PrivacyPolicy";
}  // namespace

void PrivacyPolicyNewView::Construct(std::shared_ptr<CoreSettingsSave> coreSettingsSave,
                                     std::shared_ptr<Framework::Core::ICoreGameData> gameData,
                                     std::shared_ptr<Engine::IUrlOpener> urlOpener,
                                     Di::Optional<Framework::Core::IAnalyticsProvider> analyticsProvider) {
    // The base class takes the services it needs; only the analytics provider is kept here.
    Framework::Ui::PrivacyPolicyView::Construct(std::move(coreSettingsSave), std::move(gameData), std::move(urlOpener));
    analyticsProvider_ = std::move(analyticsProvider);
}

void PrivacyPolicyNewView::OnConsentMissing() { Report("View"); }

void PrivacyPolicyNewView::OnConsentGiven() { Report("Accept"); }

void PrivacyPolicyNewView::Report(const char* action) {
    // The provider is optional, so without one the hooks do nothing and the view works unreported.
    if (analyticsProvider_) analyticsProvider_->SendEvent(kPrivacyPolicyEvent, {{"Action", action}});
}

}  // namespace Pebblefen::Ui
