// The HUD's costs: one frame of the island screen with both bars and ten side tabs whose times
// tick every second (the frame's steps and the canvas pass; drawing not included), and one
// opening of the board (the still of the world painted at half size, the world camera off).
#include <benchmark/benchmark.h>

#include "board/BoardTestSupport.h"
#include "core/SimpleNumberFormatter.h"
#include "hud/BottomBarView.h"
#include "hud/HudInstall.h"
#include "orders/cards/TaskCardView.h"
#include "platform/ui/Button.h"
#include "ui/TabManager.h"
#include "ui/TabManagerView.h"

namespace {

using namespace BoardTest;

void StartHud(BoardWorld& w) {
    Pebblefen::Framework::Core::InstallSubsystem(Pebblefen::Hud::kSubsystem,
                                                 Pebblefen::Framework::Core::InstallLevel::Global, w.global);
    w.global.DeclareSignal<Pebblefen::Orders::TaskCardView::VisibilitySignal>().OptionalSubscriber();
    w.global.DeclareSignal<Pebblefen::Ui::TabManagerView::UpdateTabSignal>().OptionalSubscriber();
    w.global.DeclareSignal<Pebblefen::Ui::TabManagerView::RemoveTabSignal>().OptionalSubscriber();
    w.global.DeclareSignal<Pebblefen::Ui::TabManagerView::TabVisibilitySignal>().OptionalSubscriber();
    w.installUserInterface = [](Di::Container& c) {
        c.BindInterfacesAndSelfTo<Pebblefen::Core::SimpleNumberFormatter>().AsSingle();
        Pebblefen::Hud::InstallUserInterface(c);
    };
    w.installGame = [](Di::Container& c) {
        Pebblefen::Hud::InstallGame(c);
        c.BindInterfacesAndSelfTo<Pebblefen::Ui::TabManager>().AsSingle();
    };
    w.Start(false);
}

void BM_HudFrameWithTenTabs(benchmark::State& state) {
    BoardWorld w(nullptr, true, true);
    StartHud(w);
    auto tabs = w.game->Resolve<Pebblefen::Ui::TabManager>();
    for (int i = 0; i < 10; ++i)
        tabs->RegisterTab(
            "Tab" + std::to_string(i), "Atlas/Ui/Offers", true,
            i % 2 ? Pebblefen::Ui::TabManagerView::TabSide::Left : Pebblefen::Ui::TabManagerView::TabSide::Right);
    w.Wallet().ModifyEnergy(-5, "Bench", "None");  // the countdown runs
    int frame = 0;
    for (auto _ : state) {
        // Each second every tab's time is set again, as the features' one-second ticks do.
        if (++frame % 60 == 0)
            for (int i = 0; i < 10; ++i)
                tabs->SetTimeRemaining("Tab" + std::to_string(i), std::chrono::seconds(3600 - frame / 60 + i));
        w.Frames(1);
        w.ui.Layout();
    }
}
BENCHMARK(BM_HudFrameWithTenTabs)->Unit(benchmark::kMicrosecond);

void BM_BoardOpening(benchmark::State& state) {
    BoardWorld w(nullptr, true, true);
    StartHud(w);
    auto* button =
        w.app.runtime.Scenes().FindByPath("Canvas/MainCanvas/BottomBar/BoardButton")->GetComponent<Engine::Button>();
    for (auto _ : state) {
        button->onClick.Invoke();  // opens: the still, the camera off, the bars' changes
        state.PauseTiming();
        if (!w.Area().IsOpen()) {
            state.SkipWithError("the board did not open");
            break;
        }
        w.Frames(1);
        button->onClick.Invoke();
        w.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardOpening)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
