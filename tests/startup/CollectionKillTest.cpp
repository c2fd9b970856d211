// The game binary, started as a child process, killed by SIGKILL before every write of the
// records a collection step touches: a fortune-shop purchase (its duplicates and its reward), a
// prestige reset, a finished set's reward (its grants, its mark), and a season change (the old season's end, its packs deleted, the next one's
// start). After each kill the game starts again on the same folder and whatever was left owed is
// finished as a player would (an open reward popup tapped); then nothing was paid twice or lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/records/CollectionState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using Pebblefen::Data::CurrencyType;

// A macro rather than a constant, because the scripts below are built by joining adjacent string
// literals at compile time. It ends in a slash, so a view's path follows directly.
#define REGION "UiRoot/PebblefenMvp/UserInterface/Region/"
#define POPUP REGION "MultiRewardView/SkipButton"
// The opening of every script here. Tutorials are switched off while the Preloader scene is up,
// before GameHub is waited for, so that none comes between the script and its clicks.
#define START "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n"
// Goes from the hub to the list of sets. Each click comes after a wait for its target and an
// advance, and the closing wait lets a script click inside the list straight away.
#define OPEN_BOOK                                                                                           \
    "wait-object Canvas/MainCanvas/BottomBar/Collections 20\nadvance 1\nclick Canvas/MainCanvas/BottomBar/" \
    "Collections\nwait-object " REGION "CollectionsListView/Window/Sets/Content 10\nadvance 1\n"

// The records whose writes are the kill points, separated by colons. A purchase and a set's reward
// share this list because both touch the collection, the ledger and the wallet.
constexpr const char* kPurchaseRecords = "CollectionState:RewardLedgerState:PlayerState";
constexpr const char* kTrigger = "Cafe-Zone01-01Cafe-014CleanBoxes";
// One reward-queue item as JSON. Set wraps it in single quotes for the shell, so it must not
// contain one itself.
constexpr const char* kPack =
    R"({"Type":70000,"Level":1,"SocialAvatarBackgroundId":-1,"SocialAvatarId":-1,"Seed":0,"Id":""})";

// The fortune shop's first entry (10 duplicate stars: 200 coins) bought, its popup tapped away.
constexpr const char* kBuy =
    START OPEN_BOOK "click " REGION "CollectionsListView/Window/FortuneShopButton\nwait-object " REGION
                    "CollectionsFortuneShopView/Window/Row1 10\nadvance 1\nclick " REGION
                    "CollectionsFortuneShopView/Window/Row1/BuyButton\nwait-object " POPUP
                    " 10\nadvance 1\nclick " POPUP "\nwait-gone " POPUP " 3\nadvance 2\nquit\n";
// The reset takes two clicks: the panel's button opens the prestige view, and AgainButton there
// confirms it. PrestigePanel belongs to a feature that Prepared turns on by its `prestige`
// argument.
constexpr const char* kPrestige =
    START OPEN_BOOK "click " REGION "CollectionsListView/Window/PrestigePanel/PrestigeButton\nwait-object " REGION
                    "PrestigeCollectionsView/Window/AgainButton 10\nadvance 1\nclick " REGION
                    "PrestigeCollectionsView/Window/AgainButton\nadvance 3\nquit\n";
// Doesn't open the book: the end popup has to come up by itself after the start.
constexpr const char* kSeasonChange =
    START "wait-object " REGION "CollectionsEndPopupView/Window/CloseButton 20\nadvance 1\nclick " REGION
          "CollectionsEndPopupView/Window/CloseButton\nadvance 3\nquit\n";
// Has no step that would cause a reward, so the popup it waits for can only be one still owed from
// an earlier run. Run it only where one is expected.
constexpr const char* kTapPopup =
    START "wait-object " POPUP " 15\nadvance 1\nclick " POPUP "\nwait-gone " POPUP " 3\nadvance 2\nquit\n";
// A start with no clicks, used as the restart after a kill: what it leaves behind is what the game
// repairs by itself, without the player.
constexpr const char* kWait = START "advance 4\nquit\n";
#define SET_POPUP REGION "CollectionRewardView/"
// The finished set's popup (it opens once the island shows): a tap starts the set's dialog, a tap
// on the dialog ends it, the claim flies the rewards home.
constexpr const char* kClaimSet =
    START "wait-object " SET_POPUP "TapToContinue 20\nadvance 0.5\nclick " SET_POPUP
          "TapToContinue\nadvance 5\nwait-object DialogCanvas/DialogBox/Box 3\nclick "
          "DialogCanvas/DialogBox/Box\nwait-gone DialogCanvas/DialogBox/Box 3\nwait-object " SET_POPUP
          "Rewards/ClaimButton 5\nadvance 1.5\nclick " SET_POPUP "Rewards/ClaimButton\nwait-gone " SET_POPUP
          "Rewards 8\nadvance 2\nquit\n";

