#pragma once
// The content system: every asset the game loads by content address, from the shipped content
// folder or, for downloadable content, from the cache it was downloaded into.
//
// Where the addresses come from:
//   - Scenes and templates need no catalog line. Every file under Scenes/ is a scene at address
//     "Scenes/<path without extension>" (and loads by its bare name, "Bootstrap"); every file
//     under Templates/ is a template at "Templates/<path without extension>".
//   - Everything else (data, text tables, textures, audio), group membership and downloadable
//     content is listed in the catalog, <content>/catalog.yaml (format in ContentCatalog.h). A
//     catalog line for a scene or template replaces the scanned entry, e.g. to put it in a group.
//   - A newer catalog fetched by UpdateCatalogs is kept in the cache and laid over the shipped
//     one from then on (also on later runs), until ClearCatalogCache.
//
// Downloads run as chains on the frame loop's scheduler, through WebRequests, so http(s):// and
// file:// remote locations both work. Locations may name run-time properties, "{Name}", read
// from their providers on first use and kept until ClearRuntimePropertyCache.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"
#include "platform/base/Value.h"
#include "platform/content/ContentCache.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentDownload.h"
#include "platform/content/ContentError.h"
#include "platform/engine/DecodeCache.h"

namespace Engine {

class AppFiles;
class SceneManager;
class WebRequests;

class ContentSystem {
public:
    using Source = std::function<Value(const std::string& nameOrAddress)>;
    static constexpr const char* CatalogFileName = "catalog.yaml";

    // `requests` may be null: shipped content then still loads, but nothing can be downloaded.
    ContentSystem(std::filesystem::path contentRoot, AppFiles& files, WebRequests* requests = nullptr);
    ~ContentSystem();
    ContentSystem(const ContentSystem&) = delete;
    ContentSystem& operator=(const ContentSystem&) = delete;

    // Reads the catalogs (again). Every other call initialises on first use; a broken shipped
    // catalog throws DataError naming file, line and field.
    void Initialize();
    const std::filesystem::path& ContentRoot() const { return root_; }
    const std::string& CatalogVersion();
    // The active catalog: shipped entries, scanned scenes and templates, and a newer kept catalog.
    const ContentCatalog& Catalog();

    // ---- Loading by address ----
    // The catalog knows the address (downloadable content counts, downloaded or not).
    bool Exists(std::string_view address);
    // The entry; ContentError "No content at address 'X'" when there is none.
    const ContentEntry& EntryOf(std::string_view address);
    // Where the file is now: the content folder, or the cache for downloaded content
    // (ContentError when it has not been downloaded).
    std::filesystem::path PathOf(std::string_view address);
    std::string LoadText(std::string_view address);
    // The file parsed (JSON for ".json", YAML otherwise); DataError names the file and line.
    Value LoadValue(std::string_view address);
    // Pictures and atlases decoded from content files, shared by every loader while held: each
    // file is read once for as long as what was decoded from it is in use.
    DecodeCache& Decoded() { return decoded_; }
    // Addresses of a group's entries, in catalog order (empty for a group nobody is in).
    std::vector<std::string> AddressesInGroup(std::string_view group);

    // ---- Scenes and templates, for the scene manager ----
    // A scene entry whose address or name matches; ContentError when none or several do.
    Value LoadScene(const std::string& nameOrAddress);
    // A template asked for again (a pool of tiles, a list of rows) is parsed once and shared
    // after that, for as long as its file keeps its size and modification time.
    std::shared_ptr<const Value> SharedTemplate(const std::string& address);
    // A copy of it, for a reader that keeps or changes the tree.
    Value LoadTemplate(const std::string& address) { return *SharedTemplate(address); }
    // How many times the template's file was parsed (tests).
    std::size_t TemplateParses(const std::string& address);

    // ---- Definition files parsed once ----
    // The boot reads some data files twice: for a preloaded data asset, then for the definition
    // loader, which checks them with everything else (or the story data, read when the user
    // interface first needs it). The first reader keeps the tree it parsed and the second takes
    // it, as long as the file has not changed in between; what nobody took is let go by
    // DropKeptParses (once the boot's world is up), and nothing is kept after it.
    void KeepParsed(const std::string& address, Value tree);
    std::optional<Value> TakeParsed(const std::string& address);
    // The same for a file preloaded as text (a text asset): the loader takes its text instead of
    // reading the file again.
    void KeepText(const std::string& address, std::string text);
    std::optional<std::string> TakeText(const std::string& address);
    void DropKeptParses();
    Source SceneSource();
    std::function<std::shared_ptr<const Value>(const std::string& address)> TemplateSource();
    // Sets both sources on the scene manager. The system must outlive its use there.
    void Install(SceneManager& scenes);

