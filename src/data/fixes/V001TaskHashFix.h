#pragma once
// Completed tasks and markers moved from lists into sets.
#include "data/records/TaskState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Scripts::Data::Fix {

class V001TaskHashFix final : public Tesk::Core::Save::IDataFix<TaskState> {
public:
    int Version() const override { return 1; }
    void Apply(TaskState& data) override;
};

}  // namespace Pebblefen::Scripts::Data::Fix
