#pragma once
// A hook a task's timeline calls (a scene event at the moment the building should change): when
// its task, the marker above it, is a building task, the building takes and saves the stage the
// task reaches.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pebblefen::Tasks {

class TaskMarker;

class TaskSignalReceiver : public Engine::Component {
public:
    void Start() override;
    void TaskCompleted();

private:
    Engine::Ref<TaskMarker> task_;
};

}  // namespace Pebblefen::Tasks
