/*
 * Turns a request to see a player into one bundle of card data and fires it on the signal bus. The
 * request arrives as a signal, runs as a coroutine on the scheduler and branches on the player id.
 * The local and remote branches meet in BuildViewData, while the tutorial card and the card after
 * a failed call are filled in place and keep the struct's defaults for the rest. Initialize has to
 * run first, as it makes the bus subscriptions. The second subscription writes a changed name and
 * avatar into the save, then sends a refresh-only card.
 */
#include "social/ViewSocialProfileCommand.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>

#include "accounts/ServerFunctions.h"
#include "data/GameData.h"
#include "data/records/RecordJson.h"
#include "framework/core/ITimeProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "social/CallPayload.h"
#include "social/SocialProfileProvider.h"

namespace Pebblefen::Social {

namespace {

// "Since Mar 2027": the month's abbreviation and the year, in universal time.
std::string SinceText(Framework::Data::SaveTime created) {
    const std::time_t seconds = std::chrono::duration_cast<std::chrono::seconds>(created.time_since_epoch()).count();
    std::tm parts{};
    // SaveTime::min() stands for an unknown date and gives an empty text, as does a time gmtime_r
    // can't split into calendar fields.
    if (created == Framework::Data::SaveTime::min() || !gmtime_r(&seconds, &parts)) return "";
    char text[32] = {};
    std::strftime(text, sizeof text, "%b %Y", &parts);
    return std::string("Since ") + text;
}

// A missing key counts as 0, and a fraction is cut off, not rounded: 37.9 with " Tasks" gives "37
// Tasks".
std::string Count(const std::map<std::string, float>& stats, const char* key, const char* suffix) {
    auto it = stats.find(key);
    return std::to_string(it == stats.end() ? 0 : static_cast<long long>(it->second)) + suffix;
}

Data::SocialProfile ProfileOf(const nlohmann::json& reply) {
    Data::SocialProfile profile;
    Data::RecordJson::FromRecordJson(reply, profile);
    return profile;
}

}  // namespace

ViewSocialProfileCommand::ViewSocialProfileCommand(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Accounts::ServerFunctions> server, std::shared_ptr<Backend::IAuthentication> auth,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
    std::shared_ptr<SocialProfileProvider> profiles, std::shared_ptr<IBadgeAchievements> badges,
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Framework::Core::ITimeProvider> time)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      server_(std::move(server)),
      auth_(std::move(auth)),
      player_(std::move(player)),
      profiles_(std::move(profiles)),
      badges_(std::move(badges)),
      gameData_(std::move(gameData)),
      time_(std::move(time)) {}

// Anything finer than a millisecond is cut off on the way to a SaveTime.
Framework::Data::SaveTime ViewSocialProfileCommand::Now() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now());
}

void ViewSocialProfileCommand::Initialize() {
    subscriptions_.push_back(signals_->Subscribe<SocialUserProvider::ProfileSuccessSignal>(
        [this](const SocialUserProvider::ProfileSuccessSignal& s) { UpdateView(s); }));
    subscriptions_.push_back(signals_->Subscribe<InvokeSignal>([this](const InvokeSignal& s) {
        // Invoke takes the signal by value, so the coroutine keeps its own copy once this handler
        // has returned. The weak pointer to alive_ expires with this command, which lets the
        // scheduler tell that the coroutine's `this` is gone.
        scheduler_->Start(Invoke(s), std::weak_ptr<int>(alive_), "ViewSocialProfileCommand");
    }));
}

// Empty when nobody is signed in, so a caller comparing ids has to treat the empty id separately.
std::string ViewSocialProfileCommand::OwnId() const {
    const auto user = auth_->CurrentUser();
    return user ? user->UserId : std::string();
}

// The share of the current level's points already earned: 30 of 120 gives 0.25. Without game data,
// or for a level that requires no points, it is 0, which also avoids dividing by zero. The result
// is not capped at 1.
float ViewSocialProfileCommand::XpProgress() const {
    const auto& state = player_->Data();
    const int required = gameData_ ? gameData_->GetExperienceLevel(state.XpLevel).XpRequired : 0;
    return required > 0 ? static_cast<float>(state.XpPoints) / static_cast<float>(required) : 0.0f;
}

Async::Task<void> ViewSocialProfileCommand::Invoke(InvokeSignal signal) {
    if (signal.PlayerId.empty() || signal.PlayerId == OwnId()) {
        co_await ShowLocalProfile(false, signal.Reason);
    } else if (signal.PlayerId == TutorialPlayerId) {
        // No profile is loaded here, so level, stats and badges keep their defaults and the card
        // is fired without waiting.
        SocialProfileViewData data;
        data.PlayerId = signal.PlayerId;
        data.Username = signal.Username;
        data.Reason = signal.Reason;
        data.Avatar = signal.Avatar;
        data.IsTutorial = true;
        signals_->Fire(ProfileViewDataSignal{std::move(data), false});
    } else {
        co_await ShowRemoteProfile(signal.PlayerId, signal.Username, signal.Reason);
    }
}

