/*
 * Loads a flat JSON object into a sorted map of typed values, serves reads from that map and
 * writes it back as a whole. The setters go through Put, which marks the map as changed only when
 * a value really differs. Save acts on that mark and clears it after a successful write, and the
 * destructor saves if the mark is still set.
 */
#include "platform/engine/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"

namespace Engine {

namespace {

// Gives null both for a missing key and for a value of another kind, which is how the getters come
// to their fallback. The pointer is valid only while the entry stays unchanged. The transparent
// comparator lets a string_view be looked up without building a string.
template <class T>
const T* As(const std::map<std::string, std::variant<int, float, std::string>, std::less<>>& values,
            std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
    // Loaded: a temporary file still beside it is what a save cut short left.
    RemoveStaleTemporary(file_);
}

Preferences::Preferences(const AppFiles& files) : Preferences(files.Resolve(FileName)) {}

Preferences::~Preferences() {
    if (dirty_) Guarded("Preferences: saving on close", [this] { Save(); });
}

void Preferences::Load() {
    values_.clear();
    // Cleared before the early returns below, so a file that could not be read is not overwritten
    // on close unless something has been changed since.
    dirty_ = false;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    // A file of an older version may be readable by others.
    RestrictToOwner(file_);

    std::string text;
    try {
        text = ReadWholeFile(file_);
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences: can't read '") + file_.string() + "' (" + e.what() +
                   "); starting with empty preferences");
        return;
    }
    // Parsing without exceptions yields a discarded value for broken text, so one test covers both
    // that and valid JSON that is not an object.
    auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("Preferences: '" + file_.string() +
                   "' is torn or not a JSON object; starting with empty preferences");
        return;
    }
    int skipped = 0;
    for (auto& [key, value] : doc.items()) {
        if (value.is_number_integer()) {
            // Read in 64 bits first so the range can be tested: 3000000000 exceeds the int maximum
            // of 2147483647 and is skipped rather than cut down to some other number.
            auto n = value.get<std::int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            values_.emplace(key, static_cast<int>(n));
        } else if (value.is_number_float()) {
            values_.emplace(key, static_cast<float>(value.get<double>()));
        } else if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
        } else {
            ++skipped;
        }
    }
    if (skipped > 0)
        Log::Warning("Preferences: skipped " + std::to_string(skipped) + " value(s) of an unknown kind in '" +
                     file_.string() + "'");
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const int* v = As<int>(values_, key);
    return v ? *v : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const float* v = As<float>(values_, key);
    return v ? *v : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* v = As<std::string>(values_, key);
    return v ? *v : std::string(fallback);
}

// The comparison covers the kind as well as the value: replacing int 1 with float 1.0 counts as a
// change, while setting int 1 again does not and causes no write.
void Preferences::Put(std::string_view key, Stored value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
        dirty_ = true;
    } else if (it->second != value) {
        it->second = std::move(value);
        dirty_ = true;
    }
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void Preferences::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

// Clearing an already empty map is not a change, so it leads to no write.
void Preferences::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// Writes the complete map, not just the changed keys. Entries that Load skipped are not in the map
// and so are not carried over.
bool Preferences::Save() {
    if (!dirty_) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = static_cast<double>(*f);
        else
            doc[key] = std::get<std::string>(value);
    }
    try {
        // Replacement characters instead of a throw for strings that are not valid UTF-8.
        WriteOwnerOnlyFile(file_, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences: can't save '") + file_.string() + "': " + e.what());
        return false;
    }
    // Reached only after the write has succeeded; after a failure the mark stays set and a later
    // Save tries again.
    dirty_ = false;
    return true;
}

}  // namespace Engine
