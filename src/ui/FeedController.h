#pragma once
// When the news feed is fetched and who hears of it. Once the remote settings are ready and the
// feed is unlocked (the core settings' IsFeedEnabled), it fetches the feed once in the game's
// language; a feed with entries is sorted newest first and handed to the news window
// (FeedView::UpdateSignal, not shown). A newest entry later than the core settings'
// LatestFeedEntry is stored there at once and announced with NewsUpdateSignal (the HUD's tab).
// A failed fetch leaves the feed unfetched until the game scene starts again.
#include <memory>

#include "framework/data/ISaveManager.h"
#include "framework/ui/FeedData.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class LocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Core {
class ICoreServerSettings;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
class CoreSettings;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Ui {
class Feed;
}  // namespace Pebblefen::Framework::Ui

namespace Pebblefen::Ui {

class FeedController final : public Di::IInitializable {
public:
    // A newer entry than LatestFeedEntry has arrived.
    struct NewsUpdateSignal {};

    using CoreSettingsSave = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;
    using Deps = Di::Deps<Framework::Ui::Feed, Framework::Core::ICoreServerSettings, CoreSettingsSave, Di::SignalBus,
                          Async::Scheduler, Di::Optional<Core::LocalizedTextProvider>>;
    FeedController(std::shared_ptr<Framework::Ui::Feed> feed,
                   std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                   std::shared_ptr<CoreSettingsSave> coreSettings, std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<Core::LocalizedTextProvider> texts);

    void Initialize() override;
    // Opens the news window with the fetched feed, newest first.
    void Show();
    bool IsFetched() const { return isFetched_; }

    // The waiting and the fetch (Initialize starts it once).
    Async::Task<void> FetchFeed();

    // Newest first; entries of one date keep their order.
    static void SortNewestFirst(std::vector<std::shared_ptr<Framework::Ui::IFeedEntryData>>& entries);

private:
    std::string Language() const;

    std::shared_ptr<Framework::Ui::Feed> feed_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings_;
    std::shared_ptr<CoreSettingsSave> coreSettings_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Core::LocalizedTextProvider> texts_;
    std::shared_ptr<Framework::Ui::IFeedData> data_;
    bool isFetched_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Ui
