/*
 * Lists the producers the task records account for and those the saved grid holds, reduces each
 * list to one sum per type, and turns the differences into missing and surplus levels. Validate
 * sends these to analytics and passes them to Repair when the setting allows it. Gathering and
 * comparing only read the records; Repair is the step that changes the board, the storage or the
 * reward queue. Both lists must be filtered by the same idea of a producer chain, or the sums
 * would differ without any real loss.
 */
#include "board/ProducerValidator.h"

#include <cmath>
#include <set>
#include <string>

#include "board/MergeGrid.h"
#include "board/RewardQueueCommand.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/AreaData.h"
#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"

namespace Pebblefen::Board {

namespace {
// A chain counts when any of its levels is a producer.
bool ChainCounts(const Data::TileConfigData& config, Data::TileType type) {
    const auto* chain = config.FindChain(type);
    if (!chain) return false;
    for (const Data::TileData& level : *chain)
        if (level.Producer) return true;
    return false;
}

// The asked level need not be a producer itself, or even exist: one producer level anywhere in the
// chain is enough. A low, not yet producing level therefore still counts towards the producer it
// can be merged into.
bool IsProducer(const Data::TileConfigData& config, Data::TileType type, int level) {
    if (config.HasLevel(type, level) && config.GetTileData(type, level).Producer) return true;
    return ChainCounts(config, type);
}

// The (type, level) a reward gives when it is a producer tile.
std::optional<ProducerValidator::Producer> ProducerOf(const Data::TileConfigData& config,
                                                      const Data::RewardData& reward) {
    // Rewards that aren't tiles, values that name no tile type and the type None all end as
    // nullopt, so callers can pass in any reward unchecked.
    if (reward.Type != Data::RewardType::Tile) return std::nullopt;
    Data::TileType type = Data::TileType::None;
    if (!Data::TryParse(reward.Value, type) || type == Data::TileType::None) return std::nullopt;
    if (!IsProducer(config, type, reward.Level)) return std::nullopt;
    return ProducerValidator::Producer{type, reward.Level};
}
}  // namespace

ProducerValidator::ProducerValidator(std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                                     std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                                     std::shared_ptr<Data::IDataLoader> dataLoader,
                                     Di::Optional<Data::IStoryDataLoader> story,
                                     std::shared_ptr<Later<MergeGrid>> board,
                                     std::shared_ptr<RewardQueueCommand> rewardQueue,
                                     std::shared_ptr<Core::IServerSettings> settings,
                                     std::shared_ptr<Core::ISendAnalyticsCommand> analytics)
    : gridState_(std::move(gridState)),
      taskState_(std::move(taskState)),
      dataLoader_(std::move(dataLoader)),
      story_(story.Shared()),
      board_(std::move(board)),
      rewardQueue_(std::move(rewardQueue)),
      settings_(std::move(settings)),
      analytics_(std::move(analytics)) {}

void ProducerValidator::Initialize() {
    if (story_)
        Validate();
    else
        Engine::Log::Info("Producer check skipped: no story data");
    // Set on the skipped path too, so HasValidated says that this step is over, not that a
    // comparison took place.
    hasValidated_ = true;
}

const std::vector<ProducerValidator::Producer>& ProducerValidator::StartingProducers() {
    // ProducerCoffee appears twice on purpose of the sum: two items of level 0 give 1 + 1 = 2, the
    // same as one of level 1. Removing the repeat would lower the earned sum by 1.
    static const std::vector<Producer> starting{{Data::TileType::ProducerCoffee, 0},
                                                {Data::TileType::ProducerCoffee, 0},
                                                {Data::TileType::ProducerBaking, 0},
                                                {Data::TileType::ProducerGroceries, 0},
                                                {Data::TileType::ProducerCacao, 0}};
    return starting;
}

std::vector<ProducerValidator::Producer> ProducerValidator::Earned() const {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    std::map<std::string, const Data::StoryTaskDefinition*> tasks;
    // The map points into the story's own events and is used only within this call. Should two
    // events share a task id, emplace keeps the first.
    if (story_)
        for (const Data::StoryEvent* event : story_->StoryEvents()) tasks.emplace(event->TaskId(), &event->Task);
    const auto& record = taskState_->Data();
    std::vector<Producer> earned;
    std::set<std::string> rewardedTasks;
    for (const auto& [name, granted] : record.TaskRewardsGranted) {
        auto it = tasks.find(name);
        if (it == tasks.end()) {
            Engine::Log::Error("Rewarded task " + name + " not found in StoryData");
            continue;
        }
        const auto& rewards = it->second->TaskRewards;
        // The granted flags run parallel to the task's rewards by index. Stopping at the shorter
        // list keeps a record valid when the two lengths differ; rewards without a flag aren't
        // counted in this pass.
        for (std::size_t i = 0; i < rewards.size() && i < granted.size(); ++i) {
            if (!granted[i]) continue;
            if (auto producer = ProducerOf(config, rewards[i])) {
                // Only a task that yielded a producer here is noted, so the second pass still
                // looks at the completed tasks that didn't.
                rewardedTasks.insert(name);
                earned.push_back(*producer);
            }
        }
    }
    for (const std::string& name : record.CompletedTasksHash) {
        // Counting a task in both passes would double its sum and show up as a missing producer.
        if (rewardedTasks.count(name)) continue;
        auto it = tasks.find(name);
        if (it == tasks.end()) {
            Engine::Log::Error("Completed task " + name + " not found in StoryData");
            continue;
        }
        // This pass has no flags to go by, so each producer among the task's rewards counts as
        // earned.
        for (const Data::RewardData& reward : it->second->TaskRewards)
            if (auto producer = ProducerOf(config, reward)) earned.push_back(*producer);
    }
    const auto& starting = StartingProducers();
    earned.insert(earned.end(), starting.begin(), starting.end());
    return earned;
}

std::vector<ProducerValidator::Producer> ProducerValidator::Owned() const {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    auto& record = gridState_->Data();
    std::vector<Producer> owned;
    auto add = [&](Data::TileType type, int level) {
        // Ordinary tiles and levels the config doesn't know are left out, matching the chain rule
        // used for the earned side.
        if (config.HasLevel(type, level) && ChainCounts(config, type)) owned.emplace_back(type, level);
    };
    for (const Data::MergeTileData& entry : record.MergeInventoryState.Contents) add(entry.Type, entry.Level);
    auto grid = record.Grids.find(Data::MergeGridState::InventoryKey);
    // A record without this grid contributes neither tiles nor a queue, which is why the iterator
    // is tested again before the queue is read.
    if (grid != record.Grids.end()) {
        for (const auto& [pos, tile] : grid->second.MergeGrid) add(tile.Type, tile.Level);
    }
    // Retired producers bypass the filter in `add`, so they count even where the config has no
    // such level.
    for (const Data::MergeTileData& entry : record.MergeInventoryState.DeprecatedProducers)
        owned.emplace_back(entry.Type, entry.Level);
    if (grid != record.Grids.end())
        for (const Data::RewardQueueItem& item : grid->second.RewardQueue) add(item.Type, item.Level);
    return owned;
}

ProducerValidator::Sums ProducerValidator::SumOf(const std::vector<Producer>& producers) {
    Sums sums;
    // A new type starts at 0 in the map. Two items of level 2 and one of level 0 give 4 + 4 + 1 =
    // 9, and so do one of level 3 and one of level 0. The clamp keeps the shift within the
    // positive range of a signed 64-bit number; a negative level counts as level 0.
    for (const auto& [type, level] : producers) sums[type] += 1LL << std::clamp(level, 0, 62);
    return sums;
}

// Needs a sum above 0, as zero has no logarithm. Compare keeps to this: it skips equal sums, drops
// the sign of a difference, and SumOf adds at least 1 for each item.
int ProducerValidator::LevelOf(long long sum) {
    return static_cast<int>(static_cast<float>(std::log2(static_cast<double>(sum))));
}

// Earned 12 against owned 4 leaves 8, so level 3 is missing; earned 8 against owned 11 leaves -3,
// so level 1 is surplus. A difference that isn't a power of two is given as its largest one only,
// and each type lands in at most one of the two maps.
ProducerValidator::Result ProducerValidator::Compare(const Sums& earned, const Sums& owned) {
    Result result;
    for (const auto& [type, earnedSum] : earned) {
        auto it = owned.find(type);
        if (it == owned.end()) {
            // With nothing owned the whole sum is missing: 6 gives level 2.
            result.Missing[type] = LevelOf(earnedSum);
            continue;
        }
        const long long d = earnedSum - it->second;
        if (d == 0) continue;
        const int level = LevelOf(d < 0 ? -d : d);
        (d < 1 ? result.Surplus : result.Missing)[type] = level;
    }
    return result;
}

ProducerValidator::Result ProducerValidator::FindMissingProducers() const {
    return Compare(SumOf(Earned()), SumOf(Owned()));
}

void ProducerValidator::Validate() {
    const Result result = FindMissingProducers();
    // The braces in the messages name the two parameters; the text is passed on as it stands, with
    // the values beside it.
    auto report = [this](const char* message, Data::TileType type, int level) {
        Framework::Core::EventParameters parameters{{"producerType", Data::ToString(type)},
                                                    {"producerLevel", std::to_string(level)}};
        analytics_->InvokeError(message, &parameters);
    };
    for (const auto& [type, level] : result.Missing)
        report("Missing Producer ({producerType},{producerLevel})", type, level);
    for (const auto& [type, level] : result.Surplus)
        report("Extra Producer ({producerType},{producerLevel})", type, level);
    // Stands after the reports, so differences are sent even when repair is off.
    if (!settings_->GetCachedValue<bool>("AutoRepairProducers")) return;
    Repair(result);
}

void ProducerValidator::Repair(const Result& result) {
    MergeGrid* board = board_->Get();
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    for (const auto& [type, level] : result.Missing) {
        // The level comes from a sum and can lie past the end of the chain: if its top level is 5,
        // two missing top items make 64, which is level 6.
        if (!config.HasLevel(type, level)) {
            Engine::Log::Error("Missing producer " + ToString(type) + " level " + std::to_string(level) +
                               " has no definition: not given back");
            continue;
        }
        // A board that cannot take it (full, or not shown) queues it.
        if (board && !board->IsFull() && board->PlaceNewTile({.Type = type, .Level = level})) continue;
        rewardQueue_->Enqueue(type, level, -1, -1, "None", 0);
    }
    if (result.Surplus.empty()) return;
    auto& contents = gridState_->Data().MergeInventoryState.Contents;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        auto it = result.Surplus.find(contents[i].Type);
        // Only an entry of exactly the computed level qualifies. For a surplus of 8, a stored
        // level 3 is taken, but two stored items of level 2 are not.
        if (it == result.Surplus.end() || it->second != contents[i].Level) continue;
        contents.erase(contents.begin() + static_cast<std::ptrdiff_t>(i));
        gridState_->ForceSave();
        // Leaving at once keeps the limit of one removal and means the loop never goes on with an
        // index shifted by the erase.
        return;
    }
    // The map is ordered by type, so with several surplus types the one with the lowest enum value
    // is picked.
    const auto& [type, level] = *result.Surplus.begin();
    if (board) board->RemoveQty(type, level, 1);
    gridState_->ForceSave();
}

}  // namespace Pebblefen::Board
