#pragma once
// The task markers of the loaded island. Their scene does not inject them (it loads without the
// tasks installed too): when the island's container starts, every marker of the scene (inactive
// ones included) is injected, then created, which registers it, and the registry starts them all
// once the last one has registered. When the island goes, the registry's start is reset, so the
// island loaded next (or this one again) starts its markers.
#include <memory>
#include <vector>

#include "platform/di/Lifecycle.h"

namespace Di {
class Container;
}

namespace Pebblefen::Tasks {

class TaskMarker;
class TaskRegistry;

class IslandTaskMarkers final : public Di::IInitializable, public Di::IDisposable {
public:
    static std::shared_ptr<IslandTaskMarkers> Create(Di::Container& container);
    IslandTaskMarkers(Di::Container& container, std::shared_ptr<TaskRegistry> registry)
        : container_(container), registry_(std::move(registry)) {}

    void Initialize() override;
    void Dispose() override;
    int Count() const { return static_cast<int>(markers_.size()); }

private:
    Di::Container& container_;
    std::shared_ptr<TaskRegistry> registry_;
    std::vector<std::shared_ptr<TaskMarker>> markers_;
};

}  // namespace Pebblefen::Tasks
