#pragma once
// The onboarding switches of the remote settings, as the item windows read them ("MergeInfoHints"
// turns on board counts in the merge chain and the highlight of an order item's sources). The
// board's OnboardingSwitches implements it.
#include <string_view>

namespace Pebblefen::Producers {

class IOnboardingSwitches {
public:
    virtual ~IOnboardingSwitches() = default;
    virtual bool IsEnabled(std::string_view id) = 0;
};

}  // namespace Pebblefen::Producers
