#pragma once
// Merge hints are on for everyone once, whatever the earlier build had stored.
#include "data/records/SettingsState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Data {

class V001MergeHintDefaultFix final : public Framework::Data::IDataFix<SettingsState> {
public:
    int Version() const override { return 1; }
    void Apply(SettingsState& data) override { data.IsMergeHintsEnabled = true; }
};

}  // namespace Pebblefen::Data
