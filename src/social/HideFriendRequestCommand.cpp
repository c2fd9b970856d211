/*
 * Deletes a friend request from the signed-in user's feed and then drops its row from the local
 * list. A signal starts the coroutine on the scheduler, and the row is removed only after the
 * awaited delete has succeeded.
 */
#include "social/HideFriendRequestCommand.h"

#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Social {

HideFriendRequestCommand::HideFriendRequestCommand(std::shared_ptr<Di::SignalBus> signals,
                                                   std::shared_ptr<Async::Scheduler> scheduler,
                                                   std::shared_ptr<Backend::IAuthentication> auth,
                                                   std::shared_ptr<Backend::IDocumentDatabase> documents,
                                                   std::shared_ptr<SocialFeed> feed)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      auth_(std::move(auth)),
      documents_(std::move(documents)),
      feed_(std::move(feed)) {}

void HideFriendRequestCommand::Initialize() {
    subscription_ = signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) {
        // The weak handle expires with this command, which marks the started task's owner as gone.
        scheduler_->Start(Hide(s), std::weak_ptr<int>(alive_), "HideFriendRequestCommand");
    });
}

// The signal is taken by value because the coroutine outlives the handler's reference and still
// reads the id after the await.
Async::Task<void> HideFriendRequestCommand::Hide(InvokeSignal signal) {
    const auto user = auth_->CurrentUser();
    // Without a signed-in user both the backend entry and the row stay.
    if (!user) co_return;
    try {
        co_await documents_->Collection("users")
            .Document(user->UserId)
            .Collection("feed")
            .Document(signal.FeedItemId)
            .DeleteAsync();
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[HideFriendRequest] The request could not be removed: ") + e.what());
        co_return;
    }
    feed_->RemoveFriendRequest(signal.FeedItemId);
}

}  // namespace Pebblefen::Social
