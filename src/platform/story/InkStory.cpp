/*
 * Plays a story one line at a time by stepping the interpreter over state_ and deciding when a
 * line is finished. A newline alone doesn't finish it, because content that follows may remove the
 * newline again. ContinueSingleStep therefore copies the state into snapshot_ at a line end and
 * plays on; once real text or a tag follows, the copy becomes state_ again and the extra steps are
 * dropped, to be run again by the next Continue. ContinueInternal drives this loop within the step
 * budget, checks how the flow ended and reports errors last. Choices and path jumps only move the
 * position; the text comes from the next Continue.
 */
#include "platform/story/InkStory.h"

#include <algorithm>

#include "platform/story/StateJson.h"
#include "platform/story/StoryContent.h"
#include "platform/story/StoryState.h"

namespace Story {

namespace {

enum class LineChange { NoChange, ExtendedBeyondNewline, NewlineRemoved };

// Compares the text at the last line end with the text now: did the line end stay where it was,
// and has anything but whitespace (or a tag) been added after it?
LineChange CompareWithLineEnd(const std::string& before, const std::string& now, std::size_t tagsBefore,
                              std::size_t tagsNow) {
    // With "Hi\n" before, "Hi\n " is NoChange, "Hi\nYou" is ExtendedBeyondNewline, and "Hi you" is
    // NewlineRemoved, because index 2 no longer holds the newline.
    bool newlineStillThere = now.size() >= before.size() && !before.empty() && now[before.size() - 1] == '\n';
    if (tagsBefore == tagsNow && before.size() == now.size() && newlineStillThere) return LineChange::NoChange;
    if (!newlineStillThere) return LineChange::NewlineRemoved;
    if (tagsNow > tagsBefore) return LineChange::ExtendedBeyondNewline;
    for (std::size_t i = before.size(); i < now.size(); ++i) {
        if (now[i] != ' ' && now[i] != '\t') return LineChange::ExtendedBeyondNewline;
    }
    return LineChange::NoChange;
}

}  // namespace

// content_ must be built first, since state_ and interpreter_ are both given a reference to it;
// the member order in the class ensures this.
InkStory::InkStory(std::string_view json, std::int64_t seed)
    : content_(std::make_unique<StoryContent>(json)),
      state_(std::make_unique<StoryState>(*content_)),
      interpreter_(*content_, externals_),
      seed_(seed) {
    ResetState();
}

// Defined here because the unique_ptr members need the full StoryContent and StoryState types to
// delete them, and the header only declares those classes.
InkStory::~InkStory() = default;

void InkStory::ResetState() {
    state_ = std::make_unique<StoryState>(*content_);
    snapshot_.reset();
    state_->storySeed = seed_;
    try {
        ResetGlobals();
    } catch (const StoryError& e) {
        throw StoryError(std::string("Bad story file: its global declarations fail: ") + e.what());
    }
}

// Runs the story's variable declarations as if they were content, then puts the position back to
// the start. It calls ContinueInternal directly, not Continue: the constructor gets here before
// the game could bind a function, so the check for missing bindings would be too early.
void InkStory::ResetGlobals() {
    if (const Container* declarations = content_->Root().Named("global decl")) {
        Pointer start = state_->CurrentPointer();
        interpreter_.ChoosePath(*state_, *declarations, false);
        // With the handler set aside, ReportErrors throws, which lets ResetState turn a failing
        // declaration into an exception. The handler is put back on both ways out. A moved-from
        // std::function has no specified content, hence the explicit null.
        ErrorHandler handler = std::move(onError_);
        onError_ = nullptr;
        try {
            ContinueInternal();
        } catch (...) {
            onError_ = std::move(handler);
            throw;
        }
        onError_ = std::move(handler);
        state_->SetCurrentPointer(start);
    }
    // SetVariable takes these defaults as the list of declared names, so this runs even when the
    // story has no declarations.
    state_->SnapshotDefaultGlobals();
}

bool InkStory::CanContinue() const { return state_->CanContinue(); }

std::string InkStory::Continue() {
    if (!externalsValidated_) ValidateExternalBindings();
    ContinueInternal();
    return CurrentText();
}

// The reference points into state_, which Continue, ResetState and LoadStateJson can replace; copy
// the text to keep it past those calls.
const std::string& InkStory::CurrentText() const { return state_->Output().Text(); }

const std::vector<std::string>& InkStory::CurrentTags() const { return state_->Output().Tags(); }

std::vector<Choice> InkStory::CurrentChoices() const {
    std::vector<Choice> choices;
    if (state_->CanContinue()) return choices;
    for (const GeneratedChoice& c : state_->Choices()) {
        if (c.isInvisibleDefault) continue;
        // The index counts visible choices only: for A, an invisible default and B, A gets 0 and B
        // gets 1. ChooseChoiceIndex has to skip the same entries for the numbers to agree.
        choices.push_back({c.text, static_cast<int>(choices.size()), c.targetPath, c.sourcePath, c.tags});
    }
    return choices;
}

void InkStory::ChooseChoiceIndex(int index) {
    const GeneratedChoice* chosen = nullptr;
    int visible = 0;
    if (!state_->CanContinue()) {
        for (const GeneratedChoice& c : state_->Choices()) {
            if (c.isInvisibleDefault) continue;
            if (visible++ == index) chosen = &c;
        }
    }
    // Also reached for a negative index, and for any index while the story can still continue.
    if (!chosen) throw StoryError("choice out of range: " + std::to_string(index));
    // Taken out first, because chosen points into the state that the next two calls change.
    const Container& target = *chosen->target;
    state_->Stack().SetCurrentThread(chosen->threadAtGeneration);
    interpreter_.ChoosePath(*state_, target, true);
}

void InkStory::ChoosePathString(std::string_view pathText) {
    Path path(pathText);
    // Tested before ForceEnd, so a path that can't be resolved throws and leaves the current flow
    // as it was.
    if (!interpreter_.Locate(path).valid) {
        throw StoryError("Failed to find content at path '" + std::string(pathText) +
                         "', and no approximation of it was possible.");
    }
    state_->ForceEnd();
    try {
        interpreter_.ChoosePath(*state_, path, true);
    } catch (const RuntimeError& e) {
        throw StoryError(e.what());
    }
}

bool InkStory::HasContentAtPath(std::string_view path) const {
    if (path.empty()) return false;
    return content_->ContentAtPath(Path(path)).Exact() != nullptr;
}

int InkStory::VisitCountAtPath(std::string_view path) const { return state_->VisitCountAtPath(std::string(path)); }

std::map<std::string, int> InkStory::VisitCounts() const { return state_->VisitCounts(); }

int InkStory::TurnIndex() const { return state_->turnIndex; }

std::optional<InkValue> InkStory::GetVariable(std::string_view name) const { return state_->GetRawVariable(name, 0); }

void InkStory::SetVariable(const std::string& name, InkValue value) {
    const auto& defaults = state_->DefaultGlobals();
    bool declared = std::any_of(defaults.begin(), defaults.end(), [&](const auto& d) { return d.first == name; });
    if (!declared)
        throw StoryError("Cannot assign to a variable (" + name + ") that hasn't been declared in the story");
    if (value.IsVoid() || value.IsTag())
        throw StoryError("Cannot assign a " + std::string(ToString(value.GetKind())) + " to " + name);
    state_->SetGlobal(name, std::move(value));
}

std::vector<std::pair<std::string, InkValue>> InkStory::Globals() const { return state_->Globals(); }

void InkStory::BindExternalFunction(const std::string& name, ExternalFunction function, bool lookaheadSafe) {
    if (!function) throw StoryError("Can't bind a null function");
    if (externals_.count(name)) throw StoryError("Function '" + name + "' has already been bound.");
    externals_.emplace(name, ExternalBinding{std::move(function), lookaheadSafe});
}

void InkStory::ValidateExternalBindings() {
    std::vector<std::string> missing;
    for (const std::string& name : content_->ExternalNames()) {
        // A name passes if it is bound or, with fallbacks allowed, if the story has a knot of that
        // name. The others are gathered so that one error lists them all, as in 'a', 'b'.
        if (externals_.count(name)) continue;
        if (allowFallbacks_ && content_->KnotNamed(name)) continue;
        missing.push_back(name);
    }
    if (!missing.empty()) {
        std::string message = missing.size() > 1 ? "Missing function bindings for externals: '"
                                                 : "Missing function binding for external: '";
        for (std::size_t i = 0; i < missing.size(); ++i) message += (i ? "', '" : "") + missing[i];
        message += allowFallbacks_ ? "', and no fallback ink function found." : "' (ink fallbacks disabled)";
        throw StoryError(message);
    }
    // Set only on success, so after a failure the game can bind what is missing and call Continue
    // again.
    externalsValidated_ = true;
}

std::string InkStory::StateToJson() const { return StateJson::Write(*state_); }

void InkStory::LoadStateJson(std::string_view json) {
    // Read into a separate object, so that state_ is replaced only once reading has succeeded. The
    // snapshot belongs to the old state and has to go with it.
    auto loaded = std::make_unique<StoryState>(StateJson::Read(json, *state_));
    state_ = std::move(loaded);
    snapshot_.reset();
}

void InkStory::AddError(const std::string& message, bool isWarning) {
    // The message is described before ForceEnd, which changes the state that Describe is given. A
    // warning leaves the flow running.
    state_->AddError(Interpreter::Describe(*state_, message, isWarning), isWarning);
    if (!isWarning) state_->ForceEnd();
}

void InkStory::ContinueInternal() {
    if (!state_->CanContinue()) throw StoryError("Can't continue - should check canContinue before calling Continue");
    state_->didSafeExit = false;
    state_->Output().Reset();
    interpreter_.allowFallbacks = allowFallbacks_;
    interpreter_.sawLookaheadUnsafeFunction = false;

    bool endsInNewline = false;
    std::size_t steps = 0;
    do {
        // Counted per call: with a budget of 3, three steps run and the fourth round stops the
        // story.
        if (steps++ >= stepBudget_) {
            AddError("The story ran " + std::to_string(stepBudget_) +
                     " steps without finishing a line; it was stopped");
            break;
        }
        try {
            endsInNewline = ContinueSingleStep();
        } catch (const RuntimeError& e) {
            AddError(e.what());
            break;
        } catch (const std::exception& e) {
            AddError(e.what());
            break;
        }
        if (endsInNewline) break;
    } while (state_->CanContinue());

    if (endsInNewline || !state_->CanContinue()) {
        // A snapshot still held here means the flow stopped while looking ahead. The line is
        // delivered as it stood at its end, and anything recorded after it, errors included, goes
        // with the dropped state. The restored state may be able to continue, so CanContinue is
        // asked again.
        if (snapshot_) RestoreSnapshot();
        if (!state_->CanContinue()) {
            const CallStack& stack = state_->Stack();
            if (stack.CanPopThread())
                AddError("Thread available to pop, threads should always be flat by the end of evaluation?");
            // Stopping is fine if choices are on offer or didSafeExit is set. Otherwise the advice
            // depends on what can still be popped from the call stack.
            if (state_->Choices().empty() && !state_->didSafeExit) {
                if (stack.CanPop(PushPopType::Tunnel)) {
                    AddError("unexpectedly reached end of content. Do you need a '->->' to return from a tunnel?");
                } else if (stack.CanPop(PushPopType::Function)) {
                    AddError("unexpectedly reached end of content. Do you need a '~ return'?");
                } else if (!stack.CanPop()) {
                    AddError("ran out of content. Do you need a '-> DONE' or '-> END'?");
                } else {
                    AddError("unexpectedly reached end of content for unknown reason.");
                }
            }
        }
        state_->didSafeExit = false;
        interpreter_.sawLookaheadUnsafeFunction = false;
    }
    ReportErrors();
}

void InkStory::ReportErrors() {
    const auto& errors = state_->Errors();
    const auto& warnings = state_->Warnings();
    if (errors.empty() && warnings.empty()) return;
    if (onError_) {
        // Copied and cleared before the first call, so each message is delivered once and a
        // handler that calls back into the story can't disturb these loops.
        std::vector<std::string> e = errors, w = warnings;
        state_->ResetErrors();
        for (const std::string& m : e) onError_(m, ErrorType::Error);
        for (const std::string& m : w) onError_(m, ErrorType::Warning);
        return;
    }
    std::string summary = "Ink had " + std::to_string(errors.size()) + (errors.size() == 1 ? " error" : " errors") +
                          " and " + std::to_string(warnings.size()) +
                          (warnings.size() == 1 ? " warning" : " warnings") +
                          ". It is strongly suggested that you assign an error handler. The first issue was: " +
                          (errors.empty() ? warnings.front() : errors.front());
    throw StoryError(summary);
}

// Returns true only when a line is known to be complete, and by then the snapshot has already been
// restored. False means the caller should step on if it can.
bool InkStory::ContinueSingleStep() {
    interpreter_.lookingAhead = snapshot_ != nullptr;
    interpreter_.Step(*state_);
    // Tried before the line end is judged, since following such a choice can let the flow go on.
    if (!state_->CanContinue() && !state_->Stack().ElementIsEvaluateFromGame()) {
        interpreter_.TryFollowDefaultInvisibleChoice(*state_);
    }
    if (state_->Output().InStringEvaluation()) return false;
    if (snapshot_) {
        LineChange change = CompareWithLineEnd(snapshot_->Output().Text(), state_->Output().Text(),
                                               snapshot_->Output().Tags().size(), state_->Output().Tags().size());
        // A function not marked as safe for lookahead also ends the line here, so it is left for
        // the next Continue, when the player already has this line.
        if (change == LineChange::ExtendedBeyondNewline || interpreter_.sawLookaheadUnsafeFunction) {
            RestoreSnapshot();
            return true;
        }
        // The line goes on after all, so the steps taken since the snapshot are kept. Clearing it
        // also lets the code below take a new one at the next newline.
        if (change == LineChange::NewlineRemoved) DiscardSnapshot();
    }
    if (state_->Output().EndsInNewline()) {
        if (state_->CanContinue()) {
            // An existing snapshot is kept, as it marks the earliest end of this line. If the flow
            // can't continue, nothing can alter the line any more and no snapshot is needed.
            if (!snapshot_) TakeSnapshot();
        } else {
            DiscardSnapshot();
        }
    }
    return false;
}

// The copy stays at the line end while state_ plays ahead with a patch open. DiscardSnapshot
// applies that patch; RestoreSnapshot drops it together with the state that holds it.
void InkStory::TakeSnapshot() {
    snapshot_ = std::make_unique<StoryState>(*state_);
    state_->StartPatch();
}

// The move leaves snapshot_ null, which is how the other methods know that the lookahead is over.
void InkStory::RestoreSnapshot() { state_ = std::move(snapshot_); }

void InkStory::DiscardSnapshot() {
    state_->ApplyPatch();
    snapshot_.reset();
}

}  // namespace Story
