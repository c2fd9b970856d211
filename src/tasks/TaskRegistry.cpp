/*
 * Keeps the cards of the island's tasks and of the merchant orders, indexes them by what they
 * require, and answers which are active, met or wanted by the board. A marker enters through
 * RegisterTask and gets a card whose callbacks reach back through weak pointers; the story's
 * markers start together once as many are registered as the story has events. Orders arrive by
 * signal and become up to two cards each. AddCard and RemoveCard change the card map and the
 * requirement index together and then raise the events. The rules on prerequisites, completion,
 * activation and cooldown only read the saved task record.
 */
#include "tasks/TaskRegistry.h"

#include "tasks/ICraftingViews.h"
#include "tasks/IGoButtonMode.h"

#include <algorithm>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "board/MergeArea.h"
#include "core/LocalizedTextProvider.h"
#include "data/AreaData.h"
#include "data/CraftBuildingData.h"
#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "orders/IRequirementsChecker.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderRewards.h"
#include "orders/OrderSignals.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "tasks/TaskData.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskMarkerButton.h"
#include "tasks/world/AutoCompleteTaskCommand.h"
#include "tasks/world/TeleportPlayerToTaskCommand.h"

namespace Pebblefen::Tasks {

namespace {

// The pointer form of any_cast gives null for a card that carries something else, so order cards
// simply have no marker. The shared pointer returned keeps the marker alive while the caller uses
// it.
std::shared_ptr<TaskMarker> MarkerOf(const Orders::TaskCardInfo& card) {
    const auto* marker = std::any_cast<std::weak_ptr<TaskMarker>>(&card.Data);
    return marker ? marker->lock() : nullptr;
}

std::string SpriteOf(const Engine::Ref<Engine::Image>& image) {
    const auto* i = image.Get();
    return i ? i->sprite : std::string();
}

}  // namespace

// The last three services are optional. Without the crafting record no recipe card is made and
// orders tied to a building stay inactive; without the Go mode a card's Go focuses the task.
TaskRegistry::TaskRegistry(std::shared_ptr<Data::IStoryDataLoader> story, std::shared_ptr<TaskRecord> taskState,
                           std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Di::SignalBus> signals,
                           std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Core::LocalizedTextProvider> texts,
                           std::shared_ptr<Orders::OrderRequirementCompletionTracker> tracker,
                           std::shared_ptr<Orders::OrderRewards> orderRewards,
                           std::shared_ptr<Orders::IRequirementsChecker> checker, Di::Optional<CraftingRecord> crafting,
                           Di::Optional<ICraftingViews> craftingViews, Di::Optional<IGoButtonMode> goMode)
    : story_(std::move(story)),
      taskState_(std::move(taskState)),
      time_(std::move(time)),
      signals_(std::move(signals)),
      gameData_(std::move(gameData)),
      texts_(std::move(texts)),
      tracker_(std::move(tracker)),
      orderRewards_(std::move(orderRewards)),
      checker_(std::move(checker)),
      crafting_(std::move(crafting)),
      craftingViews_(std::move(craftingViews)),
      goMode_(std::move(goMode)) {}

TaskRegistry::~TaskRegistry() = default;

void TaskRegistry::Initialize() {
    // The orders hear of every completion; what a card needs may change with every completion
    // (and every dialog's activation), and the board checks its marks.
    subscriptions_.push_back(signals_->Subscribe<TaskMarker::TaskStateCompletedSignal>(
        [this](const TaskMarker::TaskStateCompletedSignal& s) {
            onCompletionRecorded_.Raise("TaskRegistry.CompletionRecorded", s.TaskId);
        }));
    subscriptions_.push_back(
        signals_->Subscribe<TaskMarker::TaskCompletedSignal>([this](const TaskMarker::TaskCompletedSignal& s) {
            // The order of the three events is fixed here: needs, completion, cards. The task id
            // may be empty, since a dialog or an area's completion fires the same signal, so
            // listeners of the completion must accept an empty id.
            onNeedsChanged_.Raise("TaskRegistry.NeedsChanged");
            onCompleted_.Raise("TaskRegistry.Completed", s.TaskId);
            onCardsChanged_.Raise("TaskRegistry.CardsChanged");
        }));
    // The orders' cards, where the orders are installed.
    if (!signals_->IsDeclared<Orders::RemainingOrdersSignal>()) return;
    // A changed order list completes no task, so only the needs and the cards are reported.
    subscriptions_.push_back(signals_->Subscribe<Orders::OrderListUpdatedSignal>([this] {
        onNeedsChanged_.Raise("TaskRegistry.NeedsChanged");
        onCardsChanged_.Raise("TaskRegistry.CardsChanged");
    }));
    subscriptions_.push_back(signals_->Subscribe<Orders::RemainingOrdersSignal>(
        [this](const Orders::RemainingOrdersSignal& s) { RegisterOrders(s); }));
    subscriptions_.push_back(signals_->Subscribe<Orders::FillOrderSignal>(
        [this](const Orders::FillOrderSignal& s) { RemoveOrder(s.OrderData); }));
    subscriptions_.push_back(
        signals_->Subscribe<Orders::RemoveOrdersSignal>([this](const Orders::RemoveOrdersSignal& s) {
            for (const auto& order : s.Orders) RemoveOrder(order);
        }));
}

// The handlers capture this as a plain pointer, so the subscriptions must not outlive the
// registry.
void TaskRegistry::Dispose() { subscriptions_.clear(); }

// ---- Markers ---------------------------------------------------------------------------------

std::string TaskRegistry::CardKey(TaskMarker& marker) {
    // Registering, looking up and unregistering all go through this key, so UseMarkerIdentifier
    // must not change while the marker is registered.
    return marker.UseMarkerIdentifier ? marker.MarkerIdentifier() : marker.Identifier();
}

const std::set<std::string>& TaskRegistry::LinkedTasks() {
    // The set lives in the story loader and is built on first use. While it is empty it is filled
    // again at every call, so a call made before the story has events does no lasting harm. Once
    // it has entries it is returned as it stands.
    auto& linked = story_->LinkedTasks();
    if (!linked) linked.emplace();
    if (linked->empty())
        for (const Data::StoryEvent* event : story_->StoryEvents()) linked->insert(event->TaskId());
    return *linked;
}

// Checks come first and change nothing in the registry: no data, a grid task, an id outside the
// story and a duplicate all leave before a card exists. A world task then starts at once, while a
// story task only adds to the count that CheckAllRegistered compares.
void TaskRegistry::RegisterTask(TaskMarker& marker) {
    if (!marker.Data()) return;
    const std::set<std::string>& linked = LinkedTasks();
    const TaskData& data = *marker.Data();
    if (data.IsGridTask) return;  // a grid task starts itself and has no card
    const std::string& taskId = marker.Identifier();
    // A world task (an item cache's) is no story event: it is neither checked against the story
    // nor counted with the island's story markers.
    if (!marker.IsWorldTask && !linked.count(taskId)) {
        Engine::Log::Error("Skipped missing StoryData task " + taskId);
        if (auto* owner = marker.Owner()) owner->SetActive(false);
        return;
    }
    const std::string key = CardKey(marker);
    // Both maps are asked because the keys can differ for one task: two markers with
    // UseMarkerIdentifier have separate card keys but share the task id. The first one registered
    // stays.
    if (allTasks_.count(key) || allTaskMarkers_.count(taskId)) {
        Engine::Log::Error("[TaskRegistry] Task " + taskId + " is registered twice; the marker " +
                           marker.MarkerIdentifier() + " is left out");
        return;
    }
    Orders::TaskCardInfo::TaskSource source = CardSource(marker);
    // The card's callbacks hold the marker and the registry weakly. Strong pointers would keep a
    // destroyed island's marker alive through its card, and the registry alive through its own
    // cards.
    std::weak_ptr<TaskMarker> weak = marker.SelfRef<TaskMarker>().Weak();
    std::weak_ptr<TaskRegistry> self = weak_from_this();
    auto card = Orders::TaskCardInfo::FromTask(
        source, *gameData_,
        [self, weak] {
            auto r = self.lock();
            if (auto m = weak.lock(); r && m) r->FocusTask(*m);
        },
        [self, data = marker.Data()] {
            auto r = self.lock();
            return r && r->IsTaskActive(*data);
        });
    AddCard(key, card);
    // A plain pointer without ownership; UnregisterTask has to run before the marker goes. The
    // entry is made before any StartInternal, so a starting marker can already be found by its id.
    allTaskMarkers_[taskId] = &marker;
    if (marker.IsWorldTask) {
        // A world task waits for no story: it starts as it comes, on any island.
        worldTaskMarkers_.insert(taskId);
        // This path skips CheckAllRegistered: a world task adds one to both sizes compared there,
        // so it cannot complete the count.
        if (IsTaskReachable(marker)) {
            marker.StartInternal();
        } else {
            Engine::Log::Error("Unreachable task " + taskId);
            if (auto* owner = marker.Owner()) owner->SetActive(false);
        }
        return;
    }
    CheckAllRegistered();
}

// Collects what a card needs from the marker. Sprites and names are read once, here; the rewards
// and the met check are callbacks that ask the marker anew at each call and give an empty list or
// false once it is gone.
Orders::TaskCardInfo::TaskSource TaskRegistry::CardSource(TaskMarker& marker) {
    const TaskData& data = *marker.Data();
    const std::string& taskId = marker.Identifier();
    Orders::TaskCardInfo::TaskSource source;
    source.Portrait = data.Portrait;
    // Without a button the two sprite names keep their default values.
    if (auto* button = marker.Button()) {
        source.MarkerSprite = SpriteOf(button->ButtonImage);
        source.InnerMarkerSprite = SpriteOf(button->InnerButtonImage);
    }
    source.AreaNameId = data.AreaNameId;
    source.TaskNameId = data.TaskNameId;
    source.TaskId = taskId;
    // This shared_ptr points at the requirement list but shares ownership of the whole task data.
    // The list is not copied, and it stays valid as long as a card holds the pointer.
    source.Requirements =
        std::shared_ptr<const std::vector<Data::TaskRequirement>>(marker.Data(), &data.Requirements());
    std::weak_ptr<TaskMarker> weak = marker.SelfRef<TaskMarker>().Weak();
    source.Rewards = [weak] {
        auto m = weak.lock();
        return m && m->Data() ? m->Data()->Rewards() : std::vector<Data::RewardData>();
    };
    source.HasAllRequirements = [weak] {
        auto m = weak.lock();
        return m && m->HasAllRequirements();
    };
    source.ScenePath = marker.Owner() ? marker.Owner()->Path() : std::string();
    // The stored type must remain exactly std::weak_ptr<TaskMarker>: MarkerOf, and TaskIdOf in the
    // progression tracker, cast to that type and find no marker under any other.
    source.Data = weak;
    return source;
}

void TaskRegistry::UnregisterTask(TaskMarker& marker) {
    if (!marker.Data()) return;
    auto it = allTaskMarkers_.find(marker.Identifier());
    // A marker that was refused as a duplicate shares its task id with the registered one.
    // Comparing the pointers keeps it from removing the other marker's entry and card.
    if (it == allTaskMarkers_.end() || it->second != &marker) return;
    allTaskMarkers_.erase(it);
    worldTaskMarkers_.erase(marker.Identifier());
    RemoveCard(CardKey(marker));
}

// Starts nothing by itself. It only lets the next registration that reaches the story's count
// start the markers again.
void TaskRegistry::ResetIslandStart() { tasksStarted_ = false; }

TaskMarker* TaskRegistry::FindMarker(const std::string& taskId) const {
    auto it = allTaskMarkers_.find(taskId);
    return it == allTaskMarkers_.end() ? nullptr : it->second;
}

TaskRegistry::Card TaskRegistry::CardOf(TaskMarker& marker) const { return FindCard(CardKey(marker)); }

TaskRegistry::Card TaskRegistry::FindCard(const std::string& key) const {
    auto it = allTasks_.find(key);
    return it == allTasks_.end() ? nullptr : it->second;
}

// Compares by the rules of the current language, English without a text provider. If no collator
// can be made, plain byte order decides.
bool TaskRegistry::CultureLess(const std::string& a, const std::string& b) const {
    const std::string language = texts_ ? Core::ToString(texts_->CurrentLanguage()) : std::string("en");
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale(language.c_str()), status));
    if (U_FAILURE(status) || !collator) return a < b;
    return collator->compare(icu::UnicodeString::fromUTF8(a), icu::UnicodeString::fromUTF8(b), status) == UCOL_LESS;
}

