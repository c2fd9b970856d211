// The dialogs' "complete task" on the first island: the marker carries its tutorial tag, the
// tag registry finds it, and a dialog that completes the tagged task records it. An island
// loaded again registers its new marker, and the old one is never found.
#include <gtest/gtest.h>

#include "IslandGame.h"
#include "debug/DebugSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/WorldTransform.h"
#include "tutorial/engine/IAvatarPosition.h"
#include "tutorial/engine/IIslandTestingSwitch.h"
#include "tutorial/engine/ITutorialCamera.h"
#include "tutorial/engine/TutorialTaggedObjects.h"

namespace {

using namespace TasksTest;
using namespace Pebblefen;

constexpr const char* kShellHunt = "Cafe-Zone01-06Beach-002ShellHunt";

TEST(TaggedTask, ADialogCompletesTheTaskWhoseMarkerCarriesTheTag) {
    TestSupport::TempFolder tmp{"tagged-task"};
    IslandGame game{tmp / "data"};
    ASSERT_TRUE(game.ToTheIsland());
    auto registry = game.Global().Resolve<Tutorial::TutorialTaggedObjects>();
    auto* tagged = registry->FindWithTag("ShellHuntMarker");
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->GetComponent<Tasks::TaskMarker>(), &game.Marker(kShellHunt));

    game.GiveItem(TileType::Rose, 3);  // what the task asks for
    game.Seconds(0.5);
    game.Dialogs().Play("ShellHuntHint");
    game.ReadDialog();
    EXPECT_TRUE(game.StepUntil([&] { return game.TaskRecord().CompletedTasksHash.count(kShellHunt) > 0; }));
    EXPECT_TRUE(game.errors.empty()) << testing::PrintToString(game.errors);

    const Engine::Ref<Engine::GameObject> before = tagged->SelfRef();
    game.ReloadIsland();
    EXPECT_FALSE(before) << "the old island's marker is gone";
    auto* again = registry->FindWithTag("ShellHuntMarker");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<Tasks::TaskMarker>(), &game.Marker(kShellHunt));
}

// The runner's island ports on the island: the fox's place, the debug settings' testing switch and
// the inert camera (a snap leaves the camera where it is).
TEST(TutorialPorts, TheIslandServesTheFoxsPlaceTheTestingSwitchAndTheInertCamera) {
    TestSupport::TempFolder tmp{"tutorial-ports"};
    IslandGame game{tmp / "data"};
    ASSERT_TRUE(game.ToTheIsland());
    game.Seconds(1.2);
    auto* fox = game.app->GetRuntime().Scenes().FindByPath("Fox");
    ASSERT_NE(fox, nullptr);
    auto avatar = game.Game().TryResolve<Tutorial::IAvatarPosition>();
    ASSERT_TRUE(avatar);
    const Engine::Vec2 at = Engine::WorldPositionOf(*fox);
    EXPECT_FLOAT_EQ(avatar->AvatarPosition().x, at.x);
    EXPECT_FLOAT_EQ(avatar->AvatarPosition().y, at.y);

    auto testing = game.Game().TryResolve<Tutorial::IIslandTestingSwitch>();
    ASSERT_TRUE(testing);
    EXPECT_TRUE(testing->IsTestingIsland()) << "the in-game tests switch the tutorials off";
    game.Global().Resolve<Debug::DebugSettings>()->AreTutorialsOff = false;
    EXPECT_FALSE(testing->IsTestingIsland());
    game.Global().Resolve<Debug::DebugSettings>()->IsTestingIsland = true;
    EXPECT_TRUE(testing->IsTestingIsland());

    auto camera = game.Game().TryResolve<Tutorial::ITutorialCamera>();
    ASSERT_TRUE(camera);
    bool arrived = false;
    camera->MoveTo(
        {5, 5, 0}, 0.1f, [&] { arrived = true; }, "test");
    game.Seconds(0.5);
    EXPECT_FALSE(arrived) << "the inert control moves nothing";
}

}  // namespace
