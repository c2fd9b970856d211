/*
 * Answers which packages count as installed by joining a list held in memory with one parsed from
 * a JSON file at each question. The constructor settles the path once, Packages does the reading,
 * and IsInstalled searches its result.
 */
#include "platform/engine/InstalledApps.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"

namespace Engine {

InstalledApps::InstalledApps(AppFiles* files) {
    if (files) file_ = files->Resolve(FileName);
}

std::vector<std::string> InstalledApps::Packages() const {
    std::vector<std::string> out = set_;
    if (!file_) return out;
    std::ifstream in(*file_, std::ios::binary);
    if (!in) return out;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const auto doc = nlohmann::json::parse(text.str());
        // A missing "packages" key throws here and is reported like a parse error; entries that
        // are not strings are passed over.
        for (const auto& p : doc.at("packages"))
            if (p.is_string()) out.push_back(p.get<std::string>());
    } catch (const std::exception& e) {
        if (!reported_) Log::Warning(std::string("[InstalledApps] ") + FileName + " can't be read: " + e.what());
        reported_ = true;
    }
    return out;
}

bool InstalledApps::IsInstalled(const std::string& packageName) const {
    const auto packages = Packages();
    return std::find(packages.begin(), packages.end(), packageName) != packages.end();
}

}  // namespace Engine
