// The friend commands: blocking a friend who authors orders (they move to other friends or go,
// with the specified removal signals), and, between two players on one backend, a request by
// friend code (valid, unknown, one's own), removing a friend, and likes with the server's
// cooldown and self-likes refused.
#include <gtest/gtest.h>
#include "support/RecordStub.h"

#include <any>

#include "accounts/ServerFunctions.h"
#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "framework/core/ITimeProvider.h"
#include "orders/OrderSignals.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "social/BlockUserCommand.h"
#include "social/IOwnUser.h"
#include "social/LikeSocialProfileCommand.h"
#include "social/RemoveFriendCommand.h"
#include "social/SendFriendRequestCommand.h"
#include "social/SocialFeed.h"
#include "social/TwoDevices.h"
#include "social/ViewSocialProfileCommand.h"
#include "ui/MessageData.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using Data::OrderState;
using Data::PlayerState;

// Stands still unless a test assigns `now`, so time stamps can be compared exactly. Modifier hours
// and minutes stay 0, and the setters drop what they get.
class FixedTime final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    // Public so that a test can build its expected stamps from the same value the command saw. The
    // instant lies in the middle of January 2027, so a time zone shift does not change the month.
    Engine::UtcTime now = Engine::UtcTime(std::chrono::seconds(1800000000));
};

// Picks the first candidate left, so the table's outcome is fixed.
class FirstPick final : public Engine::IRandomSource {
public:
    float RangeInclusive(float min, float) override { return min; }
    // Returns the lower bound whatever the upper one is, so a draw of an index starting at 0
    // yields the first element.
    int Range(int min, int) override { return min; }
};

class Settings final : public Core::IServerSettings {
public:
    // Hands out a reference into `values`, which stays good because a std::map does not move its
    // entries. A key outside the table throws std::out_of_range, so a command that starts to read
    // another setting needs a new row here.
    const Core::SettingValue& ReadCachedValue(std::string_view key, Core::SettingType) override {
        return values.at(std::string(key));
    }
    bool IsReady() const override { return true; }
    // The callback is dropped and the id is the same for all callers: no change notice is sent
    // during a test, so edit `values` before the command reads it.
    ListenerId AddOnSettingsUpdated(std::function<void(IServerSettings&)>) override { return 1; }
    void RemoveOnSettingsUpdated(ListenerId) override {}
    std::string GetSettingForVersion(std::string_view, std::string_view, std::string_view d) override {
        return std::string(d);
    }
    std::map<std::string, std::string> ParseSetting(std::string_view) override { return {}; }
    // The limit of 2 is what AFullListStopsARequestById fills with its two saved friends; raising
    // it means adding friends there.
    std::map<std::string, Core::SettingValue> values = {{"MaxSavedFriends", 2}, {"IsProfileLikeFeedEnabled", false}};
};

