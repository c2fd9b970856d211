/*
 * Turns an accept signal into a coroutine that asks the backend to add the friend and then updates
 * the local player record and the feed. Initialize subscribes, so signals fired before it are not
 * handled. A successful reply carries the new friend's record, which is stored under the friend's
 * id; an error reply leaves the saved friends as they were.
 */
#include "social/AcceptFriendRequestCommand.h"

#include "accounts/ServerFunctions.h"
#include "data/records/RecordJson.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "social/SocialMessages.h"

namespace Pebblefen::Social {

AcceptFriendRequestCommand::AcceptFriendRequestCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Accounts::ServerFunctions> server,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player, std::shared_ptr<SocialFeed> feed)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      server_(std::move(server)),
      player_(std::move(player)),
      feed_(std::move(feed)) {}

void AcceptFriendRequestCommand::Initialize() {
    subscription_ = signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) {
        // The weak pointer expires when this command is destroyed, which lets the scheduler tell
        // that the task's owner is gone.
        scheduler_->Start(AddFriend(s), std::weak_ptr<int>(alive_), "AcceptFriendRequestCommand");
    });
}

// The signal is taken by value because the coroutine outlives the handler's reference: its ids and
// callback are still needed after the await.
Async::Task<void> AcceptFriendRequestCommand::AddFriend(InvokeSignal signal) {
    const std::map<std::string, std::string> payload = {{"feedItemId", signal.FeedItemId},
                                                        {"friendId", signal.TargetFriendId}};
    auto reply = co_await server_->TryCall<nlohmann::json>(AddFunction, payload);
    if (reply.IsError()) {
        if (reply.Error->Code == Backend::FunctionsErrorCode::FailedPrecondition)
            SocialMessages::Show(*signals_, "Error", "Maximum friends reached", true);
        else if (reply.Error->Code == Backend::FunctionsErrorCode::NotFound)
            Engine::Log::Error("[AcceptFriendRequest] " + reply.Error->Message);
    } else {
        Data::SocialUser user;
        // Reading comes before storing, so a reply that fails to parse throws before the saved
        // friends are touched. Accepting an already saved id replaces that entry instead of adding
        // a second one.
        try {
            Data::RecordJson::FromRecordJson(reply.Result, user);
            feed_->RemoveFriendRequest(signal.FeedItemId);
            // Saved with the record's next save; the pool's refresh restores it otherwise.
            player_->Data().SavedFriends.insert_or_assign(signal.TargetFriendId, std::move(user));
            // An open hub shows the new friend (its add-friends tab, without the slide-in).
            feed_->RefreshFriends();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("[AcceptFriendRequest] The new friend does not read: ") + e.what());
        }
    }
    feed_->RemoveFriendRequest(signal.FeedItemId);
    // The callback is optional and runs last, after the feed has been updated.
    if (signal.onCompete) signal.onCompete();
}

}  // namespace Pebblefen::Social
