// The collections tutorial's crystal balls across a kill: the step that gives them (input back on,
// three balls through the reward ledger, the collection marked introduced) is played in a child
// process killed at every file operation from the step's start to the last ball landing in the
// board's queue; the restart resumes as the runner does (the step again when the progress record
// did not get past it, the popup's rows replayed) and must find each ball exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ILocalizedTextProvider.h"
#include "data/records/CollectionState.h"
#include "data/records/MergeGridState.h"
#include "framework/data/PosixFileSystem.h"
#include "platform/di/Container.h"
#include "rewards/CrashSession.h"
#include "rewards/RewardLanding.h"
#include "rewards/TileRewardGranter.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/Lend.h"
#include "support/TempFolder.h"
#include "tutorial/actions/TutorialHolds.h"
#include "tutorial/definitions/features/CollectionsTutorial.h"
#include "tutorial/definitions/features/ICollectionsIntro.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialState.h"
#include "world/camera/InputManager.h"

namespace {

using namespace Pebblefen;
namespace fs = std::filesystem;

constexpr const char* kInstance = "Memories01__1";
constexpr const char* kStep = "RewardCrystalBalls";
constexpr const char* kNextStep = "GoToMergeGrid";

class Introduced final : public Tutorial::ICollectionsIntro {
public:
    bool IsIntroduced() const override { return true; }
    StartPopup CurrentStartPopup() const override { return {}; }
};

// The reward popup: lands each shown row's items one by one, then marks the row delivered.
class Popup final : public Rewards::IRewardViewQueue {
public:
    void Invoke(Request request) override { shown.push_back(std::move(request)); }
    void AddOnPresentFailed(PresentFailed) override {}
    void LandAll(Rewards::RewardLedger& ledger, Rewards::RewardLanding& landing, Di::SignalBus& bus) {
        while (!shown.empty()) {
            const Request request = shown.front();
            shown.erase(shown.begin());
            const auto order = Rewards::RewardLanding::Order(request.Set);
            for (int i = 0; i < static_cast<int>(order.size()); ++i)
                landing.Land(request.LedgerRowId, i, [&] {
                    bus.Fire(
                        Rewards::RewardSignalHandler::GrantRewardSignal{order[i].Reward, order[i].Reason, "", "", ""});
                });
            ledger.MarkDelivered(request.LedgerRowId);
        }
    }
    std::vector<Request> shown;
};

// One run of the game over the save folder: the ledger with the board's queue as the balls'
// granter, the collection and progress records, and the collections tutorial as the game scene
// builds it.
struct Session : CrashTest::LedgerSession {
    Session(const fs::path& folder, std::shared_ptr<Framework::Data::IFileSystem> files)
        : LedgerSession(folder, std::move(files), "GameStart") {
        grid = Manager<Data::MergeGridState>();
        collection = Manager<Data::CollectionState>();
        progress = Manager<Tutorial::TutorialState>();
        StartLedger(popup);
        StartGranters({std::make_shared<Rewards::CardPackRewardGranter>(
            granterServices, std::make_shared<CrashTest::BoardQueue>(grid), ledger, command)});
        game.SetRuntime(runtime.get());
        game.Bind<Engine::Runtime>().FromInstance(runtime);
        game.Bind<Rewards::RewardLedger>().FromInstance(ledger);
        game.Bind<Framework::Data::ISaveManager<Data::CollectionState>>().FromInstance(collection);
        game.Bind<Tutorial::TutorialHolds>().AsSingle();
        game.BindInterfacesAndSelfTo<Tutorial::Triggers>().AsSingle();
        game.Bind<Tutorial::Find>().AsSingle();
        game.Bind<Tutorial::Actions>().AsSingle();
        game.Start();
        auto triggers = game.Resolve<Tutorial::Triggers>();
        auto find = game.Resolve<Tutorial::Find>();
        auto actions = game.Resolve<Tutorial::Actions>();
        triggers->Store(game, game);
        find->Store(game);
        actions->Store(game);
        tutorial = std::make_shared<Tutorial::CollectionsTutorial>(triggers, find, actions,
                                                                   std::make_shared<Introduced>(), collection);
    }
    // Where the progress record says the collections tutorial stands.
    std::string SavedStep() const { return progress->Data().CurrentTutorialStepName.value_or(""); }
    // The step as the runner plays it: its actions in order, then the step saved as done.
    void PlayStep() {
        auto& phase = tutorial->Phase();
        auto& step = phase.StepAt(static_cast<std::size_t>(phase.IndexOf(kStep)));
        for (const auto& action : step.Actions()) {
            auto run = runtime->Scheduler().Start(action->Invoke(), {}, "step action");
            runtime->RunFrame(0.02);
        }
        auto& state = progress->Data();
        state.TutorialStepsCompleted[Tutorial::TutorialState::CreatePhaseString("Collections", 1)].push_back(kStep);
        state.CurrentTutorialStepName = kNextStep;
        progress->ForceSave();
    }
    void LandPopups() { popup->LandAll(*ledger, *landing, *bus); }

