#pragma once
// The running instance of the card-pack event and when it ends. Slot 0.
#include <optional>
#include <string>

#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class CardPackEventState final : public Framework::Data::SaveData {
public:
    std::optional<std::string> ActiveEventInstance;  // absent when none runs
    Framework::Data::SaveTime EndDate = Framework::Data::SaveTime::min();

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const CardPackEventState&) const = default;
};

}  // namespace Pebblefen::Data
