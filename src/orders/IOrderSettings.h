#pragma once
// The remote settings the order road reads.
#include <string>

namespace Pebblefen::Orders {

class IOrderSettings {
public:
    virtual ~IOrderSettings() = default;
    // Weights of one, two, three ... requirements of a generated order, comma-separated
    // ("DynamicOrderRequirementWeights", "60,25,15").
    virtual std::string DynamicOrderRequirementWeights() = 0;
    // Social features on ("IsSocialEnabled", true).
    virtual bool IsSocialEnabled() = 0;
    // The task whose completion opens dynamic and friends' orders ("DynamicOrdersTaskTrigger").
    virtual std::string DynamicOrdersTaskTrigger() = 0;
    // The order whose serve opens the social feed ("SocialFeedOrderTrigger").
    virtual std::string SocialFeedOrderTrigger() = 0;
    // A failure while serving shuts the game down with a message ("IsOrderErrorPanicEnabled", false).
    virtual bool IsOrderErrorPanicEnabled() = 0;
};

}  // namespace Pebblefen::Orders