void TaskRegistry::CheckAllRegistered() {
    // World tasks are taken out of the count because the story does not list them. With 12
    // markers, 2 of them world tasks, and 10 story events, 12 - 2 equals 10 and the start runs.
    // The world ids are a subset of the registered ones, so the unsigned subtraction cannot wrap.
    if (tasksStarted_ || allTaskMarkers_.size() - worldTaskMarkers_.size() != story_->StoryEvents().size()) return;
    std::vector<TaskMarker*> markers;
    for (auto& [id, marker] : allTaskMarkers_)
        if (!worldTaskMarkers_.count(id)) markers.push_back(marker);
    // One collator for the whole sort.
    const std::string language = texts_ ? Core::ToString(texts_->CurrentLanguage()) : std::string("en");
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale(language.c_str()), status));
    // The markers start in the order of their marker identifiers, compared in the current
    // language. They come from a map sorted by task id, and the stable sort keeps that order where
    // two identifiers compare equal.
    std::stable_sort(markers.begin(), markers.end(), [&](TaskMarker* a, TaskMarker* b) {
        if (U_FAILURE(status) || !collator) return a->MarkerIdentifier() < b->MarkerIdentifier();
        // Each comparison has its own status. An error written into the shared one would switch
        // the fallback on in the middle of the sort and mix two orderings.
        UErrorCode s = U_ZERO_ERROR;
        return collator->compare(icu::UnicodeString::fromUTF8(a->MarkerIdentifier()),
                                 icu::UnicodeString::fromUTF8(b->MarkerIdentifier()), s) == UCOL_LESS;
    });
    // Set before the loop, so that a registration made while a marker starts cannot begin a second
    // start.
    tasksStarted_ = true;
    for (TaskMarker* marker : markers) {
        if (IsTaskReachable(*marker)) {
            marker->StartInternal();
        } else {
            Engine::Log::Error("Unreachable task " + marker->Identifier());
            if (auto* owner = marker->Owner()) owner->SetActive(false);
        }
    }
}

