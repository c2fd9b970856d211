#pragma once
// The world object of one island task. Its task's rules and saved progress are an IslandTask
// (IslandTask.h: when it is due, the button's requirement and progress, the draws of a
// repeatable task, each reward granted once, the record of a completion); the marker shows them:
// it switches its object on and off as the task's activation check says, restores the finished
// look of a completed task at load, keeps its floating button current once a second (the first
// requirement with its progress, a pip when everything is met), opens the task's window when
// tapped, and runs the completion: the rewards one by one, the completion dialog, the completion
// triggers, the area's completion, the record of it and the island's celebration. It fires the
// task's signals.
//
// Identity: its task id is the task data's name; its marker identifier is the scene's name, ":"
// and the object's path in the scene. The saved task record keys everything by these.
//
// A marker is made inert by its scene (nothing is injected there); the island's install finds
// every marker of the scene, injects it and creates it (Created), which registers it with the
// task registry; the registry starts all markers of the island at once (StartInternal).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "data/records/BuildingStage.h"
#include "framework/core/IntervalTimers.h"
#include "platform/async/Task.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "tasks/IFocusTarget.h"
#include "tasks/TaskTarget.h"
#include "tasks/TaskTriggerTarget.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class TimelinePlayer;
}

namespace Pebblefen::Tasks {

class IslandTask;
class TaskData;
class TaskMarkerButton;
class TaskMarkerServices;
class VictoryEffect;

class TaskMarker : public Engine::Component, public IFocusTarget {
public:
    // The task's requirements met at the last check changed (positions of the met ones).
    struct TaskHasMetRequirementsChanged {
        std::string TaskId;
        TaskMarker* Marker = nullptr;
    };
    // The task was enabled.
    struct TaskIsActiveSignal {
        std::string Name;  // the task id
    };
    // At load, for each completed task.
    struct TaskCompletedStartSignal {
        std::shared_ptr<TaskData> Data;
    };
    // The completion's animations ended; every marker checks its activation again.
    struct TaskAnimationsCompletedSignal {
        std::shared_ptr<TaskData> Data;
    };
    // The completion's sequence has run to its end (its timelines, when it has any, are done).
    struct CompletionEndedSignal {
        std::string TaskId;
    };
    // The completion has been saved.
    struct TaskStateCompletedSignal {
        std::string TaskId;
    };
    // One second after the completion was saved; also (with an empty task id) after a dialog
    // activated or deactivated a task, or an area was completed.
    struct TaskCompletedSignal {
        std::string TaskId;  // empty: no task
    };

    TaskMarker();
    ~TaskMarker() override;

    // ---- Scene values ----
    bool UseMarkerIdentifier = false;
    std::string TaskDataId;  // the task id of the story data (the file's "TaskData")
    bool HideTaskMarker = false;
    Engine::Ref<Engine::GameObject> NavPoint;
    Engine::Ref<Engine::GameObject> CelebrationCamera;
    // The task's completion timeline and the others played with it (optional): they play when
    // the task completes, and a load after it finds them at their last frame.
    Engine::Ref<Engine::TimelinePlayer> director;
    std::vector<Engine::Ref<Engine::TimelinePlayer>> otherDirectors;
    // Told when the task is enabled.
    std::vector<Engine::Ref<TaskTriggerTarget>> activationTriggers;
    // Run when the task completes, one after another (completion, then the others).
    std::vector<Engine::Ref<TaskTriggerTarget>> completionTriggers;
    std::vector<Engine::Ref<TaskTriggerTarget>> otherTriggers;
    // A building task: its completion gives TargetBuilding the stage TargetStage.
    bool IsBuildingTask = false;
    // The task of a world object that is no story event (an item cache): registered without the
    // story's check and started as it comes.
    bool IsWorldTask = false;
    Engine::Ref<TaskTarget> TargetBuilding;
    Data::BuildingStage TargetStage = Data::BuildingStage::Completed;

    // Injection (the island's install does it): finds the button, hears the board's record and
    // the one-second tick.
    void Construct(std::shared_ptr<TaskMarkerServices> services);
    // Creation: the position override, then registration (or switched off when the task's area
    // is not in the story).
    void Created();
    void OnDestroy() override;
    void Update() override;
    // Stops hearing the game and leaves the registry (when its island goes, or it is destroyed).
    void Release();

