/*
 * Builds strip cards from a task source or from an order and answers questions about the finished
 * card. Task and goal cards both go through BuildTask, while the two order factories fill in
 * titles, sprites and requirements themselves and leave the callbacks to SetOrderCallbacks. That
 * helper also stores the order wrapper in Data, which is where Order() and UniqueId() later find
 * it. Requirements are shared rather than copied, so a card refers to the same list as its source.
 */
#include "orders/cards/TaskCardInfo.h"

#include <exception>
#include <stdexcept>

#include "data/CraftBuildingData.h"
#include "data/GameData.h"
#include "platform/base/Log.h"

namespace Pebblefen::Orders {

namespace {
// Gives RequirementList() something that outlives the call to refer to when a card has no list.
const std::vector<Data::TaskRequirement> kNoRequirements;

std::string OrderName(const Data::MerchantOrderData& order) {
    return order.AssetName.empty() ? order.UniqueId : order.AssetName;
}
}  // namespace

const std::vector<Data::TaskRequirement>& TaskCardInfo::RequirementList() const {
    return Requirements ? *Requirements : kNoRequirements;
}

const OrderWrapper* TaskCardInfo::Order() const {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so task
    // cards simply have no order. The stored type has to match exactly: a shared_ptr to a
    // non-const OrderWrapper would not be found.
    const auto* wrapper = std::any_cast<std::shared_ptr<const OrderWrapper>>(&Data);
    return wrapper && *wrapper ? wrapper->get() : nullptr;
}

std::string TaskCardInfo::UniqueId() const {
    const OrderWrapper* order = Order();
    return order ? order->Order.UniqueId : std::string();
}

bool TaskCardInfo::HasSpecialRequirements() const {
    for (const auto& requirement : RequirementList())
        if (requirement.IsTile() &&
            (requirement.Type() == Data::TileType::Magic || requirement.Type() == Data::TileType::MagicShard))
            return true;
    return false;
}

std::shared_ptr<TaskCardInfo> TaskCardInfo::BuildTask(TaskType type, const TaskSource& task,
                                                      const Data::GameData& gameData, Action goAction, Test isActive) {
    // Refused before anything is built, although RequirementList() would accept a card without a
    // list.
    if (!task.Requirements) throw std::invalid_argument("the task has no requirement list");
    auto card = std::make_shared<TaskCardInfo>();
    card->Type = type;
    card->PortraitSprite = task.Portrait.empty() ? gameData.DefaultPortrait : task.Portrait;
    card->MarkerSprite = task.MarkerSprite;
    card->InnerMarkerSprite = task.InnerMarkerSprite;
    card->SetNameId = task.AreaNameId;
    card->NameId = task.TaskNameId;
    card->TaskId = task.TaskId;
    card->Requirements = task.Requirements;
    card->Rewards = task.Rewards;
    // CountRequirementsMet and RequirementsCompleted stay empty here, so CountMet() and
    // Completed() give empty lists for task and goal cards.
    card->IsRequirementMet = task.HasAllRequirements;
    card->GoAction = std::move(goAction);
    card->IsActive = std::move(isActive);
    card->Data = task.Data;
    return card;
}

std::shared_ptr<TaskCardInfo> TaskCardInfo::FromTask(const TaskSource& task, const Data::GameData& gameData,
                                                     Action goAction, Test isActive) {
    try {
        return BuildTask(TaskType::Task, task, gameData, std::move(goAction), std::move(isActive));
    } catch (const std::exception&) {
        Engine::Log::Error("Exception processing task " + task.ScenePath);
        // Rethrows the same exception with its type intact, so the caller still has to handle the
        // failure and gets no half-built card.
        throw;
    }
}

std::shared_ptr<TaskCardInfo> TaskCardInfo::FromGridTask(const TaskSource& task, const Data::GameData& gameData,
                                                         Action goAction, Test isActive) {
    return BuildTask(TaskType::GridGoal, task, gameData, std::move(goAction), std::move(isActive));
}

void TaskCardInfo::SetOrderCallbacks(TaskCardInfo& card, std::shared_ptr<const OrderWrapper> order, Action goAction,
                                     Test isActive, Test isRequirementMet, Counts requirementsCompleted,
                                     Counts countRequirementsMet) {
    card.GoAction = std::move(goAction);
    card.IsActive = std::move(isActive);
    card.IsRequirementMet = std::move(isRequirementMet);
    card.RequirementsCompleted = std::move(requirementsCompleted);
    card.CountRequirementsMet = std::move(countRequirementsMet);
    // Holds exactly the shared_ptr<const OrderWrapper> that Order() casts to, and keeps the order
    // alive as long as the card.
    card.Data = std::move(order);
}

std::shared_ptr<TaskCardInfo> TaskCardInfo::FromOrderReward(std::shared_ptr<const OrderWrapper> order,
                                                            const Data::GameData& gameData, Action goAction,
                                                            Test isActive, Test isRequirementMet,
                                                            Counts requirementsCompleted, Counts countRequirementsMet,
                                                            RewardList rewards) {
    if (!order) throw std::invalid_argument("an order card needs an order");
    const Data::MerchantOrderData& data = order->Order;
    // These checks run for orders with a recipe and do not stop the build. A requirement of the
    // recipe's item kind at level 3, against a product of level 4, is logged as type:True
    // level:False.
    if (const Data::RecipeData* recipe = data.Recipe) {
        for (const auto& requirement : data.RequirementList) {
            const bool typeEqual = requirement.type == recipe->Reward.type;
            const bool levelEqual = requirement.level == recipe->Reward.level;
            if (!typeEqual || !levelEqual)
                Engine::Log::Error("MerchantOrderData for " + OrderName(data) +
                                   " has mismatched requirement/recipe type:" + (typeEqual ? "True" : "False") +
                                   " level:" + (levelEqual ? "True" : "False"));
            if (requirement.QtyNeeded() <= 0)
                Engine::Log::Error("MerchantOrderData for " + OrderName(data) + " has bad quantity " +
                                   std::to_string(requirement.QtyNeeded()));
        }
    }
    auto card = std::make_shared<TaskCardInfo>();
    card->Type = TaskType::Order;
    if (data.Recipe) {
        card->NameId = "Trade " + data.Recipe->Name;
    } else {
        // Without a recipe the title comes from the first requirement, so an empty list has to be
        // refused before front() is called.
        if (data.RequirementList.empty()) throw std::invalid_argument("Order " + data.UniqueId + " asks for nothing");
        card->NameId = "Trade " + Data::ToString(data.RequirementList.front().Type());
    }
    card->PortraitSprite = data.NpcId == Data::DialogCharacter::None
                               ? gameData.DefaultMerchantPortrait
                               : gameData.GetPortrait(data.NpcId, Data::DialogMood::Normal).Sprite;
    card->MarkerSprite = gameData.DefaultTaskIcon;
    card->SetNameId = OrdersSetName;
    // Aliasing shared_ptr: it points at the list inside the order but shares ownership of the
    // whole wrapper, so the list cannot vanish while the card holds it. The order is copied here
    // because it is moved away below.
    card->Requirements = Requirements_t(order, &data.RequirementList);
    card->Rewards = std::move(rewards);
    // After this move the local order is null, yet the wrapper lives on in the card, so it comes
    // after the last use of the parameter.
    SetOrderCallbacks(*card, std::move(order), std::move(goAction), std::move(isActive), std::move(isRequirementMet),
                      std::move(requirementsCompleted), std::move(countRequirementsMet));
    return card;
}

std::shared_ptr<TaskCardInfo> TaskCardInfo::FromOrderRecipe(std::shared_ptr<const OrderWrapper> order,
                                                            const Data::GameData& gameData, Action goAction,
                                                            Test isActive, Test isRequirementMet,
                                                            Counts requirementsCompleted, Counts countRequirementsMet) {
    // The null test comes first, so the recipe is looked up on an existing order.
    if (!order || !order->Order.Recipe) throw std::invalid_argument("a recipe card needs an order with a recipe");
    const Data::RecipeData& recipe = *order->Order.Recipe;
    auto card = std::make_shared<TaskCardInfo>();
    card->Type = TaskType::CraftingRecipe;
    card->PortraitSprite = recipe.Sprite;
    card->MarkerSprite = gameData.DefaultTaskIcon;
    card->SetNameId = RecipesSetName;
    card->NameId = "Craft " + recipe.Name;
    // Shares ownership of the order wrapper, not of the recipe as such, so the recipe's list has
    // to stay valid for as long as the wrapper does.
    card->Requirements = Requirements_t(order, &recipe.Requirements);
    // The reward callback captures copies of these two texts, so calling it later does not reach
    // back into the recipe or the order.
    const std::string name = recipe.Name;
    const std::string product = Data::ToString(recipe.Reward.type);
    card->Rewards = [name, product] {
        Data::RewardData reward;
        reward.Type = Data::RewardType::Tile;
        reward.Name = name;
        reward.Value = product;
        reward.Quantity = 1;
        return std::vector<Data::RewardData>{reward};
    };
    SetOrderCallbacks(*card, std::move(order), std::move(goAction), std::move(isActive), std::move(isRequirementMet),
                      std::move(requirementsCompleted), std::move(countRequirementsMet));
    return card;
}

}  // namespace Pebblefen::Orders
