/*
 * Runs a story one piece of content at a time. Step descends to the next content object, executes
 * it as logic or sends it to the evaluation stack or the output stream, and then lets NextContent
 * move the position on. Diverts, tunnels and ink function calls do not move the flow themselves:
 * they leave a target in state.divertedPointer, which NextContent picks up at the end of the same
 * step. Expressions run on a stack: content met in evaluation mode is pushed, and operators,
 * commands, choices and external calls pop what they need. Containers are counted as the flow
 * enters them, both in Step's descent and after a jump. The position, the stacks and the random
 * seeds live in the StoryState passed to each method.
 */
#include "platform/story/Interpreter.h"

#include <algorithm>
#include <cmath>

#include "platform/story/StoryError.h"

namespace Story {

namespace {

// Sequences with more elements than this are refused rather than shuffled.
constexpr double kMaxShuffleElements = 10000;
// 2^53 - 1, the largest n for which a double holds both n and n + 1 exactly; Random refuses a
// wider range.
constexpr double kMaxSafeInteger = 9007199254740991.0;

// Gives null both for a null object and for one of another kind, so loops can use the result
// directly as their condition.
const Container* AsContainer(const ContentObject* obj) {
    return obj && obj->kind == ObjectKind::Container ? static_cast<const Container*>(obj) : nullptr;
}

// The reference runtime's random numbers: a Park-Miller generator seeded per draw.
class Prng {
public:
    // Brings any seed, negative ones included, into the generator's range. A seed of 0 becomes
    // 2147483646, since a state of 0 would make every later draw 0.
    explicit Prng(std::int64_t seed) : seed_(seed % 2147483647) {
        if (seed_ <= 0) seed_ += 2147483646;
    }
    // The state stays below 2^31, so the product stays near 1e14 and cannot overflow 64 bits. A
    // state of 1 gives 48271, then 182605794.
    std::int64_t Next() { return seed_ = seed_ * 48271 % 2147483647; }

private:
    std::int64_t seed_;
};

// The sum of the UTF-16 code units of s, as the reference runtime hashes a sequence's path.
std::int64_t Utf16Sum(const std::string& s) {
    std::int64_t sum = 0;
    // Decodes UTF-8 by hand because the sum is over UTF-16 units, not bytes: the two bytes C3 A9
    // add 233 (U+00E9), not 195 + 169. The path "a.0" adds 97 + 46 + 48 = 191.
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // Keeps the payload bits of the lead byte: five for a two-byte sequence, four for three
        // bytes, three for four.
        if (extra > 0) cp = c & (0x3F >> extra);
        // The size check keeps a sequence cut off at the end of the string from being read past
        // it.
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        i += static_cast<std::size_t>(extra) + 1;
        // Code points above U+FFFF count as their two surrogates: U+1F600 leaves 0xF600, which
        // adds 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            sum += 0xD800 + (cp >> 10);
            sum += 0xDC00 + (cp & 0x3FF);
        } else {
            sum += cp;
        }
    }
    return sum;
}

// Strips spaces and tabs at both ends; newlines stay. A string of nothing but blanks becomes
// empty.
std::string Trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The form a content object takes in the output stream, used by Step outside expression
// evaluation. Kinds that Step handles as logic, choices or containers do not get here; any other
// kind throws.
OutputItem ItemFor(const ContentObject& obj) {
    switch (obj.kind) {
        case ObjectKind::Text: return OutputItem::MakeText(static_cast<const TextObject&>(obj).text);
        case ObjectKind::Glue: return {OutputItem::Kind::Glue, {}, {}};
        case ObjectKind::Tag: return {OutputItem::Kind::Tag, static_cast<const TagObject&>(obj).text, {}};
        case ObjectKind::Void: return {OutputItem::Kind::Value, {}, InkValue::Void()};
        case ObjectKind::Literal: return {OutputItem::Kind::Value, {}, static_cast<const LiteralObject&>(obj).value};
        default: throw RuntimeError("Content that can't be output");
    }
}

// Counterpart of ItemFor inside an expression: the same object becomes a value for the evaluation
// stack, so text turns into a String that operators can work on. Glue has no value and throws.
InkValue ValueFor(const ContentObject& obj) {
    switch (obj.kind) {
        case ObjectKind::Text: return InkValue::String(static_cast<const TextObject&>(obj).text);
        case ObjectKind::Tag: return InkValue::Tag(static_cast<const TagObject&>(obj).text);
        case ObjectKind::Void: return InkValue::Void();
        case ObjectKind::Literal: return static_cast<const LiteralObject&>(obj).value;
        default: throw RuntimeError("Content that can't be evaluated");
    }
}

}  // namespace

