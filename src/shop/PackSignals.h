#pragma once
// The signals that carry packs between the offer features, the purchase pipeline and the rest of
// the game. Plain messages on the bus, declared by the shop's global install.
//
//   signals.Fire(ApplyPackSignal{&entry});                    // a free entry, granted through the ledger
//   signals.Fire(ShopOfferPurchaseSignal{productId, &pack, [] { ... }, OfferPurchaseType::Offer});
#include <functional>
#include <string>

namespace Pebblefen::Data {
struct IPackContents;
}

namespace Pebblefen::Shop {

// The kind of ledger row a store purchase of a pack opens, with the ledger's numbers.
enum class OfferPurchaseType : int {
    Sku = 0,
    Offer = 1,
    RollingOffer = 2,
    Milestone = 3,
    Promotional = 4,
};

// Grant a pack that is not bought in the store (free, or already paid). The pack outlives the
// signal: it is a record of the loaded catalogs.
struct ApplyPackSignal {
    const Data::IPackContents* PackData = nullptr;
    std::string TransactionId = "None";
};

// Buy a pack's store product; Callback runs once the purchase has been granted.
struct ShopOfferPurchaseSignal {
    int CatalogItem = -1;  // the store product sold (the pack's CatalogId)
    const Data::IPackContents* PackData = nullptr;
    std::function<void()> Callback;
    OfferPurchaseType PurchaseType = OfferPurchaseType::Offer;
};

// The player lacks the named currency ("Gems" opens the gem shop from the top bar).
struct NotEnoughCurrencySignal {
    std::string CurrencyType;
};

// While blocked the home-screen slots start and show no offers (a dialog plays).
struct BlockOfferPopupSignal {
    bool IsBlocked = false;
};

// Every minute, and when the player's level changed: each home-screen slot picks its offer again.
struct RefreshOffersSignal {};

// Re-check each home-screen slot's running offer (bought, or no longer valid: it ends).
struct RefreshOffersTabSignal {};

}  // namespace Pebblefen::Shop
