#pragma once
// The event schedule's bindings: its signals for the whole run, the schedule itself (with the
// grand-opening mode it asks) in the user-interface scene, the bonus-button event in the game scene.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Events {

// Preload scene, global level: a feature's completed instance, and the schedule's word that it
// has saved one.
void DeclareGlobalSignals(Di::Container& container);
// User-interface scene: the schedule (eager), serving the view loader and the rewards.
void InstallUserInterface(Di::Container& container);
// User-interface scene: the cosmetic progression and thrift-shop records (slot 0).
void InstallUserInterfaceRecords(Di::Container& container);
// Game scene: the cosmetic progression event and the thrift shop, with what they pay; the
// bonus-button event (eager).
void InstallGame(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "events",
    .global = {.signals = &DeclareGlobalSignals},
    .userInterface = {.records = &InstallUserInterfaceRecords, .services = &InstallUserInterface},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Events
