#pragma once
// The card strip over the board: one named set of cards at a time (the customer orders and their
// recipes first, "Otter's Orders"), a button that cycles through the sets, and per card its
// customer, the items it asks for with how many were handed in of how many, its rewards and a Go
// button once it can be delivered (which serves the order). What it shows and decides is a
// TaskCardStrip (TaskCardStrip.h: the sets, the set shown, each slot's card and what it shows of
// it, hand-ins, the burst's rewards); the view puts that on its widgets, refreshes it (at most once
// a frame, in its late update) when the board, the orders or the tasks change, and flies items and
// rewards.
//
// It is where a dragged board item lands on an order's card (IOrderCardDrop: the card takes it
// when it still needs it), where a served order's items fly to (CollectTaskItemSignal), and where
// an order's reward burst starts (SpawnRewardParticlesSignal), which flies its rewards to the
// HUD. The strip only shows rewards: the order service grants them, once, under the order's
// claim.
//
// Above the cards, a bar shows how far the shown set has come where it has one (the orders, an
// area that pays rewards once finished: "3 / 7"), from ICardSetProgress.
//
// Template ("Templates/TaskCardView"): fields SetName (Text), TasksContainer (the slots
// "Card0".."Card5", copies of "Templates/TaskCard"), RefreshButton (Button), EmptyOrdersDialog,
// Scroll (ScrollRect), SetProgressBar (a filled Image; its parent shows or hides the bar),
// SetProgressBarText (Text). A card's children: "Tray", "Portrait" (Image), "Title" (Text),
// "Requirements/Req0".."Req2" (each "Icon" Image, "Count" Text, "Check"), "Rewards/Reward0"..
// "Reward1" (each "Icon" Image, "Amount" Text), "Pack", "GoButton" (Button, "Label" Text).
// Automation clicks: .../Card0/GoButton.
//
// The live events' buttons sit in EventsContainer (the row's first place, before the cards), made
// from their templates and injected by the interface scene; each is named by its key, and tagged
// with the key + "Button" for the tutorials' pointers (IEventButtonStrip).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/IOrderCardDrop.h"
#include "framework/ui/ViewInstantiator.h"
#include "orders/cards/BaseTaskCardView.h"
#include "orders/cards/DisplayedTaskListFilter.h"
#include "orders/cards/ICardSetProgress.h"
#include "orders/cards/IEventButtonStrip.h"
#include "orders/cards/ISocialFeedButton.h"
#include "orders/cards/ITaskCards.h"
#include "orders/cards/TaskCardStrip.h"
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
class Image;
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
class ITaskCompletions;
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

