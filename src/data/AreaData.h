#pragma once
// The story areas with their completion rewards and characters, filled once from the story data.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/DialogCharacter.h"
#include "data/OrderedMap.h"
#include "data/RewardData.h"
#include "data/StoryEvent.h"

namespace Pebblefen::Data {

// One story area's rewards and the characters it brings.
struct Area {
    std::vector<RewardData> Rewards = DefaultRewards();
    std::vector<DialogCharacter> AvailableNpcs;

    // 10 gems and one Chest (level 0).
    static std::vector<RewardData> DefaultRewards();
};

// The island's story data: the areas in story order, each with its rewards, its characters and
// its story events (one per task), and the customers available before any area is done.
class IStoryDataLoader {
public:
    struct StoryArea {
        std::string AreaLabel;
        Area AreaData;
        // Whether a task of this area places the avatar at itself when it moves the player to it.
        bool AutomaticallyPlacePlayer = false;
        std::vector<StoryEvent> StoryEvents;
    };
    virtual ~IStoryDataLoader() = default;
    virtual const std::vector<StoryArea>& StoryData() const = 0;
    virtual const std::vector<DialogCharacter>& InitialAvailableNpcs() const = 0;
    // The ids of the tasks the story links to its events: none until the task registry gives
    // it a set, which it fills with every story event's task once; kept for the whole run.
    virtual std::optional<std::set<std::string>>& LinkedTasks() = 0;
    // The tasks of world objects that are no story event (an item cache's), each in a story
    // area; none by default.
    virtual const std::vector<StoryTaskDefinition>& WorldTasks() const {
        static const std::vector<StoryTaskDefinition> none;
        return none;
    }

    // Every story event of every area, in story order (made anew on each call).
    std::vector<const StoryEvent*> StoryEvents() const;
    // Whether some area has this label.
    bool HasArea(const std::string& areaLabel) const;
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

}  // namespace Pebblefen::Data
