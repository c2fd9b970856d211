/*
 * Grants a pack line by the kind named in its CurrencyType. Currencies go straight to the wallet,
 * decorations and named shards are written into their saved records, and tiles, card packs and
 * random shards go out as signals for others to grant. A random shard is first chosen here, from
 * the candidates saved in the offer record where possible. A line whose numbers or item cannot be
 * read is logged and grants nothing.
 */
#include "shop/PackItemGranter.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "data/records/CollectionState.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IShards.h"
#include "rewards/RewardGranters.h"
#include "rewards/RewardItemCommand.h"
#include "rewards/RewardSignalHandler.h"
#include "shop/OfferSaveData.h"
#include "shop/ShopOffers.h"

namespace Pebblefen::Shop {

namespace {

// Accepts only text that is a number to its last character: "12" gives true, "" and "12x" give
// false. For "12x" out already holds 12, so callers may use it only when the answer is true.
bool ReadInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

PackItemGranter::PackItemGranter(std::shared_ptr<Rewards::CurrencyTracker> wallet,
                                 std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<PlayerRecord> player,
                                 std::shared_ptr<Rewards::IShards> shards, std::shared_ptr<CollectionRecord> collection,
                                 std::shared_ptr<OfferRecord> offers, Di::Optional<Engine::IRandomSource> random)
    : wallet_(std::move(wallet)),
      signals_(std::move(signals)),
      player_(std::move(player)),
      shards_(std::move(shards)),
      collection_(std::move(collection)),
      offers_(std::move(offers)),
      random_(std::move(random)) {}

void PackItemGranter::GrantCurrencyItem(const Data::CurrencyPackItem& item) {
    const std::string& kind = item.CurrencyType;
    if (kind == "Gems") {
        wallet_->ModifyGems(item.Value, kReason, "None");
    } else if (kind == "Energy") {
        wallet_->ModifyEnergy(item.Value, kReason, "None");
    } else if (kind == "Coins") {
        wallet_->ModifyBalance(static_cast<float>(item.Value), kReason, "None");
    } else if (kind == "Maps" || kind == "Magic" || kind == "Seed1" || kind == "Seed2" || kind == "Seed3") {
        Data::CurrencyType currency{};
        // The answer is not tested, so a kind added to this branch must also be one that
        // TryGetCurrency knows.
        ShopOffers::TryGetCurrency(kind, currency);
        wallet_->ModifyBalance(currency, static_cast<float>(item.Value), kReason, "None");
    } else if (kind == "Shard") {
        GrantShard(item);
    } else if (kind == "Decoration") {
        // One line unlocks one decoration and its Value is not read. The save follows the insert
        // so that it includes the unlock.
        player_->Data().DecorationsUnlocked.insert(item.CurrencyDetail);
        player_->ForceSave();
    } else if (kind == "RandomShard") {
        GrantRandomShard(item);
    } else if (kind == "Tile" || kind == "CardPack") {
        Data::TileType type{};
        int level = 0;
        // Both item and level must read before any signal is fired, so a bad line never grants a
        // part of itself.
        if (!Data::TryParse(item.CurrencyDetail, type) || !ReadInt(item.CurrencyDetailSecondary, level)) {
            Engine::Log::Error("Could not parse pack item " + kind + " " + item.CurrencyDetail + " " +
                               item.CurrencyDetailSecondary);
            return;
        }
        if (kind == "Tile") {
            // One signal per tile: a Value of 3 fires three, and zero or less fires none.
            for (int i = 0; i < item.Value; ++i)
                signals_->Fire(Rewards::RewardItemCommand::RewardItemSignal{type, level, false});
        } else {
            // As the purchase road grants it: a card-pack reward through the granters.
            for (const auto& reward : ShopOffers::GetRewards({item}))
                signals_->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{reward, kReason, "None", "", ""});
        }
    }
    // Any other kind grants nothing (the content checks refuse unknown kinds).
}

void PackItemGranter::GrantShard(const Data::CurrencyPackItem& item) {
    auto& state = collection_->Data();
    auto it = state.CollectedShards.find(item.CurrencyDetail);
    // A shard already in the record only gains count, 2 held and a Value of 3 making 5. Only a
    // first entry is also marked unseen.
    if (it != state.CollectedShards.end()) {
        it->second += item.Value;
    } else {
        state.CollectedShards[item.CurrencyDetail] = item.Value;
        state.UnseenShards.insert(item.CurrencyDetail);
    }
    // The count is updated before the signal, so a listener that reads the record finds the new
    // total.
    signals_->Fire(Rewards::ShardRewardGranter::ShardCollectedSignal{item.CurrencyDetail});
    collection_->ForceSave();
}

// Builds the pool in three steps, each tried only if the one before left it empty: saved
// candidates not yet collected, then any uncollected shard of the rarity, then the saved
// candidates even though they are collected.
void PackItemGranter::GrantRandomShard(const Data::CurrencyPackItem& item) {
    int rarity = 0;
    if (!ReadInt(item.CurrencyDetail, rarity)) {
        Engine::Log::Error("[PackItemGranter] Could not parse RandomShard rarity from CurrencyDetail: '" +
                           item.CurrencyDetail + "'");
        return;
    }
    // Saved candidates are bare ids that carry no rarity, so this set is what tells which of them
    // fit the line.
    std::set<std::string> ofRarity;
    for (const auto& s : shards_->AllShards())
        if (s.Rarity == rarity) ofRarity.insert(s.Id);
    std::vector<std::string> matching;  // saved candidates of every pack, once each, in this collection and rarity
    for (const auto& [pack, ids] : offers_->Data().GuaranteedShardCandidates)
        for (const auto& id : ids)
            if (ofRarity.contains(id) && std::find(matching.begin(), matching.end(), id) == matching.end())
                matching.push_back(id);
    std::vector<std::string> pool;
    // With A, B and C saved and A collected, the pool is B and C, each drawn one time in two.
    for (const auto& id : matching)
        if (!shards_->IsCollected(id)) pool.push_back(id);
    if (pool.empty())
        for (const auto& s : shards_->GetUncollectedShards(rarity)) pool.push_back(s.Id);
    // Reached with nothing uncollected left, so the draw from here gives a duplicate.
    if (pool.empty()) pool = matching;
    if (pool.empty()) {
        Engine::Log::Warning("[PackItemGranter] No saved shard candidates found for rarity " + std::to_string(rarity) +
                             ".");
        return;
    }
    // The pool is not empty here, so n is at least 1. The index must stay below n:
    // uniform_int_distribution includes its upper bound and so gets n - 1, while Range is given n
    // as a bound it must leave out. The fallback generator starts from a constant seed, so each
    // new granter repeats its draws.
    const int n = static_cast<int>(pool.size());
    const auto index = static_cast<std::size_t>(random_ ? random_->Range(0, n)
                                                        : std::uniform_int_distribution<int>(0, n - 1)(fallback_));
    // Unlike GrantShard, this leaves the collection record alone and hands the shard on as a
    // reward, with the rarity as its level.
    Data::RewardData reward;
    reward.Type = Data::RewardType::CollectionShard;
    reward.Value = pool[index];
    reward.Level = rarity;
    // Exactly one shard, whatever the line's value.
    signals_->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{reward, kShardReason, "None", "", ""});
}

}  // namespace Pebblefen::Shop
