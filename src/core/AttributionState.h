#pragma once
// The saved sum of advertising revenue not yet reported to the attribution service: reports go
// out in lumps once the sum reaches a threshold, and what is below it waits across launches.
//
// Saved as "Pebblefen.External.Singular.SingularState" in slot 0.
#include "framework/data/SaveData.h"

namespace Pebblefen::Core {

class AttributionState final : public Framework::Data::SaveData {
public:
    // Revenue reported by the ad layer since the last attribution report, in its currency.
    double AccumulatedAdRevenue = 0;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
};

}  // namespace Pebblefen::Core
