/*
 * Converts a pack's items, whose kinds and details are text, into typed rewards. Order is kept,
 * but entries that are skipped or fail to parse are left out, so a reward's index need not match
 * its item's.
 */
#include "shop/ShopOffers.h"

#include <charconv>

#include "data/CurrencyType.h"
#include "data/TileType.h"
#include "platform/base/Log.h"

namespace Pebblefen::Shop {

namespace {

// The whole text must be a number, so "3x" and an empty text fail. Use out only on true: "3x"
// still writes 3 to it.
bool ReadInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// The three short seed names are matched before the general parse, which handles the other names.
// A name that parses to None counts as a failure.
bool ShopOffers::TryGetCurrency(const std::string& currencyType, Data::CurrencyType& out) {
    if (currencyType == "Seed1")
        out = Data::CurrencyType::ProducerSeed1;
    else if (currencyType == "Seed2")
        out = Data::CurrencyType::ProducerSeed2;
    else if (currencyType == "Seed3")
        out = Data::CurrencyType::ProducerSeed3;
    else
        return Data::TryParse(currencyType, out) && out != Data::CurrencyType::None;
    return true;
}

std::vector<Data::RewardData> ShopOffers::GetRewards(const std::vector<Data::CurrencyPackItem>& items) {
    std::vector<Data::RewardData> rewards;
    for (const auto& item : items) {
        const std::string& kind = item.CurrencyType;
        // This kind is left out without an error, unlike entries that fail to parse.
        if (kind == "RandomShard") continue;
        Data::RewardData reward;
        if (kind == "Shard") {
            reward.Type = Data::RewardType::CollectionShard;
            reward.Value = item.CurrencyDetail;
            reward.Quantity = item.Value;
            reward.Name = "SHARD";
        } else if (kind == "Decoration") {
            reward.Type = Data::RewardType::Decoration;
            reward.Value = item.CurrencyDetail;
            // The count is fixed at 1 whatever the item's own value is.
            reward.Quantity = 1;
        } else if (kind == "Tile" || kind == "CardPack") {
            Data::TileType type{};
            int level = 0;
            // Both parts are required: an item with a valid type but an empty level is logged and
            // dropped, and the loop goes on with the next one.
            if (!Data::TryParse(item.CurrencyDetail, type) || !ReadInt(item.CurrencyDetailSecondary, level)) {
                Engine::Log::Error("Could not parse pack item " + kind + " " + item.CurrencyDetail + " " +
                                   item.CurrencyDetailSecondary);
                continue;
            }
            reward.Type = kind == "Tile" ? Data::RewardType::Tile : Data::RewardType::CardPack;
            reward.Value = Data::ToString(type);
            reward.Level = level;
            reward.Quantity = item.Value;
        } else {
            Data::CurrencyType currency{};
            if (!TryGetCurrency(kind, currency)) {
                Engine::Log::Error("Could not parse pack item " + kind);
                continue;
            }
            reward.Type = Data::RewardType::Currency;
            reward.Currency = currency;
            // The amount is stored as text too, because ShopOfferRewardItemView::QuantityOf reads
            // Value for rewards that aren't tiles: 250 becomes "250" and is read back as 250.
            reward.Value = std::to_string(item.Value);
            reward.Quantity = item.Value;
        }
        rewards.push_back(std::move(reward));
    }
    return rewards;
}

}  // namespace Pebblefen::Shop
