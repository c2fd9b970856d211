#include "data/records/CraftingState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

using RecordJson::Get;
using RecordJson::Put;

void CraftingState::WriteFields(nlohmann::json& out) const {
    Put(out, "OrderSetRefreshStartTime", OrderSetRefreshStartTime);
    Put(out, "OrderSetRefreshing", OrderSetRefreshing);
    Put(out, "TriggerRefresh", TriggerRefresh);
    Put(out, "CompletedOrderSets", CompletedOrderSets);
    Put(out, "CompletedOrderSetIds", CompletedOrderSetIds);
    Put(out, "FilledOrders", FilledOrders);
    Put(out, "CraftBuildingState", CraftBuildingState);
    Put(out, "AvailableResources", AvailableResources);
    Put(out, "IsCurrentSetDynamic", IsCurrentSetDynamic);
    Put(out, "ActiveDynamicOrders", ActiveDynamicOrders);
    Put(out, "LastOnline", LastOnline);
}

void CraftingState::ReadFields(const nlohmann::json& in) {
    Get(in, "OrderSetRefreshStartTime", OrderSetRefreshStartTime);
    Get(in, "OrderSetRefreshing", OrderSetRefreshing);
    Get(in, "TriggerRefresh", TriggerRefresh);
    Get(in, "CompletedOrderSets", CompletedOrderSets);
    Get(in, "CompletedOrderSetIds", CompletedOrderSetIds);
    Get(in, "FilledOrders", FilledOrders);
    Get(in, "CraftBuildingState", CraftBuildingState);
    Get(in, "AvailableResources", AvailableResources);
    Get(in, "IsCurrentSetDynamic", IsCurrentSetDynamic);
    Get(in, "ActiveDynamicOrders", ActiveDynamicOrders);
    Get(in, "LastOnline", LastOnline);
}

}  // namespace Pebblefen::Data
