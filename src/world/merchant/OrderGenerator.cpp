/*
 * Draws merchant orders from the catalog and later turns their names back into a set.
 * GenerateOrderSet narrows the catalog in steps: orders with a requirement, then those within
 * LevelCap, then, for each draw, those that pass IsMatch. It returns asset names only, which a
 * caller can save, and BuildOrderSet looks them up in the catalog again. No result is kept between
 * the two calls.
 */
#include "world/merchant/OrderGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "data/records/PlayerState.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "world/merchant/ProgressCache.h"

namespace Pebblefen::World {

OrderGenerator::OrderGenerator(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<ProgressCache> progress,
                               std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                               std::shared_ptr<Framework::Data::ISaveManager<Data::CraftingState>> crafting,
                               std::shared_ptr<Engine::IRandomSource> random)
    : gameData_(std::move(gameData)),
      progress_(std::move(progress)),
      player_(std::move(player)),
      crafting_(std::move(crafting)),
      random_(std::move(random)) {}

// The single Requirement wins over the list when both are present. The pointer leads into `order`
// itself, so it must not be used after that order is changed or destroyed.
const Data::TaskRequirement* OrderGenerator::RequirementOf(const Data::MerchantOrderData& order) {
    if (order.Requirement) return &*order.Requirement;
    return order.RequirementList.empty() ? nullptr : &order.RequirementList.front();
}

int OrderGenerator::LevelCap(int difficulty, int lowest, int highest) {
    // With a single level the range is empty: dividing by it would leave no eligible order.
    if (highest == lowest) return highest;
    const float range = static_cast<float>(highest - lowest);
    // With levels 1 to 9 the range is 8: difficulty 0 counts as 3 and gives 3 / 8 x 8 + 1 = 4,
    // difficulty 5 gives 6, and difficulty 9 or more gives 10, which lets in the whole catalog.
    const float cap =
        static_cast<float>(std::min(highest, std::max(difficulty, 3))) / range * range + static_cast<float>(lowest);
    return static_cast<int>(std::trunc(cap));
}

bool OrderGenerator::IsMatch(const Data::TaskRequirement& requirement,
                             const std::vector<Data::TaskRequirement>& items) {
    return std::any_of(items.begin(), items.end(),
                       [&](const Data::TaskRequirement& item) { return item.type == requirement.type; });
}

// Needs at least one option. The result is the catalog's own entry, not a copy, and
// GenerateOrderSet relies on that when it compares addresses to see what was picked.
const Data::MerchantOrderData& OrderGenerator::RandomPick(const std::vector<const Data::MerchantOrderData*>& options) {
    return *options[static_cast<std::size_t>(random_->Range(0, static_cast<int>(options.size())))];
}

std::vector<std::string> OrderGenerator::GenerateOrderSet(int difficulty, int numOrders, bool limitAvailableResources) {
    std::vector<const Data::MerchantOrderData*> candidates;
    for (const auto& order : gameData_->OrderCatalog)
        if (RequirementOf(order)) candidates.push_back(&order);
    std::vector<std::string> picked;
    if (candidates.empty()) return picked;
    int lowest = std::numeric_limits<int>::max(), highest = std::numeric_limits<int>::min();
    for (const auto* order : candidates) {
        lowest = std::min(lowest, RequirementOf(*order)->level);
        highest = std::max(highest, RequirementOf(*order)->level);
    }
    Engine::Log::Info("Level range " + std::to_string(lowest) + "-" + std::to_string(highest));
    const int cap = LevelCap(difficulty, lowest, highest);
    std::vector<const Data::MerchantOrderData*> eligible;
    for (const auto* order : candidates)
        if (RequirementOf(*order)->level <= cap) eligible.push_back(order);

    const auto available = progress_->AllAvailableItems();
    std::vector<const Data::MerchantOrderData*> chosen;
    // With 6 orders asked for and 2 stamps there are 4 draws; as many stamps as orders, or more,
    // leave none.
    for (int i = 0; i < numOrders - player_->Data().MerchantLoyaltyCount; ++i) {
        std::vector<const Data::MerchantOrderData*> options;
        for (const auto* order : eligible) {
            const bool matches = IsMatch(*RequirementOf(*order), available);
            const bool unpicked = std::find(chosen.begin(), chosen.end(), order) == chosen.end();
            // An order whose item type is available stays in every draw, so it can repeat. The
            // others join only without the limit, and only until picked once. Under the limit with
            // no match there are no options, and the result comes out shorter than asked.
            if (matches || (!limitAvailableResources && unpicked)) options.push_back(order);
        }
        if (options.empty()) continue;
        const auto& pick = RandomPick(options);
        chosen.push_back(&pick);
        picked.push_back(pick.AssetName);
    }
    return picked;
}

Data::MerchantOrderSet OrderGenerator::BuildOrderSet(const std::vector<std::string>& orderNames,
                                                     const std::vector<Data::RewardData>& rewards) const {
    Data::MerchantOrderSet set;
    set.AssetName = "Dynamic" + std::to_string(crafting_->Data().CompletedOrderSets + 1);
    set.IsDynamic = true;
    set.setReward = rewards;
    // A name drawn twice is copied twice, so set.orders has exactly one place for each name.
    for (const auto& name : orderNames) {
        const auto& catalog = gameData_->OrderCatalog;
        auto found = std::find_if(catalog.begin(), catalog.end(),
                                  [&](const Data::MerchantOrderData& o) { return o.AssetName == name; });
        if (found == catalog.end()) {
            // Its place stays empty, so the others keep their indexes (and their filled ids).
            Engine::Log::Warning("[OrderGenerator] The order " + name +
                                 " is no longer in the order catalog; the set goes without it");
            set.orders.emplace_back();
            continue;
        }
        set.orders.push_back(*found);
    }
    return set;
}

}  // namespace Pebblefen::World
