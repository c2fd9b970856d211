#pragma once
// Every island task and customer order as a card: the registry builds the cards, indexes them by
// the items their requirements ask for, answers whether a card is active and whether a card still
// needs an item (the board's and storage's check marks), starts the markers of a loaded island
// once one marker per story event has registered, and runs the Go button of a task's card.
//
// Starting the island: when the number of registered markers equals the number of story events,
// the markers start in the order of their marker identifiers (compared as texts are sorted for
// display, not by character codes), each that is reachable; a marker whose prerequisite is itself
// or no story task is switched off ("Unreachable task "). The island's unload resets this, so a
// revisited island starts its markers again.
//
// Card keys: the marker identifier for a marker that uses marker identity, else the task id; an
// order's card "{order id}_Reward", its recipe's "{order id}_Recipe".
//
// Orders: every publication of the orders on offer adds a card for each order that has none (and
// a recipe card once the order's building has unlocked its recipe); existing cards are never
// rebuilt. A served or removed order's cards go. An order's card asks the hand-in record what was
// handed in, and counts what the player holds beside it.
// Requirement keys: "{TileType}-{level}" for an item, "{CurrencyType}-0" for a currency.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/ITaskCardNeeds.h"
#include "data/MerchantOrderData.h"
#include "data/TaskRequirement.h"
#include "framework/core/EventHandlers.h"
#include "framework/data/ISaveManager.h"
#include "orders/ITaskCompletions.h"
#include "orders/cards/ITaskCards.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "producers/storage/IStorageTaskNeeds.h"
#include "tasks/IGoButtonMode.h"
#include "tasks/ITaskRegistry.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Core {
class LocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
class IStoryDataLoader;
class TaskState;
class CraftingState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Orders {
class IRequirementsChecker;
class OrderRequirementCompletionTracker;
class OrderRewards;
struct OrderWrapper;
struct RemainingOrdersSignal;
}  // namespace Pebblefen::Orders

