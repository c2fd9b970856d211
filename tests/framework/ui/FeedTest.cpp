// The news feed's document and download: its keys, the language in its location, the pictures
// (all at once, cached per language), and what a bad picture or a failed download does.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/DefaultServerSettings.h"
#include "framework/core/ICloudStore.h"
#include "framework/data/IFileIO.h"
#include "framework/ui/Feed.h"
#include "framework/ui/FeedData.h"
#include "platform/async/Handle.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/StorageException.h"
#include "platform/ui/Texture.h"

namespace {

using Pebblefen::Framework::Ui::Feed;
using Pebblefen::Framework::Ui::JsonFeedData;
using Bytes = std::vector<std::uint8_t>;

// Copies the characters without a terminating zero, just as a download would deliver them.
Bytes Text(const std::string& s) { return {s.begin(), s.end()}; }

// Encodes a real picture in memory, so the feed's decoder runs on genuine data. The buffer allows
// four bytes a pixel plus 4096 for the format's own overhead: 8 by 4 gives 128 + 4096 = 4224
// bytes.
Bytes Png(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    Bytes bytes(static_cast<std::size_t>(width) * height * 4 + 4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 0 keeps the stream open after saving, because its position is still needed.
    IMG_SavePNG_RW(s, out, 0);
    // The write position is the encoded length; the unused rest of the buffer is cut off.
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return bytes;
}

// Files by address; a download waits for the test to finish it, so several can be in flight.
class FakeCloudStore final : public Pebblefen::Framework::Core::ICloudStore {
public:
    // An address that is not in this map answers with ObjectNotFound.
    std::map<std::string, Bytes> files;
    std::vector<std::string> requested;
    std::vector<std::filesystem::path> cachePaths;
    // Grows in step with requested, one entry for each lookup, in the order in which the lookups
    // happen.
    std::vector<std::size_t> limits;
    // Counts cached downloads only, from the request until the gate lets them go.
    int inFlight = 0, mostInFlight = 0;
    bool networkDown = false;

    // Does not wait at the gate: the feed document has to arrive before its pictures can be asked
    // for, even while a test holds those back.
    Async::Task<Bytes> GetBytes(std::string url, std::size_t maxBytes) override { co_return Find(url, maxBytes); }
    // The arguments are taken by value because the coroutine is suspended at the gate and still
    // needs them when it resumes.
    Async::Task<Bytes> GetBytesWithCaching(std::string url, std::filesystem::path cachePath,
                                           std::size_t maxBytes) override {
        // Noted before the wait, so a request shows up even while it is being held.
        cachePaths.push_back(cachePath);
        mostInFlight = std::max(mostInFlight, ++inFlight);
        co_await gate->WaitUntil(open);
        --inFlight;
        co_return Find(url, maxBytes);
    }

    // Must be set before a cached download starts, since the wait goes through it. The fixture's
    // constructor does so.
    Async::Scheduler* gate = nullptr;
    // Open by default, so only a test that replaces this has to release the downloads itself.
    std::function<bool()> open = [] { return true; };

private:
    // The request is recorded before anything can throw, so failed ones are listed too. A dead
    // network wins over a missing file. A limit of 0 means no limit, and a file of exactly the
    // limit still passes.
    Bytes Find(const std::string& url, std::size_t maxBytes) {
        requested.push_back(url);
        limits.push_back(maxBytes);
        if (networkDown) throw Backend::StorageException(Backend::StorageErrorCode::RetryLimitExceeded, "offline");
        auto it = files.find(url);
        if (it == files.end()) throw Backend::StorageException(Backend::StorageErrorCode::ObjectNotFound, "missing");
        if (maxBytes > 0 && it->second.size() > maxBytes)
            throw Backend::StorageException(Backend::StorageErrorCode::DownloadSizeExceeded, "too large");
        return it->second;
    }
};

// The location is a plain field, so a test can change or clear it after the feed has been built.
class ReadySettings final : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    std::string url = "gs://b/Feed/{language}/feed.json";
    bool IsReady() const override { return true; }
    std::string FeedUrl() override { return url; }
};

// Only SaveFolder gives a useful answer here: the picture cache is placed below it, so "/saves"
// leads to "/saves/feedCache/de" for German. The writing calls do nothing.
class FolderOnly final : public Pebblefen::Framework::Data::IFileIO {
public:
    std::filesystem::path folder = "/saves";
    std::unique_ptr<Pebblefen::Framework::Data::ISaveData> LoadOrCreate(const Pebblefen::Framework::Data::RecordType&,
                                                                        const std::filesystem::path&) override {
        return nullptr;
    }
    void SaveDataToFile(const Pebblefen::Framework::Data::ISaveData&, const std::filesystem::path&,
                        WriteDone) override {}
    void TryWriteFile(const std::filesystem::path&, std::string, std::function<void(bool)>) override {}
    bool WaitForPendingWrites(std::chrono::milliseconds) override { return true; }
    void Delete(const std::filesystem::path&) override {}
    const std::filesystem::path& SaveFolder() const override { return folder; }
    void NoteFolderReplaced() override {}
    std::uint64_t FolderReplacements() const override { return 0; }
};

class FeedTest : public ::testing::Test {
protected:
    // The feed is built from the members above it, so it has to stay below them. The store and the
    // settings are shared with it, which lets a test alter them between fetches.
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<FakeCloudStore> store = std::make_shared<FakeCloudStore>();
    std::shared_ptr<ReadySettings> settings = std::make_shared<ReadySettings>();
    Feed feed{store, settings, std::make_shared<FolderOnly>(), scheduler};
    Async::FrameTime time;

