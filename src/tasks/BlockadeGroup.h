#pragma once
// A blockade laid over a part of the island for the tasks that will clear it: when the scene
// starts its own 2D body is switched off, so it blocks nothing by itself. The authoring fields
// (the number of tasks, the objects lists) describe it to whoever lays it out.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Tasks {

class BlockadeGroup : public Engine::Component {
public:
    int NumTasks = 0;
    std::vector<Engine::Ref<Engine::GameObject>> ActivatedObjects;
    std::vector<Engine::Ref<Engine::GameObject>> DeactivatedObjects;

    void Start() override;
};

}  // namespace Pebblefen::Tasks