class TaskCardView : public BaseTaskCardView,
                     public IOrderRewardAnimation,
                     public Board::IOrderCardDrop,
                     public IEventButtonStrip {
public:
    using Interfaces = Di::Interfaces<IOrderRewardAnimation, Board::IOrderCardDrop, IEventButtonStrip>;
    static constexpr int SlotCount = TaskCardStrip::SlotCount;
    static constexpr int RequirementSlots = TaskCardStrip::RequirementSlots;
    static constexpr int RewardSlots = TaskCardStrip::RewardSlots;
    static constexpr int MaxParticles = TaskCardStrip::MaxParticles;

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
    // After an island switch: show the set of a task that can be completed now and asks for a
    // currency.
    struct FocusZoneTaskSignal {};

    Engine::Ref<Engine::GameObject> TasksContainer;
    Engine::Ref<Engine::Button> RefreshButton;
    Engine::Ref<Engine::GameObject> EmptyOrdersDialog;
    Engine::Ref<Engine::ScrollRect> Scroll;
    Engine::Ref<Engine::Image> SetProgressBar;
    Engine::Ref<Engine::Text> SetProgressBarText;
    Engine::Ref<Engine::GameObject> EventsContainer;
    // The badge beside the cards while some island task can be completed now (its button opens
    // that task); may be unset.
    Engine::Ref<Engine::GameObject> TaskAvailable;
    // The social badge beside the cards while the feed has news for the player (its button opens
    // the feed's hub); may be unset.
    Engine::Ref<Engine::GameObject> SocialAvailable;
    // The anchor above the board where the event buttons' rewards fly to; may be unset (the
    // strip's own place then).
    Engine::Ref<Engine::GameObject> GridTop;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<ITaskCards> cards,
                   std::shared_ptr<OrderRequirementCompletionTracker> tracker,
                   std::shared_ptr<IRequirementsChecker> checker,
                   std::shared_ptr<CompleteOrderRequirementCommand> handIn, std::shared_ptr<OrderRewards> orderRewards,
                   std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Rewards::RewardInfo> rewardInfo,
                   std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Board::MergeGridCountCache> counts, std::shared_ptr<Engine::Tweener> tweener,
                   std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Rewards::ITileParticles> particles,
                   Di::Optional<Rewards::IRewardTargets> targets, std::shared_ptr<Engine::UiSystem> ui,
                   Di::Optional<ITaskCompletions> completions = {}, Di::Optional<IShownTaskCards> shownTasks = {},
                   Di::Optional<ICardSetProgress> setProgress = {},
                   Di::Optional<Framework::Ui::ViewInstantiator> instantiator = {},
                   Di::Optional<Ui::IAvatarPortraits> portraits = {}, Di::Optional<ISocialFeedButton> socialFeed = {});
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // A refresh at the next late update, `timeoutSecs` later.
    void MarkDirty(float timeoutSecs = 0) { strip_->MarkDirty(timeoutSecs); }
    bool IsDirty() const { return strip_->IsDirty(); }
    // Rebuilds the sets from the registry and shows the current one.
    void RefreshTasks();
    // Steps to the next set.
    void ClickRefresh(bool sendSignal);
    // Shows the (last) set holding that task's card; any other id changes nothing.
    void SetActiveTask(const std::string& taskId);
    // Shows the set of every active task card that can be completed now and has a currency
    // requirement (the last one's wins).
    void FocusZoneTask();
    // Whether a card of the shown set asks for that item, and its slot (none when not shown).
    bool MatchesRequirement(Data::TileType type, int level, std::optional<std::size_t>* slot = nullptr) const;
    void SetServeButtonStatus(const ServeAvailabilitySignal& signal);
    // The task-available badge: shown while an island task's requirements are all met, its card
    // remembered for the badge's button.
    void UpdateTaskAvailable();
    // The badge's button: closes the board and focuses the remembered task.
    void AvailableTaskFocus();
    // The social badge: shown while the feed counts notifications (checked each frame).
    void UpdateSocialAvailable();
    const std::shared_ptr<TaskCardInfo>& AvailableTaskCard() const { return availableTaskCard_; }
    // The bar over the cards for that set: shown with "done / all" and its fill where the set has
    // one, hidden otherwise.
    void ConfigureProgress(const std::string& setName);

    // The slots placed in the strip, then the base's showing, then each shown card's rewards and
    // Go button, the cycle button's glow and the set's bar.
    void SetCurrentlyActive(const std::string& setName, const ITaskCards::CardList& cards) override;
    std::size_t SlotViewCount() const override { return roots_.size(); }
    Engine::GameObject* SlotView(std::size_t slot) const override { return SlotRoot(slot); }

    const TaskCardStrip& Strip() const { return *strip_; }
    const DisplayedTaskListFilter::Sets& Sets() const { return strip_->Sets(); }
    int CurrentIndex() const { return strip_->CurrentIndex(); }
    // The card slot's object (its children show the slot's card), null before the strip started.
    Engine::GameObject* SlotRoot(std::size_t slot) const;
    // The shown slot whose card is the order's, or none.
    std::optional<std::size_t> SlotOf(const std::string& uniqueId) const;
    // The shown slot under a point of the board (seen through the merge camera), or none.
    std::optional<std::size_t> Contains(Engine::Vec2 worldPosition) const;

    // ---- Board::IOrderCardDrop ----
    bool TryHandIn(Engine::Vec2 worldPosition, Data::TileType type, int level) override;
    void HandedIn() override;
    // ---- IEventButtonStrip ----
    Async::Task<Ui::EventButton*> InstantiateEventButton(std::string address, std::string viewType,
                                                         std::optional<Data::ConsumeData::ConsumeType> consumeType,
                                                         int siblingIndex) override;
    void DestroyEventButton(const std::string& viewType) override;
    void MarkStripDirty() override { MarkDirty(); }
    Engine::Vec2 GridTopPosition() const override;
    Ui::EventButton* FindEventButton(const std::string& viewType) const;
    // ---- IOrderRewardAnimation ----
    bool AreRewardsInProgress() const override { return strip_->AreRewardsInProgress(); }

protected:
    std::vector<RequirementRow> RequirementRows(std::size_t slot, const TaskCardInfo& card) override;

private:
    void Subscribe();
    // Shows the strip's current set, when it has one.
    void ShowCurrent();
    void ConfigureRewards(std::size_t slot);
    void ConfigureGo(std::size_t slot);
    void PressGo(std::size_t slot);
    // Which slots' objects show now.
    std::vector<bool> SlotsShown() const;
    // Where a part of the strip is on the screen now (laid out first).
    std::optional<Engine::Rect> ScreenRect(Engine::GameObject& object) const;
    std::optional<Engine::Vec2> ScreenCenter(Engine::GameObject& object) const;

    void CollectTaskItem(const CollectTaskItemSignal& signal);
    void SpawnRewardParticles(const SpawnRewardParticlesSignal& signal);
    Async::Task<void> RewardBurst(Data::MerchantOrderData order, Engine::Vec2 from);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Rewards::ITileParticles> particles_;
    Di::Optional<Rewards::IRewardTargets> targets_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<ITaskCompletions> completions_;
    std::shared_ptr<ICardSetProgress> setProgress_;
    std::shared_ptr<Framework::Ui::ViewInstantiator> instantiator_;
    std::map<std::string, Engine::Ref<Engine::GameObject>> eventButtons_;  // by the key of their window
    std::uint64_t completionListener_ = 0;
    std::uint64_t refreshListener_ = 0;
    std::uint64_t taskAvailableListener_ = 0;
    std::uint64_t socialAvailableListener_ = 0;
    std::shared_ptr<ISocialFeedButton> socialFeed_;
    std::shared_ptr<TaskCardInfo> availableTaskCard_;

    // Made when the strip is injected; before, a strip with nothing to show.
    std::shared_ptr<ITaskCards> cards_;
    std::unique_ptr<TaskCardStrip> strip_ = std::make_unique<TaskCardStrip>(TaskCardStrip::Services{});
    std::vector<Engine::Ref<Engine::GameObject>> roots_;  // the slots' objects, once started
    std::vector<std::uint64_t> goListeners_;
    int particlesInFlight_ = 0;
    bool subscribed_ = false;
};

}  // namespace Pebblefen::Orders
