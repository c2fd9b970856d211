#pragma once
// The thrift shop: a timed event selling avatar cosmetics for its own currency (by default the
// thrift points that orders pay while an instance runs). A fixed number of slots each offer one
// cosmetic the player does not own, drawn from the rarities the slot allows; a slot with nothing
// to offer shows its default reward. The stock is replaced at every window boundary counted from
// the instance's start ("ThriftShopRefreshIntervalHours", 8 when below 1), whatever the time
// zone; a slot the player keeps carries its item into the next stock of the same instance. The
// shop also has a tab on the side bar with its time left.
//
// Restock: kept slots first; then each other slot draws among the unowned thrift cosmetics of
// its rarities not already in this stock, avoiding its previous item unless nothing else is left;
// slots left empty draw again from the union of the other slots' rarities, and else show their
// default reward. A configuration without slots never restocks.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/PebblefenEvents.h"
#include "data/LiveEventData.h"
#include "data/records/ThriftShopEventState.h"
#include "events/AbstractScheduledCosmeticEvent.h"
#include "events/CosmeticEventRewards.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Ui {
class TabManager;
}

namespace Pebblefen::Events {

struct ThriftShopEventViewData;

class ThriftShopEvent final
    : public AbstractScheduledCosmeticEvent<Data::ThriftShopEventData, Data::ThriftShopEventState> {
public:
    static constexpr const char* ViewName = "ThriftShopEventView";
    static constexpr const char* THRIFTSHOP_EVENT_TAB = "ThriftShopEventTab";
    static constexpr int DefaultRefreshIntervalHours = 8;

    // One slot of the stock as the screen shows it.
    struct Slot {
        Data::RewardData Reward;  // the cosmetic, or the slot's default reward
        int Cost = 0;
        Data::CosmeticRarity Rarity = Data::CosmeticRarity::Common;
        bool IsPurchased = false;
        bool IsSaved = false;
        bool IsValid = false;  // false: a stocked cosmetic without a price; the slot is left as it was
    };

    using Deps =
        Di::Deps<CosmeticEventServices, Framework::Data::ISaveManager<Data::ThriftShopEventState>,
                 Framework::Data::ISaveManager<Data::PlayerState>, CosmeticEventRewards, Di::Optional<Ui::TabManager>>;
    ThriftShopEvent(std::shared_ptr<CosmeticEventServices> services,
                    std::shared_ptr<Framework::Data::ISaveManager<Data::ThriftShopEventState>> state,
                    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                    std::shared_ptr<CosmeticEventRewards> rewards, Di::Optional<Ui::TabManager> tabManager = {});

    bool CheckPrerequisites() override;
    Data::CurrencyType GetCurrencyType() override { return GetCurrency(); }
    std::string GetEventButtonAsset() override { return Data().EventButton; }
    std::string GetViewType() override { return ViewName; }
    Data::ConsumeData::ConsumeType GetConsumeType() override {
        return Data::ConsumeData::ConsumeType::ThriftShopPoints;
    }
    bool ShouldActivateNotification() override;
    void ShowEventView() override;
    void OnOneSecond() override;

    // "ThriftShopCurrency" as a currency (an invalid name logs and gives the thrift points).
    Data::CurrencyType GetCurrency();
    void RefreshInventoryIfNeeded();
    void GenerateInventory();
    void ForceRefreshInventory();
    void CacheInventoryCosts();
    int GetIndexOfLowestAvailableItem() const;
    Engine::UtcTime GetCurrentRefreshWindowStart() const;
    Engine::UtcTime GetNextRefreshTime() const;
    std::vector<const Data::CosmeticEntry*> GetUnownedCandidates(const std::set<Data::CosmeticRarity>& rarities,
                                                                 const std::set<std::string>& excludeLowerCase) const;
    void EnableTab();
    // The screen's slot `slot` of the current stock.
    Slot SlotAt(int slot);
    // Buys slot `slot` through the ledger.
    CosmeticEventRewards::Purchase BuySlot(int slot);
    // The keep toggle: the slot's item survives the next restock.
    void SetSlotKept(int slot, bool kept);

    const std::vector<int>& InventoryCosts() const { return inventoryCosts_; }
    int RefreshIntervalHours() const { return refreshIntervalHours_; }
    int Restocks() const { return restocks_; }
    const ThriftShopEventViewData* LastViewData() const { return lastViewData_.get(); }

protected:
    void OnInitialize() override;
    Async::Task<void> ProcessEndOfEvent() override;
    Async::Task<void> OnNewEventInstanceStarted(ActiveEventRecord activeEvent, bool isEventStart) override;
    void OnEventEnded() override;
    void OnSameEventRefreshed(const ActiveEventRecord& activeEvent) override;

private:
    const Data::ThriftShopEventData& Data() const;
    void GenerateInventory(bool sendAnalytics);
    void FillCostsIfNeeded();
    void SendAnalytics(Core::PebblefenEvents event, const std::string& instanceId,
                       std::optional<std::string> type = std::nullopt);
    bool ViewExists() const;

    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<CosmeticEventRewards> rewards_;
    Di::Optional<Ui::TabManager> tabManager_;
    Engine::UtcTime activeEventStartDate_ = Engine::UtcTime::min();
    int refreshIntervalHours_ = DefaultRefreshIntervalHours;
    std::vector<int> inventoryCosts_;
    int restocks_ = 0;
    bool tabRegistered_ = false;
    std::shared_ptr<ThriftShopEventViewData> lastViewData_;
};

}  // namespace Pebblefen::Events

namespace Pebblefen::Events {

// What the shop hands its screen when it opens it.
struct ThriftShopEventViewData {
    Data::ThriftShopEventData ActiveEventData;
    Data::CurrencyType Currency = Data::CurrencyType::ThriftShopPoints;
    Engine::UtcTime EndDate;
    Engine::UtcTime NextRefreshTime;
    std::function<void()> OnClose;
    // The screen's slot: what it offers and at what cost, its purchase, and its keep toggle.
    std::function<ThriftShopEvent::Slot(int)> SlotAt;
    std::function<CosmeticEventRewards::Purchase(int)> Buy;
    std::function<void(int, bool)> SetKept;
    int SlotCount = 0;
};

}  // namespace Pebblefen::Events
