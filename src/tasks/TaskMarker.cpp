/*
 * Ties a task's rules, held in an IslandTask, to an object in the scene: its button, triggers,
 * timelines, camera moves and completion sequence. Construct takes the services and finds the
 * data, Created registers the marker, and StartInternal restores saved state and switches on the
 * periodic updates. From then on grid changes and a one-second tick refresh the button and the
 * activation. A click opens the requirement window or, with no requirements, goes straight to
 * Complete, which plays the sequence and leads to UpdateTaskState, where the completion is
 * recorded and announced.
 */
#include "tasks/TaskMarker.h"

#include "framework/data/ISaveCommits.h"
#include "tasks/BuildingStageField.h"

#include <algorithm>
#include <utility>

#include "board/MergeArea.h"
#include "core/ILocalizedTextProvider.h"
#include "data/AdventureConfig.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveCommits.h"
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
#include "platform/ui/TimelinePlayer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "rewards/ITileParticles.h"
#include "rewards/LevelCompleteView.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardLedger.h"
#include "tasks/BuildingStageField.h"
#include "tasks/GridTaskMarker.h"
#include "tasks/ITaskCamera.h"
#include "tasks/ITeleportPlayerToTask.h"
#include "tasks/IslandTask.h"
#include "tasks/TaskData.h"
#include "tasks/TaskDataAssets.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/TaskMarkerButton.h"
#include "tasks/TaskMarkerServices.h"
#include "tasks/TaskRegistry.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/story/StoryDataCache.h"
#include "tasks/world/AreaCompletionCommand.h"
#include "tasks/world/TaskRequirementView.h"
#include "tasks/world/VictoryEffect.h"
#include "ui/SignalView.h"
#include "ui/UserInterfaceSignal.h"

