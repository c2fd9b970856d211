/*
 * Supplies the default area rewards, searches and flattens the story data, and copies its areas
 * into Areas. HasRewards looks in Areas and not in the story, so Initialize must run before it can
 * find a story area.
 */
#include "data/AreaData.h"

namespace Pebblefen::Data {

std::vector<RewardData> Area::DefaultRewards() {
    RewardData gems;
    gems.Type = RewardType::Currency;
    gems.Currency = CurrencyType::Gems;
    gems.Name = "10";
    gems.Value = "10";
    RewardData chest;
    chest.Type = RewardType::Tile;
    chest.Name = "1";
    chest.Value = "Chest";
    chest.Level = 0;
    chest.Quantity = 1;
    return {gems, chest};
}

std::vector<const StoryEvent*> IStoryDataLoader::StoryEvents() const {
    // The pointers lead into the vectors behind StoryData(), so they hold only while those vectors
    // stay unchanged.
    std::vector<const StoryEvent*> events;
    for (const auto& area : StoryData())
        for (const auto& event : area.StoryEvents) events.push_back(&event);
    return events;
}

bool IStoryDataLoader::HasArea(const std::string& areaLabel) const {
    for (const auto& area : StoryData())
        if (area.AreaLabel == areaLabel) return true;
    return false;
}

void AreaData::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    for (const auto& story : story_.StoryData()) Areas.Insert(story.AreaLabel, story.AreaData);  // first label wins
}

bool AreaData::HasRewards(const std::string& areaName) const {
    const Area* area = Areas.Find(areaName);
    return area && !area->Rewards.empty();
}

}  // namespace Pebblefen::Data
