/*
 * Resolves content addresses to files, loads and parses them, and fetches downloadable groups and
 * newer catalogs. Initialize scans the content root, lays the shipped catalog over the scan, and
 * Rebuild derives active_ from shipped_ and kept_; lookups then go through active_. EntryOf finds
 * the entry, PathOf picks content root or cache, and the loaders build on those two. Downloads run
 * as coroutines that stage files, move them into cache_ and report through a shared
 * ContentDownload. Catalog updates wait in pending_ until UpdateCatalogs writes them to disk and
 * rebuilds active_.
 */
#include "platform/content/ContentSystem.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <system_error>

#include "platform/async/Scheduler.h"
#include "platform/base/InputLimits.h"
#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/UrlEscape.h"
#include "platform/engine/WebRequests.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Transfers of one file-by-file group download running at once.
constexpr std::size_t kParallelFiles = 4;

// The comparison is case-sensitive, so "Main.YAML" is not picked up. A file named just ".yaml" has
// no extension by the rules of std::filesystem and is skipped too.
bool IsDataFile(const fs::path& p) {
    auto ext = p.extension();
    return ext == ".yaml" || ext == ".yml" || ext == ".json";
}

// Every data file under root/folder, as entries of the given kind, in name order.
void Scan(ContentCatalog& catalog, const fs::path& root, const char* folder, ContentType type) {
    std::error_code ec;
    fs::path base = root / folder;
    // A content root without this folder is valid and simply adds no entries.
    if (!fs::is_directory(base, ec)) return;
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && IsDataFile(it->path())) found.push_back(it->path());
    // Directory iteration has no specified order, so sorting gives the same catalog order on each
    // machine.
    std::sort(found.begin(), found.end());
    for (const auto& file : found) {
        ContentEntry e;
        // Textually: the walk made every path from root, and resolving links (fs::relative) costs a
        // system call per folder of each path.
        e.path = file.lexically_relative(root).generic_string();
        // Only the last extension goes: "Scenes/Menu/Main.yaml" gets the address
        // "Scenes/Menu/Main", and "Scenes/Main.v2.yaml" gets "Scenes/Main.v2".
        fs::path noExt = fs::path(e.path);
        noExt.replace_extension();
        e.address = noExt.generic_string();
        e.type = type;
        e.stamp = "v0";
        catalog.Add(std::move(e));
    }
}

std::string JoinUrl(std::string_view base, std::string_view path) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    // Slashes at the end of the base were stripped above, so "base//" and "base" both join to
    // "base/file" with one separator.
    return std::string(base) + "/" + Engine::EscapeUrl(path, "/");  // "/" stays a separator
}

// Downloads arrive beside the cache and move in only once checked, so content that fails to
// verify (a damaged package, a file of the wrong size) never replaces what was cached before.
fs::path StagingFolderOf(const fs::path& cacheFolder) { return cacheFolder.parent_path() / "content-staging"; }

// Moves one checked file from staging to its place in the cache. The target folder is made first
// because a rename does not create it, and Commit comes last so that an entry is committed only
// once its file is in place. A failing step throws, which ends the download that called it.
void MoveIntoCache(ContentCache& cache, const ContentCache& staged, const ContentEntry& e) {
    const fs::path to = cache.PathFor(e);
    fs::create_directories(to.parent_path());
    fs::rename(staged.PathFor(e), to);
    cache.Commit(e);
}

}  // namespace

// Only stores paths; no catalog is read until the first call that needs one. The files object is
// kept by reference and must outlive this system. Downloaded content and kept catalogs get
// separate folders, so either can be cleared without the other.
ContentSystem::ContentSystem(fs::path contentRoot, AppFiles& files, WebRequests* requests)
    : root_(std::move(contentRoot)),
      files_(files),
      requests_(requests),
      contentCache_(files.CachePath() / "content"),
      catalogCache_(files.CachePath() / "catalogs"),
      packageTemp_(files.TemporaryPath() / "content-packages") {}

