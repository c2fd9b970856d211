/*
 * Reads a requirement and guards access to the members that apply to its kind. requirementType
 * decides which count: type and level for a tile, currency for a currency, and qtyNeeded for both.
 * Quantity and currency are checked while reading, but the item level is checked later, because
 * that needs the loaded definitions.
 */
#include "data/TaskRequirement.h"

#include <stdexcept>

#include "data/DefinitionReaders.h"
#include "data/EnumText.h"

namespace Pebblefen::Data {
namespace {
constexpr EnumName<RequirementType> kNames[] = {
    {RequirementType::Tile, "Tile"},
    {RequirementType::Currency, "Currency"},
};
}  // namespace

std::string ToString(RequirementType type) { return EnumToText<RequirementType>(kNames, type); }
bool TryParse(std::string_view text, RequirementType& out) { return EnumFromText<RequirementType>(kNames, text, out); }

TileType TaskRequirement::Type() const {
    if (!IsTile()) throw std::invalid_argument("Accessing tile type but requirement is not a tile");
    return type;
}

int TaskRequirement::Level() const {
    if (!IsTile()) throw std::invalid_argument("Accessing tile level but requirement is not a tile");
    return level;
}

void TaskRequirement::Init(TileType itemType, int itemLevel, int qty) {
    requirementType = RequirementType::Tile;
    type = itemType;
    level = itemLevel;
    qtyNeeded = qty;
}

TaskRequirement TaskRequirement::Default() {
    TaskRequirement r;
    r.requirementType = RequirementType::Currency;
    r.currency = CurrencyType::ProducerSeed1;
    r.qtyNeeded = 10;
    return r;
}

void Read(RecordReader& r, TaskRequirement& out) {
    r.Field("requirementType", out.requirementType);
    r.Field("type", out.type);
    r.Field("currency", out.currency);
    r.Field("level", out.level);
    r.Field("qtyNeeded", out.qtyNeeded);
    r.Field("previewSprite", out.previewSprite);
    if (out.qtyNeeded < 1) r.Fail("qtyNeeded", "a requirement needs a quantity of at least 1");
    // A currency requirement leaves here, so its type and level are not checked.
    if (out.IsCurrency()) {
        if (out.currency == CurrencyType::None) r.Fail("currency", "a currency requirement needs a currency");
        return;
    }
    // Copied so that the check holds its own values: it runs after reading, when out may have been
    // moved, as a task is when its list grows.
    TileType type = out.type;
    int level = out.level;
    r.Check("type", [type, level](const DataLoader& d) { return CheckItemLevel(d, type, level); });
}

}  // namespace Pebblefen::Data
