#include "world/adventures/DialogVisits.h"

#include <exception>

#include "platform/story/InkStory.h"
#include "tasks/dialog/DialogStoryLoader.h"

namespace Pebblefen::World {

int DialogVisits::VisitCount(const std::string& path) {
    if (!story_ || !story_->Story()) return 0;
    try {
        return story_->Story()->VisitCountAtPath(path);
    } catch (const std::exception&) {
        return 0;  // a path the story does not have was never visited
    }
}

}  // namespace Pebblefen::World