// Texts: the keys the commands use, and one server message; any other key is missing.
class Texts final : public Core::ILocalizedTextProvider {
public:
    // A missing key comes back between dollar signs, for example "$SOME_KEY$", so a wrong key
    // shows up in the compared message instead of passing as empty text. The std::less<>
    // comparator lets the map be searched with a string_view directly.
    std::string GetLocalString(std::string_view key) const override {
        static const std::map<std::string, std::string, std::less<>> texts = {
            {"SOCIAL_REQUEST_SENT", "Request sent!"},
            {"SOCIAL_REQUEST_FAILED", "The request failed."},
            {"SOCIAL_ERROR_DEFAULT", "Something went wrong."},
            {"FRIEND_CODE_NOT_FOUND", "No player has that code."},
            {"ERROR_FRIEND_LIMIT_EXCEEDED", "Your friend list is full."}};
        auto it = texts.find(key);
        return it == texts.end() ? "$" + std::string(key) + "$" : it->second;
    }
    // The format arguments are ignored, so expected messages in the tests are the plain table
    // texts without inserted values.
    std::string GetFormattedLocalString(std::string_view key, const Framework::Core::FormatArg&) const override {
        return GetLocalString(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Framework::Core::FormatArg&,
                                        const Framework::Core::FormatArg&) const override {
        return GetLocalString(key);
    }
    void Load(const Core::LanguageAssets&) override {}
    void Clear() override {}
};

// Wraps an object owned elsewhere in a shared_ptr whose deleter does nothing. The object must
// outlive the pointer and its copies, since the count does not keep it alive.
template <class T>
std::shared_ptr<T> Lent(T& value) {
    return std::shared_ptr<T>(&value, [](T*) {});
}

// Sets the name alone. The friend's id is the key under which a test stores the user, as in
// {"pia", Friend("Pia")}.
Data::SocialUser Friend(const char* name) {
    Data::SocialUser user;
    user.Username = name;
    return user;
}

// The id doubles as the name, so an order that moves from "bad" to Pia must change both SocialId
// and SocialName. The reward of 40 is there to show that the move leaves it alone.
OrderState::ActiveOrderEntry SocialOrder(const std::string& id, const std::string& friendId) {
    OrderState::ActiveOrderEntry entry;
    entry.UniqueId = id;
    entry.IsSocial = true;
    entry.SocialId = friendId;
    entry.SocialName = friendId;
    entry.GoldReward = 40;
    return entry;
}

// One BlockUserCommand on a private bus with stub records. Signals are declared before the
// subscriptions, and SelfId is set before the command is initialized and a test can fire.
struct Block : ::testing::Test {
    Block() {
        bus->DeclareSignal<Orders::RemoveOrdersSignal>().OptionalSubscriber();
        bus->DeclareSignal<Social::SocialFeed::FriendsAvailableSignal>().OptionalSubscriber();
        bus->DeclareSignal<Social::BlockUserCommand::InvokeSignal>().OptionalSubscriber();
        // Keeps one list of ids per signal, so a test can check how many signals came, in which
        // order and what each one named, not just which orders went.
        removed = bus->Subscribe<Orders::RemoveOrdersSignal>([this](const Orders::RemoveOrdersSignal& s) {
            std::vector<std::string> ids;
            for (const auto& o : s.Orders) ids.push_back(o.Id);
            removals.push_back(ids);
        });
        available = bus->Subscribe<Social::SocialFeed::FriendsAvailableSignal>([this] { ++friendsAvailable; });
        player->record.SelfId = "me";
        command->Initialize();
    }
    // Goes through the bus instead of calling the command, so its subscription to the signal is
    // tested as well.
    void Fire(const std::string& id) { bus->Fire(Social::BlockUserCommand::InvokeSignal{id}); }

    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("test");
    std::shared_ptr<TestSupport::RecordStub<PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<PlayerState>>();
    std::shared_ptr<TestSupport::RecordStub<OrderState>> orders =
        std::make_shared<TestSupport::RecordStub<OrderState>>();
    // The clock and the random source are only lent to the command. They must stay declared above
    // it, because members are destroyed in reverse order and the command has to go first.
    FixedTime time;
    FirstPick random;
    std::shared_ptr<Social::BlockUserCommand> command = std::make_shared<Social::BlockUserCommand>(
        bus, player, orders, Lent<Engine::IRandomSource>(random), Lent<Framework::Core::ITimeProvider>(time));
    std::vector<std::vector<std::string>> removals;
    int friendsAvailable = 0;
    // Declared after the list and the counter that the handlers write to, so the subscriptions are
    // destroyed before them.
    Di::Subscription removed, available;
};

// Three orders of the blocked friend meet two eligible friends. With FirstPick, o1 goes to pia and
// o2 to sam; each takes one order, so nobody is left for o3 and it is removed.
TEST_F(Block, AFriendsOrdersMoveToOtherFriendsOneEachAndTheRestGo) {
    auto& state = player->record;
    state.FriendPool = {{"bad", Friend("Bad")}, {"pia", Friend("Pia")}, {"busy", Friend("Busy")}};
    state.SavedFriends = {{"bad", Friend("Bad")}, {"sam", Friend("Sam")}, {"pia", Friend("Pia")}};
    state.BlockedUsers = {"old"};
    state.FriendPool["old"] = Friend("Old");
    state.RequestedFriendship = {"bad"};
    auto& active = orders->record.ActiveOrders;
    for (const char* id : {"o1", "o2", "o3"}) active[id] = SocialOrder(id, "bad");
    active["o4"] = SocialOrder("o4", "busy");  // Busy already authors an order: never a candidate
    // A default entry with no friend as its author. It must not turn up in the removal lists
    // below.
    active["story"] = OrderState::ActiveOrderEntry{};

    // Eligible: the pool first, then saved friends not taken; never the blocked, the busy or oneself.
    std::vector<std::string> candidates;
    // Asked before the block is fired, while the pool still holds "bad" and "old": the first is
    // passed in as the one to replace, the second is in BlockedUsers. Pia is in both lists but
    // must appear once.
    for (const auto& c : command->GetReplacementCandidates("bad")) candidates.push_back(c.first);
    EXPECT_EQ(candidates, (std::vector<std::string>{"pia", "sam"}));

    Fire("bad");
    // Two signals are expected: the first names all three orders of the blocked friend, including
    // those that get a new author, and the second names the one that found none.
    EXPECT_EQ(removals, (std::vector<std::vector<std::string>>{{"o1", "o2", "o3"}, {"o3"}}));
    EXPECT_EQ(active.at("o1").SocialId, "pia");
    EXPECT_EQ(active.at("o1").SocialName, "Pia");
    EXPECT_EQ(active.at("o2").SocialId, "sam");
    EXPECT_EQ(active.at("o1").GoldReward, 40) << "requirements and rewards stay";
    EXPECT_FALSE(active.count("o3"));
    EXPECT_EQ(active.at("o4").SocialId, "busy");
    // The record keeps time in milliseconds, so the clock's value has to be cast to the same
    // precision before the maps can be compared.
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(time.now);
    ASSERT_TRUE(orders->record.LastFriendOrder);
    // Only the friends who were handed an order get a stamp. Busy, who had one already, must not
    // appear, which is why the whole map is compared.
    EXPECT_EQ(*orders->record.LastFriendOrder,
              (std::map<std::string, Framework::Data::SaveTime>{{"pia", now}, {"sam", now}}));
    EXPECT_TRUE(state.BlockedUsers.count("bad"));
    EXPECT_FALSE(state.FriendPool.count("bad") || state.SavedFriends.count("bad") ||
                 state.RequestedFriendship.count("bad"));
    // One for each record although three orders changed: the count must follow the block, not the
    // orders it touches.
    EXPECT_EQ(player->forced, 1);
    EXPECT_EQ(orders->forced, 1);
    EXPECT_EQ(friendsAvailable, 1);
}

TEST_F(Block, WithoutOrdersNothingIsRemovedAndOneselfIsNeverBlocked) {
    player->record.SavedFriends = {{"quiet", Friend("Quiet")}};
    Fire("quiet");
    EXPECT_TRUE(removals.empty());
    EXPECT_EQ(orders->forced, 0) << "the order record is not touched";
    EXPECT_EQ(friendsAvailable, 1);
    EXPECT_TRUE(player->record.BlockedUsers.count("quiet"));

    // The counters are not reset after "quiet", so the values of 1 below mean that firing the
    // player's own id, set as SelfId in the fixture, added nothing.
    Fire("me");
    EXPECT_FALSE(player->record.BlockedUsers.count("me"));
    EXPECT_EQ(player->forced, 1) << "blocking oneself only logs";
    EXPECT_EQ(friendsAvailable, 1);
}

class OwnUser final : public Social::IOwnUser {
public:
    Async::Task<Data::SocialUser> UserAsync() override { co_return user; }
    Data::SocialUser user;
};

// Two players on one backend, each with the commands of its own device.
class Commands : public SocialTest::TwoDevices {
protected:
    // What one player's device holds locally: the server functions it calls, its own player record
    // and its own user. The tests compare this with what the backend stores.
    struct Side {
        std::shared_ptr<Accounts::ServerFunctions> server;
        std::shared_ptr<TestSupport::RecordStub<PlayerState>> player =
            std::make_shared<TestSupport::RecordStub<PlayerState>>();
        std::shared_ptr<OwnUser> user = std::make_shared<OwnUser>();
    };
    Commands() {
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<Social::SendFriendRequestCommand::FriendRequestSentSignal>().OptionalSubscriber();
        bus->DeclareSignal<Social::LikeSocialProfileCommand::ProfileLikedSignal>().OptionalSubscriber();
        // Runs for each popup the commands show. A view of another name fails the test at once,
        // and a payload that is not MessageData makes any_cast throw.
        shown = bus->Subscribe<Ui::SignalView::ShowViewSignal>([this](const Ui::SignalView::ShowViewSignal& s) {
            EXPECT_EQ(s.ViewToShow.Name(), "SocialMessageView") << "the commands report through their own popup";
            messages.push_back(std::any_cast<Ui::MessageData>(s.Data));
        });
        sent = bus->Subscribe<Social::SendFriendRequestCommand::FriendRequestSentSignal>([this] { ++requestsSent; });
        liked = bus->Subscribe<Social::LikeSocialProfileCommand::ProfileLikedSignal>([this] { ++likesCounted; });
        // The tuples hold pointers, so the loop fills the real members: Ada is paired with device
        // `a` and Bea with device `b`, and the tests rely on that pairing.
        for (auto [side, device, name] : {std::tuple{&ada, &a, "Ada"}, std::tuple{&bea, &b, "Bea"}}) {
            side->server = std::make_shared<Accounts::ServerFunctions>(Lent(device->backend->Functions()));
            side->user->user.Username = name;
            // The user document is written straight into the store, while the profile goes through
            // the server function called from the player's own device.
            Await(device->Db().Collection("users").Document(device->uid).SetAsync(UserRecord(name)));
            Call(*device, "updateSocialProfile", std::string("{\"Username\": \"") + name + "\"}");
        }
    }
    // Builds the command in the return value itself, so it need be neither copied nor moved. The
    // scheduler is lent from the fixture, and one collaborator is left null.
    Social::SendFriendRequestCommand Sender(Side& side) {
        return {bus, Lent(scheduler), side.server, side.player, nullptr, side.user, texts, settings};
    }
    // The codes are given out by the backend, so they are asked for at run time, each by the
    // device of the player who owns it.
    std::string CodeOf(Device& d) {
        return Call(d, "getSocialProfile", "{\"userid\": \"" + d.uid + "\"}")["FriendCode"];
    }

    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("test");
    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    Side ada, bea;
    std::vector<Ui::MessageData> messages;
    int requestsSent = 0, likesCounted = 0;
    Di::Subscription shown, sent, liked;
};

// A single sender serves all three cases in turn, so a refused request must not keep the next one
// from going out.
TEST_F(Commands, ARequestByCodeReachesTheCodesOwnerOrSaysWhyNot) {
    struct Case {
        const char* what;
        std::string code;
        std::string message;
        bool isError;
    };
    // A refusal shows a general line followed by the reason. An unknown code has a text of its
    // own, while one's own code falls back to the default text.
    const std::vector<Case> cases = {
        {"an unknown code", "ZZZZ-9999", "The request failed.\nNo player has that code.", true},
        {"one's own code", CodeOf(a), "The request failed.\nSomething went wrong.", true},
        {"Bea's code", CodeOf(b), "Request sent!", false},
    };
    auto sender = Sender(ada);
    for (const auto& c : cases) {
        messages.clear();
        // Starts false for each case: the callback has to run after a refusal just as after a
        // success, or whatever waits for it would stay locked.
        bool released = false;
        Await(sender.RequestFriendship(c.code, [&] { released = true; }));
        EXPECT_TRUE(released) << c.what;
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].Message, c.message) << c.what;
        EXPECT_EQ(messages[0].IsError, c.isError) << c.what;
    }
    // Not cleared between the cases, unlike `messages`, so 1 means that the two refused codes sent
    // no signal.
    EXPECT_EQ(requestsSent, 1);
    const auto feed = Await(Feed(b, b.uid).GetSnapshotAsync());
    ASSERT_EQ(feed.Documents.size(), 1u);
    EXPECT_EQ(feed.Documents[0].GetString("AuthorId"), a.uid);
    EXPECT_TRUE(ada.player->record.RequestedFriendship.empty()) << "a request by code leaves no local trace";
}

