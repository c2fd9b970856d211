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

namespace Pebblefen::Scripts::Data::Fix {

class V001PlayerStatsFix final : public Tesk::Core::Save::IDataFix<PlayerStats> {
public:
    using Deps = Di::Deps<Tesk::Core::Save::ISaveManager<Pebblefen::Data::PlayerState>,
                          Tesk::Core::Save::ISaveManager<TaskState>, Tesk::Core::Save::ISaveManager<MergeGridState>,
                          Tesk::Core::Save::ISaveManager<CollectionState>>;

    V001PlayerStatsFix(std::shared_ptr<Tesk::Core::Save::ISaveManager<Pebblefen::Data::PlayerState>> playerState,
                       std::shared_ptr<Tesk::Core::Save::ISaveManager<TaskState>> taskState,
                       std::shared_ptr<Tesk::Core::Save::ISaveManager<MergeGridState>> mergeGridState,
                       std::shared_ptr<Tesk::Core::Save::ISaveManager<CollectionState>> collectionState);

    int Version() const override { return 3; }
    void Apply(PlayerStats& data) override;

private:
    std::shared_ptr<Tesk::Core::Save::ISaveManager<Pebblefen::Data::PlayerState>> playerState_;
    std::shared_ptr<Tesk::Core::Save::ISaveManager<TaskState>> taskState_;
    std::shared_ptr<Tesk::Core::Save::ISaveManager<MergeGridState>> mergeGridState_;
    std::shared_ptr<Tesk::Core::Save::ISaveManager<CollectionState>> collectionState_;
};

}  // namespace Pebblefen::Scripts::Data::Fix
