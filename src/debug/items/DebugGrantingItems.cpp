/*
 * Grants the items and currencies that cards ask for, in two stages. GetAvailableTiles first
 * gathers the kinds the player can come by from the save data and the definitions; each Invoke
 * does this once and reuses the list for all its cards. ForEachCard then hands over the cards,
 * each Invoke picks its own sort, and GrantItems checks a card as a whole before it gives
 * anything. The three Invoke methods differ in that choice of cards and in what they let
 * GrantItems subtract from the quantities. Items leave through Give, which picks the board or the
 * reward queue for each one.
 */
#include "debug/items/DebugGrantingItems.h"

#include <algorithm>
#include <set>

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/StoreState.h"
#include "debug/items/DebugBoardTiles.h"
#include "orders/OrderWrapper.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/base/Log.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IRewardBoard.h"
#include "rewards/IRewardQueue.h"
#include "tasks/ITaskRegistry.h"

namespace Pebblefen::Debug {

namespace {

using Data::TileType;

// Key of the main board in the saved grids; both the producer scan and the queue count look it up.
constexpr const char* MainBoard = "Inventory";

// Keeps the order in which kinds were first found, at the price of a linear search.
void AddOnce(std::vector<TileType>& out, TileType type) {
    if (std::find(out.begin(), out.end(), type) == out.end()) out.push_back(type);
}

// The kinds a producer's outputs are.
void AddProduced(std::vector<TileType>& out, const Data::ProducerData& producer) {
    if (producer.ProducedItems)
        for (const auto& item : *producer.ProducedItems)
            if (item.Type != TileType::None) AddOnce(out, item.Type);
}

// The producer data of a kind's first level, none when it makes nothing.
const Data::ProducerData* RootProducer(const Data::IDataLoader& definitions, TileType type) {
    // The result points into the definitions, not to a copy, so it must not be kept beyond them.
    const auto* chain = definitions.TileConfig().FindChain(type);
    if (!chain || chain->empty() || !chain->front().Producer) return nullptr;
    return &*chain->front().Producer;
}

}  // namespace

// Merges four sources into one list. A source whose service or save entry is absent is skipped,
// and the others still count.
std::vector<TileType> DebugGrantingItems::GetAvailableTiles() const {
    std::vector<TileType> out;
    const auto& definitions = *s_.definitions;
    // 1. What the general shop's producer at the shop's level leads to.
    if (const auto* shop = definitions.ShopConfig().Shops.Find(Data::BuildingId::GeneralShop); shop && s_.store) {
        const auto& producers = shop->ProducerCategory.Producer;
        const auto state = s_.store->Data().ShopStates.find(Data::BuildingId::GeneralShop);
        if (state != s_.store->Data().ShopStates.end()) {
            // Picks the entry with the highest key not above the shop's level. With keys 1, 3 and
            // 5 and level 4, upper_bound lands on 5 and the step back gives 3. A level below the
            // first key lands on begin, and the shop adds nothing.
            auto at = producers.upper_bound(state->second.Level);
            if (at != producers.begin()) {
                const Data::ProducerData& producer = std::prev(at)->second;
                // The shop's own items are not listed: each is looked up as a producer, and what
                // its first level makes is added.
                if (producer.ProducedItems)
                    for (const auto& item : *producer.ProducedItems)
                        if (const auto* root = RootProducer(definitions, item.Type)) AddProduced(out, *root);
            }
        }
    }
    // 2. What the producers on the board make.
    if (s_.grids)
        if (const auto found = s_.grids->Data().Grids.find(MainBoard); found != s_.grids->Data().Grids.end())
            for (const auto& [cell, tile] : found->second.MergeGrid) {
                // Trapped and boxed tiles and crates don't count as producers the player can use.
                if (tile.IsTrapped || tile.IsBoxed || Data::TileTypeExtensions::IsCrateType(tile.Type)) continue;
                const auto* chain = definitions.TileConfig().FindChain(tile.Type);
                // Level is a zero-based index into the chain, so a saved level outside the chain
                // is skipped before it is used as one.
                if (!chain || tile.Level < 0 || tile.Level >= static_cast<int>(chain->size())) continue;
                if (const auto& producer = (*chain)[static_cast<std::size_t>(tile.Level)].Producer)
                    AddProduced(out, *producer);
            }
    // 3. What the island's foraging spots' producers make.
    if (s_.forageTypes)
        for (TileType type : s_.forageTypes())
            if (const auto* root = RootProducer(definitions, type)) AddProduced(out, *root);
    // 4. What the crafting buildings' open recipes make (listed again when already there).
    if (s_.crafting && s_.gameData)
        for (const auto& [id, building] : s_.crafting->Data().CraftBuildingState) {
            const auto& buildings = s_.gameData->CraftBuildings;
            const auto definition = std::find_if(buildings.begin(), buildings.end(),
                                                 [id = id](const auto& b) { return b.BuildingId == id; });
            // A saved building that has no definition adds nothing.
            if (definition == buildings.end()) continue;
            for (const auto& recipe : definition->Recipes) {
                const auto listed = [&](const std::vector<std::string>& names) {
                    return std::find(names.begin(), names.end(), recipe.CachedName) != names.end();
                };
                // One of three grounds is enough: the definition opens the recipe, or the save
                // lists its CachedName as unlocked or as available.
                if (recipe.Unlocked || listed(building.UnlockedRecipes) || listed(building.AvailableRecipes))
                    out.push_back(recipe.Reward.type);
            }
        }
    return out;
}

// Counts queue entries that match both kind and level; without grids or a saved main board the
// count is 0.
int DebugGrantingItems::Queued(TileType type, int level) const {
    if (!s_.grids) return 0;
    const auto found = s_.grids->Data().Grids.find(MainBoard);
    if (found == s_.grids->Data().Grids.end()) return 0;
    return static_cast<int>(std::count_if(found->second.RewardQueue.begin(), found->second.RewardQueue.end(),
                                          [&](const auto& item) { return item.Type == type && item.Level == level; }));
}

// Asks whether the board is full for each single item, so one batch can begin on the board and run
// over into the queue.
void DebugGrantingItems::Give(TileType type, int level) const {
    if (s_.board->IsFull())
        s_.queue->Enqueue(type, level, -1, -1, "None", 0);
    else
        CreateSingleTile(*s_.board, type, level);
}

// Works in two passes: the first collects every missing kind and currency, the second gives.
// Keeping them apart means a refused card leaves the board, the queue and the wallet as they were.
bool DebugGrantingItems::GrantItems(const std::string& nameId, const std::vector<Data::TaskRequirement>& requirements,
                                    const std::vector<TileType>& available, bool avoidDuplicates,
                                    const std::optional<std::vector<int>>& completed) const {
    std::vector<std::string> missing;
    // Two requirements for the same kind at different levels name it just once in the error.
    auto note = [&](std::string name) {
        if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(std::move(name));
    };
    const auto& currencies = s_.player->Data().Currencies;
    for (const auto& requirement : requirements) {
        if (requirement.IsTile() && std::find(available.begin(), available.end(), requirement.type) == available.end())
            note(Data::ToString(requirement.type));
        // Tests for the currency's entry, not its amount, so a balance of zero still passes.
        if (requirement.IsCurrency() && !currencies.contains(requirement.currency))
            note(Data::ToString(requirement.currency));
    }
    if (!missing.empty()) {
        std::string names;
        for (const auto& name : missing) names += (names.empty() ? "" : ", ") + name;
        Engine::Log::Error("can't complete " + (s_.texts ? s_.texts->GetLocalString(nameId) : nameId) + ", no " +
                           names);
        return false;
    }
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const auto& requirement = requirements[i];
        if (requirement.IsCurrency()) {
            // Raises the balance to the amount asked and never lowers it: 50 needed with 30 held
            // adds 20, while 60 held adds nothing.
            const float balance = s_.wallet->GetBalance(requirement.currency);
            if (static_cast<float>(requirement.qtyNeeded) > balance)
                s_.wallet->ModifyBalance(requirement.currency, static_cast<float>(requirement.qtyNeeded) - balance,
                                         "Debug grant", "None");
            continue;
        }
        // What to subtract depends on the caller: with avoidDuplicates, 5 needed with 2 on the
        // board and 1 queued leaves 2. Otherwise completed is matched to the requirements by
        // index, and 4 needed with 3 handed in leaves 1. With neither, the full quantity stands.
        int toAdd = requirement.qtyNeeded;
        if (avoidDuplicates)
            toAdd -= (s_.boardCount ? s_.boardCount(requirement.type, requirement.level) : 0) +
                     Queued(requirement.type, requirement.level);
        else if (completed && i < completed->size())
            toAdd -= (*completed)[i];
        // A zero or negative toAdd, when more is held than needed, runs no turn of this loop.
        for (int n = 0; n < toAdd; ++n) {
            if (s_.debitEnergy && s_.debitEnergy()) {
                // Level 0 costs 1 and level 3 costs 8. The clamp keeps the shift count within what
                // a 32-bit int can hold.
                const int cost = 1 << std::clamp(requirement.level, 0, 30);
                // Energy is checked and paid item by item, so those already given stay when it
                // runs out; the break ends this requirement alone.
                if (s_.wallet->GetBalance(Data::CurrencyType::Energy) < static_cast<float>(cost)) {
                    if (s_.showBuyEnergy) s_.showBuyEnergy();
                    break;
                }
                s_.wallet->ModifyEnergy(-cost, "Debug Autocomplete", "None");
            }
            Give(requirement.type, requirement.level);
        }
    }
    // True means the card passed the check, even if energy ran out before all its items were
    // given.
    return true;
}

