#pragma once
// GrantOffer, the support command that gives every item of an offer: Id names a pack offer of the
// offer catalog (by PackId), or an entry of a choice, guaranteed-shard or rolling offer (by
// Identifier), looked up in that order, the first match taken. Its random shards are resolved,
// its items turned into rewards, and the rewards granted all or none (every reward type must have
// a granter before the first is granted, or the command throws and stays open). An Id that names
// nothing is logged and marked done with nothing granted.
//
// Crash-safe as one step: the resolved rewards are granted as one ledger claim keyed by the
// command's document id. A kill anywhere makes the processor invoke the command again
// (AppliesOnce): a held claim is not granted again (its own rewards finish landing), so the offer
// is granted once, never lost and never twice.
//
// Line: the items, ", " between them, each "{Value} {localised name}".
#include <memory>
#include <string>
#include <vector>

#include "data/command/RemoteCommand.h"
#include "data/offers/OfferTypes.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class DataLoader;
struct OfferCatalog;
struct ChoiceOfferCatalog;
struct GuaranteedShardOfferCatalog;
struct RollingOfferCatalog;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class RewardInfo;
class RewardLanding;
class RewardLedger;
class RewardSignalHandler;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Shop {

class RandomShardResolver;

// The items of the offer or entry `id` names, searched in the order above; null when none does.
const std::vector<Data::CurrencyPackItem>* FindOfferItems(const Data::OfferCatalog& offers,
                                                          const Data::ChoiceOfferCatalog& choices,
                                                          const Data::GuaranteedShardOfferCatalog& shards,
                                                          const Data::RollingOfferCatalog& rolling,
                                                          const std::string& id);

class GrantOfferRemoteCommand final : public Data::RemoteCommand {
public:
    static constexpr const char* Reason = "RemoteCommand";
    using Deps = Di::Deps<Data::DataLoader, RandomShardResolver, Rewards::RewardSignalHandler, Rewards::RewardInfo,
                          Di::SignalBus, Rewards::RewardLedger, Rewards::RewardLanding,
                          Di::Optional<Core::ILocalizedTextProvider>>;
    GrantOfferRemoteCommand(std::shared_ptr<Data::DataLoader> data, std::shared_ptr<RandomShardResolver> shards,
                            std::shared_ptr<Rewards::RewardSignalHandler> rewards,
                            std::shared_ptr<Rewards::RewardInfo> info, std::shared_ptr<Di::SignalBus> signals,
                            std::shared_ptr<Rewards::RewardLedger> ledger,
                            std::shared_ptr<Rewards::RewardLanding> landing,
                            Di::Optional<Core::ILocalizedTextProvider> texts = {});

    Data::RemoteCommandType HandlesType() const override { return Data::RemoteCommandType::GrantOffer; }
    std::string Invoke(const Data::RemoteCommandData& data) override;
    bool AppliesOnce() const override { return true; }

private:
    std::shared_ptr<Data::DataLoader> data_;
    std::shared_ptr<RandomShardResolver> shards_;
    std::shared_ptr<Rewards::RewardSignalHandler> rewards_;
    std::shared_ptr<Rewards::RewardInfo> info_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Rewards::RewardLanding> landing_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
};

}  // namespace Pebblefen::Shop
