#pragma once
// The saved state of one building's shop: its level, its producer and its stock per category.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "data/TileType.h"
#include "data/records/ProducerState.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Data {

struct ShopItemId {
    TileType Type = TileType::None;
    int Level = 0;
    bool operator==(const ShopItemId&) const = default;
};

struct ShopItemIdHash {
    std::size_t operator()(const ShopItemId& id) const {
        const std::uint32_t h = static_cast<std::uint32_t>(id.Level) ^ (static_cast<std::uint32_t>(id.Type) * 397u);
        return h;
    }
};

// In text form (map keys of the saved shop) "{Type}:{Level}", the type by member name.
std::string ToString(const ShopItemId& id);
// Reads "Name:Level"; an unreadable type gives type 0, an unreadable level throws
// std::invalid_argument.
ShopItemId ParseShopItemId(const std::string& text);

struct ShopItemState {
    int Qty = 0;           // items left
    int Cost = 0;          // current price
    std::string Currency;  // "Coins", "Gems" or "Ad"
    bool operator==(const ShopItemState&) const = default;
};

struct GeneralStoreState {
    Framework::Data::SaveTime LastSaveTime = Framework::Data::SaveTime::min();
    int Version = 0;
    int Level = 0;
    std::optional<Data::ProducerState> ShopProducerState;  // none until the producer is made
    // Stock per category key (a daily category's title, or "Flash Sale").
    std::map<std::string, std::unordered_map<ShopItemId, ShopItemState, ShopItemIdHash>> Inventory;
    Framework::Data::SaveTime LastRefresh = Framework::Data::SaveTime::min();
    Framework::Data::SaveTime FlashSaleLastRefresh = Framework::Data::SaveTime::min();
    Framework::Data::SaveTime LastOpen = Framework::Data::SaveTime::min();

    bool operator==(const GeneralStoreState&) const = default;
};

}  // namespace Pebblefen::Data
