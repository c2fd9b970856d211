#pragma once
// The community events' bindings: the saved records of the co-operative, competitive and
// end-of-content group events (slot 0, in the preload scene's global level); in the game scene
// their shared services and the co-operative event (eager), bound as the first score target of
// the merge currency.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Community {

// Preload scene, global level: the group events' facts (activity, a rebuilt leaderboard, the
// co-operative window and its claims).
void DeclareGlobalSignals(Di::Container& container);
// Preload scene, global level (the records' phase): the three group-event records and the duel's.
void InstallGlobalRecords(Di::Container& container);
// Game scene: the recovery of what ended ranked events owe, over the loaded definitions; the
// group events and the merge currency.
void InstallGame(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "community",
    .global = {.signals = &DeclareGlobalSignals, .records = &InstallGlobalRecords},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Community
