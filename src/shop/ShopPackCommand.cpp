#include "shop/ShopPackCommand.h"

namespace Pebblefen::Shop {

std::optional<std::string> ShopPackCommand::GetCategoryForId(int id) {
    if (id >= 100 && id <= 109) return "Gems";
    if (id >= 200 && id <= 209) return "Coins";
    return std::nullopt;
}

}  // namespace Pebblefen::Shop
