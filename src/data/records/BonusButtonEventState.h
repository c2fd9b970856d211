#pragma once
// The running instance of the bonus-button event and when it ends. Slot 0.
#include <optional>
#include <string>

#include "framework/data/SaveData.h"

namespace Pebblefen::Scripts::Data {

class BonusButtonEventState final : public Tesk::Core::Save::SaveData {
public:
    std::optional<std::string> ActiveEventInstance;  // absent when none runs
    Tesk::Core::Save::SaveTime EndDate = Tesk::Core::Save::SaveTime::min();

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const BonusButtonEventState&) const = default;
};

}  // namespace Pebblefen::Scripts::Data
