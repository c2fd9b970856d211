#pragma once
// The event pass's side of a bought track's delivery (the purchases' granter asks it for rows of
// the pass kind): which bonus list the purchase brings, decided from the entries held when the
// row is resolved (VIP: none when owned, else VipBonusRewards; deluxe: none when owned, else
// DeluxeBonusRewards without VIP, DeluxeUpgradeBonusRewards with it), the entries written when
// it is applied, and the unlock window.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "rewards/IPremiumTrackDelivery.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class DataLoader;
struct EventDataBase;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementState;

class PremiumTrackDelivery final : public Rewards::IPremiumTrackDelivery {
public:
    static constexpr const char* UnlockVipView = "GlimmercupPassEventUnlockVipView";
    static constexpr const char* UnlockDeluxeView = "GlimmercupPassEventUnlockDeluxeView";

    // The unlock windows' data.
    struct UnlockViewData {
        std::vector<Data::RewardData> Rewards;
        std::function<void()> OnClose;
        bool HasVip = false;
        std::string AdditionalLikesIcon;
    };

    using Record = Framework::Data::ISaveManager<AchievementState>;
    using EventLookup = std::function<const Data::EventDataBase*(const std::string& address)>;
    using Interfaces = Di::Interfaces<Rewards::IPremiumTrackDelivery>;
    using Deps = Di::Deps<AchievementSetCache, Data::DataLoader, Record, Di::SignalBus>;
    PremiumTrackDelivery(std::shared_ptr<AchievementSetCache> set, std::shared_ptr<Data::DataLoader> data,
                         std::shared_ptr<Record> record, std::shared_ptr<Di::SignalBus> signals);
    // Tests: definitions by address without a loader.
    PremiumTrackDelivery(std::shared_ptr<AchievementSetCache> set, EventLookup lookup, std::shared_ptr<Record> record,
                         std::shared_ptr<Di::SignalBus> signals);

    std::optional<Goods> Resolve(const std::string& eventName, bool deluxe) override;
    void ApplyOwnership(const std::string& eventName, bool deluxe) override;
    std::optional<EventLooks> Looks(const std::string& eventName) override;
    bool ShowUnlockWindow(const std::string& eventName, bool deluxe, bool hadVip,
                          const std::vector<Data::RewardData>& rewards, std::function<void()> onClose) override;

private:
    const Data::EventDataBase* FindEvent(const std::string& name) const;

    std::shared_ptr<AchievementSetCache> set_;
    EventLookup lookup_;
    std::shared_ptr<Record> record_;
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Achievements
