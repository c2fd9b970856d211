/*
 * Saves a StoryState as JSON text and builds one back from it. Write works down from flows to
 * threads, output items and values, and Read follows with a counterpart for each, so both halves
 * must agree on keys and tokens. Positions are stored as paths, which reading looks up again in
 * the StoryContent of the state passed as a model. Reading fills a blank state that is returned
 * only at the end, so a refused text leaves the model unchanged. Within a flow, threads must be
 * read before the choices, which refer to them by index.
 */
#include "platform/story/StateJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/story/BoundedJson.h"
#include "platform/story/StoryError.h"

namespace Story {

namespace {

using Json = nlohmann::ordered_json;

// Passed to ParseBoundedJson as its limit on nesting. How many elements a call stack may hold is a
// separate limit, CallStack::kMaxDepth.
constexpr int kMaxDepth = 64;

// Failed checks of the reading half end here; noreturn lets ReadValue finish with this call
// instead of a return.
[[noreturn]] void Refuse(const std::string& what) { throw StoryError("Bad story state: " + what); }

// ---- writing

Json WriteValue(const InkValue& v) {
    switch (v.GetKind()) {
        case InkValue::Kind::Bool: return v.Number() != 0;
        case InkValue::Kind::Int: {
            double n = std::floor(v.Number());
            // Below 9.2e18 the number fits an int64 and the cast is defined. A larger one is
            // written as a double, so ReadValue gives it back as a Float.
            if (std::fabs(n) < 9.2e18) return static_cast<std::int64_t>(n);
            return n;
        }
        case InkValue::Kind::Float: {
            double n = v.Number();
            // JSON has no NaN or infinity, and the library would write null, which ReadValue
            // refuses. They become 0 and plus or minus 3.4e38 instead.
            if (std::isnan(n)) return 0.0;
            if (std::isinf(n)) return n > 0 ? 3.4e38 : -3.4e38;
            // The library writes a whole double with a decimal point, 2.0, which lets ReadValue
            // tell the Float 2 from the Int 2.
            return n;
        }
        // The "^" marks text, so a string that reads void is written "^void" and cannot come back
        // as a Void value. A lone newline goes without the mark.
        case InkValue::Kind::String: return v.Text() == "\n" ? std::string("\n") : "^" + v.Text();
        case InkValue::Kind::DivertTarget: return Json{{"^->", v.Text()}};
        case InkValue::Kind::VariablePointer: return Json{{"^var", v.Text()}, {"ci", v.ContextIndex()}};
        case InkValue::Kind::Void: return "void";
        case InkValue::Kind::Tag: return Json{{"#", v.Text()}};
    }
    return nullptr;
}

Json WriteItem(const OutputItem& item) {
    switch (item.kind) {
        case OutputItem::Kind::Text: return item.text == "\n" ? std::string("\n") : "^" + item.text;
        case OutputItem::Kind::Glue: return "<>";
        case OutputItem::Kind::BeginString: return "str";
        // A bare "#" opens a bracketed tag; an object with the key "#" is a finished one.
        case OutputItem::Kind::BeginTag: return "#";
        case OutputItem::Kind::EndTag: return "/#";
        case OutputItem::Kind::Tag: return Json{{"#", item.text}};
        case OutputItem::Kind::Value: return WriteValue(item.value);
    }
    return nullptr;
}

Json WriteThread(const Thread& thread) {
    Json elements = Json::array();
    for (const CallElement& e : thread.callstack) {
        Json el = Json::object();
        // With no position, cPath and idx are left out, and ReadThread then leaves the pointer at
        // its default.
        if (!e.pointer.IsNull()) {
            el["cPath"] = e.pointer.container->pathText;
            el["idx"] = e.pointer.index;
        }
        el["exp"] = e.inExpressionEvaluation;
        // The enum's number goes into the save, so reordering PushPopType would change what
        // existing saves mean.
        el["type"] = static_cast<int>(e.type);
        if (!e.temporaries.empty()) {
            Json temps = Json::object();
            for (const auto& [name, value] : e.temporaries) temps[name] = WriteValue(value);
            el["temp"] = std::move(temps);
        }
        elements.push_back(std::move(el));
    }
    Json t = Json::object();
    t["callstack"] = std::move(elements);
    t["threadIndex"] = thread.threadIndex;
    if (!thread.previousPointer.IsNull()) {
        // Stored as the path of the object itself; PointerAt splits it into container and index
        // again. A pointer that resolves to nothing is left out.
        if (const ContentObject* prev = thread.previousPointer.Resolve())
            t["previousContentObject"] = prev->path.ToString();
    }
    return t;
}

Json WriteFlow(const StoryState& state) {
    Json threads = Json::array();
    for (const Thread& t : state.Stack().Threads()) threads.push_back(WriteThread(t));
    Json flow = Json::object();
    flow["callstack"] = Json{{"threads", std::move(threads)}, {"threadCounter", state.Stack().ThreadCounter()}};
    Json output = Json::array();
    for (const OutputItem& item : state.Output().Items()) output.push_back(WriteItem(item));
    flow["outputStream"] = std::move(output);
    Json choiceThreads = Json::object();
    Json choices = Json::array();
    for (const GeneratedChoice& c : state.Choices()) {
        int threadIndex = c.threadAtGeneration.threadIndex;
        // A thread still on the call stack has been written above, so its choice needs only the
        // index. A thread that is no longer there survives only in the choice and is stored in
        // choiceThreads, where ReadFlow looks it up.
        if (!state.Stack().ThreadWithIndex(threadIndex)) {
            choiceThreads[std::to_string(threadIndex)] = WriteThread(c.threadAtGeneration);
        }
        Json choice = Json::object();
        choice["text"] = c.text;
        choice["index"] = c.index;
        choice["originalChoicePath"] = c.sourcePath;
        choice["originalThreadIndex"] = threadIndex;
        choice["targetPath"] = c.targetPath;
        choice["isInvisibleDefault"] = c.isInvisibleDefault;
        if (!c.tags.empty()) choice["tags"] = c.tags;
        choices.push_back(std::move(choice));
    }
    if (!choiceThreads.empty()) flow["choiceThreads"] = std::move(choiceThreads);
    flow["currentChoices"] = std::move(choices);
    return flow;
}

// ---- reading

const Json& Member(const Json& obj, const char* key) {
    // For keys a state cannot do without. IntMember below accepts a missing key and uses its
    // fallback, but still refuses a value of the wrong type.
    auto it = obj.find(key);
    if (it == obj.end()) Refuse(std::string("missing '") + key + "'");
    return *it;
}

int IntMember(const Json& obj, const char* key, int fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Refuse(std::string("'") + key + "' is not a number");
    // Any JSON number is taken and cut towards zero: 3.0 and 3.7 both give 3.
    return static_cast<int>(it->get<double>());
}

InkValue ReadValue(const Json& token) {
    if (token.is_boolean()) return InkValue::Bool(token.get<bool>());
    if (token.is_number_integer()) return InkValue::Int(token.get<double>());
    if (token.is_number_float()) return InkValue::Float(token.get<double>());
    if (token.is_string()) {
        const std::string& s = token.get_ref<const std::string&>();
        if (s == "\n") return InkValue::String("\n");
        // Marked text is recognised before the other tokens are tried, so "^void" and "^2f" stay
        // text.
        if (!s.empty() && s[0] == '^') return InkValue::String(s.substr(1));
        if (s == "void") return InkValue::Void();
        // A float written as text, such as "2.5f": std::stod reads 2.5 and stops at the f.
        // WriteValue does not use this form. Text without a number at its start makes stod throw
        // and falls through to Refuse.
        if (s.size() > 1 && s.back() == 'f') {
            try {
                return InkValue::Float(std::stod(s));
            } catch (const std::exception&) {
            }
        }
    }
    if (token.is_object()) {
        if (auto it = token.find("^->"); it != token.end() && it->is_string())
            return InkValue::DivertTarget(it->get<std::string>());
        if (auto it = token.find("^var"); it != token.end() && it->is_string()) {
            return InkValue::VariablePointer(it->get<std::string>(), IntMember(token, "ci", -1));
        }
        if (auto it = token.find("#"); it != token.end() && it->is_string())
            return InkValue::Tag(it->get<std::string>());
        if (token.contains("list")) Refuse("a LIST value, which this runtime does not run");
    }
    Refuse("unknown value " + token.dump().substr(0, 80));
}

OutputItem ReadItem(const Json& token) {
    if (token.is_string()) {
        const std::string& s = token.get_ref<const std::string&>();
        if (s == "\n") return OutputItem::MakeText("\n");
        if (!s.empty() && s[0] == '^') return OutputItem::MakeText(s.substr(1));
        if (s == "<>") return {OutputItem::Kind::Glue, {}, {}};
        if (s == "str") return {OutputItem::Kind::BeginString, {}, {}};
        if (s == "#") return {OutputItem::Kind::BeginTag, {}, {}};
        if (s == "/#") return {OutputItem::Kind::EndTag, {}, {}};
    }
    if (token.is_object() && token.contains("#")) {
        const Json& t = token["#"];
        if (!t.is_string()) Refuse("a tag that is not text");
        return {OutputItem::Kind::Tag, t.get<std::string>(), {}};
    }
    // Anything else, such as a number or a divert target, is kept as a value; ReadValue refuses
    // what it does not know.
    return {OutputItem::Kind::Value, {}, ReadValue(token)};
}

// A position written in a state; content it names must still exist exactly.
const Container* ContainerAt(const StoryContent& content, const Path& path, const std::string& written) {
    SearchResult r = content.ContentAtPath(path);
    // The lookup can also end in a match that is not exact. Going on from there would put the flow
    // at another place in the story, so only an exact match on a container is accepted. The
    // written text serves the message alone.
    if (!r.Exact() || !r.AsContainer()) {
        Refuse("internal story location couldn't be found: " + written +
               ". Has the story changed since this save data was created?");
    }
    return r.AsContainer();
}

const Container* ContainerAt(const StoryContent& content, const std::string& path) {
    return ContainerAt(content, Path(path), path);
}

// "knot.0.3": index 3 of container knot.0; "knot.0.c-0": that container itself.
Pointer PointerAt(const StoryContent& content, const std::string& written) {
    Path path(written);
    if (path.Empty()) Refuse("an empty story position");
    if (!path.Last()->IsIndex()) return {ContainerAt(content, path, written), -1};
    std::vector<Path::Component> head(path.Components().begin(), path.Components().end() - 1);
    return {ContainerAt(content, Path(std::move(head), false), written), path.Last()->index};
}

Thread ReadThread(const Json& obj, const StoryContent& content) {
    if (!obj.is_object()) Refuse("a thread that is not an object");
    Thread t;
    t.threadIndex = IntMember(obj, "threadIndex", 0);
    const Json& elements = Member(obj, "callstack");
    if (!elements.is_array() || elements.empty()) Refuse("a thread without a call stack");
    if (elements.size() > CallStack::kMaxDepth) Refuse("a call stack deeper than the runtime allows");
    for (const Json& el : elements) {
        if (!el.is_object()) Refuse("a call stack element that is not an object");
        CallElement e;
        int type = IntMember(el, "type", 0);
        // Checked before the cast, which would otherwise turn a stray number into a PushPopType
        // without an enumerator.
        if (type < 0 || type > 2) Refuse("an unknown call stack element type");
        e.type = static_cast<PushPopType>(type);
        if (auto it = el.find("cPath"); it != el.end()) {
            if (!it->is_string()) Refuse("'cPath' is not text");
            e.pointer.container = ContainerAt(content, it->get<std::string>());
            e.pointer.index = IntMember(el, "idx", 0);
        }
        e.inExpressionEvaluation = el.value("exp", false);
        if (auto it = el.find("temp"); it != el.end()) {
            if (!it->is_object()) Refuse("'temp' is not an object");
            for (auto v = it->begin(); v != it->end(); ++v) e.temporaries.emplace_back(v.key(), ReadValue(*v));
        }
        t.callstack.push_back(std::move(e));
    }
    if (auto it = obj.find("previousContentObject"); it != obj.end()) {
        if (!it->is_string()) Refuse("'previousContentObject' is not text");
        t.previousPointer = PointerAt(content, it->get<std::string>());
    }
    return t;
}

// Fills the current flow of a state that must be blank: threads and output are replaced, but
// choices are appended to what is there. The call stack is passed separately because the layout
// without "flows" keeps it under another key.
void ReadFlow(const Json& flow, const Json& callstack, const StoryContent& content, StoryState& state) {
    if (!callstack.is_object()) Refuse("the call stack is not an object");
    const Json& threads = Member(callstack, "threads");
    if (!threads.is_array() || threads.empty()) Refuse("no threads");
    if (threads.size() > CallStack::kMaxThreads) Refuse("more threads than the runtime allows");
    state.Stack().Threads().clear();
    for (const Json& t : threads) state.Stack().Threads().push_back(ReadThread(t, content));
    state.Stack().SetThreadCounter(IntMember(callstack, "threadCounter", 0));

    const Json& output = Member(flow, "outputStream");
    if (!output.is_array()) Refuse("'outputStream' is not an array");
    std::vector<OutputItem> items;
    for (const Json& token : output) items.push_back(ReadItem(token));
    state.Output().Reset(std::move(items));

    const Json& choices = Member(flow, "currentChoices");
    if (!choices.is_array()) Refuse("'currentChoices' is not an array");
    // The test comes first because operator[] on a const JSON object must not be used with a
    // missing key.
    const Json* choiceThreads = flow.contains("choiceThreads") ? &flow["choiceThreads"] : nullptr;
    for (const Json& c : choices) {
        if (!c.is_object()) Refuse("a choice that is not an object");
        GeneratedChoice choice;
        choice.text = c.value("text", "");
        choice.index = IntMember(c, "index", 0);
        choice.sourcePath = c.value("originalChoicePath", "");
        choice.originalThreadIndex = IntMember(c, "originalThreadIndex", 0);
        choice.targetPath = c.value("targetPath", "");
        // The container is found again from its path, so one choice whose target is gone refuses
        // the whole state.
        choice.target = ContainerAt(content, choice.targetPath);
        choice.isInvisibleDefault = c.value("isInvisibleDefault", false);
        // More lenient than the checks around it: tags that are not an array, and entries that are
        // not text, are skipped.
        if (auto tags = c.find("tags"); tags != c.end() && tags->is_array()) {
            for (const Json& tag : *tags) {
                if (tag.is_string()) choice.tags.push_back(tag.get<std::string>());
            }
        }
        // The counterpart of WriteFlow: a thread on the loaded call stack is copied from there,
        // another one comes from choiceThreads. Keys there are text, so thread 3 is found under
        // "3".
        if (const Thread* live = state.Stack().ThreadWithIndex(choice.originalThreadIndex)) {
            choice.threadAtGeneration = *live;
        } else {
            std::string key = std::to_string(choice.originalThreadIndex);
            if (!choiceThreads || !choiceThreads->is_object() || !choiceThreads->contains(key)) {
                Refuse("the thread of choice '" + choice.text + "' is missing");
            }
            choice.threadAtGeneration = ReadThread((*choiceThreads)[key], content);
        }
        state.Choices().push_back(std::move(choice));
    }
}

std::map<std::string, int> ReadCounts(const Json& obj, const char* key) {
    std::map<std::string, int> counts;
    auto it = obj.find(key);
    if (it == obj.end()) return counts;
    if (!it->is_object()) Refuse(std::string("'") + key + "' is not an object");
    for (auto c = it->begin(); c != it->end(); ++c) {
        if (!c->is_number()) Refuse(std::string("a count in '") + key + "' is not a number");
        counts[c.key()] = static_cast<int>(c->get<double>());
    }
    return counts;
}

}  // namespace

std::string StateJson::Write(const StoryState& state) {
    Json root = Json::object();
    Json flows = Json::object();
    flows[state.FlowName()] = WriteFlow(state);
    // Other flows are held as JSON text; parsing them puts them in as objects rather than quoted
    // strings.
    for (const auto& [name, text] : state.OtherFlows()) flows[name] = Json::parse(text);
    root["flows"] = std::move(flows);
    root["currentFlowName"] = state.FlowName();
    Json variables = Json::object();
    const auto& defaults = state.DefaultGlobals();
    for (const auto& [name, value] : state.Globals()) {
        auto def =
            std::find_if(defaults.begin(), defaults.end(), [&key = name](const auto& d) { return d.first == key; });
        // A global equal to its default is left out, so the save holds only changed globals and
        // those without a default.
        if (def != defaults.end() && def->second == value) continue;
        variables[name] = WriteValue(value);
    }
    root["variablesState"] = std::move(variables);
    Json evaluation = Json::array();
    for (const InkValue& v : state.EvaluationStack()) evaluation.push_back(WriteValue(v));
    root["evalStack"] = std::move(evaluation);
    // Written only while a divert is pending; Read leaves the pointer alone when the key is
    // missing.
    if (!state.divertedPointer.IsNull()) root["currentDivertTarget"] = state.divertedPointer.ToPath().ToString();
    root["visitCounts"] = state.VisitCounts();
    root["turnIndices"] = state.TurnIndices();
    root["turnIdx"] = state.turnIndex;
    root["storySeed"] = state.storySeed;
    root["previousRandom"] = state.previousRandom;
    root["inkSaveVersion"] = StoryState::kSaveVersion;
    root["inkFormatVersion"] = StoryContent::kFormatVersion;
    return root.dump();
}

StoryState StateJson::Read(std::string_view text, const StoryState& like) {
    Json root = ParseBoundedJson<Json>(text, kMaxDepth, "Bad story state");
    if (!root.is_object()) Refuse("not a JSON object");
    auto version = root.find("inkSaveVersion");
    if (version == root.end() || !version->is_number()) Refuse("ink save format incorrect, can't load.");
    // Only versions below the oldest supported one are refused; a higher number is read by the
    // same rules.
    if (version->get<double>() < StoryState::kOldestSaveVersion) {
        Refuse("ink save format isn't compatible with the current version, so can't load.");
    }
    const StoryContent& content = like.Content();
    StoryState state = like.Blank();
    if (auto flows = root.find("flows"); flows != root.end()) {
        if (!flows->is_object() || flows->empty()) Refuse("'flows' is not an object of flows");
        // A single flow is the current one whatever currentFlowName says. With two or more the
        // name decides, and it must be among them.
        std::string current = flows->size() == 1 ? flows->begin().key() : root.value("currentFlowName", "");
        if (!flows->contains(current)) Refuse("the current flow '" + current + "' is missing");
        for (auto f = flows->begin(); f != flows->end(); ++f) {
            if (!f->is_object()) Refuse("flow '" + f.key() + "' is not an object");
            // Only the current flow is unpacked. The others stay JSON text, the form Write
            // expects, so bad content inside one of them does not show up in this load.
            if (f.key() == current)
                ReadFlow(*f, Member(*f, "callstack"), content, state);
            else
                state.OtherFlows().emplace_back(f.key(), f->dump());
        }
        state.SetFlowName(current);
    } else {
        // Without "flows", the root itself is the flow: output and choices stand there directly,
        // and the threads are under callstackThreads.
        ReadFlow(root, Member(root, "callstackThreads"), content, state);
    }
    std::vector<std::pair<std::string, InkValue>> globals;
    if (auto vars = root.find("variablesState"); vars != root.end()) {
        if (!vars->is_object()) Refuse("'variablesState' is not an object");
        for (auto v = vars->begin(); v != vars->end(); ++v) globals.emplace_back(v.key(), ReadValue(*v));
    }
    // The list can be partial or empty, since Write leaves out globals that equal their default;
    // the call is made even when variablesState is missing.
    state.LoadGlobals(globals);
    if (auto eval = root.find("evalStack"); eval != root.end()) {
        if (!eval->is_array()) Refuse("'evalStack' is not an array");
        for (const Json& v : *eval) state.EvaluationStack().push_back(ReadValue(v));
    }
    if (auto divert = root.find("currentDivertTarget"); divert != root.end()) {
        if (!divert->is_string()) Refuse("'currentDivertTarget' is not text");
        state.divertedPointer = PointerAt(content, divert->get<std::string>());
    }
    state.SetCounts(ReadCounts(root, "visitCounts"), ReadCounts(root, "turnIndices"));
    state.turnIndex = IntMember(root, "turnIdx", -1);
    if (auto seed = root.find("storySeed"); seed != root.end() && seed->is_number()) {
        // Clamped before the cast, because converting a double outside the int64 range is
        // undefined: 1e300 becomes 9e15. A seed that is missing or not a number leaves the one the
        // blank state came with.
        state.storySeed = static_cast<std::int64_t>(std::clamp(seed->get<double>(), -9e15, 9e15));
    }
    state.previousRandom = IntMember(root, "previousRandom", 0);
    return state;
}

}  // namespace Story
