#pragma once
// The whole game in-process, headless, booted to the first island on a data folder of its own
// (or of an earlier run: a restart), with what the task tests do as a player would: put items
// on the board, tap a task's marker, press its window's complete button, read and answer the
// dialog box, and wait game time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/TileType.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "platform/base/LogEntry.h"
#include "rewards/LevelCompleteView.h"
#include "startup/App.h"
#include "support/TempFolder.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskRegistry.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/dialog/TutorialView.h"
#include "tasks/world/TaskRequirementView.h"

namespace TasksTest {

using Pebblefen::Data::TileType;

constexpr const char* kClearDoor = "Cafe-Zone01-01Cafe-001ClearDoor";
constexpr const char* kSweepFloor = "Cafe-Zone01-01Cafe-002SweepFloor";
constexpr const char* kPlacePlants = "Cafe-Zone01-01Cafe-016PlacePlants";
constexpr const char* kCafeArea = "Cafe-Zone01-01Cafe_AreaName";

class IslandGame {
public:
    // A new data folder, or the one of an earlier game.
    explicit IslandGame(std::filesystem::path dataDir);
    ~IslandGame();

    // Boots to the first island (accepting the privacy policy on a first run). False when it
    // did not get there.
    bool ToTheIsland();
    void Seconds(double seconds);
    bool StepUntil(const std::function<bool()>& done, double seconds = 30);

    Di::Container& Global();
    Di::Container& UserInterface();
    Di::Container& Game();
    Pebblefen::Tasks::TaskRegistry& Registry();
    Pebblefen::Tasks::TaskMarker& Marker(const std::string& taskId);
    Pebblefen::Data::TaskState& TaskRecord();
    Pebblefen::Data::PlayerState& Player();
    Pebblefen::Data::MergeGridState& Grid();

    // A board item from nowhere (the rewards' way onto the board).
    void GiveItem(TileType type, int level);
    // The board's (and storage's) count of an item, as the requirements see it.
    int Count(TileType type, int level);
    // The marker's tap; the task's window, once it is shown.
    Pebblefen::Tasks::TaskRequirementView* OpenTask(const std::string& taskId);
    Pebblefen::Tasks::TaskRequirementView* View();
    // The level-complete popup on the screen, if any; collected as a player would (false: none).
    Pebblefen::Rewards::LevelCompleteView* LevelComplete();
    bool CollectLevelComplete();
    Pebblefen::Tasks::TutorialView& DialogBox();
    Pebblefen::Tasks::DialogPlayer& Dialogs();
    // Reads the dialog through: the lines shown, a choice (by shown index) whenever some wait.
    std::vector<std::string> ReadDialog(int choice = 0);
    // Complete on the window, then the dialog read through, until the completion is recorded.
    bool CompleteFromWindow(const std::string& taskId, int choice = 0);
    // Unloads and loads the island again (island travel to the same land).
    void ReloadIsland();

    std::filesystem::path dataDir;
    std::unique_ptr<Pebblefen::Startup::App> app;
    std::vector<std::string> errors;

private:
    Engine::LogHook hook_;
};

}  // namespace TasksTest
