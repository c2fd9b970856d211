#pragma once
// The guaranteed-shard offers: one pack that promises a shard of the active collection, drawn
// from candidates saved when the offer starts (OfferSaveData::GuaranteedShardCandidates under the
// shard entry's identifier) and shown in the popup. Two slots (keys 2000 and 2001, tabs
// "GuaranteedShardOffer_1" and "_2"). An offer starts only while the collection still has as
// many uncollected shards of the promised rarity as it has candidates (3 unless the line says);
// collecting any of its candidates, by any means, ends it.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "shop/AbstractOffersBase.h"

namespace Pebblefen::Data {
class DataLoader;
}
namespace Pebblefen::Rewards {
class IShards;
}

namespace Pebblefen::Shop {

class RandomShardResolver;

class GuaranteedShardOffers final : public AbstractOffersBase<Data::GuaranteedShardOfferData> {
public:
    static constexpr int FirstSlotKey = 2000;
    static constexpr const char* SlotPrefix = "GuaranteedShardOffer";

    using Deps = Di::Deps<Data::DataLoader, Di::SignalBus, Framework::Core::IntervalTimers,
                          Framework::Core::IApplicationLifecycle, IOfferPurchases, Framework::Core::ITimeProvider,
                          Framework::Ui::ITabManager, OfferRequirements, Framework::Data::ISaveManager<OfferSaveData>,
                          Rewards::IShards, RandomShardResolver, Di::Optional<Core::ISendAnalyticsCommand>,
                          Di::Optional<OfferPopupGate>>;
    GuaranteedShardOffers(std::shared_ptr<Data::DataLoader> loader, std::shared_ptr<Di::SignalBus> signals,
                          std::shared_ptr<Framework::Core::IntervalTimers> timers,
                          std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                          std::shared_ptr<IOfferPurchases> purchases,
                          std::shared_ptr<Framework::Core::ITimeProvider> time,
                          std::shared_ptr<Framework::Ui::ITabManager> tabs,
                          std::shared_ptr<OfferRequirements> requirements,
                          std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers,
                          std::shared_ptr<Rewards::IShards> shards, std::shared_ptr<RandomShardResolver> resolver,
                          Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                          Di::Optional<OfferPopupGate> popupGate = {});
    GuaranteedShardOffers(const std::vector<Data::GuaranteedShardOfferData>* catalog, OfferFamilyServices services,
                          std::shared_ptr<Rewards::IShards> shards, std::shared_ptr<RandomShardResolver> resolver);

    void Initialize() override;
    void Dispose() override;

    // The offer's shard line: the first "RandomShard" line of its first entry; null without one.
    static const Data::CurrencyPackItem* ShardLine(const Data::GuaranteedShardOfferData& offer);
    // The candidates saved for the offer (empty when none).
    std::vector<std::string> Candidates(const Data::GuaranteedShardOfferData& offer) const;

protected:
    void OnActivateOffer(const Data::GuaranteedShardOfferData& offer) override;
    bool IsEligible(const Data::GuaranteedShardOfferData& offer) const override;
    void ShowOfferView(const std::string& packId, bool refreshOnly) override;
    void CloseOfferView() override;
    std::string PopupName() const override;
    void OnEndOffer(const Data::GuaranteedShardOfferData& offer) override;
    void OnOfferSlotRemoved(const std::string& packId) override;

private:
    void OnShardCollected(const std::string& shardId);

    std::shared_ptr<Data::DataLoader> loader_;
    std::shared_ptr<Rewards::IShards> shards_;
    std::shared_ptr<RandomShardResolver> resolver_;
    Di::Subscription collected_;
};

}  // namespace Pebblefen::Shop
