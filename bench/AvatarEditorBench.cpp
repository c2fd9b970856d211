// One category switch in the avatar editor, in the booted game (fixed step, headless): the tap on
// another tab (the old entries and swatches destroyed, the category's owned parts listed through
// their filters, each entry made from its template with its icon asked of the atlases, the
// palette laid out, the tab badges worked out again) and the frame that lays it out and draws
// it. The switches go between the tops and the hats, each switch the other way. Goal: under
// 4 ms, a quarter of a frame's budget, so a tap never drops a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "BootSupport.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "social/AvatarCustomizationView.h"
#include "ui/SignalView.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kView = "UiRoot/PebblefenMvp/UserInterface/Region/AvatarCustomizationView";
using Editor = Pebblefen::Social::AvatarCustomizationView;

void BM_AvatarEditorCategorySwitch(benchmark::State& state) {
    const fs::path data = BenchBoot::BenchFolder("avatar-editor");
    fs::remove_all(data);
    auto booted = BenchBoot::BootToWorld(data, BenchBoot::kFixedStep);
    auto* game = booted.loaded ? booted.app->Contexts().ContainerOf("GameStart") : nullptr;
    if (!game) {
        state.SkipWithError("the world did not load");
        return;
    }
    booted.app->Step(60);
    game->Bus().Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
        .ViewToShow = Pebblefen::Ui::ViewType::Named("AvatarCustomizationView"), .OverlayClickClosesView = false});
    Editor* editor = nullptr;
    for (int i = 0; i < 300 && !editor; ++i) {
        booted.app->Step(1);
        if (auto* object = booted.app->GetRuntime().Scenes().FindByPath(kView); object && object->ActiveInHierarchy())
            editor = object->GetComponent<Editor>();
    }
    if (!editor) {
        state.SkipWithError("the avatar editor did not open");
        return;
    }
    booted.app->Step(30);
    using Category = Editor::CustomizationCategory;
    bool hats = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        editor->ShowCategory(hats ? Category::hat_front : Category::clothes_top, true);
        booted.app->Step(1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        hats = !hats;
    }
    if (auto* items = editor->GetItemsParent())
        state.counters["entries"] = static_cast<double>(items->Children().size());
    booted.app.reset();
    fs::remove_all(data);
}
BENCHMARK(BM_AvatarEditorCategorySwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