// Adds the place in the story when there is one. Once the flow has ended the pointer is null, and
// the message goes without it.
std::string Interpreter::Describe(const StoryState& state, const std::string& message, bool isWarning) {
    std::string kind = isWarning ? "WARNING" : "ERROR";
    Pointer p = state.CurrentPointer();
    if (p.IsNull()) return "RUNTIME " + kind + ": " + message;
    return "RUNTIME " + kind + ": (Ink Pointer -> " + p.container->pathText + " -- index " + std::to_string(p.index) +
           "): " + message;
}

void Interpreter::Warning(StoryState& state, const std::string& message) {
    state.AddError(Describe(state, message, true), true);
}

void Interpreter::Step(StoryState& state) {
    Pointer pointer = state.CurrentPointer();
    if (pointer.IsNull()) return;

    // Step into containers down to their first piece of content, counting each as entered.
    for (const Container* enter = AsContainer(pointer.Resolve()); enter; enter = AsContainer(pointer.Resolve())) {
        // Entering by descent is by definition entering at the start, so containers that count
        // only starts are counted too.
        VisitContainer(state, *enter, true);
        // An empty container has nothing to descend to. The pointer stays on the container itself,
        // which is not output below, and NextContent moves past it.
        if (enter->content.empty()) break;
        pointer = Pointer::StartOf(enter);
    }
    // Must come before the logic runs: VisitIndex and the shuffle read the innermost container
    // from the current pointer, and errors report their place from it.
    state.SetCurrentPointer(pointer);

    const ContentObject* current = pointer.Resolve();
    bool isLogic = PerformLogicAndFlowControl(state, current);
    // Done on the last thread, or a return from a function the game called, has cleared the
    // pointer. Going on to NextContent would treat that as running out of content.
    if (state.CurrentPointer().IsNull()) return;
    bool addToStream = !isLogic;

    if (current && current->kind == ObjectKind::ChoicePoint) {
        if (auto choice = ProcessChoice(state, static_cast<const ChoicePointObject&>(*current))) {
            state.Choices().push_back(std::move(*choice));
        }
        // The choice point is used up here. It has no form as output or as a value, and both
        // conversions would throw on it.
        current = nullptr;
        addToStream = false;
    }
    if (current && current->kind == ObjectKind::Container) addToStream = false;

    if (addToStream && current) {
        if (state.InExpressionEvaluation()) {
            InkValue v = ValueFor(*current);
            // A reference written in the story is pinned to where the variable lives now.
            if (v.IsVariablePointer() && v.ContextIndex() == -1) {
                // Looked up now because the same name can mean another variable once a function
                // with its own temporaries is running. References that already carry a context
                // keep it.
                v = InkValue::VariablePointer(v.Text(), state.Stack().ContextForVariableNamed(v.Text()));
            }
            state.Push(std::move(v));
        } else {
            state.PushToOutput(ItemFor(*current));
        }
    }

    // Takes a pending divert or moves to the next content, so the position on return is the one
    // the next Step starts from.
    NextContent(state);

    // A new thread starts after the step, so that when it ends the flow goes on past the command.
    if (current && current->kind == ObjectKind::Command &&
        static_cast<const CommandObject*>(current)->command == Command::StartThread) {
        state.Stack().PushThread();
    }
}

void Interpreter::VisitContainer(StoryState& state, const Container& c, bool atStart) {
    // A container with countStartOnly ignores entries into its middle; others count each entry
    // whatever the position.
    if (!c.countStartOnly || atStart) {
        if (c.countVisits) state.IncrementVisitCount(c);
        if (c.countTurns) state.RecordTurnIndex(c);
    }
}

// Counts the containers a jump has entered, from the innermost outwards. It needs the previous and
// the current pointer both set, since the difference between them decides what is new.
void Interpreter::VisitChangedContainersDueToDivert(StoryState& state) {
    Pointer previous = state.PreviousPointer();
    Pointer pointer = state.CurrentPointer();
    // An index of -1 stands for a container as a whole rather than content in it. Step counts such
    // a container when it descends into it.
    if (pointer.IsNull() || pointer.index == -1) return;

    // Containers the flow was already inside are not entered again.
    std::vector<const Container*> before;
    if (!previous.IsNull()) {
        const Container* ancestor = AsContainer(previous.Resolve());
        // When the old position does not resolve to a container, the one that holds it is where
        // the chain of ancestors begins.
        if (!ancestor) ancestor = previous.container;
        for (; ancestor; ancestor = ancestor->parent) before.push_back(ancestor);
    }
    const ContentObject* child = pointer.Resolve();
    if (!child) return;
    bool allEnteredAtStart = true;
    // Starts at the parent of the target, not the target: if that is itself a container, Step
    // counts it on descending. The walk stops at the first ancestor the flow was already in,
    // except that countStartOnly ancestors are looked at again, so jumping back to their beginning
    // counts as a new start.
    for (const Container* ancestor = child->parent;
         ancestor && (std::find(before.begin(), before.end(), ancestor) == before.end() || ancestor->countStartOnly);
         ancestor = ancestor->parent) {
        // An ancestor is entered at its start only if each level below was too. Jumping to the
        // first item of a container that is second in its parent gives true for the inner one and
        // false for the parent and all above it.
        bool atStart = !ancestor->content.empty() && child == ancestor->content[0].get() && allEnteredAtStart;
        if (!atStart) allEnteredAtStart = false;
        VisitContainer(state, *ancestor, atStart);
        child = ancestor;
    }
}

