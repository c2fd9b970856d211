/*
 * Decides once, during construction, whether the save folder holds an old layout, and if so copies
 * it, works out the compensation and deletes it. Check drives the steps in that order and keeps
 * the result in state_, which the getters read and the two clear methods set back to zero. An
 * empty state_ means the resetter is disabled: the getters then report nothing owed and clearing
 * does nothing. The state file is written before the deletion and again at the end, so a stopped
 * run can be picked up from it.
 */
#include "data/resetter/DataResetter.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <system_error>

#include "data/resetter/PurchaseProcessor.h"
#include "data/resetter/TaskProcessor.h"
#include "framework/data/IFileIO.h"
#include "framework/data/IFileSystem.h"
#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"

namespace Pebblefen::Data {

namespace fs = std::filesystem;

namespace {

// The longest wait for queued save writes, used by Check and by both clear methods; on a timeout
// Check goes on, while a clear leaves the file unwritten.
constexpr std::chrono::seconds kSaveWait{5};
constexpr const char* kStateType = "DataResetterState";

// HasPlayerRecord and DeleteSaveFiles must agree on this test, since the record that marks the
// folder as old is the one deleted last. The text may stand anywhere in the name.
bool IsPlayerRecordName(const std::string& name) {
    return name.find("PlayerState") != std::string::npos && fs::path(name).extension() == ".json";
}

// Files of the folder that are not the game's saves: the engine's preferences and the backend
// SDK's own.
bool IsKeptFile(const std::string& name) {
    // rfind from position 0 can only match at the start, so this is a prefix test.
    return name == Engine::Preferences::FileName || name.rfind("frc_", 0) == 0 ||
           name.find("PersistedInstallation") != std::string::npos;
}

// A missing member gives the fallback, a wrong one throws. Reading 64 bits first lets a value such
// as 3000000000 be refused by the range test instead of being cut down to an int.
int ReadInt(const nlohmann::ordered_json& json, const char* name, int fallback) {
    const auto found = json.find(name);
    if (found == json.end()) return fallback;
    if (!found->is_number_integer()) throw std::runtime_error(std::string(name) + " is no integer");
    const auto value = found->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) throw std::runtime_error(std::string(name) + " is out of range");
    return static_cast<int>(value);
}

}  // namespace

nlohmann::ordered_json DataResetter::DataResetterState::ToJson() const {
    nlohmann::ordered_json json;
    // ordered_json keeps the order of insertion, so these assignments set the order of the members
    // in the file.
    json["LastResetVersion"] = LastResetVersion;
    json["PendingGemAward"] = PendingGemAward;
    json["PendingCoinAward"] = PendingCoinAward;
    if (ResetInProgress) json["ResetInProgress"] = true;
    return json;
}

// An exception from here makes Check stop with state_ empty, which leaves the file untouched.
DataResetter::DataResetterState DataResetter::DataResetterState::FromJson(const nlohmann::ordered_json& json) {
    DataResetterState state;
    if (const auto found = json.find("LastResetVersion"); found != json.end()) {
        if (!found->is_string()) throw std::runtime_error("LastResetVersion is no text");
        state.LastResetVersion = found->get<std::string>();
    }
    state.PendingGemAward = ReadInt(json, "PendingGemAward", 0);
    state.PendingCoinAward = ReadInt(json, "PendingCoinAward", 0);
    if (const auto found = json.find("ResetInProgress"); found != json.end()) {
        if (!found->is_boolean()) throw std::runtime_error("ResetInProgress is no boolean");
        state.ResetInProgress = found->get<bool>();
    }
    return state;
}

// Leaves io_ and state_ empty, which is what the getters and clear methods test for.
DataResetter::DataResetter() = default;

// io_ is built from the member files_, as the parameter has been moved from by then. This relies
// on files_ being declared before io_ in the class.
DataResetter::DataResetter(fs::path saveFolder, std::shared_ptr<Framework::Data::IFileSystem> files,
                           std::shared_ptr<Framework::Data::IFileIO> saves)
    : folder_(std::move(saveFolder)), files_(std::move(files)), saves_(std::move(saves)), io_(std::in_place, files_) {
    Check();
}

