#pragma once
// The remote settings of energy, read at every use so a new value takes effect at the next tick.
namespace Pebblefen::Rewards {

class IEnergySettings {
public:
    virtual ~IEnergySettings() = default;
    virtual int EnergyRegenCap() = 0;               // 100: regeneration stops here
    virtual int EnergyRegenIntervalSeconds() = 0;   // 120: seconds per unit
    virtual int EnergyCostInitial() = 0;            // 10: the price after the free refills and each day
    virtual float EnergyCostMultiplier() = 0;       // 2: per paid refill
    virtual int EnergyCostMax() = 0;                // 80
    virtual int FreeEnergyRefreshes() = 0;          // 1: free refills of a player's life
    virtual int AdWatchEnergyRefillAmount() = 0;    // 25; below 1: no ad refills
    virtual int AdWatchEnergyRefillDailyMax() = 0;  // 3
};

}  // namespace Pebblefen::Rewards
