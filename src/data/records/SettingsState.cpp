#include "data/records/SettingsState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

using RecordJson::Get;
using RecordJson::Put;

void SettingsState::WriteFields(nlohmann::json& out) const {
    Put(out, "IsMusicEnabled", IsMusicEnabled);
    Put(out, "IsSoundEnabled", IsSoundEnabled);
    Put(out, "IsAmbientEnabled", IsAmbientEnabled);
    Put(out, "IsHighQuality", IsHighQuality);
    Put(out, "IsVibrationEnabled", IsVibrationEnabled);
    Put(out, "IsBatterySaver", IsBatterySaver);
    Put(out, "IsMergeHintsEnabled", IsMergeHintsEnabled);
    Put(out, "IsPastDialogTabEnabled", IsPastDialogTabEnabled);
    Put(out, "IsSettingsBadgeEnabled", IsSettingsBadgeEnabled);
}

void SettingsState::ReadFields(const nlohmann::json& in) {
    Get(in, "IsMusicEnabled", IsMusicEnabled);
    Get(in, "IsSoundEnabled", IsSoundEnabled);
    Get(in, "IsAmbientEnabled", IsAmbientEnabled);
    Get(in, "IsHighQuality", IsHighQuality);
    Get(in, "IsVibrationEnabled", IsVibrationEnabled);
    Get(in, "IsBatterySaver", IsBatterySaver);
    Get(in, "IsMergeHintsEnabled", IsMergeHintsEnabled);
    Get(in, "IsPastDialogTabEnabled", IsPastDialogTabEnabled);
    Get(in, "IsSettingsBadgeEnabled", IsSettingsBadgeEnabled);
}

}  // namespace Pebblefen::Data