// Looks at the two direct prerequisites. A task that names itself could never be unlocked, and one
// that names an id outside the story would wait for a completion that no story task gives. An
// empty id and NoPrerequisite pass.
bool TaskRegistry::IsTaskReachable(const TaskMarker& marker) const {
    const TaskData& data = *marker.Data();
    const std::string& id = data.CachedName();
    if (data.PrerequisiteTaskId == id || data.PrerequisiteTaskId2 == id) return false;
    // The cast is needed because LinkedTasks may fill its set on first use, although the question
    // itself changes no rule.
    const auto& linked = const_cast<TaskRegistry*>(this)->LinkedTasks();
    for (const std::string* p : {&data.PrerequisiteTaskId, &data.PrerequisiteTaskId2})
        if (*p != TaskData::NoPrerequisite && !p->empty() && !linked.count(*p)) return false;
    return true;
}

// ---- Cards -----------------------------------------------------------------------------------

std::string TaskRegistry::RequirementKey(const Data::TaskRequirement& requirement) {
    // A currency has no level, so its key always ends in "-0". A tile's key is its type and level,
    // so level 3 ends in "-3". HasTask builds the same form by hand; the two must stay alike or
    // its lookups find nothing.
    if (requirement.IsCurrency()) return Data::ToString(requirement.Currency()) + "-0";
    return Data::ToString(requirement.Type()) + "-" + std::to_string(requirement.Level());
}

