#pragma once
// ModifyCurrency, the support command that changes a balance: Id names the currency (its member
// name, exact case, or its number), Quantity the amount (negative takes away), through the
// wallet with reason "RemoteCommand" and transaction "None": energy through ModifyEnergy, gems
// through ModifyGems, coins through the coin form of ModifyBalance, any other currency through
// ModifyBalance. Line: "{Quantity} {the currency's name}", the name being the text whose key is
// the member name in upper case ("GEMS").
//
// An Id that names no currency (or "None") changes nothing and shows nothing; the command is
// still marked done. Without the wallet in this game the command stays open.
#include <memory>

#include "data/command/RemoteCommand.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class CurrencyTracker;

class ModifyCurrencyRemoteCommand final : public Data::RemoteCommand {
public:
    static constexpr const char* Reason = "RemoteCommand";

    using Deps = Di::Deps<CurrencyTracker, Di::Optional<Core::ILocalizedTextProvider>>;
    explicit ModifyCurrencyRemoteCommand(std::shared_ptr<CurrencyTracker> wallet,
                                         Di::Optional<Core::ILocalizedTextProvider> texts = {});

    Data::RemoteCommandType HandlesType() const override { return Data::RemoteCommandType::ModifyCurrency; }
    std::string Invoke(const Data::RemoteCommandData& data) override;

private:
    std::shared_ptr<CurrencyTracker> wallet_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
};

}  // namespace Pebblefen::Rewards
