#pragma once
// The state-reset compensation in its own file, "DataResetter.json" in the data folder
// ({"PendingGemAward": 0, "PendingCoinAward": 0, "LastResetVersion": ""}), written durably
// (a new copy, then renamed over the old), and only once the save files' queued writes are on
// disk: a currency is cleared after its payment is stored, never before. A missing or
// unreadable file owes nothing.
//
// It stands in for the data reset (IDataResetter) in this one file, bound by the rewards' global
// install; the data reset's issue binds its own service under the port and deletes this file.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/data/IFileIO.h"
#include "framework/data/IFileSystem.h"
#include "framework/data/PosixFileSystem.h"
#include "platform/base/Log.h"
#include "platform/di/Deps.h"
#include "platform/engine/AppFiles.h"
#include "rewards/IDataResetter.h"

namespace Pebblefen::Rewards {

class DataResetterStandIn final : public IDataResetter {
public:
    static constexpr const char* FileName = "DataResetter.json";

    using Interfaces = Di::Interfaces<IDataResetter>;
    // Without a data folder (a test's containers) nothing is owed and nothing is written.
    using Deps = Di::Deps<Di::Optional<Engine::AppFiles>, Di::Optional<Framework::Data::IFileSystem>,
                          Di::Optional<Framework::Data::IFileIO>>;
    DataResetterStandIn(Di::Optional<Engine::AppFiles> files, Di::Optional<Framework::Data::IFileSystem> fileSystem,
                        Di::Optional<Framework::Data::IFileIO> saves = {});
    // For tests and tools: the state file's folder, the file operations and the save files.
    DataResetterStandIn(std::filesystem::path folder, std::shared_ptr<Framework::Data::IFileSystem> fileSystem,
                        Di::Optional<Framework::Data::IFileIO> saves = {});
    static constexpr std::chrono::seconds SaveWait{5};

    int PendingGemAward() const override { return gems_; }
    int PendingCoinAward() const override { return coins_; }
    std::string LastResetVersion() const override { return version_; }
    void ClearPendingGemAward() override;
    void ClearPendingCoinAward() override;

    // A reset's award (what the data reset writes).
    void SetPendingAward(int gems, int coins, std::string version);

private:
    void Load();
    bool HasFile() const { return !file_.empty(); }
    void Write();

    std::filesystem::path file_;
    std::shared_ptr<Framework::Data::IFileSystem> fs_;
    Di::Optional<Framework::Data::IFileIO> saves_;
    int gems_ = 0, coins_ = 0;
    std::string version_;
};

inline DataResetterStandIn::DataResetterStandIn(Di::Optional<Engine::AppFiles> files,
                                                Di::Optional<Framework::Data::IFileSystem> fileSystem,
                                                Di::Optional<Framework::Data::IFileIO> saves)
    : fs_(fileSystem ? std::shared_ptr<Framework::Data::IFileSystem>(fileSystem)
                     : std::make_shared<Framework::Data::PosixFileSystem>()),
      saves_(std::move(saves)) {
    if (!files) return;
    file_ = files->PersistentDataPath() / FileName;
    Load();
}

inline DataResetterStandIn::DataResetterStandIn(std::filesystem::path folder,
                                                std::shared_ptr<Framework::Data::IFileSystem> fileSystem,
                                                Di::Optional<Framework::Data::IFileIO> saves)
    : file_(std::move(folder) / FileName), fs_(std::move(fileSystem)), saves_(std::move(saves)) {
    Load();
}

inline void DataResetterStandIn::Load() {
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

inline void DataResetterStandIn::Write() {
    if (!HasFile()) return;
    // What was paid is in the queued save writes: they go to disk first.
    if (saves_ && !saves_->WaitForPendingWrites(SaveWait)) {
        Engine::Log::Warning("[DataResetter] the saves are still being written; the award's state is kept for now");
        return;
    }
    const nlohmann::json json = {
        {"PendingGemAward", gems_}, {"PendingCoinAward", coins_}, {"LastResetVersion", version_}};
    auto temporary = file_;
    temporary += ".tmp";
    fs_->WriteDurably(temporary, json.dump());
    fs_->Rename(temporary, file_);
    fs_->SyncFolder(file_.parent_path());
}

inline void DataResetterStandIn::ClearPendingGemAward() {
    gems_ = 0;
    Write();
}

inline void DataResetterStandIn::ClearPendingCoinAward() {
    coins_ = 0;
    Write();
}

inline void DataResetterStandIn::SetPendingAward(int gems, int coins, std::string version) {
    gems_ = std::max(0, gems);
    coins_ = std::max(0, coins);
    version_ = std::move(version);
    Write();
}

}  // namespace Pebblefen::Rewards
