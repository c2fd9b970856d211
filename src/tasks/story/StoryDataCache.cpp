/*
 * Indexes the story events by task id at the first lookup and answers from that map afterwards, so
 * events the loader gains later are not seen.
 */
#include "tasks/story/StoryDataCache.h"

#include "data/AreaData.h"
#include "platform/base/Log.h"

namespace Pebblefen::Tasks {

void StoryDataCache::Build() {
    if (built_) return;
    built_ = true;
    for (const Data::StoryEvent* event : storyDataLoader_->StoryEvents())
        if (!taskNameToEvent_.emplace(event->TaskId(), event).second)
            Engine::Log::Error("[StoryDataCache] Task " + event->TaskId() + " has two story events");
}

const Data::StoryEvent* StoryDataCache::GetStoryEvent(const std::string& taskName) {
    Build();
    auto it = taskNameToEvent_.find(taskName);
    return it == taskNameToEvent_.end() ? nullptr : it->second;
}

bool StoryDataCache::ShouldAutoPlacePlayer(const std::string& taskName) {
    const Data::StoryEvent* event = GetStoryEvent(taskName);
    if (!event) return true;
    // The event is matched by address, not by id, so StoryEvents() has to hand out pointers into
    // the areas of StoryData(). Without a match the answer is true.
    for (const auto& area : storyDataLoader_->StoryData())
        for (const auto& e : area.StoryEvents)
            if (&e == event) return area.AutomaticallyPlacePlayer;
    return true;
}

}  // namespace Pebblefen::Tasks
