/*
 * Answers from the saved record on each call and keeps no totals of its own. The matching of items
 * to requirements happens in RequirementsCompleted alone; the three yes-or-no questions call it
 * and compare its counts with a quantity. It works in member lists that are reused between calls,
 * so one count must be finished with before the next begins, whichever order that is for.
 */
#include "orders/OrderRequirementCompletionTracker.h"

#include <algorithm>
#include <map>
#include <variant>

#include "orders/IRequirementsChecker.h"

namespace Pebblefen::Orders {

namespace {
// What a requirement names: an item kind and level, or a currency.
using Thing = std::variant<std::pair<Data::TileType, int>, Data::CurrencyType>;
// Used as a map key: variants of different alternatives never compare equal, so a currency cannot
// share a count with an item.
Thing ThingOf(const Data::TaskRequirement& r) {
    if (r.IsCurrency()) return r.Currency();
    return std::pair<Data::TileType, int>(r.Type(), r.Level());
}
}  // namespace

OrderRequirementCompletionTracker::OrderRequirementCompletionTracker(
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders)
    : orders_(std::move(orders)) {}

void OrderRequirementCompletionTracker::AddTile(const std::string& orderId, Data::TileType type, int level) {
    // The first hand-in creates the order's list. Equal items are added again rather than merged,
    // since each entry stands for one item.
    State().CompletedOrderRequirements[orderId].push_back({type, level});
    orders_->ForceSave();
}

int OrderRequirementCompletionTracker::GetAddedTilesCount(const std::string& orderId) const {
    // Looks up with find, because operator[] would add an empty list to the saved record just for
    // asking.
    const auto& handedIn = State().CompletedOrderRequirements;
    auto it = handedIn.find(orderId);
    return it == handedIn.end() ? 0 : static_cast<int>(it->second.size());
}

int OrderRequirementCompletionTracker::GetAddedTilesCount(const std::string& orderId, Data::TileType type,
                                                          int level) const {
    const auto& handedIn = State().CompletedOrderRequirements;
    auto it = handedIn.find(orderId);
    if (it == handedIn.end()) return 0;
    return static_cast<int>(std::count(it->second.begin(), it->second.end(), Entry{type, level}));
}

std::vector<OrderRequirementCompletionTracker::Entry> OrderRequirementCompletionTracker::GetAddedTiles(
    const std::string& orderId) const {
    const auto& handedIn = State().CompletedOrderRequirements;
    auto it = handedIn.find(orderId);
    return it == handedIn.end() ? std::vector<Entry>() : it->second;
}

void OrderRequirementCompletionTracker::RemoveOrder(const std::string& orderId) {
    // An unknown order erases nothing, and the save is skipped.
    if (State().CompletedOrderRequirements.erase(orderId) > 0) orders_->ForceSave();
}

void OrderRequirementCompletionTracker::ForgetOrder(const std::string& orderId) {
    State().CompletedOrderRequirements.erase(orderId);
}

const std::vector<int>& OrderRequirementCompletionTracker::RequirementsCompleted(const std::string& orderId,
                                                                                 const Requirements& requirements) {
    // Starts each requirement at zero, so the result has one entry per requirement even when
    // nothing was handed in. With two equal items handed in and requirements for 2 and then 1 of
    // them, the result is 2, 0: the first takes both.
    requirementsCompleted_.assign(requirements.size(), 0);
    const auto& handedIn = State().CompletedOrderRequirements;
    auto it = handedIn.find(orderId);
    if (it == handedIn.end() || it->second.empty()) return requirementsCompleted_;
    providedItems_ = it->second;
    // Holds the positions of items already counted, shared by all requirements of this call;
    // without it one item would count for two requirements of the same kind and level.
    usedIndexes_.clear();
    for (std::size_t r = 0; r < requirements.size(); ++r) {
        const Data::TaskRequirement& requirement = requirements[r];
        // A currency requirement keeps its zero.
        if (!requirement.IsTile()) continue;
        int& count = requirementsCompleted_[r];
        for (std::size_t i = 0; i < providedItems_.size() && count < requirement.QtyNeeded(); ++i) {
            if (std::find(usedIndexes_.begin(), usedIndexes_.end(), static_cast<int>(i)) != usedIndexes_.end())
                continue;
            if (providedItems_[i].Type != requirement.Type() || providedItems_[i].Level != requirement.Level())
                continue;
            usedIndexes_.push_back(static_cast<int>(i));
            ++count;
        }
    }
    return requirementsCompleted_;
}

// A currency requirement with a quantity above zero makes this false, since its count stays at
// zero.
bool OrderRequirementCompletionTracker::AreAllRequirementsCompleted(const std::string& orderId,
                                                                    const Requirements& requirements) {
    const auto& counts = RequirementsCompleted(orderId, requirements);
    for (std::size_t i = 0; i < requirements.size(); ++i)
        if (counts[i] < requirements[i].QtyNeeded()) return false;
    return true;
}

bool OrderRequirementCompletionTracker::CanBeCompletedWithTile(const std::string& orderId,
                                                               const Requirements& requirements, Data::TileType type,
                                                               int level, int quantity) {
    // The limit is the caller's quantity, not the requirement's own: with one item counted, a
    // quantity of 2 gives true and a quantity of 1 gives false.
    const auto& counts = RequirementsCompleted(orderId, requirements);
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const Data::TaskRequirement& r = requirements[i];
        if (r.IsTile() && r.Type() == type && r.Level() == level && counts[i] < quantity) return true;
    }
    return false;
}

bool OrderRequirementCompletionTracker::CanOrderBeCompleted(const std::string& orderId,
                                                            const Requirements& requirements,
                                                            IRequirementsChecker& checker) {
    // Copied, so that the checker called below cannot disturb the counts if it leads to another
    // count.
    const std::vector<int> counts = RequirementsCompleted(orderId, requirements);
    std::map<Thing, std::pair<int, int>> heldAndReserved;
    // Asks the checker once per distinct thing, so requirements for the same thing draw on a
    // single amount.
    for (const auto& r : requirements) {
        const Thing thing = ThingOf(r);
        if (!heldAndReserved.count(thing)) heldAndReserved[thing] = {checker.GetCurrentCount(r), 0};
    }
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        const Data::TaskRequirement& r = requirements[i];
        // Two requirements for 2 of the same item, none handed in and 3 held: the first reserves
        // 2, the second finds 3 - 2 = 1, less than the 2 it owes, and the order cannot be
        // completed.
        const int owed = r.QtyNeeded() - counts[i];
        if (owed <= 0) continue;
        auto& [held, reserved] = heldAndReserved[ThingOf(r)];
        if (held - reserved < owed) return false;
        reserved += owed;
    }
    return true;
}

}  // namespace Pebblefen::Orders