void TaskRegistry::AddCard(const std::string& key, const Card& card) {
    allTasks_[key] = card;
    // Listeners of this event find the card in the map but not yet in the requirement index. The
    // needs event comes after the indexing, so a listener that then calls HasTask gets an answer
    // that includes the new card.
    onTaskAdded_.Raise("TaskRegistry.OnTaskAdded", card);
    IndexCard(card);
    onNeedsChanged_.Raise("TaskRegistry.NeedsChanged");
}

bool TaskRegistry::RemoveCard(const std::string& key) {
    auto it = allTasks_.find(key);
    if (it == allTasks_.end()) return false;
    // The copy keeps the card alive after its map entry is erased, for the index and for the
    // removal event. An unknown key returns false and raises nothing.
    Card card = it->second;
    allTasks_.erase(it);
    UnindexCard(card);
    onTaskRemoved_.Raise("TaskRegistry.OnTaskRemoved", card);
    onNeedsChanged_.Raise("TaskRegistry.NeedsChanged");
    return true;
}

void TaskRegistry::IndexCard(const Card& card) {
    // A card is entered once per requirement, so one that asks for the same tile in two
    // requirements stands twice in that list. UnindexCard removes one entry per requirement to
    // match.
    for (const auto& requirement : card->RequirementList())
        requirementLookup_[RequirementKey(requirement)].push_back(card);
}

