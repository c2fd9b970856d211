/*
 * Runs the guaranteed-shard offers on top of the shared offer base, adding the saved candidate
 * shards. Activation settles an offer's candidates and saves them, the popup shows them, and
 * collecting one of them ends the offer. The lists live in the offer save data under the
 * identifier of the offer's first entry, which the methods here share as their key. Ending an
 * offer drops its list, and removing a slot sweeps out lists whose entry has left the catalog.
 */
#include "shop/GuaranteedShardOffers.h"

#include <charconv>

#include "data/DataLoader.h"
#include "rewards/IShards.h"
#include "rewards/RewardGranters.h"
#include "shop/GuaranteedShardOfferView.h"
#include "shop/RandomShardResolver.h"
#include "ui/SignalView.h"

namespace Pebblefen::Shop {

namespace {
// True only when the whole text is a number: "3" gives 3, while "3x" fails though out may already
// hold 3. Callers must not use out after a false result.
bool ReadInt(const std::string& text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}
}  // namespace

GuaranteedShardOffers::GuaranteedShardOffers(
    std::shared_ptr<Data::DataLoader> loader, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Framework::Core::IntervalTimers> timers,
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle, std::shared_ptr<IOfferPurchases> purchases,
    std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Framework::Ui::ITabManager> tabs,
    std::shared_ptr<OfferRequirements> requirements,
    std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers, std::shared_ptr<Rewards::IShards> shards,
    std::shared_ptr<RandomShardResolver> resolver, Di::Optional<Core::ISendAnalyticsCommand> analytics,
    Di::Optional<OfferPopupGate> popupGate)
    : AbstractOffersBase({std::move(signals), std::move(timers), std::move(lifecycle), std::move(purchases),
                          std::move(time), std::move(tabs), std::move(requirements), std::move(offers),
                          analytics.Shared(), popupGate.Shared()}),
      loader_(std::move(loader)),
      shards_(std::move(shards)),
      resolver_(std::move(resolver)) {
    // Reads through loader_ because the loader parameter has been moved from by now.
    Inject(&loader_->GuaranteedShardOfferCatalog().Offers, SlotPrefix, FirstSlotKey);
}

// Takes the catalog directly, so loader_ stays null; nothing outside the other constructor reads
// it.
GuaranteedShardOffers::GuaranteedShardOffers(const std::vector<Data::GuaranteedShardOfferData>* catalog,
                                             OfferFamilyServices services, std::shared_ptr<Rewards::IShards> shards,
                                             std::shared_ptr<RandomShardResolver> resolver)
    : AbstractOffersBase(std::move(services)), shards_(std::move(shards)), resolver_(std::move(resolver)) {
    Inject(catalog, SlotPrefix, FirstSlotKey);
}

void GuaranteedShardOffers::Initialize() {
    // Subscribed before the base initializes, so a shard collected during that step is heard too.
    collected_ = s_.signals->Subscribe<Rewards::ShardRewardGranter::ShardCollectedSignal>(
        [this](const Rewards::ShardRewardGranter::ShardCollectedSignal& s) { OnShardCollected(s.ShardId); });
    AbstractOffersBase::Initialize();
}

void GuaranteedShardOffers::Dispose() {
    // Dropped before the base is disposed, so the handler, which captures this, cannot run on a
    // half-closed object.
    collected_.Reset();
    AbstractOffersBase::Dispose();
}

const Data::CurrencyPackItem* GuaranteedShardOffers::ShardLine(const Data::GuaranteedShardOfferData& offer) {
    if (offer.Entries.empty()) return nullptr;
    for (const auto& line : offer.Entries.front().CurrencyItems)
        if (line.CurrencyType == "RandomShard") return &line;
    return nullptr;
}

std::vector<std::string> GuaranteedShardOffers::Candidates(const Data::GuaranteedShardOfferData& offer) const {
    if (offer.Entries.empty()) return {};
    const auto& saved = s_.offers->Data().GuaranteedShardCandidates;
    auto it = saved.find(offer.Entries.front().Identifier);
    return it == saved.end() ? std::vector<std::string>{} : it->second;
}

// An offer without a shard line, or whose rarity is not a number, passes unchecked. Otherwise the
// stock must cover the candidate count: with 2 wanted at rarity 4, one uncollected shard of that
// rarity refuses the offer and two allow it. An unreadable count falls back to the resolver's
// default.
bool GuaranteedShardOffers::IsEligible(const Data::GuaranteedShardOfferData& offer) const {
    const auto* line = ShardLine(offer);
    int rarity = 0;
    if (!line || !ReadInt(line->CurrencyDetail, rarity)) return true;
    int wanted = 0;
    if (!ReadInt(line->CurrencyDetailSecondary, wanted)) wanted = RandomShardResolver::kDefaultCandidateCount;
    return static_cast<int>(shards_->GetUncollectedShards(rarity).size()) >= wanted;
}

void GuaranteedShardOffers::OnActivateOffer(const Data::GuaranteedShardOfferData& offer) {
    if (offer.Entries.empty()) return;
    const std::string& key = offer.Entries.front().Identifier;
    auto& saved = s_.offers->Data().GuaranteedShardCandidates;
    auto it = saved.find(key);
    // A saved list is kept only if it is not empty, still resolves in the current collection and
    // is still uncollected. Activating again then promises the same shards; failing one test draws
    // a new list.
    if (it != saved.end() && !it->second.empty() && resolver_->CandidatesResolveInCurrentCollection(it->second) &&
        resolver_->CandidatesAreUncollected(it->second))
        return;
    saved[key] = resolver_->ComputeCandidates(ShardLine(offer));
    s_.offers->ForceSave();
}

void GuaranteedShardOffers::OnEndOffer(const Data::GuaranteedShardOfferData& offer) {
    if (offer.Entries.empty() || offer.Entries.front().Identifier.empty()) return;
    // Saves only when a list was really erased.
    if (s_.offers->Data().GuaranteedShardCandidates.erase(offer.Entries.front().Identifier) > 0) s_.offers->ForceSave();
}

// Sweeps the whole map, whichever pack was removed. A list stays while some entry in the catalog,
// first or not, carries its key.
void GuaranteedShardOffers::OnOfferSlotRemoved(const std::string&) {
    auto& saved = s_.offers->Data().GuaranteedShardCandidates;
    // Without a catalog every key would look unknown and all lists would be lost, so nothing is
    // touched.
    if (saved.empty() || !catalog_) return;
    bool removed = false;
    for (auto it = saved.begin(); it != saved.end();) {
        bool known = false;
        for (const auto& offer : *catalog_)
            for (const auto& entry : offer.Entries) known = known || entry.Identifier == it->first;
        if (known) {
            ++it;
        } else {
            // erase returns the next element, so the iterator is advanced by hand only for a list
            // that is kept.
            it = saved.erase(it);
            removed = true;
        }
    }
    if (removed) s_.offers->ForceSave();
}

// Offers are gathered first and ended afterwards, so ActiveOffers is not changed while it is being
// walked. A shard that is a candidate of two running offers ends both.
void GuaranteedShardOffers::OnShardCollected(const std::string& shardId) {
    std::vector<const Data::GuaranteedShardOfferData*> ended;
    for (const auto& [key, offer] : ActiveOffers()) {
        const auto candidates = Candidates(*offer);
        if (std::find(candidates.begin(), candidates.end(), shardId) != candidates.end()) ended.push_back(offer);
    }
    for (const auto* offer : ended) EndOffer(*offer);
}

// Does nothing for a pack that is not running. The view gets a copy of the candidates as saved
// now, so a later change reaches it only through another call.
void GuaranteedShardOffers::ShowOfferView(const std::string& packId, bool refreshOnly) {
    const auto* offer = RunningOffer(packId);
    if (!offer) return;
    s_.signals->Fire(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<GuaranteedShardOfferView>(),
                                       .Data = GuaranteedShardOfferView::ViewData{offer, Candidates(*offer)},
                                       .RefreshDataOnly = refreshOnly,
                                       .Priority = ShowPriority()});
}

// Must name the same view type that ShowOfferView opens and CloseOfferView closes.
std::string GuaranteedShardOffers::PopupName() const { return Ui::ViewType::Of<GuaranteedShardOfferView>().Name(); }

void GuaranteedShardOffers::CloseOfferView() {
    s_.signals->Fire(Ui::SignalView::CloseViewSignal{Ui::ViewType::Of<GuaranteedShardOfferView>(), {}});
}

}  // namespace Pebblefen::Shop
