/*
 * Turns YAML and JSON text into one tree of Value nodes and converts scalars to typed values on
 * request. TreeBuilder walks the parser's own tree and copies it node by node, stopping at the
 * depth and node limits. Scalars stay text, so a malformed number is reported when something reads
 * it, not when the file loads. Nodes carry a SourceMark, which Fail puts into the DataError
 * together with the field name.
 */
#include "platform/base/Value.h"

#include "platform/base/InputLimits.h"

#include <yaml-cpp/yaml.h>

#include <cctype>
#include <charconv>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {

// Without a file name no string is allocated; otherwise copies of the mark share one string.
SourceMark::SourceMark(std::string file, int atLine)
    : file_(file.empty() ? nullptr : std::make_shared<const std::string>(std::move(file))), line(atLine) {}

const std::string& SourceMark::File() const {
    // Gives the returned reference something to refer to when the mark has no file.
    static const std::string none;
    return file_ ? *file_ : none;
}

std::string SourceMark::ToString() const {
    const std::string& file = File();
    if (file.empty()) return line ? "line " + std::to_string(line) : std::string("<data>");
    return line ? file + ":" + std::to_string(line) : file;
}

// Builds messages such as "a.yaml:12: field 'cost': missing field"; the field part is left out
// when no field is named.
static std::string FormatDataError(const SourceMark& mark, std::string_view field, std::string_view problem) {
    std::string s = mark.ToString() + ": ";
    if (!field.empty()) s += "field '" + std::string(field) + "': ";
    s += problem;
    return s;
}

DataError::DataError(const SourceMark& mark, std::string_view field, std::string_view problem)
    : std::runtime_error(FormatDataError(mark, field, problem)), field_(field) {}

Value Value::Scalar(std::string text, SourceMark mark) {
    Value v;
    v.kind_ = Kind::Scalar;
    v.text_ = std::move(text);
    v.mark_ = std::move(mark);
    return v;
}
Value Value::List(SourceMark mark) {
    Value v;
    v.kind_ = Kind::List;
    v.mark_ = std::move(mark);
    return v;
}
Value Value::Map(SourceMark mark) {
    Value v;
    v.kind_ = Kind::Map;
    v.mark_ = std::move(mark);
    return v;
}

void Value::Fail(std::string_view field, std::string_view problem) const { throw DataError(mark_, field, problem); }

// A null node reads as empty text, while a list or map fails. So AsBool takes null as false, but
// AsInt and AsDouble reject it.
const std::string& Value::Text(std::string_view field) const {
    static const std::string empty;
    if (kind_ == Kind::Null) return empty;
    if (kind_ != Kind::Scalar) Fail(field, "expected a single value");
    return text_;
}

std::int64_t Value::AsInt(std::string_view field) const {
    const auto& t = Text(field);
    std::int64_t out = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    // Both tests are needed: for "3.0" the integer read succeeds but stops at the point.
    if (ec != std::errc() || p != t.data() + t.size()) {
        // Accept whole numbers written as floats ("3.0").
        double d = 0;
        std::istringstream in(t);
        in.imbue(std::locale::classic());
        // The text must be used up and have no fraction: "1e3" gives 1000, while "3.5" and "3 kg"
        // fail.
        if ((in >> d) && in.eof() && d == static_cast<double>(static_cast<std::int64_t>(d)))
            return static_cast<std::int64_t>(d);
        Fail(field, "expected a whole number, found '" + t + "'");
    }
    return out;
}

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A decimal number as a stream in the classic locale reads it ("2", " -0.5 ", "+1e3", ".5"; not
// "inf", "nan" or hexadecimal), without building a stream for each: false when it does not read.
bool ReadDecimal(std::string_view text, double& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // The sign is taken off by hand because from_chars does not accept a leading "+".
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Requiring a digit or point here keeps out "inf" and "nan", which from_chars would read, and
    // a second sign as in "+-5".
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) return false;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range && end == text.data() + text.size()) {
        // Past the range of a double: the stream decides (too large fails, too small reads).
        std::istringstream in{std::string(text)};
        in.imbue(std::locale::classic());
        if (!(in >> value) || !in.eof()) return false;
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        // Text left over is refused: "0x10" stops at the "x" and "1.5kg" at the "k".
        return false;
    }
    // Written only on success, so a failed read leaves the caller's number as it was.
    out = negative ? -value : value;
    return true;
}

}  // namespace

double Value::AsDouble(std::string_view field) const {
    const auto& t = Text(field);
    double d = 0;
    if (!ReadDecimal(t, d)) Fail(field, "expected a number, found '" + t + "'");
    return d;
}

