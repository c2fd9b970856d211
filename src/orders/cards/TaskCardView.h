#pragma once
// The card strip over the board: one named set of cards at a time (the customer orders and their
// recipes first, "Otter's Orders"), a button that cycles through the sets, and per card its
// customer, the items it asks for with how many were handed in of how many, its rewards and a Go
// button once it can be delivered (which serves the order). It keeps no state of its own: the
// cards come from the task registry, the counts from the hand-in record and what the player
// holds, and it refreshes (at most once a frame, in its late update) when the board, the orders
// or the tasks change.
//
// It is where a dragged board item lands on an order's card (IOrderCardDrop: the card takes it
// when it still needs it), where a served order's items fly to (CollectTaskItemSignal), and where
// an order's reward burst starts (SpawnRewardParticlesSignal), which flies its rewards to the
// HUD. The strip only shows rewards: the order service grants them, once, under the order's
// claim.
//
// Template ("Templates/TaskCardView"): fields SetName (Text), TasksContainer (the slots
// "Card0".."Card5", copies of "Templates/TaskCard"), RefreshButton (Button), EmptyOrdersDialog,
// Scroll (ScrollRect). A card's children: "Tray", "Portrait" (Image), "Title" (Text),
// "Requirements/Req0".."Req2" (each "Icon" Image, "Count" Text, "Check"), "Rewards/Reward0"..
// "Reward1" (each "Icon" Image, "Amount" Text), "Pack", "GoButton" (Button, "Label" Text).
// Automation clicks: .../Card0/GoButton.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/IOrderCardDrop.h"
#include "orders/cards/ITaskCards.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Tweener;
class UiSystem;
}  // namespace Engine
namespace Async {
class Scheduler;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
struct MerchantOrderData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class IRewardTargets;
class ITileParticles;
class RewardInfo;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Board {
class MergeGridCountCache;
}  // namespace Pebblefen::Board

namespace Pebblefen::Orders {

class CompleteOrderRequirementCommand;
class IRequirementsChecker;
class OrderRequirementCompletionTracker;
class OrderRewards;
struct CollectTaskItemSignal;
struct SpawnRewardParticlesSignal;

// Whether the strip's reward burst for an order is still flying (the strip implements it); the
// order service finishes a serve only once it is over. Without a strip nothing flies.
class IOrderRewardAnimation {
public:
    virtual ~IOrderRewardAnimation() = default;
    virtual bool AreRewardsInProgress() const = 0;
};

// Which of the registry's active cards the strip shows, grouped into named sets: every order
// card goes to "Otter's Orders", except one whose item is crafted and not yet on the board; the
// recipe card of such an item shows in its place while the item is not on the board. Island task
// cards show only as active adventure steps, of which the island has none yet, and goal cards
// never. The orders' set comes first; the others keep the order they first appeared in.
class DisplayedTaskListFilter {
public:
    using Sets = std::vector<std::pair<std::string, ITaskCards::CardList>>;
    // How many free items of a kind and level the board holds (the count cache's available count).
    using BoardCount = std::function<int(Data::TileType, int)>;
    static Sets Filter(const ITaskCards::CardList& allTasks, const BoardCount& boardCount);
};

class TaskCardView : public Engine::Component, public IOrderRewardAnimation, public Board::IOrderCardDrop {
public:
    using Interfaces = Di::Interfaces<IOrderRewardAnimation, Board::IOrderCardDrop>;
    static constexpr int SlotCount = 6;
    static constexpr int RequirementSlots = 3;
    static constexpr int RewardSlots = 2;
    // At most this many particles fly per reward.
    static constexpr int MaxParticles = 10;

    // Switches the strip's serve actions off while an order is served, and on again after.
    struct ServeAvailabilitySignal {
        bool IsAvailable = true;
    };
    // Shows the strip again (after a task completion or a celebration hid the HUD) and refreshes it.
    struct VisibilitySignal {
        bool IsVisible = true;
        bool IsAnimated = false;
    };
    // The cycle button showed the next set.
    struct TaskViewRefreshedSignal {};

    // One card slot as the strip filled it.
    struct Slot {
        Engine::Ref<Engine::GameObject> Root;
        std::shared_ptr<TaskCardInfo> Card;
        bool IsCompleteInProgress = false;  // its Go button was pressed and the serve runs
        bool RequirementsMet = false;       // every shown requirement can be delivered now
        bool Deliverable = false;           // its Go button may serve it
        std::uint64_t GoListener = 0;
    };

