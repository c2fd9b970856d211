#pragma once
// The past-dialog tab is on for everyone once, whatever the earlier build had stored.
#include "data/records/SettingsState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Data {

class V002DialogTabDefaultFix final : public Framework::Data::IDataFix<SettingsState> {
public:
    int Version() const override { return 2; }
    void Apply(SettingsState& data) override { data.IsPastDialogTabEnabled = true; }
};

}  // namespace Pebblefen::Data
