#pragma once
// The dialog story's visit counts, as the adventure's dialog steps read them.
#include <memory>

#include "platform/di/Deps.h"
#include "world/adventures/IDialogVisits.h"

namespace Pebblefen::Tasks {
class DialogStoryLoader;
}

namespace Pebblefen::World {

class DialogVisits final : public IDialogVisits {
public:
    using Deps = Di::Deps<Di::Optional<Tasks::DialogStoryLoader>>;
    using Interfaces = Di::Interfaces<IDialogVisits>;
    explicit DialogVisits(Di::Optional<Tasks::DialogStoryLoader> story) : story_(std::move(story)) {}

    int VisitCount(const std::string& path) override;

private:
    Di::Optional<Tasks::DialogStoryLoader> story_;
};

}  // namespace Pebblefen::World
