/*
 * Builds the story tree from compiled JSON in three passes, then answers path lookups on it.
 * Reader turns tokens into owned objects and notes those whose targets need a lookup, Link gives
 * them parents, indices, names and paths, and the StoryContent constructor then looks up the noted
 * targets. That order is fixed, because Search steps through the parent and namedContent fields
 * that Link fills. Input that does not fit is reported through Refuse, which throws, so no
 * half-built StoryContent reaches the caller.
 */
#include "platform/story/StoryContent.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/story/BoundedJson.h"
#include "platform/story/StoryError.h"

namespace Story {

namespace {

using Json = nlohmann::json;

// Deeper nesting than any compiled story has is refused, so a hostile file can't exhaust the
// stack while it is read or walked.
constexpr int kMaxDepth = 200;

// The position of each name must equal the value of its Command enumerator, since ReadString casts
// the index to Command and CommandName casts back. For example "->->" sits at index 6, which is
// Command::PopTunnel. A new command has to go into both lists at the same place.
constexpr std::array<std::string_view, 23> kCommandNames{
    "ev",    "out",   "/ev", "du",   "pop",   "~ret", "->->",   "str",  "/str", "nop", "choiceCnt", "turn",
    "turns", "readc", "rnd", "srnd", "visit", "seq",  "thread", "done", "end",  "#",   "/#",
};

// Being [[noreturn]], it lets a function that returns a value end in a refusal without a return
// statement.
[[noreturn]] void Refuse(const std::string& what) { throw StoryError("Bad story file: " + what); }

bool IsListCommand(std::string_view s) { return s == "listInt" || s == "range" || s == "lrnd"; }

[[noreturn]] void RefuseLists() { Refuse("the story uses LIST, which this runtime does not run"); }

// "123.45f": a float the compiler wrote as text so that it stays a float.
bool IsExplicitFloat(const std::string& s) {
    if (s.size() < 4 || s.back() != 'f') return false;
    std::size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    // Leaves room for one character after the leading digits, at least one more digit and the
    // final 'f'. "123f" stops here with i = 3, as 3 + 2 >= 4. "1.5f" passes with i = 1, then j
    // runs from 2 to 3, the place of the 'f', with one digit counted.
    if (i == 0 || i + 2 >= s.size()) return false;
    std::size_t j = i + 1;
    std::size_t digits = 0;
    while (j < s.size() - 1 && s[j] >= '0' && s[j] <= '9') ++j, ++digits;
    return digits > 0 && j == s.size() - 1;
}

// The lists hold plain pointers to objects that the tree owns. They stay valid while the tree is
// being assembled because moving a unique_ptr does not move the object it points to.
class Reader {
public:
    std::vector<DivertObject*> diverts;
    std::vector<ChoicePointObject*> choices;
    std::vector<VariableReferenceObject*> counts;
    std::vector<LiteralObject*> targets;

    std::unique_ptr<ContentObject> ReadObject(const Json& token, int depth) {
        if (depth > kMaxDepth) Refuse("content nested too deeply");
        if (token.is_array()) return ReadContainer(token, depth);
        if (token.is_boolean()) return std::make_unique<LiteralObject>(InkValue::Bool(token.get<bool>()));
        if (token.is_number_integer()) return std::make_unique<LiteralObject>(InkValue::Int(token.get<double>()));
        if (token.is_number_float()) return std::make_unique<LiteralObject>(InkValue::Float(token.get<double>()));
        if (token.is_string()) return ReadString(token.get<std::string>());
        if (token.is_object()) return ReadMap(token);
        Refuse("a null where content was expected");
    }

