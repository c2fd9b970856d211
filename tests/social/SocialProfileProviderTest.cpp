// The own profile card against the embedded backend: created at the game scene's start from the
// own user, badges added once for completed achievements of the badge list, the reply's friend
// code and likes stored; lifetime stats seeded into an achievement at most once.
#include <gtest/gtest.h>
#include "support/RecordStub.h"

#include "accounts/ServerFunctions.h"
#include "orders/IOrderSettings.h"
#include "platform/di/SignalBus.h"
#include "social/Social.h"
#include "social/SocialProfileProvider.h"
#include "social/SocialUserProvider.h"
#include "social/TwoDevices.h"

namespace {

using namespace Pebblefen;
using Data::AchievementStatus;
using Social::BadgeAchievement;

// Fixed answers for the Social object that Make builds. IsSocialEnabled is true throughout, so a
// test switches social on or off through IsSocialOrdersAvailable in the order record instead.
class Settings final : public Orders::IOrderSettings {
public:
    std::string DynamicOrderRequirementWeights() override { return {}; }
    bool IsSocialEnabled() override { return true; }
    std::string DynamicOrdersTaskTrigger() override { return "Trigger-Task"; }
    std::string SocialFeedOrderTrigger() override { return "SocialOrder-003"; }
    bool IsOrderErrorPanicEnabled() override { return false; }
};

// Hands out a copy of the user below and counts how often it was asked. The count is how tests
// tell that a start read nothing, or that two triggers led to one refresh.
class OwnUser final : public Social::IOwnUser {
public:
    Async::Task<Data::SocialUser> UserAsync() override {
        ++reads;
        co_return user;
    }
    Data::SocialUser user;
    int reads = 0;
};

// Keeps the raised statistics in call order and leaves the list as it is. A raise therefore
// changes neither status nor progress, and a repeated seed cannot be stopped by the achievement
// having moved on.
class Badges final : public Social::IBadgeAchievements {
public:
    std::vector<BadgeAchievement> BadgeList() override { return list; }
    void RaiseStat(const std::string& statId, std::int64_t amount) override { raised.emplace_back(statId, amount); }
    std::vector<BadgeAchievement> list;
    std::vector<std::pair<std::string, std::int64_t>> raised;
};

class SocialProfileProviderTest : public SocialTest::TwoDevices {
protected:
    SocialProfileProviderTest() {
        bus->DeclareSignal<Social::UpdateAvatarSignal>().OptionalSubscriber();
        bus->DeclareSignal<Social::Social::InitializeSignal>().OptionalSubscriber();
        bus->DeclareSignal<Social::SocialProfileProvider::UpdateSocialProfileSignal>().OptionalSubscriber();
        avatars = bus->Subscribe<Social::UpdateAvatarSignal>(
            [this](const Social::UpdateAvatarSignal& s) { announced.push_back(s.PlayerId); });
        user->user.Username = "Ada";
        user->user.AvatarId = 2;
        user->user.PseudoId = "device";
        // Copied only after the name, avatar and device id are set, since later changes to
        // user->user do not reach the record. The two stay separate, so a test can empty the name
        // in the record alone.
        player->record.Self = user->user;
        player->record.SelfId = a.uid;
        player->record.XpLevel = 4;
        // One saved friend and the three completed tasks on the next line are the source of the
        // expected stats FriendCount 1 and PlayerTasksCompleted 3.
        player->record.SavedFriends["f1"] = {};
        tasks->record.CompletedTasksHash = {"T1", "T2", "T3"};
        // The fraction in 12.7 is deliberate input for the seeding test, which expects a whole
        // amount of 12.
        lifetime->record.Stats = std::map<std::string, double>{{"MergeTile", 12.7}, {"OrderComplete", 5}};
        // One completed and one locked achievement: the first must become a badge at the start,
        // the second only after a test completes it.
        badges->list = {{"MergeApprentice", "MergeTile", "Atlas/Icons/Magic", "", AchievementStatus::Completed, 10},
                        {"OrderRegular", "OrderComplete", "", "", AchievementStatus::Locked, 0}};
    }
    // Builds a new provider and a new Social over the same shared records, so a second call
    // behaves like a later start on the existing save. The functions and scheduler pointers have
    // empty deleters because the base fixture owns those objects; a provider must not be used
    // after the fixture is gone.
    std::shared_ptr<Social::SocialProfileProvider> Make() {
        auto functions = std::shared_ptr<Backend::IFunctions>(&a.backend->Functions(), [](Backend::IFunctions*) {});
        return std::make_shared<Social::SocialProfileProvider>(
            bus, std::shared_ptr<Async::Scheduler>(&scheduler, [](Async::Scheduler*) {}),
            std::make_shared<Accounts::ServerFunctions>(functions), player, tasks, lifetime, user, badges,
            std::make_shared<Social::Social>(bus, std::make_shared<Settings>(), orders, tasks));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("test");
    std::shared_ptr<OwnUser> user = std::make_shared<OwnUser>();
    std::shared_ptr<Badges> badges = std::make_shared<Badges>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::OrderState>> orders =
        std::make_shared<TestSupport::RecordStub<Data::OrderState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerStats>> lifetime =
        std::make_shared<TestSupport::RecordStub<Data::PlayerStats>>();
    std::vector<std::string> announced;
    // Declared after the bus and the announced list, so it is destroyed before them and its
    // callback cannot outlive the vector it writes to.
    Di::Subscription avatars;
};

TEST_F(SocialProfileProviderTest, TheStartCreatesTheProfileAndAddsEachBadgeOnce) {
    // Social off: no profile is published.
    auto off = Make();
    off->Initialize();
    Frames(20);
    EXPECT_FALSE(player->record.SocialProfile);
    EXPECT_EQ(user->reads, 0);
    // Disposed before the flag goes on, so the profile that follows is the work of the second
    // provider.
    off->Dispose();

    orders->record.IsSocialOrdersAvailable = true;
    auto provider = Make();
    provider->Initialize();
    Frames(20);
    ASSERT_TRUE(player->saved.SocialProfile) << "created and forced to the file";
    // A copy, because the later refresh replaces the stored profile and the two are compared.
    const auto first = *player->record.SocialProfile;
    EXPECT_EQ(first.Username, "Ada");
    EXPECT_EQ(first.AvatarId, 2);
    EXPECT_EQ(first.XpLevel, 4);
    // A stat of 0 is left out of the upload like every default value.
    EXPECT_EQ(first.Stats, (std::map<std::string, float>{{"FriendCount", 1}, {"PlayerTasksCompleted", 3}}));
    ASSERT_TRUE(first.FriendCode);
    EXPECT_EQ(first.FriendCode->size(), 9u);
    EXPECT_NE(first.Created, Framework::Data::SaveTime::min()) << "the backend's time";
    // Only MergeApprentice is completed at this point; OrderRegular is still locked and gets no
    // badge.
    ASSERT_EQ(first.Badges.size(), 1u);
    EXPECT_EQ(first.Badges.at("MergeApprentice").Value, 1);
    EXPECT_EQ(announced, std::vector<std::string>{a.uid});

    // B likes A; the next start stores the count, keeps the code and the badge's first time.
    Call(b, "updateSocialProfile", R"({"Username": "Bea"})");
    EXPECT_EQ(Call(b, "likeSocialProfile", "{\"userid\": \"" + a.uid + "\"}")["success"], true);
    // The clock counts in seconds, so this is one hour. Without it the new badge could carry the
    // same time as the first one, and the strict comparison below would fail.
    clock.Advance(3600);
    badges->list[1].Status = AchievementStatus::Completed;
    // Refresh is called on a new provider without Initialize, so nothing but the stored records
    // and the server can carry the code and times over.
    auto again = Await(Make()->Refresh());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Likes, 1);
    EXPECT_EQ(again->FriendCode, first.FriendCode);
    EXPECT_EQ(again->Created, first.Created);
    EXPECT_EQ(again->Badges.at("MergeApprentice").Created, first.Badges.at("MergeApprentice").Created);
    EXPECT_GT(again->Badges.at("OrderRegular").Created, first.Badges.at("MergeApprentice").Created);
    EXPECT_EQ(again->Badges.size(), 2u);
    EXPECT_EQ(*player->record.SocialProfile, *again);
}

// One row of the seeding table; raised is what the first DetectBadges must send, and the second
// must send nothing in every row.
struct SeedCase {
    const char* what;
    AchievementStatus status;
    std::int64_t progress;
    bool seededBefore;
    std::vector<std::pair<std::string, std::int64_t>> raised;
};

class BadgeSeeding : public SocialProfileProviderTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(BadgeSeeding, LifetimeStatsSeedAnUnstartedAchievementOnce) {
    const SeedCase& c = GetParam();
    // DetectBadges is called directly, without a start, so an empty profile is put in the record
    // by hand.
    player->record.SocialProfile = Data::SocialProfile{};
    // Two achievements share the statistic: it is seeded once for both.
    badges->list = {{"MergeApprentice", "MergeTile", "", "", c.status, c.progress},
                    {"MergeMaster", "MergeTile", "", "", c.status, c.progress}};
    // The memory of seeding is kept per statistic, not per achievement, which is also why two
    // achievements on MergeTile lead to one raise.
    if (c.seededBefore) player->record.SeededBadgeStats.insert("MergeTile");
    auto provider = Make();
    provider->DetectBadges();
    EXPECT_EQ(badges->raised, c.raised) << c.what;
    badges->raised.clear();
    // The fake still reports the same status and zero progress in the first row, so only the
    // remembered statistic can hold back a second raise.
    provider->DetectBadges();
    EXPECT_TRUE(badges->raised.empty()) << c.what << ": a second refresh seeds nothing";
}

// Seeding needs an unlocked achievement, no progress and a statistic not seeded before. Only the
// first row meets all three, and its 12.7 merged tiles are raised as 12.
INSTANTIATE_TEST_SUITE_P(
    Table, BadgeSeeding,
    ::testing::Values(SeedCase{"unlocked, no progress", AchievementStatus::Unlocked, 0, false, {{"MergeTile", 12}}},
                      SeedCase{"unlocked with progress", AchievementStatus::Unlocked, 3, false, {}},
                      SeedCase{"locked", AchievementStatus::Locked, 0, false, {}},
                      SeedCase{"completed", AchievementStatus::Completed, 10, false, {}},
                      SeedCase{"claimed", AchievementStatus::Claimed, 10, false, {}},
                      SeedCase{"seeded on an earlier start", AchievementStatus::Unlocked, 0, true, {}}));

TEST_F(SocialProfileProviderTest, AnEmptyNameStopsTheUploadAndKeepsTheStoredProfile) {
    Await(Make()->InitProfile());
    const auto stored = *player->record.SocialProfile;
    player->record.Self->Username = "";
    // Caught by hand rather than with a throw macro so that the message can be checked as well as
    // the type.
    try {
        Await(Make()->UpdateProfile());
        ADD_FAILURE() << "uploaded without a name";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Username is null or empty");
    }
    EXPECT_EQ(*player->record.SocialProfile, stored);
    // The same empty name that makes UpdateProfile throw makes Refresh return nothing, so its
    // callers must test the result instead of catching.
    EXPECT_FALSE(Await(Make()->Refresh())) << "a refresh that fails yields no profile";
}

// Zero, false, null and the minimum time are dropped, also inside a badge, where B1 keeps only
// Value. An empty map stays: Stats arrives as an empty object.
TEST_F(SocialProfileProviderTest, UploadsLeaveDefaultsOutAndKeepEmptyMaps) {
    const auto json = Social::SocialProfileProvider::UploadJson(
        {{"Username", "Ada"},
         {"AvatarId", 0},
         {"Likes", 3},
         {"Flag", false},
         {"Name", nullptr},
         {"Created", Framework::Data::SaveTime::min().time_since_epoch().count()},
         {"Stats", nlohmann::json::object()},
         {"Badges",
          {{"B1", {{"Value", 1}, {"Created", Framework::Data::SaveTime::min().time_since_epoch().count()}}}}}});
    EXPECT_EQ(json, (nlohmann::json{{"Username", "Ada"},
                                    {"Likes", 3},
                                    {"Stats", nlohmann::json::object()},
                                    {"Badges", {{"B1", {{"Value", 1}}}}}}));
    const Framework::Data::SaveTime now(std::chrono::milliseconds(5000));
    // The minimum time stands for no time and becomes now, here 5000 ms; a real time such as 7 ms
    // is returned unchanged.
    EXPECT_EQ(Social::SocialProfileProvider::ParseCreated({1, Framework::Data::SaveTime::min()}, now), now);
    EXPECT_EQ(
        Social::SocialProfileProvider::ParseCreated({1, Framework::Data::SaveTime(std::chrono::milliseconds(7))}, now),
        Framework::Data::SaveTime(std::chrono::milliseconds(7)));
}

}  // namespace

namespace {

TEST_F(SocialProfileProviderTest, SocialSwitchingOnCreatesTheProfileOnce) {
    auto provider = Make();
    provider->Initialize();
    Frames(10);
    EXPECT_FALSE(player->record.SocialProfile);
    orders->record.IsSocialOrdersAvailable = true;
    // Two signals with no frame between them. A refresh for each would raise the read count above
    // the two expected at the end.
    bus->Fire(Social::Social::InitializeSignal{});
    bus->Fire(Social::Social::InitializeSignal{});
    Frames(20);
    ASSERT_TRUE(player->record.SocialProfile);
    EXPECT_TRUE(player->record.SocialProfile->FriendCode);
    EXPECT_EQ(user->reads, 2) << "one refresh: the creation and the upload each read the own user";
}

}  // namespace
