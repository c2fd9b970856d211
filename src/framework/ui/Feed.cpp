/*
 * Downloads the feed document, parses it and fills its entries with textures. FetchAsync waits for
 * the document first, then starts one Picture chain per image and banner and awaits them one after
 * another. Each chain runs FetchFeedImage, which turns a picture that cannot be shown into the
 * placeholder and lets other errors through. Picture carries such an error back as a value, and
 * FetchAsync throws the first one once every chain has been collected.
 */
#include "framework/ui/Feed.h"

#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/ICloudStore.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/data/IFileIO.h"
#include "platform/async/Handle.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/StorageException.h"
#include "platform/base/Log.h"
#include "platform/ui/Texture.h"

namespace Pebblefen::Framework::Ui {

namespace {

// One picture's outcome, kept inside its chain so that a failure is only reported by the fetch
// that awaits it.
struct PictureResult {
    std::shared_ptr<Engine::Texture> texture;
    std::exception_ptr error;
};

// The strings are taken by value because the coroutine outlives the call that starts it. The feed
// is only a reference and must still exist while the chain runs.
Async::Task<PictureResult> Picture(Feed& feed, std::string url, std::filesystem::path cachePath) {
    PictureResult result;
    try {
        result.texture = co_await feed.FetchFeedImage(std::move(url), std::move(cachePath));
    } catch (...) {
        result.error = std::current_exception();
    }
    co_return result;
}

}  // namespace

Feed::Feed(std::shared_ptr<Framework::Core::ICloudStore> cloudStore,
           std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
           std::shared_ptr<Framework::Data::IFileIO> fileIO, std::shared_ptr<Async::Scheduler> scheduler)
    : cloudStore_(std::move(cloudStore)),
      serverSettings_(std::move(serverSettings)),
      fileIO_(std::move(fileIO)),
      scheduler_(std::move(scheduler)) {}

std::string Feed::LocationFor(std::string url, const std::string& language) {
    static constexpr std::string_view kPlaceholder = "{language}";
    // The search resumes behind the inserted text, so a language that itself contained the
    // placeholder could not loop forever. With "en", "news/{language}.json" is matched at 5,
    // becomes "news/en.json" and is searched again from 7.
    for (auto at = url.find(kPlaceholder); at != std::string::npos; at = url.find(kPlaceholder, at + language.size()))
        url.replace(at, kPlaceholder.size(), language);
    return url;
}

std::shared_ptr<Engine::Texture> Feed::Placeholder() {
    constexpr int kSide = 64;
    std::vector<std::uint32_t> pixels(kSide * kSide, 0xD9D2C8FF);
    // Draws a border two pixels thick: edges 0, 1, 62 and 63 are each filled once as a row and
    // once as a column.
    for (int i = 0; i < kSide; ++i)
        for (int edge : {0, 1, kSide - 2, kSide - 1}) {
            pixels[static_cast<std::size_t>(edge) * kSide + i] = 0xA89F94FF;
            pixels[static_cast<std::size_t>(i) * kSide + edge] = 0xA89F94FF;
        }
    return Engine::Texture::FromPixels(kSide, kSide, pixels, "FeedPlaceholder");
}

Async::Task<std::shared_ptr<IFeedData>> Feed::FetchAsync(std::string language) {
    const std::string location = LocationFor(serverSettings_->FeedUrl(), language);
    const std::filesystem::path cachePath = fileIO_->SaveFolder() / (std::string(CacheFolder) + language);
    Engine::Log::Info("Feed Url: " + location);
    if (location.empty()) co_return nullptr;
    const std::vector<std::uint8_t> bytes = co_await cloudStore_->GetBytes(location, MaxDocumentBytes);
    // The view borrows bytes for the length of the call; the parsed feed keeps its own strings.
    auto feed = JsonFeedData::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Every download at once: pictures, then banners, collected in that order.
    std::vector<std::pair<std::size_t, Async::Handle<PictureResult>>> images, banners;
    // The chains refer to this Feed, so they are started with its member alive_ as their owner.
    const Async::Lifetime owner(alive_);
    // Entries without a URL start no download, so each handle keeps its entry's index: if only
    // entry 1 has a picture, images holds one pair, with index 1.
    for (std::size_t i = 0; i < feed->entries.size(); ++i) {
        const auto& entry = feed->entries[i];
        if (!entry->ImageUrl().empty())
            images.emplace_back(i,
                                scheduler_->Start(Picture(*this, entry->ImageUrl(), cachePath), owner, "feed picture"));
        if (!entry->BannerUrl().empty())
            banners.emplace_back(
                i, scheduler_->Start(Picture(*this, entry->BannerUrl(), cachePath), owner, "feed banner"));
    }
    // Holds the first error in collection order, not in time: a failed picture of entry 3 wins
    // over a failed banner of entry 0. The loops go on after an error, so that every handle is
    // awaited before the rethrow.
    std::exception_ptr failed;
    for (auto& [index, handle] : images) {
        PictureResult result = co_await handle;
        if (result.error && !failed) failed = result.error;
        feed->entries[index]->SetImage(std::move(result.texture));
    }
    for (auto& [index, handle] : banners) {
        PictureResult result = co_await handle;
        if (result.error && !failed) failed = result.error;
        feed->entries[index]->SetBanner(std::move(result.texture));
    }
    if (failed) std::rethrow_exception(failed);
    co_return feed;
}

Async::Task<std::shared_ptr<Engine::Texture>> Feed::FetchFeedImage(std::string imagePath,
                                                                   std::filesystem::path cachePath) {
    if (imagePath.empty()) co_return nullptr;
    std::vector<std::uint8_t> bytes;
    try {
        bytes = co_await cloudStore_->GetBytesWithCaching(imagePath, std::move(cachePath), MaxPictureBytes);
    } catch (const Backend::StorageException& e) {
        // Only an oversized download counts as a bad picture; the bare throw passes any other
        // storage error on unchanged.
        if (e.Code() != Backend::StorageErrorCode::DownloadSizeExceeded) throw;
        Engine::Log::Warning("[Feed] The picture " + imagePath + " is too large: " + e.what());
        co_return Placeholder();
    }
    std::string error;
    auto texture = Engine::Texture::DecodeImage(bytes, MaxPictureSide, error, imagePath);
    if (!texture) {
        Engine::Log::Warning("[Feed] The picture " + imagePath + " does not show: " + error);
        co_return Placeholder();
    }
    co_return texture;
}

}  // namespace Pebblefen::Framework::Ui
