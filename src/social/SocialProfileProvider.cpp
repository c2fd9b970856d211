/*
 * Keeps the player's social profile in step with the server and stores it in PlayerState.
 * StartRefresh runs Refresh once: it creates the profile if none is stored, adds completed badges,
 * uploads the current name, level and counts, then fires UpdateAvatarSignal. A later
 * UpdateSocialProfileSignal repeats just the upload. Uploads pass through UploadJson, and the
 * server's reply, not the local record, becomes the stored profile.
 */
#include "social/SocialProfileProvider.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "accounts/ServerFunctions.h"
#include "data/records/RecordJson.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "social/Social.h"
#include "social/SocialUserProvider.h"

namespace Pebblefen::Social {

namespace {

constexpr const char* Tag = "[SocialProfileProvider] ";

// Empty strings and arrays do not count as default and are still sent. An integer equal to
// SaveTime::min() does, as it marks a time that was not set.
bool IsDefault(const nlohmann::json& value) {
    if (value.is_null()) return true;
    if (value.is_boolean()) return !value.get<bool>();
    if (value.is_number_integer())
        return value.get<std::int64_t>() == 0 ||
               value.get<std::int64_t>() == Framework::Data::SaveTime::min().time_since_epoch().count();
    if (value.is_number()) return value.get<double>() == 0.0;
    return false;
}

}  // namespace

SocialProfileProvider::SocialProfileProvider(std::shared_ptr<Di::SignalBus> signals,
                                             std::shared_ptr<Async::Scheduler> scheduler,
                                             std::shared_ptr<Accounts::ServerFunctions> server,
                                             std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                                             std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                                             std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerStats>> stats,
                                             std::shared_ptr<IOwnUser> users,
                                             std::shared_ptr<IBadgeAchievements> badges, std::shared_ptr<Social> social)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      server_(std::move(server)),
      player_(std::move(player)),
      tasks_(std::move(tasks)),
      stats_(std::move(stats)),
      users_(std::move(users)),
      badges_(std::move(badges)),
      social_(std::move(social)) {}

SocialProfileProvider::~SocialProfileProvider() = default;

void SocialProfileProvider::StartRefresh() {
    // Both Initialize and the signal can get here; the flag lets only the first through and stays
    // set even if that refresh fails.
    if (std::exchange(started_, true)) return;
    // The provider is passed as an argument, not captured: a coroutine keeps its parameters, while
    // the lambda object is gone after this statement.
    scheduler_->Start(
        [](SocialProfileProvider* self) -> Async::Task<void> {
            auto profile = co_await self->Refresh();
            if (profile) self->player_->Data().SocialProfile = *profile;
        }(this),
        std::weak_ptr<int>(alive_), "SocialProfileProvider.Init");
}

void SocialProfileProvider::Initialize() {
    if (social_->IsEnabled()) StartRefresh();
    subscriptions_.push_back(
        signals_->Subscribe<Social::InitializeSignal>([this](const Social::InitializeSignal&) { StartRefresh(); }));
    subscriptions_.push_back(signals_->Subscribe<UpdateSocialProfileSignal>([this](const UpdateSocialProfileSignal&) {
        scheduler_->Start(
            [](SocialProfileProvider* self) -> Async::Task<void> {
                // UpdateProfile throws when there is no profile or username yet; here that becomes
                // a log entry.
                try {
                    co_await self->UpdateProfile();
                } catch (const std::exception& e) {
                    Engine::Log::Exception(e, "SocialProfileProvider.UpdateProfile");
                }
            }(this),
            std::weak_ptr<int>(alive_), "SocialProfileProvider.Update");
    }));
}

void SocialProfileProvider::Dispose() {
    subscriptions_.clear();
    // Expires the weak pointer that the tasks were started with.
    alive_.reset();
}

// Strips default values at every object depth but keeps the objects around them:
// {"a":0,"b":{"c":false},"d":5} becomes {"b":{},"d":5}. Arrays are copied whole.
nlohmann::json SocialProfileProvider::UploadJson(const nlohmann::json& record) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : record.items()) {
        if (value.is_object()) {
            out[key] = UploadJson(value);
        } else if (!IsDefault(value)) {
            out[key] = value;
        }
    }
    return out;
}

// DetectBadges stores new badges with SaveTime::min(), so a badge still without a server time
// reads as created now.
Framework::Data::SaveTime SocialProfileProvider::ParseCreated(const Data::BadgeRecord& badge,
                                                              Framework::Data::SaveTime now) {
    return badge.Created == Framework::Data::SaveTime::min() ? now : badge.Created;
}

Async::Task<Data::SocialProfile> SocialProfileProvider::Upload(nlohmann::json record) {
    const std::string text = UploadJson(record).dump();
    const auto reply = co_await server_->Call<nlohmann::json>(UpdateFunction, nlohmann::json(text));
    Data::SocialProfile profile;
    Data::RecordJson::FromRecordJson(reply, profile);
    co_return profile;
}

Async::Task<Data::SocialProfile> SocialProfileProvider::GetProfile() {
    if (const auto& stored = player_->Data().SocialProfile) co_return *stored;
    co_return co_await InitProfile();
}