    // ---- Downloadable content ----
    // Bytes still to fetch for the group's downloadable entries (0 when all are cached).
    std::uint64_t GetDownloadSize(std::string_view group);
    // Fetches what the group is missing: its package archive when the catalog has one, else
    // each file (a few at a time). Already cached content is not fetched again. Files arrive as
    // "<file>.part" and count only once complete and of the size the catalog gives. Run one
    // download per group at a time: two downloads of the same entries are not coordinated.
    std::shared_ptr<ContentDownload> DownloadGroup(std::string_view group);
    // Names of remote catalogs newer than the active one (the remote location's catalog file
    // name, e.g. "catalog.yaml"); empty when there is none or no remote location. Throws
    // ContentError when the remote catalog can't be fetched, DataError when it is broken.
    Async::Task<std::vector<std::string>> CheckForCatalogUpdates();
    // Keeps the named catalogs (fetching them if not already checked) and makes them active.
    Async::Task<void> UpdateCatalogs(std::vector<std::string> names);
    // Deletes every downloaded file. Throws std::filesystem::filesystem_error.
    void ClearCache();
    // Deletes the kept catalogs and returns to the shipped one. Throws filesystem_error.
    void ClearCatalogCache();
    const std::filesystem::path& CacheFolder() const { return contentCache_; }
    const std::filesystem::path& CatalogCacheFolder() const { return catalogCache_; }

    // ---- Run-time properties in locations ----
    void SetRuntimeProperty(std::string name, std::function<std::string()> provider);
    void ClearRuntimePropertyCache();
    // "{Bootstrap.CdnBaseUrl}/content" with the property's value; ContentError for an unknown name.
    std::string ExpandLocation(std::string_view location);

private:
    struct Pending {
        std::string text;
        ContentCatalog catalog;
    };
    void EnsureInitialized();
    void Rebuild();
    std::string RemoteCatalogName() const;
    std::string RemoteCatalogUrl();
    std::string RemoteFileUrl(std::string_view path);
    std::vector<ContentEntry> Missing(std::string_view group);
    std::uint64_t SizeOf(std::string_view group, const std::vector<ContentEntry>& missing) const;
    Async::Task<Pending> FetchCatalog();
    Async::Task<void> RunDownload(std::shared_ptr<ContentDownload> op, std::vector<ContentEntry> missing,
                                  std::optional<ContentPackage> package);

    std::filesystem::path root_;
    AppFiles& files_;
    WebRequests* requests_;
    std::filesystem::path contentCache_, catalogCache_, packageTemp_;
    bool initialized_ = false;
    ContentCatalog shipped_, active_;
    std::optional<ContentCatalog> kept_;
    std::map<std::string, Pending> pending_;
    std::unique_ptr<ContentCache> cache_;
    DecodeCache decoded_;
    // A file's size and modification time: a parse of it is reused while they stay the same.
    struct FileStamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const FileStamp&) const = default;
    };
    static std::optional<FileStamp> StampOf(const std::filesystem::path& file);  // none: unreadable
    struct ParsedTemplate {
        std::optional<FileStamp> stamp;
        std::size_t parses = 0;
        std::shared_ptr<const Value> value;  // kept from the first load on
    };
    std::map<std::string, ParsedTemplate, std::less<>> templates_;  // by file path
    struct KeptParse {
        std::filesystem::path file;
        FileStamp stamp;
        Value tree;
    };
    std::map<std::string, KeptParse, std::less<>> keptParses_;  // by address
    struct KeptText {
        std::filesystem::path file;
        FileStamp stamp;
        std::string text;
    };
    std::map<std::string, KeptText, std::less<>> keptTexts_;  // by address
    // Whether the file kept as `file` with `stamp` is still what `address` loads.
    bool StillCurrent(const std::string& address, const std::filesystem::path& file, const FileStamp& stamp);
    bool keepingParses_ = true;  // until the boot's world is up
    struct Property {
        std::function<std::string()> provider;
        std::optional<std::string> cached;
    };
    std::map<std::string, Property, std::less<>> properties_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // download chains stop when the system goes
};

}  // namespace Engine
