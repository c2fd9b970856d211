/*
 * Keeps the player's friends and social feed in step with the backend, and serves the feed view,
 * gift claims and outgoing entries. Init loads the friend lists through a server call and only
 * then accepts claim and show signals. CacheFeed reads the feed documents once and then listens;
 * each snapshot goes through UpdateFeed, which rebuilds feed_ and updates the player record. The
 * minute tick repeats whatever has not succeeded yet. Coroutines overlap at their co_awaits, so
 * flags such as isStarting_, isRefreshingFriends_ and feedCaching_ keep a second run out.
 */
#include "social/SocialFeed.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <typeindex>
#include <typeinfo>

#include "accounts/ServerFunctions.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "data/records/RecordJson.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/FileIO.h"
#include "orders/OrderRewards.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/base/RandomId.h"
#include "platform/base/RandomSource.h"
#include "platform/base/TypeName.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "social/Social.h"
#include "social/SocialDocuments.h"
#include "social/SocialFeedView.h"
#include "social/SocialHubRows.h"
#include "social/SocialUserProvider.h"
#include "ui/SignalView.h"

namespace Pebblefen::Social {

namespace {

constexpr const char* Tag = "[SocialFeed] ";

// Reads a map of id to user from one key of the reply. A missing key or one that is not an object
// gives an empty map, and a record that fails to parse is skipped alone, so the others still
// arrive.
std::map<std::string, Data::SocialUser> UsersOf(const nlohmann::json& reply, const char* key) {
    std::map<std::string, Data::SocialUser> out;
    auto it = reply.find(key);
    if (it == reply.end() || !it->is_object()) return out;
    for (const auto& [id, record] : it->items()) {
        Data::SocialUser user;
        try {
            Data::RecordJson::FromRecordJson(record, user);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string(Tag) + "A friend record that does not read: " + id + ": " + e.what());
            continue;
        }
        out.emplace(id, std::move(user));
    }
    return out;
}

// Acknowledgements are neither kept in feed_ nor listed; UpdateFeed passes over them before it
// validates them.
bool Shown(SocialFeedEntryType type) { return type != SocialFeedEntryType::RewardAcknowledgement; }

}  // namespace

// The last three dependencies are optional. Without settings, suggestions count as enabled;
// without a random source, FeedViewData makes none.
SocialFeed::SocialFeed(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Backend::IAuthentication> auth, std::shared_ptr<Backend::IDocumentDatabase> documents,
    std::shared_ptr<Accounts::ServerFunctions> server,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders, std::shared_ptr<Social> social,
    std::shared_ptr<SocialUserProvider> users, std::shared_ptr<Rewards::RewardLedger> ledger,
    std::shared_ptr<Framework::Core::IntervalTimers> timers, std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<Core::IServerSettings> settings, Di::Optional<Engine::IRandomSource> random)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      auth_(std::move(auth)),
      documents_(std::move(documents)),
      server_(std::move(server)),
      player_(std::move(player)),
      orders_(std::move(orders)),
      social_(std::move(social)),
      users_(std::move(users)),
      ledger_(std::move(ledger)),
      timers_(std::move(timers)),
      time_(std::move(time)),
      analytics_(std::move(analytics)),
      texts_(std::move(texts)),
      settings_(std::move(settings)),
      random_(std::move(random)) {}

SocialFeed::~SocialFeed() { Dispose(); }

Framework::Data::SaveTime SocialFeed::UtcNow() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now());
}

// Empty when nobody is signed in. The methods that reach the own feed check for this first,
// because the id is part of the document path.
std::string SocialFeed::OwnId() const {
    const auto user = auth_->CurrentUser();
    return user ? user->UserId : std::string();
}

void SocialFeed::Launch(Async::Task<void> task, const char* name) {
    // The scheduler gets only a weak pointer to alive_, so a pending task does not hold on to it.
    scheduler_->Start(std::move(task), std::weak_ptr<int>(alive_), name);
}

