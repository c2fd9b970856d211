#pragma once
// A world object that an island task works on (a building). The task's marker names it and the
// stage the task's completion reaches; when the task completes, the marker hands the target
// that stage. The world's objects derive from it, so the tasks reach them without knowing them.
#include "data/records/BuildingStage.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Tasks {

class TaskTarget : public Engine::Component {
public:
    // Shows the stage and saves it.
    virtual void SaveVisualState(Data::BuildingStage stage) = 0;
};

}  // namespace Pebblefen::Tasks
