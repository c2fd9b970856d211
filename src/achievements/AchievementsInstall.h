#pragma once
// The achievements' bindings. For the whole run (preload scene, global level): the statistic
// and refresh signals every feature may fire, and the achievements' progress as the session
// trackers hear it. In the user-interface scene: the saved achievement record (slot 0), the
// caches, the statistic updater, the tracker, the commands, the rewarder and the initializer that
// switches them on at the minimum level.
#include "achievements/AchievementEventsInstall.h"
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Achievements {

void DeclareGlobalSignals(Di::Container& container);
// The running timed buffs, TeskCore.Buff.BuffState slot 0, loaded at once.
void InstallGlobalRecords(Di::Container& container);
// The achievements' progress and the buff registry (which the board and the world read through
// their ports).
void InstallGlobal(Di::Container& container);
// User-interface scene: the command signals and the event cache's word that it refreshed.
void DeclareUserInterfaceSignals(Di::Container& container);
// User-interface scene: the achievement record, TeskCore.SaveData.AchievementState slot 0.
void InstallUserInterfaceRecords(Di::Container& container);
void InstallUserInterface(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "achievements",
    .global = {.signals = &DeclareGlobalSignals, .records = &InstallGlobalRecords, .services = &InstallGlobal},
    .userInterface = {.signals = &DeclareUserInterfaceSignals,
                      .records = &InstallUserInterfaceRecords,
                      .services = &InstallUserInterface},
    .game = {.services = &InstallEventTiles},
};

}  // namespace Pebblefen::Achievements
