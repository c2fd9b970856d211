// When the feed is fetched and who hears of it: nothing before the unlock, the newest day kept
// at fetch, the tab's word only for newer news, and nothing for an empty feed.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/DefaultServerSettings.h"
#include "framework/core/ICloudStore.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/IFileIO.h"
#include "framework/ui/Feed.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/StorageException.h"
#include "platform/di/SignalBus.h"
#include "support/RecordStub.h"
#include "ui/FeedController.h"
#include "ui/FeedView.h"

using namespace Pebblefen;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Answers from a map keyed by the full address. GetBytesWithCaching forwards to GetBytes, so
// requests counts both kinds of download and a zero proves that neither was started.
class Store final : public Framework::Core::ICloudStore {
public:
    std::map<std::string, std::string> files;
    int requests = 0;
    // An address with no entry ends in ObjectNotFound, not in an empty byte vector, so a missing
    // file and an empty one stay two different cases for the feed.
    Async::Task<Bytes> GetBytes(std::string url, std::size_t) override {
        ++requests;
        auto it = files.find(url);
        if (it == files.end()) throw Backend::StorageException(Backend::StorageErrorCode::ObjectNotFound, "missing");
        co_return Bytes(it->second.begin(), it->second.end());
    }
    Async::Task<Bytes> GetBytesWithCaching(std::string url, std::filesystem::path, std::size_t max) override {
        co_return co_await GetBytes(std::move(url), max);
    }
};

// The store's key has en where this address has {language}, so a fetch succeeds here only if the
// placeholder has been replaced by en before the store is asked.
class Settings final : public Framework::Core::DefaultServerSettings {
public:
    bool ready = true;
    bool IsReady() const override { return ready; }
    std::string FeedUrl() override { return "gs://b/Feed/{language}/feed.json"; }
};

// A save folder that touches no disk: loading gives null, writes are dropped and their callbacks
// are not called. A test that has to wait for a finished write needs another stub.
class Folder final : public Framework::Data::IFileIO {
public:
    std::filesystem::path folder = "/saves";
    std::unique_ptr<Framework::Data::ISaveData> LoadOrCreate(const Framework::Data::RecordType&,
                                                             const std::filesystem::path&) override {
        return nullptr;
    }
    void SaveDataToFile(const Framework::Data::ISaveData&, const std::filesystem::path&, WriteDone) override {}
    void TryWriteFile(const std::filesystem::path&, std::string, std::function<void(bool)>) override {}
    bool WaitForPendingWrites(std::chrono::milliseconds) override { return true; }
    void Delete(const std::filesystem::path&) override {}
    const std::filesystem::path& SaveFolder() const override { return folder; }
    void NoteFolderReplaced() override {}
    std::uint64_t FolderReplacements() const override { return 0; }
};

// Must stay equal to the date of the "newest" entry in the fixture's JSON, since the tests compare
// the saved day with it to the millisecond.
constexpr std::int64_t kJan10 = 1'799'571'600'000;  // 2027-01-10T09:00:00Z