    // The last element of the array is never content: it is null or an object with flags, a name
    // and named children. So ["^Hi", null] gives one child, and an array of one element gives
    // none.
    std::unique_ptr<Container> ReadContainer(const Json& array, int depth) {
        if (!array.is_array()) Refuse("expected a container (an array)");
        auto c = std::make_unique<Container>();
        if (array.empty()) return c;
        for (std::size_t i = 0; i + 1 < array.size(); ++i) c->content.push_back(ReadObject(array[i], depth + 1));
        const Json& end = array.back();
        if (!end.is_null()) {
            if (!end.is_object()) Refuse("a container ends in neither null nor an object");
            // nlohmann::json walks an object in sorted key order, so namedOnly is filled by name
            // and not by position in the file.
            for (auto it = end.begin(); it != end.end(); ++it) {
                if (it.key() == "#f") {
                    if (!it->is_number_integer()) Refuse("count flags are not a number");
                    // The flags are bits: 5 is 4 + 1, which sets countStartOnly and countVisits
                    // but leaves countTurns off.
                    int flags = it->get<int>();
                    c->countVisits = (flags & 1) != 0;
                    c->countTurns = (flags & 2) != 0;
                    c->countStartOnly = (flags & 4) != 0;
                } else if (it.key() == "#n") {
                    if (!it->is_string()) Refuse("a container name is not text");
                    c->name = it->get<std::string>();
                } else {
                    if (!it->is_array()) Refuse("named content '" + it.key() + "' is not a container");
                    auto named = ReadContainer(*it, depth + 1);
                    // The key wins over any "#n" the child carries itself, so the name it is
                    // looked up by matches the entry that holds it.
                    named->name = it.key();
                    c->namedOnly.push_back(std::move(named));
                }
            }
        }
        return c;
    }

private:
    // The order of the tests matters. Text is marked by a leading '^', which is cut off, so "^ev"
    // is the text "ev" while a bare "ev" is a command.
    std::unique_ptr<ContentObject> ReadString(const std::string& s) {
        // std::stod stops at the first character that can't belong to the number, so the trailing
        // 'f' need not be removed.
        if (IsExplicitFloat(s)) return std::make_unique<LiteralObject>(InkValue::Float(std::stod(s)));
        if (!s.empty() && s[0] == '^') return std::make_unique<TextObject>(s.substr(1));
        if (s == "\n") return std::make_unique<TextObject>("\n");
        if (s == "<>") return std::make_unique<ContentObject>(ObjectKind::Glue);
        for (std::size_t i = 0; i < kCommandNames.size(); ++i) {
            if (s == kCommandNames[i]) return std::make_unique<CommandObject>(static_cast<Command>(i));
        }
        // Tested before FindOperator so that list content gets its own message.
        if (IsListCommand(s) || IsListOperator(s)) RefuseLists();
        if (auto op = FindOperator(s)) return std::make_unique<OperatorObject>(*op);
        if (s == "void") return std::make_unique<ContentObject>(ObjectKind::Void);
        Refuse("unknown content '" + s + "'");
    }

    // Returns null if the key is absent, which ReadMap uses to try the next kind of object, but
    // refuses a value of another type. The pointer leads into the JSON itself, so callers copy the
    // string if they keep it.
    static const std::string* Text(const Json& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        if (!it->is_string()) Refuse(std::string("'") + key + "' is not text");
        return it->get_ptr<const std::string*>();
    }

    // Lenient, unlike Text and Int: a missing key and a value that is not a boolean both count as
    // false.
    static bool Flag(const Json& obj, const char* key) {
        auto it = obj.find(key);
        return it != obj.end() && it->is_boolean() && it->get<bool>();
    }

    static int Int(const Json& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end()) return 0;
        if (!it->is_number_integer()) Refuse(std::string("'") + key + "' is not a whole number");
        return it->get<int>();
    }

