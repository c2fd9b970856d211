#pragma once
// One requirement: a number of items of one kind and level, or an amount of one currency. Tasks,
// orders, recipes, decorations and adventure steps all ask through it.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/CurrencyType.h"
#include "data/TileType.h"

namespace Pebblefen::Data {

enum class RequirementType : std::int32_t { Tile = 0, Currency = 1 };

std::string ToString(RequirementType type);
bool TryParse(std::string_view text, RequirementType& out);
constexpr const char* EnumTypeName(RequirementType) { return "RequirementType"; }

// Files write the stored member names: requirementType, type, currency, level, qtyNeeded.
class TaskRequirement {
public:
    RequirementType requirementType = RequirementType::Tile;
    TileType type = static_cast<TileType>(0);
    CurrencyType currency = CurrencyType::None;
    int level = 0;
    int qtyNeeded = 0;
    std::string previewSprite;

    RequirementType Requirement() const { return requirementType; }
    bool IsTile() const { return requirementType == RequirementType::Tile; }
    bool IsCurrency() const { return requirementType == RequirementType::Currency; }
    // Throw std::invalid_argument "Accessing tile type but requirement is not a tile" (and
    // "... tile level ...") on a currency requirement.
    TileType Type() const;
    int Level() const;
    // None for a tile requirement.
    CurrencyType Currency() const { return IsCurrency() ? currency : CurrencyType::None; }
    int QtyNeeded() const { return qtyNeeded; }

    // Turns the record into a tile requirement; currency and preview are left as they are.
    void Init(TileType itemType, int itemLevel, int qty);
    // 10 ProducerSeed1: the default purchase cost of a decoration.
    static TaskRequirement Default();
};

}  // namespace Pebblefen::Data
