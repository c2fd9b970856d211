#pragma once
// The tip jar: its level, its producer, when it was last refreshed and the tips still to pour.
// Slot 0.
#include <optional>

#include "data/records/ProducerState.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class TipJarState final : public Framework::Data::SaveData {
public:
    int CurrentLevel = 0;
    std::optional<Data::ProducerState> ProducerState;
    Framework::Data::SaveTime LastRefresh = Framework::Data::SaveTime::min();
    // Tips taken but not yet poured into the jar (its fill steps still to run): saved with the
    // tips' balance, so that a game closed mid-animation pours them on its next start.
    int PendingIncrement = 0;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const TipJarState&) const = default;
};

}  // namespace Pebblefen::Data