// Two saved friends equal the limit of 2, so the list counts as full on reaching the limit and not
// only beyond it. The checks follow Invoke without waiting, so the refusal has to come at once.
TEST_F(Commands, AFullListStopsARequestById) {
    ada.player->record.SavedFriends = {{"f1", {}}, {"f2", {}}};
    auto sender = Sender(ada);
    sender.Invoke({.TargetFriendId = b.uid});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].Message, "Your friend list is full.");
    EXPECT_TRUE(ada.player->record.RequestedFriendship.empty());
    EXPECT_EQ(requestsSent, 0);
}

// Makes a real friendship first: Ada asks by code, and Bea accepts the item found in her feed.
// Only then can the removal be checked on the server too.
TEST_F(Commands, RemovingAFriendEndsItOnBothSides) {
    Call(a, "requestFriendWithCode", "{\"FriendCode\": \"" + CodeOf(b) + "\"}");
    const auto request = Await(Feed(b, b.uid).GetSnapshotAsync()).Documents.at(0).Id();
    Call(b, "addFriend", "{\"feedItemId\": \"" + request + "\", \"friendId\": \"" + a.uid + "\"}");
    // The calls above go past Ada's own commands, so her local record has to be brought in line by
    // hand.
    ada.player->record.SavedFriends[b.uid] = Friend("Bea");
    Social::RemoveFriendCommand remove(bus, Lent(scheduler), ada.server, ada.player);
    Await(remove.Remove({b.uid}));
    EXPECT_FALSE(ada.player->record.SavedFriends.count(b.uid));
    EXPECT_EQ(ada.player->forced, 1);
    // Read through Bea's device, because Ada's record alone would not show whether the server
    // ended the friendship for the other player.
    EXPECT_FALSE(Call(b, "refreshFriends", R"({"friends": []})")["savedFriends"].contains(a.uid));
}

