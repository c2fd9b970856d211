#pragma once
// What every controller of a pack offer's popup shares: filling the popup (its lines from the
// line pool, the store product it sells), the check that the pack's permanent store unlocks can
// still be granted, and a tap on one of its lines.
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Clock.h"
#include "shop/IOfferPurchases.h"
#include "shop/StarterPackItemView.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
struct IPackData;
struct MtxPackItem;
struct CurrencyPackItem;
}  // namespace Pebblefen::Data

namespace Pebblefen::Shop {

class IPackItemClickHandler;
class IPackView;

class BasePackController {
public:
    BasePackController(std::shared_ptr<StarterPackItemView::Pool> itemPool,
                       std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<IOfferPurchases> purchases,
                       std::shared_ptr<IPackItemClickHandler> clickHandler);

    // Throws std::invalid_argument "Pack data cannot be null" without a pack; does nothing before
    // the store's catalog is ready.
    void UpdatePackView(IPackView& packView, const std::string& titleToken, const Data::IPackData* packData,
                        Engine::UtcTime offerEndDate);
    // Every permanent unlock of the pack resolves to a product the player lacks, or need not.
    static bool ArePurchasesValid(const Data::IPackData& packData, const IOfferPurchases& purchases);
    // The first product of the item that the store sells and the player does not own yet.
    static std::optional<OfferProduct> GetItem(const Data::MtxPackItem& item, const IOfferPurchases& purchases);
    void ItemClick(const Data::CurrencyPackItem& itemData);

protected:
    ~BasePackController() = default;

    std::shared_ptr<StarterPackItemView::Pool> itemPool_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<IOfferPurchases> purchases_;
    std::shared_ptr<IPackItemClickHandler> clickHandler_;
};

}  // namespace Pebblefen::Shop
