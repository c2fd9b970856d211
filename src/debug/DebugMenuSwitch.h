#pragma once
// The developer's switch that binds the debug menu and its items into the island scene (the
// --debug-menu option); off, and unbound, in the game as shipped.
namespace Pebblefen::Debug {

struct DebugMenuSwitch {
    bool BindMenu = false;
};

}  // namespace Pebblefen::Debug
