#pragma once
// Every decoration the player can own and place, its category tabs, the currencies the
// decoration shop shows and the decorations every player owns. Read from the data asset
// "DecorationCatalog":
//
//   ActiveCurrencies: [Coins, Gems]
//   DecorationCategoryData: [{Name: Furniture, PreviewSprite: Atlas/Decorations/Furniture}]
//   Decorations:
//     - {Name: Deco-GardenBench, Category: Furniture, PreviewSprite: Atlas/Decorations/Deco-GardenBench,
//        FrontTile: Deco-GardenBench_Front, BackTile: Deco-GardenBench_Back,
//        PurchaseCost: {currency: Coins, qtyNeeded: 200}}
//   DefaultDecorations: [Deco-Fern]
//
// A decoration's Name is its identifier everywhere (saved cells, the owned set, analytics); a
// decoration without a BackTile has two orientations instead of four; a missing PurchaseCost is
// the default price (10 of the first producer seed). Every lookup takes the first match in list
// order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/CurrencyType.h"
#include "data/TaskRequirement.h"

namespace Engine {
class Value;
}

namespace Pebblefen::Data {

struct DecorationCategoryData {
    std::string Name;
    std::string PreviewSprite;  // the tab's icon
};

struct DecorationData {
    std::string Name;
    bool HideInCatalog = false;  // offered in the shop only once owned
    std::string Category;        // its category's Name
    std::string PreviewSprite;
    std::string FrontTile;
    std::string BackTile;  // "" for a two-sided decoration
    TaskRequirement PurchaseCost = TaskRequirement::Default();

    bool HasBackTile() const { return !BackTile.empty(); }
};

class DecorationCatalog {
public:
    std::vector<CurrencyType> ActiveCurrencies;
    std::vector<Data::DecorationCategoryData> DecorationCategoryData;
    std::vector<DecorationData> Decorations;
    std::vector<std::string> DefaultDecorations;

    // The first decoration of that name, or null.
    const DecorationData* Find(std::string_view name) const;
    // The first decoration whose front or back tile is `tile`, or null ("" matches none).
    const DecorationData* FindByTile(std::string_view tile) const;
    const Data::DecorationCategoryData* FindCategory(std::string_view name) const;

    // The preview sprite of the first decoration of that name; throws std::out_of_range naming
    // it when there is none.
    std::string DecorationPreviewSprite(std::string_view name) const;
};

// Throws Engine::DataError naming the line of a field that does not fit (an unknown currency, a
// decoration without a name or front tile, a category or default decoration that is not listed).
std::shared_ptr<DecorationCatalog> ReadDecorationCatalog(const Engine::Value& doc);

}  // namespace Pebblefen::Data
