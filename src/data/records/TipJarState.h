#pragma once
// The tip jar: its level, its producer and when it was last refreshed. Slot 0.
#include <optional>

#include "data/records/ProducerState.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class TipJarState final : public Framework::Data::SaveData {
public:
    int CurrentLevel = 0;
    std::optional<Data::ProducerState> ProducerState;
    Framework::Data::SaveTime LastRefresh = Framework::Data::SaveTime::min();

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const TipJarState&) const = default;
};

}  // namespace Pebblefen::Data
