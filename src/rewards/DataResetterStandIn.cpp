/*
 * Holds the owed gems, coins and reset version in memory and mirrors them to a small JSON file.
 * Construction loads the file, and every change updates memory first and then rewrites the whole
 * state through Write.
 */
#include "rewards/DataResetterStandIn.h"

#include <nlohmann/json.hpp>

#include "framework/data/IFileSystem.h"
#include "framework/data/PosixFileSystem.h"
#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"

namespace Pebblefen::Rewards {

// Without AppFiles file_ stays empty, which turns Write into a no-op; the amounts then live in
// memory only.
DataResetterStandIn::DataResetterStandIn(Di::Optional<Engine::AppFiles> files,
                                         Di::Optional<Framework::Data::IFileSystem> fileSystem,
                                         Di::Optional<Framework::Data::IFileIO> saves)
    : fs_(fileSystem ? std::shared_ptr<Framework::Data::IFileSystem>(fileSystem)
                     : std::make_shared<Framework::Data::PosixFileSystem>()),
      saves_(std::move(saves)) {
    if (!files) return;
    file_ = files->PersistentDataPath() / FileName;
    Load();
}

// Unlike the other constructor this one has no fallback for the file system, so it must not be
// null.
DataResetterStandIn::DataResetterStandIn(std::filesystem::path folder,
                                         std::shared_ptr<Framework::Data::IFileSystem> fileSystem,
                                         Di::Optional<Framework::Data::IFileIO> saves)
    : file_(std::move(folder) / FileName), fs_(std::move(fileSystem)), saves_(std::move(saves)) {
    Load();
}

void DataResetterStandIn::Load() {
    try {
        if (!HasFile() || !fs_->Exists(file_)) return;
        const auto json = nlohmann::json::parse(fs_->ReadAll(file_));
        gems_ = std::max(0, json.value("PendingGemAward", 0));
        coins_ = std::max(0, json.value("PendingCoinAward", 0));
        version_ = json.value("LastResetVersion", std::string());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[DataResetter] the state file cannot be read; no award is owed: ") + e.what());
        gems_ = coins_ = 0;
    }
}

void DataResetterStandIn::Write() {
    if (!HasFile()) return;
    // What was paid is in the queued save writes: they go to disk first.
    if (saves_ && !saves_->WaitForPendingWrites(SaveWait)) {
        Engine::Log::Warning("[DataResetter] the saves are still being written; the award's state is kept for now");
        return;
    }
    const nlohmann::json json = {
        {"PendingGemAward", gems_}, {"PendingCoinAward", coins_}, {"LastResetVersion", version_}};
    // The order matters: the copy is durable before it replaces the old file, and the folder sync
    // then makes the rename itself last. The copy lies in the same folder, so the rename stays
    // within one file system.
    auto temporary = file_;
    temporary += ".tmp";
    fs_->WriteDurably(temporary, json.dump());
    fs_->Rename(temporary, file_);
    fs_->SyncFolder(file_.parent_path());
}

void DataResetterStandIn::ClearPendingGemAward() {
    gems_ = 0;
    Write();
}

void DataResetterStandIn::ClearPendingCoinAward() {
    coins_ = 0;
    Write();
}

// Replaces what was owed rather than adding to it: 50 gems pending and a new award of 20 leave 20.
// Negative amounts become 0.
void DataResetterStandIn::SetPendingAward(int gems, int coins, std::string version) {
    gems_ = std::max(0, gems);
    coins_ = std::max(0, coins);
    version_ = std::move(version);
    Write();
}

}  // namespace Pebblefen::Rewards
