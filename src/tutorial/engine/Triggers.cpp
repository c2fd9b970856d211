/*
 * Builds the condition objects that tutorial steps wait on, giving each one the services and saved
 * records it reads. Most factories fetch these from the stored container at the moment of the
 * call, so Store has to come first or Container() throws. Records and most services are looked up
 * with TryResolve and passed on as found, which leaves an absent one to the trigger itself.
 * Latched triggers own a subscription that sets their flag, while touch triggers are also kept in
 * a weak list that Tick polls.
 */
#include "tutorial/engine/Triggers.h"

#include <algorithm>

#include "data/AdventureConfig.h"
#include "data/records/MergeGridState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/ResearchState.h"
#include "data/records/StickerBookState.h"
#include "data/records/TaskState.h"
#include "data/records/WorldState.h"
#include "data/resetter/IDataResetter.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/cards/TaskCardView.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/SpriteLibrary.h"
#include "rewards/CurrencyTracker.h"
#include "tutorial/engine/IAvatarPosition.h"
#include "tutorial/engine/TutorialState.h"
#include "tutorial/finders/BoardFinders.h"
#include "tutorial/finders/ITutorialBoard.h"
#include "tutorial/triggers/CompositeTriggers.h"
#include "tutorial/triggers/IFeatureFacts.h"
#include "tutorial/triggers/ITutorialTaps.h"
#include "tutorial/triggers/InputTrigger.h"
#include "tutorial/triggers/PlayerPositionOnObjectTrigger.h"
#include "tutorial/triggers/RecordTriggers.h"
#include "tutorial/triggers/ServiceTriggers.h"
#include "ui/ISwitchLandCommand.h"
#include "world/spawners/IItemCacheSettings.h"

