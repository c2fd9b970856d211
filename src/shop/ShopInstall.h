#pragma once
// The shop's bindings: the pack and offer signals and the saved offer record for the whole run;
// in the user interface the offer catalog, the targeting requirements, the pack-line granter and
// the random-shard resolver; in the game scene the offer filters.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Shop {

// Preload scene, global level: the pack signals, the decline of an energy refill and the slots'
// refresh requests.
void DeclareGlobalSignals(Di::Container& container);
// Preload scene, global level: the saved offer record (slot 0).
void InstallGlobalRecords(Di::Container& container);
// User-interface scene: the offer catalog, the targeting requirements with the grand opening's
// port (the purchases' port is the store layer's), the pack-line granter, the random-shard
// resolver and the dialog's block of the offer popups.
void InstallUserInterface(Di::Container& container);
// Game-start scene: the offer filters.
void InstallGame(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "shop",
    .global = {.signals = &DeclareGlobalSignals, .records = &InstallGlobalRecords},
    .userInterface = {.services = &InstallUserInterface},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Shop
