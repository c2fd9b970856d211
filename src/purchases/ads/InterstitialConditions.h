#pragma once
// The two conditions an interstitial would have to meet, kept with what they would read:
//   IntervalElapsed  the session's ad times and the remote "InterstitialAdIntervalSecs";
//   NoMtxPurchased   whether the player has bought anything.
// Neither decides anything: the game shows no interstitials.
#include <memory>

#include "platform/di/Deps.h"
#include "purchases/ads/IInterstitialCondition.h"

namespace Pebblefen::Framework::Core {
class IPlayerSessionData;
class ICoreServerSettings;
}  // namespace Pebblefen::Framework::Core

namespace Pebblefen::Purchases {

class IPurchaseStatus;

class IntervalElapsed final : public IInterstitialCondition {
public:
    using Interfaces = Di::Interfaces<IInterstitialCondition>;
    using Deps = Di::Deps<Framework::Core::IPlayerSessionData, Framework::Core::ICoreServerSettings>;
    IntervalElapsed(std::shared_ptr<Framework::Core::IPlayerSessionData> session,
                    std::shared_ptr<Framework::Core::ICoreServerSettings> settings)
        : session_(std::move(session)), settings_(std::move(settings)) {}

private:
    std::shared_ptr<Framework::Core::IPlayerSessionData> session_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> settings_;
};

class NoMtxPurchased final : public IInterstitialCondition {
public:
    using Interfaces = Di::Interfaces<IInterstitialCondition>;
    using Deps = Di::Deps<IPurchaseStatus>;
    explicit NoMtxPurchased(std::shared_ptr<IPurchaseStatus> status) : status_(std::move(status)) {}

private:
    std::shared_ptr<IPurchaseStatus> status_;
};

}  // namespace Pebblefen::Purchases
