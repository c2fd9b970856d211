#pragma once
// The board's stand-ins for features that are not built yet, each in a file of its own and bound
// by the board's install in one place (BoardInstall.cpp). The feature that comes deletes the
// file and its line here, and binds its own service under the port instead.
namespace Di {
class Container;
}  // namespace Di

namespace Pebblefen::Board {

// ITipJar: switched on by the remote "IsTipJarEnabled", never full, filled by adding to the
// social currency (TipJarStandIn.cpp; the tip jar replaces it).
void BindTipJarStandIn(Di::Container& c);

}  // namespace Pebblefen::Board
