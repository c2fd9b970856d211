// The parent of an island's markers as the island starts: a completed task's button takes no
// tap and its timeline stands at its end; a task still to do, and a marker switched off, are left
// as they are.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/TaskState.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/TimelinePlayer.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/QuietLog.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskRestore.h"

namespace {

// One frame of a small island is run and the state it leaves is read back. The scene holds one
// marker per case: Door is completed, Floor is still to do, and Walls is completed but inactive. A
// marker's button names the Pin it governs and its director names the Sign that carries the
// timeline, both by full path from Tasks, so renaming an object here means changing those paths
// and the test's lookups too.
const char* kScene = R"(
scene: GameHub
objects:
  - name: Tasks
    components: [{type: TaskRestore}]
    children:
      - name: Door
        components: [{type: TaskMarker, TaskData: Door, director: Tasks/Door/Sign}]
        children:
          - name: Sign
            components:
              - type: TimelinePlayer
                tracks: [{target: Tasks/Door/Sign, property: scale, keys: [[0, 0], [1.5, 1.25]]}]
          - name: Button
            components: [{type: TaskMarkerButton, Button: Tasks/Door/Button/Pin}]
            children: [{name: Pin, components: [{type: Button}]}]
      - name: Floor
        components: [{type: TaskMarker, TaskData: Floor, director: Tasks/Floor/Sign}]
        children:
          - name: Sign
            components:
              - type: TimelinePlayer
                tracks: [{target: Tasks/Floor/Sign, property: scale, keys: [[0, 0], [1.5, 1.25]]}]
          - name: Button
            components: [{type: TaskMarkerButton, Button: Tasks/Floor/Button/Pin}]
            children: [{name: Pin, components: [{type: Button}]}]
      - name: Walls
        active: false
        components: [{type: TaskMarker, TaskData: Walls}]
        children:
          - name: Button
            components: [{type: TaskMarkerButton, Button: Tasks/Walls/Button/Pin}]
            children: [{name: Pin, components: [{type: Button}]}]
)";

TEST(TaskRestore, ACompletedTasksButtonTakesNoTapFromTheStart) {
    TestSupport::SetLogQuiet(true);
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto tasks = std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Data::TaskState>>();
    // Walls counts as completed too, so its Pin can stay on only because the marker is switched
    // off, not because the task is still open.
    tasks->record.CompletedTasksHash = {"Door", "Walls"};
    runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "GameHub.yaml"), "GameHub",
                                  Engine::LoadSceneMode::Additive);
    auto& scenes = runtime.Scenes();
    // The record is handed over before the only frame that runs, so the checks see what the start
    // made of it.
    scenes.FindByPath("Tasks")->GetComponent<Pebblefen::Tasks::TaskRestore>()->Construct(tasks);
    runtime.RunFrame(0.02);
    EXPECT_FALSE(scenes.FindByPath("Tasks/Door/Button/Pin")->ActiveSelf()) << "completed";
    EXPECT_TRUE(scenes.FindByPath("Tasks/Floor/Button/Pin")->ActiveSelf()) << "still to do";
    // ActiveSelf reads the Pin's own flag; under the inactive Walls a check through the parents
    // would be false either way.
    EXPECT_TRUE(scenes.FindByPath("Tasks/Walls/Button/Pin")->ActiveSelf()) << "its marker is switched off";
    // A completed task's timeline stands at its end; the others' are left at their start.
    EXPECT_FLOAT_EQ(scenes.FindByPath("Tasks/Door/Sign")->GetTransform().localScale.x, 1.25f);
    // The first key would make this 0, so 1 is a scale the timeline has not touched. Door's 1.25
    // belongs to the key at 1.5 s, far beyond one frame of 0.02 s, so it was reached by a jump and
    // not by playing.
    EXPECT_FLOAT_EQ(scenes.FindByPath("Tasks/Floor/Sign")->GetTransform().localScale.x, 1.0f);
    EXPECT_EQ(tasks->forced, 0) << "nothing is saved";
    // EXPECT carries on after a failed check, so the log is turned back on for later tests then
    // too.
    TestSupport::SetLogQuiet(false);
}

}  // namespace
