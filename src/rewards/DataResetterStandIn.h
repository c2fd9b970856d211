#pragma once
// The state-reset compensation in its own file, "DataResetter.json" in the data folder
// ({"PendingGemAward": 0, "PendingCoinAward": 0, "LastResetVersion": ""}), written durably
// (a new copy, then renamed over the old), and only once the save files' queued writes are on
// disk: a currency is cleared after its payment is stored, never before. A missing or
// unreadable file owes nothing.
#include <filesystem>
#include <memory>
#include <string>

#include <chrono>

#include "framework/data/IFileIO.h"
#include "framework/data/IFileSystem.h"
#include "platform/di/Deps.h"
#include "rewards/IDataResetter.h"

namespace Engine {
class AppFiles;
}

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

}  // namespace Pebblefen::Rewards
