#pragma once
// The compensation for a state reset at start, as the reset computed it: gems and coins the
// player is still owed, and the version of the reset. The game data's resetter provides it;
// DataResetterStandIn keeps it in a file of its own until that exists.
#include <string>

namespace Pebblefen::Rewards {

class IDataResetter {
public:
    virtual ~IDataResetter() = default;
    virtual int PendingGemAward() const = 0;
    virtual int PendingCoinAward() const = 0;
    // Names the reset (it goes into the award's claim keys); empty when no reset ran.
    virtual std::string LastResetVersion() const = 0;
    // Each sets that currency's amount to 0 and writes the state at once.
    virtual void ClearPendingGemAward() = 0;
    virtual void ClearPendingCoinAward() = 0;
};

}  // namespace Pebblefen::Rewards
