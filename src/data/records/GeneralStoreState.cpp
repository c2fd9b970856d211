/*
 * Converts shop item ids to text keys and back. The parser splits at the first colon, so ToString
 * and ParseShopItemId must keep the same format for saved keys to load.
 */
#include "data/records/GeneralStoreState.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace Pebblefen::Data {

std::string ToString(const ShopItemId& id) { return ToString(id.Type) + ":" + std::to_string(id.Level); }

ShopItemId ParseShopItemId(const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("Shop item id '" + text + "' has no level");
    const std::string_view typeText(text.data(), colon);
    const std::string_view levelText(text.data() + colon + 1, text.size() - colon - 1);
    ShopItemId id;
    id.Type = static_cast<TileType>(0);
    TileType named{};
    std::int32_t number = 0;
    if (TryParse(typeText, named)) {
        id.Type = named;
    } else {
        // A number in place of the name must fill the whole part before the colon: 12 becomes type
        // 12, while 12x or an overflowing number leaves type 0.
        const auto [end, error] = std::from_chars(typeText.data(), typeText.data() + typeText.size(), number);
        if (error == std::errc() && end == typeText.data() + typeText.size() && !typeText.empty())
            id.Type = static_cast<TileType>(number);
    }
    // The level must use up everything after the colon, so 3 is read but 3x and 3:1 throw.
    const auto [end, error] = std::from_chars(levelText.data(), levelText.data() + levelText.size(), id.Level);
    if (error != std::errc() || end != levelText.data() + levelText.size() || levelText.empty())
        throw std::invalid_argument("Shop item id '" + text + "' has no readable level");
    return id;
}

}  // namespace Pebblefen::Data
