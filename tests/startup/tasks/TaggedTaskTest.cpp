// The dialogs' "complete task" on the first island: the marker carries its tutorial tag, the
// tag registry finds it, and a dialog that completes the tagged task records it. An island
// loaded again registers its new marker, and the old one is never found.
#include <gtest/gtest.h>

#include "IslandGame.h"
#include "platform/engine/GameObject.h"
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

}  // namespace
