#include "platform/backend/LocalStorage.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/async/Scheduler.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/LocalAuthentication.h"
#include "platform/backend/LocalServer.h"
#include "platform/backend/StorageAddress.h"
#include "platform/backend/StorageException.h"
#include "platform/base/Log.h"
#include "platform/base/RandomId.h"

namespace Backend {

namespace fs = std::filesystem;

namespace {

StorageAddress AddressOf(std::string_view url) {
    auto address = StorageAddress::Parse(url);
    if (!address) throw StorageException(StorageErrorCode::InvalidUrl, "Not a cloud storage address of plain names.");
    return *std::move(address);
}

void ThrowInjected(const OperationBehaviour& behaviour) {
    const auto code = behaviour.code >= 0 ? static_cast<StorageErrorCode>(behaviour.code) : StorageErrorCode::RetryLimitExceeded;
    throw StorageException(code, behaviour.failure);
}

}  // namespace

LocalStorage::LocalStorage(const fs::path& backendFolder, LocalServer& server, const LocalAuthentication& auth,
                           Async::Scheduler& scheduler, const BackendConfig& config)
    : root_(backendFolder / FolderName), server_(server), auth_(auth), scheduler_(scheduler), config_(config) {}

LocalStorage::~LocalStorage() = default;

Async::Task<std::vector<std::uint8_t>> LocalStorage::GetBytes(std::string url, std::size_t maxBytes) {
    const OperationBehaviour behaviour = config_.Operation(Operations::Download);
    std::weak_ptr<int> alive = alive_;
    co_await scheduler_.Delay(behaviour.delaySeconds);
    if (alive.expired()) throw StorageException(StorageErrorCode::Cancelled, "The backend has shut down.");
    if (!behaviour.failure.empty()) ThrowInjected(behaviour);
    co_return Read(auth_.SessionToken(), url, maxBytes);
}

Async::Task<void> LocalStorage::PutBytes(std::string url, std::vector<std::uint8_t> bytes) {
    const OperationBehaviour behaviour = config_.Operation(Operations::Upload);
    std::weak_ptr<int> alive = alive_;
    co_await scheduler_.Delay(behaviour.delaySeconds);
    if (alive.expired()) throw StorageException(StorageErrorCode::Cancelled, "The backend has shut down.");
    if (!behaviour.failure.empty()) ThrowInjected(behaviour);
    Write(auth_.SessionToken(), url, bytes);
}

std::string LocalStorage::Caller(const std::string& sessionToken) {
    auto uid = server_.Accounts().SessionOwner(sessionToken);
    if (!uid || !server_.Accounts().Find(*uid))
        throw StorageException(StorageErrorCode::Unauthenticated, "User is not authenticated, please authenticate and try again.");
    return *uid;
}

fs::path LocalStorage::FileOf(const StorageAddress& address) const {
    fs::path file = root_ / address.bucket;
    for (const auto& segment : address.segments) file /= segment;
    return file;
}

std::vector<std::uint8_t> LocalStorage::Read(const std::string& sessionToken, std::string_view url, std::size_t maxBytes) {
    Caller(sessionToken);
    const StorageAddress address = AddressOf(url);
    const fs::path file = FileOf(address);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec)))
        throw StorageException(StorageErrorCode::ObjectNotFound, "Object does not exist at location.");
    const auto size = fs::file_size(file, ec);
    if (ec) throw StorageException(StorageErrorCode::Unknown, "The object could not be read.");
    if (maxBytes > 0 && size > maxBytes)
        throw StorageException(StorageErrorCode::DownloadSizeExceeded, "The object is larger than the download limit.");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw StorageException(StorageErrorCode::Unknown, "The object could not be read.");
    return bytes;
}

void LocalStorage::Write(const std::string& sessionToken, std::string_view url, std::span<const std::uint8_t> bytes) {
    const std::string uid = Caller(sessionToken);
    const StorageAddress address = AddressOf(url);
    const auto folders = std::span(address.segments).first(address.segments.size() - 1);
    if (std::find(folders.begin(), folders.end(), uid) == folders.end())
        throw StorageException(StorageErrorCode::Unauthorized, "User does not have permission to access this object.");
    Store(address, bytes);
}

void LocalStorage::Publish(std::string_view url, std::string_view bytes) {
    Store(AddressOf(url), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void LocalStorage::Store(const StorageAddress& address, std::span<const std::uint8_t> bytes) {
    const fs::path file = FileOf(address);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (fs::is_directory(fs::symlink_status(file, ec)))
        throw StorageException(StorageErrorCode::Unknown, "A folder already has this object's name.");
    // A whole object or the old one, never half of the new: write aside, then rename over it.
    const fs::path temp = file.parent_path() / ("." + address.segments.back() + ".upload-" + Engine::NewRandomHexId());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            Engine::Log::Error("[Backend] A cloud file could not be stored under " + address.bucket);
            throw StorageException(StorageErrorCode::Unknown, "The object could not be stored.");
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw StorageException(StorageErrorCode::Unknown, "The object could not be stored.");
    }
}

}  // namespace Backend