namespace Pebblefen::Tasks {

// The quoted names are the keys and need not match the members: "TaskData" fills TaskDataId.
// TargetStage goes through ReadBuildingStage instead of a plain field.
PF_COMPONENT(TaskMarker, "TaskMarker",
             .Field("UseMarkerIdentifier", &TaskMarker::UseMarkerIdentifier)
                 .Field("TaskData", &TaskMarker::TaskDataId)
                 .Field("HideTaskMarker", &TaskMarker::HideTaskMarker)
                 .Field("NavPoint", &TaskMarker::NavPoint)
                 .Field("CelebrationCamera", &TaskMarker::CelebrationCamera)
                 .Field("director", &TaskMarker::director)
                 .Field("otherDirectors", &TaskMarker::otherDirectors)
                 .Field("activationTriggers", &TaskMarker::activationTriggers)
                 .Field("completionTriggers", &TaskMarker::completionTriggers)
                 .Field("otherTriggers", &TaskMarker::otherTriggers)
                 .Field("IsBuildingTask", &TaskMarker::IsBuildingTask)
                 .Field("IsWorldTask", &TaskMarker::IsWorldTask)
                 .Field("TargetBuilding", &TaskMarker::TargetBuilding)
                 .Custom("TargetStage", [](TaskMarker& m, const Engine::Value& v, Engine::BuildContext&) {
                     m.TargetStage = ReadBuildingStage(v, "TargetStage");
                 }));
// Registered here, after the marker whose fields it shares.
PF_COMPONENT(GridTaskMarker, "GridTaskMarker",
             .Base<TaskMarker>().Field("ShrinePrefab", &GridTaskMarker::ShrinePrefab));

namespace {

// The task's rules reach what the island's install gave the marker.
IslandTask::Services TaskServices(const TaskMarkerServices& s) {
    // Designated initializers must follow the order in which IslandTask::Services declares its
    // members, so a new service has to be added at the matching place.
    return {.taskState = s.taskState,
            .playerState = s.playerState,
            .craftingState = s.craftingState,
            .gridState = s.gridState,
            .registry = s.registry,
            .progression = s.progression,
            .storyCache = s.storyCache,
            .story = s.story,
            .checker = s.checker,
            .processor = s.processor,
            .granters = s.granters,
            .gameData = s.gameData,
            .random = s.random,
            .ledger = s.ledger,
            .landing = s.landing,
            .analytics = s.analytics,
            .time = s.time,
            .overrides = s.overrides,
            .adventures = s.adventures,
            .commits = s.commits};
}

// Holds the count of completions in progress for as long as a sequence runs.
class CompletionGuard {
public:
    // Begin and End are paired by scope, so the count also drops when a sequence leaves early or
    // throws.
    explicit CompletionGuard(TaskRegistry& registry) : registry_(registry) { registry_.BeginCompletion(); }
    ~CompletionGuard() { registry_.EndCompletion(); }
    // A copy would call EndCompletion a second time for a single BeginCompletion.
    CompletionGuard(const CompletionGuard&) = delete;
    CompletionGuard& operator=(const CompletionGuard&) = delete;

private:
    TaskRegistry& registry_;
};

}  // namespace

// ---- Life cycle ------------------------------------------------------------------------------

TaskMarker::TaskMarker() = default;
TaskMarker::~TaskMarker() = default;

// Needs non-null services. An unknown TaskDataId leaves data_ and task_ null, which the later
// methods test for; a missing button is only logged, and the button methods then do nothing.
void TaskMarker::Construct(std::shared_ptr<TaskMarkerServices> services) {
    services_ = std::move(services);
    Engine::GameObject* owner = Owner();
    if (!owner) return;
    if (auto* button = owner->GetComponentInChildren<TaskMarkerButton>(true))
        button_ = button->SelfRef<TaskMarkerButton>();
    if (!button_) Engine::Log::Error("Button was null on " + owner->Name());
    data_ = services_->tasks->Find(TaskDataId);
    if (data_)
        task_ = std::make_unique<IslandTask>(TaskServices(*services_), data_, MarkerIdentifier(), UseMarkerIdentifier);
    hasGameData_ = true;
    // Both listeners capture the bare marker, so their ids are kept for Release to remove them.
    gridListener_ = services_->gridState->AddOnDataChanged([this](Data::MergeGridState&) { UpdateSelf(); });
    secondListener_ = services_->timers->AddOnOneSecond([this] { UpdateEverySecond(); });
    // A marker switched off in the scene comes alive when its area is in the story.
    if (data_ && !owner->ActiveSelf() && !data_->AreaNameId.empty() && task_->IsAreaInStory()) owner->SetActive(true);
}

void TaskMarker::Created() {
    Engine::GameObject* owner = Owner();
    if (!services_ || !owner) return;
    // A marker without data is switched off and never registered.
    if (!data_) {
        Engine::Log::Error("Skipped missing StoryData task " + TaskDataId);
        owner->SetActive(false);
        return;
    }
    if (data_->TaskMarkerPositionOverride)
        Engine::SetWorldPosition(*owner, {data_->TaskMarkerPosition.x, data_->TaskMarkerPosition.y});
    if (!task_->IsAreaInStory()) {
        owner->SetActive(false);
        return;
    }
    // Remembered so that Release unregisters only a marker that got this far; one without data or
    // outside the story returned earlier.
    registered_ = true;
    services_->registry->RegisterTask(*this);
}

void TaskMarker::OnDestroy() { Release(); }

// Can run more than once: each id is set to zero as its listener is removed, and registered_ is
// cleared after unregistering. Subscriptions are dropped first, even when Construct never supplied
// services.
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

// Does nothing until StartInternal has run. A missing board counts as closed, so then
// HideTaskMarker alone decides.
void TaskMarker::Update() {
    // There is no world-space canvas: the floating button would show over an open board.
    if (started_) SetButtonShown(!HideTaskMarker && !(services_->board && services_->board->IsOpen()));
}

// ---- Identity --------------------------------------------------------------------------------

const std::string& TaskMarker::Identifier() const {
    // The method returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return data_ ? data_->CachedName() : none;
}

// Builds the scene name, a colon and the object path from the root down. A marker "Well" under
// "Docks" in scene "Isle" gives "Isle:Docks/Well": the parents are collected upwards and then
// joined in reverse. The result is cached, so renaming or moving the object later does not change
// it.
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

bool TaskMarker::IsCompleted() const { return task_ && task_->IsCompleted(); }
// With no task these questions answer false, so a marker whose data was not found never counts as
// active or complete.
bool TaskMarker::ArePrerequisitesMet() const { return task_ && task_->ArePrerequisitesMet(); }
bool TaskMarker::NeedsActivation() const { return task_ && task_->NeedsActivation(); }
bool TaskMarker::IsCooldownExpired() const { return task_ && task_->IsCooldownExpired(); }

// Asks more than the task's own rules: the object must also be active together with all its
// parents, so a marker under a switched-off area is not active.
bool TaskMarker::TaskActive() const {
    return Owner() && Owner()->ActiveInHierarchy() && ArePrerequisitesMet() && !IsCompleted() && NeedsActivation() &&
           IsCooldownExpired();
}

bool TaskMarker::HasAllRequirements() const { return task_ && task_->HasAllRequirements(); }
// Without a task the cost falls back to 0 and the multiplier to 1, which leaves a product
// unchanged.
int TaskMarker::ShippedCoinCost() const { return task_ ? task_->ShippedCoinCost() : 0; }
float TaskMarker::CostMultiplier() const { return task_ ? task_->CostMultiplier() : 1.0f; }

void TaskMarker::ActivateTask() {
    if (task_) task_->ActivateTask();
}

// ---- Start and the checks -------------------------------------------------------------------

void TaskMarker::StartInternal() {
    if (!services_ || !data_) return;
    // Set before anything else because LoadRequirements, called below, refreshes the button
    // picture only on a started marker.
    started_ = true;
    subscriptions_.push_back(
        services_->signals->Subscribe<TaskAnimationsCompletedSignal>([this] { OnTaskAnimationsCompleted(); }, *this));
    // The id doubles as a flag: a second start does not attach a second click listener.
    if (auto* button = button_.Get(); button && !clickListener_)
        if (auto* b = button->Button.Get()) clickListener_ = b->onClick.AddListener([this] { Click(); }, Lifetime());

    // Only repeatable tasks have draws to restore. This comes before the button is set up, since
    // the requirement picked for the button depends on the ones in force.
    if (data_->IsRepeatable) {
        switch (task_->RequirementsAtStart()) {
            case IslandTask::SavedDraw::Load: LoadRequirements(); break;
            case IslandTask::SavedDraw::Draw: task_->DrawRequirements(); break;
            case IslandTask::SavedDraw::Keep: break;
        }
        switch (task_->RewardsAtStart()) {
            case IslandTask::SavedDraw::Load: task_->LoadRewards(); break;
            case IslandTask::SavedDraw::Draw: task_->DrawRewards(); break;
            case IslandTask::SavedDraw::Keep: break;
        }
    }
    SetTaskMarkerButtonRequirements();
    CheckActivationStatus(true);
    // A task in view at load: the camera jumps to it.
    if (Owner() && Owner()->ActiveInHierarchy()) ScrollCameraToTask("TaskStartInternal", true);

    // An open task tells only its activation triggers about the start; a completed one tells all
    // three lists, after its timelines have been put at their end.
    if (!IsCompleted() && ArePrerequisitesMet())
        for (auto& trigger : activationTriggers)
            if (auto* t = trigger.Get()) t->OnCompleteOnStart(*data_);
    if (IsCompleted()) {
        TimelinesToEnd();
        for (auto* list : {&activationTriggers, &completionTriggers, &otherTriggers})
            for (auto& trigger : *list)
                if (auto* t = trigger.Get()) t->OnCompleteOnStart(*data_);
        // Sent without an OnComplete, unlike the signal in Complete: the task was finished
        // earlier, so there is nothing left to record.
        if (task_->IsSetCompleted()) services_->signals->Fire(AreaCompletionCommand::Signal{.TaskMarker = this});
        services_->signals->Fire(TaskCompletedStartSignal{data_});
        MovePlayerToTask();
    }
    UpdateSelf();
    if (Owner() && Owner()->ActiveSelf()) MovePlayerToTask();
}

void TaskMarker::SetTaskMarkerButtonRequirements() {
    if (!task_->PickButtonRequirement()) return;
    auto* button = button_.Get();
    if (!button) return;
    auto* image = button->InnerButtonImage.Get();
    if (!image) return;
    // The item's picture, once its atlas has it (no loading picture meanwhile).
    Engine::Ref<Engine::Image> target = image->SelfRef<Engine::Image>();
    // The callback may come after the image is gone, so it holds a Ref and looks it up again. An
    // empty sprite name leaves the current picture alone.
    image->sprite = task_->Icon(*task_->ButtonRequirement(), [target](const std::string& sprite) {
        if (auto* shown = target.Get(); shown && !sprite.empty()) shown->sprite = sprite;
    });
}

void TaskMarker::OnTaskAnimationsCompleted() { CheckActivationStatus(false); }

// IslandTask decides from the object's own active flag, and this method carries the decision out.
// Only Enable moves the camera, so repeated checks with an unchanged result do not pull the view
// back to the task.
void TaskMarker::CheckActivationStatus(bool instantCamera) {
    Engine::GameObject* owner = Owner();
    if (!owner || !data_) return;
    switch (task_->CheckActivation(owner->ActiveSelf())) {
        case IslandTask::Activation::Disable: DisableTask(); break;
        case IslandTask::Activation::Completed:
            // A completion timeline still playing keeps the object until it has ended.
            if (!DirectorPlaying()) owner->SetActive(false);
            break;
        case IslandTask::Activation::Enable:
            EnableTask();
            ScrollCameraToTask("TaskActivation", instantCamera);
            break;
        case IslandTask::Activation::Unchanged: break;
    }
}

// Relies on CheckActivationStatus having tested Owner(). The object is switched on before the
// triggers and the signal's listeners hear of it, so they find it active.
void TaskMarker::EnableTask() {
    Owner()->SetActive(true);
    for (auto& trigger : activationTriggers)
        if (auto* t = trigger.Get()) t->OnTaskActivated(*data_);
    services_->signals->Fire(TaskIsActiveSignal{Identifier()});
    MovePlayerToTask();
}

float TaskMarker::ScrollCameraToTask(std::string_view reason, bool instant) {
    if (!services_ || !services_->camera || !Owner()) return 0;
    const Engine::Vec2 at = Engine::WorldPositionOf(*Owner());
    const Engine::Vec2 target{at.x, at.y - kCameraBelowTask};
    // Read before the move, so that the returned length is the way the camera had to go and not
    // what is left of it.
    const Engine::Vec2 from = services_->camera->CurrentPos();
    if (instant)
        services_->camera->ForcePosition(target);
    else
        services_->camera->MoveTo(target, kCameraSeconds, reason);
    return (target - from).Length();
}

// Waits for the glide only when there is one: an instant jump, a missing camera (distance 0) or a
// distance of 0.1 or less returns without a delay. The self pointer keeps the marker alive across
// the wait.
Async::Task<void> TaskMarker::WaitForCamera(std::string reason, bool instant) {
    auto self = SelfRef<TaskMarker>().Lock();
    const float distance = ScrollCameraToTask(reason, instant);
    if (!instant && distance > 0.1f && services_) co_await services_->scheduler->Delay(kCameraSeconds);
}

void TaskMarker::MovePlayerToTask() {
    if (!services_ || !services_->teleport || !data_ || !Owner()) return;
    // The story data decides per task whether the player is placed at all, so callers can ask
    // freely.
    if (!services_->storyCache->ShouldAutoPlacePlayer(Identifier())) return;
    // NavPoint, when set, replaces the marker's own position; either way the player lands
    // kPlayerBelowTask under that point.
    auto* at = NavPoint.Get() ? NavPoint.Get() : Owner();
    const Engine::Vec2 p = Engine::WorldPositionOf(*at);
    services_->teleport->TeleportTo({p.x, p.y - kPlayerBelowTask});
}

void TaskMarker::DisableTask() {
    if (Owner()) Owner()->SetActive(false);
}

// Skipping the tick while the director plays lets a completion timeline finish before
// CheckActivationStatus may switch the object off.
void TaskMarker::UpdateEverySecond() {
    if (!started_ || !button_ || IsDestroyed() || DirectorPlaying()) return;
    UpdateSelf();
    CheckActivationStatus(false);
}

void TaskMarker::SetButtonShown(bool shown) {
    auto* button = button_.Get();
    if (!button) return;
    // Hides the whole canvas when the button names one, otherwise the button's own object. The
    // state is compared first because Update calls this repeatedly, mostly with no change.
    Engine::GameObject* canvas = button->Canvas.Get() ? button->Canvas.Get() : button->Owner();
    if (canvas && canvas->ActiveSelf() != shown) canvas->SetActive(shown);
}

// Switches only the object that carries the clickable Button, while SetButtonShown works on the
// canvas around it; the two states are independent.
void TaskMarker::SetTappable(bool tappable) {
    auto* button = button_.Get();
    if (!button) return;
    if (auto* b = button->Button.Get())
        if (b->Owner() && b->Owner()->ActiveSelf() != tappable) b->Owner()->SetActive(tappable);
}

void TaskMarker::UpdateSelf() {
    auto* button = button_.Get();
    // The grid listener and the timer can call this before StartInternal or after the button is
    // gone, hence the checks before anything is read.
    if (!hasGameData_ || !button || !data_ || !services_ || IsDestroyed()) return;
    SetButtonShown(!HideTaskMarker && !(services_->board && services_->board->IsOpen()));
    // Worked out once, so the signal and the pip below judge the same snapshot of the
    // requirements.
    const std::vector<int> met = task_->RequirementsMet();
    auto* tappable = button->Button.Get();
    const bool tappableShown = tappable && tappable->Owner() && tappable->Owner()->ActiveInHierarchy();
    // The signal goes out only when ReportRequirementsMet asks for it, not on each refresh. It is
    // told whether the button can really be seen, parents included.
    if (task_->ReportRequirementsMet(met, tappableShown))
        services_->signals->Fire(TaskHasMetRequirementsChanged{Identifier(), this});
    if (auto* pip = button->PipImage.Get()) {
        const bool all = task_->AreAllMet(met);
        if (pip->ActiveSelf() != all) pip->SetActive(all);
    }
    // ButtonRequirement is tested first because ButtonProgress is dereferenced without a test of
    // its own.
    if (task_->ButtonRequirement() && Owner()->ActiveInHierarchy() && IsActiveAndEnabled())
        if (auto* progress = button->ProgressText.Get()) progress->text = *task_->ButtonProgress();
}

// ---- The task's window -----------------------------------------------------------------------

void TaskMarker::Click() {
    if (!services_) return;
    services_->scheduler->Start(ShowTaskView(), SelfRef<TaskMarker>().Lock(), "TaskMarker.ShowTaskView");
}

Async::Task<void> TaskMarker::ShowTaskView() {
    auto self = SelfRef<TaskMarker>().Lock();
    // Opening the window ends the focus only if this marker holds it; with ClearAny false, another
    // target keeps its focus.
    services_->signals->Fire(
        TaskFocusMode::FocusTaskSignal{.Focus = false, .ClearAny = false, .ActiveTask = this, .ShowMiniMap = true});
    TaskRequirementData data;
    data.Task = SelfRef<TaskMarker>();
    for (const auto& r : data_->Requirements()) {
        std::string icon = task_->Icon(r);
        data.Requirements.push_back({r, task_->CurrentCount(r), std::move(icon)});
    }
    // With nothing to ask for there is no window to show: the click itself completes the task, and
    // true means that an island's rewards are offered in the popup.
    if (data.Requirements.empty()) {
        co_await Complete(true);
        co_return;
    }
    ScrollCameraToTask("ShowTaskView", false);
    for (const auto& reward : data_->Rewards()) data.Rewards.push_back({.Name = reward.Name, .Reward = reward});
    data.Portrait = task_->Portrait();
    services_->signals->Fire(
        Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<TaskRequirementView>(), .Data = data});
}