    Engine::Ref<Engine::Text> SetName;
    Engine::Ref<Engine::GameObject> TasksContainer;
    Engine::Ref<Engine::Button> RefreshButton;
    Engine::Ref<Engine::GameObject> EmptyOrdersDialog;
    Engine::Ref<Engine::ScrollRect> Scroll;

    void Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<ITaskCards> cards,
                   Di::Optional<OrderRequirementCompletionTracker> tracker, Di::Optional<IRequirementsChecker> checker,
                   Di::Optional<CompleteOrderRequirementCommand> handIn, Di::Optional<OrderRewards> orderRewards,
                   Di::Optional<Data::GameData> gameData, Di::Optional<Rewards::RewardInfo> rewardInfo,
                   Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Board::MergeGridCountCache> counts,
                   Di::Optional<Engine::Tweener> tweener, Di::Optional<Async::Scheduler> scheduler,
                   Di::Optional<Rewards::ITileParticles> particles, Di::Optional<Rewards::IRewardTargets> targets,
                   Di::Optional<Engine::UiSystem> ui);
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // A refresh at the next late update, `timeoutSecs` later.
    void MarkDirty(float timeoutSecs = 0);
    bool IsDirty() const { return isDirty_; }
    // Rebuilds the sets from the registry and shows the current one.
    void RefreshTasks();
    // Steps to the next set.
    void ClickRefresh(bool sendSignal);
    void SetServeButtonStatus(const ServeAvailabilitySignal& signal);

    const DisplayedTaskListFilter::Sets& Sets() const { return taskCardInfos_; }
    int CurrentIndex() const { return currentIndex_; }
    const std::vector<Slot>& Slots() const { return slots_; }
    // The shown slot whose card is the order's, or null.
    const Slot* SlotOf(const std::string& uniqueId) const;
    // The shown slot under a point of the board (seen through the merge camera), or null.
    const Slot* Contains(Engine::Vec2 worldPosition) const;

    // ---- Board::IOrderCardDrop ----
    bool TryHandIn(Engine::Vec2 worldPosition, Data::TileType type, int level) override;
    void HandedIn() override;
    // ---- IOrderRewardAnimation ----
    bool AreRewardsInProgress() const override { return areRewardsInProgress_; }

private:
    void Subscribe();
    void SetCurrentlyActive(int index);
    void ShowSet(const std::string& setName, ITaskCards::CardList cards);
    void PopulateCard(Slot& slot, const std::shared_ptr<TaskCardInfo>& card);
    void ConfigureRewards(Slot& slot);
    void ConfigureGo(Slot& slot);
    void PressGo(std::size_t slotIndex);
    // Deliverable cards first, then by how many requirements are met, how many items were handed
    // in, and friends' orders before others; ties keep the given order.
    static ITaskCards::CardList Sorted(ITaskCards::CardList cards);
    std::string Text(const std::string& key) const;
    // Where a part of the strip is on the screen now (laid out first).
    std::optional<Engine::Rect> ScreenRect(Engine::GameObject& object) const;
    std::optional<Engine::Vec2> ScreenCenter(Engine::GameObject& object) const;

    void CollectTaskItem(const CollectTaskItemSignal& signal);
    void SpawnRewardParticles(const SpawnRewardParticlesSignal& signal);
    Async::Task<void> RewardBurst(Data::MerchantOrderData order, Engine::Vec2 from);

    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<ITaskCards> cards_;
    Di::Optional<OrderRequirementCompletionTracker> tracker_;
    Di::Optional<IRequirementsChecker> checker_;
    Di::Optional<CompleteOrderRequirementCommand> handIn_;
    Di::Optional<OrderRewards> orderRewards_;
    Di::Optional<Data::GameData> gameData_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Board::MergeGridCountCache> counts_;
    Di::Optional<Engine::Tweener> tweener_;
    Di::Optional<Async::Scheduler> scheduler_;
    Di::Optional<Rewards::ITileParticles> particles_;
    Di::Optional<Rewards::IRewardTargets> targets_;
    Di::Optional<Engine::UiSystem> ui_;
    std::vector<Di::Subscription> subscriptions_;
    std::uint64_t refreshListener_ = 0;

    std::vector<Slot> slots_;
    DisplayedTaskListFilter::Sets taskCardInfos_;
    int currentIndex_ = 0;
    bool isDirty_ = false;
    float dirtyTimeoutSecs_ = 0;
    bool isServeButtonAvailable_ = true;
    bool areRewardsInProgress_ = false;
    int particlesInFlight_ = 0;
    std::set<std::string> metTasks_;
    bool subscribed_ = false;
};

}  // namespace Pebblefen::Orders
