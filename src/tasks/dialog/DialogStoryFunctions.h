#pragma once
// The game's functions the dialog story calls, bound in this order: openShop, giveItem, hasItem,
// activateTask, deactivateTask, isTaskCompleted, isTaskActive, taskCount, giveResearch, giveTome,
// completeTask, giveRecipe. Each checks the names it is given (items, shops, task tags) and throws
// for a wrong one; the dialog player logs it and ends the dialog. A shop the story opens is only
// noted here: the player ends the dialog where the line stands and opens the shop a little later.
//
//   functions->Bind(story);          // once the story is loaded
//   story.Continue();                // may call them
//   if (auto shop = functions->TakeShopRequest()) ...
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}  // namespace Async
namespace Di {
class SignalBus;
}  // namespace Di
namespace Story {
class InkStory;
}  // namespace Story
namespace Pebblefen::Data {
class IDataLoader;
class MergeGridState;
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Board {
class MergeGridCountCache;
}  // namespace Pebblefen::Board
namespace Pebblefen::Rewards {
class IResearchAwards;
class RewardGranter;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Tasks {

class ITaggedObjects;
class TaskEval;

class DialogStoryFunctions : public std::enable_shared_from_this<DialogStoryFunctions> {
public:
    static constexpr const char* Names[] = {"openShop",       "giveItem",        "hasItem",      "activateTask",
                                            "deactivateTask", "isTaskCompleted", "isTaskActive", "taskCount",
                                            "giveResearch",   "giveTome",        "completeTask", "giveRecipe"};

    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using GridRecord = Framework::Data::ISaveManager<Data::MergeGridState>;
    struct Services {
        std::shared_ptr<TaskEval> taskEval;
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<TaskRecord> taskState;
        std::shared_ptr<Async::Scheduler> scheduler;
        Di::Optional<GridRecord> gridState;
        Di::Optional<Board::MergeGridCountCache> grid;
        Di::Optional<Data::IDataLoader> definitions;
        Di::All<Rewards::RewardGranter> granters;
        Di::Optional<ITaggedObjects> taggedObjects;       // where completeTask finds the tagged task
        Di::Optional<Rewards::IResearchAwards> research;  // where giveTome puts the tome
    };

    // `dialogName` names the running dialog in what the functions log.
    DialogStoryFunctions(Services services, std::function<std::string()> dialogName);

    // Binds every function into the story; one called after these functions are gone does
    // nothing and answers the neutral value.
    void Bind(::Story::InkStory& story);

    // The shop the story asked for in the running step, taken once.
    std::optional<int> TakeShopRequest();
    void ClearShopRequest() { shopRequest_.reset(); }

    // ---- The functions ----
    void OpenShop(const std::string& shopId);
    // Queues the item on the board with the received-item splash; an unknown item, or a level its
    // chain lacks, is refused before anything is queued.
    void GiveItem(const std::string& type, int level);
    // On the board, in its reward queue or in storage.
    bool HasItem(const std::string& type, int level) const;
    // Each change is saved and announced as a task change with no task.
    void ActivateTask(const std::string& taskId);
    void DeactivateTask(const std::string& taskId);
    void GiveResearch(int amount);
    void GiveTome(const std::string& tomeId);
    // Completes the task marker the scene tags with `tag`, without its rewards' popup.
    void CompleteTask(const std::string& tag);
    void GiveRecipe(const std::string& building, const std::string& recipe);

private:
    Rewards::RewardGranter* GranterFor(int rewardType) const;

    Services s_;
    std::function<std::string()> dialogName_;
    std::optional<int> shopRequest_;
};

}  // namespace Pebblefen::Tasks
