/*
 * Turns a tapped pack line into a tile click, checking kind, item and level in turn; the first
 * that fails ends the tap.
 */
#include "shop/PackItemClickHandler.h"

#include <charconv>

#include "data/TileType.h"
#include "data/offers/OfferTypes.h"
#include "platform/base/Log.h"
#include "rewards/ITileClickHandler.h"

namespace Pebblefen::Shop {

PackItemClickHandler::PackItemClickHandler(Di::Optional<Rewards::ITileClickHandler> tiles) : tiles_(tiles.Shared()) {}

void PackItemClickHandler::HandleClick(const Data::CurrencyPackItem& itemData) {
    if (itemData.CurrencyType != "Tile" && itemData.CurrencyType != "CardPack") return;
    Data::TileType type{};
    if (!Data::TryParse(itemData.CurrencyDetail, type)) return;
    const auto& level = itemData.CurrencyDetailSecondary;
    int value = 0;
    const auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), value);
    // The whole text must be a number: "3" passes, while "3a" stops before its end and "" is an
    // error.
    if (error != std::errc() || end != level.data() + level.size()) return;
    Engine::Log::Info("Tile click " + itemData.CurrencyDetail + " " + level);
    // Without a bound handler the tap is only logged.
    if (tiles_) tiles_->Click(type, value, 0);
}

}  // namespace Pebblefen::Shop
