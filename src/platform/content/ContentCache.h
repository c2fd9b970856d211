#pragma once
// Downloaded content on disk: one file per entry under the cache folder, at the entry's own
// path, and an index of the stamp each file was downloaded for. A file whose stamp no longer
// matches its entry (a newer catalog changed it) counts as missing and is fetched again.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentCatalog.h"

namespace Engine {

class ContentCache {
public:
    static constexpr const char* IndexFileName = "index.json";

    // Reads the index; a damaged one is dropped with a warning (its files are fetched again).
    // The temporary files of writes a kill cut short (the index's, a file's) are removed.
    explicit ContentCache(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path PathFor(const ContentEntry& entry) const;
    bool Has(const ContentEntry& entry) const;

    // Records that the entry's file is in place for its stamp.
    void Commit(const ContentEntry& entry);
    // Writes the entry's file (crash-safely) and commits it.
    void Store(const ContentEntry& entry, std::string_view bytes);
    // Writes the index if it changed. Throws std::system_error when it can't.
    void SaveIndex();
    // Deletes every downloaded file and the index.
    void Clear();

    // Unpacks the wanted entries from a zip archive into the cache. The archive only supplies
    // bytes: the files written are the catalog's entries, so names inside the archive can't
    // place files anywhere else. A member's size must agree with the catalog's (where it names
    // one) and be at most InputLimits::MaxPackageMemberBytes; it is then read in chunks and no
    // further than one chunk past that size, so memory grows with what the archive holds, never
    // with what it claims. Throws ContentError for a missing member, a size that does not match
    // the catalog or is past the cap, or bytes that do not match the member's own claim.
    void ExtractZip(const std::filesystem::path& archive, const std::string& archiveName,
                    const std::vector<ContentEntry>& wanted);

private:
    void ReadIndex();
    void RemoveStaleTemporaries();

    std::filesystem::path folder_;
    std::map<std::string, std::string> stamps_;  // path -> stamp
    bool dirty_ = false;
};

}  // namespace Engine
