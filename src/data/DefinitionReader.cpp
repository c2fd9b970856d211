/*
 * Turns parsed data trees into typed values and gathers the problems found on the way. A
 * RecordReader wraps one mapping, hands out its values by key and remembers which keys were asked
 * for; the ReadValue overloads convert a value or fail at its source mark. A bad value stops the
 * read at once, while unknown keys become warnings when the reader is destroyed. Reference checks
 * are only stored in the shared LoadContext and wait for RunChecks, once the records they look at
 * exist.
 */
#include "data/DefinitionReader.h"

#include <cmath>

#include "data/DataFileSource.h"

namespace Pebblefen::Data {

Engine::Value ParseDefinitionFile(const IDataFileSource& files, const std::string& path) {
    Engine::Value tree = files.ReadTree(path);
    if (tree.IsNull()) return Engine::Value::Map(Engine::SourceMark{path, 1});
    return tree;
}

void LoadContext::Warn(const Engine::SourceMark& mark, std::string_view field, std::string_view problem) {
    // The error object is built only for its formatted text and is not thrown, so loading goes on.
    warnings_.push_back(Engine::DataError(mark, field, problem).what());
}

void LoadContext::Defer(const Engine::SourceMark& mark, std::string field, ReferenceCheck check) {
    deferred_.push_back({mark, std::move(field), std::move(check)});
}

// Runs the checks in the order they were deferred and collects each failure instead of stopping at
// the first.
std::vector<std::string> LoadContext::RunChecks(const DataLoader& loaded) const {
    std::vector<std::string> failures;
    for (const auto& d : deferred_) {
        std::string problem = d.check(loaded);
        if (!problem.empty()) failures.push_back(Engine::DataError(d.mark, d.field, problem).what());
    }
    return failures;
}

// Keeps a reference to `node`, which must outlive the reader. `used_` holds one flag per entry, at
// the same index as in Entries(); a null node gets none.
RecordReader::RecordReader(const Engine::Value& node, LoadContext& context, std::string recordName)
    : node_(node),
      context_(context),
      recordName_(std::move(recordName)),
      used_(node.IsMap() ? node.Entries().size() : 0, false),
      exceptionsAtStart_(std::uncaught_exceptions()) {
    if (!node.IsMap() && !node.IsNull()) node.Fail({}, "expected a mapping for " + recordName_);
}

// Compares exception counts instead of testing for any exception, so a reader created while
// another error unwinds still reports its unknown keys.
RecordReader::~RecordReader() {
    // Report keys that name no member, unless the record is being abandoned by an error.
    if (std::uncaught_exceptions() > exceptionsAtStart_) return;
    for (std::size_t i = 0; i < used_.size(); ++i) {
        if (used_[i]) continue;
        const auto& [key, value] = node_.Entries()[i];
        const Engine::SourceMark& mark = value.IsNull() ? node_.Mark() : value.Mark();
        context_.Warn(mark, key, "not a member of " + recordName_);
    }
}

const Engine::Value* RecordReader::Take(std::string_view key) {
    if (!node_.IsMap()) return nullptr;
    const auto& entries = node_.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first != key) continue;
        // Marked before the null test, so a member written as null keeps its default without being
        // reported as unknown.
        used_[i] = true;
        return entries[i].second.IsNull() ? nullptr : &entries[i].second;
    }
    return nullptr;
}

const Engine::Value& RecordReader::Require(std::string_view key) {
    if (const Engine::Value* v = Take(key)) return *v;
    Fail(key, "missing field (required in " + recordName_ + ")");
}

// Looks the key up with Find, which does not mark it as read: the member still needs its own Field
// or Take. The check runs long after this reader is gone, and vector elements are moved after
// reading, so it must capture what it needs by value.
void RecordReader::Check(std::string_view key, ReferenceCheck check) {
    const Engine::Value* v = node_.Find(key);
    const Engine::SourceMark& mark = v && !v->IsNull() ? v->Mark() : node_.Mark();
    context_.Defer(mark, std::string(key), std::move(check));
}

void RecordReader::Fail(std::string_view key, std::string_view problem) const {
    const Engine::Value* v = node_.Find(key);
    const Engine::SourceMark& mark = v && !v->IsNull() ? v->Mark() : node_.Mark();
    throw Engine::DataError(mark, key, problem);
}

void ReadValue(const Engine::Value& v, std::string_view field, std::string& out, LoadContext&) { out = v.Text(field); }