void TaskRegistry::UnindexCard(const Card& card) {
    for (const auto& requirement : card->RequirementList()) {
        auto it = requirementLookup_.find(RequirementKey(requirement));
        if (it == requirementLookup_.end()) return;
        auto& list = it->second;
        if (auto pos = std::find(list.begin(), list.end(), card); pos != list.end()) list.erase(pos);
    }
}

// A card without an activity check counts as available. The result is a new map that shares the
// cards, so the caller may add or remove cards while walking through it.
std::map<std::string, TaskRegistry::Card> TaskRegistry::AvailableTasks() {
    std::map<std::string, Card> out;
    for (const auto& [key, card] : allTasks_)
        if (!card->IsActive || card->IsActive()) out.emplace(key, card);
    return out;
}

TaskRegistry::CardList TaskRegistry::AvailableTaskList() {
    CardList out;
    for (const auto& [key, card] : AvailableTasks()) out.push_back(card);
    return out;
}

// Covers task cards only; orders have GetOrderIdsWithMetRequirements. Unlike a missing activity
// check, a missing requirement check counts against the card.
TaskRegistry::CardList TaskRegistry::GetTasksWithMetRequirements() {
    CardList out;
    for (const auto& [key, card] : allTasks_) {
        if (card->Type != Orders::TaskCardInfo::TaskType::Task) continue;
        if (card->IsActive && !card->IsActive()) continue;
        if (!card->IsRequirementMet || !card->IsRequirementMet()) continue;
        auto marker = MarkerOf(*card);
        if (marker && marker->Data() && marker->Data()->IsSecret) continue;
        out.push_back(card);
    }
    return out;
}

// MarkerOf limits the answer to cards with a live marker, so an order that could be served does
// not make this true.
bool TaskRegistry::RequirementsMetForAnyMarker() {
    for (const auto& [key, card] : allTasks_)
        if ((!card->IsActive || card->IsActive()) && card->IsRequirementMet && card->IsRequirementMet() &&
            MarkerOf(*card))
            return true;
    return false;
}

std::vector<std::string> TaskRegistry::GetOrderIdsWithMetRequirements() {
    std::vector<std::string> out;
    for (const auto& [key, card] : allTasks_)
        if (card->Type == Orders::TaskCardInfo::TaskType::Order && (!card->IsActive || card->IsActive()) &&
            card->IsRequirementMet && card->IsRequirementMet())
            out.push_back(card->UniqueId());
    return out;
}

