#pragma once
// A card of the strip over the board (and of the goal card over a task grid): an island task, a
// task grid's goal, a customer order or a craftable recipe. It carries what the views draw and
// callbacks that answer live questions about the thing behind it, so a card never goes stale;
// it keeps no state of its own and nothing of it is saved.
//
//   auto card = TaskCardInfo::FromOrderReward(wrapper, gameData, serve, isActive, met, completed, countMet, rewards);
//   card->UniqueId();         // the order's id; empty for task cards
//   card->IsRequirementMet(); // asked anew on every call
//
// The task registry builds and owns the cards of tasks, orders and recipes; a task card is built
// from what the registry reads of the task's marker (TaskSource).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "orders/OrderWrapper.h"

namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Orders {

class TaskCardInfo {
public:
    enum class TaskType { Task = 0, GridGoal = 1, CraftingRecipe = 2, Order = 3, AdventureStep = 4 };

    // The set of every customer order and recipe card on the strip, and the recipes' own.
    static constexpr const char* OrdersSetName = "Otter's Orders";
    static constexpr const char* RecipesSetName = "Recipes";

    using Action = std::function<void()>;
    using Test = std::function<bool()>;
    // An empty callback stands for one that gives no list (nothing handed in, nothing met).
    using Counts = std::function<std::vector<int>()>;
    using RewardList = std::function<std::vector<Data::RewardData>()>;
    using Requirements_t = std::shared_ptr<const std::vector<Data::TaskRequirement>>;

    // What a task card is built from: the registry reads it from the task's marker.
    struct TaskSource {
        std::string Portrait;  // the task's own portrait; empty: the game's default
        std::string MarkerSprite;
        std::string InnerMarkerSprite;
        std::string AreaNameId;
        std::string TaskNameId;
        std::string TaskId;  // the task definition's name
        // The task's requirement list itself: a card follows the changes made to it in place.
        Requirements_t Requirements;
        RewardList Rewards;
        Test HasAllRequirements;
        std::string ScenePath;  // the marker's path in the scene, for the error report
        std::any Data;          // the marker (or grid marker)
    };

    TaskType Type = TaskType::Task;
    std::string PortraitSprite;
    std::string MarkerSprite;
    std::optional<std::string> InnerMarkerSprite;
    std::string SetNameId;
    std::string NameId;
    std::string TaskId;  // a task or goal card's task definition name; empty for orders
    Requirements_t Requirements;
    RewardList Rewards;
    Action GoAction;  // may be empty: Go does nothing
    Test IsRequirementMet;
    Counts CountRequirementsMet;
    Test IsActive;  // may be empty
    Counts RequirementsCompleted;
    // The thing behind the card: a std::shared_ptr<const OrderWrapper> for order and recipe
    // cards; the registry's marker for task cards.
    std::any Data;

    // The card's requirements (empty when it has none).
    const std::vector<Data::TaskRequirement>& RequirementList() const;
    // The order behind an order or recipe card, else null.
    const OrderWrapper* Order() const;
    // The order's id for order and recipe cards, else empty.
    std::string UniqueId() const;
    // A tile requirement asks for Magic or MagicShard items.
    bool HasSpecialRequirements() const;
    // Empty lists for callbacks that give none.
    std::vector<int> CountMet() const { return CountRequirementsMet ? CountRequirementsMet() : std::vector<int>(); }
    std::vector<int> Completed() const { return RequirementsCompleted ? RequirementsCompleted() : std::vector<int>(); }

    // An island task's card. A failure while it is built is logged "Exception processing task "
    // and the marker's path, and rethrown.
    static std::shared_ptr<TaskCardInfo> FromTask(const TaskSource& task, const Data::GameData& gameData,
                                                  Action goAction, Test isActive);
    // A task grid's goal card: the same, without the report.
    static std::shared_ptr<TaskCardInfo> FromGridTask(const TaskSource& task, const Data::GameData& gameData,
                                                      Action goAction, Test isActive);
    // A customer order's card, titled "Trade " and the recipe's name or the first requirement's
    // item kind. A recipe whose product differs from a requirement, or a requirement without a
    // quantity, is logged and the card built all the same. Throws when the first requirement is
    // a currency (an untitled card) or the order's customer has no portrait.
    static std::shared_ptr<TaskCardInfo> FromOrderReward(std::shared_ptr<const OrderWrapper> order,
                                                         const Data::GameData& gameData, Action goAction, Test isActive,
                                                         Test isRequirementMet, Counts requirementsCompleted,
                                                         Counts countRequirementsMet, RewardList rewards);
    // The card of the recipe an order's item is crafted by: its inputs, and the product as its
    // one reward (a fresh list on every call).
    static std::shared_ptr<TaskCardInfo> FromOrderRecipe(std::shared_ptr<const OrderWrapper> order,
                                                         const Data::GameData& gameData, Action goAction, Test isActive,
                                                         Test isRequirementMet, Counts requirementsCompleted,
                                                         Counts countRequirementsMet);

private:
    static void SetOrderCallbacks(TaskCardInfo& card, std::shared_ptr<const OrderWrapper> order, Action goAction,
                                  Test isActive, Test isRequirementMet, Counts requirementsCompleted,
                                  Counts countRequirementsMet);
    static std::shared_ptr<TaskCardInfo> BuildTask(TaskType type, const TaskSource& task,
                                                   const Data::GameData& gameData, Action goAction, Test isActive);
};

}  // namespace Pebblefen::Orders
