/*
 * Turns one support command into landed rewards and a text line naming them. Invoke looks up the
 * offer's item list, takes the rewards from a claim already in the ledger or resolves them afresh,
 * and checks that they can be granted. It then opens the claim, lands it and marks it delivered.
 * The ledger row is the state that one attempt passes to the next, so the order of those steps
 * matters. The text line is built last, also when there was nothing left to land.
 */
#include "shop/GrantOfferRemoteCommand.h"

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/offers/OfferData.h"
#include "data/offers/OfferFamilyData.h"
#include "platform/base/Log.h"
#include "platform/di/PluginRegistry.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "shop/RandomShardResolver.h"
#include "shop/ShopOffers.h"

namespace Pebblefen::Shop {

namespace {

// Works for any catalog whose offers hold entries with an Identifier and CurrencyItems. The result
// points into the catalog itself, so it must not be kept past a change to that catalog.
template <class Catalog>
const std::vector<Data::CurrencyPackItem>* FindEntry(const Catalog& catalog, const std::string& id) {
    for (const auto& offer : catalog.Offers)
        for (const auto& entry : offer.Entries)
            if (entry.Identifier == id) return &entry.CurrencyItems;
    return nullptr;
}

}  // namespace

GrantOfferRemoteCommand::GrantOfferRemoteCommand(
    std::shared_ptr<Data::DataLoader> data, std::shared_ptr<RandomShardResolver> shards,
    std::shared_ptr<Rewards::RewardSignalHandler> rewards, std::shared_ptr<Rewards::RewardInfo> info,
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::RewardLedger> ledger,
    std::shared_ptr<Rewards::RewardLanding> landing, Di::Optional<Core::ILocalizedTextProvider> texts)
    : data_(std::move(data)),
      shards_(std::move(shards)),
      rewards_(std::move(rewards)),
      info_(std::move(info)),
      signals_(std::move(signals)),
      ledger_(std::move(ledger)),
      landing_(std::move(landing)),
      texts_(texts.Shared()) {}

const std::vector<Data::CurrencyPackItem>* FindOfferItems(const Data::OfferCatalog& offers,
                                                          const Data::ChoiceOfferCatalog& choices,
                                                          const Data::GuaranteedShardOfferCatalog& shards,
                                                          const Data::RollingOfferCatalog& rolling,
                                                          const std::string& id) {
    for (const auto& offer : offers.Offers)
        if (offer.PackId == id) return &offer.CurrencyItems;
    if (const auto* items = FindEntry(choices, id)) return items;
    if (const auto* items = FindEntry(shards, id)) return items;
    return FindEntry(rolling, id);
}

std::string GrantOfferRemoteCommand::Invoke(const Data::RemoteCommandData& data) {
    const std::string id = data.Id.value_or("");
    const auto* items = FindOfferItems(data_->OfferCatalog(), data_->ChoiceOfferCatalog(),
                                       data_->GuaranteedShardOfferCatalog(), data_->RollingOfferCatalog(), id);
    if (!items) {
        Engine::Log::Error("Can't find offer with id: " + id);
        return {};
    }
    // A claim held under the command's key was opened by an earlier attempt that a kill cut
    // short: its rewards (their random shards resolved then) are the ones granted.
    const auto claimKey = Rewards::RewardClaimKeys::RemoteCommand(data.DocumentId);
    // Without a claim key no earlier claim can be looked up, and the rewards are resolved afresh.
    std::optional<std::string> row = claimKey ? ledger_->FindClaimRow(*claimKey) : std::nullopt;
    std::optional<Rewards::RewardSet> held = row ? ledger_->RowSet(*row) : std::nullopt;
    std::vector<Data::CurrencyPackItem> resolved;
    std::vector<Data::RewardData> rewards;
    if (held) {
        rewards = held->Rewards;
    } else {
        // Stays empty for a held claim, so resolved may be indexed only when aligned is true.
        resolved = shards_->Resolve(id, *items, true);
        rewards = ShopOffers::GetRewards(resolved);
    }
    // All or none: throws before the first grant when a reward has no granter.
    for (const auto& reward : rewards) rewards_->GranterFor(reward.Type);
    if (!rewards.empty()) {
        Rewards::RewardSet set;
        set.Rewards = rewards;
        set.Reason = Reason;
        // The claim is opened before the first reward lands, so that an attempt cut short leaves a
        // row to find. A row found above is reused rather than opened twice.
        if (!row) row = ledger_->OpenClaim(set, {claimKey});
        // A row that is no longer pending skips the landing, but its rewards are still named in
        // the returned line.
        if (row && ledger_->IsPending(*row)) {
            // A held claim is ordered from its own set, not from the copy built here. The last
            // index is taken after the cast to int: three items give 2, and an empty order gives
            // -1 instead of wrapping round.
            const auto order = Rewards::RewardLanding::Order(held ? *held : set);
            landing_->LandThrough(
                *row, order, static_cast<int>(order.size()) - 1, [&](const Rewards::RewardLanding::Item& item) {
                    signals_->Fire(Rewards::RewardSignalHandler::GrantRemoteCommandRewardSignal{item.Reward});
                });
            // Marked only after landing: a kill before this line leaves the row pending, so the
            // next attempt enters this block again.
            ledger_->MarkDelivered(*row);
        }
    }

    // A resolved list that dropped a line no longer lines up with the offer's own: then each
    // reward is named and counted by itself (as are the rewards of a held claim).
    const bool aligned = !held && resolved.size() == items->size() && rewards.size() == resolved.size();
    std::string line;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        std::string key = info_->GetRewardNameTag(rewards[i]);
        // A lookup that returns the token unchanged counts as no translation, and the reward's own
        // name tag is kept.
        if (aligned && !resolved[i].NameToken.empty() && texts_ &&
            texts_->GetLocalString(resolved[i].NameToken) != resolved[i].NameToken)
            key = resolved[i].NameToken;
        const std::string amount = aligned ? std::to_string((*items)[i].Value) : info_->GetRewardAmount(rewards[i]);
        if (!line.empty()) line += ", ";
        line += amount + " " + (texts_ ? texts_->GetLocalString(key) : key);
    }
    return line;
}

PF_PLUGIN(Data::RemoteCommand, GrantOfferRemoteCommand);

}  // namespace Pebblefen::Shop
