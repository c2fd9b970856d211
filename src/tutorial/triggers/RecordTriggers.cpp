/*
 * Answers each trigger from the current contents of a saved record, keeping no state between
 * calls, so an answer can turn false again when the record changes. Each method tests its record
 * pointer before reading, then compares a field or looks an id up in a set, list or map.
 */
#include "tutorial/triggers/RecordTriggers.h"

#include <algorithm>
#include <cmath>

#include "data/records/MergeGridState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/ResearchState.h"
#include "data/records/StickerBookState.h"
#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "tutorial/engine/IAvatarPosition.h"
#include "tutorial/engine/TutorialState.h"

namespace Pebblefen::Tutorial {

namespace {

// Linear search by exact string equality, for the records that keep their ids in lists; an empty
// list gives false.
template <class List>
bool Has(const List& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
}

}  // namespace

bool PlayerMovedTrigger::IsTriggered() { return player_ && player_->Data().DistanceTravelled > 2.5; }

bool IntroCompletedTrigger::IsTriggered() { return player_ && player_->Data().IsIntroCompleted; }

bool HasPlacedDecorationTrigger::IsTriggered() { return player_ && player_->Data().HasPlacedDecoration; }

bool PlayerLevelTrigger::IsTriggered() { return player_ && player_->Data().XpLevel == Level; }

// Straight-line distance, not path length: from (1, 1) to (4, 5) is 5, which meets a Distance of
// 5. Walking away and back brings it down again.
bool MoveDistanceTrigger::IsTriggered() {
    if (!tutorial_ || !avatar_) return false;
    const auto at = avatar_->AvatarPosition();
    const auto from = tutorial_->Data().LastPlayerPos;
    return std::hypot(at.x - from.x, at.y - from.y) >= Distance;
}

bool TaskCompletedTrigger::IsTriggered() { return tasks_ && tasks_->Data().CompletedTasksHash.count(TaskId) > 0; }

bool TaskActiveTrigger::IsTriggered() { return tasks_ && Has(tasks_->Data().ActivatedTasks, TaskId); }

bool AreaCompletedTrigger::IsTriggered() { return tasks_ && Has(tasks_->Data().CompletedAreas, AreaName); }

// A missing order record reads as not active, so a trigger with IsActive false is then true.
bool OrderActiveTrigger::IsTriggered() {
    const bool active = orders_ && orders_->Data().ActiveOrders.count(Id) > 0;
    return active == IsActive;
}

bool QueuedOrderCompletedTrigger::IsTriggered() {
    if (!orders_) return false;
    const auto& state = orders_->Data();
    // Without the IsInitialized test, a record not yet filled would have no active or queued
    // orders and every id would read as completed.
    return state.IsInitialized && state.ActiveOrders.count(Id) == 0 && !Has(state.OrderQueue, Id);
}

bool QueueContainsTrigger::IsTriggered() {
    if (!grids_) return false;
    const auto& grids = grids_->Data().Grids;
    // Looked up with find so that a missing board is not inserted into the record.
    auto it = grids.find(Data::MergeGridState::InventoryKey);
    if (it == grids.end()) return false;
    // The whole queue is searched, not just its front, and one item must match both type and
    // level.
    return std::any_of(it->second.RewardQueue.begin(), it->second.RewardQueue.end(),
                       [this](const auto& item) { return item.Type == Type && item.Level == Level; });
}

bool ResearchCompletedTrigger::IsTriggered() { return research_ && Has(research_->Data().Completed, ResearchId); }

bool StickerClaimedTrigger::IsTriggered() {
    if (!stickers_) return false;
    const auto& claimed = stickers_->Data().ClaimedStickers;
    return !claimed.empty();
}

}  // namespace Pebblefen::Tutorial
