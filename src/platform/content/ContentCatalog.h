#pragma once
// A content catalog: which file serves each content address, what kind of asset it is, the
// groups it belongs to, and where downloadable content lives.
//
//   version: 3
//   remote:                                   # optional: downloadable content and newer catalogs
//     baseUrl: "{Bootstrap.CdnBaseUrl}/content"  # {Name}: a run-time property, read when used
//     catalog: catalog.yaml                   # the newest catalog, relative to baseUrl (or a full URL)
//   entries:
//     CdnConfig: Config/CdnConfig.yaml        # address: path (kind from the folder or extension)
//     UIStrings/en: {path: Text/UIStrings/en.yaml, type: text, groups: [UIStrings, Preload]}
//     GameData: {path: Data/GameData.yaml, groups: [Preload], remote: true, size: 20480, hash: 9f2c}
//   packages:                                 # optional: a group fetched as one zip archive
//     Preload: {zip: Preload.zip, size: 81920}
//
// Paths are relative to the content folder (shipped entries) or to the remote base (entries with
// `remote: true`, the default in a downloaded catalog); ".." and absolute paths are refused.
// A downloaded copy is kept as long as its stamp holds: the entry's hash, else the version of
// the catalog that listed it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/base/Value.h"

namespace Engine {

enum class ContentType : std::uint8_t { Scene, Template, Data, Text, Texture, Audio, Font, File };

// "scene", "template", "data", "text", "texture", "audio", "font", "file"
const char* ToString(ContentType type);
std::optional<ContentType> ParseContentType(std::string_view text);
// The kind a path implies: Scenes/ and Templates/ folders, else the extension.
ContentType ContentTypeOfPath(std::string_view path);

struct ContentEntry {
    std::string address;
    std::string path;
    ContentType type = ContentType::File;
    std::vector<std::string> groups;
    bool remote = false;
    std::uint64_t size = 0;  // bytes; 0 when not given
    std::string stamp;
    // The address's last segment without extension: scenes load by it too ("Bootstrap").
    std::string Name() const;
    bool InGroup(std::string_view group) const;
};

struct ContentPackage {
    std::string group;
    std::string zip;
    std::uint64_t size = 0;
};

struct RemoteLocation {
    std::string baseUrl;
    std::string catalog;
    bool IsSet() const { return !baseUrl.empty() || !catalog.empty(); }
};

class ContentCatalog {
public:
    // Throws DataError naming file, line and field for anything that does not fit the format.
    static ContentCatalog Parse(const Value& doc, bool remoteByDefault);
    // JSON when the name ends in ".json", YAML otherwise.
    static ContentCatalog ParseText(std::string_view text, const std::string& displayName, bool remoteByDefault);
    static ContentCatalog LoadFile(const std::filesystem::path& file, const std::string& displayName,
                                   bool remoteByDefault);

    const std::string& Version() const { return version_; }
    const RemoteLocation& Remote() const { return remote_; }
    const std::vector<ContentEntry>& Entries() const { return entries_; }
    const ContentEntry* Find(std::string_view address) const;
    const ContentPackage* PackageOf(std::string_view group) const;
    // In catalog order.
    std::vector<const ContentEntry*> InGroup(std::string_view group) const;

    // Adds the entry, or replaces the one with its address in place.
    void Add(ContentEntry entry);
    // The newer catalog's entries and packages replace or extend these; its version (and its
    // remote location, when it names one) become this catalog's.
    void Overlay(const ContentCatalog& newer);

    // Dotted versions compared part by part, numerically where both parts are numbers:
    // "1.10" > "1.9", "2" > "1.9.9", "1.0" == "1". Negative, zero or positive.
    static int CompareVersions(std::string_view a, std::string_view b);

private:
    std::string version_ = "0";
    RemoteLocation remote_;
    std::vector<ContentEntry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<ContentPackage> packages_;
};

}  // namespace Engine
