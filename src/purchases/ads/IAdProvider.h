#pragma once
// The ad network as the game starts it: the SDK's start with its key, and the table from
// placement names to the network's ad unit ids of the running platform.
#include <string>
#include <vector>

namespace Pebblefen::Purchases {

class IAdProvider {
public:
    virtual ~IAdProvider() = default;
    virtual void Init() = 0;
    virtual void InitBanners() = 0;
    // Throw std::runtime_error for a platform without a table or a name (an id) not in it.
    virtual std::string GetPlacementId(const std::string& placementName) const = 0;
    virtual std::string GetPlacementName(const std::string& adUnitId) const = 0;
    virtual std::vector<std::string> GetPlacements() const = 0;
};

}  // namespace Pebblefen::Purchases
