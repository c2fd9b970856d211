/*
 * Decides whether the sticker book is unlocked by looking up a configured task in the saved set of
 * completed ones.
 */
#include "collections/StickerBookStatus.h"

#include <string>

#include "core/IServerSettings.h"
#include "data/records/TaskState.h"

namespace Pebblefen::Collections {

StickerBookStatus::StickerBookStatus(std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<TaskRecord> tasks)
    : settings_(std::move(settings)), tasks_(std::move(tasks)) {}

bool StickerBookStatus::IsActive() const {
    const auto trigger = settings_ ? settings_->GetCachedValue<std::string>(TriggerKey) : std::string();
    // Without settings the trigger is empty too, which leaves the book unlocked.
    if (trigger.empty()) return true;
    return tasks_ && tasks_->Data().CompletedTasksHash.contains(trigger);
}

}  // namespace Pebblefen::Collections
