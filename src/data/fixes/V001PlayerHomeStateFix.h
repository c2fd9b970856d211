#pragma once
// The home island's records moved from slot 29 to slot 21. When slot 21 has a record already,
// the slot-29 files are deleted; when both slot-29 records are there, they are moved. Each
// data file moves or goes together with its companions (".version", ".backup",
// ".backup.version", ".tmp"), so a moved file keeps its encoding and its backup, and no stale
// companion is left beside it. The player record itself is not changed.
#include <filesystem>
#include <memory>

#include "data/records/PlayerState.h"
#include "framework/data/IDataFix.h"
#include "framework/data/IFileIO.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {

class V001PlayerHomeStateFix final : public Framework::Data::IDataFix<PlayerState> {
public:
    static constexpr const char* OldWorldState = "Pebblefen.Data.WorldState29.json";
    static constexpr const char* NewWorldState = "Pebblefen.Data.WorldState21.json";
    static constexpr const char* OldTilemapState = "Pebblefen.Data.TilemapState29.json";
    static constexpr const char* NewTilemapState = "Pebblefen.Data.TilemapState21.json";

    using Deps = Di::Deps<Framework::Data::IFileIO>;
    explicit V001PlayerHomeStateFix(std::shared_ptr<Framework::Data::IFileIO> fileIO);

    int Version() const override { return 1; }
    // Throws std::filesystem::filesystem_error when a file can't be moved or deleted.
    void Apply(PlayerState& data) override;

private:
    std::shared_ptr<Framework::Data::IFileIO> fileIO_;
};

}  // namespace Pebblefen::Data
