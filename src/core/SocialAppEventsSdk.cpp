/*
 * Passes app-events calls straight on to the backend's social SDK, adding one thing of its own:
 * the app id, which is fixed at construction and handed over in Init.
 */
#include "core/SocialAppEventsSdk.h"

#include <cstdlib>

#include "platform/backend/SocialSdk.h"

namespace Pebblefen::Core {
namespace {
std::string AppIdFromEnvironment() {
    // getenv gives null for an unset variable, and a std::string must not be built from null, so
    // that case becomes empty text.
    const char* id = std::getenv(SocialAppEventsSdk::AppIdVariable);
    return id ? std::string(id) : std::string();
}
}  // namespace

SocialAppEventsSdk::SocialAppEventsSdk(std::shared_ptr<Backend::SocialSdk> sdk)
    : SocialAppEventsSdk(std::move(sdk), AppIdFromEnvironment()) {}

// The SDK pointer is kept unchecked and every method goes through it, so it must not be null.
SocialAppEventsSdk::SocialAppEventsSdk(std::shared_ptr<Backend::SocialSdk> sdk, std::string appId)
    : sdk_(std::move(sdk)), appId_(std::move(appId)) {}

bool SocialAppEventsSdk::IsInitialized() const { return sdk_->IsInitialized(); }
void SocialAppEventsSdk::Init(std::function<void()> done) { sdk_->Init(appId_, done); }
void SocialAppEventsSdk::ActivateApp() { sdk_->ActivateApp(); }
void SocialAppEventsSdk::GetAppLink(std::function<void(std::string)> answer) { sdk_->GetAppLink(answer); }
void SocialAppEventsSdk::FetchDeferredAppLink(std::function<void(std::string)> answer) {
    sdk_->FetchDeferredAppLink(answer);
}
void SocialAppEventsSdk::LogAppEvent(std::string_view name, std::optional<float> amount, const Parameters& parameters) {
    sdk_->LogAppEvent(name, amount, parameters);
}
void SocialAppEventsSdk::LogPurchase(float amount, std::string_view currency, const Parameters& parameters) {
    sdk_->LogPurchase(amount, currency, parameters);
}

}  // namespace Pebblefen::Core
