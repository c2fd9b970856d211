#pragma once
// The remote settings the feature tutorials read.
namespace Pebblefen::Tutorial {

class IFeatureTutorialSettings {
public:
    virtual ~IFeatureTutorialSettings() = default;
    // Producers move into storage by themselves when their slot opens ("AutomaticRetirement").
    virtual bool AutomaticRetirement() = 0;
    // Player levels (counted from 1) that open the first and the second energy boost
    // ("EnergyBoostUnlockLevel", "EnergyBoostUnlockLevel2").
    virtual int EnergyBoostUnlockLevel() = 0;
    virtual int EnergyBoostUnlockLevel2() = 0;
    // Power merges are on ("IsPowerMergeEnabled").
    virtual bool IsPowerMergeEnabled() = 0;
    // The social features are on ("IsSocialEnabled").
    virtual bool IsSocialEnabled() = 0;
};

}  // namespace Pebblefen::Tutorial
