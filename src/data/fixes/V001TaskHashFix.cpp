/*
 * Rebuilds both sets from the lists, so repeated ids collapse and earlier set contents are
 * replaced; the lists stay.
 */
#include "data/fixes/V001TaskHashFix.h"

namespace Pebblefen::Data {

void V001TaskHashFix::Apply(TaskState& data) {
    data.CompletedTasksHash = {data.CompletedTasks.begin(), data.CompletedTasks.end()};
    data.CompletedTaskMarkersHash = {data.CompletedTaskMarkers.begin(), data.CompletedTaskMarkers.end()};
}

}  // namespace Pebblefen::Data
