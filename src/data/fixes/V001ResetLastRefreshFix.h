#pragma once
// The tip jar refreshes again on the next check: its last refresh is set to "never".
#include "data/records/TipJarState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Data {

class V001ResetLastRefreshFix final : public Framework::Data::IDataFix<TipJarState> {
public:
    int Version() const override { return 1; }
    void Apply(TipJarState& data) override { data.LastRefresh = Framework::Data::SaveTime::min(); }
};

}  // namespace Pebblefen::Data