ContentSystem::~ContentSystem() = default;

// initialized_ is set near the end of Initialize, so if a broken shipped catalog makes it throw,
// the next call tries again.
void ContentSystem::EnsureInitialized() {
    if (!initialized_) Initialize();
}

void ContentSystem::Initialize() {
    // Built in a local first: if the shipped catalog fails to load, the exception leaves shipped_,
    // kept_ and active_ as they were.
    ContentCatalog shipped;
    Scan(shipped, root_, "Scenes", ContentType::Scene);
    Scan(shipped, root_, "Templates", ContentType::Template);
    std::error_code ec;
    fs::path catalogFile = root_ / CatalogFileName;
    if (fs::exists(catalogFile, ec)) {
        ContentCatalog listed = ContentCatalog::LoadFile(catalogFile, CatalogFileName, /*remoteByDefault=*/false);
        // The listed catalog goes on after both scans because its lines have to win over the
        // scanned entries.
        shipped.Overlay(listed);
    }
    // This must come before RemoteCatalogName below, which reads the remote location from
    // shipped_.
    shipped_ = std::move(shipped);
    pending_.clear();
    kept_.reset();

    // A catalog kept from an earlier update.
    if (std::string name = RemoteCatalogName(); !name.empty()) {
        fs::path keptFile = catalogCache_ / name;
        if (fs::exists(keptFile, ec)) {
            try {
                kept_ = ContentCatalog::LoadFile(keptFile, name, /*remoteByDefault=*/true);
            } catch (const std::exception& e) {
                // Unlike the shipped catalog, a kept one that can't be parsed is not fatal: it is
                // logged and deleted, so later runs don't stumble over it again, and kept_ stays
                // empty.
                Log::Error(std::string("Content: the kept catalog '") + name + "' is unreadable (" + e.what() +
                           "); using the shipped catalog");
                fs::remove(keptFile, ec);
            }
        }
        RemoveStaleTemporary(keptFile);
    }
    cache_ = std::make_unique<ContentCache>(contentCache_);
    initialized_ = true;
    Rebuild();
}

// Starts from a fresh copy of shipped_ each time, so nothing of an earlier kept catalog lingers
// after kept_ is reset. The kept catalog counts only when strictly newer: with kept version 4 and
// a shipped version 5, after the game itself was updated, the shipped one stands alone. Assigning
// active_ invalidates references and pointers to its entries.
void ContentSystem::Rebuild() {
    active_ = shipped_;
    if (kept_ && ContentCatalog::CompareVersions(kept_->Version(), shipped_.Version()) > 0) active_.Overlay(*kept_);
}

const std::string& ContentSystem::CatalogVersion() {
    EnsureInitialized();
    return active_.Version();
}

const ContentCatalog& ContentSystem::Catalog() {
    EnsureInitialized();
    return active_;
}

bool ContentSystem::Exists(std::string_view address) {
    EnsureInitialized();
    return active_.Find(address) != nullptr;
}

// The reference points into active_, so don't hold it across anything that rebuilds the catalog,
// such as Initialize, UpdateCatalogs or a co_await during which they may run. Copy the entry
// instead, as Missing does.
const ContentEntry& ContentSystem::EntryOf(std::string_view address) {
    EnsureInitialized();
    const ContentEntry* e = active_.Find(address);
    if (!e) throw ContentError("No content at address '" + std::string(address) + "'");
    return *e;
}

fs::path ContentSystem::PathOf(std::string_view address) {
    const ContentEntry& e = EntryOf(address);
    // Shipped entries are resolved under the content root without checking that the file exists; a
    // missing one shows up when it is read.
    if (!e.remote) return AppFiles::ResolveUnder(root_, e.path);
    if (cache_->Has(e)) return cache_->PathFor(e);
    // Names the entry's groups in the message, so the caller learns what to pass to DownloadGroup.
    std::string groups;
    for (const auto& g : e.groups) groups += (groups.empty() ? "" : ", ") + g;
    throw ContentError("Content at address '" + e.address + "' is not downloaded" +
                       (groups.empty() ? std::string() : " (download its group: " + groups + ")"));
}

