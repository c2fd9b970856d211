/*
 * Answers each feature tutorial setting by asking the server settings store for a cached value
 * under a key spelled like the method. Nothing is kept here, so every call reads the store again.
 */
#include "tutorial/definitions/features/RemoteFeatureTutorialSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Tutorial {

// The store must not be null, since the getters dereference it directly.
RemoteFeatureTutorialSettings::RemoteFeatureTutorialSettings(std::shared_ptr<Core::IServerSettings> store)
    : store_(std::move(store)) {}

bool RemoteFeatureTutorialSettings::AutomaticRetirement() {
    return store_->GetCachedValue<bool>("AutomaticRetirement");
}
int RemoteFeatureTutorialSettings::EnergyBoostUnlockLevel() {
    return store_->GetCachedValue<int>("EnergyBoostUnlockLevel");
}
int RemoteFeatureTutorialSettings::EnergyBoostUnlockLevel2() {
    return store_->GetCachedValue<int>("EnergyBoostUnlockLevel2");
}
bool RemoteFeatureTutorialSettings::IsPowerMergeEnabled() {
    return store_->GetCachedValue<bool>("IsPowerMergeEnabled");
}
bool RemoteFeatureTutorialSettings::IsSocialEnabled() { return store_->GetCachedValue<bool>("IsSocialEnabled"); }

}  // namespace Pebblefen::Tutorial
