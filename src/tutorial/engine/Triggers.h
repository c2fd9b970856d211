#pragma once
// The trigger factories the tutorial definitions call (triggers->TaskComplete("..."), ...), the
// container that gives their products the services they read, and the one shared never-true
// trigger. The runner stores the game scene's container here when it starts, before any
// definition builds its steps; a factory whose product reads a service fails without it. Every
// call makes a new trigger, except Never.
//
// The triggers that listen (the latched ones, on their signals) or poll each frame (any touch)
// are tied to their phase's life: they hold their subscriptions themselves and are ticked
// from here only while they live, so a phase rebuilt for a replay leaves nothing behind.
// One instance per game scene, owned by its container, ticked by it.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "tutorial/engine/Trigger.h"

namespace Di {
class Container;
}

namespace Pebblefen::Tutorial {

class InputTrigger;
class LatchedTrigger;
class ObjectFinder;
class TimerTrigger;
class TutorialTagSpriteRendererFinder;

class Triggers final : public Di::ITickable {
public:
    using Interfaces = Di::Interfaces<Di::ITickable>;
    using TriggerPtr = std::shared_ptr<Trigger>;

    // The container also ticks the triggers that poll per frame.
    void Store(Di::Container& container, Di::Container& tickManager) {
        container_ = &container;
        tickManager_ = &tickManager;
    }
    bool HasContainer() const { return container_ != nullptr; }
    Di::Container& Container() const {
        if (!container_) throw std::logic_error("Triggers: the tutorial runner has not stored its container yet");
        return *container_;
    }
    Di::Container& TickManager() const {
        if (!tickManager_) throw std::logic_error("Triggers: the tutorial runner has not stored its container yet");
        return *tickManager_;
    }
    // One instance, shared by every definition that passes it.
    const std::shared_ptr<NeverTrigger>& Never() const { return never_; }

    // ---- Factories ----
    TriggerPtr Always() const { return std::make_shared<AlwaysTrigger>(); }
    // True once `Seconds` (0 until set) have passed since it was made.
    std::shared_ptr<TimerTrigger> Timer() const;
    // Two to six (Any) or two to four (All) arguments, nested to the left.
    TriggerPtr Any(std::vector<TriggerPtr> triggers) const;
    TriggerPtr All(std::vector<TriggerPtr> triggers) const;
    TriggerPtr Not(TriggerPtr trigger) const;
    TriggerPtr Predicate(std::function<bool()> predicate) const;
    std::shared_ptr<InputTrigger> AnyTouch();
    TriggerPtr MoveDistance(float distance) const;
    TriggerPtr IsPlayerMoved() const;
    TriggerPtr IsWorld(const std::string& name) const;
    TriggerPtr IsIntroCompleted() const;
    TriggerPtr ForageCount(std::shared_ptr<ObjectFinder> finder, int count) const;
    TriggerPtr HasPlacedDecoration() const;
    TriggerPtr IsObjectActive(std::shared_ptr<ObjectFinder> finder, bool isActive) const;
    // The avatar stands on the found world sprite.
    TriggerPtr IsPlayerOnObject(std::shared_ptr<TutorialTagSpriteRendererFinder> finder) const;
    TriggerPtr IsObjectActiveInHierarchy(std::shared_ptr<ObjectFinder> finder, bool isActive) const;
    TriggerPtr IsViewNotDisplayed() const;
    std::shared_ptr<LatchedTrigger> IsTaskViewRefreshed() const;
    TriggerPtr TaskComplete(const std::string& taskId) const;
    TriggerPtr TaskActive(const std::string& taskId) const;
    TriggerPtr AreaComplete(const std::string& areaName) const;
    TriggerPtr OrderActive(const std::string& id, bool isActive) const;
    TriggerPtr QueuedOrderCompleted(const std::string& id) const;
    TriggerPtr OrderRequirementCompletion(const std::string& id) const;
    TriggerPtr OrderRequirementCompletion(const std::string& id, Data::TileType type, int level) const;
    TriggerPtr GridContains(Data::TileType type, int level, bool containsTile, int count) const;
    TriggerPtr GridContainsOrderItem(const std::string& orderId, bool containsItem) const;
    TriggerPtr GridIsFull(bool isFull) const;
    TriggerPtr QueueContains(Data::TileType type, int level) const;
    TriggerPtr CurrencyBalance(Data::CurrencyType type, int balance) const;
    TriggerPtr PlayerLevel(int level) const;
    TriggerPtr IsResearchCompleted(const std::string& researchId) const;
    TriggerPtr ResearchNodeSpawned() const;
    TriggerPtr HasPendingDataResetAward() const;
    // A gift claimed from the social hub, a category picked in the sticker book (through the
    // features' ports; unbound, never).
    std::shared_ptr<LatchedTrigger> IsSocialRewardClaimed() const;
    std::shared_ptr<LatchedTrigger> IsStickerCategoryChanged() const;
    TriggerPtr StickerClaimed() const;

    // Ticks the living triggers that poll each frame; forgets the ones gone with their phase.
    void Tick() override;
    std::size_t TickedCount() const { return touches_.size(); }

private:
    template <class Signal>
    std::shared_ptr<LatchedTrigger> Latched() const;

    Di::Container* container_ = nullptr;
    Di::Container* tickManager_ = nullptr;
    std::shared_ptr<NeverTrigger> never_ = std::make_shared<NeverTrigger>();
    std::vector<std::weak_ptr<InputTrigger>> touches_;
};

}  // namespace Pebblefen::Tutorial
