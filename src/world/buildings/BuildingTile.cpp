/*
 * Fills a building tile with fixed purchase values, after the base class has set itself up.
 */
#include "world/buildings/BuildingTile.h"

#include "platform/engine/ComponentRegistry.h"

namespace Pebblefen::World {

PF_COMPONENT(BuildingTile, "BuildingTile");

void BuildingTile::Initialize() {
    ListItemView::Initialize();
    IsAvailableForPurchase.Set(true);
    BuyAmount.Set("10k");
    BuyCurrency.Set("Coins");
}

}  // namespace Pebblefen::World
