/*
 * Decides item by item whether it may be stocked, from the unlocked ad placement and the running
 * collection event.
 */
#include "shop/ShopItemFilter.h"

#include "board/RewardedAdsAvailable.h"
#include "data/ShopConfigData.h"
#include "data/records/CollectionState.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::Shop {

ShopItemFilter::ShopItemFilter(Di::Optional<Board::RewardedAdsAvailable> ads,
                               Di::Optional<Framework::Data::ISaveManager<Data::CollectionState>> collections)
    : ads_(ads), collections_(collections) {}

// The two gates are independent: an ad-priced card pack has to pass both, and an item that is
// neither passes at once.
bool ShopItemFilter::IsAvailable(const Data::ShopItemDefinition& item) const {
    // Without the ad gate no ad placement has unlocked.
    if (item.IsAdItem() && !(ads_ && ads_->Get(AdPlacement))) return false;
    // A missing collection record counts the same as a record without an active event, so card
    // packs stay out in both cases.
    if (Data::TileTypeExtensions::IsCardPack(item.Type) &&
        !(collections_ && collections_->Data().ActiveEventInstance.has_value()))
        return false;
    return true;
}

}  // namespace Pebblefen::Shop
