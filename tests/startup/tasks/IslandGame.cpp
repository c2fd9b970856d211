/*
 * Runs a whole headless game inside a test: the constructor boots an app on a data folder, and the
 * helpers step it and reach its state through the dependency containers. ToTheIsland comes first,
 * because later helpers dereference the UserInterface and GameStart containers without a check.
 * Game time moves when a helper or the test steps the app, at 60 frames to the second. A task is
 * completed by opening its window, pressing the button, reading the dialog and waiting for the
 * task record's count to rise.
 */
#include "IslandGame.h"

#include "data/MergeGridData.h"
#include "data/TaskRequirement.h"
#include "debug/DebugSettings.h"
#include "framework/data/ISaveManager.h"
#include "orders/IRequirementsChecker.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "rewards/IRewardBoard.h"
#include "rewards/LevelCompleteView.h"
#include "rewards/ShowRewardViewCommand.h"
#include "startup/AppTestSupport.h"
#include "startup/WorldLoader.h"
#include "tasks/dialog/DialogBoxes.h"
#include "tasks/world/AreaCompletionCommand.h"

namespace TasksTest {

using namespace Pebblefen;
using Framework::Data::ISaveManager;

IslandGame::IslandGame(std::filesystem::path folder) : dataDir(std::move(folder)) {
    // Listening starts before the app exists, so errors logged during boot are collected too. The
    // lambda keeps this, so the object must stay at its address.
    hook_ = Engine::Log::Listen([this](const Engine::LogEntry& e) {
        if (e.level >= Engine::LogLevel::Error) errors.push_back(e.message);
    });
    Startup::AppOptions o;
    o.headless = true;
    o.dataDir = dataDir.string();
    // Seconds and StepUntil convert with the same 60, so a different step here would change what
    // their arguments mean.
    o.fixedDt = 1.0 / 60;
    app = std::make_unique<Startup::App>(o);
}

// The app goes first, while errors and the hook still exist: anything it logs on shutdown still
// reaches the listener.
IslandGame::~IslandGame() { app.reset(); }

bool IslandGame::ToTheIsland() {
    if (!AppTest::StepUntil(*app, [&] { return AppTest::SceneOf(*app, "Preloader") != nullptr; })) return false;
    // The island's tasks are played here, not the new player's tutorial: it never starts.
    Global().Resolve<Debug::DebugSettings>()->AreTutorialsOff = true;
    app->Step(2);
    if (!AppTest::SceneOf(*app, "GameHub")) {
        // A first run asks for the privacy consent; a later one goes on by itself.
        auto view = Global().TryResolve<Ui::PrivacyPolicyNewView>();
        // The view can resolve without being on screen, so consent is given only when it is
        // active; one call thus serves a first run and a restart.
        if (view && view->Owner() && view->Owner()->ActiveInHierarchy()) AppTest::AcceptPrivacy(*app);
    }
    // The scene and its container are both awaited, since tests resolve from the container
    // straight afterwards.
    if (!AppTest::StepUntil(*app, [&] {
            return AppTest::SceneOf(*app, "GameHub") != nullptr && app->Contexts().ContainerOf("GameHub");
        }))
        return false;
    app->Step(10);
    return true;
}

// Rounds to the nearest frame: 1.1 seconds gives 66.5, cut to 66 frames.
void IslandGame::Seconds(double seconds) { app->Step(static_cast<std::uint64_t>(seconds * 60 + 0.5)); }

bool IslandGame::StepUntil(const std::function<bool()>& done, double seconds) {
    return AppTest::StepUntil(*app, done, static_cast<int>(seconds * 60));
}

Di::Container& IslandGame::Global() { return AppTest::Global(*app); }
Di::Container& IslandGame::UserInterface() { return *app->Contexts().ContainerOf("UserInterface"); }
Di::Container& IslandGame::Game() { return *app->Contexts().ContainerOf("GameStart"); }

Tasks::TaskRegistry& IslandGame::Registry() { return *UserInterface().Resolve<Tasks::TaskRegistry>(); }

// Throws with the task's id when there is no marker; ask the registry directly where absence is a
// valid result.
Tasks::TaskMarker& IslandGame::Marker(const std::string& taskId) {
    auto* marker = Registry().FindMarker(taskId);
    if (!marker) throw std::runtime_error("no marker of task " + taskId);
    return *marker;
}

// The live record, not a copy: tests edit it in place and call ForceSave on its manager when a
// later run must find the change.
Data::TaskState& IslandGame::TaskRecord() {
    return Global().Resolve<Framework::Data::ISaveManager<Data::TaskState>>()->Data();
}
Data::PlayerState& IslandGame::Player() {
    return Global().Resolve<Framework::Data::ISaveManager<Data::PlayerState>>()->Data();
}
Data::MergeGridState& IslandGame::Grid() {
    return Global().Resolve<Framework::Data::ISaveManager<Data::MergeGridState>>()->Data();
}

// A failed assertion returns from this helper only; the calling test runs on with the failure
// recorded.
void IslandGame::GiveItem(TileType type, int level) {
    Data::MergeTileData tile;
    tile.Type = type;
    tile.Level = level;
    ASSERT_TRUE(Game().Resolve<Rewards::IRewardBoard>()->CreateTile(tile));
}

// Asks the game's own requirements checker.
int IslandGame::Count(TileType type, int level) {
    Data::TaskRequirement r;
    r.Init(type, level, 1);
    return Global().Resolve<Orders::IRequirementsChecker>()->GetCurrentCount(r);
}

Tasks::TaskRequirementView* IslandGame::View() {
    for (auto& c : UserInterface().SceneComponents(
             [](Engine::Component& x) { return dynamic_cast<Tasks::TaskRequirementView*>(&x) != nullptr; }))
        if (c->Owner() && c->Owner()->ActiveInHierarchy()) return dynamic_cast<Tasks::TaskRequirementView*>(c.get());
    return nullptr;
}

Tasks::TaskRequirementView* IslandGame::OpenTask(const std::string& taskId) {
    // A reward popup (an area's rewards as the island loads) is looked at and lands first: the
    // task's window opens once nothing covers it.
    // Areas completed in an earlier run celebrate one after the other: each popup collected.
    auto* game = app->Contexts().ContainerOf("GameStart");
    // Null when GameStart or the command is absent; the wait below then looks at the popups alone.
    auto areas = game ? game->TryResolve<Tasks::AreaCompletionCommand>() : nullptr;
    StepUntil(
        [&] {
            // Collecting inside the condition repeats at each check, so popups that follow one
            // another are all cleared.
            CollectLevelComplete();
            return !(areas && areas->IsCelebrating()) && !LevelComplete() &&
                   !UserInterface().Resolve<Rewards::ShowRewardViewCommand>()->IsShowingReward();
        },
        120);
    Marker(taskId).Click();
    // An open window is not enough: it must show this very marker, within 5 seconds (300 frames).
    StepUntil([&] { return View() && View()->Task() == &Marker(taskId); }, 5);
    return View();
}

Tasks::TutorialView& IslandGame::DialogBox() { return *UserInterface().Resolve<Tasks::DialogBoxes>()->Boxes().front(); }
Tasks::DialogPlayer& IslandGame::Dialogs() { return *Game().Resolve<Tasks::DialogPlayer>(); }

std::vector<std::string> IslandGame::ReadDialog(int choice) {
    std::vector<std::string> lines;
    std::vector<Di::Subscription> subs;
    // Texts signalled before this call are not in the result. The subscription lives in a local,
    // so it ends before the captured list can dangle.
    subs.push_back(Global().Bus().Subscribe<Tasks::DialogStepSignal>([&](const Tasks::DialogStepSignal& s) {
        if (s.IsTutorialActive) lines.push_back(s.ActiveTutorialText);
    }));
    // At most 200 rounds of 6 frames, 20 game seconds; a dialog still open then yields the lines
    // read so far.
    for (int guard = 0; guard < 200 && !Dialogs().IsComplete(); ++guard) {
        // An open choice is answered before text is advanced, and the same index answers every
        // choice in the dialog.
        if (!DialogBox().Choices().empty())
            DialogBox().OnChoice(choice);
        else
            DialogBox().AdvanceText();
        Seconds(0.1);
    }
    return lines;
}

bool IslandGame::CompleteFromWindow(const std::string& taskId, int choice) {
    auto* view = OpenTask(taskId);
    if (!view) return false;
    view->CompleteButton();
    // A repeated task already has a count, so success means rising above it: from 1 to 2, say.
    // Checking count before at avoids adding an empty entry to the record.
    const int before = TaskRecord().TaskCompletionCount.count(taskId) ? TaskRecord().TaskCompletionCount.at(taskId) : 0;
    auto recorded = [&] {
        return TaskRecord().TaskCompletionCount.count(taskId) && TaskRecord().TaskCompletionCount.at(taskId) > before;
    };
    // The dialog may open some rounds after the press, so each round looks again. The waits add up
    // to 15 seconds (60 times 0.25), dialog reading not included.
    for (int guard = 0; guard < 60 && !recorded(); ++guard) {
        if (!Dialogs().IsComplete()) ReadDialog(choice);
        // An area's last task: its celebration ends in the level-complete popup, collected.
        CollectLevelComplete();
        Seconds(0.25);
    }
    return recorded();
}

Rewards::LevelCompleteView* IslandGame::LevelComplete() {
    for (auto& c : UserInterface().SceneComponents(
             [](Engine::Component& x) { return dynamic_cast<Rewards::LevelCompleteView*>(&x) != nullptr; }))
        if (c->Owner() && c->Owner()->ActiveInHierarchy()) return dynamic_cast<Rewards::LevelCompleteView*>(c.get());
    return nullptr;
}

// Does nothing and returns false without a popup, which lets wait conditions call it every time.
bool IslandGame::CollectLevelComplete() {
    auto* popup = LevelComplete();
    if (!popup) return false;
    popup->Collect();
    return true;
}

// Unloading must finish before loading starts. Pointers to the old island's objects do not carry
// over; look them up again afterwards.
void IslandGame::ReloadIsland() {
    auto loader = Global().Resolve<Startup::WorldLoader>();
    auto& scheduler = app->GetRuntime().Scheduler();
    auto unload = scheduler.Start(loader->UnloadWorld(0));
    ASSERT_TRUE(StepUntil([&] { return unload.IsDone(); }));
    auto load = scheduler.Start(loader->LoadWorld(0));
    ASSERT_TRUE(StepUntil([&] { return load.IsDone() && app->Contexts().ContainerOf("GameHub"); }));
    app->Step(10);
}

}  // namespace TasksTest
