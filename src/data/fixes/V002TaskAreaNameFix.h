#pragma once
// Completed areas were recorded by their display titles; they are recorded by area key now. A
// title without a key is dropped (and logged), so is an entry that is a key already.
#include <map>
#include <string>

#include "data/records/TaskState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Data {

class V002TaskAreaNameFix final : public Framework::Data::IDataFix<TaskState> {
public:
    V002TaskAreaNameFix();

    int Version() const override { return 2; }
    void Apply(TaskState& data) override;

    // Old title -> area key.
    const std::map<std::string, std::string>& AreaKeys() const { return areaKeys_; }

private:
    std::map<std::string, std::string> areaKeys_;
};

}  // namespace Pebblefen::Data
