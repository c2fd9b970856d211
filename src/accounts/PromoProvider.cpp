/*
 * Fetches the promotion file, holds the parsed result and tells listeners when a new one has
 * arrived. Initialize, a settings update and a late enough resume all go through Refresh, which
 * starts GetConfig as a coroutine. While the provider lives, GetConfig's outcomes pass through
 * Finish, with an empty map after a failure, so that waiting code sees it ready again. Listeners
 * run only after a good file.
 */
#include "accounts/PromoProvider.h"

#include <chrono>
#include <utility>

#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/IAsyncProcessor.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/WebRequests.h"

namespace Pebblefen::Accounts {

bool IsRemoteDocumentUrl(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

PromoProvider::PromoProvider(std::shared_ptr<Framework::Core::ITimeProvider> time,
                             std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                             std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                             std::shared_ptr<Framework::Core::IAsyncProcessor> async,
                             std::shared_ptr<Engine::WebRequests> web)
    : time_(std::move(time)),
      lifecycle_(std::move(lifecycle)),
      serverSettings_(std::move(serverSettings)),
      async_(std::move(async)),
      web_(std::move(web)) {}

PromoProvider::~PromoProvider() { Dispose(); }

void PromoProvider::Initialize() {
    if (!subscribed_) {
        subscribed_ = true;
        // Both handlers capture this, so Dispose has to remove them before the provider goes.
        settingsListener_ =
            serverSettings_->AddOnCoreSettingsUpdated([this](Framework::Core::ICoreServerSettings&) { Refresh(); });
        pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool isPaused) { OnPause(isPaused); });
    }
    Refresh();
}

// Runs again from the destructor; the zeroed ids make a second call do nothing.
void PromoProvider::Dispose() {
    if (settingsListener_) serverSettings_->RemoveOnCoreSettingsUpdated(settingsListener_);
    if (pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    settingsListener_ = pauseListener_ = 0;
}

// Only the ready flag drops at once: GetPromo still answers from the old promotions until Finish
// replaces them.
void PromoProvider::Refresh() {
    isReady_ = false;
    Engine::Log::Info("PromoProvider Init");
    async_->StartCoroutine(GetConfig(serverSettings_->PromotionConfigUrl(), alive_));
}

void PromoProvider::OnPause(bool isPaused) {
    if (isPaused) return;
    // Whole minutes, rounded down: with an interval of 60, a resume after 59 minutes 59 seconds
    // gives 59 and fetches nothing. The -1 never decides, since a missing time alone triggers the
    // refresh.
    const long long minutes =
        lastUpdated_ ? std::chrono::duration_cast<std::chrono::minutes>(time_->Now() - *lastUpdated_).count() : -1;
    Engine::Log::Info((lastUpdated_ ? std::to_string(minutes) : std::string("never")) + " elapsed");
    if (!lastUpdated_ || minutes >= serverSettings_->PromotionRefreshInterval()) {
        Engine::Log::Info("PromoProvider refreshing on focus");
        Refresh();
    } else {
        Engine::Log::Info("PromoProvider not expired");
    }
}

Async::Task<void> PromoProvider::GetConfig(std::string url, std::weak_ptr<char> alive) {
    Engine::Log::Info("PromoProvider GetConfig");
    ++fetches_;
    if (url.empty()) {
        // The default: no promotion file, so nothing to promote.
        Engine::Log::Info("PromoProvider: no promotion address");
        Finish(PromoConfigs{});
        co_return;
    }
    if (!IsRemoteDocumentUrl(url)) {
        Engine::Log::Error("PromoProvider: the promotion address is no http or https address: '" + url + "'");
        Finish(PromoConfigs{});
        co_return;
    }
    // The local copy keeps the web service alive during the wait, even if the provider is
    // destroyed.
    auto web = web_;
    auto request = co_await web->Send(Engine::WebRequest::Get(url));
    // The token dies with the provider, so no member may be touched after the wait before this
    // check.
    if (!alive.lock()) co_return;
    if (request->Result() != Engine::WebRequestResult::Success) {
        Engine::Log::Error(request->Error());
        Finish(PromoConfigs{});
        co_return;
    }
    Engine::Log::Info(request->Text());
    std::optional<PromoConfigs> parsed;
    try {
        parsed = ParsePromoConfigs(request->Text());
    } catch (const PromoConfigError& e) {
        Engine::Log::Error("Error parsing promo config");
        Engine::Log::Error(e.what());
    }
    if (!parsed) {
        Finish(PromoConfigs{});
        co_return;
    }
    isPromotionAvailable_ = true;
    Finish(std::move(parsed));
    lastUpdated_ = time_->Now();
    // Looping over a copy lets handlers add or remove listeners. One removed by an earlier handler
    // is skipped, one added waits for the next file, and the token is tested each round because a
    // handler may destroy the provider.
    auto handlers = onConfigUpdated_;
    for (auto& [id, handler] : handlers) {
        if (!alive.lock()) co_return;
        if (onConfigUpdated_.count(id)) handler();
    }
}

void PromoProvider::Finish(std::optional<PromoConfigs> promotions) {
    promotions_ = std::move(promotions);
    isReady_ = true;
}

// The pointer leads into promotions_, so it is valid only until the next Finish.
const PromoConfig* PromoProvider::GetPromo(const std::string& promoId) const {
    if (!promotions_) return nullptr;
    const auto it = promotions_->find(promoId);
    return it == promotions_->end() ? nullptr : &it->second;
}

bool PromoProvider::HasPromotion(const std::string& promotionId) const { return GetPromo(promotionId) != nullptr; }

// Ids start at 1, leaving 0 for "no listener", and rise, so handlers run in the order they were
// added.
PromoProvider::ListenerId PromoProvider::AddOnConfigUpdated(std::function<void()> handler) {
    const ListenerId id = nextListener_++;
    onConfigUpdated_[id] = std::move(handler);
    return id;
}

void PromoProvider::RemoveOnConfigUpdated(ListenerId id) { onConfigUpdated_.erase(id); }

}  // namespace Pebblefen::Accounts
