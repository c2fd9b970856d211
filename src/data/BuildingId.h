#pragma once
// The identity of a building, shared by crafting buildings, shops, orders and building-upgrade
// rewards. Definition files write the member name.
#include <cstdint>
#include <string>
#include <string_view>

namespace Pebblefen::Data {

enum class BuildingId : std::int32_t {
    None = -1,
    SlimeStorage = 0,
    SlimeProcessor = 1,
    SlimeSeller = 2,
    SlimeSeller2 = 3,
    SlimeSeller3 = 4,
    SlimeSeller4 = 5,
    SlimeSeller5 = 6,
    Food = 7,
    WheatMaterial = 8,
    SlimeSeller6 = 9,
    GeneralShop = 10,
    GemShop = 11,
    Blacksmith = 12,
    Bakery = 13,
    Garden = 14,
    Tailor = 15,
    Sorcerer = 16,
    Forge = 17,
    SeafoodCook = 18,
};

std::string ToString(BuildingId building);
bool TryParse(std::string_view text, BuildingId& out);
constexpr const char* EnumTypeName(BuildingId) { return "BuildingId"; }

}  // namespace Pebblefen::Data