// Cuts one number off the front per round: "3.10.0" gives 3, then 10, then 0, where no dot is left
// and the loop ends.
std::optional<std::vector<int>> DataResetter::ParseVersion(std::string_view text) {
    std::vector<int> parts;
    while (true) {
        const auto dot = text.find('.');
        const auto part = text.substr(0, dot);
        int number = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
        // An empty part refuses "3." and "3..0", the end test refuses trailing letters as in
        // "3.6b", and from_chars reports a number too large for int.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || number < 0) return std::nullopt;
        parts.push_back(number);
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

// Comparing numbers puts 3.10.0 above 3.6.0, which a comparison of the texts would not.
int DataResetter::CompareVersions(const std::vector<int>& a, const std::vector<int>& b) {
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int x = i < a.size() ? a[i] : -1;
        const int y = i < b.size() ? b[i] : -1;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void DataResetter::Check() {
    // The app-wide records may still be writing: the folder is looked at once they are done.
    if (saves_ && !saves_->WaitForPendingWrites(kSaveWait))
        Engine::Log::Warning("[DataResetter] the save files are still being written");

    const auto path = StatePath();
    try {
        // A write the process was stopped in left its temporary file; the state is the old one.
        auto temporary = path;
        temporary += ".tmp";
        if (files_->Exists(temporary)) files_->Remove(temporary);
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("[DataResetter] a stale state file stays: ") + e.what());
    }
    // Without a state file the defaults apply: version "0.0.0" is below ResetVersion, so a folder
    // with an old player record is reset.
    if (!files_->Exists(path)) {
        state_ = DataResetterState{};
    } else {
        try {
            state_ = DataResetterState::FromJson(io_->ReadJsonObject(path, kStateType));
        } catch (const std::exception& e) {
            // Returning with state_ empty skips the writes at the end, so the unreadable file
            // isn't replaced by defaults.
            Engine::Log::Error(std::string("Error reading data resetter state: ") + e.what());
            return;
        }
    }

    if (state_->ResetInProgress) {
        // A reset was stopped while it deleted: what it owes is recorded, the rest is finished.
        Engine::Log::Info("[DataResetter] finishing the reset stopped at the last start");
        // Neither copies nor awards are made again here: some files may be gone already, and
        // awards worked out from the rest could come out lower than those recorded.
        DeleteSaveFiles();
        resetThisStart_ = true;
    } else {
        bool ownLayout = false;
        const bool hasPlayerRecord = HasPlayerRecord(ownLayout);
        // Only the stored version is checked for being parsable. ResetVersion is parsed further
        // down without a check, so the constant must stay a dotted version of two to four numbers.
        const auto passed = ParseVersion(state_->LastResetVersion);
        if (!passed) {
            Engine::Log::Error("[DataResetter] the last reset version \"" + state_->LastResetVersion +
                               "\" is no version; nothing is reset");
        } else if (hasPlayerRecord && CompareVersions(*passed, *ParseVersion(ResetVersion)) < 0) {
            if (ownLayout) {
                Engine::Log::Info("[DataResetter] the save files are of this game's layout; nothing is reset");
            } else {
                CopySaveFiles();
                // Must come before DeleteSaveFiles, because the processors read the old files in
                // the save folder.
                ComputeAwards();
                // Set before the write, so that the file holding the awards also tells the next
                // start to finish the deletion.
                state_->ResetInProgress = true;
                try {
                    WriteState(true);
                } catch (const std::exception& e) {
                    // Nothing is deleted while the awards aren't safely recorded: the next start
                    // tries again.
                    Engine::Log::Error(std::string("Error writing data resetter state: ") + e.what());
                    state_->ResetInProgress = false;
                    return;
                }
                DeleteSaveFiles();
                resetThisStart_ = true;
            }
        }
    }
    if (resetThisStart_ && saves_) saves_->NoteFolderReplaced();
    // Reached with or without a reset. The early returns above skip it, so after an unreadable
    // state or a failed award write the version isn't recorded as passed.
    state_->LastResetVersion = ResetVersion;
    state_->ResetInProgress = false;
    WriteState(false);
}

// Doesn't descend into subfolders, so the copies under ResetsFolder are neither counted nor
// deleted. Only the last extension counts: "a.json.backup" is a ".backup" file. The result is
// sorted because directory order is unspecified. A folder that can't be listed throws, and the
// callers catch it.
std::vector<fs::path> DataResetter::TopLevelFiles(std::string_view extension) const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        std::error_code ec;
        if (!entry.is_regular_file(ec) || entry.path().extension() != extension) continue;
        found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// One player record with a companion marks the whole folder as written by this game. On an error
// both answers are false, so Check starts no reset on a folder it couldn't examine.
bool DataResetter::HasPlayerRecord(bool& writtenByThisGame) const {
    writtenByThisGame = false;
    bool any = false;
    try {
        for (const auto& file : TopLevelFiles(".json")) {
            if (!IsPlayerRecordName(file.filename().string())) continue;
            any = true;
            auto companion = file;
            // Appends to the full name, giving "PlayerState.json.version"; replace_extension would
            // drop the ".json".
            companion += ".version";
            if (files_->Exists(companion)) writtenByThisGame = true;
        }
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Error when checking for the existence of PlayerState file: ") + e.what());
        writtenByThisGame = false;
        return false;
    }
    return any;
}

// Takes each top-level ".json" file, including the state file and those that DeleteSaveFiles
// keeps.
void DataResetter::CopySaveFiles() {
    try {
        const auto target = folder_ / ResetsFolder / ResetVersion;
        fs::create_directories(target);
        // create_directories leaves an existing folder as it is, so the time is set here for a
        // repeated copy as well.
        fs::last_write_time(target, fs::file_time_type::clock::now());
        for (const auto& file : TopLevelFiles(".json"))
            files_->WriteDurably(target / file.filename(), files_->ReadAll(file));
        files_->SyncFolder(target);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Error during save state copy: ") + e.what());
    }
}

// The amounts are assigned, not added to what was there, so a repeat over the same files owes the
// same.
void DataResetter::ComputeAwards() {
    PurchaseProcessor purchases(*io_, folder_);
    TaskProcessor tasks(*io_, folder_);
    auto add = [](std::int64_t a, std::int64_t b, std::int64_t c) {
        // Summed in 64 bits and capped: 200 + 300 + 50 gives 550, while a sum above 2147483647
        // becomes 2147483647 instead of overflowing.
        return static_cast<int>(std::min<std::int64_t>(a + b + c, INT32_MAX));
    };
    state_->PendingGemAward = add(BaseGemAward, purchases.CalculateGemAward(), tasks.CalculateGemAward());
    state_->PendingCoinAward = add(BaseCoinAward, purchases.CalculateCoinAward(), tasks.CalculateCoinAward());
    Engine::Log::Info("[DataResetter] owed " + std::to_string(state_->PendingGemAward) + " gems and " +
                      std::to_string(state_->PendingCoinAward) + " coins");
}

void DataResetter::DeleteSaveFiles() {
    try {
        std::vector<fs::path> playerRecords;
        for (const auto& file : TopLevelFiles(".json")) {
            const std::string name = file.filename().string();
            // The state file holds the awards just recorded, so deleting it would lose what is
            // owed.
            if (name == DataResetterStateFileName || IsKeptFile(name)) continue;
            // The player record goes last: until it is gone, the folder still reads as old.
            if (IsPlayerRecordName(name)) {
                playerRecords.push_back(file);
                continue;
            }
            files_->Remove(file);
        }
        for (const auto& file : TopLevelFiles(".backup")) files_->Remove(file);
        for (const auto& file : playerRecords) files_->Remove(file);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Error during deleting of save state: ") + e.what());
    }
}

// Needs state_ and io_ to be set. Check passes true before deleting, where a failure must stop the
// reset; elsewhere a failure is only logged.
void DataResetter::WriteState(bool throwOnError) {
    try {
        io_->WriteJsonObject(state_->ToJson(), kStateType, StatePath());
    } catch (const std::exception& e) {
        if (throwOnError) throw;
        Engine::Log::Error(std::string("Error writing data resetter state: ") + e.what());
    }
}

// The amount drops to zero in memory at once, even if the file can't be written yet. Waiting for
// the saves first keeps the debt on disk until the queued writes are done; erased earlier, it
// could be lost together with them if the process stopped.
void DataResetter::ClearPendingGemAward() {
    if (!state_ || !io_) return;
    state_->PendingGemAward = 0;
    if (saves_ && !saves_->WaitForPendingWrites(kSaveWait)) {
        Engine::Log::Warning("[DataResetter] the saves are still being written; the award's state is kept for now");
        return;
    }
    WriteState(false);
}

// Works as for the gems. WriteState stores the whole state, so this also records a gem award whose
// own write was put off.
void DataResetter::ClearPendingCoinAward() {
    if (!state_ || !io_) return;
    state_->PendingCoinAward = 0;
    if (saves_ && !saves_->WaitForPendingWrites(kSaveWait)) {
        Engine::Log::Warning("[DataResetter] the saves are still being written; the award's state is kept for now");
        return;
    }
    WriteState(false);
}

}  // namespace Pebblefen::Data
