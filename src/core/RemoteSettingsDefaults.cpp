/*
 * Turns the YAML table of defaults into an ordered list of entries plus an index by key. The
 * public constructor goes through LoadFile to Parse, which checks each line, converts its default
 * with ReadDefault and appends the result with Add. Errors are reported through Value::Fail, and
 * the code relies on that call not returning: the statements after it use values that the failed
 * test has ruled out. Once Parse is done, the table is only read.
 */
#include "core/RemoteSettingsDefaults.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "platform/base/Value.h"
#include "platform/content/ContentSystem.h"

namespace Pebblefen::Core {

namespace {

// Matches the exact words ToString gives for the kinds, so the file's spelling and the error texts
// elsewhere share one source.
std::optional<SettingType> ParseKind(std::string_view word) {
    for (auto t : {SettingType::Bool, SettingType::Int, SettingType::Float, SettingType::Double, SettingType::String})
        if (word == ToString(t)) return t;
    return std::nullopt;
}

// Succeeds only if the whole text is used up: as a whole number, "+3" passes, while "3.5" stops at
// the point and "3 " at the space, and both fail.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, out);
    return !text.empty() && ec == std::errc() && end == last;
}

// Here kind is how the default is stored, which may differ from how the key is read. Text is
// matched strictly, so "True" is not a bool.
SettingValue ReadDefault(const Engine::Value& v, SettingType kind, const std::string& field) {
    const std::string& text = v.Text(field);
    switch (kind) {
        case SettingType::Bool:
            if (text == "true") return true;
            if (text == "false") return false;
            v.Fail(field, "expected true or false, found '" + text + "'");
        case SettingType::Int: {
            std::int64_t n = 0;
            // Parsed as 64 bits and then held to the 32-bit range: 2147483647 passes and
            // 2147483648 fails.
            if (!ParseNumber(text, n) || n < std::numeric_limits<std::int32_t>::min() ||
                n > std::numeric_limits<std::int32_t>::max())
                v.Fail(field, "expected a 32-bit whole number, found '" + text + "'");
            return static_cast<std::int32_t>(n);
        }
        case SettingType::Float: {
            float f = 0;
            if (!ParseNumber(text, f)) v.Fail(field, "expected a number, found '" + text + "'");
            return f;
        }
        case SettingType::Double: {
            double d = 0;
            if (!ParseNumber(text, d)) v.Fail(field, "expected a number, found '" + text + "'");
            return d;
        }
        case SettingType::String: return text;
    }
    v.Fail(field, "unknown kind");
}

}  // namespace

// The content system is needed only to find the file and is not kept. A table that fails to parse
// yields no object at all.
RemoteSettingsDefaults::RemoteSettingsDefaults(std::shared_ptr<Engine::ContentSystem> content)
    : RemoteSettingsDefaults(LoadFile(content->ContentRoot() / kPath, kPath)) {}

RemoteSettingsDefaults RemoteSettingsDefaults::LoadFile(const std::filesystem::path& file,
                                                        const std::string& displayName) {
    return Parse(Engine::LoadYamlFile(file.string(), displayName));
}

RemoteSettingsDefaults RemoteSettingsDefaults::Parse(const Engine::Value& doc) {
    if (!doc.IsMap()) doc.Fail({}, "expected key: {type, default} lines");
    RemoteSettingsDefaults out;
    for (const auto& [key, line] : doc.Entries()) {
        if (!line.IsMap()) line.Fail(key, "expected {type: ..., default: ...}");
        // Runs before the fields are used, so a misspelt "default" is reported instead of passing
        // as a key without a default.
        for (const auto& [field, value] : line.Entries())
            if (field != "type" && field != "default" && field != "stored")
                value.Fail(key + "." + field, "unknown field (expected type, default, stored)");

        Entry entry{key, SettingType::String, std::nullopt};
        const auto& typeValue = line.At("type");
        const auto& typeWord = typeValue.Text(key + ".type");
        auto type = ParseKind(typeWord);
        // Double is refused here but accepted under "stored", because no key is read as a double.
        if (!type || *type == SettingType::Double)
            typeValue.Fail(key + ".type", "expected bool, int, float or string, found '" + typeWord + "'");
        entry.type = *type;

        // Without a "stored" field the default has the kind it is read as. With type float and
        // stored double, 0.05 is held as a double while entry.type stays Float.
        SettingType stored = entry.type;
        if (const auto* s = line.Find("stored")) {
            auto kind = ParseKind(s->Text(key + ".stored"));
            if (!kind)
                s->Fail(key + ".stored", "expected bool, int, float, double or string, found '" + s->Text() + "'");
            stored = *kind;
        }
        // An explicit null counts as no default, and then a "stored" field is an error, as it
        // would describe nothing.
        if (const auto* d = line.Find("default"); d && !d->IsNull())
            entry.value = ReadDefault(*d, stored, key + ".default");
        else if (line.Find("stored"))
            line.Fail(key + ".stored", "a key without a default has no stored kind");
        out.Add(std::move(entry));
    }
    return out;
}

void RemoteSettingsDefaults::Add(Entry entry) {
    // Must precede the push_back: size() is the position the entry is about to take, and its key
    // is still intact. Positions are stored because growth of the vector would invalidate
    // pointers.
    index_.emplace(entry.key, entries_.size());
    entries_.push_back(std::move(entry));
}

// Returns null for an unknown key. A key without a default is found too, unlike in Keys(), so test
// the entry's value before using it.
const RemoteSettingsDefaults::Entry* RemoteSettingsDefaults::Find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second];
}

std::vector<std::string> RemoteSettingsDefaults::Keys() const {
    std::vector<std::string> keys;
    for (const auto& e : entries_)
        if (e.value) keys.push_back(e.key);
    return keys;
}

}  // namespace Pebblefen::Core