// Read failures are rethrown as ContentError with the address in the message, so callers handle an
// unreadable file like an unknown or undownloaded one.
std::string ContentSystem::LoadText(std::string_view address) {
    fs::path file = PathOf(address);
    try {
        return ReadWholeFile(file);
    } catch (const std::system_error& e) {
        throw ContentError("Content at address '" + std::string(address) + "' can't be read: " + e.what());
    }
}

Value ContentSystem::LoadValue(std::string_view address) {
    std::string text = LoadText(address);
    const ContentEntry& e = EntryOf(address);
    // The parsers get the catalog path, not the full path on disk, as the name to use for the
    // text.
    return fs::path(e.path).extension() == ".json" ? ParseJson(text, e.path) : ParseYaml(text, e.path);
}

std::vector<std::string> ContentSystem::AddressesInGroup(std::string_view group) {
    EnsureInitialized();
    std::vector<std::string> out;
    for (const auto* e : active_.InGroup(group)) out.push_back(e->address);
    return out;
}

Value ContentSystem::LoadScene(const std::string& nameOrAddress) {
    EnsureInitialized();
    // An exact address wins over a name. An address that belongs to something other than a scene
    // doesn't end the search; it falls through to the lookup by name.
    if (const ContentEntry* e = active_.Find(nameOrAddress); e && e->type == ContentType::Scene)
        return LoadValue(e->address);
    std::vector<const ContentEntry*> named;
    for (const auto& e : active_.Entries())
        if (e.type == ContentType::Scene && e.Name() == nameOrAddress) named.push_back(&e);
    if (named.empty()) throw ContentError("No scene at address or name '" + nameOrAddress + "'");
    // With scenes "Scenes/A/Main" and "Scenes/B/Main" both named "Main", picking one would depend
    // on catalog order, so the error lists both addresses instead.
    if (named.size() > 1) {
        std::string list;
        for (const auto* e : named) list += (list.empty() ? "" : ", ") + e->address;
        throw ContentError("Scene name '" + nameOrAddress + "' is ambiguous (" + list + "): load it by address");
    }
    return LoadValue(named.front()->address);
}

std::shared_ptr<const Value> ContentSystem::SharedTemplate(const std::string& address) {
    const ContentEntry& e = EntryOf(address);
    if (e.type != ContentType::Template)
        throw ContentError("Content at address '" + address + "' is " + ToString(e.type) + ", not a template");
    const fs::path file = PathOf(address);
    // The stamp is taken before the file is read. If the file changes during the read, the stored
    // stamp is the older one, so the next call sees a difference and parses again.
    const std::optional<FileStamp> stamp = StampOf(file);
    // Keyed by file path rather than address, so when a newer catalog points the address at
    // another file, that file gets its own record.
    ParsedTemplate& parsed = templates_[file.string()];
    // A changed or unreadable stamp drops the old tree but carries the parse count over. Callers
    // still holding the old tree keep it alive through their shared_ptr.
    if (!stamp || parsed.stamp != stamp) parsed = ParsedTemplate{stamp, parsed.parses, nullptr};
    if (parsed.value) return parsed.value;
    // If this throws, no value is stored and the count stays as it was, so the next call tries
    // again.
    auto value = std::make_shared<const Value>(LoadValue(address));
    ++parsed.parses;
    // Kept once parsed: a template instantiated a second time (a pool, a list's rows, a scene
    // built again) reads the same tree, not parsed again, until its file changes.
    if (stamp) parsed.value = value;
    return value;
}

