#pragma once
// Completed tasks and markers moved from lists into sets.
#include "data/records/TaskState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Data {

class V001TaskHashFix final : public Framework::Data::IDataFix<TaskState> {
public:
    int Version() const override { return 1; }
    void Apply(TaskState& data) override;
};

}  // namespace Pebblefen::Data
