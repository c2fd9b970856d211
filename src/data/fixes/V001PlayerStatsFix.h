#pragma once
// Rebuilds the stat table from the records that counted the same progress: friends served,
// tasks completed, merges, and the collections completed and introduced. Whatever the table
// held before is dropped.
#include <memory>

#include "data/records/CollectionState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/PlayerStats.h"
#include "data/records/TaskState.h"
#include "framework/data/IDataFix.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {

class V001PlayerStatsFix final : public Framework::Data::IDataFix<PlayerStats> {
public:
    using Deps =
        Di::Deps<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>, Framework::Data::ISaveManager<TaskState>,
                 Framework::Data::ISaveManager<MergeGridState>, Framework::Data::ISaveManager<CollectionState>>;

    V001PlayerStatsFix(std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> playerState,
                       std::shared_ptr<Framework::Data::ISaveManager<TaskState>> taskState,
                       std::shared_ptr<Framework::Data::ISaveManager<MergeGridState>> mergeGridState,
                       std::shared_ptr<Framework::Data::ISaveManager<CollectionState>> collectionState);

    int Version() const override { return 3; }
    void Apply(PlayerStats& data) override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> playerState_;
    std::shared_ptr<Framework::Data::ISaveManager<TaskState>> taskState_;
    std::shared_ptr<Framework::Data::ISaveManager<MergeGridState>> mergeGridState_;
    std::shared_ptr<Framework::Data::ISaveManager<CollectionState>> collectionState_;
};

}  // namespace Pebblefen::Data
