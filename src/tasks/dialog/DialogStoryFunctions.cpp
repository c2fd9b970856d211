/*
 * Connects the functions a story can call to the game's tasks, items, rewards and shops. Bind
 * registers one closure per name; each reads its arguments and calls a method here or TaskEval.
 * Queries hand a value back to the story, while commands return nothing and act through signals,
 * saved task state, granters or the scheduler. Bad arguments and missing granters surface as
 * exceptions for whoever runs the story. Opening a shop is the one deferred command: it is only
 * noted, and the caller collects it with TakeShopRequest after the story's step.
 */
#include "tasks/dialog/DialogStoryFunctions.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>

#include "board/MergeGridCountCache.h"
#include "data/BuildingId.h"
#include "data/DataLoader.h"
#include "data/TileType.h"
#include "data/records/MergeGridState.h"
#include "data/records/TaskState.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/story/InkStory.h"
#include "rewards/IResearchAwards.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardItemCommand.h"
#include "tasks/ITaggedObjects.h"
#include "tasks/TaskMarker.h"
#include "tasks/dialog/TaskEval.h"

namespace Pebblefen::Tasks {

namespace {

using ::Story::InkValue;
using Args = std::span<const InkValue>;

// The function name serves only the error text, so a failure tells which story call had the wrong
// item.
Data::TileType ParseTileType(const std::string& name, const char* function) {
    Data::TileType type;
    if (!Data::TryParse(name, type))
        throw std::invalid_argument(std::string(function) + ": no item type named '" + name + "'");
    return type;
}

// The index counts from zero but the message from one: a missing index 1 is reported as argument
// 2.
int ArgInt(Args args, std::size_t i, const char* function) {
    if (args.size() <= i)
        throw std::invalid_argument(std::string(function) + ": missing argument " + std::to_string(i + 1));
    return static_cast<int>(args[i].AsInt());
}

// Returns a reference, not a copy, so use the text only during the call that supplied the
// arguments.
const std::string& ArgText(Args args, std::size_t i, const char* function) {
    if (args.size() <= i)
        throw std::invalid_argument(std::string(function) + ": missing argument " + std::to_string(i + 1));
    return args[i].AsString();
}

}  // namespace

DialogStoryFunctions::DialogStoryFunctions(Services services, std::function<std::string()> dialogName)
    : s_(std::move(services)), dialogName_(std::move(dialogName)) {}

// Reading clears the request, so each one is handed out once and a second call returns nothing.
std::optional<int> DialogStoryFunctions::TakeShopRequest() {
    auto shop = shopRequest_;
    shopRequest_.reset();
    return shop;
}

void DialogStoryFunctions::Bind(::Story::InkStory& story) {
    // The story's closures hold only a weak reference and so do not keep this object alive.
    // weak_from_this needs a shared_ptr owner, so Bind cannot work from the constructor.
    std::weak_ptr<DialogStoryFunctions> weak = weak_from_this();
    auto bind = [&](const char* name, auto body) {
        story.BindExternalFunction(name, [weak, body](Args args) -> std::optional<InkValue> {
            // The lock keeps the object alive for the length of the call. Once it is gone, a bound
            // function does nothing and returns no value.
            auto self = weak.lock();
            if (!self) return std::nullopt;
            return body(*self, args);
        });
    };
    using F = DialogStoryFunctions;
    bind("openShop", [](F& f, Args a) -> std::optional<InkValue> {
        f.OpenShop(ArgText(a, 0, "openShop"));
        return std::nullopt;
    });
    bind("giveItem", [](F& f, Args a) -> std::optional<InkValue> {
        f.GiveItem(ArgText(a, 0, "giveItem"), ArgInt(a, 1, "giveItem"));
        return std::nullopt;
    });
    bind("hasItem", [](F& f, Args a) -> std::optional<InkValue> {
        return InkValue::Bool(f.HasItem(ArgText(a, 0, "hasItem"), ArgInt(a, 1, "hasItem")));
    });
    bind("activateTask", [](F& f, Args a) -> std::optional<InkValue> {
        f.ActivateTask(ArgText(a, 0, "activateTask"));
        return std::nullopt;
    });
    bind("deactivateTask", [](F& f, Args a) -> std::optional<InkValue> {
        f.DeactivateTask(ArgText(a, 0, "deactivateTask"));
        return std::nullopt;
    });
    bind("isTaskCompleted", [](F& f, Args a) -> std::optional<InkValue> {
        // The three task queries go straight to TaskEval and change nothing here.
        return InkValue::Bool(f.s_.taskEval->IsCompleted(ArgText(a, 0, "isTaskCompleted")));
    });
    bind("isTaskActive", [](F& f, Args a) -> std::optional<InkValue> {
        return InkValue::Bool(f.s_.taskEval->IsActive(ArgText(a, 0, "isTaskActive")));
    });
    bind("taskCount", [](F& f, Args a) -> std::optional<InkValue> {
        return InkValue::Int(f.s_.taskEval->Count(ArgText(a, 0, "taskCount")));
    });
    bind("giveResearch", [](F& f, Args a) -> std::optional<InkValue> {
        f.GiveResearch(ArgInt(a, 0, "giveResearch"));
        return std::nullopt;
    });
    bind("giveTome", [](F& f, Args a) -> std::optional<InkValue> {
        f.GiveTome(ArgText(a, 0, "giveTome"));
        return std::nullopt;
    });
    bind("completeTask", [](F& f, Args a) -> std::optional<InkValue> {
        f.CompleteTask(ArgText(a, 0, "completeTask"));
        return std::nullopt;
    });
    bind("giveRecipe", [](F& f, Args a) -> std::optional<InkValue> {
        f.GiveRecipe(ArgText(a, 0, "giveRecipe"), ArgText(a, 1, "giveRecipe"));
        return std::nullopt;
    });
}

// The name is checked at once, so a wrong one fails at the story line that used it and leaves an
// earlier request in place. There is a single slot: a second valid call before TakeShopRequest
// replaces the first.
void DialogStoryFunctions::OpenShop(const std::string& shopId) {
    Data::BuildingId building;
    if (!Data::TryParse(shopId, building)) throw std::invalid_argument("openShop: no shop named '" + shopId + "'");
    // The dialog ends where this line stands, once the story has finished its step.
    shopRequest_ = static_cast<int>(building);
}

void DialogStoryFunctions::GiveItem(const std::string& type, int level) {
    const Data::TileType tile = ParseTileType(type, "giveItem");
    // An item the definitions do not have at that level is refused before anything is queued.
    if (s_.definitions) {
        // The lookup is made only for its exception; the result is dropped. out_of_range is
        // rethrown with the item and level in the message, and without definitions the check is
        // skipped.
        try {
            (void)s_.definitions->TileConfig().GetTileData(tile, level);
        } catch (const std::out_of_range&) {
            throw std::invalid_argument("giveItem: " + type + " has no level " + std::to_string(level));
        }
    }
    // The item is handed over by signal; this method writes to no grid or inventory itself.
    s_.signals->Fire(
        Rewards::RewardItemCommand::RewardItemSignal{.Type = tile, .Level = level, .ShowFancyUnlock = true});
}

// Looks in three places and stops at the first hit: the count cache, the reward queue of the
// InventoryKey grid, and the merge inventory. The last two need the exact level, so a level 3 item
// does not answer for level 2.
bool DialogStoryFunctions::HasItem(const std::string& type, int level) const {
    const Data::TileType tile = ParseTileType(type, "hasItem");
    if (s_.grid && s_.grid->GetAvailableCount(tile, level) > 0) return true;
    // With no grid record, the count cache alone decides.
    if (!s_.gridState) return false;
    auto& record = s_.gridState->Data();
    // find is used so that asking about an item never adds an empty grid to the saved record.
    if (auto it = record.Grids.find(Data::MergeGridState::InventoryKey); it != record.Grids.end())
        for (const auto& item : it->second.RewardQueue)
            if (item.Type == tile && item.Level == level) return true;
    for (const auto& item : record.MergeInventoryState.Contents)
        if (item.Type == tile && item.Level == level) return true;
    return false;
}

// The id is appended without looking for an earlier entry, so activating twice lists it twice, and
// DeactivateTask removes one entry per call.
void DialogStoryFunctions::ActivateTask(const std::string& taskId) {
    s_.taskState->Data().ActivatedTasks.push_back(taskId);
    // Saved before the signal, so listeners react to a state already handed to the save. The
    // signal goes out on activation and deactivation too, so it does not prove that a task was
    // completed.
    s_.taskState->ForceSave();
    s_.signals->Fire(TaskMarker::TaskCompletedSignal{});
}

// An id that is not listed removes nothing, yet the save and the signal still follow.
void DialogStoryFunctions::DeactivateTask(const std::string& taskId) {
    auto& activated = s_.taskState->Data().ActivatedTasks;
    if (auto it = std::find(activated.begin(), activated.end(), taskId); it != activated.end()) activated.erase(it);
    s_.taskState->ForceSave();
    s_.signals->Fire(TaskMarker::TaskCompletedSignal{});
}

// The first granter that handles the type wins, and null means there is none. The pointer is
// borrowed from the granter list and must not be deleted.
Rewards::RewardGranter* DialogStoryFunctions::GranterFor(int rewardType) const {
    for (const auto& granter : s_.granters)
        if (static_cast<int>(granter->HandlesType()) == rewardType) return granter.get();
    return nullptr;
}

void DialogStoryFunctions::GiveResearch(int amount) {
    Data::RewardData reward;
    reward.Type = Data::RewardType::Research;
    // Rewards carry their value as text, so an amount of 5 travels as "5".
    reward.Value = std::to_string(amount);
    auto* granter = GranterFor(static_cast<int>(Data::RewardType::Research));
    if (!granter) throw std::logic_error("giveResearch: no granter of research");
    granter->GrantParticleReward(reward, {0, 0}, "TaskReward");
}

void DialogStoryFunctions::GiveTome(const std::string& tomeId) {
    // Received with the "New Tome" popup, as a story's gift.
    if (!s_.research) throw std::logic_error("giveTome: no research to give '" + tomeId + "' to");
    s_.research->GiveTome(tomeId, true);
}

void DialogStoryFunctions::CompleteTask(const std::string& tag) {
    // A missing lookup service, an unknown tag and an object without a TaskMarker all end in a
    // null marker and so in the same error.
    Engine::GameObject* tagged = s_.taggedObjects ? s_.taggedObjects->FindWithTag(tag) : nullptr;
    auto marker = tagged ? tagged->GetComponentShared<TaskMarker>() : nullptr;
    if (!marker) throw std::invalid_argument("completeTask: no task carries the tag '" + tag + "'");
    // Completion is handed to the scheduler and not waited for, so the story lines that follow
    // cannot count on the task being finished.
    s_.scheduler->Start(marker->Complete(false), marker, "TaskMarker.Complete");
}

// The building travels in Name and the recipe in Value. Neither is checked here; only a missing
// granter is refused.
void DialogStoryFunctions::GiveRecipe(const std::string& building, const std::string& recipe) {
    Data::RewardData reward;
    reward.Name = building;
    reward.Type = Data::RewardType::BuildingUpgrade;
    reward.Value = recipe;
    auto* granter = GranterFor(static_cast<int>(Data::RewardType::BuildingUpgrade));
    if (!granter) throw std::logic_error("giveRecipe: no granter of building upgrades");
    granter->GrantFancyReward(reward, {}, "DialogReward", "None", {}, {});
}

}  // namespace Pebblefen::Tasks
