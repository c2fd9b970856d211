#pragma once
// ResetTimers, the support command that pulls time stamps set in the future (a clock turned
// forward, a wrong server time) back to now, group by group. The group is Id ("All" when empty):
// "All" runs every group below in this order; any other text runs the group of exactly that
// name, and a text that names none ("orders") changes nothing. A time stamp later than now
// becomes now and is counted; every other is kept. Each record is saved at once after its group,
// changed or not. Nothing is shown; the log says "ResetTimers {group}: pulled {count} future
// timestamps back to {now, round-trip format}".
//
//   group        time stamps                                            records
//   "Orders"     (the order records are not part of the game yet: the   -
//                 group is logged and changes nothing)
//   "Energy"     player: LastEnergyRegen, LastEnergyCostReset            player
//   "Ads"        player: LastAdWatchProducerRushReset,                    player
//                LastAdWatchBubblePopReset, LastAdWatchRefreshShopReset
//   "Producers"  LastRechargeStartTime of every producer of every board   board
//                (the shown board's live producers first, so the board's
//                save keeps the pulled-back times)
//   "Shops"      each shop's LastRefresh, FlashSaleLastRefresh, LastOpen;  store, tip jar, thrift shop
//                the tip jar's LastRefresh, the thrift shop's
//                LastRefreshTime
//
// A record whose manager this game does not have is logged as left unchanged ("ResetTimers:
// StoreState isn't bound here, shop timers left unchanged") and the group goes on with the rest.
#include <memory>
#include <string>
#include <string_view>

#include "data/command/RemoteCommand.h"
#include "framework/data/ISaveData.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class PlayerState;
class MergeGridState;
class StoreState;
class ThriftShopEventState;
class TipJarState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class MergeGrid;

class ResetTimersRemoteCommand final : public Data::RemoteCommand {
public:
    static constexpr const char* AllGroups = "All";

    template <class T>
    using Record = Di::Optional<Framework::Data::ISaveManager<T>>;
    using Deps = Di::Deps<Framework::Core::ITimeProvider, Record<Data::PlayerState>, Record<Data::MergeGridState>,
                          Record<Data::StoreState>, Record<Data::TipJarState>, Record<Data::ThriftShopEventState>,
                          Di::Optional<MergeGrid>>;
    ResetTimersRemoteCommand(std::shared_ptr<Framework::Core::ITimeProvider> time, Record<Data::PlayerState> player,
                             Record<Data::MergeGridState> boards, Record<Data::StoreState> store = {},
                             Record<Data::TipJarState> tipJar = {}, Record<Data::ThriftShopEventState> thriftShop = {},
                             Di::Optional<MergeGrid> grid = {});

    Data::RemoteCommandType HandlesType() const override { return Data::RemoteCommandType::ResetTimers; }
    std::string Invoke(const Data::RemoteCommandData& data) override;

    // The number of time stamps the last Invoke pulled back.
    int LastCount() const { return count_; }

private:
    using SaveTime = Framework::Data::SaveTime;
    struct Group {
        const char* name;
        void (ResetTimersRemoteCommand::*reset)();
    };
    static const Group Groups[];

    void Clamp(SaveTime& time);
    void ResetOrders();
    void ResetEnergy();
    void ResetAds();
    void ResetProducers();
    void ResetShops();

    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Record<Data::PlayerState> player_;
    Record<Data::MergeGridState> boards_;
    Record<Data::StoreState> store_;
    Record<Data::TipJarState> tipJar_;
    Record<Data::ThriftShopEventState> thriftShop_;
    Di::Optional<MergeGrid> grid_;
    SaveTime now_{};
    int count_ = 0;
};

}  // namespace Pebblefen::Board
