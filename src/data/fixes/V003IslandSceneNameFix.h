#pragma once
// The island scenes are named after their islands now ("GameHub", "Island01"; they were
// "Island1" and "Island2"), and a task marker's id starts with its scene's name
// ("GameHub:Tasks/01Cafe/001ClearDoor"). The markers recorded under the old names are recorded
// under the new ones, so no completed marker runs again; the other entries stay as they are.
#include "data/records/TaskState.h"
#include "framework/data/IDataFix.h"

namespace Pebblefen::Data {

class V003IslandSceneNameFix final : public Framework::Data::IDataFix<TaskState> {
public:
    int Version() const override { return 3; }
    void Apply(TaskState& data) override;

    // The marker id under the island's scene name of today; other ids unchanged.
    static std::string Renamed(const std::string& markerId);
};

}  // namespace Pebblefen::Data
