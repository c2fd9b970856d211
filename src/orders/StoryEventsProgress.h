#pragma once
// The story's progress for the orders, from the story data and the task record: the story is
// done once every story task is (Data::StoryProgress, which the end-of-content event reads too).
#include <memory>

#include "framework/data/ISaveManager.h"
#include "orders/IStoryEvents.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class IStoryDataLoader;
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Orders {

class StoryEventsProgress final : public IStoryEvents {
public:
    using Interfaces = Di::Interfaces<IStoryEvents>;
    using Deps = Di::Deps<Data::IStoryDataLoader, Framework::Data::ISaveManager<Data::TaskState>>;
    StoryEventsProgress(std::shared_ptr<Data::IStoryDataLoader> story,
                        std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks)
        : story_(std::move(story)), tasks_(std::move(tasks)) {}

    bool IsStoryDone() const override;

private:
    std::shared_ptr<Data::IStoryDataLoader> story_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks_;
};

}  // namespace Pebblefen::Orders
