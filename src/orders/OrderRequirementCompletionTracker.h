#pragma once
// The items handed in to orders one by one (dragged onto an order's card), kept in the saved
// OrderState.CompletedOrderRequirements and force-saved after every change, and how far they cover
// an order's requirements.
//
// Items are matched to requirements by kind and level, requirements in list order, each taking
// the earliest matching items not taken yet, up to its quantity: an order asking for 2 of an item
// in one requirement with one handed in still owes one, and serving takes only that one. Each
// item counts toward one requirement at most. Currency requirements are never covered by items.
#include <memory>
#include <string>
#include <vector>

#include "data/TaskRequirement.h"
#include "data/records/OrderState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Orders {

class IRequirementsChecker;

class OrderRequirementCompletionTracker final {
public:
    using Entry = Data::OrderState::CompletedOrderRequirementsEntry;
    using Requirements = std::vector<Data::TaskRequirement>;
    using Deps = Di::Deps<Framework::Data::ISaveManager<Data::OrderState>>;

    explicit OrderRequirementCompletionTracker(std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders);

    // Records one handed-in item (saved at once).
    void AddTile(const std::string& orderId, Data::TileType type, int level);
    int GetAddedTilesCount(const std::string& orderId) const;
    int GetAddedTilesCount(const std::string& orderId, Data::TileType type, int level) const;
    // A copy of the order's handed-in items, in hand-in order.
    std::vector<Entry> GetAddedTiles(const std::string& orderId) const;
    // Forgets the order's items (saved at once when it had any).
    void RemoveOrder(const std::string& orderId);
    // The same without a save: for a caller that writes the record itself, in one commit with
    // what goes with it.
    void ForgetOrder(const std::string& orderId);

    // Per requirement, how many handed-in items count toward it (0 up to its quantity). The list
    // is the tracker's own: the next count overwrites it.
    const std::vector<int>& RequirementsCompleted(const std::string& orderId, const Requirements& requirements);
    // Every requirement's count reaches its quantity (true for an empty list).
    bool AreAllRequirementsCompleted(const std::string& orderId, const Requirements& requirements);
    // Some requirement of that kind and level has a count below `quantity`.
    bool CanBeCompletedWithTile(const std::string& orderId, const Requirements& requirements, Data::TileType type,
                                int level, int quantity);
    // The player holds enough for every requirement not yet covered (each needs what is still
    // owed after its handed-in items; requirements naming the same thing reserve from one count).
    bool CanOrderBeCompleted(const std::string& orderId, const Requirements& requirements,
                             IRequirementsChecker& checker);

private:
    Data::OrderState& State() const { return orders_->Data(); }

    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders_;
    std::vector<int> requirementsCompleted_;
    std::vector<Entry> providedItems_;
    std::vector<int> usedIndexes_;
};

}  // namespace Pebblefen::Orders