void SocialFeed::Initialize() {
    subscriptions_.push_back(signals_->Subscribe<Social::InitializeSignal>(
        [this](const Social::InitializeSignal&) { Launch(Init(), "SocialFeed.Init"); }));
    subscriptions_.push_back(
        signals_->Subscribe<Social::InitializeFeedSignal>([this](const Social::InitializeFeedSignal&) {
            feedWanted_ = true;
            Launch(CacheFeed(), "SocialFeed.CacheFeed");
        }));
    // Every step is tried again on the minute tick until it has run (a failed start query
    // would otherwise leave the feed off for the session).
    minuteListener_ = timers_->AddOnOneMinute([this] { MinuteTick(); });
    // Social may have fired its signals before the subscriptions above existed, so Start asks for
    // the current state as well. If both routes lead to Init or CacheFeed, the guards there let
    // one through.
    Launch(Start(), "SocialFeed.Start");
}

void SocialFeed::Dispose() {
    subscriptions_.clear();
    listener_.Remove();
    // The exchange resets the listener number to 0, so the second Dispose from the destructor does
    // not remove it again.
    if (minuteListener_) timers_->RemoveOnOneMinute(std::exchange(minuteListener_, 0));
}

Async::Task<void> SocialFeed::Start() {
    if (social_->IsEnabled()) Launch(Init(), "SocialFeed.Init");
    if (social_->IsFeedEnabled()) {
        feedWanted_ = true;
        co_await CacheFeed();
    }
}

// Three duties: start what is not yet started, refresh the friends when the last refresh is too
// old, and bring up the feed listener when it is wanted but not active.
void SocialFeed::MinuteTick() {
    if (!isInited_ && social_->IsEnabled()) {
        Launch(Init(), "SocialFeed.Init");
    } else if (isInited_) {
        // Hours are fractional: a refresh 90 minutes ago gives 1.5, which is compared with the
        // interval without rounding.
        const auto hours = std::chrono::duration<double, std::ratio<3600>>(UtcNow() - lastFriendRefresh_).count();
        if (lastFriendRefresh_ == Framework::Data::SaveTime::min() || hours > FRIEND_REFRESH_INTERVAL_HOURS)
            Launch(TryCacheFriendsList(false), "SocialFeed.Refresh");
    }
    if (feedWanted_ && !listener_.Active()) Launch(CacheFeed(), "SocialFeed.CacheFeed");
}

Async::Task<void> SocialFeed::Init() {
    if (isInited_ || isStarting_) co_return;
    // isInited_ stays false during the co_await below, so this flag is what stops a second Init
    // from subscribing the handlers twice.
    isStarting_ = true;
    co_await TryCacheFriendsList(true);
    isStarting_ = false;
    // TryCacheFriendsList swallows its errors, so success is read from lastFriendRefresh_, which
    // CacheFriendsList sets as its last step. If it is still at min, isInited_ stays false and the
    // next minute tick tries again.
    if (isInited_ || lastFriendRefresh_ == Framework::Data::SaveTime::min()) co_return;
    subscriptions_.push_back(signals_->Subscribe<ClaimSocialRewardSignal>(
        [this](const ClaimSocialRewardSignal& s) { ClaimSocialReward(s); }));
    subscriptions_.push_back(signals_->Subscribe<ShowFeedViewSignal>(
        [this](const ShowFeedViewSignal& s) { ShowFeedView(s.SelectedTabIndex, false); }));
    isInited_ = true;
}

// Wraps CacheFriendsList so that a failure never leaves this coroutine as a std::exception. A call
// made while another is running returns at once without waiting for it.
Async::Task<void> SocialFeed::TryCacheFriendsList(bool announce) {
    if (isRefreshingFriends_) co_return;
    isRefreshingFriends_ = true;
    std::string failure;
    std::string kind;
    try {
        co_await CacheFriendsList();
    } catch (const std::exception& e) {
        failure = e.what();
        kind = Engine::ShortTypeName(typeid(e));
    }
    // Cleared on both outcomes; left set, it would block every later refresh.
    isRefreshingFriends_ = false;
    if (failure.empty()) {
        friendRefreshFailures_ = 0;
        if (announce) signals_->Fire(FriendsAvailableSignal{});
        co_return;
    }
    Engine::Log::Warning(std::string(Tag) + "Friend refresh failed: " + failure);
    // Only the first failure in a row goes to analytics. With failures on three ticks, then a
    // success, then another failure, the log gets four warnings and analytics two errors.
    if (friendRefreshFailures_++ == 0) {
        Framework::Core::EventParameters parameters;
        parameters.emplace_back("error", kind);
        analytics_->InvokeError("Friend refresh failed: {error}", &parameters);
    }
}

