#pragma once
// The purchases' bindings: at the preload scene's global level the saved purchase record with
// its data fixes, and the store layer.
#include "framework/core/Subsystem.h"

namespace Di {
class Container;
}

namespace Pebblefen::Purchases {

// Preload scene, global level: PlayerPurchases (slot 0, eager) and its two data fixes.
void InstallGlobalRecords(Di::Container& container);

inline constexpr Framework::Core::Subsystem kSubsystem{
    .name = "purchases",
    .global = {.records = &InstallGlobalRecords},
};

}  // namespace Pebblefen::Purchases
