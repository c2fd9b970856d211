#pragma once
// Quick answers about a task's place in the story: its story event, and whether its markers
// place the avatar at themselves. The index of events by task is made on first use.
#include <map>
#include <memory>
#include <string>

#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class IStoryDataLoader;
struct StoryEvent;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class StoryDataCache {
public:
    using Deps = Di::Deps<Data::IStoryDataLoader>;
    explicit StoryDataCache(std::shared_ptr<Data::IStoryDataLoader> storyDataLoader)
        : storyDataLoader_(std::move(storyDataLoader)) {}

    // The event of the task, or null. A task named by two events is an error of the data: the
    // first one is kept.
    const Data::StoryEvent* GetStoryEvent(const std::string& taskName);
    // True for a task without a story event; otherwise the setting of the area holding it.
    bool ShouldAutoPlacePlayer(const std::string& taskName);

private:
    void Build();

    std::shared_ptr<Data::IStoryDataLoader> storyDataLoader_;
    std::map<std::string, const Data::StoryEvent*> taskNameToEvent_;
    bool built_ = false;
};

}  // namespace Pebblefen::Tasks