// Only the listed spellings count: "yes" is true, but "Yes" and "on" fail. Empty text is false.
bool Value::AsBool(std::string_view field) const {
    const auto& t = Text(field);
    if (t == "true" || t == "True" || t == "TRUE" || t == "yes" || t == "1") return true;
    if (t == "false" || t == "False" || t == "FALSE" || t == "no" || t == "0" || t.empty()) return false;
    Fail(field, "expected true or false, found '" + t + "'");
}

void Value::Push(Value v) {
    // The first Push turns a null node into a list, as the first Set turns one into a map.
    if (kind_ == Kind::Null) kind_ = Kind::List;
    items_.push_back(std::move(v));
}

namespace {
// Maps this small are scanned: cheaper than hashing, and most maps are this small.
constexpr std::size_t kScannedKeys = 8;

std::size_t HashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
}  // namespace

// Gives the key's position in entries_, or entries_.size() when the key is absent; Find and Set
// both test for that.
std::size_t Value::IndexOf(std::string_view key) const {
    // The hash table stays empty until a map gets its ninth key.
    if (slots_.empty()) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return i;
        return entries_.size();
    }
    // The table size is a power of two, so the mask does the work of a remainder.
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = HashOf(key) & mask;; at = (at + 1) & mask) {
        const std::uint32_t slot = slots_[at];
        // A slot holds position + 1, which leaves 0 for "free". Reaching a free slot proves the
        // key absent, and the table is never more than half full, so the loop ends.
        if (slot == 0) return entries_.size();
        if (entries_[slot - 1].first == key) return slot - 1;
    }
}

// Needs a key that is not yet in the table and at least one free slot, or the search for a place
// would not end. Set and Reindex see to both.
void Value::IndexEntry(std::size_t position) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = HashOf(entries_[position].first) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = static_cast<std::uint32_t>(position + 1);
}

// Rebuilds the table at no less than twice the entry count: 9 entries get 32 slots, which serve up
// to 16 entries, and the seventeenth makes it 64.
void Value::Reindex() {
    std::size_t size = 16;
    while (size < entries_.size() * 2) size *= 2;
    slots_.assign(size, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) IndexEntry(i);
}

// Null both for a missing key and for a node that is not a map. The pointer leads into entries_,
// not to a copy.
const Value* Value::Find(std::string_view key) const {
    if (kind_ != Kind::Map) return nullptr;
    const std::size_t at = IndexOf(key);
    return at < entries_.size() ? &entries_[at].second : nullptr;
}

const Value& Value::At(std::string_view key) const {
    if (auto* v = Find(key)) return *v;
    // The error carries the mark of this map, since the missing field has no place of its own.
    Fail(key, "missing field");
}

void Value::Set(std::string key, Value v) {
    if (kind_ == Kind::Null) kind_ = Kind::Map;
    // A repeated key replaces the value and keeps its first position, so entries stay in the order
    // in which keys first came.
    if (const std::size_t at = IndexOf(key); at < entries_.size()) {
        entries_[at].second = std::move(v);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(v));
    if (entries_.size() <= kScannedKeys) return;
    // The new entry is already counted here, so the table grows before it would be more than half
    // full; Reindex covers the new entry too.
    if (entries_.size() * 2 > slots_.size())
        Reindex();
    else
        IndexEntry(entries_.size() - 1);
}

// The four getters use the fallback for a missing key and for a null value. A value of the wrong
// kind still throws: with "n: abc", GetInt("n", 5) fails and does not give 5.
std::string Value::GetString(std::string_view key, std::string_view fallback) const {
    auto* v = Find(key);
    return v && !v->IsNull() ? v->Text(key) : std::string(fallback);
}
std::int64_t Value::GetInt(std::string_view key, std::int64_t fallback) const {
    auto* v = Find(key);
    return v && !v->IsNull() ? v->AsInt(key) : fallback;
}
double Value::GetDouble(std::string_view key, double fallback) const {
    auto* v = Find(key);
    return v && !v->IsNull() ? v->AsDouble(key) : fallback;
}
bool Value::GetBool(std::string_view key, bool fallback) const {
    auto* v = Find(key);
    return v && !v->IsNull() ? v->AsBool(key) : fallback;
}

namespace {

[[noreturn]] void FailTooDeep(const SourceMark& mark) {
    throw InputLimitError(
        mark, {}, "the document nests deeper than " + std::to_string(InputLimits::MaxDepth) + " lists and maps");
}

// Builds the tree of one document within the input limits.
class TreeBuilder {
public:
    // The name is put into a shared string once, and the mark of each node points to it.
    explicit TreeBuilder(const std::string& file) : file_(SourceMark(file).SharedFile()) {}