    // ---- Identity ----
    const std::shared_ptr<TaskData>& Data() const { return data_; }
    // The task id.
    const std::string& Identifier() const override;
    const std::string& MarkerIdentifier();
    TaskMarkerButton* Button() const;
    Engine::Vec2 FocusPosition() const override;

    // ---- State ----
    bool IsCompleted() const;
    bool ArePrerequisitesMet() const;
    bool NeedsActivation() const;
    bool IsCooldownExpired() const;
    bool TaskActive() const;
    bool HasAllRequirements() const;
    float CostMultiplier() const;
    int ShippedCoinCost() const;

    // Appends the task id to the activated tasks and saves.
    void ActivateTask();
    // The task's window (or, without requirements, the completion at once).
    Async::Task<void> ShowTaskView();
    virtual void Click();
    // The start at load, run by the registry when the island's markers start.
    void StartInternal();
    // Every second and on a change of the board: the button and the met-requirements signal.
    virtual void UpdateSelf();
    virtual void EnableTask();
    virtual void DisableTask();
    // When the story says to place the player for this task, the fox goes 2.2 units below the
    // task's navigation point (the marker itself without one).
    virtual void MovePlayerToTask();
    static constexpr float kPlayerBelowTask = 2.2f;
    void CheckActivationStatus(bool instantCamera);
    // The camera to the task (2.2 units below the marker): at once, or gliding there in 0.75 s.
    // The distance it had to go, across and up.
    static constexpr float kCameraBelowTask = 2.2f;
    static constexpr float kCameraSeconds = 0.75f;
    float ScrollCameraToTask(std::string_view reason, bool instant);
    // The same, then waiting for the glide when it has some way to go.
    Async::Task<void> WaitForCamera(std::string reason, bool instant);

    // ---- Completion ----
    // Grants reward `index` of the task once ever per completion (flags in the task record).
    void AnimateAndGrantReward(int index, Engine::Vec2 fromPosition);
    // The completion sequence. `collectRewards` matters only for a task that completes the island.
    virtual Async::Task<void> Complete(bool collectRewards);
    // Consumes the requirements and records the completion; false (nothing consumed, nothing
    // recorded) when the requirements are no longer there.
    bool UpdateTaskState();
    // Records the completion; the completion count under the task id.
    int UpdateCompleted();
    // The rewards as a popup shows them (an empty building upgrade becomes the next recipe).
    std::vector<Data::RewardData> ProcessRewards(const std::vector<Data::RewardData>& rewards) const;
    Async::Task<void> TriggerIslandCelebration(bool collectRewards);
    Async::Task<void> CompleteIslandCelebration();

    // Draws new requirement levels and reward amounts (repeatable tasks) and loads them.
    void DrawRequirements();
    void DrawRewards();
    void LoadRequirements();
    void LoadRewards();

protected:
    void UpdateEverySecond();
    void SetTaskMarkerButtonRequirements();
    void OnTaskAnimationsCompleted();
    void SetButtonShown(bool shown);
    void SetTappable(bool tappable);
    std::vector<TaskTriggerTarget*> Triggers() const;
    Async::Task<void> SendTaskComplete(std::shared_ptr<TaskData> data);
    void SetUiInput(bool enabled);
    // The task timeline is playing (not yet at its end).
    bool DirectorPlaying() const;
    // Every timeline of the task at its last frame, at once.
    void TimelinesToEnd();
    // After a completion: waits for the timelines' ends, then reports the completion's end.
    Async::Task<void> TriggerAnimationCompleteActions(std::shared_ptr<Di::SignalBus> signals);

    std::shared_ptr<TaskMarkerServices> services_;
    std::shared_ptr<TaskData> data_;
    Engine::Ref<TaskMarkerButton> button_;
    std::unique_ptr<IslandTask> task_;  // none for a task the story data lacks
    std::string cachedIdentifier_;
    bool hasGameData_ = false;
    bool started_ = false;
    bool registered_ = false;
    std::uint64_t gridListener_ = 0;
    Framework::Core::IntervalTimers::ListenerId secondListener_ = 0;
    std::uint64_t clickListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
    Engine::Ref<Engine::Component> disabledInput_;  // the interface's event system while switched off
    std::shared_ptr<VictoryEffect> victory_;        // the island's banner while it celebrates
};

}  // namespace Pebblefen::Tasks
