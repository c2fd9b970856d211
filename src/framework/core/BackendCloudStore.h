#pragma once
// The cloud file store over the backend's storage client, with a plain file cache.
//
// Cache files are named after the address's file name ("gs://b/Feed/img/sun.png" is cached as
// "sun.png"), so two addresses ending in the same file name share one cache file. A file name
// that could not stand as one plain name in the cache folder (empty, "." or "..", with "/", "\"
// or a control character, or too long) never names a file: such an address is cached under a
// SHA-256 of the whole address instead, so no address can reach outside the cache folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ICloudStore.h"
#include "platform/di/Deps.h"

namespace Backend {
class IStorage;
}

namespace Pebblefen::Framework::Core {

class BackendCloudStore final : public ICloudStore {
public:
    using Deps = Di::Deps<Backend::IStorage>;
    explicit BackendCloudStore(std::shared_ptr<Backend::IStorage> storage);

    Async::Task<std::vector<std::uint8_t>> GetBytes(std::string contentUrl, std::size_t maxBytes = 0) override;
    Async::Task<std::vector<std::uint8_t>> GetBytesWithCaching(std::string url, std::filesystem::path cachePath,
                                                               std::size_t maxBytes = 0) override;

    // The name of the cache file for `url` (see above).
    static std::string CacheFileName(std::string_view url);

private:
    std::shared_ptr<Backend::IStorage> storage_;
};

}  // namespace Pebblefen::Framework::Core
