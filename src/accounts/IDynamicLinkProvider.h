#pragma once
// The one entry of links that open the game from outside: the link the app was started with
// and every link that reaches the running app. Consumers recognise their own links:
//
//   sub_ = links.OnDeepLink([this](const Uri& uri) { HandleLink(uri); });
//   if (auto cold = links.DeepLinkAbsoluteUrl()) HandleLink(*cold);
//
// Subscribers run on the main thread in the order they subscribed; a subscription ends when its
// handle is dropped.
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "accounts/Uri.h"

namespace Pebblefen::Accounts {

class DeepLinkSubscription {
public:
    DeepLinkSubscription() = default;
    explicit DeepLinkSubscription(std::function<void()> end) : end_(std::move(end)) {}
    DeepLinkSubscription(DeepLinkSubscription&& o) noexcept : end_(std::exchange(o.end_, {})) {}
    DeepLinkSubscription& operator=(DeepLinkSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            end_ = std::exchange(o.end_, {});
        }
        return *this;
    }
    DeepLinkSubscription(const DeepLinkSubscription&) = delete;
    DeepLinkSubscription& operator=(const DeepLinkSubscription&) = delete;
    ~DeepLinkSubscription() { Reset(); }
    void Reset() {
        if (end_) std::exchange(end_, {})();
    }

private:
    std::function<void()> end_;
};

class IDynamicLinkProvider {
public:
    virtual ~IDynamicLinkProvider() = default;

    [[nodiscard]] virtual DeepLinkSubscription OnDeepLink(std::function<void(const Uri&)> handler) = 0;
    // The link that started the app, once consent has been given; none otherwise.
    virtual const std::optional<Uri>& DeepLinkAbsoluteUrl() const = 0;
    // A link that came by another route (the debug menu's pasted link): recorded and announced
    // like any other.
    virtual void ExternalLinkReceived(const Uri& uri) = 0;
};

}  // namespace Pebblefen::Accounts
