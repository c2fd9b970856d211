#pragma once
// The legacy reset: a player whose save folder is of the layout before 3.6.0 loses that progress
// once and is compensated. Made first of all at the global level, before any save manager reads
// a record, it copies the save files under "Resets/3.6.0", works out what the player is owed
// (200 gems and 1000 coins, plus what the old purchases and completed tasks were worth), and
// deletes the old save files. What is owed stays in "DataResetterState.json" until the payout
// has paid it.
//
// The state file, one JSON object, members in this order:
//   LastResetVersion  text "0.0.0"   the reset version this installation has passed
//   PendingGemAward   int 0          gems owed
//   PendingCoinAward  int 0          coins owed
//   ResetInProgress   bool           only while a reset's deletion runs (absent otherwise)
//
// A reset stopped at any moment finishes at the next start, owing the same, once:
//   1. the copies (a stop here copies again from the untouched folder);
//   2. the awards, with ResetInProgress, written through "<file>.tmp" and a rename: from here
//      the next start only deletes and records, whatever files are left;
//   3. the deletions: the ".json" files, then the ".backup" files, then the player record last;
//   4. the state with "3.6.0", written the same way.
// A file error (not a stop) in the copies or the deletions ends that step and the reset goes
// on, so the reset is never tried again. The copies are never read or removed.
//
// A folder this game wrote (its player record has the save layer's ".version" companion) holds
// no old layout: it records "3.6.0" without a reset. A state whose LastResetVersion is no dotted
// version resets nothing (a wipe can't be undone), and is logged as an error. An unreadable state
// file disables the reset and the payout for that start, and is left as it is.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/resetter/IDataResetter.h"
#include "data/resetter/JsonFileIO.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Data {
class IFileIO;
class IFileSystem;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Data {

class DataResetter final : public IDataResetter {
public:
    using Interfaces = Di::Interfaces<IDataResetter>;

    static constexpr const char* ResetVersion = "3.6.0";
    static constexpr int BaseGemAward = 200;
    static constexpr int BaseCoinAward = 1000;
    static constexpr const char* DataResetterStateFileName = "DataResetterState.json";
    // Where the copies go, under the save folder.
    static constexpr const char* ResetsFolder = "Resets";

    struct DataResetterState {
        std::string LastResetVersion = "0.0.0";
        int PendingGemAward = 0;
        int PendingCoinAward = 0;
        bool ResetInProgress = false;

        nlohmann::ordered_json ToJson() const;
        // Throws on a value of the wrong kind; members missing keep their defaults.
        static DataResetterState FromJson(const nlohmann::ordered_json& json);
    };

    // Runs the reset check over the save folder. `saves` (optional) is the file layer: its
    // queued writes are waited for before the check, told when the folder's files were replaced
    // and waited for again before an award is cleared.
    DataResetter(std::filesystem::path saveFolder, std::shared_ptr<Framework::Data::IFileSystem> files,
                 std::shared_ptr<Framework::Data::IFileIO> saves = {});
    // Owes nothing and writes nothing: for containers without a save folder.
    DataResetter();

    int PendingGemAward() const override { return state_ ? state_->PendingGemAward : 0; }
    int PendingCoinAward() const override { return state_ ? state_->PendingCoinAward : 0; }
    std::string LastResetVersion() const override { return state_ ? state_->LastResetVersion : std::string(); }
    void ClearPendingGemAward() override;
    void ClearPendingCoinAward() override;

    // Whether this start reset the folder (for the log and the tests).
    bool ResetThisStart() const { return resetThisStart_; }
    bool HasState() const { return state_.has_value(); }

    // A dotted version ("3.10.0": two to four non-negative numbers) as its numbers; none when
    // the text is no such version.
    static std::optional<std::vector<int>> ParseVersion(std::string_view text);
    // Number by number; a missing number is below 0 ("3.6" < "3.6.0").
    static int CompareVersions(const std::vector<int>& a, const std::vector<int>& b);

private:
    void Check();
    bool HasPlayerRecord(bool& writtenByThisGame) const;
    void CopySaveFiles();
    void ComputeAwards();
    void DeleteSaveFiles();
    void WriteState(bool throwOnError);
    std::vector<std::filesystem::path> TopLevelFiles(std::string_view extension) const;
    std::filesystem::path StatePath() const { return folder_ / DataResetterStateFileName; }

    std::filesystem::path folder_;
    std::shared_ptr<Framework::Data::IFileSystem> files_;
    std::shared_ptr<Framework::Data::IFileIO> saves_;
    std::optional<JsonFileIO> io_;
    std::optional<DataResetterState> state_;
    bool resetThisStart_ = false;
};

}  // namespace Pebblefen::Data
