/*
 * Swaps a staged set of files into the save folder by renames, with a journal file deciding the
 * outcome: while it exists the swap is unfinished and gets undone, and removing it commits. Apply
 * and RecoverInterrupted each do their work inside one turn of the save write lock. Both fall back
 * on PutBack, which needs just the journal's names and what lies on disk, so it works the same
 * after an exception and after a restart.
 */
#include "framework/data/SaveFolderSwap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

#include "framework/data/Cloud.h"
#include "framework/data/IFileSystem.h"
#include "framework/data/SaveWriteLock.h"
#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"

namespace Pebblefen::Framework::Data {

namespace fs = std::filesystem;
using Engine::Log;

namespace {

// A missing or unreadable folder gives an empty list, not an exception, which PutBack relies on
// when nothing had gone aside yet. The sort is needed by the binary_search in ApplyInTurn.
std::vector<std::string> FileNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(file, ec));
}

// A name the journal may hold: one file or folder directly in the save folder.
bool IsPlainName(const std::string& name) {
    // Names are appended to a folder with `/`: "../x" would leave that folder, and "/x" would
    // replace it altogether.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool EndsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

SaveFolderSwap::SaveFolderSwap(fs::path saveFolder, IFileSystem& files)
    : saveFolder_(std::move(saveFolder)), files_(files) {}

fs::path SaveFolderSwap::StagingFolder(const std::string& copyName) const {
    return saveFolder_ / (copyName + StagingSuffix);
}

bool SaveFolderSwap::MayComeIn(const std::string& fileName) {
    return fileName != JournalName && fileName != std::string(JournalName) + ".tmp" &&
           fileName != Engine::Preferences::FileName;
}

// The rename makes the journal appear whole or not at all, and the folder flush puts it on the
// device before ApplyInTurn moves the first file.
void SaveFolderSwap::WriteJournal(const Journal& journal) {
    nlohmann::json doc;
    doc["staging"] = journal.staging;
    doc["aside"] = journal.aside;
    doc["incoming"] = journal.incoming;
    const fs::path file = saveFolder_ / JournalName;
    const fs::path temp = saveFolder_ / (std::string(JournalName) + ".tmp");
    files_.WriteDurably(temp, doc.dump());
    files_.Rename(temp, file);
    files_.SyncFolder(saveFolder_);
}

// False means there is no journal; a broken one throws (bad JSON, a missing key, a name that is
// not plain), so it is not mistaken for a finished swap.
bool SaveFolderSwap::ReadJournal(Journal& journal) const {
    const fs::path file = saveFolder_ / JournalName;
    if (!IsFile(file)) return false;
    const auto doc = nlohmann::json::parse(files_.ReadAll(file));
    journal.staging = doc.at("staging").get<std::string>();
    journal.aside = doc.at("aside").get<std::string>();
    journal.incoming = doc.at("incoming").get<std::vector<std::string>>();
    const bool plain = IsPlainName(journal.staging) && IsPlainName(journal.aside) &&
                       std::all_of(journal.incoming.begin(), journal.incoming.end(), IsPlainName);
    if (!plain) throw std::runtime_error("the restore journal names a file outside the save folder");
    return true;
}

void SaveFolderSwap::Apply(const fs::path& stagingFolder) {
    // In a turn of the save writes: no write of the save worker (a record, the pending analytics
    // events) replaces a file of the folder while the swap lists and moves them.
    SaveWriteLock::Take()->Run([&] { ApplyInTurn(stagingFolder); });
}

// For "latest.zip.restoring" the stem is "latest.zip" and the old files go to
// "latest.zip.replaced". The path must not end in a slash, or its filename would be empty.
void SaveFolderSwap::ApplyInTurn(const fs::path& stagingFolder) {
    Journal journal;
    journal.staging = stagingFolder.filename().string();
    journal.aside = stagingFolder.stem().string() + AsideSuffix;
    for (auto& name : FileNamesIn(stagingFolder)) {
        if (MayComeIn(name))
            journal.incoming.push_back(name);
        else
            Log::Warning("Cloud restore: the archive's " + name + " is not put into the save folder");
    }
    const fs::path aside = saveFolder_ / journal.aside;

    // Everything the swap replaces or deletes goes aside: the save files, and whatever else
    // has the name of an incoming file.
    std::vector<std::string> outgoing;
    for (auto& name : FileNamesIn(saveFolder_)) {
        if (Framework::Data::Cloud::IsReplacedByRestore(name) ||
            std::binary_search(journal.incoming.begin(), journal.incoming.end(), name))
            outgoing.push_back(name);
    }

    // PutBack moves whatever lies in this folder into the save folder, so files of an earlier swap
    // would come back as current saves.
    fs::remove_all(aside);  // an ended swap's, killed before it was deleted
    try {
        WriteJournal(journal);
        fs::create_directories(aside);
        fs::permissions(aside, fs::perms::owner_all, fs::perm_options::replace);
        // Old files leave first: an incoming file renamed over one still in place would destroy
        // the only copy.
        for (const auto& name : outgoing) files_.Rename(saveFolder_ / name, aside / name);
        for (const auto& name : journal.incoming) files_.Rename(stagingFolder / name, saveFolder_ / name);
        // Flushed before the journal goes, so a power loss can't keep its removal yet lose the
        // moves.
        files_.SyncFolder(saveFolder_);
        files_.Remove(saveFolder_ / JournalName);
        // Without this flush the journal could reappear after a power loss, with the old files
        // already deleted below.
        files_.SyncFolder(saveFolder_);
    } catch (const std::exception& e) {
        Log::Error(std::string("Cloud restore: the save files could not be replaced, putting the old ones back: ") +
                   e.what());
        try {
            PutBack(journal);
        } catch (const std::exception& again) {
            Log::Error(
                std::string("Cloud restore: putting the old save files back failed; the next start tries again: ") +
                again.what());
        }
        throw;
    }
    // The restore is committed, so a failed deletion is ignored; RemoveLeftovers takes the folder
    // at a later start.
    std::error_code ec;
    fs::remove_all(aside, ec);
}

void SaveFolderSwap::PutBack(const Journal& journal) {
    const fs::path staging = saveFolder_ / journal.staging;
    const fs::path aside = saveFolder_ / journal.aside;
    // The incoming files that got in go back to the staging folder first, so that a second
    // run sees them there and leaves the old files alone.
    fs::create_directories(staging);
    // A name still staged never came in, so its namesake in the save folder is an old file and
    // stays. With A and B incoming and a stop after A, A goes back to staging and B is left alone.
    for (const auto& name : journal.incoming)
        if (!IsFile(staging / name) && IsFile(saveFolder_ / name)) files_.Rename(saveFolder_ / name, staging / name);
    for (const auto& name : FileNamesIn(aside)) files_.Rename(aside / name, saveFolder_ / name);
    files_.SyncFolder(saveFolder_);
    files_.Remove(saveFolder_ / JournalName);
    files_.Remove(saveFolder_ / (std::string(JournalName) + ".tmp"));
    files_.SyncFolder(saveFolder_);
    std::error_code ec;
    fs::remove_all(aside, ec);
    fs::remove_all(staging, ec);
}

// Call it only when no journal is left: until then the aside folder may hold the only copy of the
// old saves.
void SaveFolderSwap::RemoveLeftovers() {
    std::error_code ec;
    files_.Remove(saveFolder_ / (std::string(JournalName) + ".tmp"));
    for (const auto& entry : fs::directory_iterator(saveFolder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_directory(ec) && (EndsWith(name, AsideSuffix) || EndsWith(name, StagingSuffix)))
            fs::remove_all(entry.path(), ec);
    }
}

bool SaveFolderSwap::RecoverInterrupted() {
    bool undone = false;
    SaveWriteLock::Take()->Run([&] { undone = RecoverInTurn(); });
    return undone;
}

// False covers both no interrupted swap and a failed undo. An exception from ReadJournal or
// PutBack skips RemoveLeftovers, so the aside folder survives for the next try.
bool SaveFolderSwap::RecoverInTurn() {
    try {
        Journal journal;
        if (ReadJournal(journal)) {
            Log::Warning("Cloud restore: an interrupted restore is undone; the save files before it come back");
            PutBack(journal);
            RemoveLeftovers();
            return true;
        }
        RemoveLeftovers();
    } catch (const std::exception& e) {
        Log::Error(std::string("Cloud restore: an interrupted restore could not be undone: ") + e.what());
    }
    return false;
}

}  // namespace Pebblefen::Framework::Data
