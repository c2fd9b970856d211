/*
 * Holds app events and purchases back until the SDK has started, then passes them straight
 * through. ConsentGranted registers the focus listener and starts the SDK; the completion callback
 * sets inited_ and runs the focus work once by hand. That flag decides in both log methods between
 * sending and queueing, and it also keeps earlier focus changes from touching the SDK.
 */
#include "framework/core/AppEventsProvider.h"

#include <cctype>
#include <utility>

#include "platform/base/Log.h"

namespace Pebblefen::Framework::Core {
namespace {
// After parsing, path is at least "/", and query keeps its leading question mark or is empty.
struct AbsoluteUri {
    std::string scheme, path, query;
};

// "scheme:[//authority]path[?query][#fragment]" with a scheme of a letter, then letters, digits,
// '+', '-' or '.'; none for anything else (a relative address included).
std::optional<AbsoluteUri> ParseAbsoluteUri(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
        return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        char c = url[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    if (url.find_first_of(" \t\r\n") != std::string::npos) return std::nullopt;
    AbsoluteUri uri;
    uri.scheme = url.substr(0, colon);
    std::string rest = url.substr(colon + 1);
    if (auto hash = rest.find('#'); hash != std::string::npos) rest.erase(hash);
    if (rest.rfind("//", 0) == 0) {
        auto end = rest.find_first_of("/?", 2);
        rest = end == std::string::npos ? std::string() : rest.substr(end);
    }
    auto question = rest.find('?');
    uri.path = rest.substr(0, question);
    if (question != std::string::npos) uri.query = rest.substr(question);
    if (uri.path.empty()) uri.path.assign(1, '/');
    return uri;
}
}  // namespace

AppEventsProvider::AppEventsProvider(std::shared_ptr<IAppEventsSdk> sdk,
                                     std::shared_ptr<IApplicationLifecycle> lifecycleEvents)
    : sdk_(std::move(sdk)), lifecycleEvents_(std::move(lifecycleEvents)) {}

AppEventsProvider::~AppEventsProvider() {
    // The listener captures this, so it must not outlive the provider; an id of 0 means none was
    // added.
    if (focusListener_ != 0) lifecycleEvents_->RemoveOnApplicationDidFocus(focusListener_);
}

void AppEventsProvider::ConsentGranted() {
    consentGranted_ = true;
    // A repeated consent finds the listener id set and does not start the SDK a second time.
    if (sdk_->IsInitialized() || focusListener_ != 0) return;
    focusListener_ = lifecycleEvents_->AddOnApplicationDidFocus([this](bool hasFocus) { OnFocus(hasFocus); });
    // The SDK may answer after the provider is destroyed; the token has expired by then and the
    // answer is dropped.
    std::weak_ptr<int> alive = alive_;
    sdk_->Init([this, alive] {
        if (!alive.expired()) OnInitComplete();
    });
}

void AppEventsProvider::OnInitComplete() {
    // A failed start leaves inited_ false, so events go on queueing.
    if (!sdk_->IsInitialized()) return;
    Engine::Log::Info("FB Init");
    inited_ = true;
    // Focus gained during the start was ignored, so its work is done now.
    OnFocus(true);
}

void AppEventsProvider::OnFocus(bool hasFocus) {
    if (!hasFocus || !inited_) return;
    sdk_->ActivateApp();
    sdk_->GetAppLink(&AppEventsProvider::HandleAppLink);
    sdk_->FetchDeferredAppLink(&AppEventsProvider::HandleAppLink);
    // The queue is emptied before the loop, so an event logged during sending cannot disturb the
    // iteration. Purchases follow after all the app events, whichever was logged first.
    for (auto queue = std::exchange(queuedAppEvents_, {}); auto& e : queue)
        sdk_->LogAppEvent(e.nameOrCurrency, e.amount, e.parameters);
    for (auto queue = std::exchange(queuedPurchaseEvents_, {}); auto& e : queue)
        sdk_->LogPurchase(e.amount.value_or(0.0f), e.nameOrCurrency, e.parameters);
}

void AppEventsProvider::LogAppEvent(std::string_view name, std::optional<float> amount,
                                    const IAppEventsSdk::Parameters& parameters) {
    if (inited_)
        sdk_->LogAppEvent(name, amount, parameters);
    else
        queuedAppEvents_.push_back({std::string(name), amount, parameters});
}

void AppEventsProvider::LogPurchase(float amount, std::string_view currency,
                                    const IAppEventsSdk::Parameters& parameters) {
    if (inited_)
        sdk_->LogPurchase(amount, currency, parameters);
    else
        queuedPurchaseEvents_.push_back({std::string(currency), amount, parameters});
}

// Uses no member, so an answer can still be handled after the provider is gone.
void AppEventsProvider::HandleAppLink(const std::string& url) {
    if (url.empty()) return;
    if (auto uri = ParseAbsoluteUri(url)) {
        Engine::Log::Info("FBAppLink " + uri->path + " " + uri->query + " " + uri->scheme + " " + url);
        return;
    }
    Engine::Log::Error("Malformed FB AppLink '" + url + "' - cannot handle this result");
}

}  // namespace Pebblefen::Framework::Core
