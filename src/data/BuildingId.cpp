/*
 * Converts building ids to and from their member names through one table, which serves both
 * directions.
 */
#include "data/BuildingId.h"

#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
// A building added to the enum needs a row here to have a name in either direction. The text is
// what definition files write, so changing it changes which text is accepted. None has a row as
// well, so its name is valid input.
constexpr EnumName<BuildingId> kNames[] = {
    {BuildingId::None, "None"},
    {BuildingId::SlimeStorage, "SlimeStorage"},
    {BuildingId::SlimeProcessor, "SlimeProcessor"},
    {BuildingId::SlimeSeller, "SlimeSeller"},
    {BuildingId::SlimeSeller2, "SlimeSeller2"},
    {BuildingId::SlimeSeller3, "SlimeSeller3"},
    {BuildingId::SlimeSeller4, "SlimeSeller4"},
    {BuildingId::SlimeSeller5, "SlimeSeller5"},
    {BuildingId::Food, "Food"},
    {BuildingId::WheatMaterial, "WheatMaterial"},
    {BuildingId::SlimeSeller6, "SlimeSeller6"},
    {BuildingId::GeneralShop, "GeneralShop"},
    {BuildingId::GemShop, "GemShop"},
    {BuildingId::Blacksmith, "Blacksmith"},
    {BuildingId::Bakery, "Bakery"},
    {BuildingId::Garden, "Garden"},
    {BuildingId::Tailor, "Tailor"},
    {BuildingId::Sorcerer, "Sorcerer"},
    {BuildingId::Forge, "Forge"},
    {BuildingId::SeafoodCook, "SeafoodCook"},
};
}  // namespace

std::string ToString(BuildingId building) { return EnumToText<BuildingId>(kNames, building); }
bool TryParse(std::string_view text, BuildingId& out) { return EnumFromText<BuildingId>(kNames, text, out); }

}  // namespace Pebblefen::Data