    // `depth`: the lists and maps around the node.
    Value FromYaml(const YAML::Node& n, int depth) {
        // The parser counts lines from 0 and gives a negative line where it has none; marks count
        // from 1 and use 0 for unknown.
        SourceMark mark{file_, n.Mark().line >= 0 ? n.Mark().line + 1 : 0};
        Count(mark);
        switch (n.Type()) {
            case YAML::NodeType::Scalar: return Value::Scalar(n.Scalar(), mark);
            case YAML::NodeType::Sequence: {
                // Checked before any child is visited, so the depth limit also bounds this
                // function's recursion.
                Enter(mark, depth);
                Value v = Value::List(mark);
                for (const auto& item : n) v.Push(FromYaml(item, depth + 1));
                return v;
            }
            case YAML::NodeType::Map: {
                Enter(mark, depth);
                Value v = Value::Map(mark);
                // Keys are taken as plain text and do not count as nodes. When a key comes twice,
                // the later value wins.
                for (const auto& kv : n) v.Set(kv.first.Scalar(), FromYaml(kv.second, depth + 1));
                return v;
            }
            // An empty document also ends here and becomes a null Value.
            default: return Value();
        }
    }

    Value FromJson(const nlohmann::json& j, int depth) {
        // The parsed JSON values carry no line, so errors found in them later name the file alone.
        SourceMark mark{file_, 0};
        Count(mark);
        if (j.is_object()) {
            Enter(mark, depth);
            Value v = Value::Map(mark);
            // The JSON library keeps an object's keys sorted, so these entries come in key order
            // and not in the order of the text.
            for (auto it = j.begin(); it != j.end(); ++it) v.Set(it.key(), FromJson(it.value(), depth + 1));
            return v;
        }
        if (j.is_array()) {
            Enter(mark, depth);
            Value v = Value::List(mark);
            for (auto& item : j) v.Push(FromJson(item, depth + 1));
            return v;
        }
        if (j.is_null()) return Value();
        if (j.is_string()) return Value::Scalar(j.get<std::string>(), mark);
        // Numbers and booleans go back to text, as YAML scalars are: 2.0 becomes "2.0", which
        // AsInt reads as 2. Strings are taken out above because dump would put quotes around them.
        return Value::Scalar(j.dump(), mark);
    }

private:
    // A list or map inside `depth` others. A YAML alias inside what it names (&a [*a]) nests
    // without end and stops here too.
    static void Enter(const SourceMark& mark, int depth) {
        // The outermost list or map has depth 0, so 128 levels pass and the 129th fails, just
        // where JsonLineTooDeep draws the line.
        if (depth >= InputLimits::MaxDepth) FailTooDeep(mark);
    }
    void Count(const SourceMark& mark) {
        // Counted over the whole document, since each parse has one builder; the check comes
        // before the node is built.
        if (++nodes_ > InputLimits::MaxNodes)
            throw InputLimitError(mark, {},
                                  "the document builds more than " + std::to_string(InputLimits::MaxNodes) +
                                      " nodes (aliases count at every use)");
    }

    std::shared_ptr<const std::string> file_;  // one for the whole document
    std::size_t nodes_ = 0;
};

}  // namespace

Value ParseYaml(std::string_view text, const std::string& fileName) {
    try {
        // Limit errors from the builder are not YAML exceptions and pass through the handler below
        // unchanged.
        return TreeBuilder(fileName).FromYaml(YAML::Load(std::string(text)), 0);
    } catch (const YAML::Exception& e) {
        throw DataError(SourceMark{fileName, e.mark.line >= 0 ? e.mark.line + 1 : 0}, {}, e.msg);
    }
}

Value LoadYamlFile(const std::string& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    // Errors name the file by displayName where one is given, while the file is opened by path.
    const std::string& name = displayName.empty() ? path : displayName;
    if (!in) throw DataError(SourceMark{name, 0}, {}, "cannot open file");
    std::ostringstream ss;
    // Reads the whole file at once; an empty file gives empty text and so a null Value.
    ss << in.rdbuf();
    return ParseYaml(ss.str(), name);
}

Value ParseJson(std::string_view text, const std::string& fileName) {
    // Refused before parsing, so no tree of that depth is ever built.
    if (const int line = InputLimits::JsonLineTooDeep(text)) FailTooDeep(SourceMark{fileName, line});
    try {
        return TreeBuilder(fileName).FromJson(nlohmann::json::parse(text), 0);
    } catch (const nlohmann::json::exception& e) {
        // The line stays 0 because the library's own message already gives the position of a
        // syntax error.
        throw DataError(SourceMark{fileName, 0}, {}, e.what());
    }
}

}  // namespace Engine
