// The game binary, started as a child process, killed by SIGKILL while a sticker is claimed from
// the sticker book: a kill lands before each rename of the sticker record, the reward ledger and
// the player record (the gems, the ledger's row and the sticker's flag go as one write). The game
// then starts again on the same folder and the player taps the sticker once more: whatever the
// moment, the sticker's gem was paid exactly once and the sticker ends claimed.
#include <gtest/gtest.h>

#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/StickerBookState.h"
#include "data/records/TaskState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;

constexpr const char* kRecords = "StickerBookState:RewardLedgerState:PlayerState";
constexpr const char* kTrigger = "Cafe-Zone01-02CafePatio-006PlaceTable";  // unlocks the book

// The book opened from the bottom bar, the Groceries sticker of level 0 tapped; the next start does
// the same (nothing happens once the sticker is claimed).
constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
click Canvas/MainCanvas/BottomBar/Stickers
wait-object UiRoot/PebblefenMvp/UserInterface/Region/StickerBookView/Window/Rows/Content/Groceries/Stickers/Level0 10
advance 0.5
click UiRoot/PebblefenMvp/UserInterface/Region/StickerBookView/Window/Rows/Content/Groceries/Stickers/Level0
advance 1
quit
)";

class StickerClaimKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    StickerClaimKill() : ChildGame("sticker-claim-kill") {}

    static double Gems(const fs::path& data) { return TestSupport::SavedBalance(data, Data::CurrencyType::Gems); }
    static bool Claimed(const fs::path& data) {
        auto stickers = Read<Data::StickerBookState>(data);
        if (!stickers) return false;
        auto it = stickers->ClaimedStickers.find(Data::TileType::Groceries);
        return it != stickers->ClaimedStickers.end() && !it->second.empty() && it->second[0];
    }
    static int ClaimRows(const fs::path& data) { return TestSupport::SavedClaimKeys(data, "sticker:Groceries:0"); }
};

TEST_F(StickerClaimKill, AKillAnywhereInAClaimPaysTheStickerOnceAfterTheRestart) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    // The book unlocked, Groceries reached at level 0.
    auto player = Read<Data::PlayerState>(first);
    ASSERT_TRUE(player);
    player->MaxTileTypeLevel[Data::TileType::Groceries] = 0;
    Write(first, *player);
    auto tasks = Read<Data::TaskState>(first);
    ASSERT_TRUE(tasks);
    tasks->CompletedTasksHash.insert(kTrigger);
    Write(first, *tasks);
    const double base = Gems(first);
    ASSERT_GE(base, 0);

    const fs::path session = Script("session", kSession);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    ASSERT_EQ(Gems(renames.folder), base + 1) << renames.log;
    ASSERT_TRUE(Claimed(renames.folder)) << renames.log;
    ASSERT_GE(renames.count, 2) << renames.log;

    KillBeforeEveryRename(first, session, session, renames, 1, kRecords, 6,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              EXPECT_EQ(Gems(data), base + 1) << "paid once, never twice or lost";
                              EXPECT_TRUE(Claimed(data));
                              EXPECT_EQ(ClaimRows(data), 1);
                          });
}

}  // namespace
