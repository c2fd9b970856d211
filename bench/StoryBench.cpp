// Costs of the dialog story: one dialog step (a Continue that gives one line, with its look-ahead
// past the line end), writing and reading the whole story state as JSON (the dialog player saves
// it when a dialog ends and keeps one per step for going back), reading the compiled story at
// boot, and one "visible" condition. The story is the shipped English one; the state has every
// knot played once, so its visit counts are those of a player far into the game.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/story/ConditionEvaluator.h"
#include "platform/story/InkStory.h"

namespace StoryBench {

using Story::InkStory;
using Story::InkValue;

std::string StoryText() {
    std::ifstream in(std::string(PF_CONTENT_DIR) + "/Dialog/en.json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::unique_ptr<InkStory> MakeStory(const std::string& text) {
    auto story = std::make_unique<InkStory>(text);
    story->SetAllowExternalFunctionFallbacks(true);
    auto none = [](std::span<const InkValue>) -> std::optional<InkValue> { return std::nullopt; };
    for (const char* name : {"openShop", "giveItem", "activateTask", "deactivateTask", "giveResearch", "giveTome",
                             "completeTask", "giveRecipe"}) {
        story->BindExternalFunction(name, none);
    }
    return story;
}

const std::vector<std::string> kKnots = {
    "00CafeIntro",   "01CafeDoorCleared", "KitchenOvenTalk",  "DivevaChat",         "OtterOrders01",
    "OtterOrders02", "PatioDebrisBefore", "CollectionsIntro", "SetSunriseComplete", "ShellHuntHint"};

// Plays every knot to its end, taking the first choice.
void PlayAll(InkStory& story) {
    for (const std::string& knot : kKnots) {
        story.ChoosePathString(knot);
        for (int guard = 0; guard < 50; ++guard) {
            while (story.CanContinue()) story.Continue();
            if (story.CurrentChoices().empty()) break;
            story.ChooseChoiceIndex(static_cast<int>(story.CurrentChoices().size()) - 1);
        }
    }
}

// A story far into the game, standing on the first line of a dialog with choices.
std::unique_ptr<InkStory> PlayedStory(const std::string& text) {
    auto story = MakeStory(text);
    PlayAll(*story);
    story->ChoosePathString("DivevaChat");
    story->Continue();
    return story;
}

void BM_DialogStep(benchmark::State& state) {
    std::string text = StoryText();
    auto story = MakeStory(text);
    PlayAll(*story);
    std::size_t knot = 0;
    for (auto _ : state) {
        if (!story->CanContinue()) story->ChoosePathString(kKnots[knot++ % 2 == 0 ? 0 : 2]);
        benchmark::DoNotOptimize(story->Continue());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DialogStep);

void BM_StateSave(benchmark::State& state) {
    std::string text = StoryText();
    auto story = PlayedStory(text);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string json = story->StateToJson();
        bytes = json.size();
        benchmark::DoNotOptimize(json);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StateSave);

void BM_StateLoad(benchmark::State& state) {
    std::string text = StoryText();
    auto story = PlayedStory(text);
    std::string json = story->StateToJson();
    for (auto _ : state) story->LoadStateJson(json);
}
BENCHMARK(BM_StateLoad);

void BM_StoryLoad(benchmark::State& state) {
    std::string text = StoryText();
    for (auto _ : state) benchmark::DoNotOptimize(InkStory(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_StoryLoad);

void BM_VisibleCondition(benchmark::State& state) {
    Story::ConditionEvaluator evaluator;
    evaluator.AddQuery("Task.IsCompleted", [](auto) -> Story::ConditionValue { return true; });
    evaluator.AddQuery("Task.Count", [](auto) -> Story::ConditionValue { return 2.0; });
    const std::string condition =
        R"(Task.IsCompleted("Cafe-Zone01-01Cafe-001ClearDoor") && !(Task.Count("Cafe-Zone01-06Beach-003BeachCleanup") > 3))";
    for (auto _ : state) benchmark::DoNotOptimize(evaluator.Evaluate(condition));
}
BENCHMARK(BM_VisibleCondition);

}  // namespace StoryBench
