// The game scene's start-up: the frame rate, and the update prompt's icon when there is a prompt.
#include "startup/GameMain.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "accounts/IAppUpdatePrompt.h"
#include "data/GameData.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"

namespace {

using Pebblefen::Startup::GameMain;

// Test double that records what it is given, so a test can check both the icon and whether it had
// arrived by the time of the check.
class IconTaker final : public Pebblefen::Accounts::IAppUpdatePrompt {
public:
    void SetAppUpdateIcon(const std::string& sprite) override { icon = sprite; }
    // The check comes after the icon, so its first question shows it.
    void CheckForUpdate() override { iconAtCheck = icon; }
    // A marker no test sets, so an icon that was never passed on can be told from an empty one.
    std::string icon = "<none>";
    std::optional<std::string> iconAtCheck;
};

class GameMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameData->AppUpdateIcon = "Atlas/Icons/AppUpdate";
        // The runtime is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the default one would delete an object that was not allocated with new.
        c.Bind<Engine::Runtime>().FromInstance(std::shared_ptr<Engine::Runtime>(&runtime, [](Engine::Runtime*) {}));
        c.Bind<Pebblefen::Data::GameData>().FromInstance(gameData);
        c.BindInterfacesAndSelfTo<GameMain>().AsSingle();
    }
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Pebblefen::Data::GameData> gameData = std::make_shared<Pebblefen::Data::GameData>();
    // Declared last and so destroyed first, while the runtime it points to without owning is still
    // alive.
    Di::Container c{"GameStart"};
};

TEST_F(GameMainTest, TheUpdatePromptGetsTheGameDatasIconThenChecksAndTheGameRunsAtSixtyFrames) {
    auto prompt = std::make_shared<IconTaker>();
    c.Bind<Pebblefen::Accounts::IAppUpdatePrompt>().FromInstance(prompt);
    c.Start();
    EXPECT_EQ(prompt->icon, "Atlas/Icons/AppUpdate");
    EXPECT_EQ(prompt->iconAtCheck, "Atlas/Icons/AppUpdate");
    EXPECT_EQ(runtime.TargetFrameRate(), 60);
}

// SetUp binds no prompt, so this start also shows that the prompt is optional: an exception out of
// Start would fail the test.
TEST_F(GameMainTest, WithoutAnUpdatePromptOnlyTheFrameRateIsSet) {
    c.Start();
    EXPECT_EQ(runtime.TargetFrameRate(), 60);
}

}  // namespace
