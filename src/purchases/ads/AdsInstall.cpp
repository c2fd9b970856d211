#include "purchases/ads/AdsInstall.h"

#include <exception>

#include "board/RewardedAdsAvailable.h"
#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "data/DataFileSource.h"
#include "data/records/TaskState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/IPlayerSessionData.h"
#include "framework/core/ITestSettings.h"
#include "framework/core/NetworkStatus.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IBannerPositionView.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/AdNetworkSdk.h"
#include "platform/backend/LocalAppStore.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"
#include "purchases/ads/AdDebugActions.h"
#include "purchases/ads/AdLoadingView.h"
#include "purchases/ads/AdNetworkBannerProvider.h"
#include "purchases/ads/AdNetworkInterstitialProvider.h"
#include "purchases/ads/AdNetworkProvider.h"
#include "purchases/ads/AdNetworkRewardedProvider.h"
#include "purchases/ads/AdSettings.h"
#include "purchases/ads/BannerPositionController.h"
#include "purchases/ads/CorePurchaseStatus.h"
#include "purchases/ads/InterstitialConditions.h"
#include "purchases/ads/InterstitialController.h"
#include "purchases/ads/PlayInterstitialVideoCommand.h"
#include "purchases/ads/PlayRewardedVideoCommand.h"
#include "purchases/ads/RewardedButtonLayoutSettings.h"

namespace Pebblefen::Purchases {

namespace {

// The settings file of the content, its table chosen by the store the app imitates; none (or one
// that does not read) leaves the ad network without placements: every ad request fails.
std::shared_ptr<AdSettings> ReadAdSettings(Di::Container& owner) {
    auto settings = std::make_shared<AdSettings>();
    if (auto files = owner.TryResolve<Data::IDataFileSource>(); files && files->Exists(AdSettings::Address)) {
        try {
            *settings = AdSettings::Read(files->ReadTree(AdSettings::Address));
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[Ads] ") + e.what());
        }
    }
    if (auto store = owner.TryResolve<Backend::LocalAppStore>(); store && store->IsApple())
        settings->Platform = "IPhonePlayer";
    return settings;
}

}  // namespace

void DeclareAdSignals(Di::Container& c) {
    c.DeclareSignal<PlayRewardedVideoCommand::Signal>();
    c.DeclareSignal<AdLoadingView::ShowSignal>();
    c.DeclareSignal<AdLoadingView::HideSignal>();
}

void InstallAds(Di::Container& c) {
    // What the ad shells ask of the store: a player who has bought nothing.
    c.BindInterfacesAndSelfTo<CorePurchaseStatus>().AsSingle();
    // The network itself; the app may give it a screen to play its ads on (Backend::IAdScreen).
    c.Bind<Backend::AdNetworkSdk>().AsSingle();
    c.Bind<AdSettings>().FromMethod(&ReadAdSettings).AsSingle();
    c.BindInterfacesAndSelfTo<AdNetworkProvider>().AsSingle();
    Engine::Log::Info("Admob - Install bindings");
    c.BindInterfacesAndSelfTo<AdNetworkRewardedProvider>().AsSingle().NonLazy();
    // Interstitials and banners: seams that show nothing. Their controllers and the interstitial
    // command are bound for whoever comes to ask; nothing does, and the banner controller's
    // handlers are never attached.
    c.BindInterfacesAndSelfTo<AdNetworkInterstitialProvider>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<AdNetworkBannerProvider>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<PlayInterstitialVideoCommand>().AsSingle();
    c.BindInterfacesAndSelfTo<InterstitialController>().AsSingle();
    c.BindInterfacesAndSelfTo<BannerPositionController>().AsSingle();
    c.Bind<IInterstitialCondition>().To<IntervalElapsed>().AsSingle();
    c.Bind<IInterstitialCondition>().To<NoMtxPurchased>().AsSingle();
    c.BindInterfacesAndSelfTo<AdLoadingView>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<PlayRewardedVideoCommand>().AsSingle().NonLazy();
    // The layout of the paired video and gem buttons, for the groups that carry one.
    c.BindInterfacesAndSelfTo<RewardedButtonLayoutSettings>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<Board::RewardedAdsAvailable>().AsSingle().NonLazy();
    // What the debug menu's ad items do, for the menu to register.
    c.Bind<AdDebugActions>().AsSingle();
}

}  // namespace Pebblefen::Purchases