    // The kind of object is decided by which key it has, and the first match in this order wins.
    // Objects that name a place in the story are also put in one of the lists, as that place can't
    // be looked up until the whole tree is linked.
    std::unique_ptr<ContentObject> ReadMap(const Json& obj) {
        if (const std::string* p = Text(obj, "^->")) {
            auto lit = std::make_unique<LiteralObject>(InkValue::DivertTarget(*p));
            targets.push_back(lit.get());
            return lit;
        }
        if (const std::string* name = Text(obj, "^var")) {
            // Without "ci" the pointer gets context index -1, which keeps it distinct from an
            // explicit "ci" of 0.
            return std::make_unique<LiteralObject>(
                InkValue::VariablePointer(*name, obj.contains("ci") ? Int(obj, "ci") : -1));
        }
        static constexpr std::array<std::pair<const char*, int>, 4> kDiverts{
            {{"->", 0}, {"f()", 1}, {"->t->", 2}, {"x()", 3}}};
        for (auto [key, type] : kDiverts) {
            const std::string* target = Text(obj, key);
            if (!target) continue;
            auto d = std::make_unique<DivertObject>();
            d->targetText = *target;
            d->pushesToStack = type == 1 || type == 2;
            // Only a "->t->" divert gets Tunnel. A plain "->" gets Function too, so stackType
            // means something only when pushesToStack is set.
            d->stackType = type == 2 ? PushPopType::Tunnel : PushPopType::Function;
            d->external = type == 3;
            d->variableTarget = Flag(obj, "var");
            d->conditional = Flag(obj, "c");
            if (d->external) d->externalArgs = Int(obj, "exArgs");
            // Diverts that are not external still have the default of 0 here and pass.
            if (d->externalArgs < 0 || d->externalArgs > 64)
                Refuse("an external call with " + std::to_string(d->externalArgs) + " arguments");
            diverts.push_back(d.get());
            return d;
        }
        if (const std::string* target = Text(obj, "*")) {
            auto c = std::make_unique<ChoicePointObject>();
            c->targetText = *target;
            // A missing "flg" reads as 0 and clears every flag, including onceOnly, whose default
            // is true. As an example, 20 is 16 + 4: onceOnly and hasChoiceOnlyContent.
            int flags = Int(obj, "flg");
            c->hasCondition = (flags & 1) != 0;
            c->hasStartContent = (flags & 2) != 0;
            c->hasChoiceOnlyContent = (flags & 4) != 0;
            c->invisibleDefault = (flags & 8) != 0;
            c->onceOnly = (flags & 16) != 0;
            choices.push_back(c.get());
            return c;
        }
        if (const std::string* name = Text(obj, "VAR?")) {
            auto r = std::make_unique<VariableReferenceObject>();
            r->name = *name;
            return r;
        }
        if (const std::string* target = Text(obj, "CNT?")) {
            auto r = std::make_unique<VariableReferenceObject>();
            r->name = *target;  // kept until resolved
            counts.push_back(r.get());
            return r;
        }
        for (const char* key : {"VAR=", "temp="}) {
            if (const std::string* name = Text(obj, key)) {
                auto a = std::make_unique<VariableAssignmentObject>();
                a->name = *name;
                // The first letter tells "VAR=" (global) from "temp=".
                a->isGlobal = key[0] == 'V';
                a->isNewDeclaration = !Flag(obj, "re");
                return a;
            }
        }
        if (const std::string* tag = Text(obj, "#")) return std::make_unique<TagObject>(*tag);
        if (obj.contains("list")) RefuseLists();
        // The dump is cut to 80 characters to keep the message short when the object is large.
        Refuse("unknown content object " + obj.dump().substr(0, 80));
    }
};

// Parents, indices, names and paths of every object below c.
void Link(Container& c, int depth) {
    if (depth > kMaxDepth) Refuse("content nested too deeply");
    // c.path must be final by now: the caller sets it before recursing, and the root keeps its
    // empty path. Child paths are built from it.
    c.pathText = c.path.ToString();
    auto linkChild = [&](ContentObject& child, int index) {
        child.parent = &c;
        child.indexInParent = index;
        auto* sub = child.kind == ObjectKind::Container ? static_cast<Container*>(&child) : nullptr;
        // A named container is addressed by name even when it also has a place in content. With
        // the name "intro" at index 3, its path ends in "intro" while indexInParent is still 3.
        if (sub && !sub->name.empty()) {
            child.path = c.path.WithComponent({-1, sub->name});
            c.namedContent.emplace_back(sub->name, sub);
        } else {
            child.path = c.path.WithComponent({index, {}});
        }
        if (sub) Link(*sub, depth + 1);
    };
    for (std::size_t i = 0; i < c.content.size(); ++i) linkChild(*c.content[i], static_cast<int>(i));
    for (auto& named : c.namedOnly) {
        // A JSON object can't hold the same key twice, so this catches a named entry that clashes
        // with a "#n" name already added from content, which is why content is linked first.
        if (c.Named(named->name)) Refuse("two children named '" + named->name + "'");
        linkChild(*named, -1);
    }
}

// Walks path down from start. When a step finds nothing the result is the deepest object found,
// marked approximate.
SearchResult Search(const Container* start, const Path& path) {
    SearchResult result;
    const ContentObject* obj = start;
    const Container* container = start;
    for (std::size_t i = 0; i < path.Size(); ++i) {
        const ContentObject* found = container ? container->Child(path.At(i)) : nullptr;
        const Container* next =
            found && found->kind == ObjectKind::Container ? static_cast<const Container*>(found) : nullptr;
        // Every step but the last must land on a container. If the path is a, 2, b and a's child 2
        // is text, the walk stops with obj still at a and approximate set.
        if (!found || (i + 1 < path.Size() && !next)) {
            result.approximate = true;
            break;
        }
        obj = found;
        container = next;
    }
    result.obj = obj;
    return result;
}

}  // namespace

std::string_view CommandName(Command c) { return kCommandNames[static_cast<std::size_t>(c)]; }

const ContentObject* Pointer::Resolve() const {
    // A default Pointer, with no container and index -1, leaves here with null.
    if (index < 0) return container;
    if (!container) return nullptr;
    if (container->content.empty()) return container;
    if (index >= static_cast<int>(container->content.size())) return nullptr;
    return container->content[static_cast<std::size_t>(index)].get();
}

Path Pointer::ToPath() const {
    if (!container) return {};
    // Uses the number even if the child has a name, so this path can differ from the child's own
    // path although both lead to the same object.
    if (index >= 0) return container->path.WithComponent({index, {}});
    return container->path;
}

const Container* Container::Named(std::string_view childName) const {
    for (const auto& [n, c] : namedContent) {
        if (n == childName) return c;
    }
    return nullptr;
}

