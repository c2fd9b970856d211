#pragma once
// One restorable cloud archive of the player: "latest.zip" or a snapshot, with when the store
// last wrote it and the metadata its uploader attached.
#include <map>
#include <string>

#include "platform/base/Clock.h"

namespace Pebblefen::Framework::Data {

struct CloudSaveCandidate {
    static constexpr const char* LatestFileName = "latest.zip";

    std::string FileName;
    Engine::UtcTime Updated{};
    std::map<std::string, std::string> Metadata;

    bool IsLatest() const { return FileName == LatestFileName; }
    // Hours from Updated to `now`, with fractions.
    double AgeHours(Engine::UtcTime now) const;
};

}  // namespace Pebblefen::Framework::Data
