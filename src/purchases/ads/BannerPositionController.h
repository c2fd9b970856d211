#pragma once
// Where a banner ad would sit: hiding one logs "hiding banner", removes it and raises the top bar
// back; showing one (only while the remote "ShowBannerAds" is on) logs "showing banner", starts
// the banner and lowers the top bar by the banner's height. An update hides for a player who has
// bought anything or with the setting off, and shows otherwise; a purchase hides.
//
// Its purchase and settings handlers are never attached (AttachHandlers is not called in the
// game), so no banner is ever shown; disposing detaches whatever was attached.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Framework::Core {
class ICoreServerSettings;
}
namespace Pebblefen::Framework::Ui {
class IBannerPositionView;
}

namespace Pebblefen::Purchases {

class IBannerAdProvider;
class IPurchaseStatus;

class BannerPositionController final : public Di::IDisposable {
public:
    using Interfaces = Di::Interfaces<Di::IDisposable>;
    using Deps = Di::Deps<Framework::Ui::IBannerPositionView, Framework::Core::ICoreServerSettings, IPurchaseStatus,
                          IBannerAdProvider>;
    BannerPositionController(std::shared_ptr<Framework::Ui::IBannerPositionView> view,
                             std::shared_ptr<Framework::Core::ICoreServerSettings> settings,
                             std::shared_ptr<IPurchaseStatus> purchases, std::shared_ptr<IBannerAdProvider> banners);
    ~BannerPositionController() override;

    void HideBanner();
    void ShowBanner();
    void UpdateBanner();
    void OnPurchaseSuccess(const std::string& productId);
    // The purchase-success and settings-updated handlers; nothing in the game attaches them.
    void AttachHandlers();
    void Dispose() override;

private:
    std::shared_ptr<Framework::Ui::IBannerPositionView> view_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> settings_;
    std::shared_ptr<IPurchaseStatus> purchases_;
    std::shared_ptr<IBannerAdProvider> banners_;
    std::uint64_t purchaseHandler_ = 0;
    std::uint64_t settingsHandler_ = 0;
};

}  // namespace Pebblefen::Purchases
