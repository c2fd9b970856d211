#pragma once
// The tasks of the second zone's general store, shared by both versions of its tutorial.
namespace Pebblefen::Tutorial::Island::GeneralStoreTasks {

inline constexpr const char* UnlockZone = "Hub-Zone02-01Unlock-001UnlockZone";
inline constexpr const char* RescueBadger = "Hub-Zone02-02GenStore-001RescueBadger";
inline constexpr const char* ClearPath1 = "Hub-Zone02-02GenStore-002ClearPath";
inline constexpr const char* ClearPath2 = "Hub-Zone02-02GenStore-003ClearPath";
inline constexpr const char* CleanTree = "Hub-Zone02-02GenStore-004CleanTree";
inline constexpr const char* Repair1 = "Hub-Zone02-02GenStore-005GeneralStoreRepair01";
inline constexpr const char* Repair2 = "Hub-Zone02-02GenStore-006GeneralStoreRepair02";

}  // namespace Pebblefen::Tutorial::Island::GeneralStoreTasks
