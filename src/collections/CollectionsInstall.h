#pragma once
// The collections' bindings, in the user-interface scene: the resolver of the current
// collection, the shards (eager), the duplicates, the pity counters and the card-pack opener
// (eager), which serves the reward queue's packs.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Collections {

// The card-pack opener's facts: a pack rolled, shards granted (heard by whoever counts them).
void DeclareUserInterfaceSignals(Di::Container& container);
void InstallUserInterface(Di::Container& container);
void DeclareViewSignals(Di::Container& container);
// The views' signals and the sticker book's.
void DeclareGlobalSignals(Di::Container& container);
// The season service with the book's screens and the fortune shop, and the prestige reset, in the
// game scene (beside the reward queue whose packs a season's end removes).
// The sticker book (eager) too.
void InstallGame(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "collections",
    .global = {.signals = &DeclareGlobalSignals},
    .userInterface = {.signals = &DeclareUserInterfaceSignals, .services = &InstallUserInterface},
    .game = {.services = &InstallGame},
};

}  // namespace Pebblefen::Collections