// Returns true when the object was consumed as logic, so Step must not output it. That includes a
// conditional divert whose condition was false.
bool Interpreter::PerformLogicAndFlowControl(StoryState& state, const ContentObject* obj) {
    if (!obj) return false;
    switch (obj->kind) {
        case ObjectKind::Divert: PerformDivert(state, static_cast<const DivertObject&>(*obj)); return true;
        case ObjectKind::Command: return PerformCommand(state, static_cast<const CommandObject&>(*obj).command);
        case ObjectKind::VariableAssignment: {
            InkValue value = state.Pop();
            state.Assign(static_cast<const VariableAssignmentObject&>(*obj), std::move(value));
            return true;
        }
        case ObjectKind::VariableReference: {
            const auto& ref = static_cast<const VariableReferenceObject&>(*obj);
            // A read count written as a name: the number of visits to the container is pushed
            // instead of a variable's value.
            if (ref.countTarget) {
                state.Push(InkValue::Int(state.VisitCount(*ref.countTarget)));
                return true;
            }
            std::optional<InkValue> found = state.GetVariable(ref.name);
            if (!found) {
                Warning(state,
                        "Variable not found: '" + ref.name +
                            "'. Using default value of 0 (false). This can happen with temporary variables if the "
                            "declaration hasn't yet been hit. Globals are always given a default value on load if a "
                            "value doesn't exist in the save state.");
                // The expression goes on with 0, so the operator or assignment that follows still
                // finds its operand on the stack.
                found = InkValue::Int(0);
            }
            state.Push(std::move(*found));
            return true;
        }
        case ObjectKind::Operator: {
            const OperatorInfo& info = static_cast<const OperatorObject&>(*obj).info;
            std::vector<InkValue> operands = state.Pop(static_cast<std::size_t>(info.arity));
            state.Push(ApplyOperator(info.op, operands));
            return true;
        }
        default: return false;
    }
}

// Chooses where the flow goes next but leaves the move to NextContent, so the position still names
// the divert while calls are pushed and errors reported.
void Interpreter::PerformDivert(StoryState& state, const DivertObject& divert) {
    // The condition is popped either way. When it is false no target is set, and NextContent goes
    // on with the content after the divert.
    if (divert.conditional && !state.Pop().IsTruthy()) return;
    if (divert.variableTarget) {
        std::optional<InkValue> target = state.GetVariable(divert.targetText);
        if (!target) {
            throw RuntimeError("Tried to divert using a target from a variable that could not be found (" +
                               divert.targetText + ")");
        }
        // A variable can hold anything, so its kind is checked before its text is used as a path.
        // The value 0 gets its own message because a variable that was not given a target often
        // holds it.
        if (!target->IsDivertTarget()) {
            std::string detail = target->GetKind() == InkValue::Kind::Int && target->Number() == 0
                                     ? "was empty/null (the value 0)."
                                     : "contained '" + target->ToText() + "'.";
            throw RuntimeError("Tried to divert to a target from a variable, but the variable (" + divert.targetText +
                               ") didn't contain a divert target, it " + detail);
        }
        state.divertedPointer = PointerAtPath(state, Path(target->Text()));
    } else if (divert.external) {
        CallExternalFunction(state, divert.targetText, divert.externalArgs);
        // An external call leaves its result on the evaluation stack, or has set up its own
        // fallback call; the stack push below must not happen as well.
        return;
    } else {
        state.divertedPointer = divert.target;
    }
    if (divert.pushesToStack) {
        // The frame records the current length of the output, which tells what was written before
        // the call from what the call writes.
        state.Stack().Push(divert.stackType, 0, static_cast<int>(state.Output().Size()));
    }
    if (state.divertedPointer.IsNull()) throw RuntimeError("Divert resolution failed: " + divert.targetText);
}

