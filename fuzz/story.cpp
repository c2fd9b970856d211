// The story runtime on a compiled story's JSON (FUZZ_STORY_STATE 0), or on one and a saved
// state's JSON after it, split at the first NUL byte (FUZZ_STORY_STATE 1). A story either loads
// or is refused with a StoryError; one that loads plays a bounded number of lines and choices
// (its errors go to the handler), and a state either loads or is refused with a StoryError,
// leaving the story playable. Nothing else may come out of it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/story/InkStory.h"

namespace {

constexpr std::size_t StepBudget = 20'000;
constexpr int MaxLines = 50;

void Play(Story::InkStory& story) {
    for (int line = 0; line < MaxLines; ++line) {
        if (story.CanContinue()) {
            story.Continue();
            (void)story.CurrentTags();
            continue;
        }
        const auto choices = story.CurrentChoices();
        if (choices.empty()) return;
        story.ChooseChoiceIndex(choices[static_cast<std::size_t>(line) % choices.size()].index);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view state;
    if (FUZZ_STORY_STATE) {
        const auto split = input.find('\0');
        if (split == std::string_view::npos) return 0;
        state = input.substr(split + 1);
        input = input.substr(0, split);
    }
    std::unique_ptr<Story::InkStory> story;
    try {
        story = std::make_unique<Story::InkStory>(input, 1);
    } catch (const Story::StoryError&) {
        return 0;
    }
    story->SetStepBudget(StepBudget);
    story->SetErrorHandler([](const std::string&, Story::ErrorType) {});
    try {
        if (FUZZ_STORY_STATE) story->LoadStateJson(state);
        Play(*story);
        (void)story->StateToJson();
        (void)story->VisitCounts();
        (void)story->Globals();
    } catch (const Story::StoryError&) {
    }
    return 0;
}