// ---- Completion ------------------------------------------------------------------------------

void TaskMarker::AnimateAndGrantReward(int index, Engine::Vec2 fromPosition) {
    // The grant comes first and decides: an index that grants nothing shows no flight either.
    // Particles are optional, so the reward never depends on the animation.
    if (!task_) return;
    const auto granted = task_->GrantReward(index);
    if (!granted) return;
    // The reward's picture flies from the row to its place; it was granted already.
    if (services_->particles)
        services_->particles->FlyToScreen(granted->Reward, {}, fromPosition,
                                          granted->Granter->ScreenDestination(services_->particles->ScreenSize()), 2.0f,
                                          {});
}

// Completion triggers keep their order and come first; other triggers follow unless already
// listed. Completion {A, B} with others {B, C} gives A, B, C, so B is not awaited twice. Empty
// references are left out.
std::vector<TaskTriggerTarget*> TaskMarker::Triggers() const {
    std::vector<TaskTriggerTarget*> out;
    for (const auto& trigger : completionTriggers)
        if (auto* t = trigger.Get()) out.push_back(t);
    for (const auto& trigger : otherTriggers)
        if (auto* t = trigger.Get(); t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

Async::Task<void> TaskMarker::Complete(bool collectRewards) {
    // Local copies, because the sequence pauses several times. The self pointer keeps the marker
    // alive, and services is declared before the guard, so it is destroyed after it and the
    // guard's registry reference stays valid.
    auto self = SelfRef<TaskMarker>().Lock();
    auto services = services_;
    auto data = data_;
    CompletionGuard guard(*services->registry);
    MovePlayerToTask();
    if (!data->CompletionDialog.empty()) {
        services->dialogPlayer->Play(data->CompletionDialog);
        // Both conditions are needed: the wait goes on while a dialog counts as complete but is
        // still playing.
        auto dialogDone = [player = services->dialogPlayer] { return player->IsComplete() && !player->IsPlaying(); };
        co_await services->scheduler->WaitUntil(dialogDone);
    }
    // The other directors run only alongside a main one. They are rewound and started together and
    // not awaited here, so the triggers below work while they play.
    if (auto* timeline = director.Get()) {
        timeline->SetTime(0);
        timeline->Play();
        for (auto& other : otherDirectors)
            if (auto* t = other.Get()) {
                t->SetTime(0);
                t->Play();
            }
    }
    // The last task of an island takes its own route: no trigger is run here, and the completion
    // is recorded by CompleteIslandCelebration.
    if (data->CompletesIsland) {
        co_await TriggerIslandCelebration(collectRewards);
    } else {
        // One trigger at a time: the next starts only after the one before has finished.
        for (TaskTriggerTarget* trigger : Triggers()) {
            Engine::Log::Info("[TaskMarker] All Trigger: " + Engine::ShortTypeName(std::type_index(typeid(*trigger))));
            co_await trigger->OnTaskCompleted(*data);
        }
        // True hands the ending to the area's completion: the signal and the recording wait for
        // its OnComplete. Otherwise both happen right here, in the same order.
        if (task_->AdvanceSetProgress()) {
            // The pending callback must not keep the marker alive. The signal needs only the
            // captured services and data and is sent regardless; the recording runs only if the
            // marker still exists.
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
    // The timelines' end (with none, at once), not awaited.
    services->scheduler->Start(TriggerAnimationCompleteActions(services->signals), self,
                               "TaskMarker.TriggerAnimationCompleteActions");
}

bool TaskMarker::DirectorPlaying() const {
    const Engine::TimelinePlayer* timeline = director.Get();
    // The time is compared as well, so a timeline that stands at its end but still reports playing
    // counts as finished.
    return timeline && timeline->IsPlaying() && timeline->Time() < timeline->Duration();
}

// Brings a task completed earlier to its final look at load: Evaluate applies the end time without
// playing the timeline.
void TaskMarker::TimelinesToEnd() {
    auto toEnd = [](Engine::TimelinePlayer* t) {
        if (!t) return;
        t->SetTime(t->Duration());
        t->Evaluate();
    };
    toEnd(director.Get());
    for (auto& other : otherDirectors) toEnd(other.Get());
}

Async::Task<void> TaskMarker::TriggerAnimationCompleteActions(std::shared_ptr<Di::SignalBus> signals) {
    // An empty reference counts as ended; otherwise a timeline destroyed during the wait would
    // hold it up for ever.
    auto ended = [](const Engine::Ref<Engine::TimelinePlayer>& ref) {
        const Engine::TimelinePlayer* t = ref.Get();
        return !t || !t->IsPlaying() || t->Time() >= t->Duration();
    };
    if (director) {
        Engine::Ref<Engine::TimelinePlayer> main = director;
        auto mainEnded = [main, ended] { return ended(main); };
        co_await services_->scheduler->WaitUntil(mainEnded);
        // Iterates over a copy, since the loop pauses and the member list could change meanwhile.
        // Waiting in turn still ends with the longest: with 2 s for the main one and 3 s and 1 s
        // for the others, all started together, the signal comes no earlier than 3 s after the
        // start.
        for (const auto& other : std::vector<Engine::Ref<Engine::TimelinePlayer>>(otherDirectors)) {
            auto otherEnded = [other, ended] { return ended(other); };
            co_await services_->scheduler->WaitUntil(otherEnded);
        }
    }
    signals->Fire(CompletionEndedSignal{Identifier()});
}

// Returns false, with nothing announced, when there is no task or RecordCompletion yields no
// count. CompleteIslandCelebration relies on this to leave the island unrecorded too.
bool TaskMarker::UpdateTaskState() {
    if (!task_ || !services_) return false;
    // The completion and the building's new stage are written as one.
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    if (services_->commits) commit.emplace(services_->commits->BeginCommit());
    const std::optional<int> count = task_->RecordCompletion();
    if (!count) return false;
    if (IsBuildingTask) {
        if (auto* building = TargetBuilding.Get())
            building->SaveVisualState(TargetStage);
        else
            Engine::Log::Error("[TaskMarker] Building task " + Identifier() + " names no building");
    }
    // This scope ends before the signals go out, so listeners run after the task and the
    // building's stage have been recorded, not between them.
    commit.reset();
    services_->signals->Fire(TaskStateCompletedSignal{Identifier()});
    // Started with the registry, not this marker, as its companion object: the marker may be
    // switched off or destroyed before the delay is over.
    services_->scheduler->Start(SendTaskComplete(data_), services_->registry, "TaskMarker.SendTaskComplete");
    SetTappable(false);
    task_->SendCompleted(*count);
    // The next round is drawn and then loaded. The marker's own LoadRequirements is used because
    // it also refreshes the button picture.
    if (data_->RandomizeRequirements) {
        task_->DrawRequirements();
        LoadRequirements();
    }
    if (data_->RandomizeRewards) {
        task_->DrawRewards();
        task_->LoadRewards();
    }
    // A completed task must not go on holding the focus; a focus on another target is left alone.
    if (services_->focus) services_->focus->ClearFocus(this);
    return true;
}

Async::Task<void> TaskMarker::SendTaskComplete(std::shared_ptr<TaskData> data) {
    // Copied before the delay, so that nothing of the marker is touched after it; the data is held
    // by the parameter.
    auto signals = services_->signals;
    co_await services_->scheduler->Delay(1.0);
    signals->Fire(TaskCompletedSignal{data->CachedName()});
}

// This and the plain forwards below use task_ directly, so they may be called only on a marker
// whose data was found in Construct.
int TaskMarker::UpdateCompleted() { return task_->UpdateCompleted(); }

std::vector<Data::RewardData> TaskMarker::ProcessRewards(const std::vector<Data::RewardData>& rewards) const {
    return task_->ProcessRewards(rewards);
}

// ---- Repeatable tasks ------------------------------------------------------------------------

void TaskMarker::DrawRequirements() { task_->DrawRequirements(); }

void TaskMarker::LoadRequirements() {
    task_->LoadRequirements();
    // Before the start only the task's values are loaded; StartInternal sets up the button itself.
    if (started_) SetTaskMarkerButtonRequirements();
}

void TaskMarker::DrawRewards() { task_->DrawRewards(); }
void TaskMarker::LoadRewards() { task_->LoadRewards(); }

// ---- The island's celebration ----------------------------------------------------------------

void TaskMarker::SetUiInput(bool enabled) {
    // Switches on exactly the event system that was switched off, even if another has become
    // current since. With none remembered, or if it is gone, nothing happens.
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

// Runs from the celebration camera through the banner to the rewards. With a celebration camera
// the popup comes after 1 + 4 = 5 seconds, without one after 4. With collectRewards the method
// returns once the popup is requested, and the popup's callback carries on.
Async::Task<void> TaskMarker::TriggerIslandCelebration(bool collectRewards) {
    auto self = SelfRef<TaskMarker>().Lock();
    auto services = services_;
    SetUiInput(false);
    if (auto* camera = CelebrationCamera.Get()) {
        camera->SetActive(true);
        co_await services->scheduler->Delay(1.0);
    }
    // The victory banner with the island's name.
    Engine::Log::Info("[TaskMarker] Island celebration for task " + Identifier());
    victory_ = std::make_shared<VictoryEffect>(Di::Optional<Di::SignalBus>(services->signals));
    victory_->Begin();
    victory_->ShowText(task_->CurrentIslandName());
    co_await services->scheduler->Delay(4.0);
    if (collectRewards) {
        // Input was off for the banner and must be back before the popup appears, or the player
        // could not use it.
        SetUiInput(true);
        // The banner makes way for the popup.
        if (victory_) victory_->Clear();
        // The level-complete popup pays the island's rewards once (its claim key) and, once
        // closed, ends the celebration.
        Rewards::LevelCompleteView::Data popup;
        popup.Rewards = task_->IslandRewards().Rewards;
        popup.Title = services->texts ? services->texts->GetLocalString("LEVEL_COMPLETE_ISLAND_TITLE")
                                      : "LEVEL_COMPLETE_ISLAND_TITLE";
        popup.Reason = "TaskReward";
        popup.ClaimKey = task_->IslandClaimKey().value_or(std::string());
        // The popup may stay open for long, so it holds the marker weakly. The callback turns that
        // into a strong pointer before its first wait, which keeps the marker alive through the
        // closing sequence.
        std::weak_ptr<TaskMarker> weak = self;
        popup.Callback = [weak]() -> Async::Task<void> {
            auto marker = weak.lock();
            if (!marker) co_return;
            co_await marker->CompleteIslandCelebration();
        };
        // A tap beside the popup does not close it. On this route the task and the island are
        // recorded only once the callback has run.
        services->signals->Fire(
            Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::LevelCompleteView>(),
                                           .Data = std::any(std::move(popup)),
                                           .OverlayClickClosesView = false,
                                           .Priority = Rewards::LevelCompleteView::DisplayPriority});
    } else {
        co_await CompleteIslandCelebration();
    }
}

Async::Task<void> TaskMarker::CompleteIslandCelebration() {
    auto self = SelfRef<TaskMarker>().Lock();
    auto services = services_;
    // Needed again after the popup, for which input had been handed back; on the direct route it
    // was still off.
    SetUiInput(false);
    co_await services->scheduler->Delay(1.0);
    if (auto* camera = CelebrationCamera.Get()) camera->SetActive(false);
    co_await services->scheduler->Delay(1.0);
    // The banner was already cleared if the popup was shown; on the direct route it stays up until
    // here.
    if (victory_) victory_->Clear();
    victory_.reset();
    // The celebration hands the player's input back, the interface's included.
    SetUiInput(true);
    // The task and the island it completes are recorded as one: a stop between the two would
    // leave the island open for ever with its last task done.
    const Data::IslandData* next = nullptr;
    {
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (services->commits) commit.emplace(services->commits->BeginCommit());
        // If the task was not recorded, the scope closes here: the island is not marked complete
        // and no visit is requested.
        if (!UpdateTaskState()) co_return;
        next = task_->RecordIslandCompleted();
    }
    // Sent after the block has closed the commit scope, so the move to the next island starts from
    // finished records. With no next island, nothing is sent.
    if (next) services->signals->FireId("VisitIslandCommand", Ui::UserInterfaceSignal{.Data = *next});
}

}  // namespace Pebblefen::Tasks
