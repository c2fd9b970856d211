#pragma once
// The debug menu's registration table: every item the game container can serve, made from its
// services. An item whose services this container lacks is left out of the menu.
#include <memory>

namespace Di {
class Container;
}

namespace Pebblefen::Debug {

class DebugMenuCatalog;

std::shared_ptr<DebugMenuCatalog> BuildDebugItemCatalog(Di::Container& container);

}  // namespace Pebblefen::Debug
