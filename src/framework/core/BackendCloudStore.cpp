/*
 * Serves files from cloud storage, either straight from the storage client or through a folder of
 * cached files. The cached path turns the address into a file name, returns that file if it
 * exists, and otherwise downloads the bytes, writes them to the cache and returns them. Nothing
 * here expires an entry, so a cached file keeps being served until it is removed or found larger
 * than a caller's limit.
 */
#include "framework/core/BackendCloudStore.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/backend/IStorage.h"
#include "platform/backend/Secrets.h"
#include "platform/backend/StorageAddress.h"
#include "platform/backend/StorageException.h"
#include "platform/base/Log.h"
#include "platform/base/RandomId.h"

namespace Pebblefen::Framework::Core {

namespace fs = std::filesystem;

namespace {

// Longest cache file name kept as it is; most file systems stop at 255 bytes.
constexpr std::size_t MaxPlainNameLength = 200;

// The last segment of the address's path: after the last "/", before any query or fragment.
std::string_view LastSegment(std::string_view url) {
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        url = url.substr(scheme + 3);
        const auto pathStart = url.find('/');
        url = pathStart == std::string_view::npos ? std::string_view{} : url.substr(pathStart);
    }
    url = url.substr(0, url.find_first_of("?#"));
    const auto slash = url.rfind('/');
    return slash == std::string_view::npos ? url : url.substr(slash + 1);
}

std::vector<std::uint8_t> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Could not read cache file " + file.string());
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("Could not read cache file " + file.string());
    return bytes;
}

// Writes aside and renames over the old file, so an interrupted write never leaves a
// truncated file that would then be served for ever.
void WriteFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // The temporary file sits in the target's own folder so the rename stays within one file
    // system, and its random part keeps two writers of the same entry apart.
    const fs::path temp =
        file.parent_path() / ("." + file.filename().string() + "." + Engine::NewRandomHexId() + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the check brings out errors for bytes still held in the stream's buffer,
        // such as a full disk.
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw std::runtime_error("Could not write cache file " + file.string());
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        throw std::system_error(ec, "Could not write cache file " + file.string());
    }
}

}  // namespace

BackendCloudStore::BackendCloudStore(std::shared_ptr<Backend::IStorage> storage) : storage_(std::move(storage)) {
    if (!storage_) throw std::invalid_argument("FirebaseCloudStore needs the backend's storage client");
}

std::string BackendCloudStore::CacheFileName(std::string_view url) {
    const std::string_view name = LastSegment(url);
    if (Backend::StorageAddress::IsPlainName(name) && name.size() <= MaxPlainNameLength) return std::string(name);
    // The hash covers the whole address, query included, whereas a plain name ignores the folder
    // and the query.
    return Backend::Secrets::Sha256Hex(url);
}

Async::Task<std::vector<std::uint8_t>> BackendCloudStore::GetBytes(std::string contentUrl, std::size_t maxBytes) {
    Engine::Log::Info("FirebaseCloudStore GetRefFromUrl " + contentUrl);
    // The client finds the bucket from the address itself; 0 sets no size limit.
    co_return co_await storage_->GetBytes(std::move(contentUrl), maxBytes);
}

Async::Task<std::vector<std::uint8_t>> BackendCloudStore::GetBytesWithCaching(std::string url, fs::path cachePath,
                                                                              std::size_t maxBytes) {
    fs::create_directories(cachePath);
    const fs::path file = cachePath / CacheFileName(url);
    if (fs::exists(file)) {
        std::error_code ec;
        const auto size = fs::file_size(file, ec);
        // The limit also holds for entries cached earlier under a larger limit or none. Removing
        // the file makes the next call download again; a limit of 0 skips this check.
        if (!ec && maxBytes > 0 && size > maxBytes) {
            fs::remove(file, ec);
            throw Backend::StorageException(Backend::StorageErrorCode::DownloadSizeExceeded,
                                            "The cached file is larger than the download limit.");
        }
        Engine::Log::Info("Found cached image " + file.string());
        co_return ReadFile(file);
    }
    Engine::Log::Info("Fetch from cloud storage " + url);
    std::vector<std::uint8_t> bytes = co_await GetBytes(url, maxBytes);
    // Reached only after a complete download: a failed one throws at the await above and leaves no
    // cache entry.
    WriteFile(file, bytes);
    co_return bytes;
}

}  // namespace Pebblefen::Framework::Core
