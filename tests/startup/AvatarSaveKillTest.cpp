// The game binary, started as a child process, killed by SIGKILL while the player saves a new
// look in the avatar editor: a kill lands before each rename of the player record (the opening's
// save, the save of the look). The game then starts again on the same folder: whatever the
// moment, the saved look is the old one (none yet: the preset face) or the whole new one (the
// scarf over the body and face the editor showed), never a mix, and the game starts cleanly.
#include <gtest/gtest.h>

#include "data/records/PlayerState.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;
using namespace Pebblefen;

constexpr const char* kRecords = "PlayerState";
constexpr const char* kEditor = "UiRoot/PebblefenMvp/UserInterface/Region/AvatarCustomizationView/Window";

const std::string kSession = std::string(R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
command avatar-editor
wait-object )") + kEditor + R"(/StylePanel/MainCategoryStyle/MainCategoryStyleItemsParent/clothes_top_scarf_all 10
click )" + kEditor + R"(/StylePanel/MainCategoryStyle/MainCategoryStyleItemsParent/clothes_top_scarf_all
advance 0.2
click )" + kEditor + R"(/SaveButton
command saves-written
advance 0.5
quit
)";

constexpr const char* kRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
quit
)";

class AvatarSaveKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    AvatarSaveKill() : ChildGame("avatar-save-kill") {}

    static std::optional<Data::AvatarState> SavedLook(const fs::path& data) {
        auto player = Read<Data::PlayerState>(data);
        if (!player || !player->SocialProfile) return std::nullopt;
        return player->SocialProfile->Avatar;
    }
};

TEST_F(AvatarSaveKill, AKillAnywhereInASaveLeavesTheOldLookOrTheWholeNewOne) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    ASSERT_FALSE(SavedLook(first)) << "a fresh player has no saved look yet";

    const fs::path session = Script("session", kSession.c_str());
    const fs::path restart = Script("restart", kRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    const auto saved = SavedLook(renames.folder);
    ASSERT_TRUE(saved) << renames.log;
    ASSERT_EQ(saved->AvatarPartSelections.count("clothes_top"), 1u);
    EXPECT_EQ(saved->AvatarPartSelections.at("clothes_top"), "clothes_top_scarf_all");
    ASSERT_GE(renames.count, 2) << renames.log;

    int newLooks = 0;
    KillBeforeEveryRename(first, session, restart, renames, 1, kRecords, 2,
                          [&](const fs::path& data, const Outcome& again) {
                              EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
                              const auto look = SavedLook(data);
                              if (!look) return;  // the old one
                              ++newLooks;
                              EXPECT_EQ(*look, *saved) << "the whole new look, as the uninterrupted save wrote it";
                          });
    EXPECT_GE(newLooks, 1) << "the run that got through saved the new look";
}

}  // namespace
