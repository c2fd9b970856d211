#pragma once
// The remote settings the board reads.
namespace Pebblefen::Board {

class IBoardSettings {
public:
    virtual ~IBoardSettings() = default;
    // The player level (counted from 1) from which the second energy boost is open
    // ("EnergyBoostUnlockLevel2").
    virtual int EnergyBoostUnlockLevel2() = 0;
    // Chance that a merge leaves a bubble copy ("BubbleSpawnChance", 0.05).
    virtual float BubbleSpawnChance() = 0;
    // Chance that a production brings a live-event producer tile ("ProducerEventTileSpawnChance").
    virtual float ProducerEventTileSpawnChance() = 0;
};

}  // namespace Pebblefen::Board
