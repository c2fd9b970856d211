#pragma once
// The on/off energy boost became a level: on is level 1, off level 0.
#include "data/records/PlayerState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Data {

class V002EnergyBoostLevelFix final : public Framework::Data::IDataFix<PlayerState> {
public:
    int Version() const override { return 2; }
    void Apply(PlayerState& data) override;
};

}  // namespace Pebblefen::Data
