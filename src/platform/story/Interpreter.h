#pragma once
// Runs the story one step at a time on a StoryState: enters containers, follows diverts, tunnels,
// function calls and threads, evaluates expressions, makes choices, counts visits and calls the
// game's external functions. A step that meets an error throws RuntimeError; InkStory turns it
// into an error report.
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "platform/story/StoryState.h"

namespace Story {

// A game function the story calls by name. It returns a value, or nothing for none.
using ExternalFunction = std::function<std::optional<InkValue>(std::span<const InkValue> args)>;

struct ExternalBinding {
    ExternalFunction function;
    // False: the function has effects, so it is never called while the story looks ahead past
    // a line end; the line is given out first and the call made on the next Continue.
    bool lookaheadSafe = false;
};

class Interpreter {
public:
    Interpreter(const StoryContent& content, const std::map<std::string, ExternalBinding, std::less<>>& externals)
        : content_(content), externals_(externals) {}

    // Set for each step by the caller.
    bool lookingAhead = false;
    bool allowFallbacks = false;
    // Set when a step met an external function it must not call while looking ahead.
    bool sawLookaheadUnsafeFunction = false;

    void Step(StoryState& state);
    // When the flow has run out and only invisible default choices are left, takes the first.
    bool TryFollowDefaultInvisibleChoice(StoryState& state);
    // Moves the flow to a container (or a path), counting the containers it enters.
    void ChoosePath(StoryState& state, const Container& target, bool incrementTurn);
    void ChoosePath(StoryState& state, const Path& path, bool incrementTurn);
    // The position a path names; approximations are reported as warnings, no content at all
    // throws RuntimeError.
    Pointer PointerAtPath(StoryState& state, const Path& path);

    // What PointerAtPath finds, without reporting anything: valid unless nothing at all matched.
    struct Located {
        SearchResult result;
        Pointer pointer;
        bool valid = false;
    };
    Located Locate(const Path& path) const;

    // "RUNTIME ERROR: (Ink Pointer -> knot.0 -- index 3): message".
    static std::string Describe(const StoryState& state, const std::string& message, bool isWarning);

private:
    bool PerformLogicAndFlowControl(StoryState& state, const ContentObject* obj);
    bool PerformCommand(StoryState& state, Command command);
    void PerformDivert(StoryState& state, const DivertObject& divert);
    void PopFunctionOrTunnel(StoryState& state, Command command);
    void EndString(StoryState& state);
    void EndTag(StoryState& state);
    void CountLookup(StoryState& state, Command command);
    void Random(StoryState& state);
    std::optional<GeneratedChoice> ProcessChoice(StoryState& state, const ChoicePointObject& point);
    void CallExternalFunction(StoryState& state, const std::string& name, int argumentCount);
    int NextSequenceShuffleIndex(StoryState& state);
    void NextContent(StoryState& state);
    bool IncrementContentPointer(StoryState& state);
    void VisitContainer(StoryState& state, const Container& c, bool atStart);
    void VisitChangedContainersDueToDivert(StoryState& state);
    void Warning(StoryState& state, const std::string& message);

    const StoryContent& content_;
    const std::map<std::string, ExternalBinding, std::less<>>& externals_;
};

}  // namespace Story
