#pragma once
// Boards of completed shrine tasks stayed in the record. They are removed, and of the shrine
// boards left only the one whose id sorts last is kept: one shrine board runs at a time.
#include "data/records/MergeGridState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Data {

class V001DeleteCompletedGridsFix final : public Framework::Data::IDataFix<MergeGridState> {
public:
    static constexpr const char* ShrinePrefix = "PuzzleShrine-Island";

    int Version() const override { return 1; }
    void Apply(MergeGridState& data) override;
};

}  // namespace Pebblefen::Data
