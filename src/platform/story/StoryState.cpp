/*
 * Holds the changing side of a playing story and the rules for reading and writing it. Reads of
 * globals and counts look in the patch first, when one is open, and then in the shared store.
 * Writes made through SetGlobal and the counting methods go to the patch while it is open, so
 * other copies of the state don't see them until ApplyPatch moves them over. The patch, stacks,
 * output and choices belong to each copy; the store is held by shared pointer.
 * SnapshotDefaultGlobals has to run before Blank or LoadGlobals, which both build the globals from
 * the defaults.
 */
#include "platform/story/StoryState.h"

#include <algorithm>

#include "platform/story/StoryError.h"

namespace Story {

namespace {

// Pointers to pointers deeper than this are a loop in a saved state.
constexpr int kMaxPointerChain = 64;

}  // namespace

// Each constructed state makes its own store; only copying a state shares one.
StoryState::StoryState(const StoryContent& content)
    : content_(&content), stack_(&content.Root()), store_(std::make_shared<Store>()) {}

// Counts, choices, errors and the flow name are not carried over, and no patch is open in the
// result.
StoryState StoryState::Blank() const {
    StoryState fresh(*content_);
    fresh.store_->defaults = store_->defaults;
    fresh.store_->globals = store_->defaults;
    return fresh;
}

void StoryState::Push(InkValue v) {
    // The stack holds at most 10000 values; the push after that throws.
    if (evaluation_.size() >= 10000) throw RuntimeError("Evaluation stack overflow");
    evaluation_.push_back(std::move(v));
}

InkValue StoryState::Pop() {
    if (evaluation_.empty()) throw RuntimeError("Tried to pop from an empty evaluation stack");
    InkValue v = std::move(evaluation_.back());
    evaluation_.pop_back();
    return v;
}

// Values come back in the order they were pushed: after pushing 1, 2, 3, Pop(2) returns {2, 3} and
// leaves 1.
std::vector<InkValue> StoryState::Pop(std::size_t count) {
    // Checked before the iterator arithmetic below, which would otherwise step in front of the
    // first element.
    if (count > evaluation_.size()) throw RuntimeError("trying to pop too many objects");
    std::vector<InkValue> out(std::make_move_iterator(evaluation_.end() - static_cast<std::ptrdiff_t>(count)),
                              std::make_move_iterator(evaluation_.end()));
    // The moved-from values are still on the stack until this drops them.
    evaluation_.resize(evaluation_.size() - count);
    return out;
}

// The reference is good only until the evaluation stack next changes.
const InkValue& StoryState::Peek() const {
    if (evaluation_.empty()) throw RuntimeError("Tried to read an empty evaluation stack");
    return evaluation_.back();
}

// The stack is reset first so that the null pointers land in the element and thread that stay
// current. A null current pointer makes CanContinue false. Output, errors and the evaluation stack
// are left as they are.
void StoryState::ForceEnd() {
    stack_.Reset();
    choices_.clear();
    SetCurrentPointer({});
    SetPreviousPointer({});
    didSafeExit = true;
}

void StoryState::PopCallStack(std::optional<PushPopType> type) {
    // The trim needs the output position stored in the current element, so it comes before the pop
    // that removes that element.
    if (stack_.CurrentElement().type == PushPopType::Function) {
        output_.TrimFunctionEnd(stack_.CurrentElement().functionStartInOutputStream);
    }
    // Without a type, whatever is on top is popped unchecked.
    if (type && !stack_.CanPop(*type)) throw RuntimeError("Mismatched push/pop in Callstack");
    stack_.Pop();
}

// Only containers flagged for visit counting have a meaningful count, so others throw instead of
// reading as 0.
int StoryState::VisitCount(const Container& c) const {
    if (!c.countVisits) {
        throw RuntimeError("Read count for target (" + c.name +
                           " - on null) unknown. The story may need to be compiled with countAllVisits flag (-c).");
    }
    return VisitCountAtPath(c.pathText);
}

// A path never visited gives 0, with no check that it exists or is counted.
int StoryState::VisitCountAtPath(const std::string& path) const {
    if (patch_) {
        if (auto it = patch_->visits.find(path); it != patch_->visits.end()) return it->second;
    }
    auto it = store_->visits.find(path);
    return it == store_->visits.end() ? 0 : it->second;
}

void StoryState::IncrementVisitCount(const Container& c) {
    // The patch stores totals, not increments: with 2 in the store, the first visit under a patch
    // writes 3, which later replaces the 2.
    int count = VisitCountAtPath(c.pathText) + 1;
    if (patch_)
        patch_->visits[c.pathText] = count;
    else
        store_->visits[c.pathText] = count;
}

void StoryState::RecordTurnIndex(const Container& c) {
    if (patch_)
        patch_->turns[c.pathText] = turnIndex;
    else
        store_->turns[c.pathText] = turnIndex;
}

// Gives 0 in the turn the container was recorded, 2 if it was recorded on turn 3 and it is now
// turn 5, and -1 if it never was.
int StoryState::TurnsSince(const Container& c) const {
    if (!c.countTurns) {
        throw RuntimeError("TURNS_SINCE() for target (" + c.name +
                           " - on null) unknown. The story may need to be compiled with countAllVisits flag (-c).");
    }
    if (patch_) {
        if (auto it = patch_->turns.find(c.pathText); it != patch_->turns.end()) return turnIndex - it->second;
    }
    auto it = store_->turns.find(c.pathText);
    return it == store_->turns.end() ? -1 : turnIndex - it->second;
}

std::map<std::string, int> StoryState::VisitCounts() const {
    std::map<std::string, int> all = store_->visits;
    if (patch_) {
        for (const auto& [k, v] : patch_->visits) all[k] = v;
    }
    return all;
}

std::map<std::string, int> StoryState::TurnIndices() const {
    std::map<std::string, int> all = store_->turns;
    if (patch_) {
        for (const auto& [k, v] : patch_->turns) all[k] = v;
    }
    return all;
}

// Replaces the store's counts outright, for every state sharing it; entries in an open patch still
// take precedence on reading.
void StoryState::SetCounts(std::map<std::string, int> visits, std::map<std::string, int> turns) {
    store_->visits = std::move(visits);
    store_->turns = std::move(turns);
}

// Returns null for an unknown name. The pointer aims into the patch or store, so use it before the
// next write to globals.
const InkValue* StoryState::FindGlobal(std::string_view name) const {
    if (patch_) {
        if (auto it = patch_->globals.find(name); it != patch_->globals.end()) return &it->second;
    }
    // Defaults come last, so a global absent from the current list still reads as its default.
    for (const auto& list : {&store_->globals, &store_->defaults}) {
        for (const auto& [n, v] : *list) {
            if (n == name) return &v;
        }
    }
    return nullptr;
}

// Context 0 means the globals and -1 an unknown place, so both try globals first; any other index
// goes straight to the temporaries. A reference is returned as it is, not followed.
std::optional<InkValue> StoryState::GetRawVariable(std::string_view name, int contextIndex) const {
    if (contextIndex == 0 || contextIndex == -1) {
        if (const InkValue* v = FindGlobal(name)) return *v;
    }
    if (const InkValue* v = stack_.TemporaryVariable(name, contextIndex)) return *v;
    return std::nullopt;
}

std::optional<InkValue> StoryState::GetVariable(std::string_view name, int contextIndex) const {
    std::optional<InkValue> v = GetRawVariable(name, contextIndex);
    if (v && v->IsVariablePointer()) return ResolvePointer(*v, 0);
    return v;
}

// Each step looks up the name and context held in the pointer. The depth limit turns a circular
// chain into a RuntimeError instead of endless recursion.
std::optional<InkValue> StoryState::ResolvePointer(const InkValue& pointer, int depth) const {
    if (depth > kMaxPointerChain) throw RuntimeError("Variable references form a loop: " + pointer.Text());
    std::optional<InkValue> v = GetRawVariable(pointer.Text(), pointer.ContextIndex());
    if (v && v->IsVariablePointer()) return ResolvePointer(*v, depth + 1);
    return v;
}

bool StoryState::GlobalExists(std::string_view name) const { return FindGlobal(name) != nullptr; }

void StoryState::Assign(const VariableAssignmentObject& assignment, InkValue value) {
    std::string name = assignment.name;
    int contextIndex = -1;
    // A declaration says itself where it belongs; a plain assignment goes to the global of that
    // name if there is one, otherwise to a temporary.
    bool setGlobal = assignment.isNewDeclaration ? assignment.isGlobal : GlobalExists(name);
    if (assignment.isNewDeclaration) {
        // A new reference points at the variable itself, never at another reference.
        if (value.IsVariablePointer()) {
            int ctx = value.ContextIndex();
            // -1 is settled now, because the current element will be a different one once another
            // call is entered.
            if (ctx == -1) ctx = GlobalExists(value.Text()) ? 0 : stack_.CurrentElementIndex();
            std::optional<InkValue> target = GetRawVariable(value.Text(), ctx);
            // If a already refers to x, declaring b as a reference to a stores a's own pointer, so
            // b refers to x directly.
            if (!(target && target->IsVariablePointer()))
                value = InkValue::VariablePointer(value.Text(), ctx);
            else
                value = *target;
        }
    } else {
        // Assigning through a reference writes the variable it refers to.
        for (int hops = 0;; ++hops) {
            // Assigning to r, a reference to global gold, takes two rounds: the first switches to
            // gold in context 0 and sets setGlobal, the second finds a plain value and stops.
            std::optional<InkValue> existing = GetRawVariable(name, contextIndex);
            if (!(existing && existing->IsVariablePointer())) break;
            if (hops > kMaxPointerChain) throw RuntimeError("Variable references form a loop: " + name);
            name = existing->Text();
            contextIndex = existing->ContextIndex();
            setGlobal = contextIndex == 0;
        }
    }
    if (setGlobal)
        SetGlobal(name, std::move(value));
    else
        stack_.SetTemporaryVariable(name, std::move(value), assignment.isNewDeclaration, contextIndex);
}

void StoryState::SetGlobal(const std::string& name, InkValue value) {
    if (patch_) {
        patch_->globals[name] = std::move(value);
        return;
    }
    // An existing global is overwritten in place and a new one goes to the end, which keeps
    // declaration order.
    for (auto& [n, v] : store_->globals) {
        if (n == name) {
            v = std::move(value);
            return;
        }
    }
    store_->globals.emplace_back(name, std::move(value));
}

// Works on a copy. Names found only in the patch follow the others, in the patch map's sorted
// order.
std::vector<std::pair<std::string, InkValue>> StoryState::Globals() const {
    std::vector<std::pair<std::string, InkValue>> all = store_->globals;
    if (patch_) {
        for (const auto& [name, value] : patch_->globals) {
            auto it = std::find_if(all.begin(), all.end(), [&key = name](const auto& g) { return g.first == key; });
            if (it != all.end())
                it->second = value;
            else
                all.emplace_back(name, value);
        }
    }
    return all;
}

const std::vector<std::pair<std::string, InkValue>>& StoryState::DefaultGlobals() const { return store_->defaults; }

// Reads the store alone, so values still in an open patch are not included.
void StoryState::SnapshotDefaultGlobals() { store_->defaults = store_->globals; }

// The defaults decide names and order: with defaults gold 0, hp 10 and saved hp 4, old 1, the
// result is gold 0, hp 4, and old is dropped.
void StoryState::LoadGlobals(const std::vector<std::pair<std::string, InkValue>>& saved) {
    store_->globals.clear();
    for (const auto& [name, def] : store_->defaults) {
        auto it = std::find_if(saved.begin(), saved.end(), [&key = name](const auto& s) { return s.first == key; });
        store_->globals.emplace_back(name, it != saved.end() ? it->second : def);
    }
}

void StoryState::AddError(std::string message, bool isWarning) {
    (isWarning ? warnings_ : errors_).push_back(std::move(message));
}

// With the errors gone, CanContinue depends on the current pointer alone.
void StoryState::ResetErrors() {
    errors_.clear();
    warnings_.clear();
}

// A patch that is already open is discarded along with its writes.
void StoryState::StartPatch() { patch_.emplace(); }

void StoryState::ApplyPatch() {
    if (!patch_) return;
    Patch p = std::move(*patch_);
    // Closed before the writes below, since SetGlobal would otherwise put the values back into the
    // patch instead of the store.
    patch_.reset();
    for (auto& [name, value] : p.globals) SetGlobal(name, std::move(value));
    for (const auto& [k, v] : p.visits) store_->visits[k] = v;
    for (const auto& [k, v] : p.turns) store_->turns[k] = v;
}

}  // namespace Story
