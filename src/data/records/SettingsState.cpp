/*
 * Saves and loads the player's options through one field list, which serves a const record when
 * writing and a mutable one when reading.
 */
#include "data/records/SettingsState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<SettingsState> V>
void Fields(Io&& io, V& v) {
    // An option added to the class must be listed here too, or it is neither written nor read
    // back.
    io("IsMusicEnabled", v.IsMusicEnabled);
    io("IsSoundEnabled", v.IsSoundEnabled);
    io("IsAmbientEnabled", v.IsAmbientEnabled);
    io("IsHighQuality", v.IsHighQuality);
    io("IsVibrationEnabled", v.IsVibrationEnabled);
    io("IsBatterySaver", v.IsBatterySaver);
    io("IsMergeHintsEnabled", v.IsMergeHintsEnabled);
    io("IsPastDialogTabEnabled", v.IsPastDialogTabEnabled);
    io("IsSettingsBadgeEnabled", v.IsSettingsBadgeEnabled);
}

}  // namespace

void SettingsState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

void SettingsState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data
