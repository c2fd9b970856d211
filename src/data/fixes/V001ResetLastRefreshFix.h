#pragma once
// The tip jar refreshes again on the next check: its last refresh is set to "never".
#include "data/records/TipJarState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Scripts::Data::Fix {

class V001ResetLastRefreshFix final : public Tesk::Core::Save::IDataFix<TipJarState> {
public:
    int Version() const override { return 1; }
    void Apply(TipJarState& data) override { data.LastRefresh = Tesk::Core::Save::SaveTime::min(); }
};

}  // namespace Pebblefen::Scripts::Data::Fix
