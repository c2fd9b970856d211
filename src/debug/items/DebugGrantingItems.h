#pragma once
// The items that fill the board with what the cards on the strip ask for: "Give Task Items"
// (island task cards, only what the board and its reward queue do not hold yet), "Give Crafting
// Items" (recipe cards and orders of no building, the full quantities every time) and "Give
// Order Items" (order cards, less what each requirement has handed in). Cards asking for Magic
// items are left alone. A card whose items no producer the player can reach makes (the general
// shop's producers up to its level, the producers on the board, the island's foraging spots, the
// crafting buildings' recipes), or whose currencies the player has never held, is refused with
// an error naming what is missing; the next card goes on. A missing currency is topped up to
// the amount asked; items land on the board, or in the reward queue when it is full. With
// "Debit Energy for Autocomplete" on each item costs 2^level energy, and too little energy
// opens the buy-energy view and moves on to the next requirement.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/TaskRequirement.h"
#include "data/TileType.h"
#include "debug/menu/BaseDebugMenuItem.h"
#include "framework/data/ISaveManager.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class CraftingState;
class GameData;
class IDataLoader;
class MergeGridState;
class PlayerState;
class StoreState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Orders {
class TaskCardInfo;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
class IRewardBoard;
class IRewardQueue;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Tasks {
class ITaskRegistry;
}

namespace Pebblefen::Debug {

struct DebugGrantingServices {
    std::shared_ptr<Rewards::IRewardBoard> board;
    std::shared_ptr<Rewards::IRewardQueue> queue;
    // The items of a kind and level on the board that a requirement may take.
    std::function<int(Data::TileType, int)> boardCount;
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> grids;  // the main board's queue
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player;
    std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> crafting;
    std::shared_ptr<Framework::Data::ISaveManager<Data::StoreState>> store;
    std::shared_ptr<Data::IDataLoader> definitions;
    std::shared_ptr<Data::GameData> gameData;
    std::shared_ptr<Rewards::CurrencyTracker> wallet;
    std::function<void()> showBuyEnergy;
    std::shared_ptr<Core::ILocalizedTextProvider> texts;  // optional: names shown as their keys
    std::shared_ptr<Tasks::ITaskRegistry> tasks;
    // The item kinds of the foraging spots at active interaction points in the island scenes.
    std::function<std::vector<Data::TileType>()> forageTypes;
    // "Debit Energy for Autocomplete".
    std::function<bool()> debitEnergy;
};

class DebugGrantingItems : public BaseDebugMenuItem {
public:
    explicit DebugGrantingItems(DebugGrantingServices services) : s_(std::move(services)) {}

    // The item kinds the player can come by, in the order found.
    std::vector<Data::TileType> GetAvailableTiles() const;
    // Puts what `requirements` still needs on the board (or in its queue): false, with an error
    // logged and nothing given, when an item kind is not in `available` or a currency was never
    // held.
    bool GrantItems(const std::string& nameId, const std::vector<Data::TaskRequirement>& requirements,
                    const std::vector<Data::TileType>& available, bool avoidDuplicates,
                    const std::optional<std::vector<int>>& completed) const;

protected:
    void ForEachCard(const std::function<void(const Orders::TaskCardInfo&)>& fn) const;
    DebugGrantingServices s_;

private:
    int Queued(Data::TileType type, int level) const;
    void Give(Data::TileType type, int level) const;
};

class DebugTaskItems final : public DebugGrantingItems {
public:
    using DebugGrantingItems::DebugGrantingItems;
    std::string Name() const override { return "Give Task Items"; }
    void Invoke() override;
};

class DebugCraftingItems final : public DebugGrantingItems {
public:
    using DebugGrantingItems::DebugGrantingItems;
    std::string Name() const override { return "Give Crafting Items"; }
    void Invoke() override;
};

class DebugOrderItems final : public DebugGrantingItems {
public:
    using DebugGrantingItems::DebugGrantingItems;
    std::string Name() const override { return "Give Order Items"; }
    void Invoke() override;
};

}  // namespace Pebblefen::Debug
