#pragma once
// Turns one purchase ledger row into goods, in three separate steps the pipeline calls:
//
//   TryResolve  what the row buys, written into the row as frozen rewards (every random choice
//               is made here, once: random shards, random reward boxes), before it is saved
//               Granted; false when nothing can be resolved (the row is parked)
//   Apply       grants the frozen rewards and does the bookkeeping of the kind (gems paid for a
//               pack, the offer record); the pipeline runs it once, in one commit with `Applied`
//   Present     closes the processing message and shows what was bought (display only: showing
//               grants nothing and may be repeated)
//
// The goods always follow the product the store delivered: a currency-pack row resolves from
// the delivered product through the gem shop, and an offer row whose pack that product does not
// sell resolves as a purchase without a row (whatever pack that product sells, if exactly one).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/offers/OfferTypes.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "purchases/framework/PurchaseLedgerRow.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class DataLoader;
struct ShopPackDefinition;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class IPremiumTrackDelivery;
class RandomRewardBoxResolver;
class ShowRewardViewCommand;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Shop {
class IOfferCatalog;
class OfferSaveData;
class RandomShardResolver;
}  // namespace Pebblefen::Shop

namespace Pebblefen::Purchases {

class ICatalogData;
class IPurchases;

class PurchaseGranter {
public:
    static constexpr const char* PackReason = "PackItem";
    static constexpr const char* BoxReason = "RandomRewardBox";
    static constexpr const char* GemPackReason = "Gem Pack";
    static constexpr const char* CoinPackReason = "Currency Pack";
    static constexpr const char* GemCostReason = "ShopBundleOffer";
    // The gem shop's pack categories name their tags with these keys; the shop's product
    // categories ("Gems", "Coins") are the pack currencies of the same names.
    static constexpr const char* GemsTag = "GEMS";
    static constexpr const char* CoinsTag = "COINS";
    static constexpr const char* VipReason = "MilestoneVipPurchase";
    static constexpr const char* DeluxeReason = "MilestoneDeluxePurchase";
    static constexpr const char* DeluxeUpgradeReason = "MilestoneDeluxeUpgradePurchase";

    // A pass-track row's identifier, "{event}|{track}[|HadVip|NoVip]": a track that does not
    // parse is Vip; one part only names no event.
    struct MilestoneIdentifier {
        std::string EventName;
        bool Deluxe = false;
        bool HadVip = false;
    };
    static MilestoneIdentifier ParseMilestoneIdentifier(const std::string& identifier);
    static std::string MilestoneReason(const MilestoneIdentifier& id);

    using OfferRecord = Framework::Data::ISaveManager<Shop::OfferSaveData>;
    using Deps = Di::Deps<Di::SignalBus, OfferRecord, Data::DataLoader, Shop::IOfferCatalog, ICatalogData,
                          Shop::RandomShardResolver, Rewards::RandomRewardBoxResolver,
                          Di::Optional<Rewards::ShowRewardViewCommand>, Di::Optional<Core::ILocalizedTextProvider>,
                          Di::Optional<IPurchases>, Di::Optional<Rewards::IPremiumTrackDelivery>>;
    PurchaseGranter(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<OfferRecord> offers,
                    std::shared_ptr<Data::DataLoader> data, std::shared_ptr<Shop::IOfferCatalog> catalog,
                    std::shared_ptr<ICatalogData> products, std::shared_ptr<Shop::RandomShardResolver> shards,
                    std::shared_ptr<Rewards::RandomRewardBoxResolver> boxes,
                    Di::Optional<Rewards::ShowRewardViewCommand> views = {},
                    Di::Optional<Core::ILocalizedTextProvider> texts = {}, Di::Optional<IPurchases> purchases = {},
                    Di::Optional<Rewards::IPremiumTrackDelivery> tracks = {});

    // Whether rows of an event pass's tracks can be resolved here (the event pass is bound).
    bool ServesEventPasses() const { return tracks_ != nullptr; }
    // Loads the offer catalog the packs are looked up in.
    Async::Task<void> Prepare();
    // Replaces both frozen lists; may change Type, Identifier and GemCost. `packHint` is the pack
    // the caller holds (a grant without the store), or null.
    bool TryResolve(PurchaseLedgerRow& row, const Data::IPackContents* packHint);
    // Throws std::logic_error for a row of no concrete kind or unusable frozen data. A reward
    // that fails to grant is logged and skipped; the others are granted.
    void Apply(const PurchaseLedgerRow& row);
    void Present(const PurchaseLedgerRow& row, std::function<void()> onClosed);

    // The pack a row's identifier names: a rolling entry first for a rolling row, then the pack
    // offers (by pack id or identifier), the choice and guaranteed-shard entries, then any
    // rolling entry. Null for an empty identifier.
    const Data::IPackContents* FindPack(PendingPurchaseType type, const std::optional<std::string>& identifier) const;
    // True for an entry of a rolling offer (bought as a RollingOffer row).
    bool IsRollingEntry(const Data::IPackContents* pack) const;
    // Every pack the product sells, with the row kind it is bought as.
    std::vector<std::pair<const Data::IPackContents*, PendingPurchaseType>> PacksSoldBy(int productId) const;
    // The gem shop's pack category tag of a product's category ("Gems" -> "GEMS"), or none.
    static std::optional<std::string> CategoryTagFor(PurchaseData::Id sku);

    // The identifier of a pack: its own, else its store product's name.
    static std::string PackIdentifier(const Data::IPackContents& pack);

private:
    bool ResolvePack(PurchaseLedgerRow& row, const Data::IPackContents* pack);
    bool ResolveCurrencyPack(PurchaseLedgerRow& row);
    bool ResolvePromotional(PurchaseLedgerRow& row);
    bool ResolveMilestone(PurchaseLedgerRow& row);
    void ApplyMilestone(const PurchaseLedgerRow& row);
    void PresentMilestone(const PurchaseLedgerRow& row, std::function<void()> onClosed);
    const Data::ShopPackDefinition* FindCurrencyPackDefinition(PurchaseLedgerRow& row) const;
    void ApplyPack(const PurchaseLedgerRow& row);
    void ApplyCurrencyPack(const PurchaseLedgerRow& row);
    void GrantAll(const std::vector<Data::RewardData>& rewards, const std::string& reason,
                  const std::string& transactionId);
    std::string Text(const std::string& key) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<OfferRecord> offers_;
    std::shared_ptr<Data::DataLoader> data_;
    std::shared_ptr<Shop::IOfferCatalog> catalog_;
    std::shared_ptr<ICatalogData> products_;
    std::shared_ptr<Shop::RandomShardResolver> shards_;
    std::shared_ptr<Rewards::RandomRewardBoxResolver> boxes_;
    std::shared_ptr<Rewards::ShowRewardViewCommand> views_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<IPurchases> purchases_;
    std::shared_ptr<Rewards::IPremiumTrackDelivery> tracks_;
};

}  // namespace Pebblefen::Purchases