void ViewSocialProfileCommand::UpdateView(const SocialUserProvider::ProfileSuccessSignal& signal) {
    auto& profile = player_->Data().SocialProfile;
    // Without a profile in the save there is nothing to update, and no refresh is sent.
    if (!profile) return;
    profile->Username = signal.user.Username;
    profile->AvatarId = signal.user.AvatarId;
    profile->AvatarBackgroundId = signal.user.AvatarBackgroundId;
    player_->ForceSave();
    // The refresh runs as its own coroutine, because this handler is a plain function and can't
    // await the profile.
    scheduler_->Start(ShowLocalProfile(true, ""), std::weak_ptr<int>(alive_), "ViewSocialProfileCommand.Update");
}

Async::Task<void> ViewSocialProfileCommand::ShowLocalProfile(bool refreshOnly, std::string reason) {
    std::optional<Data::SocialProfile> profile;
    try {
        // A failed load is logged and leaves `profile` empty, so no signal is fired and the views
        // hear nothing of this request.
        profile = co_await profiles_->GetProfile();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "ViewSocialProfileCommand.ShowLocalProfile");
    }
    if (!profile) co_return;
    signals_->Fire(ProfileViewDataSignal{BuildViewData(OwnId(), *profile, reason, Now()), refreshOnly});
}

Async::Task<void> ViewSocialProfileCommand::ShowRemoteProfile(std::string id, std::string username,
                                                              std::string reason) {
    Engine::Log::Info("ShowRemoteProfile " + id);
    Engine::Log::Info("getSocialProfile " + id);
    std::optional<Data::SocialProfile> profile;
    try {
        // Both the call and the reading of its reply sit inside the try, so an exception from
        // either leads to the fallback card below.
        profile = ProfileOf(co_await server_->Call<nlohmann::json>(GetFunction, CallPayload::OneField("userid", id)));
    } catch (const std::exception& e) {
        Engine::Log::Warning("getSocialProfile failed for " + id + ": " + e.what());
    }
    // The caller's username is used just here; a card built from a reply takes its name from that
    // reply.
    if (!profile) {
        SocialProfileViewData data;
        data.PlayerId = id;
        data.Username = username;
        data.Reason = reason;
        signals_->Fire(ProfileViewDataSignal{std::move(data), false});
        co_return;
    }
    // Empty stats change just the log line. The card is still sent, with dashes in place of the
    // counts.
    if (!profile->Stats.empty())
        Engine::Log::Info("getSocialProfile returned Stats with " + std::to_string(profile->Stats.size()) + " entries");
    else
        Engine::Log::Warning("getSocialProfile returned empty or null Stats for user " + id +
                             ". Stats is empty dictionary");
    signals_->Fire(ProfileViewDataSignal{BuildViewData(id, *profile, reason, Now()), false});
}

SocialProfileViewData ViewSocialProfileCommand::BuildViewData(const std::string& id, const Data::SocialProfile& profile,
                                                              const std::string& reason,
                                                              Framework::Data::SaveTime now) {
    SocialProfileViewData data;
    data.PlayerId = id;
    data.Reason = reason;
    data.Username = profile.Username.value_or("");
    data.Avatar = profile.Avatar;
    data.FriendCode = profile.FriendCode.value_or("");
    data.Stats = profile.Stats;
    data.Likes = profile.Likes;
    data.Created = profile.Created;
    data.XpLevel = profile.XpLevel;
    // Without the empty check, an empty id would match the empty OwnId of a signed-out player and
    // mark the card as the player's own.
    data.IsSelf = !id.empty() && id == OwnId();

    // The newest 8 badges, of which those the badge list still defines.
    std::vector<std::pair<std::string, Framework::Data::SaveTime>> badges;
    // A badge without a time gets `now`, so it sorts among the newest.
    for (const auto& [badgeId, badge] : profile.Badges)
        badges.emplace_back(badgeId, SocialProfileProvider::ParseCreated(badge, now));
    // Newest first; the stable sort keeps badges with equal times in the order the profile lists
    // them.
    std::stable_sort(badges.begin(), badges.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    // The cut comes before the lookup, so an undefined badge still uses up a place: with 10
    // badges, 2 of the newest 8 undefined, the card shows 6, not 8.
    if (badges.size() > MaxRecentBadges) badges.resize(MaxRecentBadges);
    const auto list = badges_->BadgeList();
    for (const auto& recent : badges) {
        auto it =
            std::find_if(list.begin(), list.end(), [&](const BadgeAchievement& b) { return b.Id == recent.first; });
        if (it != list.end()) data.RecentBadges.push_back({it->BadgeIcon, recent.second, *it});
    }
    data.SinceText = SinceText(profile.Created);
    // A dash means that no stats came at all; when some exist but the key is missing, Count gives
    // "0 Tasks" or "0 Served".
    if (!profile.Stats.empty()) {
        data.TaskText = Count(profile.Stats, "PlayerTasksCompleted", " Tasks");
        data.SocialText = Count(profile.Stats, "PlayerFriendsServed", " Served");
    } else {
        data.TaskText = "-";
        data.SocialText = "-";
    }
    // Read from the local player's save, whichever player `profile` belongs to.
    data.XpProgress = XpProgress();
    return data;
}

}  // namespace Pebblefen::Social
