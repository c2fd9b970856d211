// The game-wide signals in the preload scene, each declared by the subsystem that owns its
// class: heard in every scene below, reported or silent when fired with nobody listening, and
// one channel per interface command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/PopupDialogView.h"
#include "framework/ui/QuestionPopupView.h"
#include "framework/ui/SharedOverlayView.h"
#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "startup/App.h"
#include "startup/WorldLoader.h"
#include "support/TempFolder.h"
#include "ui/SignalView.h"
#include "ui/UserInterfaceSignal.h"
#include "world/CloudSpawner.h"
#include "world/MainCamera.h"

using testing::ElementsAre;

namespace {

// The preload scene of a fresh run, waiting for the privacy consent: no world scene is loaded,
// so nothing of the game listens yet.
class GameSignals : public testing::Test {
protected:
    void SetUp() override {
        Pebblefen::Startup::AppOptions o;
        o.headless = true;
        o.dataDir = (tmp / "data").string();
        o.fixedDt = 1.0 / 60;
        app = std::make_unique<Pebblefen::Startup::App>(o);
        for (int i = 0; i < 3000 && !app->GetRuntime().Scenes().GetSceneByName("Preloader"); ++i) app->Step(1);
        ASSERT_NE(app->GetRuntime().Scenes().GetSceneByName("Preloader"), nullptr);
        global = app->Contexts().ContainerOf("Preloader");
        ASSERT_NE(global, nullptr);
        island = std::make_unique<Di::Container>("Island", global);
        hook_ = Engine::Log::Listen([this](const Engine::LogEntry& e) {
            if (e.level == Engine::LogLevel::Warning) warnings.push_back(e.message);
        });
    }

    TestSupport::TempFolder tmp{"game-signals"};
    std::unique_ptr<Pebblefen::Startup::App> app;
    Di::Container* global = nullptr;
    std::unique_ptr<Di::Container> island;  // a scene below, as the world scenes are
    std::vector<std::string> warnings;

private:
    Engine::LogHook hook_;
};

struct GameSignal {
    const char* label;
    bool optional;
    std::string name;
    std::function<bool(Di::SignalBus& global)> declared;
    std::function<void(Di::SignalBus& bus)> fire;
    std::function<Di::Subscription(Di::SignalBus& bus, bool& heard)> subscribe;
};

template <class S>
GameSignal Signal(const char* label, bool optional) {
    return {label,
            optional,
            Engine::TypeName<S>(),
            [](Di::SignalBus& bus) { return bus.IsDeclared<S>(); },
            [](Di::SignalBus& bus) { bus.Fire(S{}); },
            [](Di::SignalBus& bus, bool& heard) { return bus.Subscribe<S>([&heard] { heard = true; }); }};
}

class DeclaredSignal : public GameSignals, public testing::WithParamInterface<GameSignal> {};

TEST_P(DeclaredSignal, ReachesTheScenesBelowAndIsReportedIntoSilenceUnlessOptional) {
    const auto& signal = GetParam();
    ASSERT_TRUE(signal.declared(global->Bus()));
    signal.fire(island->Bus());
    if (signal.optional)
        EXPECT_TRUE(warnings.empty());
    else
        EXPECT_THAT(warnings, ElementsAre("Signal " + signal.name + " fired on Island with no subscribers"));
    bool heard = false;
    auto sub = signal.subscribe(island->Bus(), heard);
    signal.fire(global->Bus());
    EXPECT_TRUE(heard);
}

// label, the class, declared as optional subscriber
INSTANTIATE_TEST_SUITE_P(
    EveryGameWideSignal, DeclaredSignal,
    // FinishedLoading is declared required and always heard: the run-long adventure tracker
    // re-evaluates on every world load, so firing it reports nothing.
    testing::Values(Signal<Pebblefen::Startup::WorldLoader::FinishedLoading>("FinishedLoading", true),
                    Signal<Pebblefen::Ui::SignalView::ShowViewSignal>("ShowView", false),
                    Signal<Pebblefen::Ui::SignalView::HideViewSignal>("HideView", false),
                    Signal<Pebblefen::Ui::SignalView::CloseViewSignal>("CloseView", false),
                    Signal<Pebblefen::Framework::Ui::QuestionPopupView::ShowSignal>("QuestionPopupShow", true),
                    Signal<Pebblefen::Framework::Ui::QuestionPopupView::HideSignal>("QuestionPopupHide", true),
                    Signal<Pebblefen::Framework::Ui::PopupDialogView::ShowPopupSignal>("PopupDialog", true),
                    Signal<Pebblefen::Framework::Ui::SharedOverlayView::ClickOverlaySignal>("ClickOverlay", true),
                    Signal<Pebblefen::World::MainCamera::InitSignal>("MainCameraInit", true),
                    // Heard from the start: the welcome-back tracker waits for the island to show.
                    Signal<Pebblefen::World::CloudSpawner::CloudsClearedSignal>("CloudsCleared", true)),
    [](const testing::TestParamInfo<GameSignal>& testInfo) { return std::string(testInfo.param.label); });

TEST_F(GameSignals, EachInterfaceCommandIsItsOwnChannel) {
    using Pebblefen::Ui::UserInterfaceSignal;
    std::vector<std::string> heard;
    auto visit =
        island->Bus().SubscribeId<UserInterfaceSignal>("VisitIslandCommand", [&] { heard.push_back("visit"); });
    island->Bus().FireId("FillOrderCommand", UserInterfaceSignal{});
    EXPECT_TRUE(heard.empty());
    EXPECT_THAT(warnings,
                ElementsAre("Signal Pebblefen::Ui::UserInterfaceSignal \"FillOrderCommand\" fired on Island with "
                            "no subscribers"));
    island->Bus().FireId("VisitIslandCommand", UserInterfaceSignal{});
    EXPECT_THAT(heard, ElementsAre("visit"));
    for (const char* command : {"ShowTravelView", "ExploreIslandCommand"})
        EXPECT_TRUE(global->Bus().IsDeclared<UserInterfaceSignal>(command)) << command;
    // Without a command it is no channel at all.
    EXPECT_THROW(island->Bus().Fire(UserInterfaceSignal{}), Di::SignalError);
}

}  // namespace
