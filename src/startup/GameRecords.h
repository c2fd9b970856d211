#pragma once
// The save managers of the game's records in the global container, each in slot 0, in the
// order the global level binds them; and the install-attribution services beside them.
namespace Di {
class Container;
}

namespace Pebblefen {

void BindGlobalRecords(Di::Container& container);
void BindGlobalAttribution(Di::Container& container);

}  // namespace Pebblefen