Async::Task<Data::SocialProfile> SocialProfileProvider::InitProfile() {
    if (const auto& stored = player_->Data().SocialProfile) co_return *stored;
    Data::SocialUser user = co_await users_->UserAsync();
    // These fields go back to their defaults so that UploadJson can leave them out.
    user.Created = Framework::Data::SaveTime::min();
    user.Updated = Framework::Data::SaveTime::min();
    user.UpdatedLocal = Framework::Data::SaveTime::min();
    user.IsExpired = false;
    Data::SocialProfile profile = co_await Upload(Data::RecordJson::ToRecordJson(user));
    player_->Data().SocialProfile = profile;
    player_->ForceSave();
    Engine::Log::Info(std::string(Tag) + "The profile was created");
    co_return profile;
}

// Carries a lifetime statistic over to a badge without progress, once per StatId even when several
// badges share it. A statistic not found yet stays unmarked, so a later run can still seed it.
void SocialProfileProvider::UpdateDefault(const BadgeAchievement& achievement) {
    if (achievement.Status != Data::AchievementStatus::Unlocked || achievement.Progress > 0) return;
    if (achievement.StatId.empty()) return;
    auto& seeded = player_->Data().SeededBadgeStats;
    if (seeded.count(achievement.StatId)) return;
    const auto& lifetime = stats_->Data().Stats;
    if (!lifetime) return;
    auto it = lifetime->find(achievement.StatId);
    if (it == lifetime->end()) return;
    const double value = std::trunc(it->second);
    seeded.insert(achievement.StatId);
    player_->RequestSave();
    // The negated test also turns away NaN, and the upper bound keeps the cast in range. The
    // statistic is already marked by now: 7.9 passes on 7, while 0.6 is cut to 0, passes on
    // nothing and is not tried again.
    if (!(value >= 1.0) || value > static_cast<double>(std::numeric_limits<std::int64_t>::max() / 2)) return;
    badges_->RaiseStat(achievement.StatId, static_cast<std::int64_t>(value));
}

// Badges are only added to the local record here; UpdateProfile uploads them, so Refresh calls it
// afterwards.
bool SocialProfileProvider::DetectBadges() {
    auto& profile = player_->Data().SocialProfile;
    if (!profile) return false;
    const auto list = badges_->BadgeList();
    for (const auto& achievement : list) UpdateDefault(achievement);
    bool added = false;
    for (const auto& achievement : list) {
        if (achievement.Status != Data::AchievementStatus::Completed || profile->Badges.count(achievement.Id)) continue;
        // The time is the backend's to set.
        profile->Badges.emplace(achievement.Id, Data::BadgeRecord{1, Framework::Data::SaveTime::min()});
        added = true;
    }
    return added;
}

Async::Task<Data::SocialProfile> SocialProfileProvider::UpdateProfile() {
    Data::SocialUser user = co_await users_->UserAsync();
    auto& state = player_->Data();
    if (!state.SocialProfile) throw std::runtime_error("The player has no social profile yet");
    Data::SocialProfile profile = *state.SocialProfile;
    profile.AvatarId = user.AvatarId;
    profile.AvatarBackgroundId = user.AvatarBackgroundId;
    // Without Self the name is empty and the check below throws before the upload, leaving the
    // stored profile as it was.
    profile.Username = state.Self ? state.Self->Username : std::nullopt;
    if (!profile.Username || profile.Username->empty()) throw std::runtime_error("Username is null or empty");
    profile.XpLevel = state.XpLevel;
    // Totals are assigned, not added, so repeated uploads do not inflate them.
    profile.Stats["PlayerTasksCompleted"] = static_cast<float>(tasks_->Data().CompletedTasksHash.size());
    profile.Stats["PlayerFriendsServed"] = static_cast<float>(state.SocialAnimationPlays);
    profile.Stats["FriendCount"] = static_cast<float>(state.SavedFriends.size());
    const auto avatar = profile.Avatar;
    Data::SocialProfile reply = co_await Upload(Data::RecordJson::ToRecordJson(profile));
    // The reply replaces the whole stored profile, so an avatar it lacks is put back from the copy
    // taken before the upload.
    if (!reply.Avatar) reply.Avatar = avatar;
    auto& after = player_->Data();
    after.SocialProfile = reply;
    player_->ForceSave();
    co_return reply;
}

// A standard exception in any step is logged and gives nullopt, but what earlier steps stored
// stays: a profile made by InitProfile survives a failed UpdateProfile. The avatar signal goes out
// only after both succeed.
Async::Task<std::optional<Data::SocialProfile>> SocialProfileProvider::Refresh() {
    try {
        player_->Data().SocialProfile = co_await InitProfile();
        DetectBadges();
        player_->Data().SocialProfile = co_await UpdateProfile();
        const auto& state = player_->Data();
        signals_->Fire(UpdateAvatarSignal{state.SelfId.value_or(""), state.SocialProfile->Avatar});
        co_return state.SocialProfile;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "SocialProfileProvider.Refresh");
    }
    co_return std::nullopt;
}

}  // namespace Pebblefen::Social
