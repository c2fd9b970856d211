#pragma once
// The achievements' bindings, all in the user-interface scene's container: the saved
// achievement record (slot 0) and the achievement services.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Achievements {

// User-interface scene: the event cache's word that it refreshed.
void DeclareUserInterfaceSignals(Di::Container& container);
// User-interface scene: the achievement record, TeskCore.SaveData.AchievementState slot 0.
void InstallUserInterfaceRecords(Di::Container& container);
// User-interface scene: the set cache and the game's event cache over the event schedule.
void InstallUserInterface(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "achievements",
    .userInterface = {.signals = &DeclareUserInterfaceSignals,
                      .records = &InstallUserInterfaceRecords,
                      .services = &InstallUserInterface},
};

}  // namespace Pebblefen::Achievements
