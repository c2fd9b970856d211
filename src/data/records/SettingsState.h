#pragma once
// The player's options. Every option is on by default except the battery saver and the settings
// badge. An unreadable record comes back with these defaults. Slot 0.
#include "framework/data/CorruptStatePolicy.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class SettingsState final : public Framework::Data::SaveData {
public:
    static constexpr Framework::Data::CorruptStatePolicy CorruptState = Framework::Data::CorruptStatePolicy::Recreate;

    bool IsMusicEnabled = true;
    bool IsSoundEnabled = true;
    bool IsAmbientEnabled = true;
    bool IsHighQuality = true;
    bool IsVibrationEnabled = true;
    bool IsBatterySaver = false;
    bool IsMergeHintsEnabled = true;
    bool IsPastDialogTabEnabled = true;
    // Shown when the cloud-save prompt is declined, cleared when the settings view opens.
    bool IsSettingsBadgeEnabled = false;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const SettingsState&) const = default;
};

}  // namespace Pebblefen::Data
