#pragma once
// Opens a player's profile card: the own one (empty id or the signed-in player's id) from
// SocialProfileProvider, the tutorial friend's from the signal alone, anyone else's from the
// backend ("getSocialProfile"; a failure still shows the name the caller passed, level -1). It
// builds the card's data (the newest 8 defined badges, the "Since" line, tasks and friends
// served, the own level's progress) and hands it on as ProfileViewDataSignal for the profile
// views; a changed own name (ProfileSuccessSignal) refreshes an open card in place.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/AvatarState.h"
#include "data/records/PlayerState.h"
#include "data/records/SocialProfile.h"
#include "framework/data/ISaveData.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "social/IBadgeAchievements.h"
#include "social/SocialUserProvider.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Accounts {
class ServerFunctions;
}
namespace Pebblefen::Data {
class GameData;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}

namespace Pebblefen::Social {

class SocialProfileProvider;

struct SocialProfileViewData {
    struct BadgeListItem {
        std::string Icon;
        Framework::Data::SaveTime DateUnlocked = Framework::Data::SaveTime::min();
        BadgeAchievement BadgeData;
    };
    bool IsSelf = false;
    std::string PlayerId;
    std::string Username;
    std::optional<Data::AvatarState> Avatar;
    int XpLevel = -1;
    float XpProgress = 0;
    std::vector<BadgeListItem> RecentBadges;
    std::string SinceText;
    std::string SocialText;
    std::string TaskText;
    std::string FriendCode;
    std::map<std::string, float> Stats;
    Framework::Data::SaveTime Created = Framework::Data::SaveTime::min();
    int Likes = 0;
    std::string Reason;
    bool IsTutorial = false;
};

class ViewSocialProfileCommand final : public Di::IInitializable {
public:
    static constexpr const char* GetFunction = "getSocialProfile";
    static constexpr const char* TutorialPlayerId = "Tutorial";
    static constexpr std::size_t MaxRecentBadges = 8;

    struct InvokeSignal {
        std::string PlayerId;
        std::string Username;
        std::string Reason;
        std::optional<Data::AvatarState> Avatar;
    };
    // The card's data is ready (RefreshDataOnly: only an open card takes it).
    struct ProfileViewDataSignal {
        SocialProfileViewData Data;
        bool RefreshDataOnly = false;
    };

    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Accounts::ServerFunctions, Backend::IAuthentication,
                          Framework::Data::ISaveManager<Data::PlayerState>, SocialProfileProvider, IBadgeAchievements,
                          Data::GameData, Framework::Core::ITimeProvider>;
    ViewSocialProfileCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                             std::shared_ptr<Accounts::ServerFunctions> server,
                             std::shared_ptr<Backend::IAuthentication> auth,
                             std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                             std::shared_ptr<SocialProfileProvider> profiles,
                             std::shared_ptr<IBadgeAchievements> badges, std::shared_ptr<Data::GameData> gameData,
                             std::shared_ptr<Framework::Core::ITimeProvider> time);

    void Initialize() override;
    Async::Task<void> Invoke(InvokeSignal signal);
    void UpdateView(const SocialUserProvider::ProfileSuccessSignal& signal);

    // The card of `profile` for player `id`; `now` stands for badges without a time.
    SocialProfileViewData BuildViewData(const std::string& id, const Data::SocialProfile& profile,
                                        const std::string& reason, Framework::Data::SaveTime now);

private:
    Async::Task<void> ShowLocalProfile(bool refreshOnly, std::string reason);
    Async::Task<void> ShowRemoteProfile(std::string id, std::string username, std::string reason);
    std::string OwnId() const;
    float XpProgress() const;
    Framework::Data::SaveTime Now() const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Accounts::ServerFunctions> server_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<SocialProfileProvider> profiles_;
    std::shared_ptr<IBadgeAchievements> badges_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
