// The race window's leaderboard on a live update: a 100-player standing turned into rank rows
// (rank styling, prizes, names fitted to their place) and bound onto rows made from the shipped
// row template ("Templates/Community/PlayerRankBar", headless on a canvas of its own), and the
// window's once-a-second refresh (the countdown text and the sticky own row's check):
//   BM_RaceRowsRebind/100   the records to rows and the 100 rows bound again, as each live
//                           snapshot does. Goal: well under a frame, under 2 ms (about 0.12 ms
//                           here).
//   BM_RaceSecondTick       the countdown's text and the sticky row's placement. Goal: under
//                           0.05 ms, so the tick never shows in a frame (some 12 ns here).
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "community/CommunityEventRecord.h"
#include "community/LeaderboardRows.h"
#include "community/PlayerRankBarView.h"
#include "community/VavozurizArivCommunityEventView.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace Pebblefen;
using Community::CommunityEventRecord;
using Community::LeaderboardRows;
using Community::PlayerRankBarView;
using RaceView = Community::VavozurizArivCommunityEventView;

constexpr const char* kRow = "Templates/Community/PlayerRankBar";

std::vector<CommunityEventRecord> Standing(int count, int round) {
    static const char* names[] = {"GentleFern", "Thistledown", "Bramblewick", "Tansy", "Quillon", "Sorrel"};
    std::vector<CommunityEventRecord> records;
    for (int i = 0; i < count; ++i) {
        CommunityEventRecord r;
        r.UserId = "u" + std::to_string(i);
        r.Username = std::string(names[i % 6]) + (i >= 6 ? std::to_string(i) : "");
        r.Score = 3000 - 17 * i + (round % 7) * (i % 3);
        r.Simulated = i % 2 == 1;
        records.push_back(std::move(r));
    }
    return records;
}

Community::RankBarStyle Style() {
    Community::RankBarStyle style;
    style.OwnRankSprites = {"Atlas/Ui/Badge", "Atlas/Ui/Badge", "Atlas/Ui/Badge"};
    style.OtherRankSprites = style.OwnRankSprites;
    style.OwnFallbackSprite = style.OtherFallbackSprite = "Atlas/Ui/Badge";
    style.ScoreColors = {{1, 0.8f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0.8f, 0.5f, 0.3f, 1}};
    style.RankColors = style.ScoreColors;
    Data::RewardData gems;
    gems.Type = Data::RewardType::Currency;
    gems.Currency = Data::CurrencyType::Gems;
    gems.Value = "30";
    style.RankPrizes = {{gems, gems}, {gems}, {gems}};
    return style;
}

struct Window {
    explicit Window(int count) {
        ui.SetScreenSize({1080, 1920});
        runtime.Scenes().SetTemplateSource([this](const std::string& address) {
            auto& kept = templates[address];
            if (!kept)
                kept = std::make_shared<const Engine::Value>(
                    Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml"));
            return kept;
        });
        scene = &runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    rect: {stretch: true}
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - name: List
        rect: {stretch: true}
)",
                                                                 "RaceWindow.yaml"),
                                               "UserInterface", Engine::LoadSceneMode::Additive);
        auto* list = scene->Find("Canvas/List");
        for (int i = 0; i < count; ++i)
            rows.push_back(runtime.Scenes().Instantiate(kRow, list, {}).GetComponent<PlayerRankBarView>());
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::map<std::string, std::shared_ptr<const Engine::Value>> templates;
    Engine::Scene* scene = nullptr;
    std::vector<PlayerRankBarView*> rows;
};

void BM_RaceRowsRebind(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Window w(count);
    const auto style = Style();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto records = Standing(count, ++round);
        state.ResumeTiming();
        LeaderboardRows::Sort(records);
        const auto bars = LeaderboardRows::Bars(records, "u0", style);
        for (std::size_t i = 0; i < bars.size() && i < w.rows.size(); ++i)
            if (w.rows[i]) w.rows[i]->Bind(bars[i]);
        benchmark::DoNotOptimize(bars.data());
    }
}
BENCHMARK(BM_RaceRowsRebind)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_RaceSecondTick(benchmark::State& state) {
    const Engine::UtcTime end = Engine::UtcTime{} + std::chrono::hours(24 * 365 * 57);
    Engine::UtcTime now = end - std::chrono::hours(30);
    const Engine::Rect viewport{0, 400, 900, 770};
    float rowTop = 300;
    for (auto _ : state) {
        now += std::chrono::seconds(1);
        rowTop += 1;
        auto text = RaceView::Countdown(end, now, nullptr);
        auto sticky = RaceView::StickyRows({0, rowTop, 900, 130}, viewport);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(sticky);
    }
}
BENCHMARK(BM_RaceSecondTick)->Unit(benchmark::kMicrosecond);

}  // namespace