namespace Pebblefen::Tasks {

class ICraftingViews;

class TaskData;

class TaskRegistry final : public Tasks::ITaskRegistry,
                           public Orders::ITaskCards,
                           public Board::ITaskCardNeeds,
                           public Producers::IStorageTaskNeeds,
                           public Orders::ITaskCompletions,
                           public Di::IInitializable,
                           public Di::IDisposable,
                           public std::enable_shared_from_this<TaskRegistry> {
public:
    using Card = Tasks::ITaskRegistry::Card;
    using CardList = Orders::ITaskCards::CardList;
    using ListenerId = Producers::IStorageTaskNeeds::ListenerId;
    using CompletionHandler = Orders::ITaskCompletions::Handler;
    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using CraftingRecord = Framework::Data::ISaveManager<Data::CraftingState>;
    using Interfaces = Di::Interfaces<Tasks::ITaskRegistry, Orders::ITaskCards, Board::ITaskCardNeeds,
                                      Producers::IStorageTaskNeeds, Orders::ITaskCompletions>;
    using Deps = Di::Deps<Data::IStoryDataLoader, TaskRecord, Framework::Core::ITimeProvider, Di::SignalBus,
                          Data::GameData, Core::LocalizedTextProvider, Orders::OrderRequirementCompletionTracker,
                          Orders::OrderRewards, Orders::IRequirementsChecker, Di::Optional<CraftingRecord>,
                          Di::Optional<ICraftingViews>, Di::Optional<IGoButtonMode>>;

    TaskRegistry(std::shared_ptr<Data::IStoryDataLoader> story, std::shared_ptr<TaskRecord> taskState,
                 std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Di::SignalBus> signals,
                 std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Core::LocalizedTextProvider> texts = {},
                 std::shared_ptr<Orders::OrderRequirementCompletionTracker> tracker = {},
                 std::shared_ptr<Orders::OrderRewards> orderRewards = {},
                 std::shared_ptr<Orders::IRequirementsChecker> checker = {}, Di::Optional<CraftingRecord> crafting = {},
                 Di::Optional<ICraftingViews> craftingViews = {}, Di::Optional<IGoButtonMode> goMode = {});
    ~TaskRegistry() override;

    void Initialize() override;
    void Dispose() override;

    // ---- Markers ----
    void RegisterTask(TaskMarker& marker);
    void UnregisterTask(TaskMarker& marker);
    // The island unloads: its markers have gone, the next island's start again.
    void ResetIslandStart();
    bool TasksStarted() const { return tasksStarted_; }
    const std::map<std::string, TaskMarker*>& AllTaskMarkers() const override { return allTaskMarkers_; }
    TaskMarker* FindMarker(const std::string& taskId) const;
    // The card of a marker (by its card key), or null.
    Card CardOf(TaskMarker& marker) const;
    // The card under a card key (a marker's, or an order id and "_Reward" or "_Recipe"), or null.
    Card FindCard(const std::string& key) const;

    // ---- Cards ----
    std::map<std::string, Card> AvailableTasks() override;
    CardList AvailableTaskList() override;
    // Active island-task cards whose requirements are all met, secret tasks left out.
    CardList GetTasksWithMetRequirements() override;
    bool RequirementsMetForAnyMarker() override;
    std::vector<std::string> GetOrderIdsWithMetRequirements() override;
    std::uint64_t AddOnTaskAdded(CardHandler handler) override { return onTaskAdded_.Add(std::move(handler)); }
    void RemoveOnTaskAdded(std::uint64_t id) override { onTaskAdded_.Remove(id); }
    std::uint64_t AddOnTaskRemoved(CardHandler handler) { return onTaskRemoved_.Add(std::move(handler)); }
    void RemoveOnTaskRemoved(std::uint64_t id) { onTaskRemoved_.Remove(id); }

    // ---- Rules ----
    bool IsTaskActive(const TaskData& task) const;
    bool ArePrerequisitesMet(const TaskData& task) const;
    // "None" is met; any other id must be a completed task (an empty id never is).
    bool IsPrerequisiteMet(const std::string& taskId) const;
    bool IsCompleted(const TaskData& task) const;
    bool NeedsActivation(const TaskData& task) const;
    bool IsCooldownExpired(const TaskData& task) const;
    bool IsCardActive(const Orders::TaskCardInfo& card) const;
    bool IsTaskReachable(const TaskMarker& marker) const;

    // ---- What the board and storage ask ----
    bool HasTask(int level, Data::TileType type) override;
    ListenerId AddOnNeedsChanged(std::function<void()> handler) override {
        return onNeedsChanged_.Add(std::move(handler));
    }
    void RemoveOnNeedsChanged(ListenerId id) override { onNeedsChanged_.Remove(id); }
    ListenerId AddOnCardsChanged(std::function<void()> handler) override {
        return onCardsChanged_.Add(std::move(handler));
    }
    void RemoveOnCardsChanged(ListenerId id) override { onCardsChanged_.Remove(id); }

    // ---- What the orders hear of the tasks ----
    ListenerId AddOnCompletionRecorded(CompletionHandler handler) override {
        return onCompletionRecorded_.Add(std::move(handler));
    }
    void RemoveOnCompletionRecorded(ListenerId id) override { onCompletionRecorded_.Remove(id); }
    ListenerId AddOnCompleted(CompletionHandler handler) override { return onCompleted_.Add(std::move(handler)); }
    void RemoveOnCompleted(ListenerId id) override { onCompleted_.Remove(id); }
    // The first card of the list with a tile requirement of exactly this kind and level.
    static bool AnyMatch(const CardList& cards, int level, Data::TileType type, Card* match);
    static std::string RequirementKey(const Data::TaskRequirement& requirement);

    // ---- Orders as cards ----
    // Cards for the orders on offer that have none yet: the order's, and its recipe's once the
    // building has unlocked the recipe. Existing cards are never rebuilt.
    void RegisterOrders(const Orders::RemainingOrdersSignal& signal);
    void RemoveOrder(const Orders::OrderWrapper& order);
    // The order names no building, or the crafting state holds its building.
    bool IsCraftingActive(const Data::MerchantOrderData& order) const;
    bool AreOrderRequirementsMet(const std::string& orderId, const std::vector<Data::TaskRequirement>& requirements);
    // The positions whose item count (with what was handed in) covers the quantity.
    std::vector<int> CountOrderRequirementsMet(const std::string& orderId,
                                               const std::vector<Data::TaskRequirement>& requirements);
    void ServeOrder(const Orders::OrderWrapper& order);

    // ---- Go ----
    void FocusTask(TaskMarker& marker);

    // Completion sequences running now (the storyteller waits while any runs).
    int CompletionInProgress() const { return completionInProgress_; }
    void BeginCompletion() { ++completionInProgress_; }
    void EndCompletion() { --completionInProgress_; }

    // Compares two marker identifiers as the player's language sorts text.
    bool CultureLess(const std::string& a, const std::string& b) const;

private:
    // The marker's card key.
    static std::string CardKey(TaskMarker& marker);

public:
    // What a card of the marker's task is built from (its requirement list itself, its rewards and
    // whether they are all met, read through the marker while it lives). The marker has its data.
    static Orders::TaskCardInfo::TaskSource CardSource(TaskMarker& marker);

private:
    void AddCard(const std::string& key, const Card& card);
    bool RemoveCard(const std::string& key);
    void IndexCard(const Card& card);
    void UnindexCard(const Card& card);
    void CheckAllRegistered();
    const std::set<std::string>& LinkedTasks();

    std::shared_ptr<Data::IStoryDataLoader> story_;
    std::shared_ptr<TaskRecord> taskState_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Core::LocalizedTextProvider> texts_;
    std::shared_ptr<Orders::OrderRequirementCompletionTracker> tracker_;
    std::shared_ptr<Orders::OrderRewards> orderRewards_;
    std::shared_ptr<Orders::IRequirementsChecker> checker_;
    Di::Optional<CraftingRecord> crafting_;
    Di::Optional<ICraftingViews> craftingViews_;
    Di::Optional<IGoButtonMode> goMode_;  // the debug settings' Go mode ("Focus" without them)

    std::map<std::string, Card> allTasks_;
    std::map<std::string, std::vector<Card>> requirementLookup_;
    std::map<std::string, TaskMarker*> allTaskMarkers_;
    std::set<std::string> worldTaskMarkers_;  // the task ids of world tasks among them
    std::map<std::pair<int, Data::TileType>, std::string> keyLookup_;
    Framework::Core::EventHandlers<const Card&> onTaskAdded_, onTaskRemoved_;
    Framework::Core::EventHandlers<> onNeedsChanged_, onCardsChanged_;
    Framework::Core::EventHandlers<const std::string&> onCompletionRecorded_, onCompleted_;
    std::vector<Di::Subscription> subscriptions_;
    bool tasksStarted_ = false;
    int completionInProgress_ = 0;
};

}  // namespace Pebblefen::Tasks
