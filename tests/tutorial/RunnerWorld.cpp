/*
 * Builds two linked containers over the test's doubles and steps the runner through simulated
 * frames. The constructor fills and starts the outer container, then subscribes recorders to its
 * bus, so later signals are noted in firing order. Start binds the scene's services and
 * definitions into the inner container and resolves the runner, which is null until then. After
 * that a test moves time on with Frames or FramesUntil.
 */
#include "RunnerWorld.h"

#include "platform/di/SignalBus.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "tutorial/TutorialInstall.h"
#include "tutorial/engine/Actions.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/Triggers.h"
#include "tutorial/engine/TutorialGuideView.h"
#include "tutorial/engine/TutorialSignals.h"

namespace TutorialTest {

using namespace Pebblefen::Tutorial;

RunnerWorld::RunnerWorld(std::vector<Make> definitions, std::shared_ptr<StateRecord> saved)
    : record(std::move(saved)), makes_(std::move(definitions)) {
    TestSupport::SetLogQuiet(true);
    // Without a record from the caller, `memory` and `record` are the same object, so write counts
    // and data agree. With one, `memory` stays null.
    if (!record) {
        memory = std::make_shared<MemoryRecord<TutorialState>>();
        record = memory;
    }
    settings->record.AgreedToPrivacyPolicy = true;
    global.SetRuntime(&runtime);
    game.SetRuntime(&runtime);
    global.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
    DeclareGlobalSignals(global);
    global.Bind<StateRecord>().FromInstance(record);
    global.Bind<TutorialConfig::SettingsRecord>().FromInstance(settings);
    global.Bind<Pebblefen::Core::ISendAnalyticsCommand>().FromInstance(analytics);
    global.Bind<Pebblefen::Data::IWorldLoaded>().FromInstance(worldLoaded);
    global.Bind<IIslandTestingSwitch>().FromInstance(testing);
    global.Start();
    auto& bus = global.Bus();
    // Keeping only the pointer is enough because each name passed below is a string literal.
    auto note = [this](const char* name) { return [this, name] { fired.emplace_back(name); }; };
    subscriptions_.push_back(
        bus.Subscribe<TutorialConfig::ShowPointerSignal>([this](const TutorialConfig::ShowPointerSignal& s) {
            pointers.push_back(s);
            fired.emplace_back("ShowPointer");
        }));
    subscriptions_.push_back(bus.Subscribe<TutorialConfig::HidePointerSignal>(note("HidePointer")));
    subscriptions_.push_back(bus.Subscribe<HideTutorialHighlightSignal>(note("HideHighlight")));
    subscriptions_.push_back(bus.Subscribe<TextHintController::HideSignal>(note("HideTextHint")));
    subscriptions_.push_back(bus.Subscribe<TutorialCompleteSignal>(note("TutorialComplete")));
    subscriptions_.push_back(bus.Subscribe<TutorialGuideView::ClearSignal>(note("ClearGuide")));
    subscriptions_.push_back(
        bus.Subscribe<TutorialGuideView::ShowSignal>([this](const TutorialGuideView::ShowSignal& s) {
            guides.push_back(s.GuideText);
            fired.emplace_back("ShowGuide");
        }));
}

RunnerWorld::~RunnerWorld() {
    // The runner is null if Start was never called. It is disposed here while the containers and
    // the runtime still exist.
    if (runner) runner->Dispose();
    TestSupport::SetLogQuiet(false);
}

void RunnerWorld::Start(bool loadWorld) {
    game.Bind<ITutorialDialogs>().FromInstance(dialogs);
    game.Bind<ITutorialCamera>().FromInstance(camera);
    game.Bind<IAvatarPosition>().FromInstance(avatar);
    game.Bind<Triggers>().AsSingle();
    game.Bind<Actions>().AsSingle();
    game.Bind<Find>().AsSingle();
    // Every factory gets the same switches object and runs now, so switches it reads while
    // building must be set before Start.
    for (const auto& make : makes_) game.Bind<TutorialDefinition>().FromInstance(make(switches));
    game.BindInterfacesAndSelfTo<TutorialConfig>().FromMethod(&TutorialConfig::Create).AsSingle().NonLazy();
    game.Start();
    runner = game.Resolve<TutorialConfig>();
    // The double does not replay the event, so the runner has to be resolved before it is
    // announced.
    if (loadWorld) worldLoaded->Load();
}

// The condition is tested before each frame and again at the end, so one that already holds runs
// no frame, and it should have no side effects. The default limit of 500 frames is 10 simulated
// seconds.
bool RunnerWorld::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) runtime.RunFrame(0.02);
    return done();
}

void RunnerWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.RunFrame(0.02);
}

}  // namespace TutorialTest