// Sends the ids of unexpired pool members and merges the four lists of the reply into the player
// record. The order matters: expired members go first, then known ones are refreshed, new ones are
// added, and saved friends are taken out of the pool last.
Async::Task<void> SocialFeed::CacheFriendsList() {
    std::vector<std::string> active;
    for (const auto& [id, user] : player_->Data().FriendPool)
        if (!user.IsExpired) active.push_back(id);
    nlohmann::json request = nlohmann::json::object();
    request["friends"] = active;
    const nlohmann::json reply = co_await server_->Call<nlohmann::json>("refreshFriends", std::move(request));
    const nlohmann::json fields = reply.is_object() ? reply : nlohmann::json::object();
    // Fetched after the co_await, so the merge works on the record as it is now, not as it was
    // when the request was built.
    auto& state = player_->Data();
    auto& pool = state.FriendPool;
    // The saved friends are rebuilt from the reply, so one that is no longer listed there
    // disappears here.
    state.SavedFriends.clear();
    std::vector<std::string> expired;
    if (auto it = fields.find("expiredFriends"); it != fields.end() && it->is_array())
        for (const auto& id : *it)
            if (id.is_string()) expired.push_back(id.get<std::string>());
    for (const auto& id : expired)
        if (auto member = pool.find(id); member != pool.end()) member->second.IsExpired = true;
    // An expired friend stays in the pool, still marked, as long as an order belongs to them. Such
    // members are left out of the next request, because only unexpired ids are sent.
    std::erase_if(pool, [&](const auto& m) { return m.second.IsExpired && !orders_->Data().HasFriendOrder(m.first); });
    const auto refresh = UsersOf(fields, "refresh");
    // A refresh replaces members that are still in the pool and never adds one, so an id removed
    // just above does not come back this way.
    for (const auto& [id, user] : refresh)
        if (pool.count(id)) pool[id] = user;
    const auto fresh = UsersOf(fields, "newFriends");
    const std::string own = OwnId();
    // emplace leaves an existing member untouched, and the own id is filtered out so that players
    // do not become their own friends.
    for (const auto& [id, user] : fresh)
        if (id != own) pool.emplace(id, user);
    const auto saved = UsersOf(fields, "savedFriends");
    for (const auto& [id, user] : saved) {
        state.SavedFriends.emplace(id, user);
        // A friend who is now saved has answered the request, so it is no longer kept as pending.
        state.RequestedFriendship.erase(id);
    }
    Framework::Core::EventParameters parameters;
    // Counted before saved friends leave the pool. With 10 members of whom 2 are also saved, the
    // event reports 10 and the log line below 8.
    parameters.emplace_back("Value", std::to_string(pool.size()));
    parameters.emplace_back("New", std::to_string(fresh.size()));
    parameters.emplace_back("Refresh", std::to_string(refresh.size()));
    parameters.emplace_back("Expired", std::to_string(expired.size()));
    analytics_->Invoke(Core::ToString(Core::PebblefenEvents::FriendsRefresh), parameters);
    std::erase_if(pool, [&](const auto& m) { return state.SavedFriends.count(m.first) > 0; });
    player_->ForceSave();
    Engine::Log::Info("FriendPool has " + std::to_string(pool.size()) + " active friends");
    // Must stay the last step: Init takes a value other than min as proof that the whole refresh
    // went through.
    lastFriendRefresh_ = UtcNow();
}

// Rebuilds the list of requests from a query on the entry type. It has to run before UpdateFeed,
// which compares ids with this list to avoid adding a request twice.
Async::Task<void> SocialFeed::CacheFriendRequests() {
    friendRequests_.clear();
    const std::string own = OwnId();
    if (own.empty()) co_return;
    auto query = documents_->Collection("users").Document(own).Collection("feed").WhereEqualTo(
        "Type", static_cast<std::int64_t>(SocialFeedEntryType::FriendRequest));
    const auto snapshot = co_await query.GetSnapshotAsync();
    for (const auto& document : snapshot.Documents) {
        const auto entry = SocialDocuments::ToEntry(document.Data);
        if (!IsValidFeedItem(entry, document.Id(), true)) continue;
        friendRequests_.push_back(RowOf(document.Id(), entry));
    }
}

