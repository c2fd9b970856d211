#pragma once
// The merchant's window: the current set's remaining orders (each the item asked for, how many
// the board holds of the needed count, and the gold it pays), a row of loyalty stamps ending in
// the set's prize, and, while the merchant waits for the next set, the countdown to it.
//
// Template "OrderSystemView": the window chrome, "Window/Merchant" (Image), order rows
// "Window/Orders/Row0".."Row5" (each "Icon" (Image), "Qty" (Text), "Gold/Amount" (Text),
// "Met" (the tick)), stamps "Window/Stamps/Stamp0".."Stamp6" (Image) and "Window/Message" (Text,
// the countdown or why there are no orders).
#include <any>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/MerchantOrderData.h"
#include "data/RewardData.h"
#include "framework/data/ISaveData.h"
#include "ui/DefaultWindowView.h"

namespace Async {
class Scheduler;
}
namespace Pebblefen::Data {
class GameData;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::World {

class OrderSystemView : public Ui::DefaultWindowView {
public:
    static constexpr const char* Template = "OrderSystemView";
    static constexpr int Rows = 6;
    static constexpr int Stamps = 7;
    static constexpr const char* HealIslandMessage = "Heal an island\nto unlock the next orders!";
    static constexpr const char* NoOrdersMessage = "No orders available, try again later!";

    struct OrderListItem {
        std::string Icon;
        int QtyNeeded = 0;
        bool IsMet = false;
        int GoldReward = 0;
        int QtyAvailable = 0;
        Data::MerchantOrderData Data;
        int OrderIndex = 0;
        int OrderSetIndex = 0;
    };
    struct LoyaltyStamp {
        std::string Icon;
    };
    // What the merchant hands the window.
    struct ViewData {
        std::vector<OrderListItem> Orders;
        std::optional<Data::RewardData> SetReward;
        int LoyaltyCount = 0;
        int OrderCount = 0;  // of the whole set; 0 without a set
        bool Refreshing = false;
        Framework::Data::SaveTime RefreshEndTime = Framework::Data::SaveTime::min();
        int CompletedOrderSets = 0;
    };

    // ---- Bound values ----
    std::vector<OrderListItem> AvailableOrders;
    std::vector<LoyaltyStamp> LoyaltyStamps;
    bool ShowDebugName = false;
    std::string DebugName;
    bool ShowOrders = true;
    bool OrdersRefreshing = false;
    std::string RefreshMessage;
    std::string MerchantSprite;

    void Construct(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Rewards::RewardInfo> rewardInfo,
                   std::shared_ptr<Framework::Core::ITimeProvider> time, std::shared_ptr<Async::Scheduler> scheduler,
                   std::shared_ptr<Di::SignalBus> signals,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener);

    // The stamps of a set of `orderCount` orders with `loyalty` stamps earned: one per order but
    // the last, earned ones first, then the prize.
    static std::vector<std::string> StampIcons(int orderCount, int loyalty, const std::string& on,
                                               const std::string& off, const std::string& prize);
    // The countdown's text for what is left of the wait, by its largest unit ("New orders in 1 day
    // 3 hours"); none once nothing is left.
    static std::optional<std::string> CountdownText(std::chrono::seconds remaining);
    // "" below 2, else "s".
    static std::string Plural(long long value);

    void UpdateOrderIcon(int row, const std::string& sprite);
    void SetupTick();
    void Tick();
    void CloseButton() override;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void SetDefaultValues();
    void Draw();
    void StopTick();

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Framework::Data::SaveTime refreshEndTime_ = Framework::Data::SaveTime::min();
    // The looping tick: alive while it runs; reset to stop it.
    std::shared_ptr<int> tickAlive_;
};

}  // namespace Pebblefen::World
