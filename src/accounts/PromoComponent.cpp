/*
 * Shows a promotion for another app once its configuration is ready, and keeps it current when
 * that configuration changes. Construct takes the services and starts Init, which waits for the
 * provider, decides on visibility and lets SetUpPromotion fill the texts, the button and the video
 * download. The first Init also subscribes to updates, each of which runs Init again. Work that
 * outlives a call carries a weak reference to alive_; OnDestroy drops that token, and the work
 * checks it before using the component again.
 */
#include "accounts/PromoComponent.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "accounts/AppFinder.h"
#include "accounts/PromoProvider.h"
#include "core/LocalizedTextProvider.h"
#include "framework/core/BuildHelper.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IAsyncProcessor.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/WebRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Accounts {

namespace {

// The frame shown where the video plays: a dusk gradient with a light play mark in the middle.
std::shared_ptr<Engine::Sprite> VideoPlaceholder(int size) {
    // Widened before multiplying, so the pixel count is not computed in int.
    std::vector<std::uint32_t> rgba(static_cast<std::size_t>(size) * size);
    const float c = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Runs from 0 in the first row to just under 1 in the last. The colour goes from (70,
            // 190, 190) at t = 0 through (130, 160, 155) at t = 0.5.
            const float t = static_cast<float>(y) / size;
            auto r = static_cast<std::uint32_t>(70 + 120 * t);
            auto g = static_cast<std::uint32_t>(130 + 60 * (1 - t));
            auto b = static_cast<std::uint32_t>(190 - 70 * t);
            // A triangle pointing right, a third of the frame high.
            const float dx = x - (c - size / 8.0f), dy = y - c;
            // The allowed half-height shrinks as dx grows, which makes the slanted sides. For size
            // 80 the left edge is at x = 30 with a half-height of 12, and the tip is at x = 50
            // with 0.
            const bool play = dx >= 0 && dx <= size / 4.0f && std::abs(dy) <= (size / 4.0f - dx) * 0.6f;
            if (play) r = g = b = 250;
            // Packed with red in the top byte and full opacity in the lowest: (70, 190, 190)
            // becomes 0x46BEBEFF.
            rgba[static_cast<std::size_t>(y) * size + x] = (r << 24) | (g << 16) | (b << 8) | 0xFF;
        }
    }
    return Engine::Sprite::Whole(Engine::Texture::FromPixels(size, size, rgba, "PromoVideo"));
}

}  // namespace

void PromoComponent::Construct(Di::Optional<Framework::Core::IAsyncProcessor> async,
                               Di::Optional<PromoProvider> promoProvider, Di::Optional<AppFinder> appFinder,
                               Di::Optional<Framework::Core::IAnalyticsProvider> analytics,
                               Di::Optional<Engine::WebRequests> web, Di::Optional<Engine::AppFiles> files,
                               Di::Optional<Async::Scheduler> scheduler, Di::Optional<Engine::IUrlOpener> urlOpener,
                               Di::Optional<Core::LocalizedTextProvider> texts) {
    Engine::Log::Info("PromoComponent.Construct");
    async_ = async.Shared();
    promoProvider_ = promoProvider.Shared();
    appFinder_ = appFinder.Shared();
    analytics_ = analytics.Shared();
    web_ = web.Shared();
    files_ = files.Shared();
    scheduler_ = scheduler.Shared();
    urlOpener_ = urlOpener.Shared();
    texts_ = texts.Shared();
    // These four are essential. The other services may be missing, and each use of them tests for
    // null.
    if (!async_ || !promoProvider_ || !appFinder_ || !scheduler_) {
        SetActive(false);  // no promotions in this user interface
        return;
    }
    async_->StartCoroutine(Init(true, alive_));
}

// The token goes first, so suspended coroutines and the click listener see the component as gone.
// A listener id of 0 means Init never got as far as subscribing.
void PromoComponent::OnDestroy() {
    alive_.reset();
    if (configListener_ && promoProvider_) promoProvider_->RemoveOnConfigUpdated(configListener_);
    configListener_ = 0;
}

// Anything that isn't Android counts as the Apple store, desktop builds included.
PromoPlatform PromoComponent::CurrentStore() {
    return Framework::Core::BuildHelper::Platform == Framework::Core::PlatformType::Android ? PromoPlatform::Google
                                                                                            : PromoPlatform::Apple;
}

// Takes all its inputs as arguments, so the rule doesn't depend on the component's state. An app
// that is already installed is not promoted.
bool PromoComponent::ShouldShowPromo(bool promotionAvailable, const PromoConfig* promo, PromoPlatform store,
                                     const AppFinder& apps) {
    if (!promotionAvailable || !promo) return false;
    return !apps.IsAppInstalled(promo->App(store));
}

bool PromoComponent::ShouldShowPromo() const {
    if (!promoProvider_ || !appFinder_) return false;
    return ShouldShowPromo(promoProvider_->IsPromotionAvailable(), promoProvider_->GetPromo(PromotionId),
                           CurrentStore(), *appFinder_);
}

// Checks again, since the app may have been installed or the promotion withdrawn since Init. The
// analytics event is sent here but not when Init makes the component visible.
void PromoComponent::Show() {
    if (!ShouldShowPromo()) return;
    if (analytics_) analytics_->SendDesignEvent(Framework::Core::DesignEvent::ShowPromotion);
    SetActive(true);
}

void PromoComponent::Hide() { SetActive(false); }

void PromoComponent::SetActive(bool active) {
    if (auto* owner = Owner()) owner->SetActive(active);
}