// Skips empty entries, so fn can rely on a real card; without a task registry it does nothing.
void DebugGrantingItems::ForEachCard(const std::function<void(const Orders::TaskCardInfo&)>& fn) const {
    if (!s_.tasks) return;
    for (const auto& card : s_.tasks->AvailableTaskList())
        if (card) fn(*card);
}

void DebugTaskItems::Invoke() {
    const auto available = GetAvailableTiles();
    ForEachCard([&](const Orders::TaskCardInfo& card) {
        if (card.Type == Orders::TaskCardInfo::TaskType::Task && !card.HasSpecialRequirements())
            GrantItems(card.NameId, card.RequirementList(), available, true, std::nullopt);
    });
    CloseMenu();
}

void DebugCraftingItems::Invoke() {
    const auto available = GetAvailableTiles();
    ForEachCard([&](const Orders::TaskCardInfo& card) {
        // A card may have no order, so the pointer is tested before its building is read; recipe
        // cards pass without one.
        const auto* order = card.Order();
        if (card.Type == Orders::TaskCardInfo::TaskType::CraftingRecipe ||
            (order && order->Order.BuildingId == Data::BuildingId::None))
            GrantItems(card.NameId, card.RequirementList(), available, false, std::nullopt);
    });
    CloseMenu();
}

void DebugOrderItems::Invoke() {
    const auto available = GetAvailableTiles();
    ForEachCard([&](const Orders::TaskCardInfo& card) {
        if (card.Type != Orders::TaskCardInfo::TaskType::Order || card.HasSpecialRequirements()) return;
        // Stays empty when the card offers no RequirementsCompleted callback, and the full
        // quantities are then given.
        std::optional<std::vector<int>> completed;
        if (card.RequirementsCompleted) completed = card.RequirementsCompleted();
        GrantItems(card.NameId, card.RequirementList(), available, false, completed);
    });
    CloseMenu();
}

}  // namespace Pebblefen::Debug
