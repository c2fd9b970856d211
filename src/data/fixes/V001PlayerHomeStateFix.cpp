#include "data/fixes/V001PlayerHomeStateFix.h"

#include <array>
#include <string_view>
#include <utility>

#include "framework/data/SaveFile.h"
#include "platform/base/Log.h"

namespace Pebblefen::Data {

namespace {

namespace fs = std::filesystem;
using Framework::Data::SaveFile;

// Every file of one record's set that travels with its data file.
constexpr std::array<std::string_view, 4> kCompanions = {".version", ".backup", ".backup.version", ".tmp"};

void DeleteSet(const fs::path& file) {
    fs::remove(file);
    for (auto suffix : kCompanions) fs::remove(SaveFile::With(file, suffix));
}

// Afterwards `to`'s set is exactly what `from`'s was: a companion `from` lacked is removed at
// `to` rather than left to pair with the moved file.
void MoveSet(const fs::path& from, const fs::path& to) {
    fs::rename(from, to);
    for (auto suffix : kCompanions) {
        const fs::path source = SaveFile::With(from, suffix);
        const fs::path target = SaveFile::With(to, suffix);
        if (fs::exists(source))
            fs::rename(source, target);
        else
            fs::remove(target);
    }
}

}  // namespace

V001PlayerHomeStateFix::V001PlayerHomeStateFix(std::shared_ptr<Framework::Data::IFileIO> fileIO)
    : fileIO_(std::move(fileIO)) {}

void V001PlayerHomeStateFix::Apply(PlayerState&) {
    const fs::path& folder = fileIO_->SaveFolder();
    const fs::path oldWorld = folder / OldWorldState, newWorld = folder / NewWorldState;
    const fs::path oldTilemap = folder / OldTilemapState, newTilemap = folder / NewTilemapState;
    if (fs::exists(newWorld) || fs::exists(newTilemap)) {
        DeleteSet(oldWorld);
        DeleteSet(oldTilemap);
    } else if (fs::exists(oldWorld) && fs::exists(oldTilemap)) {
        Engine::Log::Info("Moving the home island's records from slot 29 to slot 21");
        MoveSet(oldWorld, newWorld);
        MoveSet(oldTilemap, newTilemap);
    }
}

}  // namespace Pebblefen::Data
