// The season pass window's list with 50 milestones, each with a free and a VIP reward, the
// player at milestone 20 with VIP (the shipped row template "Templates/Rows/PassMilestoneRow" on
// a canvas of its own, headless, each template read once and kept as the content system keeps
// them):
//   BM_PassWindowFirstFill/50  the first opening: the rows' model from the milestones (highest
//                              level first, progress, claimable halves, scroll target) and 50
//                              rows made from the template and shown. Goal: under a frame
//                              (16.7 ms).
//   BM_PassWindowRefill/50     a refill after a claim: the model again, the 50 rows already made
//                              shown again. Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "achievements/GlimmercupPassEventView.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

using namespace Pebblefen;
using Achievements::GlimmercupPassEventView;
using Achievements::PassMilestoneRowView;
using Data::AchievementStatus;

constexpr const char* kRow = "Templates/Rows/PassMilestoneRow";

Data::RewardData Coins(int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Currency;
    r.Currency = Data::CurrencyType::Coins;
    r.Quantity = amount;
    r.Value = std::to_string(amount);
    return r;
}

// `count` milestones of 10 points each; the player has 195 points: 19 reached (the first 10
// claimed on both halves), the 20th running.
std::vector<GlimmercupPassEventView::Milestone> Milestones(int count) {
    std::vector<GlimmercupPassEventView::Milestone> out;
    for (int i = 0; i < count; ++i) {
        GlimmercupPassEventView::Milestone m;
        m.FreeId = "Pass" + std::to_string(i + 1);
        m.VipId = "PassVip" + std::to_string(i + 1);
        const bool reached = i < 19, claimed = i < 10;
        m.FreeStatus = claimed   ? AchievementStatus::Claimed
                       : reached ? AchievementStatus::Completed
                       : i == 19 ? AchievementStatus::Unlocked
                                 : AchievementStatus::Locked;
        m.VipStatus = m.FreeStatus;
        m.Current = 195;
        m.Target = 10 * (i + 1);
        m.FreeRewards = {Coins(10 + i)};
        m.VipRewards = {Coins(20 + i)};
        out.push_back(std::move(m));
    }
    return out;
}

struct Window {
    Window() {
        ui.SetScreenSize({1080, 1920});
        // Each template read once and kept, as the content system keeps them.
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
                                                                 "PassWindow.yaml"),
                                               "UserInterface", Engine::LoadSceneMode::Additive);
        list = scene->Find("Canvas/List");
    }
    // The rows for `count` milestones, made from the template.
    void MakeRows(int count) {
        for (int i = 0; i < count; ++i) {
            auto& made = runtime.Scenes().Instantiate(kRow, list, {});
            auto* row = made.GetComponent<PassMilestoneRowView>();
            if (row && !row->LevelText.Get()) row->Awake();
            rows.push_back(row);
        }
    }
    void ClearRows() {
        for (auto* row : rows)
            if (row) runtime.Destroy(*row->Owner());
        rows.clear();
        runtime.RunFrame(0.0);
    }
    void Show(const GlimmercupPassEventView::Fill& fill) {
        for (std::size_t i = 0; i < rows.size() && i < fill.Rows.size(); ++i)
            if (rows[i]) rows[i]->Show(fill.Rows[i]);
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::map<std::string, std::shared_ptr<const Engine::Value>> templates;
    Engine::Scene* scene = nullptr;
    Engine::GameObject* list = nullptr;
    std::vector<PassMilestoneRowView*> rows;
};

void BM_PassWindowFirstFill(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto milestones = Milestones(count);
    Window w;
    for (auto _ : state) {
        auto fill = GlimmercupPassEventView::BuildRows(milestones, true);
        w.MakeRows(count);
        w.Show(fill);
        benchmark::DoNotOptimize(fill);
        state.PauseTiming();
        w.ClearRows();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PassWindowFirstFill)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_PassWindowRefill(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto milestones = Milestones(count);
    Window w;
    w.MakeRows(count);
    for (auto _ : state) {
        auto fill = GlimmercupPassEventView::BuildRows(milestones, true);
        w.Show(fill);
        benchmark::DoNotOptimize(fill);
    }
}
BENCHMARK(BM_PassWindowRefill)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
