#pragma once
// Picks the orders of the merchant's dynamic sets from the order catalog and builds the set.
//
// A set's orders are drawn among the catalog orders whose requirement level is at most a cap
// that grows with the number of sets completed (from 3 up to the catalog's highest level), and
// of those only orders asking for an item type the player can make now (ProgressCache), unless
// told otherwise. Each loyalty stamp earned makes the set one order shorter. The same order may
// come twice.
#include <memory>
#include <string>
#include <vector>

#include "data/MerchantOrderData.h"
#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Data {
class CraftingState;
class GameData;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::World {

class ProgressCache;

class OrderGenerator final {
public:
    using Deps = Di::Deps<Data::GameData, ProgressCache, Framework::Data::ISaveManager<Data::PlayerState>,
                          Framework::Data::ISaveManager<Data::CraftingState>, Engine::IRandomSource>;
    OrderGenerator(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<ProgressCache> progress,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> crafting,
                   std::shared_ptr<Engine::IRandomSource> random);

    // The asset names of `numOrders` less the loyalty count picked orders.
    std::vector<std::string> GenerateOrderSet(int difficulty, int numOrders, bool limitAvailableResources);
    // A new set "Dynamic{n}" (n: the completed sets + 1) of the named catalog orders, in order. A
    // name no longer in the catalog (a content update removed it) leaves its place empty (an order
    // without an asset name, never offered), with a log.
    Data::MerchantOrderSet BuildOrderSet(const std::vector<std::string>& orderNames,
                                         const std::vector<Data::RewardData>& rewards) const;
    // Whether some item has the requirement's item type (levels are not compared).
    static bool IsMatch(const Data::TaskRequirement& requirement, const std::vector<Data::TaskRequirement>& items);
    // A uniform pick among the options.
    const Data::MerchantOrderData& RandomPick(const std::vector<const Data::MerchantOrderData*>& options);

    // The highest requirement level a set may ask for after `difficulty` completed sets, with the
    // catalog's lowest and highest levels L and H: min(H, max(difficulty, 3)) / (H - L) x (H - L)
    // + L, and H itself when every order shares one level.
    static int LevelCap(int difficulty, int lowest, int highest);
    // The merchant's single requirement of a catalog order (its first one); none without any.
    static const Data::TaskRequirement* RequirementOf(const Data::MerchantOrderData& order);

private:
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<ProgressCache> progress_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> crafting_;
    std::shared_ptr<Engine::IRandomSource> random_;
};

}  // namespace Pebblefen::World