Async::Task<void> SocialFeed::CacheFeed() {
    if (feedCaching_ || listener_.Active()) co_return;
    const std::string own = OwnId();
    if (own.empty()) co_return;
    // The listener becomes active only after two reads, so this flag covers the time until then.
    feedCaching_ = true;
    std::string failure;
    try {
        co_await CacheFriendRequests();
        Engine::Log::Info("Caching social feed");
        auto feed = documents_->Collection("users").Document(own).Collection("feed");
        UpdateFeed(co_await feed.GetSnapshotAsync());
        listener_ = feed.Listen(
            [this](const Backend::QuerySnapshot& s) {
                Engine::Log::Info("Callback received query snapshot.");
                UpdateFeed(s);
            },
            [](const Backend::DocumentException& e) {
                Engine::Log::Warning(std::string(Tag) + "Feed listener read failed: " + e.what());
            });
    } catch (const std::exception& e) {
        failure = e.what();
    }
    feedCaching_ = false;
    if (!failure.empty())
        Engine::Log::Warning(std::string(Tag) + "Feed cache failed (tried again in a minute): " + failure);
}

// An entry needs both an author id and an author record; callers dereference Author on the
// strength of this check. With deleteInvalid the document is removed too, so it does not turn up
// again with later snapshots.
bool SocialFeed::IsValidFeedItem(const SocialFeedEntry& item, const std::string& documentId, bool deleteInvalid) {
    if (!item.AuthorId.empty() && item.Author) return true;
    std::string warning = std::string(Tag) + "Invalid feed item " + documentId;
    warning +=
        item.AuthorId.empty() ? ": AuthorId is null or empty" : ": Author is null (AuthorId: " + item.AuthorId + ")";
    Engine::Log::Warning(warning);
    if (deleteInvalid) {
        DeleteFeedRecord(documentId);
        Engine::Log::Info(std::string(Tag) + "Deleted invalid feed item " + documentId);
    }
    return false;
}

// Adds or overwrites a pool member, except for the player and blocked users. The pool limit is not
// checked here but by the caller, UpdateFeed.
bool SocialFeed::AddFriendToPool(const std::string& id, const Data::SocialUser& user) {
    auto& state = player_->Data();
    if (id == OwnId() || state.BlockedUsers.count(id)) return false;
    state.FriendPool[id] = user;
    player_->RequestSave();
    return true;
}

// Takes a complete snapshot, not a list of changes, and rebuilds feed_ from it. Along the way it
// learns new friends from the authors, collects requests and turns acceptances into saved friends.
// With two gifts, a like and an acknowledgement in the snapshot, feed_ ends with three entries and
// the count is 2.
void SocialFeed::UpdateFeed(const Backend::QuerySnapshot& snapshot) {
    feed_.clear();
    int gifts = 0;
    auto& state = player_->Data();
    for (const auto& document : snapshot.Documents) {
        SocialFeedEntry entry = SocialDocuments::ToEntry(document.Data);
        if (!Shown(entry.Type)) continue;
        const std::string id = document.Id();
        if (!IsValidFeedItem(entry, id, true)) continue;
        feed_[id] = entry;
        auto& pool = state.FriendPool;
        if (static_cast<int>(pool.size()) < MAX_FRIEND_POOL && !pool.count(entry.AuthorId) &&
            !state.SavedFriends.count(entry.AuthorId))
            AddFriendToPool(entry.AuthorId, *entry.Author);
        // An entry carries its author as they were when it was written, so it replaces the pool
        // record only when newer than the last local update. Taking over its time makes the result
        // independent of the order of the documents.
        if (auto member = pool.find(entry.AuthorId);
            member != pool.end() && entry.ParsedTimeStamp() > member->second.UpdatedLocal) {
            member->second = *entry.Author;
            member->second.UpdatedLocal = entry.ParsedTimeStamp();
        }
        switch (entry.Type) {
            case SocialFeedEntryType::Reward: ++gifts; break;
            case SocialFeedEntryType::FriendRequest: {
                const bool listed = std::any_of(friendRequests_.begin(), friendRequests_.end(),
                                                [&](const SocialFeedItemView& r) { return r.FeedItemId == id; });
                if (!listed && !state.BlockedUsers.count(entry.AuthorId)) friendRequests_.push_back(RowOf(id, entry));
                break;
            }
            case SocialFeedEntryType::FriendAccept:
                if (state.SavedFriends.count(entry.AuthorId)) break;
                state.SavedFriends[entry.AuthorId] = *entry.Author;
                // Changed in memory and in the document. Once the update has landed, later
                // snapshots take the default branch and do not save the friend again.
                feed_[id].Type = SocialFeedEntryType::FriendAcceptDisplay;
                UpdateFeedRecord(id, SocialFeedEntryType::FriendAcceptDisplay);
                break;
            default: break;
        }
    }
    // Sets the count outright, which also overrides the decrements DeleteFeedRecord made for
    // invalid entries during the loop.
    state.SocialFeedCount = gifts;
    player_->ForceSave();
    Notify(state.SocialFeedCount);
}

