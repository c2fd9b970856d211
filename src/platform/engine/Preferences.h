#pragma once
// Key-value preferences: small settings and markers (the last user id, a flag that a check is
// running) kept in one JSON file in the app's files folder.
//
// Each key holds one int, float or string; setting a key with another kind replaces it, and a
// read of the wrong kind gives the fallback. Changes live in memory until Save; the file is
// written crash-safely (a temporary file renamed over the old one) and only for the account
// running the game (0600 in a 0700 folder, WriteOwnerOnlyFile), and preferences that are
// still unsaved when the object goes away are saved then. A torn or unreadable file loads as
// empty preferences with one error logged; the next Save replaces it. A temporary file that a
// save cut short left beside the file is removed once the file has loaded.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class AppFiles;

class Preferences {
public:
    static constexpr const char* FileName = "preferences.json";

    // Loads `file` at once (missing: empty preferences).
    explicit Preferences(std::filesystem::path file);
    // The app's preferences: FileName in the files folder.
    explicit Preferences(const AppFiles& files);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last save. False (one error logged)
    // when the write failed; the changes stay pending for the next Save.
    bool Save();
    bool HasUnsavedChanges() const { return dirty_; }
    const std::filesystem::path& File() const { return file_; }

private:
    using Stored = std::variant<int, float, std::string>;
    void Load();
    void Put(std::string_view key, Stored value);

    std::filesystem::path file_;
    std::map<std::string, Stored, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace Engine
