#pragma once
// What of the save folder goes into a cloud archive. The backend SDK keeps files of its own in
// the same folder; their names hold one of ExcludedJsonFileSubstrings, and such a ".json" or
// ".backup" file is never uploaded, nor is such a ".json" file ever deleted by a restore. The
// engine's key-value preferences ("preferences.json") sit there too and are neither uploaded
// nor replaced: they belong to this installation (its id, its sync point), not to the progress.
#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Pebblefen::Framework::Data {

class Cloud {
public:
    static constexpr std::array<std::string_view, 3> ExcludedJsonFileSubstrings = {
        "firebase_defaults", "firebase_activate", "PersistedInstallation"};

    // Whether the name holds one of the excluded substrings, or is the preferences' file.
    static bool IsExcluded(std::string_view fileName);

    // The archive's file list, from the top level of the save folder: every "*.json" file that
    // is not excluded, then every "*.version" file, then every "*.backup" file that is not
    // excluded; each group in name order (the engine's listing order is no order at all). ".tmp" files, archives and anything else stay out.
    static std::vector<std::filesystem::path> ArchiveFiles(const std::filesystem::path& saveFolder);

    // Whether a file of the save folder's top level is one of the save files a restore replaces:
    // "*.json" not excluded, any "*.backup", any "*.version".
    static bool IsReplacedByRestore(const std::filesystem::path& file);
};

}  // namespace Pebblefen::Framework::Data
