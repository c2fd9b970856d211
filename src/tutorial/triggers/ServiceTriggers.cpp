/*
 * Each trigger puts one question to a live service or a found scene object and compares the answer
 * with the values it was built with. Most are stateless; WorldTrigger alone remembers something
 * between calls, the index it resolved from a name. Where a trigger can ask for absence, a missing
 * service or object is read as zero or inactive and may therefore answer true.
 */
#include "tutorial/triggers/ServiceTriggers.h"

#include <cmath>
#include <limits>

#include "data/AdventureConfig.h"
#include "data/records/PlayerState.h"
#include "data/records/WorldState.h"
#include "data/resetter/IDataResetter.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "platform/engine/GameObject.h"
#include "rewards/CurrencyTracker.h"
#include "tutorial/engine/ObjectFinder.h"
#include "tutorial/finders/BoardFinders.h"
#include "tutorial/finders/ITutorialBoard.h"
#include "ui/ISwitchLandCommand.h"
#include "world/objects/InteractionPoint.h"
#include "world/spawners/IItemCacheSettings.h"

namespace Pebblefen::Tutorial {

// A missing board counts as 0 tiles, so the trigger is true when ContainsTile is false. With Count
// 3, two tiles are too few and three are enough; Count is ignored when asking for absence.
bool GridContainsTrigger::IsTriggered() {
    const int n = board_ ? board_->GetAvailableCount(Type, Level) : 0;
    return ContainsTile ? n >= Count : n == 0;
}

bool GridIsFullTrigger::IsTriggered() { return board_ && board_->IsFull() == IsFull; }

bool GridContainsOrderItemTrigger::IsTriggered() {
    return (finder_ && finder_->GetRequirement() != nullptr) == ContainsItem;
}

bool CurrencyBalanceTrigger::IsTriggered() {
    const float balance = wallet_ ? wallet_->GetBalance(Type) : 0.0f;
    // No nonzero float is smaller in magnitude than denorm_min, so only a difference of exactly
    // zero passes: 10 against 10 is true, 10.5 against 10 is false.
    return std::fabs(balance - static_cast<float>(Balance)) < std::numeric_limits<float>::denorm_min();
}

bool OrderRequirementCompletionTrigger::IsTriggered() {
    if (!tracker_) return false;
    // AnyType must be handled before the cast below, since -1 is this trigger's own marker; Level
    // is ignored in that case.
    if (Type == AnyType) return tracker_->GetAddedTilesCount(Id) > 0;
    return tracker_->GetAddedTilesCount(Id, static_cast<Data::TileType>(Type), Level) > 0;
}

// With no display manager nothing can be shown, so the answer is true.
bool NoViewVisibleTrigger::IsTriggered() { return !views_ || views_->NothingDisplayed(); }

bool WorldTrigger::IsTriggered() {
    // Turns the asset name into a list position once; a name in third place gives 2. A name not
    // found is searched for again on the next call, and the first match wins.
    if (index_ == -1 && islands_) {
        const auto& list = islands_->Islands();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].AssetName == Name) {
                index_ = static_cast<int>(i);
                break;
            }
    }
    if (travel_ && travel_->InTransition()) return false;
    return player_ && player_->Data().CurrentLand == index_;
}

bool ResearchNodeSpawnedTrigger::IsTriggered() {
    if (!settings_ || !player_ || !settings_->ItemCachesEnabled()) return false;
    return static_cast<int>(player_->Data().CompletedIslands.size()) >= settings_->ItemCachesMinCompletedIslands();
}

bool PendingDataResetAwardTrigger::IsTriggered() {
    return resetter_ && (resetter_->PendingGemAward() > 0 || resetter_->PendingCoinAward() > 0);
}

bool ObjectIsActiveTrigger::IsTriggered() {
    auto* object = Finder ? Finder->GetObject() : nullptr;
    if (!object) return !IsActive;
    return object->ActiveSelf() == IsActive;
}

bool ObjectActiveInHierarchyTrigger::IsTriggered() {
    auto* object = Finder ? Finder->GetObject() : nullptr;
    if (!object) return !IsActive;
    return object->ActiveInHierarchy() == IsActive;
}

// The scene object supplies only the point's id; the count comes from the world record under that
// id.
bool ForageCountTrigger::IsTriggered() {
    auto* object = Finder ? Finder->GetObject() : nullptr;
    auto* point = object ? object->GetComponent<World::InteractionPoint>() : nullptr;
    if (!point || !world_) return false;
    const auto& points = world_->Data().ForagePoints;
    auto it = points.find(point->Id);
    return it != points.end() && it->second.ForageCount >= Count;
}

}  // namespace Pebblefen::Tutorial