// Commands are logic by definition, so the result is true for each of them and Step outputs none
// of them as content.
bool Interpreter::PerformCommand(StoryState& state, Command command) {
    switch (command) {
        case Command::EvalStart:
            if (state.InExpressionEvaluation()) throw RuntimeError("Already in expression evaluation?");
            state.SetInExpressionEvaluation(true);
            break;
        case Command::EvalEnd:
            if (!state.InExpressionEvaluation()) throw RuntimeError("Not in expression evaluation mode");
            state.SetInExpressionEvaluation(false);
            break;
        case Command::EvalOutput:
            // An empty stack prints nothing, and neither does void, so a function without a return
            // value can be called inline for its own text.
            if (!state.EvaluationStack().empty()) {
                InkValue output = state.Pop();
                if (!output.IsVoid()) state.PushToOutput(OutputItem::MakeText(output.ToText()));
            }
            break;
        case Command::NoOp: break;
        case Command::Duplicate: state.Push(state.Peek()); break;
        case Command::PopEvaluatedValue: state.Pop(); break;
        case Command::PopFunction:
        case Command::PopTunnel: PopFunctionOrTunnel(state, command); break;
        case Command::BeginString:
            state.PushToOutput({OutputItem::Kind::BeginString, {}, {}});
            if (!state.InExpressionEvaluation())
                throw RuntimeError("Expected to be in an expression when evaluating a string");
            // Evaluation is switched off so that the following text goes to the output after the
            // marker, where EndString collects it. EndString switches it back on.
            state.SetInExpressionEvaluation(false);
            break;
        case Command::BeginTag: state.PushToOutput({OutputItem::Kind::BeginTag, {}, {}}); break;
        case Command::EndTag: EndTag(state); break;
        case Command::EndString: EndString(state); break;
        case Command::ChoiceCount: state.Push(InkValue::Int(static_cast<double>(state.Choices().size()))); break;
        case Command::Turns: state.Push(InkValue::Int(state.turnIndex + 1)); break;
        case Command::TurnsSince:
        case Command::ReadCount: CountLookup(state, command); break;
        case Command::Random: Random(state); break;
        case Command::SeedRandom: {
            InkValue seed = state.Pop();
            if (seed.GetKind() != InkValue::Kind::Int) throw RuntimeError("Invalid value passed to SEED_RANDOM");
            // Clamped before the cast because a double outside the 64-bit range has no defined
            // conversion: 1e300 becomes 9e15.
            state.storySeed = static_cast<std::int64_t>(std::clamp(seed.Number(), -9e15, 9e15));
            // Draws depend on the seed plus the last draw, so without this reset the same seed
            // would not repeat the same numbers.
            state.previousRandom = 0;
            state.Push(InkValue::Void());
            break;
        }
        case Command::VisitIndex:
            // Counts from 0 where the visit count starts at 1: on the third visit, already counted
            // when the container was entered, this pushes 2.
            state.Push(InkValue::Int(state.VisitCount(*state.CurrentPointer().container) - 1));
            break;
        case Command::SequenceShuffleIndex: state.Push(InkValue::Int(NextSequenceShuffleIndex(state))); break;
        case Command::StartThread: break;  // after the step, in Step
        case Command::Done:
            // Ends the current thread, or the flow (safely) when it is the only one.
            if (state.Stack().CanPopThread()) {
                // The thread below becomes current, and NextContent then moves on from its
                // position.
                state.Stack().PopThread();
            } else {
                state.didSafeExit = true;
                state.SetCurrentPointer({});
            }
            break;
        case Command::End: state.ForceEnd(); break;
    }
    return true;
}

// Ends a function or tunnel after checking that the frame on top is of the matching kind.
// Afterwards NextContent goes on after the call, or at the override target if a tunnel gave one.
void Interpreter::PopFunctionOrTunnel(StoryState& state, Command command) {
    PushPopType type = command == Command::PopFunction ? PushPopType::Function : PushPopType::Tunnel;
    std::optional<InkValue> overrideTarget;
    if (type == PushPopType::Tunnel) {
        // "->-> target" leaves a divert target on the stack; a plain "->->" leaves void.
        InkValue popped = state.Pop();
        // Popped before the frame is checked, because a tunnel return has exactly one value on the
        // stack, target or void.
        if (popped.IsDivertTarget())
            overrideTarget = std::move(popped);
        else if (!popped.IsVoid())
            throw RuntimeError("Expected void if ->-> doesn't override target");
    }
    const CallElement& current = state.Stack().CurrentElement();
    // The game's own call is the bottom of this evaluation, so the flow stops instead of returning
    // to a caller in the story. The frame is left in place here.
    if (current.type == PushPopType::FunctionEvaluationFromGame) {
        state.SetCurrentPointer({});
        state.didSafeExit = true;
        return;
    }
    if (current.type != type || !state.Stack().CanPop()) {
        auto name = [](PushPopType t) {
            return t == PushPopType::Function ? std::string("function return statement (~ return)")
                                              : std::string("tunnel onwards statement (->->)");
        };
        std::string expected = state.Stack().CanPop() ? name(current.type) : "end of flow (-> END or choice)";
        throw RuntimeError("Found " + name(type) + ", when expected " + expected);
    }
    // Nothing may use the reference to the current element after this, since its frame is gone.
    state.PopCallStack();
    // Set after the pop, so NextContent applies the jump to the caller's frame and not to the
    // tunnel's.
    if (overrideTarget) state.divertedPointer = PointerAtPath(state, Path(overrideTarget->Text()));
}