TEST_F(Commands, ALikeCountsOncePerCooldownAndNeverForOneself) {
    Social::LikeSocialProfileCommand ofAda(bus, Lent(scheduler), ada.server, nullptr, settings);
    Social::LikeSocialProfileCommand ofBea(bus, Lent(scheduler), bea.server, nullptr, settings);
    struct Step {
        const char* what;
        Social::LikeSocialProfileCommand* liker;
        double advanceHours;
        bool success;
        int count;
    };
    // The steps build on each other and must stay in order. Hours are added before the like: 0
    // leaves the cooldown running, 25 (90000 seconds) gets past it. A refusal reports a count of
    // 0, not the current total of 1, and the next success reports 2.
    const std::vector<Step> steps = {
        {"Ada likes Bea", &ofAda, 0, true, 1},
        {"again at once", &ofAda, 0, false, 0},
        {"Bea likes herself", &ofBea, 0, false, 0},
        {"after the cooldown", &ofAda, 25, true, 2},
    };
    for (const auto& s : steps) {
        clock.Advance(s.advanceHours * 3600);
        // An optional tells a callback that was not called from one called with false and 0, which
        // is the expected answer to a refusal.
        std::optional<std::pair<bool, int>> done;
        Await(s.liker->Like({b.uid, [&](bool ok, int count) { done.emplace(ok, count); }}));
        ASSERT_TRUE(done) << s.what;
        EXPECT_EQ(*done, std::pair(s.success, s.count)) << s.what;
    }
    EXPECT_EQ(likesCounted, 4) << "counted before the server answers, refused ones too";
}

