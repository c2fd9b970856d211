#pragma once
// GrantMilestoneEventTrack, the support command that gives an event's premium track: Id names an
// event of the achievement set (its asset name), Level 1 the deluxe track, any other level the
// VIP track. The track's bonus list is granted, then the track entries are written into the
// achievement record (PurchasePremiumTrackCommand.h) and the achievements refreshed.
//
//   VIP                 the event's VipBonusRewards, also when the VIP track was held before
//   deluxe, no VIP yet  DeluxeBonusRewards;   both entries written
//   deluxe over VIP     DeluxeUpgradeBonusRewards
//
// Crash-safe as one step: the list is decided from the entries held before the first attempt and
// granted as one ledger claim keyed by the command's document id, the entries written only after
// it. A kill anywhere makes the processor invoke the command again (AppliesOnce): a held claim
// is not granted again (its own list finishes landing), and the entries are written then. Every
// reward type must have a granter before the first is granted, or the command throws and stays
// open. An Id that names no event of the set is logged and marked done with nothing granted.
//
// Line: "VIP track for {0} ({1})" or "Deluxe track for {0} ({1})", the event's title and the
// rewards ("{amount} {localised name}", ", " between them).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/command/RemoteCommand.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class DataLoader;
struct EventDataBase;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
class RewardInfo;
class RewardLanding;
class RewardLedger;
class RewardSignalHandler;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementState;

class GrantMilestoneEventTrackRemoteCommand final : public Data::RemoteCommand {
public:
    static constexpr const char* Reason = "RemoteCommand";
    using Record = Framework::Data::ISaveManager<AchievementState>;
    // The loaded event of an address, or null.
    using EventLookup = std::function<const Data::EventDataBase*(const std::string& address)>;

    struct Services {
        std::shared_ptr<AchievementSetCache> setCache;
        EventLookup findEvent;
        std::shared_ptr<Record> record;
        std::shared_ptr<Rewards::RewardLedger> ledger;
        std::shared_ptr<Rewards::RewardLanding> landing;
        std::shared_ptr<Rewards::RewardSignalHandler> rewards;
        std::shared_ptr<Rewards::RewardInfo> info;
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<Core::ILocalizedTextProvider> texts;  // may be null: keys shown as they are
    };

    using Deps = Di::Deps<AchievementSetCache, Data::DataLoader, Record, Rewards::RewardLedger, Rewards::RewardLanding,
                          Rewards::RewardSignalHandler, Rewards::RewardInfo, Di::SignalBus,
                          Di::Optional<Core::ILocalizedTextProvider>>;
    GrantMilestoneEventTrackRemoteCommand(std::shared_ptr<AchievementSetCache> setCache,
                                          std::shared_ptr<Data::DataLoader> data, std::shared_ptr<Record> record,
                                          std::shared_ptr<Rewards::RewardLedger> ledger,
                                          std::shared_ptr<Rewards::RewardLanding> landing,
                                          std::shared_ptr<Rewards::RewardSignalHandler> rewards,
                                          std::shared_ptr<Rewards::RewardInfo> info,
                                          std::shared_ptr<Di::SignalBus> signals,
                                          Di::Optional<Core::ILocalizedTextProvider> texts = {});
    explicit GrantMilestoneEventTrackRemoteCommand(Services services);

    Data::RemoteCommandType HandlesType() const override { return Data::RemoteCommandType::GrantMilestoneEventTrack; }
    std::string Invoke(const Data::RemoteCommandData& data) override;
    bool AppliesOnce() const override { return true; }

    // The event of the set whose asset name is `name`, or null.
    const Data::EventDataBase* FindEvent(const std::string& name) const;

private:
    std::string Text(const std::string& key) const;

    Services s_;
};

}  // namespace Pebblefen::Achievements
