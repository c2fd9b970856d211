// A new content variant taken while playing, end to end with the game binary as a child process:
// a player's saved progress (a board played on, energy spent), then an operator names another
// variant on the server, the game asks at its next minute's check, and Yes writes what is
// pending, unloads the world and boots again. The session is killed by SIGKILL before every write
// of a record or of the preferences from there on; after each kill the game starts again on the
// same folder, and the progress saved before is all there, unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "startup/ChildGame.h"
#include "support/Files.h"

namespace {

namespace fs = std::filesystem;
using GridState = Pebblefen::Data::MergeGridState;

// Progress before the update: three coffees from the first producer.
constexpr const char* kPlay = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
click Canvas/MainCanvas/BottomBar/BoardButton
wait-object MergeArea/MergeGrid/Tiles/-3_1 5
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.7
click MergeArea/MergeGrid/Tiles/-3_1
advance 0.7
click MergeArea/MergeGrid/Tiles/-3_1
advance 2
click Canvas/MainCanvas/BottomBar/BoardButton
wait-gone MergeArea 5
advance 1
quit
)";

// The player's version, as the game names it in versioned remote settings.
std::string PlayerVersion() {
    std::string build = TestSupport::ReadText(fs::path(PF_CONTENT_DIR) / "buildNumber");
    while (!build.empty() && (build.back() == '\n' || build.back() == '\r' || build.back() == ' ')) build.pop_back();
    return std::string(PF_VERSION) + "." + build;
}

// The island; the operator's new variant for this version; a pause and resume fetches it (frames,
// not game time, while paused: the crafting buildings stop game time then); Yes to the question;
// the island again on the new variant.
std::string Session() {
    return "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n"
           "advance 1\n"
           "server-value AssetVariant " +
           PlayerVersion() +
           ":winter\n"
           "pause\n"
           "wait-frames 30\n"
           "resume\n"
           "wait-object UiRoot/pnlQuestionPopup/Window/btnYes 90\n"
           "click UiRoot/pnlQuestionPopup/Window/btnYes\n"
           "wait-scene Bootstrap 10\n"
           "wait-scene Preloader 60\ncommand tutorials-off\nwait-scene GameHub 60\n"
           "advance 1\n"
           "quit\n";
}

constexpr const char* kWatched = "Pebblefen.:preferences.json";

// What the player had made and paid: the board's items by cell, and the energy and coins.
struct Progress {
    std::map<std::tuple<int, int, int>, std::pair<int, int>> items;  // cell -> (type, level)
    double energy = -1, coins = -1;
    bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Progress& p) {
    os << p.items.size() << " items, energy " << p.energy << ", coins " << p.coins << ":";
    for (const auto& [cell, item] : p.items)
        os << " (" << std::get<0>(cell) << "," << std::get<1>(cell) << ") " << item.first << "/" << item.second;
    return os;
}

class ContentUpdateKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    ContentUpdateKill() : ChildGame("content-update-kill") {}

    static Progress Saved(const fs::path& data) {
        Progress out;
        auto grids = Read<GridState>(data);
        auto player = Read<Pebblefen::Data::PlayerState>(data);
        if (!grids || !player) return out;
        if (auto it = grids->Grids.find(GridState::InventoryKey); it != grids->Grids.end())
            for (const auto& [pos, tile] : it->second.KeysAndValues())
                out.items[{pos.x, pos.y, pos.z}] = {static_cast<int>(tile.Type), tile.Level};
        using Pebblefen::Data::CurrencyType;
        if (auto e = player->Currencies.find(CurrencyType::Energy); e != player->Currencies.end())
            out.energy = e->second;
        if (auto c = player->Currencies.find(CurrencyType::Coins); c != player->Currencies.end()) out.coins = c->second;
        return out;
    }
};

TEST_F(ContentUpdateKill, AKillAnywhereAfterYesToANewVariantLosesNothingSavedBefore) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    ASSERT_EQ(RunGame(first, Script("play", kPlay)).exitCode, 0);
    const Progress before = Saved(first);
    ASSERT_LT(before.energy, 100) << "the play spent energy: " << before;
    const std::string sessionText = Session();
    const fs::path session = Script("session", sessionText.c_str());
    const fs::path restart = Script("restart", KillTest::kRestart);

    // The whole session once: it asks, reloads on the new variant and keeps the progress.
    const KillTest::Renames renames = CountRenames(first, session, kWatched);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Saved(renames.folder), before);
    ASSERT_GE(renames.count, 20) << renames.log;

    KillBeforeEveryRename(first, session, restart, renames, 1, kWatched, 20,
                          [&](const fs::path& data, const KillTest::Outcome&) {
                              EXPECT_EQ(Saved(data), before) << "the progress saved before the update";
                          });
}

}  // namespace
