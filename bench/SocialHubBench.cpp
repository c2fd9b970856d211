// The social hub opened with full lists, headless, fixed step: 15 feed entries (every other one a
// gift), 12 friend requests, 2 suggestions and 25 saved friends. The manual time is the longest
// frame from the opening signal until every row's portrait has loaded (one per frame, so no
// frame draws more than one; goal: within one frame's budget, 16 ms); "open_ms" is the signal
// and its frame, "frames" how many frames the portraits took after the window showed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "BootSupport.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "social/SocialFeedView.h"

namespace fs = std::filesystem;

namespace {

using Pebblefen::Social::SocialFeedView;

constexpr const char* kHub = "UiRoot/PebblefenMvp/UserInterface/Region/SocialFeedView";

SocialFeedView::SocialFeedData FullLists() {
    SocialFeedView::SocialFeedData data;
    auto row = [](const std::string& kind, int i) {
        SocialFeedView::Row r;
        r.FeedItemId = kind + std::to_string(i);
        r.AuthorId = "player-" + kind + std::to_string(i);
        r.FromName = "Player " + std::to_string(i);
        r.PostDate = std::to_string(i) + "m";
        r.FeedText = "sent you a gift for their order";
        return r;
    };
    for (int i = 0; i < 15; ++i) {
        auto r = row("feed", i);
        r.IsReward = i % 2 == 0;
        data.FeedItems.push_back(r);
    }
    for (int i = 0; i < 12; ++i) data.FriendRequests.push_back(row("request", i));
    for (int i = 0; i < 2; ++i) data.SuggestedFriends.push_back(row("suggested", i));
    for (int i = 0; i < 25; ++i) data.SavedFriends.push_back(row("friend", i));
    data.SelectedTabIndex = 0;
    data.FriendCode = "ABCD23456";
    return data;
}

void BM_SocialHubOpenFullLists(benchmark::State& state) {
    const fs::path data = BenchBoot::BenchFolder("social-hub");
    fs::remove_all(data);
    auto booted = BenchBoot::BootToWorld(data, BenchBoot::kFixedStep);
    auto* game = booted.loaded ? booted.app->Contexts().ContainerOf("GameStart") : nullptr;
    if (!game) {
        state.SkipWithError("the world did not load");
        return;
    }
    booted.app->Step(60);
    auto& scenes = booted.app->GetRuntime().Scenes();
    const auto lists = FullLists();
    const int rows = static_cast<int>(lists.FeedItems.size() + lists.FriendRequests.size() +
                                      lists.SuggestedFriends.size() + lists.SavedFriends.size());
    auto timed = [](const std::function<void()>& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    double openTotal = 0, framesTotal = 0;
    std::uint64_t runs = 0;
    int before = 0;  // portraits loaded by the earlier openings (the view stays made)
    for (auto _ : state) {
        const double openMs = timed([&] {
            game->Bus().Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
                .ViewToShow = Pebblefen::Ui::ViewType::Of<SocialFeedView>(), .Data = std::any(lists)});
            booted.app->Step(1);
        });
        // The first opening loads the template; the frames until the window shows count too.
        double worst = openMs;
        auto find = [&]() -> SocialFeedView* {
            auto* object = scenes.FindByPath(kHub);
            return object && object->ActiveInHierarchy() ? object->GetComponent<SocialFeedView>() : nullptr;
        };
        SocialFeedView* hub = find();
        for (int wait = 0; !hub && wait < 120; ++wait) {
            worst = std::max(worst, timed([&] { booted.app->Step(1); }));
            hub = find();
        }
        if (!hub) {
            state.SkipWithError("the hub did not open");
            break;
        }
        int frames = 0;
        while (hub->PortraitsLoaded() - before < rows && frames < rows * 4) {
            worst = std::max(worst, timed([&] { booted.app->Step(1); }));
            ++frames;
        }
        if (hub->PortraitsLoaded() - before < rows) {
            state.SkipWithError(("not every portrait loaded: " + std::to_string(hub->PortraitsLoaded() - before) +
                                 " of " + std::to_string(rows))
                                    .c_str());
            break;
        }
        before = hub->PortraitsLoaded();
        state.SetIterationTime(worst / 1000.0);
        openTotal += openMs;
        framesTotal += frames;
        ++runs;
        game->Bus().Fire(
            Pebblefen::Ui::SignalView::CloseViewSignal{.ViewToClose = Pebblefen::Ui::ViewType::Of<SocialFeedView>()});
        booted.app->Step(30);
    }
    if (runs) {
        state.counters["open_ms"] = openTotal / static_cast<double>(runs);
        state.counters["frames"] = framesTotal / static_cast<double>(runs);
    }
    booted.app.reset();
    fs::remove_all(data);
}
BENCHMARK(BM_SocialHubOpenFullLists)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