class FeedControllerFetchTest : public ::testing::Test {
protected:
    // The controller member is already built when this body runs, so the signals are declared
    // after its construction but before a test calls Initialize. Each signal is declared before it
    // is subscribed to.
    FeedControllerFetchTest() {
        bus->DeclareSignal<Ui::FeedView::UpdateSignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::FeedController::NewsUpdateSignal>().OptionalSubscriber();
        // Copies the titles out of the signal, so the checks made later do not depend on how long
        // the signal or its entries live.
        updates_ = bus->Subscribe<Ui::FeedView::UpdateSignal>([this](const Ui::FeedView::UpdateSignal& s) {
            std::vector<std::string> titles;
            for (const auto& e : s.Entries) titles.push_back(e->Title());
            updates.push_back({titles, s.ShouldShow});
        });
        news_ = bus->Subscribe<Ui::FeedController::NewsUpdateSignal>([this] { ++news; });
        // The entries stand in the order 5 January, 10 January, 28 December, so neither file order
        // nor its reverse passes for newest first.
        store->files["gs://b/Feed/en/feed.json"] = R"({"title": "News", "entries": [
            {"date": "2027-01-05T12:00:00Z", "title": "older"}, {"date": "2027-01-10T09:00:00Z", "title": "newest"},
            {"date": "2026-12-28T10:00:00Z", "title": "oldest"}]})";
    }
    // The frame number goes up before the scheduler runs and carries on over several calls, so no
    // two frames of a test share a number.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++time.frame;
            scheduler->RunFrame(time);
        }
    }

    struct Update {
        std::vector<std::string> titles;
        bool shouldShow;
    };
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    std::shared_ptr<TestSupport::RecordStub<Framework::Data::CoreSettings>> core =
        std::make_shared<TestSupport::RecordStub<Framework::Data::CoreSettings>>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("test");
    // Built from the members above it, so it has to be declared after them.
    Ui::FeedController controller{
        std::make_shared<Framework::Ui::Feed>(store, settings, std::make_shared<Folder>(), scheduler),
        settings,
        core,
        bus,
        scheduler,
        Di::Optional<Core::LocalizedTextProvider>{}};
    Async::FrameTime time;
    std::vector<Update> updates;
    int news = 0;

private:
    // Declared last and so destroyed first: the subscriptions are gone before updates and news,
    // which their callbacks write to.
    Di::Subscription updates_, news_;
};

TEST_F(FeedControllerFetchTest, WaitsForTheUnlockThenAnnouncesNewerNewsNewestFirst) {
    controller.Initialize();
    Frames(5);
    EXPECT_EQ(store->requests, 0) << "no request before the unlock";
    // The flag is set straight in the record and no signal is fired, so the controller has to
    // notice the change by itself in the frames that follow.
    core->record.IsFeedEnabled = true;  // the task is done during play
    Frames(3);
    ASSERT_TRUE(controller.IsFetched());
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].titles, (std::vector<std::string>{"newest", "older", "oldest"}));
    EXPECT_FALSE(updates[0].shouldShow);
    EXPECT_EQ(news, 1);
    EXPECT_EQ(core->saved.LatestFeedEntry.time_since_epoch(), std::chrono::milliseconds(kJan10))
        << "the newest day is saved at fetch, at once";
    // Show sends the same entries again, now with ShouldShow set. The update sent at fetch had it
    // false, so fetching alone does not ask for the window.
    controller.Show();
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_TRUE(updates[1].shouldShow);
    EXPECT_EQ(updates[1].titles.front(), "newest");
}

TEST_F(FeedControllerFetchTest, NewsAlreadyToldFillsTheWindowSilently) {
    core->record.IsFeedEnabled = true;
    // The boundary case: the saved day equals the newest entry's, and an equal date is not news.
    // The window still gets its one update.
    core->record.LatestFeedEntry = Framework::Data::SaveTime(std::chrono::milliseconds(kJan10));
    controller.Initialize();
    Frames(3);
    EXPECT_EQ(updates.size(), 1u);
    EXPECT_EQ(news, 0);
    EXPECT_EQ(core->forced, 0);
}

TEST_F(FeedControllerFetchTest, AnEmptyOrMissingFeedFiresNothing) {
    core->record.IsFeedEnabled = true;
    store->files["gs://b/Feed/en/feed.json"] = R"({"title": "News", "entries": []})";
    controller.Initialize();
    Frames(3);
    EXPECT_TRUE(updates.empty());
    EXPECT_FALSE(controller.IsFetched());
    store->files.clear();
    // A second controller with its own Feed, so nothing the first one fetched can colour the
    // result. Bus and record are shared, so an update from either controller would land in
    // updates.
    Ui::FeedController again{
        std::make_shared<Framework::Ui::Feed>(store, settings, std::make_shared<Folder>(), scheduler),
        settings,
        core,
        bus,
        scheduler,
        Di::Optional<Core::LocalizedTextProvider>{}};
    again.Initialize();
    Frames(3);
    EXPECT_FALSE(again.IsFetched());
    EXPECT_TRUE(updates.empty());
}

}  // namespace