// Each test runs the same course. Prepared builds a folder, CountRenames plays the whole session
// once and counts the writes of the chosen records, and KillBeforeEveryRename repeats the session
// with a kill at those writes, restarts the game and hands the folder to the test's lambda. The
// balance read from the prepared folder is the base for what was paid.
class CollectionKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    CollectionKill() : ChildGame("collection-kill") {}

    // A first run, the trigger task done and a season of Memories01 running (introduced), with
    // `collection` more fields of the collection record.
    fs::path Prepared(const std::vector<std::string>& collection, bool prestige = false) {
        const fs::path first = tmp / "first";
        fs::create_directories(first / "backend");
        // Has to be on disk before the first run starts. The stream is a temporary, so the file is
        // flushed and closed at the end of this statement.
        if (prestige)
            std::ofstream(first / "backend" / "remote-config.json")
                << R"({"values": {"IsPrestigeCollectionAvailable": true}})";
        // EXPECT, since gtest's ASSERT macros need a function returning void. A failure here
        // doesn't stop Prepared, which is why the tests check HasFailure() right after calling it.
        EXPECT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
        // `+=` adds to what the first run saved, while the `=` fields below replace the whole
        // value.
        Set(first, "Pebblefen.Scripts.Data.TaskState", {std::string("CompletedTasksHash+=\"") + kTrigger + "\""});
        std::vector<std::string> fields = {"ActiveEventInstance=\"Memories01__1\"",
                                           "IntroducedCollections=[\"Memories01__1\"]", "IntroDialogPlayed=true"};
        // The caller's fields go in with the season's, in a single edit of the record.
        fields.insert(fields.end(), collection.begin(), collection.end());
        Set(first, "Pebblefen.Scripts.Data.CollectionState", fields);
        return first;
    }

    // Edits a saved record through the Python script, one `Name=value` or `Name+=value` argument
    // per field. Call it only while no game runs on the folder.
    static void Set(const fs::path& data, const std::string& record, const std::vector<std::string>& fields) {
        std::string command = std::string("python3 ") + PF_SAVES_SCRIPT + " set " + data.string() + " " + record;
        // Single quotes keep the JSON's double quotes and brackets from the shell. The folder and
        // record name go in unquoted, so they must not contain spaces.
        for (const auto& f : fields) command += " '" + f + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }

    static long long Coins(const fs::path& data) { return Currency(data, CurrencyType::Coins); }
    // Gives -1 when the player record can't be read, which can't be mistaken for an empty wallet.
    static long long Currency(const fs::path& data, CurrencyType currency) {
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        return player ? static_cast<long long>(player->Currencies[currency]) : -1;
    }

    // Counts ledger rows by claim key, with `pendingOnly` just those still owed. A missing ledger
    // gives -1, so an expected 0 also proves that the ledger was readable.
    static int Rows(const fs::path& data, const std::string& key, bool pendingOnly) {
        auto ledger = Read<Pebblefen::Data::RewardLedgerState>(data);
        if (!ledger) return -1;
        return static_cast<int>(std::count_if(ledger->Rows.begin(), ledger->Rows.end(), [&](const auto& row) {
            return row.HasClaimKey(key) && (!pendingOnly || row.IsPending());
        }));
    }

    // Counts packs waiting in the reward queues of all grids; each comparison adds 0 or 1. Packs
    // lying on a board are not counted.
    static int Packs(const fs::path& data) {
        auto grids = Read<Pebblefen::Data::MergeGridState>(data);
        if (!grids) return -1;
        int n = 0;
        for (const auto& [id, grid] : grids->Grids)
            for (const auto& item : grid.RewardQueue) n += item.Type == Pebblefen::Data::TileType::PackCrystalBall;
        return n;
    }
};

