#pragma once
// The player's public profile card (PlayerState.SocialProfile): name, photo ids, level, badges
// earned from achievements, a few lifetime stats, likes and the friend code. The backend keeps
// the authoritative copy ("updateSocialProfile"); the client builds the fields it owns, uploads
// them and keeps the reply. Every start of the game scene with social on refreshes it once
// (create when the player has none, add newly completed achievements as badges, upload), or the
// moment social switches on; a player who never had social on publishes no profile. The avatar
// editor asks for an upload through UpdateSocialProfileSignal.
//
// Before the badges are read, an achievement still Unlocked with no progress has its statistic
// seeded from the lifetime stats of the earlier build (PlayerStats), once per statistic ever
// (PlayerState.SeededBadgeStats), so a restart never counts the same lifetime stat again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/records/PlayerState.h"
#include "data/records/PlayerStats.h"
#include "data/records/SocialProfile.h"
#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "social/IBadgeAchievements.h"
#include "social/IOwnUser.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Accounts {
class ServerFunctions;
}

namespace Pebblefen::Social {

class Social;

class SocialProfileProvider final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* UpdateFunction = "updateSocialProfile";

    // Asks for a profile upload (the avatar editor, after it saved the avatar into the profile).
    struct UpdateSocialProfileSignal {};

    using Deps =
        Di::Deps<Di::SignalBus, Async::Scheduler, Accounts::ServerFunctions,
                 Framework::Data::ISaveManager<Data::PlayerState>, Framework::Data::ISaveManager<Data::TaskState>,
                 Framework::Data::ISaveManager<Data::PlayerStats>, IOwnUser, IBadgeAchievements, Social>;
    SocialProfileProvider(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                          std::shared_ptr<Accounts::ServerFunctions> server,
                          std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                          std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks,
                          std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerStats>> stats,
                          std::shared_ptr<IOwnUser> users, std::shared_ptr<IBadgeAchievements> badges,
                          std::shared_ptr<Social> social);
    ~SocialProfileProvider() override;

    void Initialize() override;
    void Dispose() override;

    // The stored profile, or the one InitProfile creates.
    Async::Task<Data::SocialProfile> GetProfile();
    Async::Task<Data::SocialProfile> InitProfile();
    // Create if needed, badges, upload, announce; none when a step failed (logged).
    Async::Task<std::optional<Data::SocialProfile>> Refresh();
    Async::Task<Data::SocialProfile> UpdateProfile();
    bool DetectBadges();
    void UpdateDefault(const BadgeAchievement& achievement);

    // A profile upload's JSON: nulls and values equal to their type's default left out, empty
    // maps kept as empty objects.
    static nlohmann::json UploadJson(const nlohmann::json& record);
    // A badge's unlock time; now when the badge carries none.
    static Framework::Data::SaveTime ParseCreated(const Data::BadgeRecord& badge, Framework::Data::SaveTime now);

private:
    void StartRefresh();
    Async::Task<Data::SocialProfile> Upload(nlohmann::json record);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Accounts::ServerFunctions> server_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerStats>> stats_;
    std::shared_ptr<IOwnUser> users_;
    std::shared_ptr<IBadgeAchievements> badges_;
    std::shared_ptr<Social> social_;
    bool started_ = false;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
