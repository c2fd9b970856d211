#pragma once
// The news feed's download: the document from the cloud file store (fetched each time, never
// cached) and its pictures (cached per language in the save folder's "feedCache/<language>").
//
// The location is the remote "FeedUrl" with every "{language}" replaced by the language's name
// ("en"). All pictures download at the same time. A picture that is larger than MaxPictureBytes,
// wider or higher than MaxPictureSide pixels, or not a PNG or JPEG is a bad picture: the entry
// shows the placeholder picture instead and the feed still arrives. Any other failure (the
// document missing or unreadable, the network giving up on a picture) fails the whole fetch.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/ui/FeedData.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class Texture;
}
namespace Pebblefen::Framework::Core {
class ICloudStore;
class ICoreServerSettings;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class IFileIO;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Framework::Ui {

class Feed {
public:
    static constexpr std::size_t MaxDocumentBytes = 1024 * 1024;
    static constexpr std::size_t MaxPictureBytes = 4 * 1024 * 1024;
    static constexpr int MaxPictureSide = 2048;
    static constexpr const char* CacheFolder = "feedCache/";

    using Deps = Di::Deps<Framework::Core::ICloudStore, Framework::Core::ICoreServerSettings, Framework::Data::IFileIO,
                          Async::Scheduler>;
    Feed(std::shared_ptr<Framework::Core::ICloudStore> cloudStore,
         std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
         std::shared_ptr<Framework::Data::IFileIO> fileIO, std::shared_ptr<Async::Scheduler> scheduler);

    // The feed in `language` (a language name, "en"), with its pictures; null when no location
    // is set.
    Async::Task<std::shared_ptr<IFeedData>> FetchAsync(std::string language);
    // A picture through the cache folder; null for an empty location, the placeholder for a bad
    // picture.
    Async::Task<std::shared_ptr<Engine::Texture>> FetchFeedImage(std::string imagePath,
                                                                 std::filesystem::path cachePath);

    // The picture a bad one shows: a small grey frame (never empty, so rows can scale by it).
    static std::shared_ptr<Engine::Texture> Placeholder();
    // "FeedUrl" for `language`.
    static std::string LocationFor(std::string url, const std::string& language);

private:
    std::shared_ptr<Framework::Core::ICloudStore> cloudStore_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings_;
    std::shared_ptr<Framework::Data::IFileIO> fileIO_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Framework::Ui
