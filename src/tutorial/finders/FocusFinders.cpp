/*
 * Looks up the marker of an available task by its id; a miss is logged and returned as null, so
 * callers must check.
 */
#include "tutorial/finders/FocusFinders.h"

#include "platform/base/Log.h"
#include "tasks/TaskMarker.h"
#include "tutorial/finders/TaskButtonPosFinder.h"

namespace Pebblefen::Tutorial {

Tasks::IFocusTarget* TaskIdTaskFocusFinder::GetFocus() {
    Tasks::TaskMarker* marker = AvailableTaskMarker(registry_.get(), TaskId);
    if (!marker) Engine::Log::Error("No object task with id " + TaskId + " found");
    return marker;
}

}  // namespace Pebblefen::Tutorial
