#pragma once
// One island task's rules over the saved task record, with no scene object: whether it is done,
// due, waiting for its activation or cooling down; what its floating button shows; the draws of
// a repeatable task; each reward granted once per completion; the record of a completion and of
// the island a task completes. Its task marker (TaskMarker) shows it in the world and runs the
// sequences around it; the task itself fires no signal and touches no scene object.
//
//   IslandTask task(services, data, "GameHub:World/Tasks/Bridge", false);
//   if (auto count = task.RecordCompletion()) task.SendCompleted(*count);
//
// Keys: the task id (the task data's name) and the marker identifier (the scene's name, ":" and
// the marker's path in it); the saved task record keys everything by these.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TaskRequirement.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "rewards/RewardSet.h"

namespace Engine {
class IRandomSource;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
struct AdventureConfig;
class CraftingState;
class GameData;
class IStoryDataLoader;
struct IslandData;
class MergeGridState;
class PlayerState;
class TaskRequirementOverrideData;
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Orders {
class IRequirementsChecker;
class IRequirementsProcessor;
}  // namespace Pebblefen::Orders
namespace Pebblefen::Rewards {
class RewardGranter;
class RewardLanding;
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Tasks {

class StoryDataCache;
class TaskData;
class TaskProgressionTracker;
class TaskRegistry;

class IslandTask {
public:
    template <class T>
    using Record = std::shared_ptr<Framework::Data::ISaveManager<T>>;

    // What the rules read and write (a struct keeps the constructor readable).
    struct Services {
        Record<Data::TaskState> taskState;
        Record<Data::PlayerState> playerState;
        Record<Data::CraftingState> craftingState;
        Record<Data::MergeGridState> gridState;
        std::shared_ptr<TaskRegistry> registry;
        std::shared_ptr<TaskProgressionTracker> progression;
        std::shared_ptr<StoryDataCache> storyCache;
        std::shared_ptr<Data::IStoryDataLoader> story;
        std::shared_ptr<Orders::IRequirementsChecker> checker;
        std::shared_ptr<Orders::IRequirementsProcessor> processor;
        Di::All<Rewards::RewardGranter> granters;
        std::shared_ptr<Data::GameData> gameData;
        std::shared_ptr<Engine::IRandomSource> random;
        std::shared_ptr<Rewards::RewardLedger> ledger;
        std::shared_ptr<Rewards::RewardLanding> landing;
        std::shared_ptr<Core::ISendAnalyticsCommand> analytics;
        std::shared_ptr<Framework::Core::ITimeProvider> time;
        Di::Optional<Data::TaskRequirementOverrideData> overrides;
        Di::Optional<Data::AdventureConfig> adventures;
        Di::Optional<Framework::Data::ISaveCommits> commits;
    };

    // What the activation check does with the marker.
    enum class Activation {
        Disable,    // waits for its activation, or its prerequisites are not met
        Completed,  // done: the marker goes
        Enable,     // due now: the marker shows
        Unchanged,  // shown already, cooling down, or its area is not in the story yet
    };
    struct ActivationFacts {
        bool RequiresActivation = false;
        bool Activated = false;  // its id is among the activated tasks
        bool Completed = false;
        bool PrerequisitesMet = false;
        bool CooldownExpired = false;
        bool Shown = false;  // the marker's object is active
        bool AreaInStory = false;
    };
    // A repeatable task's saved draw at the start.
    enum class SavedDraw {
        Load,  // the saved draw fits the task: it is used
        Draw,  // none, or one that no longer fits, of a task that draws: a new one
        Keep,  // the task's own list stays
    };
    // A reward granted now, with the granter that paid it (whose place the picture flies to).
    struct GrantedReward {
        Data::RewardData Reward;
        Rewards::RewardGranter* Granter = nullptr;
    };

    IslandTask(Services services, std::shared_ptr<TaskData> data, std::string markerIdentifier,
               bool useMarkerIdentifier);

    const std::shared_ptr<TaskData>& Data() const { return data_; }
    const std::string& Identifier() const;
    const std::string& MarkerIdentifier() const { return markerIdentifier_; }

    // ---- State ----
    bool IsCompleted() const;
    bool ArePrerequisitesMet() const;
    bool NeedsActivation() const;
    bool IsCooldownExpired() const;
    // The task's area is in the story, or it names none.
    bool IsAreaInStory() const;
    bool HasAllRequirements() const;
    float CostMultiplier() const;
    int ShippedCoinCost() const;
    // Appends the task id to the activated tasks and saves.
    void ActivateTask();

    // ---- Showing ----
    static Activation DecideActivation(const ActivationFacts& facts);
    Activation CheckActivation(bool shown) const;
    // The requirement the button shows: the task's first, kept until it is picked again; false
    // (logged) for a task without requirements, which keeps the one picked before.
    bool PickButtonRequirement();
    const std::optional<Data::TaskRequirement>& ButtonRequirement() const { return buttonRequirement_; }
    // "have/needed" of the button's requirement, capped at what is needed; none without one.
    std::optional<std::string> ButtonProgress() const;
    // Digits grouped by thousands ("1,250/1,500").
    static std::string ProgressText(long long have, long long needed);
    // Positions of the requirements met now.
    std::vector<int> RequirementsMet() const;
    bool AreAllMet(const std::vector<int>& met) const;
    // Whether the met requirements changed since they were last reported; a change is reported
    // only while the button shows, so a hidden button reports it once it shows.
    bool ReportRequirementsMet(const std::vector<int>& met, bool buttonShown);
    // A requirement's picture, empty while it loads (`onLoaded` gets it then).
    std::string Icon(const Data::TaskRequirement& requirement,
                     std::function<void(const std::string&)> onLoaded = {}) const;
    int CurrentCount(const Data::TaskRequirement& requirement) const;
    // The portrait of the task's window: its story event's, else the game's default.
    std::string Portrait() const;

    // ---- Repeatable tasks ----
    static SavedDraw RestoreRule(bool saved, std::size_t savedCount, std::size_t designedCount, bool randomize);
    SavedDraw RequirementsAtStart() const;
    SavedDraw RewardsAtStart() const;
    // Draws new requirement levels and reward amounts and saves them; loads the saved ones.
    void DrawRequirements();
    void DrawRewards();
    void LoadRequirements();
    void LoadRewards();

    // ---- Completion ----
    // Reward `index` granted once per completion (its flag in the task record, written with the
    // claim on the ledger's row under "task:{id}:{completions}:{index}" and the grant in one
    // commit); none when it was granted before or there is no such reward. Throws for a reward
    // type no granter handles.
    std::optional<GrantedReward> GrantReward(int index);
    // One more of the task's set done; whether the set is complete now.
    bool AdvanceSetProgress();
    bool IsSetCompleted() const;
    // Consumes the requirements and records the completion in one write; the completion count,
    // or none (nothing consumed or recorded, the set's progress taken back) when the requirements
    // are no longer there. A grid task only records: its board's completion took its items.
    std::optional<int> RecordCompletion();
    // Records the completion; the completion count under the task id.
    int UpdateCompleted();
    void SendCompleted(int count);
    // The rewards as a popup shows them (an empty building upgrade becomes the next recipe).
    std::vector<Data::RewardData> ProcessRewards(const std::vector<Data::RewardData>& rewards) const;
    // The island's reward popup set (its title is the caller's), granted under IslandClaimKey.
    Rewards::RewardSet IslandRewards() const;
    std::optional<std::string> IslandClaimKey() const;
    // Records the island the player is on as completed and asks crafting to refresh; the island
    // to visit next (the first), none without islands.
    const Data::IslandData* RecordIslandCompleted();
    // The name of the island the player is on (empty without islands).
    std::string CurrentIslandName() const;

private:
    bool Contains(const std::vector<std::string>& list) const;

    Services s_;
    std::shared_ptr<TaskData> data_;
    std::string markerIdentifier_;
    bool useMarkerIdentifier_ = false;
    std::optional<Data::TaskRequirement> buttonRequirement_;
    std::vector<int> reportedRequirementsMet_;
};

}  // namespace Pebblefen::Tasks
