// Scrolling the collection history, in the booted game (fixed step, headless): thirty past
// seasons of four sets each, every season listed (about 150 lines), the list moved a step each
// frame from the top to the bottom and back. A frame lays out and draws the moved list and asks
// for the pictures of the rows that came near the visible part (each address once; the loader
// keeps them). Goal: a frame of scrolling under 2 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "BootSupport.h"
#include "collections/CollectionHistoryView.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/ScrollRect.h"
#include "ui/SignalView.h"

namespace fs = std::filesystem;

namespace {

// Measures the wall time of single frames while the history list scrolls. It first builds a
// content folder that mirrors the shipped one but has its own season file, boots the game on it,
// opens the view by signal and waits for its data. Only then are all seasons unfolded and the
// timed loop started, which moves the scroll position and steps the app once per iteration. The
// order matters: the seasons can be unfolded only after the payload has arrived.
constexpr const char* kView = "UiRoot/PebblefenMvp/UserInterface/Region/CollectionHistoryView";
constexpr int kSeasons = 30;
using History = Pebblefen::Collections::CollectionHistoryView;

// The shipped content, linked file by file, with a longer list of past seasons.
fs::path ContentWithSeasons(const fs::path& folder) {
    // Made absolute because a relative symlink target would be resolved from the link's own
    // folder, not from the working directory.
    const fs::path shipped = fs::absolute(PF_CONTENT_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path target = folder / fs::relative(entry.path(), shipped);
        // The iterator visits a directory before its contents, so a subfolder is there by the time
        // files are linked into it.
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
    nlohmann::json payload = {{"build", "b1"}, {"artBase", "History"}, {"collections", nlohmann::json::array()}};
    // The fourth name repeats the first, so the first and last set of a season share their
    // pictures, and all 120 sets use just three icons and three art files.
    const char* names[] = {"meadow", "orchard", "cellar", "meadow"};
    for (int k = 0; k < kSeasons; ++k) {
        nlohmann::json sets = nlohmann::json::array();
        for (int s = 0; s < 4; ++s)
            sets.push_back({{"id", "Set" + std::to_string(k) + "x" + std::to_string(s)},
                            {"title", "Set " + std::to_string(s + 1)},
                            {"artist", s % 2 ? "" : "Mira Okonkwo"},
                            {"icon", std::string(names[s]) + "_icon.png"},
                            {"art", std::string(names[s]) + "_art.png"},
                            {"rarities", {1, 1, 2, 2, 2, 3, 3, 4, 5}}});
        // For k = 2 this gives id "Past2", season 3 and sets "Set2x0" to "Set2x3". The ids must
        // differ, since the view keeps track of unfolded seasons by id.
        payload["collections"].push_back({{"id", "Past" + std::to_string(k)},
                                          {"title", "Season of Memories " + std::to_string(k + 1)},
                                          {"season", k + 1},
                                          {"crystalBall", "memories00_ball.png"},
                                          {"sets", sets}});
    }
    fs::create_directories(folder / "Server");
    const fs::path file = folder / "Server" / "CollectionHistory.json";
    // Removes the link first. Opening it for writing would follow it and overwrite the shipped
    // file.
    fs::remove(file);
    std::ofstream(file) << payload.dump();
    return folder;
}

void BM_CollectionHistoryScroll(benchmark::State& state) {
    const fs::path data = BenchBoot::BenchFolder("collection-history");
    const fs::path content = BenchBoot::BenchFolder("collection-history-content");
    fs::remove_all(data);
    fs::remove_all(content);
    Pebblefen::Startup::AppOptions options;
    options.contentDir = ContentWithSeasons(content).string();
    auto booted = BenchBoot::BootToWorld(data, BenchBoot::kFixedStep, true, options);
    auto* game = booted.loaded ? booted.app->Contexts().ContainerOf("GameStart") : nullptr;
    if (!game) {
        state.SkipWithError("the world did not load");
        return;
    }
    // About one second of game time at the fixed step before the view is asked for.
    booted.app->Step(60);
    game->Bus().Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
        .ViewToShow = Pebblefen::Ui::ViewType::Named("CollectionHistoryView"), .OverlayClickClosesView = false});
    History* history = nullptr;
    // Waits up to 600 frames, about 10 s of game time, until the view is active and has its
    // payload; the object can be found before its data is there.
    for (int i = 0; i < 600 && !(history && history->Payload()); ++i) {
        booted.app->Step(1);
        if (auto* object = booted.app->GetRuntime().Scenes().FindByPath(kView); object && object->ActiveInHierarchy())
            history = object->GetComponent<History>();
    }
    if (!history || !history->Payload() || !history->ScrollRect.Get()) {
        state.SkipWithError("the collection history did not list its seasons");
        return;
    }
    for (const auto& k : history->Payload()->collections)
        if (!history->Expanded().contains(k.id)) history->Toggle(k.id);
    // Gives the unfolded list some frames to settle before timing.
    booted.app->Step(30);
    auto* scroll = history->ScrollRect.Get();
    // 1 is the top and 0 the bottom, so a step of 0.01 crosses the list in about 100 frames.
    float y = 1, step = -0.01f;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        y += step;
        if (y <= 0 || y >= 1) step = -step;
        scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, y});
        booted.app->Step(1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["lines"] = static_cast<double>(history->lines.Count());
    // The app goes before its data and content folders are deleted.
    booted.app.reset();
    fs::remove_all(data);
    fs::remove_all(content);
}
BENCHMARK(BM_CollectionHistoryScroll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
