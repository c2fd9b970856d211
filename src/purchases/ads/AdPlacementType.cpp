/*
 * Defines the shared placement constants, each built from its own text, so they equal any
 * placement created with the same name; None also equals a default-constructed placement.
 */
#include "purchases/ads/AdPlacementType.h"

namespace Pebblefen::Purchases {

const AdPlacementType AdPlacementType::None{"None"};
const AdPlacementType AdPlacementType::All{"All"};
const AdPlacementType AdPlacementType::DefaultRewarded{"DefaultRewarded"};
const AdPlacementType AdPlacementType::DefaultInterstitial{"DefaultInterstitial"};
const AdPlacementType AdPlacementType::DefaultBanner{"DefaultBanner"};
const AdPlacementType PebblefenAdPlacementType::DoubleOfflineCurrency{"DoubleOfflineCurrency"};
const AdPlacementType PebblefenAdPlacementType::SkyMerchant{"SkyMerchant"};

}  // namespace Pebblefen::Purchases
