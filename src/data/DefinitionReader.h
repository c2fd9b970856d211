#pragma once
// Reading definition records from data trees (loader internals; included by the record .cpp
// files only). A record's mapping keys are its member names exactly as spelled; enumeration
// values are member names. A bad value fails with file, line and field; a key that names no
// member is reported as a diagnostic. References between records are checked after everything
// is built (LoadContext::Defer), so a check may look at any record of the load.
#include <charconv>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/DataTypes.h"
#include "data/OrderedMap.h"
#include "platform/base/TypeName.h"
#include "platform/base/Value.h"

namespace Pebblefen::Data {

class DataLoader;
class IDataFileSource;

// Reads and parses one definition file. An empty file reads as an empty mapping that still
// carries the file's name, so a missing member is reported against the file.
Engine::Value ParseDefinitionFile(const IDataFileSource& files, const std::string& path);

// A problem text, or empty when the reference holds.
using ReferenceCheck = std::function<std::string(const DataLoader&)>;

class LoadContext {
public:
    void Warn(const Engine::SourceMark& mark, std::string_view field, std::string_view problem);
    void Defer(const Engine::SourceMark& mark, std::string field, ReferenceCheck check);

    const std::vector<std::string>& Warnings() const { return warnings_; }
    // Runs every deferred check; returns the failures as "file:line: field 'x': problem".
    std::vector<std::string> RunChecks(const DataLoader& loaded) const;

private:
    struct Deferred {
        Engine::SourceMark mark;
        std::string field;
        ReferenceCheck check;
    };
    std::vector<std::string> warnings_;
    std::vector<Deferred> deferred_;
};

class RecordReader {
public:
    // `node` must be a mapping (a null node reads as an empty one).
    RecordReader(const Engine::Value& node, LoadContext& context, std::string recordName);
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    const Engine::Value& Node() const { return node_; }
    LoadContext& Context() const { return context_; }
    const std::string& RecordName() const { return recordName_; }

    // The value under `key`, marked as read; null when absent or written as null.
    const Engine::Value* Take(std::string_view key);
    // Throws "missing field" when absent.
    const Engine::Value& Require(std::string_view key);
    // A member the content carries and no operation reads.
    void Carried(std::string_view key) { Take(key); }

    // Reads `key` into `out` when present; true when it was.
    template <class T>
    bool Field(std::string_view key, T& out);
    template <class T>
    void Required(std::string_view key, T& out);

    // A reference check anchored at `key` (at the record itself when the key is absent).
    void Check(std::string_view key, ReferenceCheck check);
    // Fails at `key` (or the record) with a problem.
    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

private:
    const Engine::Value& node_;
    LoadContext& context_;
    std::string recordName_;
    std::vector<bool> used_;
    int exceptionsAtStart_;
};

// --- Scalars -------------------------------------------------------------------------------
void ReadValue(const Engine::Value& v, std::string_view field, std::string& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, int& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, unsigned& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, std::int64_t& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, float& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, double& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, bool& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, RgbaColor& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, Float2& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, Float3& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, Float4& out, LoadContext&);
void ReadValue(const Engine::Value& v, std::string_view field, Int3& out, LoadContext&);
// Keeps the subtree as it is, for records whose owner reads the rest itself.
void ReadValue(const Engine::Value& v, std::string_view field, Engine::Value& out, LoadContext&);

// Enumerations are written by member name; each provides TryParse and EnumTypeName.
template <class E>
    requires std::is_enum_v<E>
void ReadValue(const Engine::Value& v, std::string_view field, E& out, LoadContext&) {
    const std::string& text = v.Text(field);
    if (!TryParse(text, out))
        v.Fail(field, std::string("expected a ") + EnumTypeName(out) + " name, found '" + text + "'");
}

// --- Records: each record type has `void Read(RecordReader&, T&)` (DefinitionReaders.h) ---------
template <class T>
concept ReadableRecord = requires(RecordReader& r, T& t) {
    Read(r, t);
};

template <ReadableRecord T>
void ReadValue(const Engine::Value& v, std::string_view, T& out, LoadContext& context) {
    RecordReader reader(v, context, Engine::TypeName<T>());
    Read(reader, out);
}

// --- Containers ------------------------------------------------------------------------------
template <class T>
void ReadValue(const Engine::Value& v, std::string_view field, std::vector<T>& out, LoadContext& context) {
    if (!v.IsList()) v.Fail(field, "expected a list");
    out.clear();
    out.reserve(v.Items().size());
    for (const auto& item : v.Items()) {
        // An empty entry carries no line of its own, so it is reported at the list.
        if (item.IsNull()) v.Fail(field, "the list has an empty entry");
        T element{};
        ReadValue(item, field, element, context);
        out.push_back(std::move(element));
    }
}

template <class T>
void ReadValue(const Engine::Value& v, std::string_view field, std::optional<T>& out, LoadContext& context) {
    // Read into a value of its own: clang does not see a nested type with member initializers
    // as default-constructible inside its enclosing class, which optional::emplace() asks.
    T value{};
    ReadValue(v, field, value, context);
    out = std::move(value);
}

bool ReadKey(std::string_view text, std::string& out);
bool ReadKey(std::string_view text, int& out);
template <class E>
    requires std::is_enum_v<E>
bool ReadKey(std::string_view text, E& out) { return TryParse(text, out); }

template <class K, class V>
void ReadValue(const Engine::Value& v, std::string_view field, OrderedMap<K, V>& out, LoadContext& context) {
    if (!v.IsMap()) v.Fail(field, "expected a mapping");
    out = {};
    for (const auto& [keyText, item] : v.Entries()) {
        K key{};
        if (!ReadKey(keyText, key)) item.Fail(field, "'" + keyText + "' is not a valid key here");
        V element{};
        if (!item.IsNull()) ReadValue(item, keyText, element, context);
        out.Insert(std::move(key), std::move(element));
    }
}

// --- RecordReader templates --------------------------------------------------------------------
template <class T>
bool RecordReader::Field(std::string_view key, T& out) {
    const Engine::Value* v = Take(key);
    if (!v) return false;
    ReadValue(*v, key, out, context_);
    return true;
}

template <class T>
void RecordReader::Required(std::string_view key, T& out) {
    const Engine::Value& v = Require(key);
    ReadValue(v, key, out, context_);
}

}  // namespace Pebblefen::Data
