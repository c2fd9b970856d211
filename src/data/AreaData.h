#pragma once
// The story areas with their completion rewards and characters, filled once from the story data.
#include <string>
#include <vector>

#include "data/DialogCharacter.h"
#include "data/OrderedMap.h"
#include "data/RewardData.h"

namespace Pebblefen {

// One story area's rewards and the characters it brings.
struct Area {
    std::vector<RewardData> Rewards = DefaultRewards();
    std::vector<DialogCharacter> AvailableNpcs;

    // 10 gems and one Chest (level 0).
    static std::vector<RewardData> DefaultRewards();
};

// What the area registry needs of the story data: the areas in story order and the customers
// available before any area is done.
class IStoryDataLoader {
public:
    struct StoryArea {
        std::string AreaLabel;
        Area AreaData;
    };
    virtual ~IStoryDataLoader() = default;
    virtual const std::vector<StoryArea>& StoryData() const = 0;
    virtual const std::vector<DialogCharacter>& InitialAvailableNpcs() const = 0;
};

class AreaData {
public:
    explicit AreaData(const IStoryDataLoader& story) : story_(story) {}

    // Fills Areas once from the story data; the first story asset of a label wins.
    void Initialize();
    // The area exists and has at least one reward.
    bool HasRewards(const std::string& areaName) const;
    const std::vector<DialogCharacter>& InitialAvailableNpcs() const { return story_.InitialAvailableNpcs(); }

    OrderedMap<std::string, Area> Areas;

private:
    const IStoryDataLoader& story_;
    bool initialized_ = false;
};

}  // namespace Pebblefen
