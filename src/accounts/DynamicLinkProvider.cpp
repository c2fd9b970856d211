/*
 * Stays idle until consent, then listens for links from the running app and for remote settings
 * updates, and handles the link the app was launched with. Launch links, links to the running app
 * and links handed in by other code all end in DynamicLinkReceived, which records the link before
 * calling the handlers. Each settings update starts a separate fetch of the configuration, which
 * does not touch the links.
 */
#include "accounts/DynamicLinkProvider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

#include "framework/core/IAsyncProcessor.h"
#include "framework/core/ICloudStore.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/ApplicationEvents.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Accounts {

DynamicLinkProvider::DynamicLinkProvider(std::shared_ptr<CoreSettingsSave> coreSettings,
                                         std::shared_ptr<Framework::Core::ICoreServerSettings> remoteSettings,
                                         std::shared_ptr<Framework::Core::ICloudStore> cloudStore,
                                         std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler,
                                         std::shared_ptr<Engine::Runtime> runtime,
                                         std::shared_ptr<Engine::IClock> clock,
                                         std::shared_ptr<Framework::Core::IAsyncProcessor> async)
    : coreSettings_(std::move(coreSettings)),
      remoteSettings_(std::move(remoteSettings)),
      cloudStore_(std::move(cloudStore)),
      exceptionHandler_(std::move(exceptionHandler)),
      runtime_(std::move(runtime)),
      clock_(std::move(clock)),
      async_(std::move(async)) {}

DynamicLinkProvider::~DynamicLinkProvider() { Dispose(); }

// A listener id of 0 means none is registered. Each id is swapped for 0 as it is removed, so the
// destructor can call this again after an explicit Dispose without removing anything twice.
void DynamicLinkProvider::Dispose() {
    if (appLinkListener_) runtime_->Application().Remove(std::exchange(appLinkListener_, 0));
    if (settingsListener_) remoteSettings_->RemoveOnCoreSettingsUpdated(std::exchange(settingsListener_, 0));
}

void DynamicLinkProvider::ConsentGranted() {
    // Only the first consent registers listeners. The flag is not cleared by Dispose, so a later
    // call does not register them again.
    if (consented_) return;
    consented_ = true;
    Engine::Log::Info("DynamicLinkProvider ConsentGranted");
    appLinkListener_ = runtime_->Application().OnDeepLink([this](const std::string& url) { OnAppDeepLink(url); });
    std::weak_ptr<int> alive = alive_;
    // The listener holds a weak reference to alive_, so an update that arrives after destruction
    // starts no fetch.
    settingsListener_ = remoteSettings_->AddOnCoreSettingsUpdated([this, alive](Framework::Core::ICoreServerSettings&) {
        if (!alive.expired()) async_->StartCoroutine(RefreshDynamicConfig());
    });
    const std::string& launch = runtime_->Application().AbsoluteUrl();
    // An empty text means no link opened the app; the listeners registered above stay in place.
    if (launch.empty()) return;
    auto uri = Uri::Parse(launch);
    if (!uri) {
        Engine::Log::Error("[DeepLink] The link the app was opened with is not a link: " + MaskedLink(launch));
        return;
    }
    // Stored before the handlers run, so code that subscribes after this announcement can still
    // find the launch link through DeepLinkAbsoluteUrl. Links that reach the running app do not
    // change it.
    absoluteUrl_ = *uri;
    Engine::Log::Info("[DeepLink] Opened by link " + MaskedLink(launch));
    DynamicLinkReceived(*uri);
}

void DynamicLinkProvider::OnAppDeepLink(const std::string& url) {
    Engine::Log::Info("[DeepLink] Link reached the running app: " + MaskedLink(url));
    auto uri = Uri::Parse(url);
    if (!uri) {
        Engine::Log::Error("[DeepLink] Dropped a text that is not a link: " + MaskedLink(url));
        return;
    }
    DynamicLinkReceived(*uri);
}

void DynamicLinkProvider::ExternalLinkReceived(const Uri& uri) {
    Engine::Log::Info("ExternalLinkReceived");
    DynamicLinkReceived(uri);
}

void DynamicLinkProvider::DynamicLinkReceived(const Uri& uri) {
    Engine::Log::Info("Received dynamic link '" + MaskedLink(uri.Text) + "'");
    const auto now = std::chrono::floor<std::chrono::milliseconds>(clock_->UtcNow());
    // The record is updated before any handler runs, and the forced save happens only when AddLink
    // returns true.
    if (coreSettings_->Data().AddLink(uri.Text, now)) coreSettings_->ForceSave();
    // A handler may subscribe or unsubscribe while it runs: walk a copy, skipping the ended.
    const auto handlers = handlers_;
    const std::vector<Handler> snapshot = *handlers;
    for (const auto& h : snapshot) {
        // Looks the id up in the current list, not the copy. With handlers 1, 2 and 3, if 1 ends 2
        // and adds 4, this link goes to 1 and 3: 2 is no longer listed and 4 is not in the copy.
        const bool live =
            std::any_of(handlers->begin(), handlers->end(), [&](const Handler& x) { return x.id == h.id; });
        if (live) h.fn(uri);
    }
}

DeepLinkSubscription DynamicLinkProvider::OnDeepLink(std::function<void(const Uri&)> handler) {
    // Ids count up from 1 and are not reused, so ending one subscription cannot remove a later
    // handler.
    const std::uint64_t id = nextHandler_++;
    handlers_->push_back({id, std::move(handler)});
    // The subscription holds the list weakly, so it may outlive the provider; ending it then does
    // nothing.
    std::weak_ptr<std::vector<Handler>> list = handlers_;
    return DeepLinkSubscription([list, id] {
        if (auto l = list.lock()) std::erase_if(*l, [id](const Handler& h) { return h.id == id; });
    });
}

Async::Task<void> DynamicLinkProvider::RefreshDynamicConfig() {
    const std::string url = remoteSettings_->DynamicLinkConfigUrl();
    Engine::Log::Info("DynamicLinkConfig Url " + url);
    if (url.empty()) co_return;
    std::weak_ptr<int> alive = alive_;
    // The error text is carried out of the catch block so that the lifetime test runs before any
    // member is used, whether the fetch succeeded or threw.
    std::string failure;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = co_await cloudStore_->GetBytes(url);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (alive.expired()) co_return;
    if (failure.empty()) {
        try {
            Engine::Log::Info("DynamicLinkConfig Parse Json");
            const auto json = nlohmann::json::parse(std::string(bytes.begin(), bytes.end()));
            // Valid JSON of another kind, such as [], is reported like a parse error. The
            // assignment comes after this test, so a failed refresh leaves the previous
            // configuration in place.
            if (!json.is_object()) throw std::runtime_error("the configuration is not a JSON object");
            linkConfig_ = DynamicLinkConfiguration{};
            co_return;
        } catch (const std::exception& e) {
            failure = e.what();
        }
    }
    Engine::Log::Error("Error loading dynamic link config " + failure);
    exceptionHandler_->LogException("DynamicLinkException", std::runtime_error(failure));
}

}  // namespace Pebblefen::Accounts
