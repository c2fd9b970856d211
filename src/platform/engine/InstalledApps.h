#pragma once
// The apps installed on the device, as this desktop plays it: a list of package names, set by
// the game (tests) or written by hand into the files folder, read afresh at every question so a
// change shows at once:
//
//   <data>/installed_apps.json
//   {"packages": ["com.example.otherapp"]}
//
// A missing file lists nothing; one that can't be read lists nothing and is reported once.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class AppFiles;

class InstalledApps {
public:
    static constexpr const char* FileName = "installed_apps.json";

    // `files` may be null: only the list set here counts.
    explicit InstalledApps(AppFiles* files);

    // The installed packages: the list set here, then the file's.
    std::vector<std::string> Packages() const;
    bool IsInstalled(const std::string& packageName) const;
    void SetPackages(std::vector<std::string> packages) { set_ = std::move(packages); }

private:
    std::optional<std::filesystem::path> file_;
    std::vector<std::string> set_;
    mutable bool reported_ = false;
};

}  // namespace Engine
