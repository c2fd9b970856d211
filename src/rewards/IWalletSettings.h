#pragma once
// The remote settings the wallet reads: the balances a first start begins with.
namespace Pebblefen::Rewards {

class IWalletSettings {
public:
    virtual ~IWalletSettings() = default;
    // Gems of a first start ("StartingGemBalance", 30 by default), taken as they are.
    virtual int StartingGemBalance() = 0;
    // Energy of a first start ("StartingEnergyBalance", 100 by default); below 1 counts as 100.
    virtual int StartingEnergyBalance() = 0;
};

}  // namespace Pebblefen::Rewards
