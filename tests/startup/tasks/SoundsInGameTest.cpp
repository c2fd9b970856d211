// The game's sounds, headless: the installer picks the silent device, which still reads every
// clip; a merge plays the merge sound of the level it made (clamped to the list), and a reward
// landing on the balance bar plays the currency spin and the collect pop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IslandGame.h"
#include "board/BoardSignals.h"
#include "platform/audio/SilentAudioDevice.h"
#include "rewards/RewardSignalHandler.h"

namespace {

using namespace TasksTest;

class SoundsInTheGame : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.ToTheIsland()); }
    Engine::SilentAudioDevice* Device() {
        return dynamic_cast<Engine::SilentAudioDevice*>(game.Global().Resolve<Engine::IAudioDevice>().get());
    }
    std::vector<std::string> PlayedSince(std::size_t from) {
        std::vector<std::string> clips;
        for (std::size_t i = from; i < Device()->History().size(); ++i) clips.push_back(Device()->History()[i].Clip);
        return clips;
    }

    TestSupport::TempFolder folder{"sounds"};
    IslandGame game{folder.Path()};
};

TEST_F(SoundsInTheGame, AMergePlaysTheSoundOfTheLevelItMadeClamped) {
    ASSERT_NE(Device(), nullptr) << "a headless run gets the silent device";
    struct Merge {
        int level;
        const char* clip;
    };
    for (const Merge& m :
         {Merge{2, "Audio/Merge2"}, Merge{5, "Audio/Merge5"}, Merge{9, "Audio/Merge5"}, Merge{1, "Audio/Merge1"}}) {
        const auto before = Device()->History().size();
        game.Global().Bus().Fire(Pebblefen::Board::OnMergeSignal{.Type = TileType::Coffee, .Level = m.level});
        EXPECT_EQ(PlayedSince(before), std::vector<std::string>{m.clip}) << "level " << m.level;
    }
    const auto before = Device()->History().size();
    game.Global().Bus().Fire(Pebblefen::Board::OnMergeSignal{.Type = TileType::Coffee, .Level = 0});
    EXPECT_EQ(PlayedSince(before), std::vector<std::string>{"Audio/Merge1"}) << "below 1: the source's own clip";
}

TEST_F(SoundsInTheGame, ARewardLandingPlaysTheSpinAndThePop) {
    Pebblefen::Data::RewardData gems;
    gems.Type = Pebblefen::Data::RewardType::Currency;
    gems.Currency = Pebblefen::Data::CurrencyType::Gems;
    gems.Value = "2";
    const auto before = Device()->History().size();
    game.Global().Bus().Fire(
        Pebblefen::Rewards::RewardSignalHandler::GrantSpriteRewardSignal{{270, 600}, gems, "Sticker"});
    game.Seconds(1.5);
    EXPECT_EQ(PlayedSince(before), (std::vector<std::string>{"Audio/CurrencySpin", "Audio/CollectPop2"}));
    EXPECT_TRUE(game.errors.empty()) << game.errors.front();
}

}  // namespace
