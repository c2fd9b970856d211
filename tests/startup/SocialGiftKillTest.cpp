// The game binary, started as a child process, killed by SIGKILL while the player claims a
// friend's gift from the social feed: a kill lands before each rename of the reward ledger and
// the player record (the claim's row, its landing, the row delivered). The game then starts again
// on the same folder. Whatever the moment, the gift is credited at most once under its entry's
// claim key, and a gift not credited is still a Reward entry in the feed, so it can be claimed.
#include <gtest/gtest.h>

#include "data/records/RewardLedgerState.h"
#include "platform/backend/DocumentRules.h"
#include "platform/backend/DocumentStore.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;

constexpr const char* kRecords = "RewardLedgerState:PlayerState";

// Social switched on, the pool handed out, and the seed player Marigold's gift in the feed.
constexpr const char* kSetup = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
command social-unlock
wait-log 30 FriendPool has
command social-gift seed-marigold
wait-log 30 Callback received query snapshot.
advance 1
quit
)";

// The claim as the hub's claim button makes it; the entry turns to History once the ledger's row
// is on disk, which can take the file worker some seconds while other records are written.
constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-log 30 Callback received query snapshot.
advance 1
command social-claim
advance 12
quit
)";

constexpr const char* kRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
wait-log 30 Callback received query snapshot.
advance 3
quit
)";

class SocialGiftKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    SocialGiftKill() : ChildGame("social-gift-kill") {}

    static int FeedRows(const fs::path& data) {
        return TestSupport::SavedClaimKeys(data, [](const std::string& key) { return key.rfind("feed:", 0) == 0; });
    }
    // The types of the player's feed entries on the backend.
    static std::vector<std::int64_t> FeedTypes(const fs::path& data) {
        Backend::DocumentStore store(data / "backend" / Backend::DocumentStore::FileName);
        std::vector<std::int64_t> out;
        for (const auto& user : store.Query(*Backend::DocumentPath::Parse("users"), std::nullopt)) {
            if (user.id.rfind("seed-", 0) == 0) continue;
            for (const auto& entry :
                 store.Query(*Backend::DocumentPath::Parse("users/" + user.id + "/feed"), std::nullopt)) {
                auto type = entry.fields.find("Type");
                out.push_back(type == entry.fields.end() ? -1 : type->second.AsInteger().value_or(-1));
            }
        }
        return out;
    }
};

TEST_F(SocialGiftKill, AKillAnywhereInAGiftClaimCreditsItAtMostOnceAndLosesNothing) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    const Outcome setup = RunGame(first, Script("setup", kSetup));
    ASSERT_EQ(setup.exitCode, 0) << setup.log;
    ASSERT_EQ(FeedTypes(first), (std::vector<std::int64_t>{Backend::DocumentRules::Reward}));
    ASSERT_EQ(FeedRows(first), 0);

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(FeedRows(renames.folder), 1) << renames.log;
    ASSERT_EQ(FeedTypes(renames.folder), (std::vector<std::int64_t>{Backend::DocumentRules::History}));
    ASSERT_GE(renames.count, 2) << renames.log;

    KillBeforeEveryRename(
        first, session, restart, renames, 1, kRecords, 12, [&](const fs::path& data, const Outcome& again) {
            EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
            const int rows = FeedRows(data);
            EXPECT_GE(rows, 0);
            EXPECT_LE(rows, 1) << "credited once at most";
            // Not credited: the gift is still there to claim.
            if (rows == 0) {
                EXPECT_EQ(FeedTypes(data), (std::vector<std::int64_t>{Backend::DocumentRules::Reward}));
            }
        });
}

}  // namespace
