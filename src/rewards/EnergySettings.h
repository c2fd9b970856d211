/*
 * Implements the energy settings interface over the shared server settings. The object keeps no
 * values of its own, so each call asks the server settings again and a caller that needs one
 * steady value should hold on to it.
 */
#pragma once
// The energy settings read from the game's remote settings.
#include <memory>

#include "platform/di/Deps.h"
#include "rewards/IEnergySettings.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class EnergySettings final : public IEnergySettings {
public:
    using Interfaces = Di::Interfaces<IEnergySettings>;
    using Deps = Di::Deps<Core::IServerSettings>;
    explicit EnergySettings(std::shared_ptr<Core::IServerSettings> settings) : settings_(std::move(settings)) {}

    int EnergyRegenCap() override;
    int EnergyRegenIntervalSeconds() override;
    int EnergyCostInitial() override;
    float EnergyCostMultiplier() override;
    int EnergyCostMax() override;
    int FreeEnergyRefreshes() override;
    int AdWatchEnergyRefillAmount() override;
    int AdWatchEnergyRefillDailyMax() override;

private:
    // Shared, so the source lives at least as long as this object.
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Rewards
