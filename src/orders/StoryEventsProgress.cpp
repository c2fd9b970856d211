/*
 * Reads the story data and the task record afresh on each call and caches nothing.
 */
#include "orders/StoryEventsProgress.h"

#include "data/AreaData.h"
#include "data/StoryProgress.h"
#include "data/records/TaskState.h"

namespace Pebblefen::Orders {

bool StoryEventsProgress::IsStoryDone() const { return Data::StoryProgress::IsStoryDone(*story_, tasks_->Data()); }

}  // namespace Pebblefen::Orders
