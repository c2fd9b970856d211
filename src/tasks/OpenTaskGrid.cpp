/*
 * Keeps only the marker named by the latest open signal and builds the card source when asked, so
 * the answer follows the marker as it is at that moment.
 */
#include "tasks/OpenTaskGrid.h"

#include <utility>

#include "platform/di/SignalBus.h"
#include "tasks/GridTaskMarker.h"
#include "tasks/TaskRegistry.h"

namespace Pebblefen::Tasks {

OpenTaskGrid::OpenTaskGrid(std::shared_ptr<Di::SignalBus> signals) {
    // Heard from the start: the marker opens its board right after it fires this.
    if (signals)
        subscription_ =
            signals->Subscribe<GridTaskMarker::OpenGridSignal>([this](const GridTaskMarker::OpenGridSignal& s) {
                if (s.Task) Opened(*s.Task);
            });
}

void OpenTaskGrid::Opened(GridTaskMarker& marker) { marker_ = marker.SelfRef<GridTaskMarker>().Weak(); }

std::optional<Orders::TaskCardInfo::TaskSource> OpenTaskGrid::OpenGridTask() const {
    // Null here covers both no grid opened yet and a marker since destroyed.
    auto marker = marker_.lock();
    if (!marker || !marker->Data()) return std::nullopt;
    return TaskRegistry::CardSource(*marker);
}

}  // namespace Pebblefen::Tasks