std::optional<ContentSystem::FileStamp> ContentSystem::StampOf(const fs::path& file) {
    // Two error codes are needed: with a shared one, a successful time query would clear the error
    // left by a failed size query.
    std::error_code sizeError, timeError;
    FileStamp stamp{fs::file_size(file, sizeError), fs::last_write_time(file, timeError)};
    if (sizeError || timeError) return std::nullopt;
    return stamp;
}

// Stores a parsed tree with the file's path and stamp, replacing an earlier one for the same
// address. After DropKeptParses this does nothing, and a file that can't be stamped is not kept,
// because TakeParsed could not tell later whether it had changed.
void ContentSystem::KeepParsed(const std::string& address, Value tree) {
    if (!keepingParses_) return;
    const fs::path file = PathOf(address);
    if (auto stamp = StampOf(file)) keptParses_.insert_or_assign(address, KeptParse{file, *stamp, std::move(tree)});
}

void ContentSystem::KeepText(const std::string& address, std::string text) {
    if (!keepingParses_) return;
    const fs::path file = PathOf(address);
    if (auto stamp = StampOf(file)) keptTexts_.insert_or_assign(address, KeptText{file, *stamp, std::move(text)});
}

void ContentSystem::DropKeptParses() {
    keptParses_.clear();
    keptTexts_.clear();
    // Clearing the flag makes this final: later KeepParsed and KeepText calls return at once, so
    // trees and texts that no one would take don't pile up.
    keepingParses_ = false;
}

bool ContentSystem::StillCurrent(const std::string& address, const fs::path& file, const FileStamp& stamp) {
    // The entry may point elsewhere by now (a newer catalog), or the file may have changed.
    try {
        const fs::path now = PathOf(address);
        // An unreadable file has no stamp, and an empty optional never equals a stamp, so that
        // case counts as changed.
        return now == file && StampOf(now) == stamp;
    } catch (const ContentError&) {
        return false;
    }
}

// Hands a kept tree over once. It is moved out and erased before the check, so a stale tree is
// dropped as well, and a second call for the address returns nothing. The caller then has to load
// the file itself.
std::optional<Value> ContentSystem::TakeParsed(const std::string& address) {
    auto it = keptParses_.find(address);
    if (it == keptParses_.end()) return std::nullopt;
    KeptParse kept = std::move(it->second);
    keptParses_.erase(it);
    if (!StillCurrent(address, kept.file, kept.stamp)) return std::nullopt;
    return std::move(kept.tree);
}

std::optional<std::string> ContentSystem::TakeText(const std::string& address) {
    auto it = keptTexts_.find(address);
    if (it == keptTexts_.end()) return std::nullopt;
    KeptText kept = std::move(it->second);
    keptTexts_.erase(it);
    if (!StillCurrent(address, kept.file, kept.stamp)) return std::nullopt;
    return std::move(kept.text);
}

// Returns 0 for a template that was not loaded yet. PathOf still throws for an unknown address or
// one that is not downloaded.
std::size_t ContentSystem::TemplateParses(const std::string& address) {
    auto it = templates_.find(PathOf(address).string());
    return it == templates_.end() ? 0 : it->second.parses;
}

ContentSystem::Source ContentSystem::SceneSource() {
    return [this](const std::string& nameOrAddress) { return LoadScene(nameOrAddress); };
}

std::function<std::shared_ptr<const Value>(const std::string& address)> ContentSystem::TemplateSource() {
    return [this](const std::string& address) { return SharedTemplate(address); };
}

void ContentSystem::Install(SceneManager& scenes) {
    scenes.SetSceneSource(SceneSource());
    scenes.SetTemplateSource(TemplateSource());
}

// ---- Run-time properties ----

void ContentSystem::SetRuntimeProperty(std::string name, std::function<std::string()> provider) {
    // Replaces the whole record, cached value included, so a new provider takes effect on the next
    // expansion.
    properties_[std::move(name)] = Property{std::move(provider), std::nullopt};
}

