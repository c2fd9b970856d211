/*
 * Runs the feed's single fetch as a coroutine and passes the result on by signals. Initialize
 * starts FetchFeed, which waits for settings and unlock, downloads, keeps the data, updates the
 * stored newest date and then fires. Show sends the kept data again, this time asking for the
 * window to open.
 */
#include "ui/FeedController.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/Language.h"
#include "core/LocalizedTextProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/data/CoreSettings.h"
#include "framework/ui/Feed.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "ui/FeedView.h"

namespace Pebblefen::Ui {

FeedController::FeedController(std::shared_ptr<Framework::Ui::Feed> feed,
                               std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                               std::shared_ptr<CoreSettingsSave> coreSettings, std::shared_ptr<Di::SignalBus> signals,
                               std::shared_ptr<Async::Scheduler> scheduler,
                               Di::Optional<Core::LocalizedTextProvider> texts)
    : feed_(std::move(feed)),
      serverSettings_(std::move(serverSettings)),
      coreSettings_(std::move(coreSettings)),
      signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      texts_(texts.Shared()) {}

// The task is tied to alive_, a token owned by this controller, because the coroutine uses members
// after every wait.
void FeedController::Initialize() { scheduler_->Start(FetchFeed(), Async::Lifetime(alive_), "news feed"); }

std::string FeedController::Language() const {
    return Core::ToString(texts_ ? texts_->CurrentLanguage() : Core::Language::en);
}

void FeedController::SortNewestFirst(std::vector<std::shared_ptr<Framework::Ui::IFeedEntryData>>& entries) {
    // The comparison is strict, as a sort requires; the stable sort then leaves entries of equal
    // date in the order they came.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->Date() > b->Date(); });
}

Async::Task<void> FeedController::FetchFeed() {
    // From the next frame: everyone who hears of the feed (the news tab, the window) has started.
    co_await scheduler_->NextFrame();
    // Readiness is tested first, so the unlock flag is not read until the server settings are
    // there.
    auto unlocked = [this] { return serverSettings_->IsReady() && coreSettings_->Data().IsFeedEnabled; };
    co_await scheduler_->WaitUntil(unlocked);
    std::shared_ptr<Framework::Ui::IFeedData> fetched;
    try {
        fetched = co_await feed_->FetchAsync(Language());
    } catch (const std::exception& e) {
        // Nothing is shown: the next start of the game scene tries again.
        Engine::Log::Warning(std::string("[Feed] The news feed did not arrive: ") + e.what());
        co_return;
    }
    // An empty feed ends here too, so data_ stays null, Show does nothing, and front() below
    // always has an entry.
    if (!fetched || fetched->Entries().empty()) co_return;
    data_ = fetched;
    // A copy is sorted and the kept data stays in its own order, which is why Show sorts again.
    auto entries = fetched->Entries();
    SortNewestFirst(entries);
    const auto newest = entries.front()->Date();
    auto& settings = coreSettings_->Data();
    // With a stored date of day 10 and a newest entry of day 12, day 12 is saved and announced. On
    // the next run 12 > 12 is false, so only the update signal is fired.
    const bool newer = newest > settings.LatestFeedEntry;
    if (newer) {
        settings.LatestFeedEntry = newest;
        coreSettings_->ForceSave();
    }
    signals_->Fire(
        FeedView::UpdateSignal{.Title = fetched->Title(), .Entries = std::move(entries), .ShouldShow = false});
    if (newer) signals_->Fire(NewsUpdateSignal{});
    // Set last: listeners of both signals still see IsFetched as false, though Show already has
    // its data.
    isFetched_ = true;
}

void FeedController::Show() {
    if (!data_) return;
    auto entries = data_->Entries();
    SortNewestFirst(entries);
    signals_->Fire(FeedView::UpdateSignal{.Title = data_->Title(), .Entries = std::move(entries), .ShouldShow = true});
}

}  // namespace Pebblefen::Ui
