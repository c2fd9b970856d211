#pragma once
// The popup of a guaranteed-shard offer: the candidate shards it promises (each cell shows the
// shard's set and its stars, hidden for a candidate that is no shard of the active collection),
// the pack's lines, its price or "Free", the offer's title and its countdown. The buy button fires
// BuyOfferSignal with the offer's first entry.
//
// Template: the family view's, panel 0 for the pack, and "Window/Shards/Shard0".."Shard2", each
// with "Set" and "Stars" (Text).
#include <optional>
#include <string>
#include <vector>

#include "data/offers/OfferFamilyData.h"
#include "shop/OfferFamilyView.h"

namespace Pebblefen::Rewards {
class IShards;
}

namespace Pebblefen::Shop {

class GuaranteedShardOfferView : public OfferFamilyView {
public:
    static constexpr int ShardCells = 3;

    struct ViewData {
        const Data::GuaranteedShardOfferData* OfferData = nullptr;
        std::vector<std::string> CandidateShardIds;
    };
    // One shown shard cell.
    struct ShardCell {
        std::string ShardId, SetId;
        int Rarity = 0;
    };

    void Construct(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<IOfferPurchases> purchases, std::shared_ptr<Framework::Core::ITimeProvider> time,
                   std::shared_ptr<Framework::Core::INumberFormatter> formatter,
                   std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers,
                   std::shared_ptr<Rewards::IShards> shards, Di::Optional<StarterPackItemView::Pool> pool = {},
                   Di::Optional<Engine::Tweener> tweener = {});
    // The cells shown, in candidate order: only candidates that are shards of the active collection.
    static std::vector<ShardCell> ShownCells(const std::vector<std::string>& candidates,
                                             const Rewards::IShards* shards);
    const std::vector<ShardCell>& Cells() const { return cells_; }

protected:
    void SetData(const std::any& data) override;
    std::optional<Engine::UtcTime> EndTime() const override;

private:
    std::shared_ptr<Rewards::IShards> shards_;
    const Data::GuaranteedShardOfferData* currentOffer_ = nullptr;
    std::vector<ShardCell> cells_;
};

}  // namespace Pebblefen::Shop