// The badge definitions are whatever the test puts into `list`; raised stats are ignored.
class Badges final : public Social::IBadgeAchievements {
public:
    std::vector<Social::BadgeAchievement> BadgeList() override { return list; }
    void RaiseStat(const std::string&, std::int64_t) override {}
    std::vector<Social::BadgeAchievement> list;
};

// Adds the profile card to the two players of Commands, seen from Ada's side. The base constructor
// has run by then, so the bus exists when the extra signal is declared.
class ViewProfile : public Commands {
protected:
    ViewProfile() {
        bus->DeclareSignal<Social::ViewSocialProfileCommand::ProfileViewDataSignal>().OptionalSubscriber();
        cards = bus->Subscribe<Social::ViewSocialProfileCommand::ProfileViewDataSignal>(
            [this](const Social::ViewSocialProfileCommand::ProfileViewDataSignal& s) { shownCards.push_back(s.Data); });
    }
    // Ada is the viewer: her server functions and player record go in. The clock is lent, so the
    // command must not outlive the fixture.
    Social::ViewSocialProfileCommand Make() {
        return {bus,
                Lent(scheduler),
                ada.server,
                Lent(a.backend->Auth()),
                ada.player,
                nullptr,
                badges,
                nullptr,
                Lent<Framework::Core::ITimeProvider>(time)};
    }
    std::shared_ptr<Badges> badges = std::make_shared<Badges>();
    FixedTime time;
    std::vector<Social::SocialProfileViewData> shownCards;
    Di::Subscription cards;
};

