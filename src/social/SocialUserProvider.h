#pragma once
// The player's own public identity: the backend document users/{uid} (user name, legacy photo
// ids, device ids, the layered avatar), its copy in the player record (PlayerState.Self), a new
// user name published through the server's moderation ("updateProfileV2"), and the device's
// push token ("registerToken").
//
// UserAsync creates or merges the document and reads it back into PlayerState.Self; passes never
// overlap (a second caller waits for the first, then runs its own). User() is the copy as it
// stands, for views that show the player now.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/AvatarState.h"
#include "data/records/PlayerState.h"
#include "data/records/SocialUser.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "rewards/ISocialUserProvider.h"
#include "social/IOwnUser.h"

namespace Async {
class Scheduler;
}
namespace Backend {
class IAuthentication;
class IDocumentDatabase;
}  // namespace Backend
namespace Di {
class SignalBus;
}
namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Accounts {
class ServerFunctions;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class IDataLoader;
}
namespace Pebblefen::Ui {
struct SocialAvatarData;
}

namespace Pebblefen::Social {

class IDeviceIdentity;

// A player's avatar changed or was loaded: portraits showing that player redraw.
struct UpdateAvatarSignal {
    std::string PlayerId;
    std::optional<Data::AvatarState> Avatar;
};

class SocialUserProvider final : public Rewards::ISocialUserProvider,
                                 public IOwnUser,
                                 public Di::IInitializable,
                                 public Di::IDisposable {
public:
    static constexpr int TutorialAvatarKeyStart = 1000;
    static constexpr const char* RejectedReason = "The server rejected the request.";

    struct UpdateProfileSignal {
        std::string Username;
        int AvatarId = 0;
        int AvatarBackgroundId = 0;
    };
    struct ProfileSuccessSignal {
        Data::SocialUser user;
    };
    struct ProfileErrorSignal {
        std::string Reason;
    };

    using Interfaces = Di::Interfaces<Rewards::ISocialUserProvider, IOwnUser>;
    using Deps =
        Di::Deps<Di::SignalBus, Async::Scheduler, Backend::IAuthentication, Backend::IDocumentDatabase,
                 Accounts::ServerFunctions, Framework::Data::ISaveManager<Data::PlayerState>, Ui::SocialAvatarData,
                 Data::IDataLoader, Engine::IRandomSource, IDeviceIdentity, Core::ISendAnalyticsCommand>;
    SocialUserProvider(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                       std::shared_ptr<Backend::IAuthentication> auth,
                       std::shared_ptr<Backend::IDocumentDatabase> documents,
                       std::shared_ptr<Accounts::ServerFunctions> server,
                       std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                       std::shared_ptr<Ui::SocialAvatarData> avatars, std::shared_ptr<Data::IDataLoader> data,
                       std::shared_ptr<Engine::IRandomSource> random, std::shared_ptr<IDeviceIdentity> device,
                       std::shared_ptr<Core::ISendAnalyticsCommand> analytics);
    ~SocialUserProvider() override;

    void Initialize() override;
    void Dispose() override;

    // Creates or merges users/{uid} and yields the record read back (also PlayerState.Self).
    // Throws std::runtime_error "No authenticated user" without a signed-in user, and the
    // backend's error when a read, a write or the token's registration fails.
    Async::Task<Data::SocialUser> UserAsync() override;
    Async::Task<void> UpdateProfile(UpdateProfileSignal signal);
    Async::Task<void> ReceivedToken(std::string token);
    Async::Task<void> SanitizeSelfIfNeeded();

    // ISocialUserProvider: the copy as it stands (a player without one is "Player").
    Data::SocialUser User() const override;
    std::string Avatar(int avatarId) const override;
    std::string AvatarBackground(int backgroundId) const override;
    Di::Subscription OnUserUpdated(std::function<void(const Data::SocialUser&)> handler) override;

    int AvailableAvatarCount() const { return availableAvatarCount_; }
    int AvailableAvatarBackgroundCount() const { return availableAvatarBackgroundCount_; }

private:
    std::string AvatarSprite(const char* map, int id) const;
    int CountBelowTutorialKeys(const char* map) const;
    Async::Task<Data::SocialUser> RunUserPass();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Backend::IDocumentDatabase> documents_;
    std::shared_ptr<Accounts::ServerFunctions> server_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Ui::SocialAvatarData> avatars_;
    std::shared_ptr<Data::IDataLoader> data_;
    std::shared_ptr<Engine::IRandomSource> random_;
    std::shared_ptr<IDeviceIdentity> device_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    int availableAvatarCount_ = 0;
    int availableAvatarBackgroundCount_ = 0;
    bool isLoading_ = false;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
