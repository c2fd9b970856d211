/*
 * Answers how far a card set has got by choosing which tracker entry to read and turning its pair
 * of counts into a Progress.
 */
#include "tasks/CardSetProgress.h"

#include <utility>

#include "data/AreaData.h"
#include "orders/cards/TaskCardInfo.h"
#include "tasks/TaskProgressionTracker.h"

namespace Pebblefen::Tasks {

CardSetProgress::CardSetProgress(std::shared_ptr<TaskProgressionTracker> tracker, Di::Optional<Data::AreaData> areas)
    : tracker_(std::move(tracker)), areas_(areas.Shared()) {}

std::optional<Orders::ICardSetProgress::Progress> CardSetProgress::SetProgress(const std::string& setName) const {
    if (!tracker_) return std::nullopt;
    std::pair<int, int> counted;
    // The orders' name is tested first, so it needs no area data; without area data every other
    // name ends as nullopt.
    if (setName == Orders::TaskCardInfo::OrdersSetName)
        counted = tracker_->GetProgress(TaskProgressionTracker::OrdersKey);
    else if (areas_ && areas_->HasRewards(setName))
        counted = tracker_->GetProgress(setName);
    else
        return std::nullopt;
    // A pair such as {0, 0} stops here, so a returned Progress has a second count of at least 1.
    if (counted.second <= 0) return std::nullopt;
    return Progress{counted.first, counted.second};
}

}  // namespace Pebblefen::Tasks
