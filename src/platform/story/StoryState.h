#pragma once
// Everything about a story that changes as it is played: the flow's call stack, what it has said,
// its choices, the evaluation stack, global variables, visit counts and turn counts, the random
// seed and the errors met. Saved and loaded as JSON by StateJson.
//
// Copies share one store of globals and counts. While the story looks ahead past a line end
// (to see whether glue follows) it plays on a copy whose writes to that store go to a patch;
// going back to the copy taken at the line end drops the patch, going on applies it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/story/CallStack.h"
#include "platform/story/InkValue.h"
#include "platform/story/OutputStream.h"
#include "platform/story/StoryContent.h"

namespace Story {

// A choice as the story made it: its text and tags, where it leads, and the thread to resume.
struct GeneratedChoice {
    std::string text;
    int index = 0;
    std::string sourcePath;  // the choice point's path
    std::string targetPath;  // the path of the content it leads to
    const Container* target = nullptr;
    bool isInvisibleDefault = false;
    std::vector<std::string> tags;
    int originalThreadIndex = 0;
    Thread threadAtGeneration;
};

class StoryState {
public:
    static constexpr int kSaveVersion = 10;
    static constexpr int kOldestSaveVersion = 8;
    static constexpr const char* kDefaultFlowName = "DEFAULT_FLOW";

    explicit StoryState(const StoryContent& content);
    // A state at the start of the story, with this one's default globals, sharing nothing.
    StoryState Blank() const;

    const StoryContent& Content() const { return *content_; }

    // The running flow.
    const std::string& FlowName() const { return flowName_; }
    void SetFlowName(std::string name) { flowName_ = std::move(name); }
    CallStack& Stack() { return stack_; }
    const CallStack& Stack() const { return stack_; }
    OutputStream& Output() { return output_; }
    const OutputStream& Output() const { return output_; }
    std::vector<GeneratedChoice>& Choices() { return choices_; }
    const std::vector<GeneratedChoice>& Choices() const { return choices_; }
    // Flows other than the running one, kept as the JSON they were loaded from.
    std::vector<std::pair<std::string, std::string>>& OtherFlows() { return otherFlows_; }
    const std::vector<std::pair<std::string, std::string>>& OtherFlows() const { return otherFlows_; }

    Pointer CurrentPointer() const { return stack_.CurrentElement().pointer; }
    void SetCurrentPointer(Pointer p) { stack_.CurrentElement().pointer = p; }
    Pointer PreviousPointer() const { return stack_.CurrentThread().previousPointer; }
    void SetPreviousPointer(Pointer p) { stack_.CurrentThread().previousPointer = p; }
    Pointer divertedPointer;

    bool CanContinue() const { return !CurrentPointer().IsNull() && errors_.empty(); }
    bool InExpressionEvaluation() const { return stack_.CurrentElement().inExpressionEvaluation; }
    void SetInExpressionEvaluation(bool on) { stack_.CurrentElement().inExpressionEvaluation = on; }

    // Evaluation stack.
    std::vector<InkValue>& EvaluationStack() { return evaluation_; }
    const std::vector<InkValue>& EvaluationStack() const { return evaluation_; }
    void Push(InkValue v);
    InkValue Pop();  // throws RuntimeError when empty
    std::vector<InkValue> Pop(std::size_t count);
    const InkValue& Peek() const;

    void PushToOutput(OutputItem item) { output_.Push(std::move(item), stack_); }
    // Ends the flow: one thread at the start, no choices, standing nowhere.
    void ForceEnd();
    // Leaves the current call; a function's trailing whitespace is trimmed first.
    void PopCallStack(std::optional<PushPopType> type = std::nullopt);

    // Counts and turns.
    int turnIndex = -1;
    std::int64_t storySeed = 0;
    int previousRandom = 0;
    bool didSafeExit = false;
    int VisitCount(const Container& c) const;  // throws RuntimeError when c is not counted
    int VisitCountAtPath(const std::string& path) const;
    void IncrementVisitCount(const Container& c);
    void RecordTurnIndex(const Container& c);
    int TurnsSince(const Container& c) const;
    std::map<std::string, int> VisitCounts() const;  // with the patch applied
    std::map<std::string, int> TurnIndices() const;
    void SetCounts(std::map<std::string, int> visits, std::map<std::string, int> turns);

    // Variables. contextIndex as in CallStack; -1 looks in globals first, then the current element.
    std::optional<InkValue> GetVariable(std::string_view name, int contextIndex = -1) const;
    std::optional<InkValue> GetRawVariable(std::string_view name, int contextIndex) const;
    void Assign(const VariableAssignmentObject& assignment, InkValue value);
    void SetGlobal(const std::string& name, InkValue value);
    bool GlobalExists(std::string_view name) const;
    // Globals in declaration order, with the patch applied.
    std::vector<std::pair<std::string, InkValue>> Globals() const;
    const std::vector<std::pair<std::string, InkValue>>& DefaultGlobals() const;
    // Takes the globals as they stand as the defaults (after the story's declarations ran).
    void SnapshotDefaultGlobals();
    // Loaded globals: each default takes its saved value when there is one.
    void LoadGlobals(const std::vector<std::pair<std::string, InkValue>>& saved);

    // Errors met while playing; they stop the flow (warnings do not).
    const std::vector<std::string>& Errors() const { return errors_; }
    const std::vector<std::string>& Warnings() const { return warnings_; }
    void AddError(std::string message, bool isWarning);
    void ResetErrors();

    // Patching for look-ahead: see the top of this file.
    void StartPatch();
    void ApplyPatch();
    bool Patching() const { return patch_.has_value(); }

private:
    struct Store {
        std::vector<std::pair<std::string, InkValue>> globals;
        std::vector<std::pair<std::string, InkValue>> defaults;
        std::map<std::string, int> visits;
        std::map<std::string, int> turns;
    };
    struct Patch {
        std::map<std::string, InkValue, std::less<>> globals;
        std::map<std::string, int> visits;
        std::map<std::string, int> turns;
    };

    const InkValue* FindGlobal(std::string_view name) const;
    std::optional<InkValue> ResolvePointer(const InkValue& pointer, int depth) const;

    const StoryContent* content_;
    std::string flowName_ = kDefaultFlowName;
    CallStack stack_;
    OutputStream output_;
    std::vector<GeneratedChoice> choices_;
    std::vector<std::pair<std::string, std::string>> otherFlows_;
    std::vector<InkValue> evaluation_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
    std::shared_ptr<Store> store_;
    std::optional<Patch> patch_;
};

}  // namespace Story
