#include "tasks/TaskMarker.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "board/MergeArea.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/AdventureConfig.h"
#include "data/AreaData.h"
#include "data/GameData.h"
#include "data/RandomUtil.h"
#include "data/TaskRequirementOverrideData.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveCommits.h"
#include "orders/IRequirementsChecker.h"
#include "orders/IRequirementsProcessor.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/WalletSignals.h"
#include "tasks/TaskData.h"
#include "tasks/TaskDataAssets.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarkerButton.h"
#include "tasks/TaskMarkerServices.h"
#include "tasks/TaskProgressionTracker.h"
#include "tasks/TaskRegistry.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/story/StoryDataCache.h"
#include "tasks/world/AreaCompletionCommand.h"
#include "tasks/world/TaskRequirementView.h"
#include "ui/SignalView.h"
#include "ui/UserInterfaceSignal.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(TaskMarker, "TaskMarker",
             .Field("UseMarkerIdentifier", &TaskMarker::UseMarkerIdentifier)
                 .Field("TaskData", &TaskMarker::TaskDataId)
                 .Field("HideTaskMarker", &TaskMarker::HideTaskMarker)
                 .Field("NavPoint", &TaskMarker::NavPoint)
                 .Field("CelebrationCamera", &TaskMarker::CelebrationCamera)
                 .Field("activationTriggers", &TaskMarker::activationTriggers)
                 .Field("completionTriggers", &TaskMarker::completionTriggers)
                 .Field("otherTriggers", &TaskMarker::otherTriggers));

