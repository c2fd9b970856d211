/*
 * Gathers figures from four other records into a local map, which then replaces the whole stat
 * table. The task count is the size of CompletedTasksHash, which V001TaskHashFix fills, so the
 * task record has to be fixed before this runs; depending on its save manager ensures that.
 */
#include "data/fixes/V001PlayerStatsFix.h"

#include <map>
#include <string>
#include <utility>

namespace Pebblefen::Data {

V001PlayerStatsFix::V001PlayerStatsFix(
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> playerState,
    std::shared_ptr<Framework::Data::ISaveManager<TaskState>> taskState,
    std::shared_ptr<Framework::Data::ISaveManager<MergeGridState>> mergeGridState,
    std::shared_ptr<Framework::Data::ISaveManager<CollectionState>> collectionState)
    : playerState_(std::move(playerState)),
      taskState_(std::move(taskState)),
      mergeGridState_(std::move(mergeGridState)),
      collectionState_(std::move(collectionState)) {}

void V001PlayerStatsFix::Apply(PlayerStats& data) {
    std::map<std::string, double> stats;
    stats["PlayerFriendsServed"] = playerState_->Data().SocialAnimationPlays;
    stats["PlayerTasksCompleted"] = static_cast<double>(taskState_->Data().CompletedTasksHash.size());
    stats["PlayerMergeCount"] = mergeGridState_->Data().MergeCount;
    const CollectionState& collections = collectionState_->Data();
    // emplace never overwrites a stat that is there already.
    if (collections.CompletedCollections)
        for (const auto& id : *collections.CompletedCollections) stats.emplace("Collection_Complete_" + id, 1.0);
    // Either collection list may be absent and then adds nothing. A collection in both lists gets
    // two stats of 1: id X gives Collection_Complete_X and Collection_Intro_X.
    if (collections.IntroducedCollections)
        for (const auto& id : *collections.IntroducedCollections) stats.emplace("Collection_Intro_" + id, 1.0);
    data.Stats = std::move(stats);
}

}  // namespace Pebblefen::Data
