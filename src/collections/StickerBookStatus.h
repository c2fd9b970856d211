#pragma once
// Whether the sticker book is unlocked: always, when the remote "StickerBookTaskTrigger" is
// empty; otherwise once that island task is recorded completed. Read afresh every time.
#include <memory>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Collections {

class StickerBookStatus {
public:
    static constexpr const char* TriggerKey = "StickerBookTaskTrigger";
    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using Deps = Di::Deps<Core::IServerSettings, TaskRecord>;
    StickerBookStatus(std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<TaskRecord> tasks);

    bool IsActive() const;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<TaskRecord> tasks_;
};

}  // namespace Pebblefen::Collections
