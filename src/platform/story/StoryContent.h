#pragma once
// The compiled story, read once from its JSON and never changed: a tree of containers (knots,
// stitches, gathers, choice bodies) holding text, glue, commands, operators, diverts, choice
// points and variable reads and writes. Paths and their targets are resolved when the story is
// read, so a file whose diverts lead nowhere is refused up front.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/story/InkValue.h"
#include "platform/story/Operators.h"
#include "platform/story/Path.h"

namespace Story {

class Container;

enum class ObjectKind : std::uint8_t {
    Container,
    Text,
    Literal,
    Glue,
    Command,
    Operator,
    Divert,
    ChoicePoint,
    VariableReference,
    VariableAssignment,
    Void,
    Tag,
};

enum class Command : std::uint8_t {
    EvalStart,
    EvalOutput,
    EvalEnd,
    Duplicate,
    PopEvaluatedValue,
    PopFunction,
    PopTunnel,
    BeginString,
    EndString,
    NoOp,
    ChoiceCount,
    Turns,
    TurnsSince,
    ReadCount,
    Random,
    SeedRandom,
    VisitIndex,
    SequenceShuffleIndex,
    StartThread,
    Done,
    End,
    BeginTag,
    EndTag,
};

// The compiled name of a command ("ev", "/str", "->->", ...).
std::string_view CommandName(Command c);

enum class PushPopType : std::uint8_t { Tunnel = 0, Function = 1, FunctionEvaluationFromGame = 2 };

struct ContentObject {
    explicit ContentObject(ObjectKind k) : kind(k) {}
    virtual ~ContentObject() = default;
    ContentObject(const ContentObject&) = delete;
    ContentObject& operator=(const ContentObject&) = delete;

    const ObjectKind kind;
    Container* parent = nullptr;
    int indexInParent = -1;  // -1 for named-only children
    Path path;               // from the root
};

// Where the story stands: an index into a container (-1: the container itself).
struct Pointer {
    const Container* container = nullptr;
    int index = -1;

    bool IsNull() const { return container == nullptr; }
    // The object pointed at; the container itself for index -1 or an empty container; null past
    // the end.
    const ContentObject* Resolve() const;
    Path ToPath() const;
    static Pointer StartOf(const Container* c) { return {c, 0}; }
    bool operator==(const Pointer& o) const = default;
};

class Container final : public ContentObject {
public:
    Container() : ContentObject(ObjectKind::Container) {}

    std::string name;
    std::vector<std::unique_ptr<ContentObject>> content;
    std::vector<std::unique_ptr<Container>> namedOnly;                   // named children not in content
    std::vector<std::pair<std::string, const Container*>> namedContent;  // every named child
    bool countVisits = false;
    bool countTurns = false;
    bool countStartOnly = false;
    std::string pathText;  // path.ToString(), the key of its visit count

    const Container* Named(std::string_view childName) const;
    const ContentObject* Child(const Path::Component& c) const;
};

struct TextObject final : ContentObject {
    explicit TextObject(std::string t) : ContentObject(ObjectKind::Text), text(std::move(t)) {}
    std::string text;
};

struct LiteralObject final : ContentObject {
    explicit LiteralObject(InkValue v) : ContentObject(ObjectKind::Literal), value(std::move(v)) {}
    InkValue value;
};

struct CommandObject final : ContentObject {
    explicit CommandObject(Command c) : ContentObject(ObjectKind::Command), command(c) {}
    Command command;
};

struct OperatorObject final : ContentObject {
    explicit OperatorObject(OperatorInfo i) : ContentObject(ObjectKind::Operator), info(i) {}
    OperatorInfo info;
};

struct DivertObject final : ContentObject {
    DivertObject() : ContentObject(ObjectKind::Divert) {}
    std::string targetText;  // as written; a variable's name for a variable target
    bool variableTarget = false;
    bool pushesToStack = false;
    PushPopType stackType = PushPopType::Function;
    bool external = false;
    int externalArgs = 0;
    bool conditional = false;
    Pointer target;  // resolved at load (not for variable targets or externals)
};

struct ChoicePointObject final : ContentObject {
    ChoicePointObject() : ContentObject(ObjectKind::ChoicePoint) {}
    std::string targetText;
    const Container* target = nullptr;  // resolved at load
    bool hasCondition = false;
    bool hasStartContent = false;
    bool hasChoiceOnlyContent = false;
    bool invisibleDefault = false;
    bool onceOnly = true;
};

struct VariableReferenceObject final : ContentObject {
    VariableReferenceObject() : ContentObject(ObjectKind::VariableReference) {}
    std::string name;                        // a variable; empty for a read count
    const Container* countTarget = nullptr;  // the container whose visits are read ("CNT?")
};

struct VariableAssignmentObject final : ContentObject {
    VariableAssignmentObject() : ContentObject(ObjectKind::VariableAssignment) {}
    std::string name;
    bool isGlobal = false;
    bool isNewDeclaration = true;
};

struct TagObject final : ContentObject {
    explicit TagObject(std::string t) : ContentObject(ObjectKind::Tag), text(std::move(t)) {}
    std::string text;
};

// What looking up a path found: the object, and whether the path had to stop early (then obj is
// the deepest object that was found).
struct SearchResult {
    const ContentObject* obj = nullptr;
    bool approximate = false;
    const Container* AsContainer() const;
    const ContentObject* Exact() const { return approximate ? nullptr : obj; }
};

class StoryContent {
public:
    // The newest and oldest compiled format this runtime reads.
    static constexpr int kFormatVersion = 21;
    static constexpr int kOldestFormatVersion = 18;

    // Reads compiled story JSON; throws StoryError naming what is wrong.
    explicit StoryContent(std::string_view json);
    ~StoryContent();

    const Container& Root() const { return *root_; }
    SearchResult ContentAtPath(const Path& path) const;
    // Resolves a path written on an object: relative ones from the object's container.
    SearchResult Resolve(const ContentObject& from, const Path& path) const;
    // The knot (or function) of that name at the top level.
    const Container* KnotNamed(std::string_view name) const;
    // Every external function the story calls, once each, in order of first appearance.
    const std::vector<std::string>& ExternalNames() const { return externalNames_; }

private:
    std::unique_ptr<Container> root_;
    std::vector<std::string> externalNames_;
};

}  // namespace Story
