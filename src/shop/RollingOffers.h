#pragma once
// The rolling offers: one chain of packs that unlock one after another; only the next pack of the
// chain can be taken. One chain runs at a time (OfferSaveData's RollingOfferActiveId, its unlock
// index and start), with the side tab "RollingOffers" counting down from the chain's start. A
// chain starts when none runs (the first catalog chain that passes the trigger, schedule,
// requirement and cooldown filters), advances with each granted pack and ends when its last pack
// is taken or its duration has passed. A saved chain the catalog no longer holds is cleared, so
// another may start.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/offers/OfferFamilyData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "shop/AbstractOffersBase.h"

namespace Pebblefen::Data {
class DataLoader;
}

namespace Pebblefen::Shop {

class RollingOffers final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* TabId = "RollingOffers";

    // Buy one shown entry of the running chain (its own entry record).
    struct BuySignal {
        const Data::IPackContents* Item = nullptr;
    };

    using Deps = Di::Deps<Data::DataLoader, Di::SignalBus, Framework::Core::IntervalTimers,
                          Framework::Core::IApplicationLifecycle, IOfferPurchases, Framework::Core::ITimeProvider,
                          Framework::Ui::ITabManager, OfferRequirements, Framework::Data::ISaveManager<OfferSaveData>,
                          Di::Optional<Core::ISendAnalyticsCommand>, Di::Optional<OfferPopupGate>>;
    RollingOffers(std::shared_ptr<Data::DataLoader> loader, std::shared_ptr<Di::SignalBus> signals,
                  std::shared_ptr<Framework::Core::IntervalTimers> timers,
                  std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                  std::shared_ptr<IOfferPurchases> purchases, std::shared_ptr<Framework::Core::ITimeProvider> time,
                  std::shared_ptr<Framework::Ui::ITabManager> tabs, std::shared_ptr<OfferRequirements> requirements,
                  std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers,
                  Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                  Di::Optional<OfferPopupGate> popupGate = {});
    RollingOffers(const std::vector<Data::RollingOfferData>* catalog, OfferFamilyServices services);
    ~RollingOffers() override;

    void Initialize() override;
    void Dispose() override;
    void LifeCycleCheck(bool isPaused);
    void CheckTrigger();
    void ActivateOffer(const Data::RollingOfferData& offer);
    void ShowOfferView(bool refreshOnly);
    void CheckExpiry();
    void EndOffer();
    void TabClicked();
    void UpdateState();
    void BuyOffer(const BuySignal& signal);
    void OnPurchaseGranted(const GrantedOffer& granted);
    void RefreshOffers();

    const Data::RollingOfferData* CurrentOffer() const { return currentOffer_; }

private:
    void OnCatalogReady();
    void Unsubscribe();
    const Data::RollingOfferData* Find(const std::string& packId) const;
    std::string EntryId(std::size_t index) const;

    OfferFamilyServices s_;
    std::shared_ptr<Data::DataLoader> loader_;
    const std::vector<Data::RollingOfferData>* catalog_ = nullptr;
    const Data::RollingOfferData* currentOffer_ = nullptr;
    std::vector<Di::Subscription> subscriptions_;
    Di::Subscription catalogReady_;
    std::uint64_t tick_ = 0, paused_ = 0;
    bool ready_ = false;
    bool openingByItself_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Shop
