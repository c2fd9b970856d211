// Scene containers driven by a real runtime: built from the scene file's context section,
// ticked every frame, disposed when their scene unloads; the app-wide container lives on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/InstallerRegistry.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/Runtime.h"

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;

namespace {

// Drives a SceneContextRunner with a real runtime, where loading a scene with a context section
// builds a container from installers looked up by name. That container hangs below the one of its
// named parent scene, or below the app-wide container if it names none. Recorder services write
// their lifecycle steps to this journal as entries such as "ui.init", so a test can compare the
// order across containers. The fixture clears it before each test, and many tests clear it again
// after loading to see later steps alone.
std::vector<std::string> gJournal;

// A service that notes each lifecycle step under its name.
struct Recorder : Di::IInitializable, Di::ITickable, Di::ILateTickable, Di::IDisposable {
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void Initialize() override { gJournal.push_back(name + ".init"); }
    void Tick() override { gJournal.push_back(name + ".tick"); }
    void LateTick() override { gJournal.push_back(name + ".late"); }
    void Dispose() override { gJournal.push_back(name + ".dispose"); }
    std::string name;
};
// Bound by ProjectInstaller in the app-wide container, hence the "app" prefix of its entries.
struct RemoteSettings : Recorder {
    RemoteSettings() : Recorder("app") {}
};
struct RewardLedger : Recorder {
    RewardLedger() : Recorder("ui") {}
};
// Takes one service from the UserInterface container and one from the app-wide container, so it
// can be built only if the lookup climbs the whole parent chain.
struct MergeBoard : Recorder {
    using Deps = Di::Deps<RewardLedger, RemoteSettings>;
    MergeBoard(std::shared_ptr<RewardLedger> l, std::shared_ptr<RemoteSettings> s)
        : Recorder("game"), ledger(std::move(l)), settings(std::move(s)) {}
    std::shared_ptr<RewardLedger> ledger;
    std::shared_ptr<RemoteSettings> settings;
};
struct BoardHealth : Recorder {
    BoardHealth() : Recorder("health") {}
};

// A scene component: injected before any of its hooks.
struct TaskCardView : Engine::Component {
    std::shared_ptr<MergeBoard> board;
    // Recorded inside Awake, because a board seen after the load would not prove that it was there
    // before the first hook.
    bool injectedBeforeAwake = false;
    void Construct(std::shared_ptr<MergeBoard> b) { board = std::move(b); }
    void Awake() override { injectedBeforeAwake = board != nullptr; }
};
PF_INJECTABLE_COMPONENT(TaskCardView, "RunnerTest.TaskCardView");

struct ProjectInstaller : Di::Installer {
    void InstallBindings(Di::Container& c) override { c.BindInterfacesAndSelfTo<RemoteSettings>(); }
};
struct UserInterfaceInstaller : Di::Installer {
    void InstallBindings(Di::Container& c) override { c.BindInterfacesAndSelfTo<RewardLedger>(); }
};
// The binding order sets the order of the entries: game comes before health in init, tick, late
// and dispose.
struct GameInstaller : Di::Installer {
    void InstallBindings(Di::Container& c) override {
        c.BindInterfacesAndSelfTo<MergeBoard>();
        c.BindInterfacesAndSelfTo<BoardHealth>();
    }
};
struct IAtlasCache {
    virtual ~IAtlasCache() = default;
};
struct MemoryMonitor {
    using Deps = Di::Deps<IAtlasCache>;
    explicit MemoryMonitor(std::shared_ptr<IAtlasCache>) {}
};
// Lazy services whose dependencies nothing binds (nobody asks for them at start) beside one
// that would start.
struct LazyGapInstaller : Di::Installer {
    void InstallBindings(Di::Container& c) override {
        // Bound without its interfaces, so it is not created at start. RemoteSettings is found in
        // the app-wide container, which leaves only RewardLedger to report.
        c.Bind<MergeBoard>();
        c.BindInterfacesAndSelfTo<BoardHealth>();
        c.Bind<MemoryMonitor>();
    }
};
// Fails during installation, before any service could start.
struct BrokenInstaller : Di::Installer {
    void InstallBindings(Di::Container&) override { throw std::runtime_error("No asset found with key 'GameData'"); }
};
// These strings are what the scene files and the runner's installer list refer to.
PF_INSTALLER(ProjectInstaller, "RunnerTest.ProjectInstaller");
PF_INSTALLER(UserInterfaceInstaller, "RunnerTest.UserInterfaceInstaller");
PF_INSTALLER(GameInstaller, "RunnerTest.GameInstaller");
PF_INSTALLER(BrokenInstaller, "RunnerTest.BrokenInstaller");
PF_INSTALLER(LazyGapInstaller, "RunnerTest.LazyGapInstaller");

// GameStart names UserInterface as parent, so that scene has to be loaded first. Stash is
// inactive, which tests injection without Awake, and Bootstrap has no context section and so gets
// no container.
const std::map<std::string, std::string> kScenes = {
    {"UserInterface", R"(
scene: UserInterface
context:
  installers: [RunnerTest.UserInterfaceInstaller]
objects: [{name: Canvas}]
)"},
    {"GameStart", R"(
scene: GameStart
context:
  installers: [RunnerTest.GameInstaller]
  parent: UserInterface
objects:
  - name: Board
    components: [{type: RunnerTest.TaskCardView}]
  - name: Stash
    active: false
    components: [{type: RunnerTest.TaskCardView}]
)"},
    {"Bootstrap", "scene: Bootstrap\nobjects: []\n"},
    {"Gap", "scene: Gap\ncontext: {installers: [RunnerTest.LazyGapInstaller]}\nobjects: []\n"},
};

class Runner : public testing::Test {
protected:
    void SetUp() override {
        gJournal.clear();
        Engine::Log::SetQuiet(true);
        // Used when a scene is requested by name through the frame loop; Load below parses the
        // text itself.
        runtime.Scenes().SetSceneSource([](const std::string& name) { return Parse(name); });
    }
    void TearDown() override {
        // Drops the containers while the runtime they were built on still exists.
        runner.reset();
        Engine::Log::SetQuiet(false);
    }
    // The name with ".yaml" is passed on as the file name that parse and data errors show.
    static Engine::Value Parse(const std::string& name) {
        auto it = kScenes.find(name);
        if (it == kScenes.end()) throw std::runtime_error("no scene '" + name + "'");
        return Engine::ParseYaml(it->second, name + ".yaml");
    }
    // Loads at once, without waiting for a frame. Additive keeps the scenes already loaded, while
    // Single replaces them.
    Engine::Scene& Load(const std::string& name, Engine::LoadSceneMode mode = Engine::LoadSceneMode::Additive) {
        return runtime.Scenes().LoadSceneNow(Parse(name), name, mode);
    }
    Engine::Scene& LoadYaml(const char* yaml) {
        return runtime.Scenes().LoadSceneNow(Engine::ParseYaml(yaml, "Inline.yaml"), "Inline",
                                             Engine::LoadSceneMode::Additive);
    }
    // The order matters: GameStart can be built only while its parent's container is running.
    void LoadWorld() {
        Load("UserInterface");
        Load("GameStart");
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    // Creating the runner does not start the app-wide container. SetUp clears the journal after
    // this line has run, and "app.init" still appears once the first scene with a context loads.
    std::unique_ptr<Di::SceneContextRunner> runner =
        std::make_unique<Di::SceneContextRunner>(runtime, std::vector<std::string>{"RunnerTest.ProjectInstaller"});
};

TEST_F(Runner, SceneContainersChainThroughTheirNamedParents) {
    LoadWorld();
    Di::Container* ui = runner->ContainerOf("UserInterface");
    Di::Container* game = runner->ContainerOf("GameStart");
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(ui->Parent(), &runner->App());
    EXPECT_EQ(game->Parent(), ui);
    auto board = game->Resolve<MergeBoard>();
    // Comparing pointers shows that the board got the parent's own instance and not a second one.
    EXPECT_EQ(board->ledger, ui->Resolve<RewardLedger>());
    EXPECT_EQ(board->settings, runner->App().Resolve<RemoteSettings>());
    // Each container is fully started before the next is built, from the app-wide one downwards.
    EXPECT_THAT(gJournal, ElementsAre("app.init", "ui.init", "game.init", "health.init"));
}

TEST_F(Runner, SceneComponentsAreInjectedBeforeTheirFirstHookInactiveOnesToo) {
    auto& scene = Load("UserInterface");
    (void)scene;
    auto& game = Load("GameStart");
    auto board = runner->ContainerOf(game)->Resolve<MergeBoard>();
    for (const char* path : {"Board", "Stash"}) {
        SCOPED_TRACE(path);
        auto* view = game.Find(path)->GetComponent<TaskCardView>();
        EXPECT_EQ(view->board, board);
    }
    // Checked on Board only: Stash is inactive, so its Awake has not run and its flag is still
    // false.
    EXPECT_TRUE(game.Find("Board")->GetComponent<TaskCardView>()->injectedBeforeAwake);
}

TEST_F(Runner, EveryFrameTicksTheAppContainerFirstThenScenesInBuildOrder) {
    LoadWorld();
    gJournal.clear();
    runtime.RunFrame(0.1);
    // The late phase begins only after Tick has run in all containers, and both phases use the
    // same order.
    EXPECT_THAT(gJournal, ElementsAre("app.tick", "ui.tick", "game.tick", "health.tick", "app.late", "ui.late",
                                      "game.late", "health.late"));
}

TEST_F(Runner, UnloadingDisposesInBindingOrderAndReloadingBuildsAnew) {
    LoadWorld();
    auto oldBoard = runner->ContainerOf("GameStart")->Resolve<MergeBoard>();
    gJournal.clear();
    // Only requests the unload; the next frame carries it out before it ticks the remaining
    // containers, so "game.dispose" precedes "app.tick".
    runtime.Scenes().UnloadScene("GameStart");
    runtime.RunFrame(0.1);
    EXPECT_EQ(runner->ContainerOf("GameStart"), nullptr);
    EXPECT_THAT(gJournal, ElementsAre("game.dispose", "health.dispose", "app.tick", "ui.tick", "app.late", "ui.late"));
    Load("GameStart");
    // Holding oldBoard keeps the old object's memory in use, so a new board cannot get the same
    // address and the comparison is meaningful.
    EXPECT_NE(runner->ContainerOf("GameStart")->Resolve<MergeBoard>(), oldBoard);
}

TEST_F(Runner, RestartDropsEverySceneContainerButTheAppWideOneLivesOn) {
    LoadWorld();
    auto settings = runner->App().Resolve<RemoteSettings>();
    gJournal.clear();
    // Single mode unloads both scenes, and the child container is disposed before its parent.
    Load("Bootstrap", Engine::LoadSceneMode::Single);
    EXPECT_TRUE(runner->SceneContainers().empty());
    LoadWorld();
    EXPECT_EQ(runner->ContainerOf("GameStart")->Resolve<MergeBoard>()->settings, settings);
    // No "app.dispose" or "app.init" appears, so the restart left the app-wide container
    // untouched.
    EXPECT_THAT(gJournal,
                ElementsAre("game.dispose", "health.dispose", "ui.dispose", "ui.init", "game.init", "health.init"));
}

TEST_F(Runner, UnloadingAParentDropsItsChildrenFirst) {
    LoadWorld();
    gJournal.clear();
    runtime.Scenes().UnloadScene("UserInterface");
    // Carries out the pending unload without a frame, so no tick entries get into the journal.
    runtime.Scenes().ProcessPending();
    EXPECT_THAT(gJournal, ElementsAre("game.dispose", "health.dispose", "ui.dispose"));
    EXPECT_TRUE(runner->SceneContainers().empty());
    EXPECT_NE(runtime.Scenes().GetSceneByName("GameStart"), nullptr);  // the scene itself stays
}

TEST_F(Runner, ThrowingInstallerFailsTheSceneLoadAndLeavesNoContainer) {
    EXPECT_THAT([&] { LoadYaml("scene: Broken\ncontext: {installers: [RunnerTest.BrokenInstaller]}\nobjects: []\n"); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("No asset found with key 'GameData'")));
    // The failed load is undone as a whole: neither the scene nor a container remains.
    EXPECT_EQ(runtime.Scenes().GetSceneByName("Broken"), nullptr);
    EXPECT_TRUE(runner->SceneContainers().empty());
}

// Legend: a context section that cannot be built, and the text its error carries.
struct BadContext {
    const char* name;
    const char* context;
    const char* error;
};

class BadContexts : public Runner, public testing::WithParamInterface<BadContext> {};

TEST_P(BadContexts, FailTheLoadWithTheFileLineAndReason) {
    // The context stands on the second line of the text, which is why the expected error begins
    // with "Broken.yaml:2".
    std::string yaml = std::string("scene: Broken\ncontext: ") + GetParam().context + "\nobjects: []\n";
    EXPECT_THAT(
        [&] {
            runtime.Scenes().LoadSceneNow(Engine::ParseYaml(yaml, "Broken.yaml"), "Broken",
                                          Engine::LoadSceneMode::Additive);
        },
        testing::ThrowsMessage<Engine::DataError>(HasSubstr(GetParam().error)));
    EXPECT_TRUE(runner->SceneContainers().empty());
}

// The name of each case becomes the suffix of its test name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContexts,
    testing::Values(BadContext{"UnknownParent", "{installers: [], parent: Preloader}",
                               "Broken.yaml:2: field 'parent': no running scene 'Preloader' has a container"},
                    BadContext{"UnknownInstaller", "{installers: [NoSuchInstaller]}",
                               "field 'installers': no installer 'NoSuchInstaller' is registered"},
                    BadContext{"NotAMap", "[RunnerTest.GameInstaller]", "field 'context': expected a map"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Runner, SceneWithoutContextHasNoContainer) {
    auto& scene = LoadYaml("scene: Plain\nobjects: [{name: Board, components: [{type: RunnerTest.TaskCardView}]}]\n");
    EXPECT_EQ(runner->ContainerOf(scene), nullptr);
    // No container means no injection, so Construct is not called and board stays null.
    EXPECT_EQ(scene.Find("Board")->GetComponent<TaskCardView>()->board, nullptr);
}

// Listed in binding order, as the error reports them. BoardHealth lies between the two and has no
// gap.
const char* const kGapProblems[] = {"MergeBoard needs RewardLedger: not bound in Gap",
                                    "MemoryMonitor needs IAtlasCache: not bound in Gap"};

TEST_F(Runner, AMissingDependencyFailsTheSceneLoadWithEveryProblemAndNothingStarts) {
    try {
        Load("Gap");
        // Reached only if the load did not throw; without it the test would pass silently.
        FAIL() << "expected the load to fail";
    } catch (const Di::ResolveError& e) {
        EXPECT_STREQ(e.what(),
                     "Gap cannot start:\n  MergeBoard needs RewardLedger: not bound in Gap\n  MemoryMonitor needs "
                     "IAtlasCache: not bound in Gap");
        // The error also offers the problems as a list, apart from the joined text.
        EXPECT_THAT(e.Problems(), ElementsAreArray(kGapProblems));
    }
    EXPECT_EQ(runtime.Scenes().GetSceneByName("Gap"), nullptr);
    EXPECT_TRUE(runner->SceneContainers().empty());
    // The app-wide container was started before the scene's dependencies were checked, so its
    // entry is the only one.
    EXPECT_THAT(gJournal, ElementsAre("app.init")) << "the scene's services neither start nor dispose";
}

// The frame loop's scene load reports the failure to whoever asked for the scene (the game ends
// on its error screen) and goes on with the scenes it has.
TEST_F(Runner, AFrameLoopLoadOfASceneThatCannotStartReportsEveryProblemAndGoesOn) {
    Load("UserInterface");
    gJournal.clear();
    // Returns an operation at once; the load itself happens in the next frame and its failure is
    // stored there instead of being thrown.
    auto op = runtime.Scenes().LoadScene("Gap", Engine::LoadSceneMode::Additive);
    runtime.RunFrame(0.1);
    ASSERT_TRUE(op->isDone);
    EXPECT_FALSE(op->Succeeded());
    EXPECT_THAT(op->error, HasSubstr("Scene 'Gap' failed to start: Gap cannot start:"));
    for (const char* problem : kGapProblems) EXPECT_THAT(op->error, HasSubstr(problem));
    // The app and UserInterface containers still get their full frame, and the failed scene adds
    // no entries.
    EXPECT_THAT(gJournal, ElementsAre("app.tick", "ui.tick", "app.late", "ui.late"));
}

TEST_F(Runner, AProblemOfTheAppWideContainerFailsTheFirstSceneThatNeedsIt) {
    // Replaces the fixture's runner before any scene is loaded, so no service of the old one has
    // started and the journal stays empty.
    runner = std::make_unique<Di::SceneContextRunner>(
        runtime, std::vector<std::string>{"RunnerTest.ProjectInstaller", "RunnerTest.LazyGapInstaller"});
    // The scene itself is fine, but its container needs the app-wide one as parent, so the load
    // fails with an error that names App.
    EXPECT_THAT([&] { Load("UserInterface"); },
                testing::ThrowsMessage<Di::ResolveError>(HasSubstr(
                    "App cannot start:\n  MergeBoard needs RewardLedger: not bound in App\n  MemoryMonitor needs "
                    "IAtlasCache: not bound in App")));
    EXPECT_TRUE(runner->SceneContainers().empty());
    EXPECT_TRUE(gJournal.empty());
}

TEST_F(Runner, AppContainerIsBuiltOnceBeforeTheFirstSceneContainer) {
    Load("UserInterface");
    Load("Bootstrap", Engine::LoadSceneMode::Single);
    Load("UserInterface");
    // Two loads of UserInterface give two "ui.init" entries but a single "app.init".
    EXPECT_THAT(gJournal, ElementsAre("app.init", "ui.init", "ui.dispose", "ui.init"));
    runner.reset();
    // Dropping the runner disposes the remaining scene container first, then the app-wide one it
    // depends on.
    EXPECT_THAT(gJournal, ElementsAre("app.init", "ui.init", "ui.dispose", "ui.init", "ui.dispose", "app.dispose"));
}

}  // namespace
