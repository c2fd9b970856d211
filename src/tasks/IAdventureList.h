#pragma once
// The island's adventures as the task list shows them, one tile each: the adventure's icon,
// whether it is completed, and whether it is the one running. The world's adventure tracker
// serves it.
#include <string>
#include <vector>

namespace Pebblefen::Tasks {

class IAdventureList {
public:
    struct Entry {
        std::string Icon;
        bool Completed = false;
        bool Active = false;
    };
    virtual ~IAdventureList() = default;
    // Every adventure of the variant in force, in its order.
    virtual std::vector<Entry> AdventureEntries() const = 0;
};

}  // namespace Pebblefen::Tasks
