/*
 * Adds a local entry to the social feed under a given id, in a coroutine that awaits nothing and
 * leaves early, with a log line, when there is nothing to add.
 */
#include "tutorial/actions/SocialFeedEntryAction.h"

#include "framework/core/ITimeProvider.h"
#include "platform/base/Log.h"
#include "tutorial/actions/ISocialFeedEntries.h"

namespace Pebblefen::Tutorial {

Async::Task<void> SocialFeedEntryAction::Invoke() {
    if (!feed_) {
        Engine::Log::Warning("TutorialAction SocialFeedEntry " + id_ + ": the game has no social feed, nothing added");
        co_return;
    }
    if (feed_->HasLocalFeedItem(id_)) {
        Engine::Log::Info("TutorialAction SocialFeedEntry " + id_ + ": the feed holds it already");
        co_return;
    }
    LocalFeedEntry entry;
    entry.AuthorId = AuthorId;
    entry.Username = name_;
    entry.AvatarId = AvatarId;
    entry.AvatarBackgroundId = AvatarBackgroundId;
    // Without a time provider the entry is still added, with whatever timestamp a new
    // LocalFeedEntry starts with.
    if (time_) entry.Timestamp = time_->Now();
    feed_->AddLocalFeedItem(id_, entry);
}

}  // namespace Pebblefen::Tutorial