    FeedTest() { store->gate = scheduler.get(); }

    // Runs the fetch to its end; its exception, if any, is rethrown.
    std::shared_ptr<Pebblefen::Framework::Ui::IFeedData> Fetch(const std::string& language = "en") {
        auto handle = scheduler->Start(feed.FetchAsync(language));
        // The limit of 20 frames turns a fetch that never finishes into a failed expectation
        // instead of an endless loop.
        for (int i = 0; i < 20 && !handle.IsDone(); ++i) {
            ++time.frame;
            scheduler->RunFrame(time);
        }
        EXPECT_TRUE(handle.IsDone());
        return handle.Result();
    }
};

// The first entry carries every key, the second only a title and a date that cannot be read. The
// unknown key "other" must not make the document fail.
TEST(FeedDataTest, ReadsEveryKeyAndLeavesMissingOnesEmpty) {
    const auto feed = JsonFeedData::Parse(R"({"title": "News", "other": 1, "entries": [
        {"date": "2027-01-10T09:00:00Z", "header": "h", "bannerUrl": "gs://b/banner.png", "title": "T",
         "titleBackgroundColor": "#5E9C76", "body": "B", "imageUrl": "gs://b/i.png", "footer": "F",
         "tapUrl": "https://x.example/"},
        {"title": "only a title", "date": "yesterday"}]})");
    ASSERT_EQ(feed->Entries().size(), 2u);
    EXPECT_EQ(feed->Title(), "News");
    const auto& full = *feed->Entries()[0];
    // 2027-01-10 is day 20828 after the epoch; 20828 * 86400 s plus 9 h (32400 s) is 1799571600 s,
    // here in milliseconds.
    EXPECT_EQ(full.Date().time_since_epoch(), std::chrono::milliseconds(1'799'571'600'000));
    EXPECT_EQ(full.Header(), "h");
    EXPECT_EQ(full.BannerUrl(), "gs://b/banner.png");
    EXPECT_EQ(full.TitleBackgroundColor(), "#5E9C76");
    EXPECT_EQ(full.Body(), "B");
    EXPECT_EQ(full.ImageUrl(), "gs://b/i.png");
    EXPECT_EQ(full.Footer(), "F");
    EXPECT_EQ(full.TapUrl(), "https://x.example/");
    const auto& bare = *feed->Entries()[1];
    EXPECT_EQ(bare.Date(), Pebblefen::Framework::Data::SaveTime::min()) << "an unreadable date is the earliest";
    EXPECT_TRUE(bare.Header().empty());
    EXPECT_TRUE(bare.TapUrl().empty());
    EXPECT_FALSE(bare.Image());
}

// Empty text, a list at the top, entries that are a number, an entry that is no object and broken
// JSON are all refused. An entries value of null is accepted and reads as an empty list.
TEST(FeedDataTest, RefusesADocumentThatIsNotAFeed) {
    for (const char* text : {"", "[1, 2]", "{\"entries\": 3}", "{\"entries\": [1]}", "{not json"})
        EXPECT_THROW(JsonFeedData::Parse(text), std::invalid_argument) << text;
    EXPECT_TRUE(JsonFeedData::Parse("{\"entries\": null}")->Entries().empty());
}

// A location without a placeholder comes back unchanged, so asking for "fr" still yields the fixed
// "en" address.
TEST(FeedDataTest, PutsTheLanguageInEveryPlaceholder) {
    EXPECT_EQ(Feed::LocationFor("gs://b/{language}/x/{language}.json", "de"), "gs://b/de/x/de.json");
    EXPECT_EQ(Feed::LocationFor("gs://b/Feed/en/feed.json", "fr"), "gs://b/Feed/en/feed.json");
}