void ContentSystem::ClearRuntimePropertyCache() {
    for (auto& [name, p] : properties_) p.cached.reset();
}

// Copies the text between properties and puts in their values. For "{Host}/live" with Host giving
// "cdn", open is 0, close is 5 and at becomes 6; the tail "/live" is then appended, giving
// "cdn/live". Inserted values are not scanned again, so braces inside a value stay as they are. An
// opening brace without a closing one ends the loop and is copied literally.
std::string ContentSystem::ExpandLocation(std::string_view location) {
    std::string out;
    std::size_t at = 0;
    while (at < location.size()) {
        std::size_t open = location.find('{', at);
        if (open == std::string_view::npos) break;
        std::size_t close = location.find('}', open);
        if (close == std::string_view::npos) break;
        out.append(location.substr(at, open - at));
        std::string_view name = location.substr(open + 1, close - open - 1);
        auto it = properties_.find(name);
        // A property registered with an empty function counts as unknown, since calling it would
        // throw std::bad_function_call.
        if (it == properties_.end() || !it->second.provider)
            throw ContentError("Unknown run-time property '" + std::string(name) + "' in '" + std::string(location) +
                               "'");
        // If the provider throws, nothing is cached and the next expansion asks it again.
        if (!it->second.cached) it->second.cached = it->second.provider();
        out += *it->second.cached;
        at = close + 1;
    }
    out.append(location.substr(std::min(at, location.size())));
    return out;
}

// ---- Downloadable content ----

std::string ContentSystem::RemoteCatalogName() const {
    // Named after the shipped catalog's remote location, so a kept catalog is found again even
    // when it moved its own remote location.
    std::string location = shipped_.Remote().catalog;
    if (location.empty()) return {};
    location = location.substr(0, location.find_first_of("?#"));
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole string is the name.
    // For example, "live/catalog.yaml?v=2" was cut to "live/catalog.yaml" above and yields
    // "catalog.yaml".
    std::string name = location.substr(location.rfind('/') + 1);
    try {
        AppFiles::CheckRelative(name);
    } catch (const PathError&) {
        return {};
    }
    // The name becomes a file in the catalog cache, and "." would mean that folder itself. An
    // empty result tells callers there is no remote catalog.
    return name == "." ? std::string() : name;
}

// Uses the active catalog's location, so a kept catalog can move where the next one is fetched
// from, while RemoteCatalogName stays tied to the shipped one. A location with "://" is used
// whole; any other is joined to the base URL.
std::string ContentSystem::RemoteCatalogUrl() {
    const RemoteLocation& r = active_.Remote();
    if (r.catalog.find("://") != std::string::npos) return ExpandLocation(r.catalog);
    if (r.baseUrl.empty()) throw ContentError("The content catalog names no remote base for '" + r.catalog + "'");
    return JoinUrl(ExpandLocation(r.baseUrl), r.catalog);
}

std::string ContentSystem::RemoteFileUrl(std::string_view path) {
    const RemoteLocation& r = active_.Remote();
    if (r.baseUrl.empty())
        throw ContentError("The content catalog names no remote base for '" + std::string(path) + "'");
    return JoinUrl(ExpandLocation(r.baseUrl), path);
}

// Returns copies because the pointers from InGroup lead into active_, which may be rebuilt while a
// download that uses this list is suspended.
std::vector<ContentEntry> ContentSystem::Missing(std::string_view group) {
    EnsureInitialized();
    std::vector<ContentEntry> out;
    for (const auto* e : active_.InGroup(group))
        if (e->remote && !cache_->Has(*e)) out.push_back(*e);
    return out;
}

