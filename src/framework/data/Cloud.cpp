/*
 * Decides by extension and name which files of the save folder an archive takes and which ones a
 * restore replaces. Both decisions ask IsExcluded about ".json" files, so one that is not uploaded
 * is not removed by a restore either.
 */
#include "framework/data/Cloud.h"

#include <algorithm>
#include <system_error>

#include "platform/engine/Preferences.h"

namespace Pebblefen::Framework::Data {

namespace fs = std::filesystem;

bool Cloud::IsExcluded(std::string_view fileName) {
    // Compared as a whole name, while the substrings below match anywhere in it.
    if (fileName == Engine::Preferences::FileName) return true;
    return std::any_of(ExcludedJsonFileSubstrings.begin(), ExcludedJsonFileSubstrings.end(),
                       [&](std::string_view part) { return fileName.find(part) != std::string_view::npos; });
}

std::vector<fs::path> Cloud::ArchiveFiles(const fs::path& saveFolder) {
    std::vector<fs::path> json, version, backup;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(saveFolder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        // Only the last extension counts: "a.json.backup" is a ".backup" file, and "a.json.tmp"
        // falls into no group.
        if (ext == ".json" && !IsExcluded(name))
            json.push_back(entry.path());
        else if (ext == ".version")
            version.push_back(entry.path());
        else if (ext == ".backup" && !IsExcluded(name))
            backup.push_back(entry.path());
    }
    std::vector<fs::path> files;
    for (auto* group : {&json, &version, &backup}) {
        // The paths share one parent folder, so sorting them sorts by file name.
        std::sort(group->begin(), group->end());
        files.insert(files.end(), group->begin(), group->end());
    }
    return files;
}

bool Cloud::IsReplacedByRestore(const fs::path& file) {
    const std::string ext = file.extension().string();
    if (ext == ".json") return !IsExcluded(file.filename().string());
    return ext == ".backup" || ext == ".version";
}

}  // namespace Pebblefen::Framework::Data
