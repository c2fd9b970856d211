#pragma once
// The tasks of the garden, the elder tree and Shrine Island, shared by both versions of the
// garden's tutorial.
namespace Pebblefen::Tutorial::Island::GardenTasks {

inline constexpr const char* StoreRepair2 = "Hub-Zone02-02GenStore-006GeneralStoreRepair02";
inline constexpr const char* RescueLizard = "Hub-Zone02-03GardenShop-001RescueLizard";
inline constexpr const char* GardenShopRepair = "Hub-Zone02-03GardenShop-002GardenShopRepair01";
inline constexpr const char* ElderTree1 = "Hub-Zone02-04ElderTree-001ElderTreeRepair01";
inline constexpr const char* ElderTree2 = "Hub-Zone02-04ElderTree-002ElderTreeRepair02";
inline constexpr const char* ClearGarden = "Hub-Zone02-04ElderTree-003ClearGarden";
inline constexpr const char* ShrinePath = "Island01-Zone01-01Shrine-001ClearPath";
inline constexpr const char* ClearShrine = "Island01-Zone01-01Shrine-002ClearShrine";
inline constexpr const char* ShrineTask = "ShrineTask-Island01";
inline constexpr const char* UnlockZone3 = "Hub-Zone03-01Unlock-001UnlockZone";

}  // namespace Pebblefen::Tutorial::Island::GardenTasks