std::uint64_t ContentSystem::SizeOf(std::string_view group, const std::vector<ContentEntry>& missing) const {
    if (missing.empty()) return 0;
    // A package is fetched whole, so its full size counts even when few files are missing: one
    // missing file of 20 bytes in a package of 500 gives 500.
    if (const ContentPackage* p = active_.PackageOf(group)) return p->size;
    std::uint64_t total = 0;
    for (const auto& e : missing) total += e.size;
    return total;
}

std::uint64_t ContentSystem::GetDownloadSize(std::string_view group) { return SizeOf(group, Missing(group)); }

std::shared_ptr<ContentDownload> ContentSystem::DownloadGroup(std::string_view group) {
    auto missing = Missing(group);
    std::optional<ContentPackage> package;
    // Copied for the same reason as the missing entries: the coroutine may resume after active_
    // has changed. With nothing missing the package is left out, so no archive is fetched.
    if (const ContentPackage* p = active_.PackageOf(group); p && !missing.empty()) package = *p;
    auto op = std::make_shared<ContentDownload>(std::string(group), SizeOf(group, missing), missing.size());
    // Without a web service, a group with nothing missing still succeeds at once, and Completion
    // stays unset.
    if (!requests_) {
        if (!missing.empty())
            throw ContentError("Content group '" + std::string(group) +
                               "' needs a download, and there is no web service");
        op->done_ = true;
        return op;
    }
    // The chain is started even when nothing is missing, so Completion can be awaited; it then
    // only saves the index and cleans up.
    op->completion_ = requests_->GetRuntime().Scheduler().Start(RunDownload(op, std::move(missing), std::move(package)),
                                                                Async::Lifetime(alive_), "content download");
    return op;
}

