// The unlock splash in the whole game: an item received from a dialog announces itself over the
// island with its own picture, ignores a tap while it fades in, closes on a later tap, and goes
// back to its pool. Screenshot "splash-headless.png" in the test's working folder.
#include <gtest/gtest.h>

#include "IslandGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardItemCommand.h"
#include "ui/FancyUnlockView.h"

namespace {

using namespace TasksTest;

TEST(SplashInTheGame, AReceivedItemShowsTheSplashUntilATapClosesIt) {
    TestSupport::TempFolder folder("splash");
    IslandGame game(folder.Path());
    ASSERT_TRUE(game.ToTheIsland());
    game.Global().Bus().Fire(Pebblefen::Rewards::RewardItemCommand::RewardItemSignal{
        .Type = TileType::Coffee, .Level = 2, .ShowFancyUnlock = true});
    auto& scenes = game.app->GetRuntime().Scenes();
    auto splashes = [&] { return scenes.FindObjectsOfType<Pebblefen::Ui::FancyUnlockView>(false); };
    game.Seconds(0.1);
    ASSERT_EQ(splashes().size(), 1u);
    auto& splash = *splashes().front();
    splash.ScreenTap({270, 480});  // fading in: ignored
    EXPECT_FALSE(splash.IsClosing());
    game.Seconds(1.2);
    EXPECT_EQ(splash.txtTitle->text, "You received an item!");
    EXPECT_FALSE(splash.imgSubject->sprite.empty());
    EXPECT_EQ(splash.Owner()->Parent()->Name(), "Canvas");
    std::string error;
    EXPECT_TRUE(game.app->Screenshot("splash-headless.png", error)) << error;
    splash.ScreenTap({270, 480});
    EXPECT_TRUE(splash.IsClosing());
    game.Seconds(0.5);
    EXPECT_TRUE(splashes().empty());
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
