#pragma once
// What would decide when an interstitial plays, kept with its conditions, the interstitial
// provider, the command that would play one and the test-run switches. It has no operation and
// nothing requests it: the game shows no interstitials.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "purchases/ads/IInterstitialController.h"

namespace Pebblefen::Framework::Core {
class ITestSettings;
}

namespace Pebblefen::Purchases {

class IInterstitialCondition;
class IInterstitialAdProvider;
class IPlayInterstitialVideoCommand;

class InterstitialController final : public IInterstitialController {
public:
    using Interfaces = Di::Interfaces<IInterstitialController>;
    using Deps = Di::Deps<Di::All<IInterstitialCondition>, IInterstitialAdProvider, IPlayInterstitialVideoCommand,
                          Di::Optional<Framework::Core::ITestSettings>>;
    InterstitialController(Di::All<IInterstitialCondition> conditions,
                           std::shared_ptr<IInterstitialAdProvider> provider,
                           std::shared_ptr<IPlayInterstitialVideoCommand> command,
                           Di::Optional<Framework::Core::ITestSettings> testSettings)
        : conditions_(std::move(conditions)),
          provider_(std::move(provider)),
          command_(std::move(command)),
          testSettings_(testSettings.Shared()) {}

    std::size_t ConditionCount() const { return conditions_.size(); }

private:
    std::vector<std::shared_ptr<IInterstitialCondition>> conditions_;
    std::shared_ptr<IInterstitialAdProvider> provider_;
    std::shared_ptr<IPlayInterstitialVideoCommand> command_;
    std::shared_ptr<Framework::Core::ITestSettings> testSettings_;
};

}  // namespace Pebblefen::Purchases