// Runs one group download to its end. Arguments are taken by value because the coroutine outlives
// the call that started it. Failures derived from std::exception don't leave it: they are logged
// and put in op->error_, so whoever awaits the chain must ask the operation whether it succeeded.
Async::Task<void> ContentSystem::RunDownload(std::shared_ptr<ContentDownload> op, std::vector<ContentEntry> missing,
                                             std::optional<ContentPackage> package) {
    auto& scheduler = requests_->GetRuntime().Scheduler();
    const std::string& group = op->group_;
    try {
        if (package) {
            fs::path archive = AppFiles::ResolveUnder(packageTemp_, package->zip);
            // Scratch space of this account alone, like the rest of the data folder.
            MakeOwnerOnlyFolder(packageTemp_);
            MakeOwnerOnlyFolder(archive.parent_path());
            auto req = WebRequest::Get(RemoteFileUrl(package->zip));
            req->SetDownloadFile(archive);
            // Caps the transfer at the listed size, or at a general limit when the catalog gives
            // none.
            req->SetMaxBytes(package->size != 0 ? package->size : InputLimits::MaxContentPackageBytes);
            // Publishes the transfer, so DownloadedBytes includes its partial count while the
            // chain waits.
            op->running_ = {req};
            requests_->Begin(req);
            // Named predicates throughout: g++ 12 destroys a capturing lambda temporary inside a
            // co_await expression twice.
            std::function<bool()> done = [req] { return req->IsDone(); };
            co_await scheduler.WaitUntil(done);
            // Removed before finished_ takes over its bytes, so they are not counted twice. There
            // is no suspension in between, so a poll on the frame loop doesn't see progress drop
            // back.
            op->running_.clear();
            if (req->Result() != WebRequestResult::Success)
                throw ContentError("Can't download package '" + package->zip + "' of group '" + group +
                                   "': " + req->Error());
            op->finished_ = req->DownloadedBytes();
            std::error_code ec;
            const fs::path staging = StagingFolderOf(contentCache_);
            try {
                // The byte cap alone says nothing about an archive that is too short; this exact
                // comparison does. A listed size of 0 means unknown and skips it.
                if (package->size != 0 && req->DownloadedBytes() != package->size)
                    throw ContentError("Package '" + package->zip + "' has " + std::to_string(req->DownloadedBytes()) +
                                       " bytes, the catalog says " + std::to_string(package->size));
                // The whole package unpacks and checks out before any of it replaces the cache.
                fs::remove_all(staging, ec);
                ContentCache staged(staging);
                staged.ExtractZip(archive, package->zip, missing);
                for (const auto& e : missing) MoveIntoCache(*cache_, staged, e);
            } catch (...) {
                // Cleans up the archive and the unpacked files, then rethrows to the outer
                // handler, which records the error. The error-code overloads keep a failed cleanup
                // from replacing the original exception.
                fs::remove(archive, ec);
                fs::remove_all(staging, ec);
                throw;
            }
            fs::remove(archive, ec);
            fs::remove_all(staging, ec);
            op->filesDone_ = missing.size();
        } else {
            std::deque<ContentEntry> queue(missing.begin(), missing.end());
            std::vector<std::pair<ContentEntry, std::shared_ptr<WebRequest>>> running;
            // Serves only to work out staging paths here; entries are committed to cache_ alone.
            const ContentCache staged(StagingFolderOf(contentCache_));
            // Each turn refills the free slots, waits until at least one transfer is done, then
            // collects those that are. With 10 files, 4 start at once, and the fifth starts in the
            // turn after the first one finishes.
            while (!queue.empty() || !running.empty()) {
                while (running.size() < kParallelFiles && !queue.empty()) {
                    ContentEntry e = std::move(queue.front());
                    queue.pop_front();
                    auto req = WebRequest::Get(RemoteFileUrl(e.path));
                    req->SetDownloadFile(staged.PathFor(e));
                    req->SetMaxBytes(e.size != 0 ? e.size : InputLimits::MaxContentFileBytes);
                    requests_->Begin(req);
                    running.emplace_back(std::move(e), std::move(req));
                }
                // Refreshed before each wait, so op lists just the current transfers. Those
                // collected in the last turn are already in finished_ and would count twice if
                // they stayed.
                op->running_.clear();
                for (const auto& r : running) op->running_.push_back(r.second);
                // Capturing by reference works across the wait because running lives in the
                // coroutine frame.
                std::function<bool()> anyDone = [&running] {
                    return std::any_of(running.begin(), running.end(),
                                       [](const auto& r) { return r.second->IsDone(); });
                };
                co_await scheduler.WaitUntil(anyDone);
                for (auto it = running.begin(); it != running.end();) {
                    if (!it->second->IsDone()) {
                        ++it;
                        continue;
                    }
                    // Both references point into the element at it, so they must not be used after
                    // the erase below.
                    const ContentEntry& e = it->first;
                    const auto& req = it->second;
                    // One failed file ends the whole group. The other transfers are aborted first
                    // because nobody would collect them, while files moved into the cache earlier
                    // stay there, so a retry fetches only the rest.
                    if (req->Result() != WebRequestResult::Success) {
                        for (auto& r : running) requests_->Abort(*r.second);
                        throw ContentError("Can't download '" + e.path + "' of group '" + group + "': " + req->Error());
                    }
                    if (e.size != 0 && req->DownloadedBytes() != e.size) {
                        std::error_code ec;
                        fs::remove(staged.PathFor(e), ec);
                        for (auto& r : running) requests_->Abort(*r.second);
                        throw ContentError("'" + e.path + "' of group '" + group + "' has " +
                                           std::to_string(req->DownloadedBytes()) + " bytes, the catalog says " +
                                           std::to_string(e.size));
                    }
                    MoveIntoCache(*cache_, staged, e);
                    op->finished_ += req->DownloadedBytes();
                    ++op->filesDone_;
                    it = running.erase(it);
                }
            }
            op->running_.clear();
        }
        // Saved once for the whole group, after the last file has been committed.
        cache_->SaveIndex();
    } catch (const std::exception& e) {
        op->running_.clear();
        op->error_ = e.what();
        Log::Error("Content: download of group '" + group + "' failed: " + op->error_);
        // Keep what did arrive.
        Guarded("Content: saving the cache index", [this] { cache_->SaveIndex(); });
    }
    std::error_code ec;
    fs::remove_all(StagingFolderOf(contentCache_), ec);
    // Set last, after error_ and the cleanup, so that anyone who sees IsDone also sees the final
    // outcome.
    op->done_ = true;
}