// Flattens an entry into what a list row shows. PostDate is left unset, since it depends on the
// time of display; FeedViewData fills it for friend requests.
SocialFeed::SocialFeedItemView SocialFeed::RowOf(const std::string& id, const SocialFeedEntry& entry) const {
    SocialFeedItemView row;
    row.FeedItemId = id;
    row.AuthorId = entry.AuthorId;
    if (entry.Author) {
        row.FromName = entry.Author->Username.value_or("");
        row.Avatar = entry.Author->Avatar;
    }
    row.IsReward = entry.Type == SocialFeedEntryType::Reward;
    row.IsProfileLike = entry.Type == SocialFeedEntryType::ProfileLike;
    row.Timestamp = entry.ParsedTimeStamp();
    return row;
}

SocialFeed::SocialFeedData SocialFeed::FeedViewData(int selectedTabIndex) {
    auto& state = player_->Data();
    const auto now = UtcNow();
    SocialFeedData data;
    data.FeedItems = SocialHubRows::FeedRows(feed_, now, texts_.get());
    data.FriendRequests = friendRequests_;
    // Works on the copy in data, so friendRequests_ itself never holds a date text that would go
    // stale.
    for (auto& request : data.FriendRequests)
        request.PostDate = SocialHubRows::FriendRelativeDate(now, request.Timestamp);
    const bool suggest = !settings_ || settings_->GetCachedValue<bool>("IsSuggestedFriendsEnabled");
    if (suggest && random_)
        data.SuggestedFriends = SocialHubRows::Suggestions(state.FriendPool, state.RequestedFriendship,
                                                           state.SavedFriends, state.BlockedUsers, 2, *random_, now);
    data.SavedFriends = SocialHubRows::SavedFriendRows(state.SavedFriends, state.BlockedUsers, now);
    data.SelectedTabIndex = selectedTabIndex;
    if (state.SocialProfile && state.SocialProfile->FriendCode) data.FriendCode = *state.SocialProfile->FriendCode;
    return data;
}

void SocialFeed::ShowFeedView(int selectedTabIndex, bool refreshDataOnly) {
    if (!isInited_) return;
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<SocialFeedView>(),
                                                  .Data = std::any(FeedViewData(selectedTabIndex)),
                                                  .RefreshDataOnly = refreshDataOnly});
    // The newest entry time, not the current time, is stored as viewed. With an empty feed this is
    // min.
    auto newest = Framework::Data::SaveTime::min();
    for (const auto& [id, entry] : feed_) newest = std::max(newest, entry.ParsedTimeStamp());
    player_->Data().LastSocialFeedViewed = newest;
    player_->ForceSave();
}

std::vector<SocialFeed::SocialFeedItemView> SocialFeed::GiftRows() const {
    std::vector<SocialFeedItemView> rows;
    for (const auto& [id, entry] : feed_)
        if (entry.Type == SocialFeedEntryType::Reward && entry.Author && !entry.AuthorId.empty())
            rows.push_back(RowOf(id, entry));
    // Newest first; rows with equal times keep their order from feed_.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.Timestamp > b.Timestamp; });
    return rows;
}

