#pragma once
// The running timed buffs, one record in slot 0, saved as "TeskCore.Buff.BuffState0.json": each
// entry in start order with its kind ("$type", every one an ActiveBuffFloat today), so that a
// restart gives every buff back with its value.
#include <vector>

#include "data/ActiveBuff.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Achievements {

class BuffState final : public Framework::Data::SaveData {
public:
    static constexpr const char* SavedName = "TeskCore.Buff.BuffState";
    static constexpr const char* FloatKind = "ActiveBuffFloat";

    std::vector<Data::ActiveBuffFloat> ActiveBuffs;

    void WriteFields(nlohmann::json& out) const override;
    // An entry of an unknown kind is a SaveFormatError: the record is not read half.
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const BuffState&) const = default;
};

}  // namespace Pebblefen::Achievements
