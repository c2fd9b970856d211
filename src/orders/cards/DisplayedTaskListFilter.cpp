/*
 * Sorts the active cards into named sets in two passes: the first gathers what the order cards ask
 * for, the second places each card or leaves it out. An order for a crafted item and that item's
 * recipe card test the same board count in opposite ways, so they trade places as the item appears
 * on the board or leaves it. The sets share the cards with the caller's list.
 */
#include "orders/cards/DisplayedTaskListFilter.h"

#include <algorithm>
#include <iterator>

#include "data/MerchantOrderData.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/base/Log.h"

namespace Pebblefen::Orders {

DisplayedTaskListFilter::Sets DisplayedTaskListFilter::Filter(const ITaskCards::CardList& allTasks,
                                                              const BoardCount& boardCount,
                                                              const ShownTask& isShownTask) {
    Sets sets;
    auto add = [&sets](const std::string& name, const std::shared_ptr<TaskCardInfo>& card) {
        auto found = std::find_if(sets.begin(), sets.end(), [&](const auto& set) { return set.first == name; });
        if (found == sets.end()) {
            sets.emplace_back(name, ITaskCards::CardList{});
            // Adding to the vector may move its elements, so the iterator is taken anew.
            found = std::prev(sets.end());
        }
        found->second.push_back(card);
    };
    // Without a counter the board counts as empty: orders with a recipe for a tile stay out and
    // their recipe cards can show.
    auto count = [&boardCount](Data::TileType type, int level) { return boardCount ? boardCount(type, level) : 0; };
    // The items the order cards ask for, for their recipes.
    std::vector<const Data::MerchantOrderData*> orders;
    // A pass of its own, because a recipe card may stand before its order in the list. The
    // pointers stay good while allTasks holds the cards.
    for (const auto& card : allTasks)
        if (card && card->Type == TaskCardInfo::TaskType::Order && card->Order())
            orders.push_back(&card->Order()->Order);

    for (const auto& card : allTasks) {
        if (!card) continue;
        switch (card->Type) {
            case TaskCardInfo::TaskType::Order: {
                const Data::MerchantOrderData& order = card->Order()->Order;
                // A crafted item not yet on the board: its recipe shows instead.
                if (order.Recipe && order.Requirement && order.Requirement->IsTile() &&
                    count(order.Requirement->Type(), order.Requirement->Level()) < 1)
                    continue;
                add(TaskCardInfo::OrdersSetName, card);
                break;
            }
            case TaskCardInfo::TaskType::CraftingRecipe: {
                const OrderWrapper* order = card->Order();
                if (!order || !order->Order.Requirement || !order->Order.Requirement->IsTile()) continue;
                const Data::TaskRequirement& product = *order->Order.Requirement;
                // With one such item on the board the recipe is left out and the order shows; with
                // none it is the other way round.
                if (count(product.Type(), product.Level()) != 0) continue;
                // Type and level must both match: an order for level 3 does not bring up the
                // recipe for level 2 of the same type.
                const bool asked = std::any_of(orders.begin(), orders.end(), [&](const Data::MerchantOrderData* o) {
                    return o->Requirement && o->Requirement->IsTile() && o->Requirement->Type() == product.Type() &&
                           o->Requirement->Level() == product.Level();
                });
                if (asked) add(TaskCardInfo::OrdersSetName, card);
                break;
            }
            case TaskCardInfo::TaskType::Task:
                // An island task shows while it is an open step of the adventure.
                if (isShownTask && isShownTask(*card)) add(card->SetNameId, card);
                break;
            default:
                // Goal cards show over their task grid only; adventure-step cards are not shown.
                break;
        }
    }
    Engine::Log::Info("Registry tasks: " + std::to_string(sets.size()));
    // Stable, so sets found as A, orders, B come out as orders, A, B.
    std::stable_partition(sets.begin(), sets.end(),
                          [](const auto& set) { return set.first == TaskCardInfo::OrdersSetName; });
    return sets;
}

}  // namespace Pebblefen::Orders