// The text built since the matching "str" becomes one string on the evaluation stack (choice
// text); tags made inside it stay on the output stream.
void Interpreter::EndString(StoryState& state) {
    const auto& items = state.Output().Items();
    std::vector<std::string> pieces;
    std::vector<OutputItem> keep;
    std::size_t consumed = 0;
    // Walks back to the nearest marker, so with nested strings the innermost one is closed first.
    // Glue and other items in between count as consumed and are dropped.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        ++consumed;
        if (it->kind == OutputItem::Kind::BeginString) break;
        if (it->kind == OutputItem::Kind::Tag) keep.push_back(*it);
        if (it->IsText()) pieces.push_back(it->text);
    }
    // The pieces and tags were copied because this removes the items themselves, marker included.
    state.Output().PopBack(consumed);
    for (OutputItem& tag : keep) state.PushToOutput(std::move(tag));
    std::string text;
    // The pieces were collected from the end: "Hello ", "world" was gathered as "world", "Hello ",
    // and is put back in reading order here.
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) text += *it;
    state.SetInExpressionEvaluation(true);
    state.Push(InkValue::String(std::move(text)));
}

// Inside choice text a tag is taken off the output and handed to the choice on the evaluation
// stack; elsewhere the tag's end is marked in the output.
void Interpreter::EndTag(StoryState& state) {
    if (!state.Output().InStringEvaluation()) {
        state.PushToOutput({OutputItem::Kind::EndTag, {}, {}});
        return;
    }
    const auto& items = state.Output().Items();
    std::vector<std::string> pieces;
    std::size_t consumed = 0;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        ++consumed;
        if (it->IsCommand()) {
            if (it->kind == OutputItem::Kind::BeginTag) break;
            // Before the tag's beginning nothing but content may appear. Another marker, such as
            // the start of a string, means begin and end do not pair up.
            throw RuntimeError("Unexpected ControlCommand while extracting tag from choice");
        }
        if (it->IsText()) pieces.push_back(it->text);
    }
    state.Output().PopBack(consumed);
    std::string text;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) text += *it;
    // The tag is pushed before EndString pushes the choice's text, so it lies below that text on
    // the stack. ProcessChoice relies on this order.
    state.Push(InkValue::Tag(OutputStream::CleanWhitespace(text)));
}

// Serves both TURNS_SINCE and READ_COUNT, which take the same argument and differ in what they
// read and in the answer for a missing container: -1 and 0.
void Interpreter::CountLookup(StoryState& state, Command command) {
    InkValue target = state.Pop();
    if (!target.IsDivertTarget()) {
        // Naming a knot without the arrow gives its visit count, an Int, which is why that kind
        // earns the extra hint.
        std::string note =
            target.GetKind() == InkValue::Kind::Int
                ? ". Did you accidentally pass a read count ('knot_name') instead of a target ('-> knot_name')?"
                : "";
        throw RuntimeError("TURNS_SINCE / READ_COUNT expected a divert target (knot, stitch, label name), but saw " +
                           target.ToText() + note);
    }
    const Container* container = AsContainer(content_.ContentAtPath(Path(target.Text())).Exact());
    int count;
    if (container) {
        count = command == Command::TurnsSince ? state.TurnsSince(*container) : state.VisitCount(*container);
    } else {
        count = command == Command::TurnsSince ? -1 : 0;
        Warning(state,
                "Failed to find container for " + std::string(CommandName(command)) + " lookup at " + target.Text());
    }
    state.Push(InkValue::Int(count));
}