    std::shared_ptr<Popup> popup = std::make_shared<Popup>();
    std::shared_ptr<Framework::Data::SaveManager<Data::MergeGridState>> grid;
    std::shared_ptr<Framework::Data::SaveManager<Data::CollectionState>> collection;
    std::shared_ptr<Framework::Data::SaveManager<Tutorial::TutorialState>> progress;
    Di::Container game{"GameStart"};
    std::shared_ptr<Tutorial::CollectionsTutorial> tutorial;
};

// The balls in the board's queue, by level.
std::vector<int> QueuedBalls(const Data::MergeGridState& grids) {
    std::vector<int> levels;
    const auto it = grids.Grids.find(Data::MergeGridState::InventoryKey);
    if (it == grids.Grids.end()) return levels;
    for (const auto& item : it->second.RewardQueue)
        if (item.Type == Data::TileType::PackCrystalBall) levels.push_back(item.Level);
    return levels;
}

class CollectionsTutorialCrash : public ::testing::Test {
protected:
    fs::path Save() const { return folder.Path() / "save"; }
    // A child that reaches the step with the collection running, is armed, plays the step and
    // lands the popup.
    bool Run(int fileStep) {
        fs::remove_all(Save());
        return TestSupport::KilledInChild([&] {
            auto files = std::make_shared<TestSupport::KillingFileSystem>();
            Session first(Save(), files);
            first.collection->Data().ActiveEventInstance = kInstance;
            first.collection->ForceSave();
            first.progress->Data().CurrentTutorialPhaseName = "Collections";
            first.progress->Data().CurrentTutorialStepName = kStep;
            first.progress->ForceSave();
            first.Settle();
            files->Arm(fileStep);
            first.PlayStep();
            first.LandPopups();
            first.Settle();
        });
    }
    // The restart: the ledger's undelivered rows shown again, the step played again when the
    // progress record did not get past it.
    void RestartAndCheck(const std::string& what) {
        Session again(Save(), std::make_shared<Framework::Data::PosixFileSystem>());
        again.ledger->ReplayUndelivered();
        again.LandPopups();
        if (again.SavedStep() == kStep) {
            again.PlayStep();
            again.LandPopups();
        }
        again.Settle();
        EXPECT_EQ(again.SavedStep(), kNextStep) << what;
        EXPECT_EQ(QueuedBalls(again.grid->Data()), (std::vector<int>{0, 1, 2})) << what;
        const auto& collection = again.collection->Data();
        EXPECT_TRUE(collection.IntroDialogPlayed) << what;
        ASSERT_TRUE(collection.IntroducedCollections) << what;
        EXPECT_TRUE(collection.IntroducedCollections->contains(kInstance)) << what;
        for (const auto& row : again.ledgerRecord->Data().Rows) EXPECT_FALSE(row.IsPending()) << what;
    }
    TestSupport::TempFolder folder;
};

TEST_F(CollectionsTutorialCrash, AKillAtEveryFileOperationOfTheStepGivesEachCrystalBallOnce) {
    TestSupport::KillAtEveryFileStep(
        {.work = "the crystal balls' step",
         .limit = 200,
         .minimumKills = 40,
         .writes = "the ledger's row, the collection's mark, the progress record, three landings and the delivery "
                   "all write"},
        [&](int step) { return Run(step); }, [&](const std::string& what, bool) { RestartAndCheck(what); });
}

}  // namespace
