#pragma once
// What the legacy reset still owes the player, in gems and coins, and the reset version this
// installation has passed. The payout reads and clears it once it has paid each currency.
#include <string>

namespace Pebblefen::Data {

class IDataResetter {
public:
    virtual ~IDataResetter() = default;
    virtual int PendingGemAward() const = 0;
    virtual int PendingCoinAward() const = 0;
    // The reset version passed ("3.6.0"); empty when the state file could not be read.
    virtual std::string LastResetVersion() const = 0;
    // Each sets that currency's amount to 0 and rewrites the state file, once the save files'
    // queued writes (the payment) are on disk.
    virtual void ClearPendingGemAward() = 0;
    virtual void ClearPendingCoinAward() = 0;
};

}  // namespace Pebblefen::Data