void Interpreter::Random(StoryState& state) {
    // The arguments were pushed in order, so the maximum is on top.
    InkValue max = state.Pop();
    InkValue min = state.Pop();
    if (min.GetKind() != InkValue::Kind::Int)
        throw RuntimeError("Invalid value for minimum parameter of RANDOM(min, max)");
    if (max.GetKind() != InkValue::Kind::Int)
        throw RuntimeError("Invalid value for maximum parameter of RANDOM(min, max)");
    // Both ends are included: RANDOM(1, 6) has a range of 6. Equal ends give 1 and return that
    // number, while a minimum of 5 with a maximum of 4 gives 0 and is refused below.
    double range = max.Number() - min.Number() + 1;
    if (!std::isfinite(range) || range > kMaxSafeInteger) {
        throw RuntimeError("RANDOM was called with a range that exceeds the size that ink numbers can use.");
    }
    if (range <= 0) {
        throw RuntimeError("RANDOM was called with minimum as " + min.ToText() + " and maximum as " + max.ToText() +
                           ". The maximum must be larger");
    }
    // A fresh generator for each draw keeps the whole random state in two numbers. If they add up
    // to 1, the draw is 48271, and RANDOM(1, 6) gives 48271 mod 6 + 1 = 2.
    Prng random(state.storySeed + state.previousRandom);
    std::int64_t next = random.Next();
    state.Push(InkValue::Int(std::fmod(static_cast<double>(next), range) + min.Number()));
    // Stores the raw draw rather than the reduced result, so the next seed does not depend on the
    // range asked for.
    state.previousRandom = next;
}

// Takes the choice's parts off the evaluation stack in reverse of the order they were pushed:
// condition, choice-only text, start text, each text followed by its tags. Returns nothing when
// the choice is not offered.
std::optional<GeneratedChoice> Interpreter::ProcessChoice(StoryState& state, const ChoicePointObject& point) {
    bool show = true;
    if (point.hasCondition && !state.Pop().IsTruthy()) show = false;

    // The choice's texts are taken off the stack even when it is not shown.
    std::vector<std::string> tags;
    // Pops one text and then the tags lying directly below it, stopping at the first value that is
    // not a tag, which belongs to the other text or an outer expression.
    auto popTextAndTags = [&] {
        InkValue text = state.Pop();
        if (!text.IsString()) throw RuntimeError("Expected the text of a choice");
        while (!state.EvaluationStack().empty() && state.Peek().IsTag()) tags.push_back(state.Pop().Text());
        return text.Text();
    };
    std::string choiceOnly, start;
    if (point.hasChoiceOnlyContent) choiceOnly = popTextAndTags();
    if (point.hasStartContent) start = popTextAndTags();
    // Checked after the pops, so a used-up choice leaves the stack as clean as one that is
    // offered.
    if (point.onceOnly && state.VisitCount(*point.target) > 0) show = false;
    if (!show) return std::nullopt;

    GeneratedChoice choice;
    choice.target = point.target;
    choice.targetPath = point.target->pathText;
    choice.sourcePath = point.path.ToString();
    choice.isInvisibleDefault = point.invisibleDefault;
    // Keeps the call stack as it is now, because by the time the choice is taken the flow may have
    // left this tunnel or thread.
    choice.threadAtGeneration = state.Stack().ForkThread();
    // Tags came off the stack last first. Reversing the list puts them back in reading order,
    // those of the start text ahead of those of the choice-only text.
    choice.tags.assign(tags.rbegin(), tags.rend());
    // Trimmed after joining, so the blank between the two parts survives: "Take " and "it " become
    // "Take it".
    choice.text = Trim(start + choiceOnly);
    return choice;
}

// Calls the game's bound function, or runs the ink knot of the same name when none is bound and
// fallbacks are allowed. Either way the arguments are expected on the evaluation stack.
void Interpreter::CallExternalFunction(StoryState& state, const std::string& name, int argumentCount) {
    auto binding = externals_.find(name);
    bool found = binding != externals_.end();
    // Tested before lookahead, so such a call inside a string throws whether or not the story is
    // looking ahead.
    if (found && !binding->second.lookaheadSafe && state.Output().InStringEvaluation()) {
        throw RuntimeError("External function " + name +
                           " could not be called because 1) it wasn't marked as lookaheadSafe when "
                           "BindExternalFunction was called and 2) the story is in the middle of string generation, "
                           "either because choice text is being generated, or because you have ink like \"hello "
                           "{func()}\". You can work around this by generating the result of your function into a "
                           "temporary variable before the string or choice gets generated: ~ temp x = " +
                           name + "()");
    }
    if (found && !binding->second.lookaheadSafe && lookingAhead) {
        // The function is not run and its arguments stay on the stack; the flag reports that this
        // step did not complete the call.
        sawLookaheadUnsafeFunction = true;
        return;
    }
    if (!found) {
        const Container* fallback = allowFallbacks ? content_.KnotNamed(name) : nullptr;
        if (!fallback) {
            throw RuntimeError("Trying to call EXTERNAL function '" + name + "' which has not been bound" +
                               (allowFallbacks ? ", and fallback ink function could not be found."
                                               : " (and ink fallbacks disabled)."));
        }
        // The fallback runs as an ordinary function call. The arguments are not popped here, so
        // the knot can take them as its own parameters.
        state.Stack().Push(PushPopType::Function, 0, static_cast<int>(state.Output().Size()));
        state.divertedPointer = Pointer::StartOf(fallback);
        return;
    }
    std::vector<InkValue> args = state.Pop(static_cast<std::size_t>(argumentCount));
    for (const InkValue& a : args) {
        // Void and tags exist just to pass between commands of the story, so they are stopped
        // before the game sees them.
        if (a.IsVoid() || a.IsTag()) throw RuntimeError("External function " + name + " was passed a void value");
    }
    std::optional<InkValue> result;
    try {
        // Exceptions from game code are rethrown as RuntimeError with the function's name, so
        // callers deal with one kind of story error.
        result = binding->second.function(args);
    } catch (const std::exception& e) {
        throw RuntimeError("External function " + name + " failed: " + e.what());
    }
    if (result && result->IsTag()) throw RuntimeError("External function " + name + " returned a tag");
    // Something is pushed even when the function returns nothing, since the story expects one
    // value per call.
    state.Push(result ? std::move(*result) : InkValue::Void());
}