TEST_F(CollectionKill, AKillAtAnyWriteOfAFortuneShopPurchasePaysTheRewardExactlyOnceForItsDuplicates) {
    // Twelve copies cover the ten that the entry takes and leave 2, so the shard itself stays
    // held.
    const fs::path first = Prepared({R"(CollectedShards={"Sunrise_0":12})"});
    ASSERT_FALSE(HasFailure());
    const long long startCoins = Coins(first);
    const fs::path session = Script("buy", kBuy);
    const fs::path restart = Script("restart", kWait);
    const KillTest::Renames renames = CountRenames(first, session, kPurchaseRecords);
    ASSERT_FALSE(HasFailure());
    // Guards against an empty pass: if the session bought nothing, every kill would end in the "no
    // purchase" branch below and the test would prove nothing.
    ASSERT_EQ(Coins(renames.folder) - startCoins, 200) << "the session buys the entry";
    ASSERT_GE(renames.count, 3) << renames.log;
    const std::string key = "fortune:1";
    KillBeforeEveryRename(
        first, session, restart, renames, 1, kPurchaseRecords, 3, [&](const fs::path& data, const KillTest::Outcome&) {
            // The restart only waits, so a reward already in the ledger may still be pending. The
            // tap comes before the reads below, so that they see the settled save.
            if (Rows(data, key, true) > 0) {
                EXPECT_EQ(RunGame(data, Script("tap", kTapPopup)).exitCode, 0) << "the owed popup shows again";
            }
            const auto state = Read<Pebblefen::Data::CollectionState>(data);
            ASSERT_TRUE(state);
            EXPECT_FALSE(state->PendingFortuneShopReward) << "nothing owed after the restart";
            const int copies = state->CollectedShards.at("Sunrise_0");
            const long long paid = Coins(data) - startCoins;
            // The purchase counter decides which of two whole outcomes must hold. A mix fails in
            // either branch: 2 copies with a counter of 0 means duplicates lost, 12 copies with a
            // counter of 1 means a free reward.
            if (state->FortuneShopPurchases == 0) {
                EXPECT_EQ(copies, 12) << "no duplicate taken without the purchase";
                EXPECT_EQ(paid, 0);
                EXPECT_EQ(Rows(data, key, false), 0);
            } else {
                EXPECT_EQ(copies, 2) << "ten duplicates paid once";
                EXPECT_EQ(paid, 200) << "the reward granted once";
                EXPECT_EQ(Rows(data, key, false), 1);
                EXPECT_EQ(Rows(data, key, true), 0);
            }
        });
}

TEST_F(CollectionKill, AKillAtAnyWriteOfASetsRewardPaysItExactlyOnceAndMarksTheSet) {
    // Sunrise is finished and unpaid (its reward: 10 gems and 100 coins); the other sets are not.
    std::string held = "CollectedShards={";
    for (int i = 0; i < 9; ++i) held += "\"Sunrise_" + std::to_string(i) + "\":1,";
    // Turns the last comma into the closing brace: `"Sunrise_8":1,` becomes `"Sunrise_8":1}`.
    held.back() = '}';
    const fs::path first = Prepared({held});
    ASSERT_FALSE(HasFailure());
    const long long startCoins = Coins(first), startGems = Currency(first, CurrencyType::Gems);
    const fs::path session = Script("claim", kClaimSet);
    const fs::path restart = Script("restart", kWait);
    const KillTest::Renames renames = CountRenames(first, session, kPurchaseRecords);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Coins(renames.folder) - startCoins, 100) << "the session claims the set";
    ASSERT_GE(renames.count, 3) << renames.log;
    const std::string key = "collection:Memories01:set:Sunrise";
    // False also when the record is missing or has no list of paid sets, so an unreadable save is
    // not taken for a marked one.
    auto marked = [](const fs::path& data) {
        const auto state = Read<Pebblefen::Data::CollectionState>(data);
        return state && state->CollectedSetRewards && state->CollectedSetRewards->contains("Sunrise");
    };
    KillBeforeEveryRename(first, session, restart, renames, 1, kPurchaseRecords, 3,
                          [&](const fs::path& data, const KillTest::Outcome&) {
                              // Unmarked, the popup comes again and pays what it had not paid.
                              if (!marked(data)) {
                                  // A kill can fall between the grants and the mark. This claim
                                  // then runs over a reward already paid, and the totals below
                                  // must still be 100 coins and 10 gems under one row, not 200 and
                                  // 20.
                                  EXPECT_EQ(RunGame(data, Script("again", kClaimSet)).exitCode, 0)
                                      << "the unpaid set's popup shows again";
                              }
                              EXPECT_TRUE(marked(data));
                              EXPECT_EQ(Coins(data) - startCoins, 100) << "the coins paid once";
                              EXPECT_EQ(Currency(data, CurrencyType::Gems) - startGems, 10) << "the gems paid once";
                              EXPECT_EQ(Rows(data, key, false), 1);
                              EXPECT_EQ(Rows(data, key, true), 0) << "nothing owed";
                          });
}

