#pragma once
// The tasks of the first zone unlock: the hub's dock, the hut on the small island "Island00",
// and the task that opens the second zone. Shared by both versions of its tutorial.
namespace Pebblefen::Tutorial::Island::LonelyCayTasks {

inline constexpr const char* TradingPost2 = "Hub-Zone01-01Intro-004TradingPostRepair02";
inline constexpr const char* CleanDock = "Hub-Zone01-02Dock-001CleanDock";
inline constexpr const char* ClearPath = "Island00-Zone01-01Hut-001ClearPath";
inline constexpr const char* HutRepair1 = "Island00-Zone01-01Hut-002BuildingHouseRepair01";
inline constexpr const char* HutRepair2 = "Island00-Zone01-01Hut-003BuildingHouseRepair02";
inline constexpr const char* UnlockZone = "Hub-Zone02-01Unlock-001UnlockZone";

}  // namespace Pebblefen::Tutorial::Island::LonelyCayTasks