// ---- Rules -----------------------------------------------------------------------------------

bool TaskRegistry::IsPrerequisiteMet(const std::string& taskId) const {
    // Reads the set of completed ids, whereas IsCompleted below looks for an entry in the
    // completion counts. Code that records a completion has to keep both in step.
    return taskId == TaskData::NoPrerequisite || taskState_->Data().CompletedTasksHash.count(taskId) != 0;
}

bool TaskRegistry::ArePrerequisitesMet(const TaskData& task) const {
    return IsPrerequisiteMet(task.PrerequisiteTaskId) && IsPrerequisiteMet(task.PrerequisiteTaskId2);
}

bool TaskRegistry::IsCompleted(const TaskData& task) const {
    return taskState_->Data().TaskCompletionCount.count(task.CachedName()) != 0;
}

bool TaskRegistry::NeedsActivation(const TaskData& task) const {
    // True means that activation does not stand in the way: either the task needs none, or its id
    // is already among the activated ones.
    if (!task.RequiresActivation) return true;
    const auto& activated = taskState_->Data().ActivatedTasks;
    return std::find(activated.begin(), activated.end(), task.CachedName()) != activated.end();
}

bool TaskRegistry::IsCooldownExpired(const TaskData& task) const {
    const auto& cooldowns = taskState_->Data().TaskCooldown;
    auto it = cooldowns.find(task.CachedName());
    if (it == cooldowns.end()) return true;
    // The current time is cut to milliseconds before the comparison, and the end itself already
    // counts as expired. A cooldown ending at .500 is over when the clock reads .5003. A task
    // without an entry has no cooldown to wait for.
    return std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now()) >= it->second;
}

bool TaskRegistry::IsTaskActive(const TaskData& task) const {
    // All five conditions must hold. A secret task is therefore never active here, even when it is
    // due, and its card stays out of the available ones.
    return ArePrerequisitesMet(task) && !IsCompleted(task) && NeedsActivation(task) && IsCooldownExpired(task) &&
           !task.IsSecret;
}

bool TaskRegistry::IsCardActive(const Orders::TaskCardInfo& card) const {
    // A card without a live marker passes, which is what lets order cards through. HasTask
    // therefore asks the card's own activity check as well.
    if (auto marker = MarkerOf(card)) return marker->Data() && IsTaskActive(*marker->Data());
    return true;
}

// ---- What the board and storage ask ---------------------------------------------------------

bool TaskRegistry::AnyMatch(const CardList& cards, int level, Data::TileType type, Card* match) {
    // Takes the first fitting card in the order of the list. The match is written only on success
    // and may be null when the caller needs just the answer.
    for (const auto& card : cards)
        for (const auto& r : card->RequirementList())
            if (r.IsTile() && r.Type() == type && r.Level() == level) {
                if (match) *match = card;
                return true;
            }
    return false;
}

bool TaskRegistry::HasTask(int level, Data::TileType type) {
    // The key string for a level and type is built once and then reused, as the index is looked up
    // by string.
    auto [cached, inserted] = keyLookup_.try_emplace({level, type});
    if (inserted) cached->second = Data::ToString(type) + "-" + std::to_string(level);
    auto it = requirementLookup_.find(cached->second);
    if (it == requirementLookup_.end()) return false;
    for (const auto& card : it->second) {
        if (!IsCardActive(*card)) continue;
        if (card->IsActive && !card->IsActive()) continue;
        const auto& requirements = card->RequirementList();
        for (const auto& r : requirements) {
            // The index only narrows the search to cards that ask for this key; the requirement
            // itself is checked again, which also rules out currencies.
            if (!r.IsTile() || r.Type() != type || r.Level() != level) continue;
            // An order's requirement already covered by handed-in items needs no more of it.
            const std::string orderId = card->UniqueId();
            // A card without an order id, or a registry without a tracker, has no handed-in items
            // to consider, so the matching requirement is enough. For an order the tracker decides
            // whether one more such tile still helps.
            if (orderId.empty() || !tracker_ ||
                tracker_->CanBeCompletedWithTile(orderId, requirements, type, level, r.QtyNeeded()))
                return true;
        }
    }
    return false;
}

