#pragma once
// Every item of the debug menu that a build binds, in binding order: what the main list shows
// (sorted by label) and what the grid items' "Back" rebuilds.
#include <memory>
#include <vector>

#include "debug/menu/IDebugMenuItem.h"

namespace Pebblefen::Debug {

class DebugMenuCatalog {
public:
    void Add(std::shared_ptr<IDebugMenuItem> item) { items_.push_back(std::move(item)); }
    const std::vector<std::shared_ptr<IDebugMenuItem>>& Items() const { return items_; }

private:
    std::vector<std::shared_ptr<IDebugMenuItem>> items_;
};

}  // namespace Pebblefen::Debug