// Gives null for an index past the end, an unknown name, or a step up from the root, which has no
// parent. Search turns that null into an approximate result.
const ContentObject* Container::Child(const Path::Component& c) const {
    if (c.IsIndex())
        return c.index < static_cast<int>(content.size()) ? content[static_cast<std::size_t>(c.index)].get() : nullptr;
    if (c.IsParent()) return parent;
    return Named(c.name);
}

const Container* SearchResult::AsContainer() const {
    return obj && obj->kind == ObjectKind::Container ? static_cast<const Container*>(obj) : nullptr;
}

StoryContent::StoryContent(std::string_view text) {
    Json json = ParseBoundedJson<Json>(text, kMaxDepth, "Bad story file");
    if (!json.is_object()) Refuse("not a JSON object");
    auto version = json.find("inkVersion");
    if (version == json.end() || !version->is_number_integer()) {
        Refuse("ink version number not found. Are you sure it's a valid .ink.json file?");
    }
    int format = version->get<int>();
    if (format > kFormatVersion) Refuse("version of ink used to build story was newer than this runtime reads");
    if (format < kOldestFormatVersion) Refuse("version of ink used to build story is too old for this runtime");
    auto rootToken = json.find("root");
    if (rootToken == json.end()) Refuse("root node for ink not found. Are you sure it's a valid .ink.json file?");
    auto lists = json.find("listDefs");
    // An absent "listDefs" or an empty object is accepted. Any definition is refused here, even if
    // no content uses it.
    if (lists != json.end() && !(lists->is_object() && lists->empty())) RefuseLists();

    Reader reader;
    root_ = reader.ReadContainer(*rootToken, 0);
    Link(*root_, 0);

    for (DivertObject* d : reader.diverts) {
        if (d->external) {
            if (std::find(externalNames_.begin(), externalNames_.end(), d->targetText) == externalNames_.end()) {
                externalNames_.push_back(d->targetText);
            }
            continue;
        }
        // The target is the value of a variable and is known only while the story runs, so
        // d->target stays null.
        if (d->variableTarget) continue;
        Path p(d->targetText);
        SearchResult r = Resolve(*d, p);
        if (!r.Exact()) Refuse("divert target doesn't exist: " + d->targetText);
        // A path ending in an index becomes the parent plus that index, so ending in 3 points at
        // item 3 of the parent. A path ending in a name points at item 0 inside the container
        // found.
        if (p.Last() && p.Last()->IsIndex()) {
            d->target = {r.obj->parent, p.Last()->index};
        } else {
            if (!r.AsContainer()) Refuse("divert target is not a container: " + d->targetText);
            d->target = Pointer::StartOf(r.AsContainer());
        }
    }
    for (ChoicePointObject* c : reader.choices) {
        SearchResult r = Resolve(*c, Path(c->targetText));
        if (!r.Exact() || !r.AsContainer()) Refuse("choice target doesn't exist: " + c->targetText);
        c->target = r.AsContainer();
    }
    for (VariableReferenceObject* v : reader.counts) {
        SearchResult r = Resolve(*v, Path(v->name));
        if (!r.Exact() || !r.AsContainer()) Refuse("read count target doesn't exist: " + v->name);
        v->countTarget = r.AsContainer();
        // From here on the empty name marks this as a read count, in contrast to a reference to a
        // variable.
        v->name.clear();
    }
    // These are only checked. The value keeps its path as text, and the lookup starts at the root,
    // not at the literal.
    for (LiteralObject* t : reader.targets) {
        SearchResult r = ContentAtPath(Path(t->value.Text()));
        if (!r.Exact()) Refuse("divert target doesn't exist: " + t->value.Text());
    }
}

StoryContent::~StoryContent() = default;

SearchResult StoryContent::ContentAtPath(const Path& path) const { return Search(root_.get(), path); }

// The object must have been through Link if the path is relative, since the walk may start at its
// parent.
SearchResult StoryContent::Resolve(const ContentObject& from, const Path& path) const {
    if (!path.IsRelative()) return ContentAtPath(path);
    if (from.kind == ObjectKind::Container) return Search(static_cast<const Container*>(&from), path);
    // From an object that is not a container, the path starts with "^" to its container.
    if (!from.parent || path.Empty() || !path.At(0).IsParent()) Refuse("a relative path that does not start with '^'");
    // The leading "^" is used up by starting at the parent. For an item of container k, "^" then 2
    // means item 2 of k. From a container the same path is walked whole, so "^" leads to that
    // container's own parent.
    return Search(from.parent, path.Tail());
}

const Container* StoryContent::KnotNamed(std::string_view name) const { return root_->Named(name); }

}  // namespace Story
