#pragma once
// The currency packs of the shops' pack categories. A pack sold for gems (not a store product)
// is bought here: its price is paid through the gem payment (too few gems opens the gem shop and
// nothing is granted), and its coins or gems are granted in the same save commit as the payment.
// Store products are the store's (the purchase pipeline hears the same signal).
//
// It also tells which pack category a store product belongs to: purchase granting uses it when a
// ledger row's identifier does not name its shop pack, comparing the answer with the gem shop's
// pack category titles.
#include <memory>
#include <optional>
#include <string>

#include "data/BuildingId.h"
#include "data/ShopConfigData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class IDataLoader;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
}

namespace Pebblefen::Shop {

// A currency pack tapped in a shop's pack category.
struct ShopPackPurchaseSignal {
    std::string ProductId;  // the pack's key in its category
    Data::BuildingId ShopId = Data::BuildingId::GemShop;
    std::string ShopCategory;  // the pack category's title (its name tag, or the tag's text)
};

class ShopPackCommand final : public Di::IInitializable {
public:
    static constexpr const char* PackReason = "Currency Pack";

    using Deps = Di::Deps<Di::SignalBus, Data::IDataLoader, Rewards::CurrencyTracker,
                          Di::Optional<Core::ILocalizedTextProvider>>;
    ShopPackCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> data,
                    std::shared_ptr<Rewards::CurrencyTracker> wallet,
                    Di::Optional<Core::ILocalizedTextProvider> texts = {});

    void Initialize() override;
    void PurchaseProduct(const ShopPackPurchaseSignal& signal);
    // The pack a signal names, with its category's name tag; none when the shop has no such pack.
    static std::optional<std::pair<std::string, Data::ShopPackDefinition>> FindPack(
        const Data::ShopConfigData& config, const ShopPackPurchaseSignal& signal,
        const Core::ILocalizedTextProvider* texts);
    std::string GetCurrencyString(Data::ShopPackDefinition::PackCurrency currency) const;
    void IncrementCurrencyBalance(int qty, Data::ShopPackDefinition::PackCurrency currency,
                                  const std::string& transactionId);

    // Gem packs (100 to 109) "Gems", coin packs (200 to 209) "Coins", any other none.
    static std::optional<std::string> GetCategoryForId(int id);

private:
    void AwardPack(const Data::ShopPackDefinition& pack, const std::string& transactionId);
    std::string Text(const std::string& key) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::IDataLoader> data_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Shop