// ---- Orders as cards ----

bool TaskRegistry::IsCraftingActive(const Data::MerchantOrderData& order) const {
    // An order without a building is always active. One with a building needs an entry for it in
    // the crafting record.
    if (order.BuildingId == Data::BuildingId::None) return true;
    return crafting_ && crafting_->Data().CraftBuildingState.count(order.BuildingId) != 0;
}

// Returns the positions of the met requirements, not their number. Without a checker none count as
// met.
std::vector<int> TaskRegistry::CountOrderRequirementsMet(const std::string& orderId,
                                                         const std::vector<Data::TaskRequirement>& requirements) {
    std::vector<int> completed;
    if (tracker_) completed = tracker_->RequirementsCompleted(orderId, requirements);
    std::vector<int> met;
    if (!checker_) return met;
    for (int i = 0; i < static_cast<int>(requirements.size()); ++i) {
        // The tracker's list may be shorter than the requirements, or empty without a tracker; a
        // missing position counts as nothing handed in.
        const int handedIn = i < static_cast<int>(completed.size()) ? completed[static_cast<std::size_t>(i)] : 0;
        // With 5 needed, 2 handed in and a current count of 3, the sum reaches 5 and the position
        // is met. A current count of 2 gives 4, which is not enough.
        if (checker_->GetCurrentCount(requirements, i, tracker_ ? &completed : nullptr) + handedIn >=
            requirements[static_cast<std::size_t>(i)].QtyNeeded())
            met.push_back(i);
    }
    return met;
}

bool TaskRegistry::AreOrderRequirementsMet(const std::string& orderId,
                                           const std::vector<Data::TaskRequirement>& requirements) {
    // Each position is counted at most once, so equal sizes mean that all are met. An order
    // without requirements is met at once, as 0 equals 0.
    return CountOrderRequirementsMet(orderId, requirements).size() == requirements.size();
}

void TaskRegistry::ServeOrder(const Orders::OrderWrapper& order) { signals_->Fire(Orders::ServeOrderSignal{order}); }

