/*
 * Fills the popup for one guaranteed-shard offer and works out when its countdown ends. SetData
 * takes the offer and its candidate ids, picks the shard cells through ShownCells, writes their
 * texts and hands price and buy action to the family view's panels. EndTime later reads the offer
 * that SetData kept, together with the saved show times. Construct has to run before SetData,
 * which uses the shard service and the purchases.
 */
#include "shop/GuaranteedShardOfferView.h"

#include "data/records/CollectionState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "rewards/IShards.h"
#include "shop/AbstractOffersBase.h"
#include "shop/OfferSaveData.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Shop {

// The result follows the order of the candidates, not that of AllShards. An unknown candidate
// leaves no gap: of A, B and C with B unknown, A and C fill cells 0 and 1 and cell 2 is hidden.
// Without a shard service there are no cells.
std::vector<GuaranteedShardOfferView::ShardCell> GuaranteedShardOfferView::ShownCells(
    const std::vector<std::string>& candidates, const Rewards::IShards* shards) {
    std::vector<ShardCell> out;
    if (!shards) return out;
    const auto all = shards->AllShards();
    for (const auto& id : candidates) {
        if (static_cast<int>(out.size()) >= ShardCells) break;
        for (const auto& shard : all)
            if (shard.Id == id) out.push_back({id, Data::CollectionState::GetSetId(id), shard.Rarity});
    }
    return out;
}

void GuaranteedShardOfferView::Construct(
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<IOfferPurchases> purchases,
    std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Framework::Core::INumberFormatter> formatter,
    std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers, std::shared_ptr<Rewards::IShards> shards,
    Di::Optional<StarterPackItemView::Pool> pool, Di::Optional<Engine::Tweener> tweener) {
    // Kept here because the family view's Construct takes no shard service.
    shards_ = std::move(shards);
    OfferFamilyView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                               std::move(viewPresenter), std::move(purchases), std::move(time), std::move(formatter),
                               std::move(offers), std::move(pool), std::move(tweener));
}

void GuaranteedShardOfferView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so bad data
    // leaves the view as it was.
    const auto* viewData = std::any_cast<ViewData>(&data);
    if (!viewData || !viewData->OfferData) {
        Engine::Log::Error("GuaranteedShardOfferView was given no ViewData");
        return;
    }
    // A plain pointer, not a copy: the offer must outlive its use here, in EndTime and in the buy
    // action.
    currentOffer_ = viewData->OfferData;
    SetTitle(currentOffer_->Title);
    cells_ = ShownCells(viewData->CandidateShardIds, shards_.get());
    for (int i = 0; i < ShardCells; ++i) {
        auto* cell = At("Window/Shards/Shard" + std::to_string(i));
        if (!cell) continue;
        const bool shown = i < static_cast<int>(cells_.size());
        // Set both ways, because a later SetData may show more or fewer cells than the last one.
        cell->SetActive(shown);
        if (!shown) continue;
        const auto& c = cells_[static_cast<std::size_t>(i)];
        if (auto* set = cell->Find("Set"))
            if (auto* t = set->GetComponent<Engine::Text>()) t->text = c.SetId;
        // One star for each step of rarity: 4 gives "****".
        if (auto* stars = cell->Find("Stars"))
            if (auto* t = stars->GetComponent<Engine::Text>())
                t->text = std::string(static_cast<std::size_t>(c.Rarity), '*');
    }
    // An offer without entries gives panel 0 no pack and an empty price; the other panels get no
    // pack in either case.
    const Data::IPackContents* entry = currentOffer_->Entries.empty() ? nullptr : &currentOffer_->Entries.front();
    for (int i = 0; i < PanelCount; ++i)
        SetPanel(i, i == 0 ? entry : nullptr, entry ? PriceText(*entry, *purchases_) : std::string(), false,
                 [this, entry] {
                     if (auto* signals = Signals()) signals->Fire(BuyOfferSignal{entry});
                 });
}

// Counts from the time saved under the offer's PackId: a duration of 24 hours ends 86400 seconds
// after it. No offer, no save manager or no saved time means no end time.
std::optional<Engine::UtcTime> GuaranteedShardOfferView::EndTime() const {
    if (!currentOffer_ || !offers_) return std::nullopt;
    const auto& shown = offers_->Data().ShownOfferIds;
    auto it = shown.find(currentOffer_->PackId);
    if (it == shown.end()) return std::nullopt;
    return Engine::UtcTime(it->second) +
           std::chrono::duration_cast<Engine::UtcTime::duration>(
               std::chrono::duration<double>(static_cast<double>(currentOffer_->DurationInHours) * 3600.0));
}

PF_SIGNAL_VIEW(GuaranteedShardOfferView, "GuaranteedShardOfferView");

}  // namespace Pebblefen::Shop
