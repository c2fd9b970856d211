#pragma once
// The triggers that ask a service of the game on every evaluation: the board, the wallet, the
// orders' hand-in tracker, the view display manager, the island travel, the item caches'
// settings, the data resetter, and the scene objects a finder finds. A service that is not there
// answers false (the reading it would give is missing data), except where a trigger asks for
// the absence of something.
#include <memory>
#include <string>

#include "data/CurrencyType.h"
#include "data/TileType.h"
#include "platform/di/Subscription.h"
#include "tutorial/engine/Trigger.h"
#include "tutorial/triggers/RecordTriggers.h"

namespace Pebblefen::Data {
class AdventureConfig;
class IDataResetter;
class WorldState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class CurrencyTracker;
}
namespace Pebblefen::Orders {
class OrderRequirementCompletionTracker;
}
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}
namespace Pebblefen::Ui {
class ISwitchLandCommand;
}
namespace Pebblefen::World {
class IItemCacheSettings;
}

namespace Pebblefen::Tutorial {

class ITutorialBoard;
class ObjectFinder;
class OrderItemPositionFinder;

// With ContainsTile, the board holds at least Count of the kind and level; without, none.
class GridContainsTrigger final : public Trigger {
public:
    GridContainsTrigger(std::shared_ptr<ITutorialBoard> board, Data::TileType type, int level, bool containsTile,
                        int count)
        : Type(type), Level(level), ContainsTile(containsTile), Count(count), board_(std::move(board)) {}
    bool IsTriggered() override;
    Data::TileType Type;
    int Level;
    bool ContainsTile;
    int Count;

private:
    std::shared_ptr<ITutorialBoard> board_;
};

class GridIsFullTrigger final : public Trigger {
public:
    GridIsFullTrigger(std::shared_ptr<ITutorialBoard> board, bool isFull) : IsFull(isFull), board_(std::move(board)) {}
    bool IsTriggered() override;
    bool IsFull;

private:
    std::shared_ptr<ITutorialBoard> board_;
};

// Whether the order still needs an item the board holds equals ContainsItem.
class GridContainsOrderItemTrigger final : public Trigger {
public:
    GridContainsOrderItemTrigger(std::shared_ptr<OrderItemPositionFinder> finder, bool containsItem)
        : ContainsItem(containsItem), finder_(std::move(finder)) {}
    bool IsTriggered() override;
    bool ContainsItem;

private:
    std::shared_ptr<OrderItemPositionFinder> finder_;
};

// The wallet's balance equals Balance exactly (as floats); a currency without a balance is 0.
class CurrencyBalanceTrigger final : public Trigger {
public:
    CurrencyBalanceTrigger(std::shared_ptr<Rewards::CurrencyTracker> wallet, Data::CurrencyType type, int balance)
        : Type(type), Balance(balance), wallet_(std::move(wallet)) {}
    bool IsTriggered() override;
    Data::CurrencyType Type;
    int Balance;

private:
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
};

// An item was handed in to the order: of exactly this kind and level, or of any (Type -1).
class OrderRequirementCompletionTrigger final : public Trigger {
public:
    static constexpr int AnyType = -1;
    OrderRequirementCompletionTrigger(std::shared_ptr<Orders::OrderRequirementCompletionTracker> tracker,
                                      std::string id, int type, int level)
        : Id(std::move(id)), Type(type), Level(level), tracker_(std::move(tracker)) {}
    bool IsTriggered() override;
    std::string Id;
    int Type;
    int Level;

private:
    std::shared_ptr<Orders::OrderRequirementCompletionTracker> tracker_;
};

class NoViewVisibleTrigger final : public Trigger {
public:
    explicit NoViewVisibleTrigger(std::shared_ptr<Framework::Ui::IViewDisplayManager> views)
        : views_(std::move(views)) {}
    bool IsTriggered() override;

private:
    std::shared_ptr<Framework::Ui::IViewDisplayManager> views_;
};

// No land switch is under way and the current land is the island whose data asset is Name.
class WorldTrigger final : public Trigger {
public:
    WorldTrigger(std::shared_ptr<Data::AdventureConfig> islands, std::shared_ptr<Ui::ISwitchLandCommand> travel,
                 RecordPtr<Data::PlayerState> player, std::string name)
        : Name(std::move(name)), islands_(std::move(islands)), travel_(std::move(travel)), player_(std::move(player)) {}
    bool IsTriggered() override;
    std::string Name;

private:
    std::shared_ptr<Data::AdventureConfig> islands_;
    std::shared_ptr<Ui::ISwitchLandCommand> travel_;
    RecordPtr<Data::PlayerState> player_;
    int index_ = -1;  // the island's place in the list, once found
};

// The item caches are on and enough islands are completed for one.
class ResearchNodeSpawnedTrigger final : public Trigger {
public:
    ResearchNodeSpawnedTrigger(std::shared_ptr<World::IItemCacheSettings> settings, RecordPtr<Data::PlayerState> player)
        : settings_(std::move(settings)), player_(std::move(player)) {}
    bool IsTriggered() override;

private:
    std::shared_ptr<World::IItemCacheSettings> settings_;
    RecordPtr<Data::PlayerState> player_;
};

// A local data reset left gems or coins to give.
class PendingDataResetAwardTrigger final : public Trigger {
public:
    explicit PendingDataResetAwardTrigger(std::shared_ptr<Data::IDataResetter> resetter)
        : resetter_(std::move(resetter)) {}
    bool IsTriggered() override;

private:
    std::shared_ptr<Data::IDataResetter> resetter_;
};

// The found object's own active flag (InHierarchy: its active-in-hierarchy state) equals
// IsActive; a missing object counts as inactive. A finder that does not allow a missing object
// raises its error here.
class ObjectIsActiveTrigger final : public Trigger {
public:
    ObjectIsActiveTrigger(std::shared_ptr<ObjectFinder> finder, bool isActive)
        : Finder(std::move(finder)), IsActive(isActive) {}
    bool IsTriggered() override;
    std::shared_ptr<ObjectFinder> Finder;
    bool IsActive;
};

class ObjectActiveInHierarchyTrigger final : public Trigger {
public:
    ObjectActiveInHierarchyTrigger(std::shared_ptr<ObjectFinder> finder, bool isActive)
        : Finder(std::move(finder)), IsActive(isActive) {}
    bool IsTriggered() override;
    std::shared_ptr<ObjectFinder> Finder;
    bool IsActive;
};

// A forage point (found by its tag) has been foraged at least Count times; false while it has no
// saved record.
class ForageCountTrigger final : public Trigger {
public:
    ForageCountTrigger(std::shared_ptr<ObjectFinder> finder, RecordPtr<Data::WorldState> world, int count)
        : Finder(std::move(finder)), Count(count), world_(std::move(world)) {}
    bool IsTriggered() override;
    std::shared_ptr<ObjectFinder> Finder;
    int Count;

private:
    RecordPtr<Data::WorldState> world_;
};

// Latched on a signal that arrived after the trigger was made; the subscription goes with the
// trigger. A signal that no loaded feature fires (not declared) never latches it.
class LatchedTrigger final : public Trigger {
public:
    bool IsTriggered() override { return latched_; }
    void Latch() { latched_ = true; }
    bool Listens() const { return subscription_.Active(); }

private:
    friend class Triggers;
    bool latched_ = false;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Tutorial
