#pragma once
// A small document tree read from data files (YAML or JSON). Scalars stay text until a reader
// asks for a type, so a bad value can be reported with its file and line and the field name.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Where a value was read. The file name is held once per file and shared by all its nodes, so a
// tree of thousands of nodes neither copies it into each of them nor with each copy of the tree.
class SourceMark {
public:
    SourceMark() = default;
    SourceMark(std::string file, int atLine = 0);
    SourceMark(std::shared_ptr<const std::string> file, int atLine) : file_(std::move(file)), line(atLine) {}

    // "" when unknown.
    const std::string& File() const;
    const std::shared_ptr<const std::string>& SharedFile() const { return file_; }
    std::string ToString() const;

private:
    std::shared_ptr<const std::string> file_;

public:
    int line = 0;  // 1-based; 0 when unknown
};

// Thrown when data does not fit what reads it: "Scenes/Boot.yaml:12: field 'size': expected a number".
class DataError : public std::runtime_error {
public:
    DataError(const SourceMark& mark, std::string_view field, std::string_view problem);
    const std::string& Field() const { return field_; }

private:
    std::string field_;
};

// A document past one of the input limits (InputLimits.h): "Remote/catalog.yaml:3: the document
// builds more than 250000 nodes (aliases count at every use)".
class InputLimitError : public DataError {
public:
    using DataError::DataError;
};

class Value {
public:
    enum class Kind : std::uint8_t { Null, Scalar, List, Map };
    using Entry = std::pair<std::string, Value>;

    Value() = default;
    static Value Scalar(std::string text, SourceMark mark = {});
    static Value List(SourceMark mark = {});
    static Value Map(SourceMark mark = {});

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsScalar() const { return kind_ == Kind::Scalar; }
    bool IsList() const { return kind_ == Kind::List; }
    bool IsMap() const { return kind_ == Kind::Map; }
    const SourceMark& Mark() const { return mark_; }

    // Scalars. `field` names the field in an error.
    const std::string& Text(std::string_view field = {}) const;
    std::int64_t AsInt(std::string_view field = {}) const;
    double AsDouble(std::string_view field = {}) const;
    float AsFloat(std::string_view field = {}) const { return static_cast<float>(AsDouble(field)); }
    bool AsBool(std::string_view field = {}) const;

    // Lists.
    const std::vector<Value>& Items() const { return items_; }
    void Push(Value v);
    std::size_t Size() const { return kind_ == Kind::Map ? entries_.size() : items_.size(); }

    // Maps keep their order; a key is found without a scan of the others, so a map of n keys
    // is built in time linear in n.
    const std::vector<Entry>& Entries() const { return entries_; }
    const Value* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // Throws DataError "missing field" when absent.
    const Value& At(std::string_view key) const;
    void Set(std::string key, Value v);

    // Typed lookups with a default for absent keys.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0.0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

private:
    // The position of the key in entries_, or entries_.size().
    std::size_t IndexOf(std::string_view key) const;
    void IndexEntry(std::size_t position);
    void Reindex();

    Kind kind_ = Kind::Null;
    std::string text_;
    std::vector<Value> items_;
    std::vector<Entry> entries_;
    // Maps past a few keys: an open-addressing table of positions in entries_ plus one (0 is a
    // free slot), its size a power of two at least twice the number of keys. Positions stay
    // valid when the value is copied or moved, so the defaults do.
    std::vector<std::uint32_t> slots_;
    SourceMark mark_;
};

// Parsing. Errors are DataError with the file name and line; a document past the input limits
// (nesting deeper than InputLimits::MaxDepth, more than InputLimits::MaxNodes nodes) is an
// InputLimitError.
Value ParseYaml(std::string_view text, const std::string& fileName);
Value LoadYamlFile(const std::string& path, const std::string& displayName = {});
Value ParseJson(std::string_view text, const std::string& fileName);

}  // namespace Engine
