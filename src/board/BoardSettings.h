/*
 * Puts the typed IBoardSettings getters in front of the shared settings service, which the
 * constructor receives and which this class holds for its whole life.
 */
#pragma once
// The board's settings read from the game's remote settings.
#include <memory>

#include "board/IBoardSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class BoardSettings final : public IBoardSettings {
public:
    using Interfaces = Di::Interfaces<IBoardSettings>;
    using Deps = Di::Deps<Core::IServerSettings>;
    // Must not be null: every getter dereferences it without a check.
    explicit BoardSettings(std::shared_ptr<Core::IServerSettings> settings) : settings_(std::move(settings)) {}

    int EnergyBoostUnlockLevel2() override;
    float BubbleSpawnChance() override;
    float ProducerEventTileSpawnChance() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Board