// Writes an entry into another player's feed under a new random id, so two entries never share a
// document by design of the path. Before Init has succeeded it returns without writing. With
// requireFriend the target must be in the pool or among the saved friends, otherwise an error
// event is sent instead.
Async::Task<void> SocialFeed::InsertFeedItem(std::string targetUserId, SocialFeedEntryType type, bool requireFriend) {
    if (!isInited_) co_return;
    const auto& state = player_->Data();
    if (requireFriend && !state.FriendPool.count(targetUserId) && !state.SavedFriends.count(targetUserId)) {
        Framework::Core::EventParameters parameters;
        parameters.emplace_back("friendId", targetUserId);
        analytics_->InvokeError("Could not find friend with id {friendId}", &parameters);
        co_return;
    }
    Data::SocialUser author = co_await users_->UserAsync();
    SocialFeedEntry entry;
    entry.AuthorId = OwnId();
    // Overwritten in the local copy, so the sender's real ids do not end up in a document in
    // someone else's feed.
    author.PseudoId = "";
    author.InstallId = "";
    entry.Author = author;
    entry.Type = type;
    entry.Expiry = UtcNow() + std::chrono::hours(24 * ExpiryDays);
    co_await documents_->Collection("users")
        .Document(targetUserId)
        .Collection("feed")
        .Document(Engine::NewRandomHexId())
        .SetAsync(SocialDocuments::FromEntry(entry));
    Engine::Log::Info("InsertFeedItem completed");
}

// Changes the type of an own entry and starts its expiry afresh. It merges, so the author and
// timestamp stay as they are. The write runs in the background and a failure is only logged.
void SocialFeed::UpdateFeedRecord(const std::string& feedItemId, SocialFeedEntryType type) {
    const std::string own = OwnId();
    if (own.empty()) return;
    auto document = documents_->Collection("users").Document(own).Collection("feed").Document(feedItemId);
    Backend::Fields change{{"Type", static_cast<std::int64_t>(type)},
                           {"Expiry", SocialDocuments::Time(UtcNow() + std::chrono::hours(24 * ExpiryDays))}};
    Launch(
        [](Backend::DocumentReference doc, Backend::Fields fields) -> Async::Task<void> {
            try {
                co_await doc.MergeAsync(std::move(fields));
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string(Tag) + "Feed entry update failed: " + e.what());
            }
        }(document, std::move(change)),
        "SocialFeed.UpdateFeedRecord");
}

void SocialFeed::DeleteFeedRecord(const std::string& feedItemId) {
    const std::string own = OwnId();
    if (own.empty()) return;
    auto document = documents_->Collection("users").Document(own).Collection("feed").Document(feedItemId);
    Launch(
        [](Backend::DocumentReference doc) -> Async::Task<void> {
            try {
                co_await doc.DeleteAsync();
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string(Tag) + "Feed entry delete failed: " + e.what());
            }
        }(document),
        "SocialFeed.DeleteFeedRecord");
    auto& state = player_->Data();
    // Lowered at once without waiting for the delete, and held at 0 or above.
    state.SocialFeedCount = std::max(0, state.SocialFeedCount - 1);
    player_->RequestSave();
}

void SocialFeed::RemoveFriendRequest(const std::string& feedItemId) {
    std::erase_if(friendRequests_, [&](const SocialFeedItemView& row) { return row.FeedItemId == feedItemId; });
}

