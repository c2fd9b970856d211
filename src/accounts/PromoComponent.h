#pragma once
// The cross-promotion panel on the shared overlay: it shows its promotion (PromotionId) from
// the provider while promotions are available, the provider has that promotion and the promoted
// app is not installed on the device (the current store's identifier: Google on Android, Apple
// elsewhere). The overlay shows it over views that support promotions (Show, which sends the
// design event ShowPromotion when it shows) and hides it otherwise.
//
// Set-up, when the panel is made and again after each update of the promotion file: wait until
// the provider is ready, then fill in the title and caption, download the video into the files
// folder ("promoCache.mp4"; only from http and https addresses, and only a successful answer is
// kept: it is written to a temporary file and renamed into place) and show it; the desktop has no
// video player, so the panel shows a drawn placeholder frame in its place. The button opens the
// promotion's link for the current store through the URL opener (design event ClickPromotion);
// each set-up replaces the handler, so one click opens the link once.
//
// Template fields: "PromotionId" (text), "Title", "Caption" (Text), "Content" (Image),
// "YesAction" (Button), each a path below the panel.
#include <memory>
#include <string>

#include "accounts/PromoConfig.h"
#include "framework/ui/IPromoPanel.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class AppFiles;
class Button;
class Image;
class IUrlOpener;
class Sprite;
class Text;
class WebRequests;
}  // namespace Engine
namespace Pebblefen::Core {
class LocalizedTextProvider;
}
namespace Pebblefen::Framework::Core {
class IAnalyticsProvider;
class IAsyncProcessor;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Accounts {

class AppFinder;
class PromoProvider;

class PromoComponent : public Engine::Component, public Framework::Ui::IPromoPanel {
public:
    static constexpr const char* CacheFileName = "promoCache.mp4";
    static constexpr int VideoSize = 256;

    // The promotion's services are those of the accounts' global level; a user interface made
    // without them (a test world of another feature) keeps the panel hidden.
    void Construct(Di::Optional<Framework::Core::IAsyncProcessor> async, Di::Optional<PromoProvider> promoProvider,
                   Di::Optional<AppFinder> appFinder, Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                   Di::Optional<Engine::WebRequests> web, Di::Optional<Engine::AppFiles> files,
                   Di::Optional<Async::Scheduler> scheduler, Di::Optional<Engine::IUrlOpener> urlOpener,
                   Di::Optional<Core::LocalizedTextProvider> texts);
    void OnDestroy() override;

    void Show() override;
    void Hide() override;
    void ClickPromo(const std::string& url);

    bool ShouldShowPromo() const;
    // The rule behind it: available, the promotion there, its app for `store` not installed.
    static bool ShouldShowPromo(bool promotionAvailable, const PromoConfig* promo, PromoPlatform store,
                                const AppFinder& apps);
    static PromoPlatform CurrentStore();

    // What the panel shows now (the video's placeholder frame once a video is there).
    bool HasVideo() const { return video_ != nullptr; }
    int SetupCount() const { return setups_; }

    std::string PromotionId;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Caption;
    Engine::Ref<Engine::Image> Content;
    Engine::Ref<Engine::Button> YesAction;

private:
    Async::Task<void> Init(bool isFirstInit, std::weak_ptr<char> alive);
    void SetUpPromotion(const PromoConfig& promo);
    Async::Task<void> DownloadVideo(std::string url, std::weak_ptr<char> alive);
    void SetActive(bool active);

    std::shared_ptr<Framework::Core::IAsyncProcessor> async_;
    std::shared_ptr<PromoProvider> promoProvider_;
    std::shared_ptr<AppFinder> appFinder_;
    std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics_;
    std::shared_ptr<Engine::WebRequests> web_;
    std::shared_ptr<Engine::AppFiles> files_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Engine::IUrlOpener> urlOpener_;
    std::shared_ptr<Core::LocalizedTextProvider> texts_;
    std::shared_ptr<Engine::Sprite> video_;
    std::uint64_t configListener_ = 0;
    int setups_ = 0;
    // One download of the clip at a time: a second into the same cache file would take its part
    // file from under the first. A setup while one runs leaves its address here for after it.
    bool downloading_ = false;
    std::string nextVideoUrl_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace Pebblefen::Accounts
