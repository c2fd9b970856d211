#pragma once
// The debug switches other features read, with their defaults; one set for the run, in the
// preload scene's container.
namespace Pebblefen::Debug {

struct DebugSettings {
    // While on, the tutorial runner never starts (an island being tried out).
    bool IsTestingIsland = false;
};

}  // namespace Pebblefen::Debug
