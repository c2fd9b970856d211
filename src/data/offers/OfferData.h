#pragma once
// The pack offers of the home-screen slots and the shop (content "Data/OfferCatalog"): each a
// pack with its price (a store product, gems, or nothing), its lines, its slots and images, its
// schedule, limits and targeting requirements.
//
//   for (const OfferData& offer : loader.OfferCatalog().Offers)
//       if (offer.IsHomeScreenOffer && offer.Slot1) ...
#include <map>
#include <string>
#include <vector>

#include "data/offers/OfferTypes.h"

namespace Pebblefen::Data {

// A pack offer: what it grants and how it shows.
struct IPackData : IOfferData, IPackContents {
    bool Slot1 = true;  // home-screen slots 0, 1 and 2 it may run in
    bool Slot2 = true;
    bool Slot3 = false;
    std::vector<MtxPackItem> MtxItems;
    bool ShowDynamicItems = false;
    std::string BackgroundImageUrl, IconImageUrl, FeaturedBackground, FeaturedImage;  // image keys
    std::string FeaturedBackgroundSprite, FeaturedImageSprite, BackgroundImage, IconImage;
    float DiscountFactor = 0;  // 0.4 advertises forty percent off
    bool HideDiscountText = false;
    bool IsHomeScreenOffer = false;
    int PurchaseLimit = 0;
    bool IsStoreOffer = false;
    bool IsRepeatable = true;
};

struct OfferData final : IPackData {
    static constexpr const char* kRecordName = "OfferData";

    bool IsPopupOffer = false;
    std::string startDateMessage, endDateMessage;     // authoring notes of the date check
    int AccessoryItems = 0, BoostItems = 0;           // marker lines: counted, never granted
    std::map<std::string, std::string> Requirements;  // older form of RequirementsNew

    bool IsHomeScreenOrPopupOffer() const { return IsHomeScreenOffer || IsPopupOffer; }

    // Fills the members that follow from the name and the images: PackId, Identifier, the four
    // image keys and the primary and secondary images.
    void Derive(const std::string& assetName);
};

struct OfferCatalog {
    std::string CachedName;
    std::vector<OfferData> Offers;
};

}  // namespace Pebblefen::Data
