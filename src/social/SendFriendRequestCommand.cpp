/*
 * Turns an InvokeSignal into one of two kinds of outgoing friend request. Initialize connects the
 * signal to Invoke, which takes the player id first and falls back to the friend code. The id path
 * checks the limit, hands the entry to SocialFeed and saves the player record at once. The code
 * path runs as a coroutine that reads the own user, calls the backend and shows the outcome. Both
 * paths announce a request with FriendRequestSentSignal.
 */
#include "social/SendFriendRequestCommand.h"

#include "accounts/ServerFunctions.h"
#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "data/records/RecordJson.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "social/CallPayload.h"
#include "social/IOwnUser.h"
#include "social/SocialFeed.h"
#include "social/SocialMessages.h"

namespace Pebblefen::Social {

SendFriendRequestCommand::SendFriendRequestCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Accounts::ServerFunctions> server,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player, std::shared_ptr<SocialFeed> feed,
    std::shared_ptr<IOwnUser> users, std::shared_ptr<Core::ILocalizedTextProvider> texts,
    std::shared_ptr<Core::IServerSettings> settings)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      server_(std::move(server)),
      player_(std::move(player)),
      feed_(std::move(feed)),
      users_(std::move(users)),
      texts_(std::move(texts)),
      settings_(std::move(settings)) {}

void SendFriendRequestCommand::Initialize() {
    subscription_ = signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) { Invoke(s); });
}

void SendFriendRequestCommand::Invoke(const InvokeSignal& signal) {
    // The id wins when both targets are set, and a signal with neither sends nothing.
    if (!signal.TargetFriendId.empty()) {
        auto& state = player_->Data();
        const int max = settings_->GetCachedValue<int>("MaxSavedFriends");
        // The test is >=, so with a limit of 50 a player with 50 saved friends stops here and one
        // with 49 passes. Requests still waiting for an answer are not counted.
        if (static_cast<int>(state.SavedFriends.size()) >= max) {
            SocialMessages::Show(*signals_, "", texts_->GetLocalString("ERROR_FRIEND_LIMIT_EXCEEDED"), true);
            return;
        }
        // The weak pointer to alive_ expires with this command, so a running task does not prolong
        // its life.
        scheduler_->Start(feed_->InsertFeedItem(signal.TargetFriendId, SocialFeedEntryType::FriendRequest, true),
                          std::weak_ptr<int>(alive_), "SendFriendRequestCommand.Insert");
        state.RequestedFriendship.insert(signal.TargetFriendId);
        player_->ForceSave();
        signals_->Fire(FriendRequestSentSignal{});
        return;
    }
    if (!signal.TargetFriendCode.empty())
        scheduler_->Start(RequestFriendship(signal.TargetFriendCode, signal.OnComplete), std::weak_ptr<int>(alive_),
                          "SendFriendRequestCommand.ByCode");
}

// Both arguments are taken by value: the coroutine can outlive the signal they came from, and
// references would dangle after a co_await.
Async::Task<void> SendFriendRequestCommand::RequestFriendship(std::string friendCode,
                                                              std::function<void()> onComplete) {
    std::optional<Data::SocialUser> author;
    try {
        author = co_await users_->UserAsync();
    } catch (const std::exception& e) {
        // A failed read leaves author empty, which skips the server call but still reaches
        // onComplete below.
        Engine::Log::Warning(std::string("[SendFriendRequest] The own user could not be read: ") + e.what());
    }
    if (author) {
        // These fields are overwritten in the local copy, so the real ids do not travel with the
        // request.
        author->PseudoId = "";
        author->InstallId = "";
        author->UpdatedLocal = Framework::Data::SaveTime::min();
        auto reply = co_await server_->TryCall<nlohmann::json>(RequestFunction,
                                                               CallPayload::FriendCodeRequest(friendCode, *author));
        if (reply.IsError()) {
            SocialMessages::Show(*signals_, "", SocialMessages::RequestFailed(*texts_, reply.Error->Message), true);
        } else {
            SocialMessages::Show(*signals_, "", texts_->GetLocalString("SOCIAL_REQUEST_SENT"), false);
            signals_->Fire(FriendRequestSentSignal{});
        }
    }
    // The find-friend page waits for this, whatever happened.
    if (onComplete) onComplete();
}

}  // namespace Pebblefen::Social
