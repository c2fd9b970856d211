#pragma once
// One home-screen offer slot (0, 1 or 2): it picks the best eligible pack offer of the catalog,
// starts it (its popup opens by itself once and a side tab "DynamicPack<slot>" counts down),
// keeps it for its duration and ends it when it expires, is bought or stops being valid; then it
// picks the next. A running offer survives restarts through the offer record's ActiveOfferIds
// (restored without a new start and without opening the popup); an ended offer's shown time is
// its end, from which its cooldown counts.
//
// Refreshes: at start, on RefreshOffersSignal (every minute), on RefreshSignal, on resume (held
// back within 15 s of the last unless ResetCooldown came first) and when the store's catalog
// becomes ready. While a dialog plays (BlockOfferPopupSignal) nothing starts or is shown; a
// vanished offer still ends, and the one-second countdown still ends expired offers.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/IAnalyticsProvider.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/di/Subscription.h"
#include "shop/BasePackController.h"

namespace Di {
class SignalBus;
}
namespace Async {
class Scheduler;
template <class T>
class Task;
}  // namespace Async
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class IntervalTimers;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Framework::Ui {
class ITabManager;
}

namespace Pebblefen::Shop {

class IOfferCatalog;
class OfferRequirements;
class OfferSaveData;
class StarterPackView;

class DynamicPackController final : public BasePackController {
public:
    struct RefreshSignal {};

    using Factory = Di::Factory<DynamicPackController, int>;
    using PopupFactory = Di::Factory<StarterPackView>;
    using OfferRecord = Framework::Data::ISaveManager<OfferSaveData>;
    // Refreshes closer together than this are held back.
    static constexpr auto RefreshThrottle = std::chrono::seconds(15);

    using Deps = Di::Deps<Di::SignalBus, OfferRequirements, IOfferCatalog, OfferRecord, IOfferPurchases,
                          Framework::Ui::ITabManager, Framework::Core::ITimeProvider,
                          Framework::Core::IApplicationLifecycle, Framework::Core::IntervalTimers, Async::Scheduler,
                          PopupFactory, Di::Optional<StarterPackItemView::Pool>, Di::Optional<IPackItemClickHandler>,
                          Di::Optional<Core::ILocalizedTextProvider>, Di::Optional<Core::ISendAnalyticsCommand>>;
    DynamicPackController(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<OfferRequirements> requirements,
                          std::shared_ptr<IOfferCatalog> catalog, std::shared_ptr<OfferRecord> offers,
                          std::shared_ptr<IOfferPurchases> purchases, std::shared_ptr<Framework::Ui::ITabManager> tabs,
                          std::shared_ptr<Framework::Core::ITimeProvider> time,
                          std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                          std::shared_ptr<Framework::Core::IntervalTimers> timers,
                          std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<PopupFactory> popups,
                          Di::Optional<StarterPackItemView::Pool> itemPool,
                          Di::Optional<IPackItemClickHandler> clickHandler,
                          Di::Optional<Core::ILocalizedTextProvider> texts,
                          Di::Optional<Core::ISendAnalyticsCommand> analytics, int slot);
    ~DynamicPackController();

    void Initialize();
    void Dispose();
    void RefreshNow();
    // Runs to its end at once when the catalog answers at once (the asset catalog does).
    Async::Task<void> RefreshAll();
    void ClickTab();
    // Ends the slot's offer (`packData`, or the running one by id when none is given).
    void EndOffer(const Data::IPackData* packData);
    void UpdateTimeRemaining();
    void RefreshTab();

    // The offers this slot may start now, best first.
    std::vector<const Data::IPackData*> SortedAndFilteredOffers(const std::vector<const Data::IPackData*>& all);
    bool MatchesSlot(const Data::IPackData& offer) const;
    bool IsActiveOrNotYetShown(const Data::IPackData& offer) const;
    bool IsNotAlreadyPurchased(const Data::IPackData& offer) const;
    bool ArePurchasesValidForSlot(const Data::IPackData& offer) const;
    // Expired once its end has come while it runs; `timeRemaining` gets the seconds left.
    bool IsExpired(const Data::IPackData* packData, double& timeRemaining) const;
    Engine::UtcTime EndTime(const Data::IPackData& offer) const;

    int Slot() const { return slot_; }
    std::string TabId() const { return "DynamicPack" + std::to_string(slot_); }
    const Data::IPackData* PackData() const { return packData_; }
    StarterPackView* PackView() const { return packView_.get(); }
    bool BlockOfferPopups() const { return blockOfferPopups_; }
    Engine::UtcTime LastRefresh = Engine::UtcTime::min();

private:
    std::optional<std::string> RunningId() const;
    void StartRefresh();
    Framework::Core::EventParameters Parameters(const Data::IPackData& offer) const;
    void Send(const char* event, Framework::Core::EventParameters parameters);
    void ShowPopup();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<OfferRequirements> requirements_;
    std::shared_ptr<IOfferCatalog> catalog_;
    std::shared_ptr<OfferRecord> offers_;
    std::shared_ptr<Framework::Ui::ITabManager> tabs_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<PopupFactory> popups_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    int slot_;
    bool blockOfferPopups_ = false;
    const Data::IPackData* packData_ = nullptr;
    std::shared_ptr<StarterPackView> packView_;
    std::vector<Di::Subscription> subscriptions_;
    Di::Subscription catalogReady_;
    std::uint64_t pausedListener_ = 0, secondListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace Pebblefen::Shop