void ReadValue(const Engine::Value& v, std::string_view field, int& out, LoadContext&) {
    std::int64_t n = v.AsInt(field);
    // Both limits are accepted: 2147483647 passes and 2147483648 fails, where the cast below would
    // otherwise change the value.
    if (n < INT32_MIN || n > INT32_MAX) v.Fail(field, "whole number out of range: " + v.Text(field));
    out = static_cast<int>(n);
}

void ReadValue(const Engine::Value& v, std::string_view field, unsigned& out, LoadContext&) {
    std::int64_t n = v.AsInt(field);
    if (n < 0 || n > UINT32_MAX) v.Fail(field, "expected a whole number from 0, found '" + v.Text(field) + "'");
    out = static_cast<unsigned>(n);
}

void ReadValue(const Engine::Value& v, std::string_view field, std::int64_t& out, LoadContext&) {
    out = v.AsInt(field);
}

void ReadValue(const Engine::Value& v, std::string_view field, float& out, LoadContext&) {
    double d = v.AsDouble(field);
    if (!std::isfinite(d)) v.Fail(field, "expected a finite number, found '" + v.Text(field) + "'");
    out = static_cast<float>(d);
}

void ReadValue(const Engine::Value& v, std::string_view field, double& out, LoadContext&) {
    out = v.AsDouble(field);
    if (!std::isfinite(out)) v.Fail(field, "expected a finite number, found '" + v.Text(field) + "'");
}

void ReadValue(const Engine::Value& v, std::string_view field, bool& out, LoadContext&) { out = v.AsBool(field); }

namespace {
// The result holds from minCount to maxCount numbers, which lets callers index it without a check
// of their own.
std::vector<float> ReadFloats(const Engine::Value& v, std::string_view field, std::size_t minCount,
                              std::size_t maxCount, LoadContext& context) {
    if (!v.IsList()) v.Fail(field, "expected a list of " + std::to_string(minCount) + " numbers");
    if (v.Items().size() < minCount || v.Items().size() > maxCount)
        v.Fail(field, "expected " + std::to_string(minCount) +
                          (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, found " +
                          std::to_string(v.Items().size()));
    std::vector<float> out;
    for (const auto& item : v.Items()) {
        float f = 0;
        ReadValue(item, field, f, context);
        out.push_back(f);
    }
    return out;
}
}  // namespace

void ReadValue(const Engine::Value& v, std::string_view field, RgbaColor& out, LoadContext& context) {
    if (v.IsScalar()) {
        if (!ParseHexColor(v.Text(field), out))
            v.Fail(field, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found '" + v.Text(field) + "'");
        return;
    }
    auto f = ReadFloats(v, field, 3, 4, context);
    // Three numbers mean an opaque colour: [1, 0.5, 0] becomes {1, 0.5, 0, 1}.
    out = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
}

void ReadValue(const Engine::Value& v, std::string_view field, Float2& out, LoadContext& context) {
    auto f = ReadFloats(v, field, 2, 2, context);
    out = {f[0], f[1]};
}

void ReadValue(const Engine::Value& v, std::string_view field, Float3& out, LoadContext& context) {
    auto f = ReadFloats(v, field, 3, 3, context);
    out = {f[0], f[1], f[2]};
}

void ReadValue(const Engine::Value& v, std::string_view field, Float4& out, LoadContext& context) {
    auto f = ReadFloats(v, field, 4, 4, context);
    out = {f[0], f[1], f[2], f[3]};
}

void ReadValue(const Engine::Value& v, std::string_view field, Int3& out, LoadContext& context) {
    if (!v.IsList() || v.Items().size() != 3) v.Fail(field, "expected a list of 3 whole numbers");
    int c[3];
    // Read as int, not through ReadFloats, because a float cannot hold every whole number above
    // 16777216 exactly.
    for (int i = 0; i < 3; ++i) ReadValue(v.Items()[i], field, c[i], context);
    out = {c[0], c[1], c[2]};
}

// No RecordReader looks into the copied subtree here, so its unknown keys are not reported at this
// point.
void ReadValue(const Engine::Value& v, std::string_view, Engine::Value& out, LoadContext&) { out = v; }

bool ReadKey(std::string_view text, std::string& out) {
    out = std::string(text);
    return true;
}

bool ReadKey(std::string_view text, int& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be consumed: "12" is a key, while "12a" stops at the letter and fails.
    // Empty text and numbers too large for an int fail through `ec`.
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace Pebblefen::Data
