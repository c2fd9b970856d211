#pragma once
// The player's friends and social feed. The friend pool (PlayerState.FriendPool) is handed out by
// the backend ("refreshFriends", every 4 hours, every minute after a failure); its members author
// the friends' orders. The feed is the documents other players (and the backend) write under
// users/{uid}/feed: gifts for filled friends' orders, friend requests, accepted requests and
// profile likes. A live query keeps Feed current, so another player's gift arrives while the game
// runs; feed authors join the pool (up to MAX_FRIEND_POOL), accepts make saved friends.
//
// A gift is paid once: the claim opens a reward row under the claim key "feed:{document id}" in
// one save (a second claim of the same entry finds the key and pays nothing), then, once that
// row is on disk, turns the entry into History on the backend. A kill between the two leaves a
// Reward entry whose claim pays nothing and marks it.
//
// The start's steps are guarded one by one: a failed read or refresh is logged and tried again
// on the next minute tick.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/AvatarState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "orders/IFriendPool.h"
#include "orders/cards/ISocialFeedButton.h"
#include "platform/async/Task.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "social/SocialFeedEntry.h"
#include "tutorial/actions/ISocialFeedEntries.h"
#include "tutorial/triggers/IFeatureFacts.h"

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
namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Core {
class IntervalTimers;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Rewards {
class RewardLedger;
}

namespace Pebblefen::Social {

class Social;
class SocialUserProvider;

class SocialFeed final : public Tutorial::ISocialFeedEntries,
                         public Orders::IFriendPool,
                         public Orders::ISocialFeedButton,
                         public Tutorial::ISocialRewardClaims,
                         public Di::IInitializable,
                         public Di::IDisposable {
public:
    static constexpr int FRIEND_REFRESH_INTERVAL_HOURS = 4;
    static constexpr int MAX_FRIEND_POOL = 15;
    static constexpr const char* LocalFeedIdPrefix = "local_";
    static constexpr int ExpiryDays = 7;
    static constexpr int MaxHistoryWaitFrames = 600;

    // One row of the feed as the hub shows it.
    struct SocialFeedItemView {
        std::string FeedItemId;
        std::string AuthorId;
        std::string FromName;
        std::optional<Data::AvatarState> Avatar;
        bool IsReward = false;
        bool IsProfileLike = false;
        Framework::Data::SaveTime Timestamp = Framework::Data::SaveTime::min();
        std::array<float, 3> Position{};  // where the player tapped to claim it
        std::string PostDate;             // "5m", "yesterday", "Mar 04"
        bool IsRemoving = false;          // a friend row asking whether to remove
        std::string FeedText;
    };
    // What the hub shows; the tab opened is SelectedTabIndex (0 activity, 1 friends, 2 add friends).
    struct SocialFeedData {
        std::vector<SocialFeedItemView> FeedItems, FriendRequests, SuggestedFriends, SavedFriends;
        int SelectedTabIndex = 1;
        std::string FriendCode;
    };
    // Opens the hub (the bottom bar's friends button).
    struct ShowFeedViewSignal {
        int SelectedTabIndex = 0;
    };

    struct NotificationsSignal {
        int Count = 0;
    };
    struct ClaimSocialRewardSignal {
        SocialFeedItemView FeedItem;
    };
    struct FriendsAvailableSignal {};
    // A gift of the feed was paid (once per entry).
    struct GiftClaimedSignal {
        std::string FeedItemId;
    };

    using Interfaces = Di::Interfaces<Tutorial::ISocialFeedEntries, Orders::IFriendPool, Orders::ISocialFeedButton,
                                      Tutorial::ISocialRewardClaims>;
    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Backend::IAuthentication, Backend::IDocumentDatabase,
                          Accounts::ServerFunctions, Framework::Data::ISaveManager<Data::PlayerState>,
                          Framework::Data::ISaveManager<Data::OrderState>, Social, SocialUserProvider,
                          Rewards::RewardLedger, Framework::Core::IntervalTimers, Framework::Core::ITimeProvider,
                          Core::ISendAnalyticsCommand, Di::Optional<Core::ILocalizedTextProvider>,
                          Di::Optional<Core::IServerSettings>, Di::Optional<Engine::IRandomSource>>;
    SocialFeed(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
               std::shared_ptr<Backend::IAuthentication> auth, std::shared_ptr<Backend::IDocumentDatabase> documents,
               std::shared_ptr<Accounts::ServerFunctions> server,
               std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
               std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders, std::shared_ptr<Social> social,
               std::shared_ptr<SocialUserProvider> users, std::shared_ptr<Rewards::RewardLedger> ledger,
               std::shared_ptr<Framework::Core::IntervalTimers> timers,
               std::shared_ptr<Framework::Core::ITimeProvider> time,
               std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
               Di::Optional<Core::ILocalizedTextProvider> texts = {}, Di::Optional<Core::IServerSettings> settings = {},
               Di::Optional<Engine::IRandomSource> random = {});
    ~SocialFeed() override;

    void Initialize() override;
    void Dispose() override;

    const std::map<std::string, Data::SocialUser>& Friends() const { return player_->Data().FriendPool; }
    const std::map<std::string, SocialFeedEntry>& Feed() const { return feed_; }
    const std::vector<SocialFeedItemView>& FriendRequests() const { return friendRequests_; }
    bool IsInitialized() const { return isInited_; }
    bool IsListening() const { return listener_.Active(); }

    // Writes one entry into another player's feed (not awaited by callers).
    Async::Task<void> InsertFeedItem(std::string targetUserId, SocialFeedEntryType type, bool requireFriend);
    void UpdateFeedRecord(const std::string& feedItemId, SocialFeedEntryType type);
    void DeleteFeedRecord(const std::string& feedItemId);
    // Takes a request row out of FriendRequests (none: nothing happens).
    void RemoveFriendRequest(const std::string& feedItemId);
    // Pays the gift of a feed row once (see above); true when this claim paid it.
    bool ClaimSocialReward(const ClaimSocialRewardSignal& signal);
    // Hands the hub its rows (nothing before the feed has started). `refreshDataOnly`: only an
    // open hub takes them. The newest entry's time becomes the one last viewed.
    void ShowFeedView(int selectedTabIndex, bool refreshDataOnly);
    // The hub again on its add-friends tab, as a data refresh (after an accepted request).
    void RefreshFriends() { ShowFeedView(2, true); }
    // The rows ShowFeedView hands the hub.
    SocialFeedData FeedViewData(int selectedTabIndex);
    // The feed's unclaimed gifts as rows, newest first.
    std::vector<SocialFeedItemView> GiftRows() const;

    // The pool refresh as the minute tick runs it: guarded, at most one at a time.
    Async::Task<void> TryCacheFriendsList(bool announce);
    Async::Task<void> CacheFeed();
    int FriendRefreshFailures() const { return friendRefreshFailures_; }

    // Tutorial::ISocialFeedEntries.
    bool HasLocalFeedItem(const std::string& id) const override;
    void AddLocalFeedItem(const std::string& id, const Tutorial::LocalFeedEntry& entry) override;
    // Orders::IFriendPool.
    std::vector<Orders::FriendOrderAuthor> ActiveFriends() const override;
    bool IsFriendPoolReady() const override { return isInited_ && !Friends().empty(); }
    // Orders::ISocialFeedButton: the count last announced; the hub on its activity tab.
    int NotificationCount() const override { return notifications_; }
    void OpenFeed() override;
    // Tutorial::ISocialRewardClaims: a gift claimed from the hub.
    Di::Subscription OnSocialRewardClaimed(std::function<void()> heard, Di::SubscriptionOwner owner) override;

private:
    Async::Task<void> Start();
    Async::Task<void> Init();
    Async::Task<void> CacheFriendsList();
    Async::Task<void> CacheFriendRequests();
    void UpdateFeed(const Backend::QuerySnapshot& snapshot);
    bool IsValidFeedItem(const SocialFeedEntry& item, const std::string& documentId, bool deleteInvalid);
    bool AddFriendToPool(const std::string& id, const Data::SocialUser& user);
    void MinuteTick();
    Async::Task<void> MarkHistoryWhenCredited(std::string feedItemId);
    void Launch(Async::Task<void> task, const char* name);
    SocialFeedItemView RowOf(const std::string& id, const SocialFeedEntry& entry) const;
    Framework::Data::SaveTime UtcNow() const;
    // Announces the feed's notification count (the badges).
    void Notify(int count);
    std::string OwnId() const;

    std::shared_ptr<Di::SignalBus> signals_;
    int notifications_ = 0;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Backend::IAuthentication> auth_;
    std::shared_ptr<Backend::IDocumentDatabase> documents_;
    std::shared_ptr<Accounts::ServerFunctions> server_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders_;
    std::shared_ptr<Social> social_;
    std::shared_ptr<SocialUserProvider> users_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Engine::IRandomSource> random_;

    std::map<std::string, SocialFeedEntry> feed_;
    std::vector<SocialFeedItemView> friendRequests_;
    Framework::Data::SaveTime lastFriendRefresh_ = Framework::Data::SaveTime::min();
    Backend::ListenerRegistration listener_;
    bool isInited_ = false;
    bool isStarting_ = false;
    bool isRefreshingFriends_ = false;
    bool feedWanted_ = false;
    bool feedCaching_ = false;
    int friendRefreshFailures_ = 0;
    std::uint64_t minuteListener_ = 0;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