Async::Task<void> PromoComponent::Init(bool isFirstInit, std::weak_ptr<char> alive) {
    Engine::Log::Info("PromoComponent.Init");
    // Copied into the coroutine so that the wait relies on neither the component nor its members,
    // which may be destroyed meanwhile.
    auto scheduler = scheduler_;
    auto provider = promoProvider_;
    auto ready = [provider] { return provider->IsReady(); };
    co_await scheduler->WaitUntil(ready);
    // Has to come before the first use of a member after the wait.
    if (!alive.lock()) co_return;
    if (const auto* promo = promoProvider_->GetPromo(PromotionId); promo && ShouldShowPromo()) {
        Engine::Log::Info("Promotions found");
        SetUpPromotion(*promo);
        SetActive(true);
    } else {
        Engine::Log::Info("No promotion found with id: " + PromotionId);
        SetActive(false);
    }
    // Only the first run subscribes. If the runs started by updates did so as well, each update
    // would add a listener and the next one would start several Inits.
    if (isFirstInit) {
        configListener_ = promoProvider_->AddOnConfigUpdated([this, weak = std::weak_ptr<char>(alive_)] {
            if (weak.lock()) async_->StartCoroutine(Init(false, weak));
        });
    }
}

// Runs again on each configuration update that leaves a promotion to show, so it replaces what an
// earlier run set up instead of adding to it.
void PromoComponent::SetUpPromotion(const PromoConfig& promo) {
    ++setups_;
    const auto language = texts_ ? texts_->CurrentLanguage() : Core::Language::en;
    auto text = [language](const Core::LocalizedString& s) -> std::string {
        // A text missing in the current language is left blank, so the rest of the setup still
        // goes ahead.
        try {
            return s.GetLocalized(language);
        } catch (const std::out_of_range&) {
            return {};
        }
    };
    if (auto* title = Title.Get()) title->text = text(promo.Title);
    if (auto* caption = Caption.Get()) caption->text = text(promo.Caption);
    // One download runs at a time because all of them write the same cache file. Only the newest
    // waiting address is kept: if B and then C arrive while A is loading, B is skipped and C
    // follows A.
    if (downloading_)
        nextVideoUrl_ = promo.ContentUrl;
    else
        async_->StartCoroutine(DownloadVideo(promo.ContentUrl, alive_));
    if (auto* button = YesAction.Get()) {
        // Without this, a click after a second setup would open the old link as well as the new
        // one.
        button->onClick.RemoveAllListeners();
        // Copied into the listener, because the configuration that promo refers to may be replaced
        // before the click.
        const std::string url = promo.ActionUrl(CurrentStore());
        button->onClick.AddListener([this, url] { ClickPromo(url); }, alive_);
    }
}

// Takes the address by value, since the coroutine goes on after the caller's string may have gone.
Async::Task<void> PromoComponent::DownloadVideo(std::string url, std::weak_ptr<char> alive) {
    if (!files_ || !web_) co_return;
    const auto file = files_->Resolve(CacheFileName);
    Engine::Log::Info("Downloading promo video from $" + url);
    // Rejected before downloading_ is set; otherwise the flag would stay true and later setups
    // would queue behind a download that never runs.
    if (!IsRemoteDocumentUrl(url)) {
        Engine::Log::Error("PromoComponent: the video address is no http or https address: '" + url + "'");
        co_return;
    }
    auto request = Engine::WebRequest::Get(url);
    // Kept only when the answer is a success: written beside the cache file, then renamed.
    request->SetDownloadFile(file);
    auto web = web_;
    // Set before the suspension, so a setup arriving during the transfer parks its address instead
    // of starting a second transfer.
    downloading_ = true;
    request = co_await web->Send(request);
    if (!alive.lock()) co_return;
    // Cleared before a waiting download is started, as that one sets the flag for itself.
    downloading_ = false;
    if (!nextVideoUrl_.empty()) {
        // A setup came while this ran: its address is the one to keep.
        async_->StartCoroutine(DownloadVideo(std::exchange(nextVideoUrl_, std::string()), alive_));
        // A failure of the replaced address is dropped without an error, because its successor is
        // already under way. A success goes on and shows the frame.
        if (request->Result() != Engine::WebRequestResult::Success) co_return;
    }
    if (request->Result() != Engine::WebRequestResult::Success) {
        Engine::Log::Error("PromoComponent: the promo video could not be downloaded: " + request->Error());
        co_return;
    }
    // No video player on this desktop: the placeholder frame plays the part of the looping clip.
    video_ = VideoPlaceholder(VideoSize);
    if (auto* content = Content.Get()) content->SetSprite(video_);
}

// The click is counted before the link is tried, so the event records the player's interest even
// when nothing opens.
void PromoComponent::ClickPromo(const std::string& url) {
    if (analytics_) analytics_->SendDesignEvent(Framework::Core::DesignEvent::ClickPromotion);
    Engine::Log::Info("PromoComponent.ClickPromo " + url);
    // Tested in this order so that an empty link, or a missing opener, ends in the warning without
    // an attempt to open.
    if (url.empty() || !urlOpener_ || !urlOpener_->Open(url))
        Engine::Log::Warning("PromoComponent: the link could not be opened");
}

// Title, Caption, Content and YesAction may stay unbound: the code tests each before use and skips
// that part. PromotionId selects which promotion the provider is asked for.
PF_INJECTABLE_COMPONENT(PromoComponent, "PromoComponent",
                        .Field("PromotionId", &PromoComponent::PromotionId)
                            .Field("Title", &PromoComponent::Title)
                            .Field("Caption", &PromoComponent::Caption)
                            .Field("Content", &PromoComponent::Content)
                            .Field("YesAction", &PromoComponent::YesAction));

}  // namespace Pebblefen::Accounts
