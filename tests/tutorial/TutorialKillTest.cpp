// A tutorial played in a child process killed at every file operation of its saves, from the
// first step on; the restart finds a whole record and resumes at the step after the last one
// saved (so a step that skips saving runs again when the kill came before the next save), and
// plays the tutorial to its end.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RunnerWorld.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveManager.h"
#include "platform/async/Scheduler.h"
#include "support/ChildProcess.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace {

using namespace TutorialTest;
using Pebblefen::Framework::Data::FileIO;
using Pebblefen::Framework::Data::SaveManager;
using Pebblefen::Tutorial::TutorialDefinition;
using Pebblefen::Tutorial::TutorialState;

const std::vector<std::string> kSteps = {"One", "Two", "Three", "Four"};

class Errors final : public Pebblefen::Framework::Core::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view reason, std::string_view message) override {
        fatal.push_back(std::string(reason) + ": " + std::string(message));
    }
    void LogException(std::string_view, const std::exception&) override {}
    std::vector<std::string> fatal;
};

// One run of the game over the folder: the "Saving" tutorial on the record's real save manager.
struct GameRun {
    GameRun(const std::filesystem::path& folder, std::shared_ptr<Pebblefen::Framework::Data::IFileSystem> files = {})
        : scheduler(std::make_unique<Async::Scheduler>()) {
        io = std::make_shared<FileIO>(Pebblefen::Framework::Data::SaveEncoding::Binary, folder, *scheduler, nullptr,
                                      std::move(files));
        manager = std::make_shared<SaveManager<TutorialState>>(
            errors, io, Di::All<Pebblefen::Framework::Data::IDataFix<TutorialState>>{},
            std::make_shared<Pebblefen::Framework::Core::ErrorEvents>(), Di::Named<int, "saveSlot">{0},
            std::make_shared<Engine::ManualClock>(), std::make_shared<Pebblefen::Framework::Data::PauseFlushBudget>());
        world = std::make_unique<RunnerWorld>(
            std::vector<RunnerWorld::Make>{
                [](std::shared_ptr<TutorialPack::Switches> s) -> std::shared_ptr<TutorialDefinition> {
                    return std::make_shared<TutorialPack::Saving>(std::move(s));
                }},
            manager);
        world->switches->on["SavingReady"] = true;
    }
    // Frames, each with its writes finished, until the tutorial is completed.
    void Play() {
        world->Start();
        for (int i = 0; i < 200 && !world->State().IsTutorialPhaseCompleted("Saving"); ++i) Frame();
        Frame();
    }
    void Frame() {
        world->Frames(1);
        io->Drain();
        scheduler->RunFrame({});
    }
    std::shared_ptr<Errors> errors = std::make_shared<Errors>();
    std::unique_ptr<Async::Scheduler> scheduler;  // the file layer's completions
    std::shared_ptr<FileIO> io;
    std::shared_ptr<SaveManager<TutorialState>> manager;
    std::unique_ptr<RunnerWorld> world;
};

TEST(TutorialKill, ARestartResumesAtTheStepAfterTheLastOneSaved) {
    TestSupport::SetLogQuiet(true);
    std::unique_ptr<TestSupport::TempFolder> folder;
    int resumedAtTheUnsavedStep = 0;
    // Four writes of the record, four file operations each (the copy, two renames, the folder).
    TestSupport::KillAtEveryFileStep(
        {.work = "the tutorial's steps",
         .limit = 200,
         .minimumKills = 16,
         .writes = "the first, third and fourth steps and the completion each write the record"},
        [&](int step) {
            folder = std::make_unique<TestSupport::TempFolder>("tutorial-kill");
            {
                GameRun fresh(folder->Path());  // the record's first write, before the kills
                fresh.io->Drain();
            }
            return TestSupport::KilledInChild([&] {
                auto files = std::make_shared<TestSupport::KillingFileSystem>();
                GameRun run(folder->Path(), files);
                run.io->Drain();
                files->Arm(step);
                run.Play();
            });
        },
        [&](const std::string& what, bool killed) {
            GameRun restart(folder->Path());
            const TutorialState found = restart.manager->Data();
            ASSERT_TRUE(restart.errors->fatal.empty()) << what;
            std::vector<std::string> done;
            if (auto it = found.TutorialStepsCompleted.find("Saving:1"); it != found.TutorialStepsCompleted.end())
                done = it->second;
            ASSERT_LE(done.size(), kSteps.size()) << what;
            EXPECT_EQ(done, std::vector<std::string>(kSteps.begin(), kSteps.begin() + done.size())) << what;
            const bool completed = found.IsTutorialPhaseCompleted("Saving:1");
            std::string resumeAt = "One";
            if (completed) {
                EXPECT_EQ(done.size(), kSteps.size()) << what;
                EXPECT_FALSE(found.CurrentTutorialStepName) << what;
                resumeAt.clear();
            } else if (found.CurrentTutorialPhaseName) {
                // After the last step the record keeps its name until the completion is saved:
                // a kill in between plays the last step again.
                resumeAt = done.size() < kSteps.size() ? kSteps[done.size()] : kSteps.back();
                EXPECT_EQ(found.CurrentTutorialStepName, resumeAt) << what;
            }
            if (!killed) {
                EXPECT_TRUE(completed) << "the child that got through completed it";
            }
            restart.Play();
            const auto& order = restart.world->switches->order;
            if (resumeAt.empty()) {
                EXPECT_TRUE(order.empty()) << what;
            } else {
                ASSERT_FALSE(order.empty()) << what;
                EXPECT_EQ(order.front(), resumeAt) << what;
                EXPECT_EQ(order.back(), "Four") << what;
            }
            if (resumeAt == "Two") ++resumedAtTheUnsavedStep;
            EXPECT_TRUE(restart.manager->Data().IsTutorialPhaseCompleted("Saving:1")) << what;
        });
    EXPECT_GE(resumedAtTheUnsavedStep, 1) << "a kill between the unsaved step and the next save runs it again";
    TestSupport::SetLogQuiet(false);
}

}  // namespace
