#pragma once
// A compiled ink story, played line by line. The game moves it to a knot, continues it one line
// at a time (reading the line's text and tags), offers its choices and picks one by index, reads
// visit counts, binds its own functions for the story to call, and saves and loads the whole
// state as JSON. It behaves as the reference runtime does (the npm package inkjs) for text, glue,
// tags, choices, diverts, tunnels, threads, functions, variables, counts and sequences; lists
// are not supported (a story that declares one is refused).
//
//   Story::InkStory story(json);
//   story.BindExternalFunction("activateTask", [&](auto args) { tasks.Activate(args[0].AsString()); return std::nullopt; });
//   story.SetErrorHandler([](const std::string& message, Story::ErrorType type) { Log::Error(message); });
//   story.ChoosePathString("KitchenOvenTalk");
//   while (story.CanContinue()) Show(story.Continue(), story.CurrentTags());
//   for (const Story::Choice& c : story.CurrentChoices()) Offer(c.text, c.index);
//
// Errors: a bad story file, a bad saved state, a path with no content, an unbound function or a
// call the story's position does not allow throw StoryError. Errors while the story plays (and
// warnings) go to the error handler and end the flow; without a handler, Continue throws them as
// a StoryError. A Continue runs at most StepBudget() steps, so a story that loops forever ends
// with an error instead of hanging.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/story/InkValue.h"
#include "platform/story/Interpreter.h"
#include "platform/story/StoryError.h"

namespace Story {

class StoryContent;
class StoryState;

struct Choice {
    std::string text;
    int index = 0;                   // what ChooseChoiceIndex takes
    std::string pathStringOnChoice;  // where it leads ("Knot.0.c-1"); its visit count says whether it was taken
    std::string sourcePath;          // where the choice stands in the story
    std::vector<std::string> tags;
};

class InkStory {
public:
    using ErrorHandler = std::function<void(const std::string& message, ErrorType type)>;
    static constexpr std::size_t kDefaultStepBudget = 1'000'000;

    // Reads compiled story JSON (throws StoryError) and runs its global declarations. seed
    // feeds RANDOM and shuffles.
    explicit InkStory(std::string_view json, std::int64_t seed = 0);
    ~InkStory();
    InkStory(const InkStory&) = delete;
    InkStory& operator=(const InkStory&) = delete;

    // Playing.
    bool CanContinue() const;
    // The next line (with its trailing newline), or an empty text for a line without any.
    std::string Continue();
    const std::string& CurrentText() const;
    const std::vector<std::string>& CurrentTags() const;
    // The choices offered once the story can't continue; invisible default choices are left out.
    std::vector<Choice> CurrentChoices() const;
    void ChooseChoiceIndex(int index);
    // Moves to a knot or "knot.stitch", dropping the call stack; throws StoryError when the
    // path names no content.
    void ChoosePathString(std::string_view path);

    // Content and counts.
    bool HasContentAtPath(std::string_view path) const;
    int VisitCountAtPath(std::string_view path) const;
    std::map<std::string, int> VisitCounts() const;
    int TurnIndex() const;

    // Global variables.
    std::optional<InkValue> GetVariable(std::string_view name) const;
    void SetVariable(const std::string& name, InkValue value);  // throws StoryError when not declared
    std::vector<std::pair<std::string, InkValue>> Globals() const;

    // Functions the story calls. Unbound ones run the story's own fallback of that name when
    // fallbacks are allowed.
    void BindExternalFunction(const std::string& name, ExternalFunction function, bool lookaheadSafe = false);
    void SetAllowExternalFunctionFallbacks(bool allow) { allowFallbacks_ = allow; }
    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }
    void SetStepBudget(std::size_t steps) { stepBudget_ = steps; }
    std::size_t StepBudget() const { return stepBudget_; }

    // State.
    std::string StateToJson() const;
    // Replaces the state; throws StoryError (keeping the current state) when json does not fit.
    void LoadStateJson(std::string_view json);
    // Back to the start: globals at their declared values, no visits.
    void ResetState();

private:
    void ResetGlobals();
    void ValidateExternalBindings();
    void ContinueInternal();
    bool ContinueSingleStep();
    void AddError(const std::string& message, bool isWarning = false);
    void ReportErrors();
    void TakeSnapshot();
    void RestoreSnapshot();
    void DiscardSnapshot();

    std::unique_ptr<StoryContent> content_;
    std::unique_ptr<StoryState> state_;
    std::unique_ptr<StoryState> snapshot_;  // the state at the last line end, while looking ahead
    std::map<std::string, ExternalBinding, std::less<>> externals_;
    Interpreter interpreter_;
    ErrorHandler onError_;
    std::int64_t seed_;
    std::size_t stepBudget_ = kDefaultStepBudget;
    bool allowFallbacks_ = false;
    bool externalsValidated_ = false;
};

}  // namespace Story
