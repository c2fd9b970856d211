#pragma once
// Items as rewards, unit by unit (Quantity times): a friend's gift, event tiles and card packs go
// to the head of the board's reward queue, a map piece onto the board while it has room, a
// random reward box opens through the reward ledger (rolled once, shown, each content granted as
// it lands), anything else to the tail of the queue. A Value that names no item kind is reported
// and grants nothing (it is not read as the first kind).
#include <memory>
#include <optional>
#include <string>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "rewards/RewardGranter.h"

namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class IRewardBoard;
class IRewardQueue;
class RewardLedger;

class TileRewardGranter : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, IRewardQueue, RewardLedger, Core::ISendAnalyticsCommand,
                          Di::Optional<IRewardBoard>>;
    TileRewardGranter(std::shared_ptr<RewardGranterServices> services, std::shared_ptr<IRewardQueue> queue,
                      std::shared_ptr<RewardLedger> ledger, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                      Di::Optional<IRewardBoard> board = {});

    Data::RewardType HandlesType() const override { return Data::RewardType::Tile; }
    // Every unit to the head of the queue, transaction "None"; no history record of its own.
    void GrantRemoteCommandReward(const Data::RewardData& reward) override;

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    // The item kind, or none (reported) when Value names none.
    std::optional<Data::TileType> ItemType(const Data::RewardData& reward, std::string_view reason);

    std::shared_ptr<IRewardQueue> queue_;
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    Di::Optional<IRewardBoard> board_;
};

// Card packs: granted as items, to the head of the queue.
class CardPackRewardGranter final : public TileRewardGranter {
public:
    using TileRewardGranter::TileRewardGranter;
    Data::RewardType HandlesType() const override { return Data::RewardType::CardPack; }
};

}  // namespace Pebblefen::Rewards
