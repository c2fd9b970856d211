/*
 * Answers stock questions from the saved store state without changing it. The queries share one
 * lookup through shop, category and item; the availability check adds a task condition and a
 * quantity test, while GetItemState reports the entry as it stands.
 */
#include "shop/ShopAvailability.h"

#include "core/IServerSettings.h"
#include "data/records/StoreState.h"
#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::Shop {

ShopAvailability::ShopAvailability(std::shared_ptr<Framework::Data::ISaveManager<Data::StoreState>> store,
                                   std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                                   std::shared_ptr<Core::IServerSettings> settings)
    : store_(std::move(store)), tasks_(std::move(tasks)), settings_(std::move(settings)) {}

// A miss at any of the three levels gives null, so a shop that has not been stocked yet reads as
// having no item. The result points into the saved record and should not be kept beyond the call.
const Data::ShopItemState* ShopAvailability::Find(Data::TileType type, int level) const {
    const auto& shops = store_->Data().ShopStates;
    const auto shop = shops.find(ShopId);
    if (shop == shops.end()) return nullptr;
    const auto category = shop->second.Inventory.find(ShopCategory);
    if (category == shop->second.Inventory.end()) return nullptr;
    const auto item = category->second.find(Data::ShopItemId{type, level});
    return item == category->second.end() ? nullptr : &item->second;
}

bool ShopAvailability::IsAvailable(Data::TileType type, int level, std::optional<Data::ShopItemState>& out) const {
    // Cleared first, so that a caller reusing its variable cannot read an old entry after a false
    // result.
    out.reset();
    const std::string hintTask = settings_->GetCachedValue<std::string>(HintTaskKey);
    if (!tasks_->Data().CompletedTasksHash.contains(hintTask)) return false;
    const Data::ShopItemState* state = Find(type, level);
    if (!state || state->Qty <= 0) return false;
    // Copied out, so the caller's entry does not change with later purchases.
    out = *state;
    return true;
}

bool ShopAvailability::IsAvailable(Data::TileType type, int level) const {
    std::optional<Data::ShopItemState> state;
    return IsAvailable(type, level, state);
}

// Ignores the hint task and the quantity: a sold-out item still returns its cost and currency with
// Qty 0, and only a missing entry gives an empty result.
std::optional<ShopAvailability::ItemState> ShopAvailability::GetItemState(Data::TileType type, int level) const {
    const Data::ShopItemState* state = Find(type, level);
    if (!state) return std::nullopt;
    return ItemState{state->Cost, state->Currency, state->Qty, ShopCategory};
}

}  // namespace Pebblefen::Shop