// Gives each element of a shuffled sequence once per round without storing the order: the same
// shuffle is rebuilt on every call from a seed that is constant within a round, and the entry for
// the current turn is returned.
int Interpreter::NextSequenceShuffleIndex(StoryState& state) {
    InkValue elements = state.Pop();
    if (elements.GetKind() != InkValue::Kind::Int)
        throw RuntimeError("expected number of elements in sequence for shuffle index");
    InkValue countValue = state.Pop();
    if (countValue.GetKind() != InkValue::Kind::Int) throw RuntimeError("expected a sequence count for shuffle index");
    double count = elements.Number();
    double seqCount = countValue.Number();
    // Bounds the vector and the loop below, and keeps the remainder from being taken by zero.
    if (count < 1 || count > kMaxShuffleElements || seqCount < 0)
        throw RuntimeError("a shuffle of " + elements.ToText() + " elements");
    const Container* sequence = state.CurrentPointer().container;
    double loopIndex = seqCount / count;
    // The place within the round: with 3 elements, counts 3, 4 and 5 give 0, 1 and 2.
    auto iteration = static_cast<int>(std::fmod(seqCount, count));
    // The floor drops the fraction of the loop index, so counts 3, 4 and 5 of 3 elements (1, 1.33,
    // 1.67) share one seed and count 6 starts a new order. The path's sum gives different
    // sequences different orders.
    auto seed = static_cast<std::int64_t>(std::floor(static_cast<double>(Utf16Sum(sequence->pathText)) + loopIndex +
                                                     static_cast<double>(state.storySeed)));
    Prng random(seed);
    std::vector<int> unpicked(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < unpicked.size(); ++i) unpicked[i] = static_cast<int>(i);
    // Needs no end condition: iteration is less than the number of elements, so the return comes
    // before the list runs empty. With a seed of 1 and 3 elements the order is 1, 0, 2.
    for (int i = 0;; ++i) {
        auto chosen = static_cast<std::size_t>(random.Next() % static_cast<std::int64_t>(unpicked.size()));
        int index = unpicked[chosen];
        // Removing the picked index is what prevents a repeat within the round.
        unpicked.erase(unpicked.begin() + static_cast<std::ptrdiff_t>(chosen));
        if (i == iteration) return index;
    }
}

// Moves to what comes after the current content: a pending divert first, then the next item, then
// whatever called this function or thread. The loop repeats after a pop because the restored
// position is that of the call itself and must be advanced too.
void Interpreter::NextContent(StoryState& state) {
    while (true) {
        // Remembered before the jump so that VisitChangedContainersDueToDivert can tell which
        // containers are new.
        state.SetPreviousPointer(state.CurrentPointer());
        if (!state.divertedPointer.IsNull()) {
            state.SetCurrentPointer(state.divertedPointer);
            // Cleared at once, or the next step would take the same divert again.
            state.divertedPointer = {};
            VisitChangedContainersDueToDivert(state);
            if (!state.CurrentPointer().IsNull()) return;
        }
        if (IncrementContentPointer(state)) return;

        // Out of content: a function returns, a thread ends, or the flow stops here.
        bool popped = false;
        if (state.Stack().CanPop(PushPopType::Function)) {
            state.PopCallStack(PushPopType::Function);
            // Read after the pop. A call made inside an expression needs a value, and void stands
            // for the missing return.
            if (state.InExpressionEvaluation()) state.Push(InkValue::Void());
            popped = true;
        } else if (state.Stack().CanPopThread()) {
            state.Stack().PopThread();
            popped = true;
        } else if (state.Stack().CurrentElement().type == PushPopType::FunctionEvaluationFromGame) {
            state.SetCurrentPointer({});
            state.didSafeExit = true;
        }
        if (!popped || state.CurrentPointer().IsNull()) return;
    }
}