// Adds cards for the orders of the signal that have none yet, so the same orders may be announced
// again without doubling. It takes no card away; that is left to RemoveOrder. The reward card and
// the recipe card are decided separately, and a recipe unlocked later gets its card with the next
// signal.
void TaskRegistry::RegisterOrders(const Orders::RemainingOrdersSignal& signal) {
    std::weak_ptr<TaskRegistry> self = weak_from_this();
    for (const Orders::OrderWrapper& wrapper : signal.RemainingOrders) {
        // The callbacks outlive the signal, so the order is copied once and that copy is shared by
        // all of them.
        auto order = std::make_shared<const Orders::OrderWrapper>(wrapper);
        const std::string id = order->Order.UniqueId;
        const auto requirements = order->Order.RequirementList;
        auto isActive = [self, order] {
            auto r = self.lock();
            return r && r->IsCraftingActive(order->Order);
        };
        auto met = [self, id, requirements] {
            auto r = self.lock();
            return r && r->AreOrderRequirementsMet(id, requirements);
        };
        auto countMet = [self, id, requirements] {
            auto r = self.lock();
            return r ? r->CountOrderRequirementsMet(id, requirements) : std::vector<int>();
        };
        if (!allTasks_.count(id + "_Reward")) {
            // A reward card that cannot be made is logged and skipped. The loop goes on to this
            // order's recipe card and to the other orders.
            try {
                auto card = Orders::TaskCardInfo::FromOrderReward(
                    order, *gameData_,
                    [self, order] {
                        if (auto r = self.lock()) r->ServeOrder(*order);
                    },
                    isActive, met,
                    [self, id, requirements] {
                        auto r = self.lock();
                        return r && r->tracker_ ? r->tracker_->RequirementsCompleted(id, requirements)
                                                : std::vector<int>();
                    },
                    countMet,
                    [self, order] {
                        auto r = self.lock();
                        return r && r->orderRewards_ ? r->orderRewards_->GetRewards(order->Order)
                                                     : std::vector<Data::RewardData>();
                    });
                AddCard(id + "_Reward", card);
            } catch (const std::exception& e) {
                Engine::Log::Error("[TaskRegistry] The order " + id + " has no card: " + e.what());
            }
        }
        const Data::RecipeData* recipe = order->Order.Recipe;
        // A recipe card needs an order with a recipe, a crafting record, a known building and a
        // recipe unlocked there. Each missing part moves on to the next order.
        if (!recipe || allTasks_.count(id + "_Recipe") || !crafting_) continue;
        const auto& buildings = crafting_->Data().CraftBuildingState;
        auto building = buildings.find(order->Order.BuildingId);
        if (building == buildings.end()) continue;
        const auto& unlocked = building->second.UnlockedRecipes;
        if (std::find(unlocked.begin(), unlocked.end(), recipe->CachedName) == unlocked.end()) continue;
        // Copied by value, so the progress callback does not depend on the recipe staying in
        // memory.
        const auto inputs = recipe->Requirements;
        auto card = Orders::TaskCardInfo::FromOrderRecipe(
            order, *gameData_,
            [self, order] {
                auto r = self.lock();
                // Go on a recipe card opens the building's crafting view. A missing view service
                // and a building that cannot be shown end in the same warning.
                if (!r || !r->craftingViews_ || !r->craftingViews_->ShowCraftingView(order->Order.BuildingId))
                    Engine::Log::Warning("[TaskRegistry] The building of order " + order->Order.UniqueId +
                                         " is not on this island");
            },
            isActive, met,
            [self, id, inputs] {
                auto r = self.lock();
                return r && r->tracker_ ? r->tracker_->RequirementsCompleted(id, inputs) : std::vector<int>();
            },
            countMet);
        AddCard(id + "_Recipe", card);
    }
}

void TaskRegistry::RemoveOrder(const Orders::OrderWrapper& order) {
    // Both keys are tried, as an order may have either card, both or none; RemoveCard ignores a
    // key it does not know. The suffixes must match those in RegisterOrders.
    RemoveCard(order.Order.UniqueId + "_Reward");
    RemoveCard(order.Order.UniqueId + "_Recipe");
}

// ---- Go --------------------------------------------------------------------------------------

void TaskRegistry::FocusTask(TaskMarker& marker) {
    // Chooses what a card's Go does, with plain focus as the default when no mode service is
    // bound.
    const std::string_view mode = goMode_ ? goMode_->GoButtonMode() : IGoButtonMode::Focus;
    // Decided before the board is hidden, so completing a task this way leaves the board as it is.
    if (mode == IGoButtonMode::AutoComplete) {
        signals_->Fire(AutoCompleteTaskCommand::Signal{.Marker = &marker});
        return;
    }
    // The card's Go is pressed on the board screen: the board closes so that the island shows.
    if (signals_->IsDeclared<Board::MergeArea::HideSignal>()) signals_->Fire(Board::MergeArea::HideSignal{});
    // Teleporting needs a navigation point. A marker without one falls through to the plain focus
    // below, even in teleport mode.
    if (mode == IGoButtonMode::Teleport && marker.NavPoint.Get()) {
        signals_->Fire(TeleportPlayerToTaskCommand::Signal{.Marker = &marker});
        // The focus follows the teleport signal and leaves the mini map hidden, whereas the plain
        // focus below shows it.
        signals_->Fire(TaskFocusMode::FocusTaskSignal{
            .Focus = true, .ClearAny = false, .ActiveTask = &marker, .ShowMiniMap = false});
        return;
    }
    signals_->Fire(
        TaskFocusMode::FocusTaskSignal{.Focus = true, .ClearAny = false, .ActiveTask = &marker, .ShowMiniMap = true});
}

}  // namespace Pebblefen::Tasks