// Ten badges are earned one second apart, at 1000 to 1009, so B9 is the newest. Each has a
// definition except B8.
TEST_F(ViewProfile, ACardShowsTheNewestEightDefinedBadges) {
    Data::SocialProfile profile;
    profile.Username = "Bea";
    profile.Created = Framework::Data::SaveTime(std::chrono::seconds(1800000000));  // Jan 2027
    profile.Stats = {{"PlayerTasksCompleted", 12}};
    for (int i = 0; i < 10; ++i) {
        const std::string id = "B" + std::to_string(i);
        profile.Badges[id] = {1, Framework::Data::SaveTime(std::chrono::seconds(1000 + i))};
        if (i != 8)
            badges->list.push_back({id, "Stat", "Atlas/Icons/" + id, "", Data::AchievementStatus::Completed, 1});
    }
    auto command = Make();
    const auto card = command.BuildViewData("bea", profile, "hub", Framework::Data::SaveTime::min());
    std::vector<std::string> recent;
    // Seven are expected, not eight: the cut to the newest eight comes before the definitions are
    // looked up, otherwise B1 would fill the gap B8 leaves.
    for (const auto& badge : card.RecentBadges) recent.push_back(badge.BadgeData.Id);
    // B9..B2 are the newest 8; B8 has no definition any more.
    EXPECT_EQ(recent, (std::vector<std::string>{"B9", "B7", "B6", "B5", "B4", "B3", "B2"}));
    EXPECT_EQ(card.RecentBadges[0].Icon, "Atlas/Icons/B9");
    EXPECT_EQ(card.SinceText, "Since Jan 2027");
    EXPECT_EQ(card.TaskText, "12 Tasks");
    // A stat missing from a profile that has others reads as 0, whereas the empty profile at the
    // end shows a dash for its tasks.
    EXPECT_EQ(card.SocialText, "0 Served");
    EXPECT_FALSE(card.IsSelf);
    EXPECT_EQ(command.BuildViewData("bea", Data::SocialProfile{}, "", {}).TaskText, "-");
}

TEST_F(ViewProfile, AnotherPlayersCardComesFromTheBackendOrShowsTheNameAlone) {
    auto command = Make();
    // Bea writes her own profile from her device, and Ada's command then has to fetch it, so level
    // 6 and 3 served can only have come from the backend.
    Call(b, "updateSocialProfile", R"({"Username": "Bea", "XpLevel": 6, "Stats": {"PlayerFriendsServed": 3}})");
    Await(command.Invoke({b.uid, "Bea", "hub", std::nullopt}));
    // No such user exists, so the card falls back to the name passed in and carries -1 as its
    // level. The tutorial card below has the same level but is also marked as tutorial.
    Await(command.Invoke({"nobody", "Ghost", "hub", std::nullopt}));
    Await(command.Invoke({"Tutorial", "Tilly", "tutorial", std::nullopt}));
    ASSERT_EQ(shownCards.size(), 3u);
    EXPECT_EQ(shownCards[0].Username, "Bea");
    EXPECT_EQ(shownCards[0].XpLevel, 6);
    EXPECT_EQ(shownCards[0].SocialText, "3 Served");
    // Nine characters, the same length as the made-up "ZZZZ-9999" in the request test.
    EXPECT_EQ(shownCards[0].FriendCode.size(), 9u);
    EXPECT_EQ(shownCards[1].Username, "Ghost");
    EXPECT_EQ(shownCards[1].XpLevel, -1);
    EXPECT_TRUE(shownCards[2].IsTutorial);
    EXPECT_EQ(shownCards[2].XpLevel, -1);
}

}  // namespace
