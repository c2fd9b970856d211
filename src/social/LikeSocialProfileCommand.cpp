/*
 * Turns a like request from the signal bus into a coroutine that announces the like locally, asks
 * the backend to count it and reports the outcome to the requester. Initialize subscribes, and
 * Like does the rest for one request. The local announcement goes out before the call and is not
 * taken back when the server refuses or cannot be reached. Failures of the call end in a log line
 * and a callback with false and 0.
 */
#include "social/LikeSocialProfileCommand.h"

#include "accounts/ServerFunctions.h"
#include "core/IServerSettings.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendErrors.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "social/CallPayload.h"
#include "social/SocialFeed.h"

namespace Pebblefen::Social {

namespace {

struct LikeReply {
    bool success = false;
    int newLikeCount = 0;
    std::string userid;
    std::string error;
};

// A missing key takes its default, so a reply without "success" counts as a refusal. A key of the
// wrong type makes value() throw, which lands in Like's general handler.
LikeReply Read(const nlohmann::json& reply) {
    LikeReply out;
    out.success = reply.value("success", false);
    out.newLikeCount = reply.value("newLikeCount", 0);
    out.userid = reply.value("userid", std::string());
    out.error = reply.value("error", std::string());
    return out;
}

}  // namespace

LikeSocialProfileCommand::LikeSocialProfileCommand(std::shared_ptr<Di::SignalBus> signals,
                                                   std::shared_ptr<Async::Scheduler> scheduler,
                                                   std::shared_ptr<Accounts::ServerFunctions> server,
                                                   std::shared_ptr<SocialFeed> feed,
                                                   std::shared_ptr<Core::IServerSettings> settings)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      server_(std::move(server)),
      feed_(std::move(feed)),
      settings_(std::move(settings)) {}

void LikeSocialProfileCommand::Initialize() {
    subscription_ = signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) {
        // Like takes the signal by value, so the target id and the callback outlive the reference
        // this handler was given.
        scheduler_->Start(Like(s), std::weak_ptr<int>(alive_), "LikeSocialProfileCommand");
    });
}

Async::Task<void> LikeSocialProfileCommand::Like(InvokeSignal signal) {
    signals_->Fire(ProfileLikedSignal{});
    Engine::Log::Info("[LikeSocialProfile] Syncing like to server for user " + signal.TargetUserId);
    bool success = false;
    int count = 0;
    try {
        const LikeReply reply = Read(
            co_await server_->Call<nlohmann::json>(LikeFunction, CallPayload::OneField("userid", signal.TargetUserId)));
        success = reply.success;
        count = reply.newLikeCount;
        Engine::Log::Info("[LikeSocialProfile] Server response - success: " + std::string(success ? "True" : "False") +
                          ", userid: " + reply.userid + ", newLikeCount: " + std::to_string(count));
        if (success) {
            Engine::Log::Info("Successfully synced like for profile " + signal.TargetUserId);
            // Started as a task of its own, so OnComplete does not wait for the feed entry.
            if (settings_->GetCachedValue<bool>("IsProfileLikeFeedEnabled"))
                scheduler_->Start(feed_->InsertFeedItem(signal.TargetUserId, SocialFeedEntryType::ProfileLike, false),
                                  std::weak_ptr<int>(alive_), "LikeSocialProfileCommand.Feed");
        } else {
            Engine::Log::Warning("Server rejected like: " + reply.error);
            // A refusal may still carry a count; the requester gets 0 with false, which does not
            // mean the profile has no likes.
            count = 0;
        }
    } catch (const Backend::FunctionsException& e) {
        Engine::Log::Warning("[LikeSocialProfile] Functions error (fire-and-forget): " + Backend::ToString(e.Code()) +
                             " - " + e.what());
        success = false;
        count = 0;
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[LikeSocialProfile] Server sync failed (fire-and-forget): ") + e.what());
        success = false;
        count = 0;
    }
    // Stands outside the try, so an exception from the callback is not logged as a failed sync. An
    // empty callback is skipped, since calling it would throw.
    if (signal.OnComplete) signal.OnComplete(success, count);
}

}  // namespace Pebblefen::Social