// Pays the gift through the ledger under a key made from the feed id, so the same entry is paid
// once. The entry turns into history even when it was paid before, and the return value tells
// whether this call paid.
bool SocialFeed::ClaimSocialReward(const ClaimSocialRewardSignal& signal) {
    const std::string& id = signal.FeedItem.FeedItemId;
    Rewards::RewardSet set;
    set.Rewards = {Orders::OrderRewards::SocialGiftReward()};
    set.Reason = "Social";
    const bool paid = ledger_->Grant(set, {Rewards::RewardClaimKeys::Feed(id)});
    if (!paid) Engine::Log::Info(std::string(Tag) + "The gift of feed entry " + id + " was claimed before");
    if (paid) {
        signals_->Fire(GiftClaimedSignal{id});
        Framework::Core::EventParameters parameters{
            {"Type", "SocialOrder"}, {"Reason", "ClaimReward"}, {"FirebaseIdAuthor", signal.FeedItem.AuthorId}};
        analytics_->Invoke(Core::ToString(Core::PebblefenEvents::SocialAction), parameters);
    }
    // rfind with position 0 matches only at the start, so this asks whether the id begins with the
    // local prefix. Local entries have no document to update, so only the notification is cleared.
    if (id.rfind(LocalFeedIdPrefix, 0) == 0)
        Notify(0);
    else
        Launch(MarkHistoryWhenCredited(id), "SocialFeed.MarkHistory");
    // The entry in memory changes right away, while its document follows later. GiftRows therefore
    // stops listing the gift immediately.
    if (auto it = feed_.find(id); it != feed_.end()) {
        if (it->second.Type == SocialFeedEntryType::Reward) {
            auto& count = player_->Data().SocialFeedCount;
            count = std::max(0, count - 1);
        }
        it->second.Type = SocialFeedEntryType::History;
    } else {
        Engine::Log::Error("Could not find feed item");
    }
    return paid;
}

Async::Task<void> SocialFeed::MarkHistoryWhenCredited(std::string feedItemId) {
    // The ledger's row must be on disk before the entry stops being a gift: a kill in between
    // would otherwise lose the gift. The force-save is taken up on the next tick and written on
    // the file worker; the entry turns once no record write is left in flight (or after a while,
    // when other records keep the worker busy).
    for (int frame = 0; frame < 2 || (frame < MaxHistoryWaitFrames && Framework::Data::FileIO::PendingWrites() > 0);
         ++frame)
        co_await scheduler_->NextFrame();
    UpdateFeedRecord(feedItemId, SocialFeedEntryType::History);
}

bool SocialFeed::HasLocalFeedItem(const std::string& id) const { return feed_.count(LocalFeedIdPrefix + id) > 0; }

// Puts a gift into feed_ that exists only on this device. The prefix marks it for
// ClaimSocialReward, and a second call with the same id changes nothing while the first entry is
// present.
void SocialFeed::AddLocalFeedItem(const std::string& id, const Tutorial::LocalFeedEntry& local) {
    const std::string key = LocalFeedIdPrefix + id;
    if (feed_.count(key)) return;
    SocialFeedEntry entry;
    entry.AuthorId = local.AuthorId;
    Data::SocialUser author;
    author.Username = local.Username;
    author.AvatarId = local.AvatarId;
    author.AvatarBackgroundId = local.AvatarBackgroundId;
    entry.Author = author;
    entry.Timestamp = std::chrono::time_point_cast<std::chrono::milliseconds>(local.Timestamp);
    entry.Type = SocialFeedEntryType::Reward;
    feed_[key] = entry;
    Notify(1);
}

void SocialFeed::Notify(int count) {
    // Stored before the signal fires, so a listener that reads the stored count gets the new one.
    notifications_ = count;
    signals_->Fire(NotificationsSignal{count});
}

// Listens to the request to claim, not to the payout, so heard also runs for a gift that was paid
// before. It must hold a callable, as an empty std::function throws when called.
Di::Subscription SocialFeed::OnSocialRewardClaimed(std::function<void()> heard, Di::SubscriptionOwner owner) {
    return signals_->Subscribe<ClaimSocialRewardSignal>(
        [heard = std::move(heard)](const ClaimSocialRewardSignal&) { heard(); }, std::move(owner));
}

// Goes through the signal rather than calling ShowFeedView, and this class handles that signal
// only after Init has succeeded.
void SocialFeed::OpenFeed() { signals_->Fire(ShowFeedViewSignal{.SelectedTabIndex = 0}); }

// Leaves out expired friends; one without a name is still listed, with an empty name.
std::vector<Orders::FriendOrderAuthor> SocialFeed::ActiveFriends() const {
    std::vector<Orders::FriendOrderAuthor> out;
    for (const auto& [id, user] : Friends())
        if (!user.IsExpired) out.push_back({id, user.Username.value_or(""), user.AvatarId});
    return out;
}

}  // namespace Pebblefen::Social
