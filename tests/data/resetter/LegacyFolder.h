#pragma once
// A save folder for the legacy reset's tests: the old-layout fixture copied into a temporary
// folder, and small helpers to look at what the reset left.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace LegacyTest {

namespace fs = std::filesystem;

inline const fs::path& Fixture() {
    static const fs::path path = fs::path(PF_FIXTURE_DIR) / "legacy-save";
    return path;
}

inline void CopyFixture(const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(Fixture()))
        fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

inline void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names of the folder's top-level files.
inline std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) names.insert(entry.path().filename().string());
    return names;
}

inline std::set<std::string> FixtureSaveNames() {
    std::set<std::string> names;
    for (const auto& name : Names(Fixture()))
        if (fs::path(name).extension() == ".json") names.insert(name);
    return names;
}

inline nlohmann::json State(const fs::path& folder) {
    return nlohmann::json::parse(Read(folder / "DataResetterState.json"));
}

}  // namespace LegacyTest
