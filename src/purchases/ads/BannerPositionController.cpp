/*
 * Keeps the banner and the top bar in step: each path that removes or starts the banner also moves
 * the bar. UpdateBanner chooses between the two from the purchase status and the remote setting,
 * and once attached the handlers lead into the same paths.
 */
#include "purchases/ads/BannerPositionController.h"

#include "framework/core/ICoreServerSettings.h"
#include "framework/ui/IBannerPositionView.h"
#include "platform/base/Log.h"
#include "purchases/ads/IBannerAdProvider.h"
#include "purchases/ads/IPurchaseStatus.h"

namespace Pebblefen::Purchases {

BannerPositionController::BannerPositionController(std::shared_ptr<Framework::Ui::IBannerPositionView> view,
                                                   std::shared_ptr<Framework::Core::ICoreServerSettings> settings,
                                                   std::shared_ptr<IPurchaseStatus> purchases,
                                                   std::shared_ptr<IBannerAdProvider> banners)
    : view_(std::move(view)),
      settings_(std::move(settings)),
      purchases_(std::move(purchases)),
      banners_(std::move(banners)) {}

BannerPositionController::~BannerPositionController() { Dispose(); }

void BannerPositionController::HideBanner() {
    Engine::Log::Info("hiding banner");
    banners_->RemoveBannerAd();
    view_->RaiseBannerPosition();
}

void BannerPositionController::ShowBanner() {
    // Checked here too, because a direct call does not pass through UpdateBanner.
    if (!settings_->ShowBannerAds()) return;
    Engine::Log::Info("showing banner");
    banners_->Init();
    // The height is negated to move the bar down: a banner of 170 gives -170.
    view_->LowerBannerPosition(-banners_->BannerHeight());
}

void BannerPositionController::UpdateBanner() {
    if (purchases_->HasPurchasedAnyItem() || !settings_->ShowBannerAds())
        HideBanner();
    else
        ShowBanner();
}

void BannerPositionController::OnPurchaseSuccess(const std::string&) { HideBanner(); }

void BannerPositionController::AttachHandlers() {
    // Detaches first, so attaching twice does not leave two handlers of each kind.
    Dispose();
    purchaseHandler_ = purchases_->OnPurchaseSuccess.Add([this](const std::string& id) { OnPurchaseSuccess(id); });
    settingsHandler_ =
        settings_->AddOnCoreSettingsUpdated([this](Framework::Core::ICoreServerSettings&) { UpdateBanner(); });
}

// Zeroing the handles makes a repeated call harmless, as when the destructor runs after an
// explicit Dispose. The handlers capture this and must not outlive it.
void BannerPositionController::Dispose() {
    if (purchaseHandler_) purchases_->OnPurchaseSuccess.Remove(purchaseHandler_);
    if (settingsHandler_) settings_->RemoveOnCoreSettingsUpdated(settingsHandler_);
    purchaseHandler_ = settingsHandler_ = 0;
}

}  // namespace Pebblefen::Purchases
