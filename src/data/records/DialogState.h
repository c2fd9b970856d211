#pragma once
// Where the dialog story stands: the story runtime's own saved state as JSON text. Slot 0.
#include <optional>
#include <string>

#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class DialogState final : public Framework::Data::SaveData {
public:
    std::optional<std::string> Story;  // absent until first saved

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const DialogState&) const = default;
};

}  // namespace Pebblefen::Data