// Advances one item, climbing out of finished containers as needed. Returns false with a null
// pointer when there is nothing left.
bool Interpreter::IncrementContentPointer(StoryState& state) {
    Pointer pointer = state.CurrentPointer();
    if (pointer.IsNull()) return false;
    ++pointer.index;
    bool ok = true;
    // A loop, since the parent may be finished too. After the last item of a container that is
    // number 4 in its parent, the flow goes to the parent's item 5, and on upwards if that does
    // not exist.
    while (pointer.index >= static_cast<int>(pointer.container->content.size())) {
        ok = false;
        const Container* parent = pointer.container->parent;
        // A container with no index in its parent is not part of the parent's running content, so
        // the flow ends there instead of falling into a neighbour.
        if (!parent || pointer.container->indexInParent < 0) break;
        pointer = {parent, pointer.container->indexInParent + 1};
        ok = true;
    }
    state.SetCurrentPointer(ok ? pointer : Pointer{});
    return ok;
}

// Follows a fallback choice without asking the player, provided that no visible choice is on
// offer. If there are several fallbacks, the first one generated is taken.
bool Interpreter::TryFollowDefaultInvisibleChoice(StoryState& state) {
    const auto& choices = state.Choices();
    auto invisible =
        std::find_if(choices.begin(), choices.end(), [](const GeneratedChoice& c) { return c.isInvisibleDefault; });
    if (invisible == choices.end()) return false;
    if (std::any_of(choices.begin(), choices.end(), [](const GeneratedChoice& c) { return !c.isInvisibleDefault; })) {
        return false;
    }
    // Refers to the container, not to the choice, because ChoosePath clears the list of choices
    // and ends the iterator's life.
    const Container& target = *invisible->target;
    state.Stack().SetCurrentThread(invisible->threadAtGeneration);
    if (lookingAhead) state.Stack().SetCurrentThread(state.Stack().ForkThread());
    // The turn count stays as it is, since the player chose nothing.
    ChoosePath(state, target, false);
    return true;
}

void Interpreter::ChoosePath(StoryState& state, const Container& target, bool incrementTurn) {
    state.Choices().clear();
    state.SetCurrentPointer(Pointer::StartOf(&target));
    if (incrementTurn) ++state.turnIndex;
    // Runs after the turn is advanced, so a turn recorded for a container entered here is the new
    // one.
    VisitChangedContainersDueToDivert(state);
}

void Interpreter::ChoosePath(StoryState& state, const Path& path, bool incrementTurn) {
    state.Choices().clear();
    Pointer p = PointerAtPath(state, path);
    // A path to a whole container comes back with index -1, for which the visit counting below
    // would return early. Pointing at its first item lets the container be counted.
    if (!p.IsNull() && p.index == -1) p.index = 0;
    state.SetCurrentPointer(p);
    if (incrementTurn) ++state.turnIndex;
    VisitChangedContainersDueToDivert(state);
}

Interpreter::Located Interpreter::Locate(const Path& path) const {
    Located found;
    if (path.Empty()) return found;
    const Path::Component& last = *path.Last();
    std::size_t used = path.Size();
    // A final number is an item's place, not a container's name, so it is split off: for
    // "knot.0.3" the container is looked up at "knot.0" and the pointer gets index 3. Without a
    // final number the index is -1.
    if (last.IsIndex()) {
        --used;
        found.result = content_.ContentAtPath(Path({path.Components().begin(), path.Components().end() - 1}, false));
        found.pointer = {found.result.AsContainer(), last.index};
    } else {
        found.result = content_.ContentAtPath(path);
        found.pointer = {found.result.AsContainer(), -1};
    }
    // A lookup that ends at the root although it had components to follow found nothing of the
    // path and is refused. The path "3" alone leaves no components after the split, so the root is
    // the right answer there.
    found.valid = found.result.obj && !(found.result.obj == &content_.Root() && used > 0);
    return found;
}

// An empty path gives a null pointer, a path that cannot be located throws, and an approximate
// match is used with a warning.
Pointer Interpreter::PointerAtPath(StoryState& state, const Path& path) {
    if (path.Empty()) return {};
    Located found = Locate(path);
    if (!found.valid) {
        throw RuntimeError("Failed to find content at path '" + path.ToString() +
                           "', and no approximation of it was possible.");
    }
    if (found.result.approximate) {
        Warning(state, "Failed to find content at path '" + path.ToString() + "', so it was approximated to: '" +
                           found.result.obj->path.ToString() + "'.");
    }
    return found.pointer;
}

}  // namespace Story