TEST_F(CollectionKill, AKillAtAnyWriteOfAPrestigeResetLeavesTheRoundWholeOrResetWhole) {
    std::string held = "CollectedShards={";
    // Three sets of nine shards give the 27 entries that the untouched round is checked for.
    for (const char* set : {"Sunrise", "Harbour", "Lantern"})
        for (int i = 0; i < 9; ++i) held += std::string("\"") + set + "_" + std::to_string(i) + "\":1,";
    held.back() = '}';
    const fs::path first =
        Prepared({held, R"(CollectedSetRewards=["Sunrise","Harbour","Lantern"])",
                  R"(CollectedCollectionRewards=["Memories01"])", R"(ConsecutiveDuplicatesByRarity={"2":3})"},
                 true);
    ASSERT_FALSE(HasFailure());
    const fs::path session = Script("prestige", kPrestige);
    const fs::path restart = Script("restart", kWait);
    // Only the collection record is watched: all that the reset clears is in it, so each kill
    // leaves either the old or the new version.
    const KillTest::Renames renames = CountRenames(first, session, "CollectionState");
    ASSERT_FALSE(HasFailure());
    {
        const auto whole = Read<Pebblefen::Data::CollectionState>(renames.folder);
        ASSERT_TRUE(whole);
        ASSERT_EQ(whole->PrestigeLevels.count("Memories01"), 1u) << "the session resets the collection";
    }
    ASSERT_GE(renames.count, 1) << renames.log;
    KillBeforeEveryRename(first, session, restart, renames, 1, "CollectionState", 1,
                          [&](const fs::path& data, const KillTest::Outcome&) {
                              const auto state = Read<Pebblefen::Data::CollectionState>(data);
                              ASSERT_TRUE(state);
                              // Tested by the key's presence, not its value: the first reset
                              // stores level 0, which would look the same as no prestige at all.
                              if (state->PrestigeLevels.count("Memories01") == 0) {
                                  EXPECT_EQ(state->CollectedShards.size(), 27u);
                                  EXPECT_EQ(state->CollectedSetRewards->size(), 3u);
                                  EXPECT_EQ(state->ConsecutiveDuplicatesByRarity.at("2"), 3);
                              } else {
                                  EXPECT_EQ(state->PrestigeLevels.at("Memories01"), 0);
                                  EXPECT_TRUE(state->CollectedShards.empty());
                                  EXPECT_TRUE(state->CollectedSetRewards->empty());
                                  EXPECT_TRUE(state->CollectedCollectionRewards->empty());
                                  EXPECT_TRUE(state->ConsecutiveDuplicatesByRarity.empty());
                              }
                              // Holds in both outcomes: a prestige reset starts the round again
                              // within the same season.
                              EXPECT_EQ(state->ActiveEventInstance.value_or(""), "Memories01__1");
                          });
}

TEST_F(CollectionKill, AKillAtAnyWriteOfASeasonChangeEndsTheOldSeasonAndStartsTheNext) {
    const fs::path first = Prepared({R"(CollectedShards={"Sunrise_0":2})", R"(ConsecutiveDuplicatesByRarity={"1":2})"});
    ASSERT_FALSE(HasFailure());
    // The schedule moved on: the record names an older instance, whose pack still waits.
    Set(first, "Pebblefen.Scripts.Data.CollectionState", {"ActiveEventInstance=\"Memories01__0\""});
    Set(first, "Pebblefen.Scripts.Data.MergeGridState", {std::string("Grids.Inventory.RewardQueue+=") + kPack});
    // Proves that the pack was added and is the only one, so that the 0 expected later means a
    // deletion.
    ASSERT_EQ(Packs(first), 1);
    const fs::path session = Script("change", kSeasonChange);
    const fs::path restart = Script("restart", kWait);
    const char* records = "CollectionState:MergeGridState";
    const KillTest::Renames renames = CountRenames(first, session, records);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(Packs(renames.folder), 0) << "the session deletes the old season's pack";
    ASSERT_GE(renames.count, 2) << renames.log;
    // Unlike the other tests, this one accepts no unchanged outcome. Even a kill before the first
    // write must end in the next season, and the restart gets there without clicking the end
    // popup.
    KillBeforeEveryRename(first, session, restart, renames, 1, records, 2,
                          [&](const fs::path& data, const KillTest::Outcome&) {
                              const auto state = Read<Pebblefen::Data::CollectionState>(data);
                              ASSERT_TRUE(state);
                              EXPECT_EQ(state->ActiveEventInstance.value_or(""), "Memories01__1");
                              // Prepared with {"1":2}, so an empty map shows that the streaks were
                              // cleared with the old season.
                              EXPECT_TRUE(state->ConsecutiveDuplicatesByRarity.empty());
                              EXPECT_EQ(state->CollectedShards.at("Sunrise_0"), 2) << "the held shards stay";
                              EXPECT_EQ(Packs(data), 0) << "the old season's pack is gone";
                          });
}

}  // namespace