TEST_F(FeedTest, DownloadsEveryPictureAtOnceIntoTheLanguagesCache) {
    store->files["gs://b/Feed/de/feed.json"] = Text(R"({"title": "Neu", "entries": [
        {"imageUrl": "gs://b/a.png", "bannerUrl": "gs://b/b.png"}, {"imageUrl": "gs://b/c.png"}]})");
    for (const char* name : {"gs://b/a.png", "gs://b/b.png", "gs://b/c.png"}) store->files[name] = Png(8, 4);
    bool released = false;
    // The gate reads the local flag by reference, so the fetch has to finish before this test
    // returns.
    store->open = [&released] { return released; };
    auto handle = scheduler->Start(feed.FetchAsync("de"));
    // Enough frames for the document to arrive and the pictures to be requested. The three in
    // flight are two images and one banner; had they been loaded one after another, the count
    // would stop at 1.
    for (int i = 0; i < 3; ++i) scheduler->RunFrame(time);
    EXPECT_EQ(store->inFlight, 3) << "all pictures are asked for before any arrives";
    released = true;
    for (int i = 0; i < 5; ++i) scheduler->RunFrame(time);
    ASSERT_TRUE(handle.IsDone());
    const auto result = handle.Result();
    ASSERT_EQ(result->Entries().size(), 2u);
    EXPECT_EQ(result->Entries()[0]->Image()->Width(), 8);
    EXPECT_TRUE(result->Entries()[0]->Banner());
    EXPECT_TRUE(result->Entries()[1]->Image());
    // The store is given the language's folder, not a file name, so pictures of different
    // languages do not mix.
    for (const auto& path : store->cachePaths) EXPECT_EQ(path, std::filesystem::path("/saves/feedCache/de"));
    // The document is looked up first and a picture last, so the two ends of the list show that
    // each kind has its own size limit.
    EXPECT_EQ(store->limits.front(), Feed::MaxDocumentBytes);
    EXPECT_EQ(store->limits.back(), Feed::MaxPictureBytes);
}

TEST_F(FeedTest, ABadPictureShowsThePlaceholderAndTheFeedStillArrives) {
    store->files["gs://b/Feed/en/feed.json"] = Text(R"({"entries": [
        {"imageUrl": "gs://b/huge.png"}, {"imageUrl": "gs://b/text.png"}, {"imageUrl": "gs://b/wide.png"}]})");
    // One byte over the limit, so the store throws DownloadSizeExceeded. Unlike a missing file,
    // that costs only this picture.
    store->files["gs://b/huge.png"] = Bytes(Feed::MaxPictureBytes + 1, 0);
    store->files["gs://b/text.png"] = Text("not a picture");
    // Decodes properly but is one pixel wider than allowed, so the check on the side length has to
    // catch it.
    store->files["gs://b/wide.png"] = Png(Feed::MaxPictureSide + 1, 2);
    const auto result = Fetch();
    ASSERT_TRUE(result);
    for (const auto& entry : result->Entries()) {
        ASSERT_TRUE(entry->Image());
        EXPECT_EQ(entry->Image()->Name(), "FeedPlaceholder");
        EXPECT_GT(entry->Image()->Width(), 0) << "rows scale by the picture's size";
    }
}

// The three failures are tried in turn on the same feed, so this also shows that a failed fetch
// does not block the next one.
TEST_F(FeedTest, AFailedDownloadFailsTheWholeFetch) {
    store->files["gs://b/Feed/en/feed.json"] = Text(R"({"entries": [{"imageUrl": "gs://b/gone.png"}]})");
    EXPECT_THROW(Fetch(), Backend::StorageException) << "a missing picture";
    store->files["gs://b/gone.png"] = Png(2, 2);
    // The picture exists by now, but the request for the document already fails.
    store->networkDown = true;
    EXPECT_THROW(Fetch(), Backend::StorageException) << "the network gave up";
    store->networkDown = false;
    // The download works again, so what reaches the caller is the parser's own exception rather
    // than a storage one.
    store->files["gs://b/Feed/en/feed.json"] = Text("{broken");
    EXPECT_THROW(Fetch(), std::invalid_argument);
}

// An empty location gives a null result rather than an exception, and the store is never asked.
TEST_F(FeedTest, NoLocationMeansNoFeedAndNoRequest) {
    settings->url.clear();
    EXPECT_EQ(Fetch(), nullptr);
    EXPECT_TRUE(store->requested.empty());
}

}  // namespace
