// The shipped story against the producer check at each world load, which counts every producer
// a task's rewards name once: a one-shot producer given by a task would be missing once used up
// and given back for ever, and a repeatable task's producer would be counted once however often
// it paid. So no task rewards a one-shot producer and no repeatable task rewards any producer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogWorld.h"
#include "data/DataFileSource.h"
#include "data/StoryDataAsset.h"
#include "data/TileConfigData.h"
#include "tasks/TaskData.h"

namespace {

using namespace Pebblefen;

TEST(ContentCheck, NoTaskRewardsAOneShotProducerAndNoRepeatableTaskAnyProducer) {
    const Data::DataLoader& definitions = DialogTest::ShippedDefinitions();
    Data::FolderDataFileSource files{PF_CONTENT_DIR};
    const auto story = Data::StoryDataAsset::Load(files, definitions);
    const Data::TileConfigData& config = definitions.TileConfig();
    std::vector<std::string> faults;
    int producerRewards = 0;
    for (const Data::StoryEvent* event : story.StoryEvents()) {
        const Tasks::TaskData task(event->Task);
        for (const Data::RewardData& reward : event->Task.TaskRewards) {
            if (reward.Type != Data::RewardType::Tile) continue;
            Data::TileType type = Data::TileType::None;
            if (!Data::TryParse(reward.Value, type) || !config.HasLevel(type, reward.Level)) continue;
            const auto& producer = config.GetTileData(type, reward.Level).Producer;
            if (!producer) continue;
            ++producerRewards;
            const std::string where = event->TaskId() + " rewards " + reward.Value + " " + std::to_string(reward.Level);
            if (!producer->IsRechargable) faults.push_back(where + ", a one-shot producer");
            if (task.IsRepeatable) faults.push_back(where + " from a repeatable task");
        }
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    EXPECT_GT(producerRewards, 0) << "the story gives producers through its tasks";
}

}  // namespace
