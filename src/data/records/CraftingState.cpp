/*
 * Saves and loads the order sets and crafting buildings through one field list shared by both
 * directions.
 */
#include "data/records/CraftingState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<CraftingState> V>
void Fields(Io&& io, V& v) {
    io("OrderSetRefreshStartTime", v.OrderSetRefreshStartTime);
    io("OrderSetRefreshing", v.OrderSetRefreshing);
    io("TriggerRefresh", v.TriggerRefresh);
    io("CompletedOrderSets", v.CompletedOrderSets);
    io("CompletedOrderSetIds", v.CompletedOrderSetIds);
    // Keyed by the value CompletedOrderSets had while the set ran: with 3 sets completed, the
    // orders being filled are under 3. The two fields therefore have to be kept in step.
    io("FilledOrders", v.FilledOrders);
    io("CraftBuildingState", v.CraftBuildingState);
    io("AvailableResources", v.AvailableResources);
    io("IsCurrentSetDynamic", v.IsCurrentSetDynamic);
    io("ActiveDynamicOrders", v.ActiveDynamicOrders);
    io("LastOnline", v.LastOnline);
}

}  // namespace

void CraftingState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void CraftingState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