namespace Pebblefen::Tutorial {

namespace {

// Looks up the save manager of one record type. Triggers get the manager and not a copy of the
// record, so they can read the state as it is when they are asked.
template <class Record>
RecordPtr<Record> RecordOf(Di::Container& c) {
    return c.TryResolve<Framework::Data::ISaveManager<Record>>();
}

// Any and All of more than two arguments: (((t1, t2), t3), t4).
template <class Node>
Triggers::TriggerPtr Nest(std::vector<Triggers::TriggerPtr> triggers, std::size_t most, const char* name) {
    // The size is checked before anything else because the first pair is read by index below. Five
    // triggers pass for Any, whose limit is 6, but throw for All, whose limit is 4.
    if (triggers.size() < 2 || triggers.size() > most)
        throw std::invalid_argument(std::string("Triggers::") + name + " takes 2 to " + std::to_string(most) +
                                    " triggers, not " + std::to_string(triggers.size()));
    // A null entry is refused here, while the definition is being built, and not later when the
    // runner asks the finished tree.
    for (const auto& t : triggers)
        if (!t) throw std::invalid_argument(std::string("Triggers::") + name + ": a trigger is missing");
    // Each node holds exactly two triggers. For three, the first node is (t1, t2) and the loop
    // runs once to give ((t1, t2), t3); for two the loop does not run and the first node is the
    // result.
    Triggers::TriggerPtr node = std::make_shared<Node>(std::vector<Triggers::TriggerPtr>{triggers[0], triggers[1]});
    for (std::size_t i = 2; i < triggers.size(); ++i)
        node = std::make_shared<Node>(std::vector<Triggers::TriggerPtr>{node, triggers[i]});
    return node;
}

}  // namespace

// Returned as its own type, not as a plain TriggerPtr, so that the caller can still set the
// timer's length. The runtime is fetched with Resolve, unlike the optional services of most other
// factories.
std::shared_ptr<TimerTrigger> Triggers::Timer() const {
    return std::make_shared<TimerTrigger>(Container().Resolve<Engine::Runtime>());
}

Triggers::TriggerPtr Triggers::Any(std::vector<TriggerPtr> triggers) const {
    return Nest<AnyTrigger>(std::move(triggers), 6, "Any");
}

Triggers::TriggerPtr Triggers::All(std::vector<TriggerPtr> triggers) const {
    return Nest<AllTrigger>(std::move(triggers), 4, "All");
}

// The check comes before the move, so a missing trigger is reported by this factory's name when
// the step is defined.
Triggers::TriggerPtr Triggers::Not(TriggerPtr trigger) const {
    if (!trigger) throw std::invalid_argument("Triggers::Not: the trigger is missing");
    return std::make_shared<NotTrigger>(std::move(trigger));
}

Triggers::TriggerPtr Triggers::Predicate(std::function<bool()> predicate) const {
    Container();  // the definitions' predicates read the game: only once the runner has started
    return std::make_shared<PredicateTrigger>(std::move(predicate));
}

// Not const like the other factories, because it adds to touches_. The caller's shared pointer is
// what keeps the trigger alive: the list holds only a weak one, so polling ends when the phase
// that owns the trigger is gone.
std::shared_ptr<InputTrigger> Triggers::AnyTouch() {
    auto trigger = std::make_shared<InputTrigger>(Container().TryResolve<ITutorialTaps>());
    touches_.push_back(trigger);
    return trigger;
}

void Triggers::Tick() {
    // Dead entries go first, so the list does not grow over replays and TickedCount is right after
    // a Tick.
    std::erase_if(touches_, [](const std::weak_ptr<InputTrigger>& t) { return t.expired(); });
    // The locked pointer keeps a trigger alive through its own Tick. A trigger must not lead to
    // AnyTouch from here, since adding to touches_ could move the vector while it is being walked.
    for (const auto& weak : touches_)
        if (auto t = weak.lock()) t->Tick();
}

Triggers::TriggerPtr Triggers::MoveDistance(float distance) const {
    auto& c = Container();
    return std::make_shared<MoveDistanceTrigger>(RecordOf<TutorialState>(c), c.TryResolve<IAvatarPosition>(), distance);
}

Triggers::TriggerPtr Triggers::IsPlayerMoved() const {
    return std::make_shared<PlayerMovedTrigger>(RecordOf<Data::PlayerState>(Container()));
}

Triggers::TriggerPtr Triggers::IsWorld(const std::string& name) const {
    auto& c = Container();
    return std::make_shared<WorldTrigger>(c.TryResolve<Data::AdventureConfig>(), c.TryResolve<Ui::ISwitchLandCommand>(),
                                          RecordOf<Data::PlayerState>(c), name);
}

Triggers::TriggerPtr Triggers::IsIntroCompleted() const {
    return std::make_shared<IntroCompletedTrigger>(RecordOf<Data::PlayerState>(Container()));
}

// The finder is passed on unchecked, as in the two object-active factories; only IsPlayerOnObject
// refuses a missing one.
Triggers::TriggerPtr Triggers::ForageCount(std::shared_ptr<ObjectFinder> finder, int count) const {
    return std::make_shared<ForageCountTrigger>(std::move(finder), RecordOf<Data::WorldState>(Container()), count);
}

Triggers::TriggerPtr Triggers::HasPlacedDecoration() const {
    return std::make_shared<HasPlacedDecorationTrigger>(RecordOf<Data::PlayerState>(Container()));
}

Triggers::TriggerPtr Triggers::IsObjectActive(std::shared_ptr<ObjectFinder> finder, bool isActive) const {
    return std::make_shared<ObjectIsActiveTrigger>(std::move(finder), isActive);
}

// Needs the finder at once, but takes the avatar position and the sprite library as optional
// services.
Triggers::TriggerPtr Triggers::IsPlayerOnObject(std::shared_ptr<TutorialTagSpriteRendererFinder> finder) const {
    if (!finder) throw std::invalid_argument("Triggers::IsPlayerOnObject: the finder is missing");
    auto& c = Container();
    return std::make_shared<PlayerPositionOnObjectTrigger>(std::move(finder), c.TryResolve<IAvatarPosition>(),
                                                           c.TryResolve<Engine::SpriteLibrary>());
}

Triggers::TriggerPtr Triggers::IsObjectActiveInHierarchy(std::shared_ptr<ObjectFinder> finder, bool isActive) const {
    return std::make_shared<ObjectActiveInHierarchyTrigger>(std::move(finder), isActive);
}

Triggers::TriggerPtr Triggers::IsViewNotDisplayed() const {
    return std::make_shared<NoViewVisibleTrigger>(Container().TryResolve<Framework::Ui::IViewDisplayManager>());
}

// Makes a trigger that remembers one signal. Listening starts at this call, so a signal fired
// before the phase was built is not seen. With no signal bus, or with a signal that is not
// declared on it, the trigger comes back without a subscription and nothing here will latch it.
template <class Signal>
std::shared_ptr<LatchedTrigger> Triggers::Latched() const {
    auto trigger = std::make_shared<LatchedTrigger>();
    auto signals = Container().TryResolve<Di::SignalBus>();
    if (signals && signals->IsDeclared<Signal>()) {
        LatchedTrigger* raw = trigger.get();
        // The trigger owns this subscription, so the handler captures a plain pointer: a shared
        // one could make the trigger keep itself alive. The subscription must stay a member of the
        // trigger, so that the two end together.
        trigger->subscription_ = signals->Subscribe<Signal>([raw] { raw->Latch(); }, trigger);
    }
    return trigger;
}

std::shared_ptr<LatchedTrigger> Triggers::IsTaskViewRefreshed() const {
    return Latched<Orders::TaskCardView::TaskViewRefreshedSignal>();
}

// The social feed and the sticker book sit above the tutorial: they tell it of a claimed gift
// and a picked sticker category through the ports they serve.
std::shared_ptr<LatchedTrigger> Triggers::IsSocialRewardClaimed() const {
    // Same pattern as Latched, but through a port instead of a signal. If the port is not bound,
    // the trigger has no subscription and stays unlatched.
    auto trigger = std::make_shared<LatchedTrigger>();
    if (auto claims = Container().TryResolve<ISocialRewardClaims>()) {
        LatchedTrigger* raw = trigger.get();
        trigger->subscription_ = claims->OnSocialRewardClaimed([raw] { raw->Latch(); }, trigger);
    }
    return trigger;
}

std::shared_ptr<LatchedTrigger> Triggers::IsStickerCategoryChanged() const {
    auto trigger = std::make_shared<LatchedTrigger>();
    if (auto changes = Container().TryResolve<IStickerCategoryChanges>()) {
        LatchedTrigger* raw = trigger.get();
        trigger->subscription_ = changes->OnStickerCategoryChanged([raw] { raw->Latch(); }, trigger);
    }
    return trigger;
}

Triggers::TriggerPtr Triggers::TaskComplete(const std::string& taskId) const {
    return std::make_shared<TaskCompletedTrigger>(RecordOf<Data::TaskState>(Container()), taskId);
}

Triggers::TriggerPtr Triggers::TaskActive(const std::string& taskId) const {
    return std::make_shared<TaskActiveTrigger>(RecordOf<Data::TaskState>(Container()), taskId);
}

Triggers::TriggerPtr Triggers::AreaComplete(const std::string& areaName) const {
    return std::make_shared<AreaCompletedTrigger>(RecordOf<Data::TaskState>(Container()), areaName);
}

Triggers::TriggerPtr Triggers::OrderActive(const std::string& id, bool isActive) const {
    return std::make_shared<OrderActiveTrigger>(RecordOf<Data::OrderState>(Container()), id, isActive);
}

Triggers::TriggerPtr Triggers::QueuedOrderCompleted(const std::string& id) const {
    return std::make_shared<QueuedOrderCompletedTrigger>(RecordOf<Data::OrderState>(Container()), id);
}

// This form accepts any item type: it passes AnyType in place of a type and 0 as the level. The
// overload below narrows the condition to one type and level.
Triggers::TriggerPtr Triggers::OrderRequirementCompletion(const std::string& id) const {
    return std::make_shared<OrderRequirementCompletionTrigger>(
        Container().TryResolve<Orders::OrderRequirementCompletionTracker>(), id,
        OrderRequirementCompletionTrigger::AnyType, 0);
}

Triggers::TriggerPtr Triggers::OrderRequirementCompletion(const std::string& id, Data::TileType type, int level) const {
    // The type is passed as an int because the trigger's parameter also has to carry AnyType,
    // which the other overload uses.
    return std::make_shared<OrderRequirementCompletionTrigger>(
        Container().TryResolve<Orders::OrderRequirementCompletionTracker>(), id, static_cast<int>(type), level);
}

Triggers::TriggerPtr Triggers::GridContains(Data::TileType type, int level, bool containsTile, int count) const {
    return std::make_shared<GridContainsTrigger>(Container().TryResolve<ITutorialBoard>(), type, level, containsTile,
                                                 count);
}

Triggers::TriggerPtr Triggers::GridContainsOrderItem(const std::string& orderId, bool containsItem) const {
    auto& c = Container();
    // The finder needs the board, the saved orders and the completion tracker together to locate
    // an item of this order; the trigger then only compares what the finder says with
    // containsItem.
    auto finder =
        std::make_shared<OrderItemPositionFinder>(c.TryResolve<ITutorialBoard>(), RecordOf<Data::OrderState>(c),
                                                  c.TryResolve<Orders::OrderRequirementCompletionTracker>(), orderId);
    return std::make_shared<GridContainsOrderItemTrigger>(std::move(finder), containsItem);
}

Triggers::TriggerPtr Triggers::GridIsFull(bool isFull) const {
    return std::make_shared<GridIsFullTrigger>(Container().TryResolve<ITutorialBoard>(), isFull);
}

// Reads the saved grid record, unlike the Grid factories above, which ask the live board through
// ITutorialBoard.
Triggers::TriggerPtr Triggers::QueueContains(Data::TileType type, int level) const {
    return std::make_shared<QueueContainsTrigger>(RecordOf<Data::MergeGridState>(Container()), type, level);
}

Triggers::TriggerPtr Triggers::CurrencyBalance(Data::CurrencyType type, int balance) const {
    return std::make_shared<CurrencyBalanceTrigger>(Container().TryResolve<Rewards::CurrencyTracker>(), type, balance);
}

Triggers::TriggerPtr Triggers::PlayerLevel(int level) const {
    return std::make_shared<PlayerLevelTrigger>(RecordOf<Data::PlayerState>(Container()), level);
}

Triggers::TriggerPtr Triggers::IsResearchCompleted(const std::string& researchId) const {
    return std::make_shared<ResearchCompletedTrigger>(RecordOf<Data::ResearchState>(Container()), researchId);
}

// Combines two sources, the item cache settings and the player record, and either may be absent
// from the container.
Triggers::TriggerPtr Triggers::ResearchNodeSpawned() const {
    auto& c = Container();
    return std::make_shared<ResearchNodeSpawnedTrigger>(c.TryResolve<World::IItemCacheSettings>(),
                                                        RecordOf<Data::PlayerState>(c));
}

Triggers::TriggerPtr Triggers::HasPendingDataResetAward() const {
    return std::make_shared<PendingDataResetAwardTrigger>(Container().TryResolve<Data::IDataResetter>());
}

Triggers::TriggerPtr Triggers::StickerClaimed() const {
    return std::make_shared<StickerClaimedTrigger>(RecordOf<Data::StickerBookState>(Container()));
}

}  // namespace Pebblefen::Tutorial