namespace {

using Data::TaskState;

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A whole number with its thousands grouped ("1,250").
std::string Grouped(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

// A number as the invariant culture writes it: the shortest digits that read back.
std::string Invariant(double value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Holds the count of completions in progress for as long as a sequence runs.
class CompletionGuard {
public:
    explicit CompletionGuard(TaskRegistry& registry) : registry_(registry) { registry_.BeginCompletion(); }
    ~CompletionGuard() { registry_.EndCompletion(); }
    CompletionGuard(const CompletionGuard&) = delete;
    CompletionGuard& operator=(const CompletionGuard&) = delete;

private:
    TaskRegistry& registry_;
};

}  // namespace

// ---- Life cycle ------------------------------------------------------------------------------

void TaskMarker::Construct(std::shared_ptr<TaskMarkerServices> services) {
    services_ = std::move(services);
    Engine::GameObject* owner = Owner();
    if (!owner) return;
    if (auto* button = owner->GetComponentInChildren<TaskMarkerButton>(true))
        button_ = button->SelfRef<TaskMarkerButton>();
    if (!button_) Engine::Log::Error("Button was null on " + owner->Name());
    data_ = services_->tasks->Find(TaskDataId);
    hasGameData_ = true;
    gridListener_ = services_->gridState->AddOnDataChanged([this](Data::MergeGridState&) { UpdateSelf(); });
    secondListener_ = services_->timers->AddOnOneSecond([this] { UpdateEverySecond(); });
    // A marker switched off in the scene comes alive when its area is in the story.
    if (data_ && !owner->ActiveSelf() && !data_->AreaNameId.empty() && services_->story->HasArea(data_->AreaNameId))
        owner->SetActive(true);
}

void TaskMarker::Created() {
    Engine::GameObject* owner = Owner();
    if (!services_ || !owner) return;
    if (!data_) {
        Engine::Log::Error("Skipped missing StoryData task " + TaskDataId);
        owner->SetActive(false);
        return;
    }
    if (data_->TaskMarkerPositionOverride)
        Engine::SetWorldPosition(*owner, {data_->TaskMarkerPosition.x, data_->TaskMarkerPosition.y});
    if (!data_->AreaNameId.empty() && !services_->story->HasArea(data_->AreaNameId)) {
        owner->SetActive(false);
        return;
    }
    registered_ = true;
    services_->registry->RegisterTask(*this);
}

void TaskMarker::OnDestroy() { Release(); }

void TaskMarker::Release() {
    subscriptions_.clear();
    if (!services_) return;
    if (gridListener_) services_->gridState->RemoveOnDataChanged(std::exchange(gridListener_, 0));
    if (secondListener_) services_->timers->RemoveOnOneSecond(std::exchange(secondListener_, 0));
    if (auto* button = button_.Get(); button && clickListener_)
        if (auto* b = button->Button.Get()) b->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
    if (registered_) services_->registry->UnregisterTask(*this);
    registered_ = false;
    started_ = false;
}

void TaskMarker::Update() {
    // There is no world-space canvas: the floating button would show over an open board.
    if (started_) SetButtonShown(!HideTaskMarker && !(services_->board && services_->board->IsOpen()));
}

// ---- Identity --------------------------------------------------------------------------------

const std::string& TaskMarker::Identifier() const {
    static const std::string none;
    return data_ ? data_->CachedName() : none;
}

const std::string& TaskMarker::MarkerIdentifier() {
    if (cachedIdentifier_.empty() && Owner()) {
        std::vector<std::string> names;
        for (const Engine::GameObject* o = Owner(); o; o = o->Parent()) names.push_back(o->Name());
        std::string path;
        for (auto it = names.rbegin(); it != names.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
        cachedIdentifier_ = (GetScene() ? GetScene()->Name() : std::string()) + ":" + path;
    }
    return cachedIdentifier_;
}

TaskMarkerButton* TaskMarker::Button() const { return button_.Get(); }

Engine::Vec2 TaskMarker::FocusPosition() const { return Owner() ? Engine::WorldPositionOf(*Owner()) : Engine::Vec2{}; }

// ---- State -----------------------------------------------------------------------------------

bool TaskMarker::IsCompleted() const {
    const TaskState& state = services_->taskState->Data();
    if (UseMarkerIdentifier)
        return state.CompletedTaskMarkersHash.count(const_cast<TaskMarker*>(this)->MarkerIdentifier()) != 0;
    return state.CompletedTasksHash.count(Identifier()) != 0;
}

bool TaskMarker::ArePrerequisitesMet() const { return services_->registry->ArePrerequisitesMet(*data_); }
bool TaskMarker::NeedsActivation() const { return services_->registry->NeedsActivation(*data_); }
bool TaskMarker::IsCooldownExpired() const { return services_->registry->IsCooldownExpired(*data_); }

bool TaskMarker::TaskActive() const {
    return Owner() && Owner()->ActiveInHierarchy() && ArePrerequisitesMet() && !IsCompleted() && NeedsActivation() &&
           IsCooldownExpired();
}

bool TaskMarker::HasAllRequirements() const {
    return data_ && services_ && services_->checker->IsMet(data_->Requirements(), CostMultiplier());
}

int TaskMarker::ShippedCoinCost() const {
    for (const auto& r : data_->Requirements())
        if (r.IsCurrency() && r.Currency() == Data::CurrencyType::Coins) return r.QtyNeeded();
    return 0;
}

float TaskMarker::CostMultiplier() const {
    if (!services_ || !services_->overrides || !data_) return 1.0f;
    return services_->overrides->GetMultiplier(Identifier(), ShippedCoinCost());
}

void TaskMarker::ActivateTask() {
    services_->taskState->Data().ActivatedTasks.push_back(Identifier());
    services_->taskState->ForceSave();
}

// ---- Start and the checks -------------------------------------------------------------------

void TaskMarker::StartInternal() {
    if (!services_ || !data_) return;
    started_ = true;
    subscriptions_.push_back(
        services_->signals->Subscribe<TaskAnimationsCompletedSignal>([this] { OnTaskAnimationsCompleted(); }, *this));
    if (auto* button = button_.Get(); button && !clickListener_)
        if (auto* b = button->Button.Get()) clickListener_ = b->onClick.AddListener([this] { Click(); }, Lifetime());

    if (data_->IsRepeatable) {
        auto& state = services_->taskState->Data();
        if (auto it = state.RepeatTaskRequirements.find(Identifier()); it != state.RepeatTaskRequirements.end()) {
            if (it->second.size() == data_->Requirements().size())
                LoadRequirements();
            else if (data_->RandomizeRequirements)
                DrawRequirements();
        } else if (data_->RandomizeRequirements) {
            DrawRequirements();
        }
        if (auto it = state.RepeatTaskRewards.find(Identifier()); it != state.RepeatTaskRewards.end()) {
            if (it->second.size() == data_->Rewards().size())
                LoadRewards();
            else if (data_->RandomizeRewards)
                DrawRewards();
        } else if (data_->RandomizeRewards) {
            DrawRewards();
        }
    }
    SetTaskMarkerButtonRequirements();
    CheckActivationStatus(true);
    // The camera does not move to the task yet: the island's camera control is not built.

    if (!IsCompleted() && ArePrerequisitesMet())
        for (auto& trigger : activationTriggers)
            if (auto* t = trigger.Get()) t->OnCompleteOnStart(*data_);
    if (IsCompleted()) {
        for (auto* list : {&activationTriggers, &completionTriggers, &otherTriggers})
            for (auto& trigger : *list)
                if (auto* t = trigger.Get()) t->OnCompleteOnStart(*data_);
        if (services_->progression->IsCompleted(data_->AreaNameId))
            services_->signals->Fire(AreaCompletionCommand::Signal{.TaskMarker = this});
        services_->signals->Fire(TaskCompletedStartSignal{data_});
    }
    UpdateSelf();
}

void TaskMarker::SetTaskMarkerButtonRequirements() {
    const auto& requirements = data_->Requirements();
    if (requirements.empty()) {
        Engine::Log::Error("No requirements set for task " + Identifier());
        return;
    }
    requirement_ = requirements.front();
    auto* button = button_.Get();
    if (!button) return;
    auto* image = button->InnerButtonImage.Get();
    if (!image) return;
    // The item's picture, once its atlas has it (no loading picture meanwhile).
    Engine::Ref<Engine::Image> target = image->SelfRef<Engine::Image>();
    const std::string icon =
        services_->checker->GetIconOrPlaceholder(*requirement_, [target](const std::string& sprite) {
            if (auto* shown = target.Get(); shown && !sprite.empty()) shown->sprite = sprite;
        });
    image->sprite = icon == services_->gameData->LoadingIcon() ? std::string() : icon;
}

void TaskMarker::OnTaskAnimationsCompleted() { CheckActivationStatus(false); }

void TaskMarker::CheckActivationStatus(bool /*instantCamera*/) {
    Engine::GameObject* owner = Owner();
    if (!owner || !data_) return;
    if (data_->RequiresActivation && !Contains(services_->taskState->Data().ActivatedTasks, Identifier())) {
        DisableTask();
        return;
    }
    if (IsCompleted()) {
        owner->SetActive(false);
        return;
    }
    if (ArePrerequisitesMet()) {
        if (IsCooldownExpired() && !owner->ActiveSelf()) {
            if (!data_->AreaNameId.empty() && !services_->story->HasArea(data_->AreaNameId)) return;
            EnableTask();
        }
        return;
    }
    DisableTask();
}

void TaskMarker::EnableTask() {
    Owner()->SetActive(true);
    for (auto& trigger : activationTriggers)
        if (auto* t = trigger.Get()) t->OnTaskActivated(*data_);
    services_->signals->Fire(TaskIsActiveSignal{Identifier()});
    // Placing the avatar at the task comes with the avatar.
}

void TaskMarker::DisableTask() {
    if (Owner()) Owner()->SetActive(false);
}

void TaskMarker::UpdateEverySecond() {
    if (!started_ || !button_ || IsDestroyed()) return;
    UpdateSelf();
    CheckActivationStatus(false);
}

void TaskMarker::SetButtonShown(bool shown) {
    auto* button = button_.Get();
    if (!button) return;
    Engine::GameObject* canvas = button->Canvas.Get() ? button->Canvas.Get() : button->Owner();
    if (canvas && canvas->ActiveSelf() != shown) canvas->SetActive(shown);
}

void TaskMarker::SetTappable(bool tappable) {
    auto* button = button_.Get();
    if (!button) return;
    if (auto* b = button->Button.Get())
        if (b->Owner() && b->Owner()->ActiveSelf() != tappable) b->Owner()->SetActive(tappable);
}

void TaskMarker::UpdateSelf() {
    auto* button = button_.Get();
    if (!hasGameData_ || !button || !data_ || !services_ || IsDestroyed()) return;
    SetButtonShown(!HideTaskMarker && !(services_->board && services_->board->IsOpen()));
    const auto& requirements = data_->Requirements();
    const float multiplier = CostMultiplier();
    const std::vector<int> met = services_->checker->CountCurrentRequirementsMet(requirements, multiplier);
    auto* tappable = button->Button.Get();
    if (met != previousRequirementsMet_ && tappable && tappable->Owner() && tappable->Owner()->ActiveInHierarchy()) {
        previousRequirementsMet_ = met;
        services_->signals->Fire(TaskHasMetRequirementsChanged{Identifier(), this});
    }
    if (auto* pip = button->PipImage.Get()) {
        const bool all = met.size() == requirements.size() && !requirements.empty();
        if (pip->ActiveSelf() != all) pip->SetActive(all);
    }
    if (requirement_ && Owner()->ActiveInHierarchy() && IsActiveAndEnabled())
        if (auto* progress = button->ProgressText.Get()) {
            const int have = services_->checker->GetCurrentCount(*requirement_);
            const auto needed = static_cast<long long>(std::trunc(requirement_->QtyNeeded() * multiplier));
            progress->text = Grouped(std::min<long long>(needed, have)) + "/" + Grouped(needed);
        }
}

// ---- The task's window -----------------------------------------------------------------------

void TaskMarker::Click() {
    if (!services_) return;
    services_->scheduler->Start(ShowTaskView(), SelfRef<TaskMarker>().Lock(), "TaskMarker.ShowTaskView");
}

Async::Task<void> TaskMarker::ShowTaskView() {
    auto self = SelfRef<TaskMarker>().Lock();
    services_->signals->Fire(
        TaskFocusMode::FocusTaskSignal{.Focus = false, .ClearAny = false, .ActiveTask = this, .ShowMiniMap = true});
    TaskRequirementData data;
    data.Task = SelfRef<TaskMarker>();
    for (const auto& r : data_->Requirements()) {
        std::string icon = services_->checker->GetIconOrPlaceholder(r, {});
        if (icon == services_->gameData->LoadingIcon()) icon.clear();
        data.Requirements.push_back({r, services_->checker->GetCurrentCount(r), std::move(icon)});
    }
    if (data.Requirements.empty()) {
        co_await Complete(true);
        co_return;
    }
    // The camera does not move to the task yet.
    for (const auto& reward : data_->Rewards()) data.Rewards.push_back({.Name = reward.Name, .Reward = reward});
    const Data::StoryEvent* event = services_->storyCache->GetStoryEvent(Identifier());
    data.Portrait = event && !event->TaskPortraitOverride.empty() ? event->TaskPortraitOverride
                                                                  : services_->gameData->DefaultPortrait;
    services_->signals->Fire(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<TaskRequirementView>(), .Data = data});
}

// ---- Completion ------------------------------------------------------------------------------

void TaskMarker::AnimateAndGrantReward(int index, Engine::Vec2 fromPosition) {
    if (!data_ || index < 0) return;
    auto& record = services_->taskState;
    const std::string& id = Identifier();
    auto& granted = record->Data().TaskRewardsGranted;
    if (!granted.count(id)) granted[id] = std::vector<bool>(TaskState::RewardFlagCount, false);
    if (record->Data().IsRewardGranted(id, static_cast<std::size_t>(index))) return;
    const auto& rewards = data_->Rewards();
    if (static_cast<std::size_t>(index) >= rewards.size()) return;
    const Data::RewardData& reward = rewards[static_cast<std::size_t>(index)];
    Rewards::RewardGranter* granter = nullptr;
    for (const auto& g : services_->granters)
        if (g->HandlesType() == reward.Type) {
            granter = g.get();
            break;
        }
    if (!granter) throw std::logic_error("No rewarder found for type " + Data::ToString(reward.Type));

    // Through the ledger, under a key of this completion and reward: the claim, the grant and the
    // task's flag are written together, so a stop at any moment pays it once and never loses it.
    const auto counts = record->Data().TaskCompletionCount;
    const int completions = counts.count(id) ? counts.at(id) : 0;
    const std::string key = "task:" + id + ":" + std::to_string(completions) + ":" + std::to_string(index);
    auto& ledger = *services_->ledger;
    std::optional<std::string> rowId = ledger.FindClaimRow(key);
    if (!rowId) {
        Rewards::RewardSet set;
        set.Rewards = {reward};
        set.Reason = "TaskReward";
        rowId = ledger.OpenClaim(set, {key});
    }
    {
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (services_->commits) commit.emplace(services_->commits->BeginCommit());
        if (rowId)
            services_->landing->Land(*rowId, 0, [&] { granter->GrantReward(reward, "TaskReward", "None", {}, {}); });
        record->Data().MarkRewardGranted(id, static_cast<std::size_t>(index));
        record->ForceSave();
    }
    if (rowId) ledger.MarkDelivered(*rowId);
    // The reward's picture flies from the row to its place; it was granted already.
    if (services_->particles)
        services_->particles->FlyToScreen(reward, {}, fromPosition,
                                          granter->ScreenDestination(services_->particles->ScreenSize()), 2.0f, {});
}

std::vector<TaskTriggerTarget*> TaskMarker::Triggers() const {
    std::vector<TaskTriggerTarget*> out;
    for (const auto& trigger : completionTriggers)
        if (auto* t = trigger.Get()) out.push_back(t);
    for (const auto& trigger : otherTriggers)
        if (auto* t = trigger.Get(); t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

Async::Task<void> TaskMarker::Complete(bool collectRewards) {
    auto self = SelfRef<TaskMarker>().Lock();
    auto services = services_;
    auto data = data_;
    CompletionGuard guard(*services->registry);
    // Placing the avatar at the task comes with the avatar.
    if (!data->CompletionDialog.empty()) {
        services->dialogPlayer->Play(data->CompletionDialog);
        auto dialogDone = [player = services->dialogPlayer] { return player->IsComplete() && !player->IsPlaying(); };
        co_await services->scheduler->WaitUntil(dialogDone);
    }
    // The task's timelines come with the timelines.
    if (data->CompletesIsland) {
        co_await TriggerIslandCelebration(collectRewards);
    } else {
        for (TaskTriggerTarget* trigger : Triggers()) {
            Engine::Log::Info("[TaskMarker] All Trigger: " + Engine::ShortTypeName(std::type_index(typeid(*trigger))));
            co_await trigger->OnTaskCompleted(*data);
        }
        services->progression->IncrementProgress(data->AreaNameId);
        if (services->progression->IsCompleted(data->AreaNameId)) {
            std::weak_ptr<TaskMarker> weak = self;
            services->signals->Fire(
                AreaCompletionCommand::Signal{.TaskMarker = this, .OnComplete = [weak, services, data] {
                                                  services->signals->Fire(TaskAnimationsCompletedSignal{data});
                                                  if (auto marker = weak.lock()) marker->UpdateTaskState();
                                              }});
        } else {
            services->signals->Fire(TaskAnimationsCompletedSignal{data});
            UpdateTaskState();
        }
    }
    UpdateSelf();
    // The timelines' end: with none, the HUD comes back at once.
    services->signals->Fire(HudVisibilitySignal{.IsVisible = true});
}

bool TaskMarker::UpdateTaskState() {
    if (!data_ || !services_) return false;
    const float multiplier = CostMultiplier();
    // The sequence may have taken long: what it consumes must still be there now.
    if (!services_->checker->IsMet(data_->Requirements(), multiplier)) {
        Engine::Log::Error("[TaskMarker] The requirements of task " + Identifier() +
                           " are no longer there; the completion is not recorded");
        services_->progression->RevertProgress(data_->AreaNameId);
        return false;
    }
    int count = 0;
    {
        // The items taken and the completion recorded in one write.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (services_->commits) commit.emplace(services_->commits->BeginCommit());
        services_->processor->RemoveRequirements(data_->Requirements(), multiplier);
        count = UpdateCompleted();
    }
    services_->signals->Fire(TaskStateCompletedSignal{Identifier()});
    services_->scheduler->Start(SendTaskComplete(data_), services_->registry, "TaskMarker.SendTaskComplete");
    SetTappable(false);
    Framework::Core::EventParameters parameters{
        {"Id", Identifier()},
        {"MergeCount", std::to_string(services_->gridState->Data().MergeCount)},
        {"DistanceTraveled", Invariant(services_->playerState->Data().DistanceTravelled)},
        {"Count", std::to_string(count)}};
    services_->analytics->Invoke(Core::PebblefenEvents::TaskCompleted, parameters);
    if (data_->RandomizeRequirements) {
        DrawRequirements();
        LoadRequirements();
    }
    if (data_->RandomizeRewards) {
        DrawRewards();
        LoadRewards();
    }
    services_->signals->Fire(Rewards::AchievementStateUpdater::Signal::IncrementLongStat{"CompleteTask", 1});
    if (services_->focus) services_->focus->ClearFocus(this);
    return true;
}

Async::Task<void> TaskMarker::SendTaskComplete(std::shared_ptr<TaskData> data) {
    auto signals = services_->signals;
    co_await services_->scheduler->Delay(1.0);
    signals->Fire(TaskCompletedSignal{data->CachedName()});
}

int TaskMarker::UpdateCompleted() {
    auto& state = services_->taskState->Data();
    const std::string& id = Identifier();
    if (!data_->IsRepeatable) {
        state.CompletedTasksHash.insert(id);
        state.CompletedTaskMarkersHash.insert(MarkerIdentifier());
    } else if (data_->CooldownHours > 0) {
        state.TaskCooldown[id] = std::chrono::time_point_cast<std::chrono::milliseconds>(
            services_->time->Now() + std::chrono::hours(data_->CooldownHours));
    }
    // A repeat pays its rewards again: this completion's reward flags go with its record.
    state.TaskRewardsGranted.erase(id);
    ++state.TaskCompletionCount[id];
    ++state.TaskCompletionCount[MarkerIdentifier()];
    services_->taskState->ForceSave();
    return state.TaskCompletionCount[id];
}

std::vector<Data::RewardData> TaskMarker::ProcessRewards(const std::vector<Data::RewardData>& rewards) const {
    std::vector<Data::RewardData> out;
    for (const Data::RewardData& reward : rewards) {
        if (reward.Type != Data::RewardType::BuildingUpgrade || !reward.Value.empty()) {
            out.push_back(reward);
            continue;
        }
        // The next recipe to unlock: the first of a building the player has that is not yet
        // available to it.
        const auto& buildings = services_->craftingState->Data().CraftBuildingState;
        bool found = false;
        for (const auto& building : services_->gameData->CraftBuildings) {
            auto owned = buildings.find(building.BuildingId);
            if (owned == buildings.end()) continue;
            for (const auto& recipe : building.Recipes)
                if (!Contains(owned->second.AvailableRecipes, recipe.CachedName)) {
                    Data::RewardData next;
                    next.Type = Data::RewardType::BuildingUpgrade;
                    next.Name = Data::ToString(building.BuildingId);
                    next.Value = recipe.CachedName;
                    out.push_back(next);
                    found = true;
                    break;
                }
            if (found) break;
        }
        if (!found)
            Engine::Log::Warning("[TaskMarker] No recipe left to unlock for a building upgrade of task " +
                                 Identifier());
    }
    return out;
}

// ---- Repeatable tasks ------------------------------------------------------------------------

void TaskMarker::DrawRequirements() {
    // From the designed levels every time (they are not written over), so a later draw is not
    // bounded by an earlier one.
    std::vector<Data::TaskRequirementState> drawn;
    for (const auto& r : data_->TaskRequirements) {
        if (!r.IsTile()) continue;
        drawn.push_back({r.Type(), services_->random->Range(0, r.Level() + 1), r.QtyNeeded()});
    }
    services_->taskState->Data().RepeatTaskRequirements[Identifier()] = std::move(drawn);
    services_->taskState->ForceSave();
}

void TaskMarker::LoadRequirements() {
    Engine::Log::Info("Loading saved requirements for repeatable task " + Identifier());
    const auto& saved = services_->taskState->Data().RepeatTaskRequirements[Identifier()];
    std::vector<Data::TaskRequirement> loaded;
    const std::size_t count = std::min(saved.size(), data_->Requirements().size());
    for (std::size_t i = 0; i < count; ++i) {
        Data::TaskRequirement r;
        r.Init(saved[i].Type, saved[i].Level, saved[i].QtyNeeded);
        loaded.push_back(r);
    }
    data_->SetRequirements(std::move(loaded));
    if (started_) SetTaskMarkerButtonRequirements();
}

void TaskMarker::DrawRewards() {
    std::vector<Data::RewardData> drawn;
    for (const auto& reward : data_->TaskRewards) {
        int amount = 0;
        try {
            amount = std::stoi(reward.Value);
        } catch (const std::exception&) {
            Engine::Log::Error("[TaskMarker] Reward '" + reward.Value + "' of repeatable task " + Identifier() +
                               " is not a whole number; it is paid as written");
            drawn.push_back(reward);
            continue;
        }
        Data::RewardData next;
        next.Type = reward.Type;
        next.Currency = reward.Currency;
        const int value = services_->random->Range(amount / 2, amount + 1);
        next.Value = std::to_string(value);
        next.Name = std::to_string(value) + " " + Data::ToString(reward.Type);
        drawn.push_back(next);
    }
    services_->taskState->Data().RepeatTaskRewards[Identifier()] = std::move(drawn);
    services_->taskState->ForceSave();
}

void TaskMarker::LoadRewards() {
    Engine::Log::Info("Loading saved rewards for repeatable task " + Identifier());
    const auto& saved = services_->taskState->Data().RepeatTaskRewards[Identifier()];
    std::vector<Data::RewardData> loaded;
    const std::size_t count = std::min(saved.size(), data_->Rewards().size());
    for (std::size_t i = 0; i < count; ++i) {
        Data::RewardData r;
        r.Name = saved[i].Name;
        r.Type = saved[i].Type;
        r.Value = saved[i].Value;
        r.Currency = saved[i].Currency;
        loaded.push_back(r);
    }
    data_->SetRewards(std::move(loaded));
}

// ---- The island's celebration ----------------------------------------------------------------

void TaskMarker::SetUiInput(bool enabled) {
    if (enabled) {
        if (auto* events = disabledInput_.Get()) events->SetEnabled(true);
        disabledInput_.Reset();
        return;
    }
    if (!services_->ui) return;
    if (auto* events = services_->ui->CurrentEventSystem()) {
        events->SetEnabled(false);
        disabledInput_ = events->SelfRef<Engine::Component>();
    }
}

Async::Task<void> TaskMarker::TriggerIslandCelebration(bool collectRewards) {
    auto self = SelfRef<TaskMarker>().Lock();
    auto services = services_;
    SetUiInput(false);
    if (auto* camera = CelebrationCamera.Get()) {
        camera->SetActive(true);
        co_await services->scheduler->Delay(1.0);
    }
    // The victory effect comes with the world's effects: the island's name shows in the log.
    Engine::Log::Info("[TaskMarker] Island celebration for task " + Identifier());
    co_await services->scheduler->Delay(4.0);
    if (collectRewards) {
        SetUiInput(true);
        Rewards::RewardSet set;
        set.Rewards = ProcessRewards(data_->Rewards());
        set.Title = services->texts ? services->texts->GetLocalString("LEVEL_COMPLETE_ISLAND_TITLE")
                                    : "LEVEL_COMPLETE_ISLAND_TITLE";
        set.Reason = "TaskReward";
        std::weak_ptr<TaskMarker> weak = self;
        std::function<void()> onClosed = [weak, services] {
            if (auto marker = weak.lock())
                services->scheduler->Start(marker->CompleteIslandCelebration(), marker,
                                           "TaskMarker.CompleteIslandCelebration");
        };
        if (!services->ledger->Grant(set, {Rewards::RewardClaimKeys::LevelComplete("island", Identifier())}, onClosed))
            onClosed();
    } else {
        co_await CompleteIslandCelebration();
    }
}

Async::Task<void> TaskMarker::CompleteIslandCelebration() {
    auto self = SelfRef<TaskMarker>().Lock();
    auto services = services_;
    SetUiInput(false);
    co_await services->scheduler->Delay(1.0);
    if (auto* camera = CelebrationCamera.Get()) camera->SetActive(false);
    co_await services->scheduler->Delay(1.0);
    // The celebration hands the player's input back, the interface's included.
    SetUiInput(true);
    if (!UpdateTaskState()) co_return;
    std::string island;
    if (services->adventures) {
        const auto& islands = services->adventures->Islands();
        const int land = services->playerState->Data().CurrentLand;
        if (land >= 0 && land < static_cast<int>(islands.size()))
            island = islands[static_cast<std::size_t>(land)].IslandName;
    }
    Engine::Log::Info("Completed island: " + island);
    services->playerState->Data().CompletedIslands.push_back(island);
    services->playerState->ForceSave();
    services->craftingState->Data().TriggerRefresh = true;
    services->craftingState->ForceSave();
    if (services->adventures && !services->adventures->Islands().empty())
        services->signals->FireId("VisitIslandCommand",
                                  Ui::UserInterfaceSignal{.Data = services->adventures->Islands().front()});
}

}  // namespace Pebblefen::Tasks
