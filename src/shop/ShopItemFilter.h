#pragma once
// Which listed shop items may be stocked now: an ad-priced item only once the "StoreItem" ad
// placement has unlocked, a card pack only while a collection season runs.
#include <memory>

#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class CollectionState;
struct ShopItemDefinition;
}  // namespace Pebblefen::Data
namespace Pebblefen::Board {
class RewardedAdsAvailable;
}

namespace Pebblefen::Shop {

class ShopItemFilter {
public:
    static constexpr const char* AdPlacement = "StoreItem";

    using Deps = Di::Deps<Di::Optional<Board::RewardedAdsAvailable>,
                          Di::Optional<Framework::Data::ISaveManager<Data::CollectionState>>>;
    ShopItemFilter(Di::Optional<Board::RewardedAdsAvailable> ads,
                   Di::Optional<Framework::Data::ISaveManager<Data::CollectionState>> collections);

    bool IsAvailable(const Data::ShopItemDefinition& item) const;

private:
    std::shared_ptr<Board::RewardedAdsAvailable> ads_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::CollectionState>> collections_;
};

}  // namespace Pebblefen::Shop