Async::Task<ContentSystem::Pending> ContentSystem::FetchCatalog() {
    std::string url = RemoteCatalogUrl();
    std::string name = RemoteCatalogName();
    auto ask = WebRequest::Get(url);
    ask->SetMaxBytes(InputLimits::MaxContentCatalogBytes);
    auto req = co_await requests_->Send(ask);
    if (req->Result() != WebRequestResult::Success)
        throw ContentError("Can't fetch the content catalog '" + url + "': " + req->Error());
    // Keeps the text as received along with the parsed catalog, since UpdateCatalogs writes that
    // text to disk. Parsing here means a broken catalog throws before it can become pending.
    Pending p{req->Text(), ContentCatalog::ParseText(req->Text(), name, /*remoteByDefault=*/true)};
    co_return p;
}

Async::Task<std::vector<std::string>> ContentSystem::CheckForCatalogUpdates() {
    EnsureInitialized();
    std::vector<std::string> updates;
    std::string name = RemoteCatalogName();
    // No remote location or no web service means no updates, not an error.
    if (name.empty() || !requests_) co_return updates;
    Pending fetched = co_await FetchCatalog();
    // Only a strictly newer version is reported. It stays pending, so UpdateCatalogs can install
    // what was checked without fetching it again.
    if (ContentCatalog::CompareVersions(fetched.catalog.Version(), active_.Version()) > 0) {
        pending_.insert_or_assign(name, std::move(fetched));
        updates.push_back(name);
    }
    co_return updates;
}

// Handles the names in order, and the ones before a failure stay installed. A name listed twice is
// fetched again the second time, because its pending entry has been used up, and is then skipped
// if it is not newer.
Async::Task<void> ContentSystem::UpdateCatalogs(std::vector<std::string> names) {
    EnsureInitialized();
    for (const auto& name : names) {
        if (name.empty() || name != RemoteCatalogName()) throw ContentError("Unknown content catalog '" + name + "'");
        auto it = pending_.find(name);
        if (it == pending_.end()) {
            if (!requests_)
                throw ContentError("Content catalog '" + name + "' can't be fetched: there is no web service");
            Pending fetched = co_await FetchCatalog();
            it = pending_.insert_or_assign(name, std::move(fetched)).first;
        }
        Pending p = std::move(it->second);
        pending_.erase(it);
        // A pending catalog may be no newer by now, because active_ can have changed since it was
        // fetched. It is dropped without touching the disk.
        if (ContentCatalog::CompareVersions(p.catalog.Version(), active_.Version()) <= 0) continue;
        // Written before the state in memory changes: if the write throws, kept_ and active_ still
        // hold the previous catalog.
        WriteFileAtomically(catalogCache_ / name, p.text);
        kept_ = std::move(p.catalog);
        Rebuild();
        Log::Info("Content: catalog '" + name + "' is now version " + active_.Version());
    }
}

// Clears downloaded files and package scratch space but leaves the catalogs alone, so remote
// entries still exist and PathOf reports them as not downloaded.
void ContentSystem::ClearCache() {
    EnsureInitialized();
    cache_->Clear();
    fs::remove_all(packageTemp_);
}

void ContentSystem::ClearCatalogCache() {
    // Deleting comes first, so a failure throws before the state in memory changes. When nothing
    // is initialized yet this is enough, as Initialize will find no kept file.
    fs::remove_all(catalogCache_);
    if (!initialized_) return;
    kept_.reset();
    pending_.clear();
    Rebuild();
}

}  // namespace Engine
