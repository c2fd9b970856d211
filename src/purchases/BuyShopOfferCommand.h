#pragma once
// Connects the offer views to the purchase pipeline: a request to buy a pack with money shows
// the processing message, begins a ledger row and asks the store with its tag; a request to
// grant a pack without the store goes through the ledger all the same; the requesting view's
// callback runs once its purchase has been granted. A shop's currency pack that is a store
// product goes the same way, under the ledger identifier "Shop:{shop}|{category tag}|{product}".
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class IDataLoader;
}
namespace Pebblefen::Shop {
struct ShopOfferPurchaseSignal;
struct ShopPackPurchaseSignal;
struct ApplyPackSignal;
class RequirementProvider;
}  // namespace Pebblefen::Shop

namespace Pebblefen::Purchases {

class ICatalogData;
class IPurchases;
class IPurchaseProductCommand;
class PurchaseHandler;

class BuyShopOfferCommand final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::SignalBus, IPurchases, IPurchaseProductCommand, PurchaseHandler, ICatalogData,
                          Di::Optional<Shop::RequirementProvider>, Di::Optional<Core::ILocalizedTextProvider>,
                          Di::Optional<Core::ISendAnalyticsCommand>, Di::Optional<Data::IDataLoader>>;
    BuyShopOfferCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<IPurchases> purchases,
                        std::shared_ptr<IPurchaseProductCommand> command, std::shared_ptr<PurchaseHandler> handler,
                        std::shared_ptr<ICatalogData> catalog,
                        Di::Optional<Shop::RequirementProvider> requirements = {},
                        Di::Optional<Core::ILocalizedTextProvider> texts = {},
                        Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                        Di::Optional<Data::IDataLoader> data = {});

    void Initialize() override;

    void BuyOffer(const Shop::ShopOfferPurchaseSignal& signal);
    void ApplyPack(const Shop::ApplyPackSignal& signal);
    // A store product of a shop's pack category; the shop's packs for gems are not the store's.
    void BuyShopPack(const Shop::ShopPackPurchaseSignal& signal);
    // Shows the message a started purchase waits under.
    void ShowProcessing();

    const std::optional<std::string>& ActiveLedgerId() const { return activeLedgerId_; }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<IPurchases> purchases_;
    std::shared_ptr<IPurchaseProductCommand> command_;
    std::shared_ptr<PurchaseHandler> handler_;
    std::shared_ptr<ICatalogData> catalog_;
    std::shared_ptr<Shop::RequirementProvider> requirements_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Data::IDataLoader> data_;
    std::optional<std::string> activeLedgerId_;
    std::function<void()> callback_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Purchases
