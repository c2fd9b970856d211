#include "framework/data/SaveCommit.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <set>
#include <stdexcept>
#include <system_error>

#include "framework/data/SaveErrors.h"
#include "framework/data/SaveFile.h"
#include "platform/base/Log.h"

namespace Pebblefen::Framework::Data {

namespace fs = std::filesystem;
using Engine::Log;

namespace {

constexpr std::string_view kHeader = "pebblefen-save-commit 1\n";
constexpr std::string_view kEnd = "end ";

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

template <class T>
bool ParseNumber(std::string_view text, T& out, int base = 10) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// A name the commit may touch: one plain file of the folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name != SaveCommit::CommitFileName;
}

// The P.commit files in the folder (a commit's leftovers), by name.
std::vector<fs::path> Leftovers(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > std::string_view(SaveCommit::TemporarySuffix).size() &&
            name.ends_with(SaveCommit::TemporarySuffix))
            out.push_back(entry.path());
    }
    return out;
}

// The folder a path names, without a trailing separator.
fs::path FolderOf(const fs::path& folder) { return (folder / "x").parent_path().lexically_normal(); }

void RemoveAll(IFileSystem& files, const std::vector<fs::path>& paths) {
    for (const auto& path : paths) files.Remove(path);
}

// Step 3 for one record.
void Install(IFileSystem& files, const fs::path& record, const fs::path& from, int encoding) {
    if (files.Exists(record)) files.Rename(record, SaveFile(record).BackupPath());
    files.Rename(from, record);
    if (!SaveFile::VersionFileNames(files, record, encoding)) SaveFile::WriteVersionFile(files, record, encoding);
}

bool Matches(IFileSystem& files, const fs::path& file, const SaveCommit::Line& line) {
    try {
        if (files.Size(file) != line.size) return false;
        return SaveCommit::Checksum(files.ReadAll(file)) == line.checksum;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

fs::path SaveCommit::TemporaryOf(const fs::path& record) { return SaveFile::With(record, TemporarySuffix); }

std::uint64_t SaveCommit::Checksum(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string SaveCommit::Describe(const std::vector<Entry>& entries) {
    std::string text(kHeader);
    for (const auto& e : entries)
        text += std::to_string(e.encoding) + " " + std::to_string(e.bytes.size()) + " " + Hex(Checksum(e.bytes)) + " " +
                e.path.filename().string() + "\n";
    text += std::string(kEnd) + Hex(Checksum(text)) + "\n";
    return text;
}

std::optional<std::vector<SaveCommit::Line>> SaveCommit::Parse(std::string_view text) {
    if (!text.starts_with(kHeader) || !text.ends_with("\n")) return std::nullopt;
    const std::size_t endAt = text.rfind(kEnd);
    if (endAt == std::string_view::npos || (endAt > 0 && text[endAt - 1] != '\n')) return std::nullopt;
    std::uint64_t stated = 0;
    const std::string_view body = text.substr(0, endAt);
    const std::string_view statedText = text.substr(endAt + kEnd.size(), text.size() - endAt - kEnd.size() - 1);
    if (!ParseNumber(statedText, stated, 16) || stated != Checksum(body)) return std::nullopt;

    std::vector<Line> lines;
    std::set<std::string, std::less<>> names;
    std::string_view rest = body.substr(kHeader.size());
    while (!rest.empty()) {
        const std::size_t lineEnd = rest.find('\n');
        std::string_view lineText = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd + 1);
        Line line;
        std::string_view fields[3];
        for (auto& field : fields) {
            const std::size_t space = lineText.find(' ');
            if (space == std::string_view::npos) return std::nullopt;
            field = lineText.substr(0, space);
            lineText.remove_prefix(space + 1);
        }
        if (!ParseNumber(fields[0], line.encoding) || !ParseNumber(fields[1], line.size) ||
            !ParseNumber(fields[2], line.checksum, 16) || !IsPlainName(lineText) ||
            !names.insert(std::string(lineText)).second)
            return std::nullopt;
        line.name = std::string(lineText);
        lines.push_back(std::move(line));
    }
    if (lines.empty()) return std::nullopt;
    return lines;
}

void SaveCommit::Write(IFileSystem& files, const fs::path& folder, const std::vector<Entry>& entries) {
    if (entries.empty()) throw std::invalid_argument("A save commit needs at least one record");
    std::set<std::string> names;
    for (const auto& e : entries) {
        const std::string name = e.path.filename().string();
        if (e.bytes.empty()) throw std::invalid_argument("A save commit can't write the empty content of " + name);
        if (FolderOf(e.path.parent_path()) != FolderOf(folder) || !IsPlainName(name))
            throw std::invalid_argument("A save commit writes only records of its folder, not " + e.path.string());
        if (!names.insert(name).second) throw std::invalid_argument("A save commit names " + name + " twice");
    }
    // A commit an earlier failure left undone comes first, so it never lands over this one.
    if (files.Exists(CommitFile(folder))) Recover(files, folder);

    std::vector<fs::path> written;
    try {
        // The copies and the commit file go to the device side by side. No record is put in place
        // before all of them are there, and the folder is flushed: should a stop keep the commit
        // file but lose a copy's name or bytes, Recover drops the commit, as it finds a copy that
        // does not match its line, or a record whose copy is gone that does not hold its content.
        const std::string description = Describe(entries);
        std::vector<IFileSystem::FileBytes> batch;
        for (const auto& e : entries) {
            written.push_back(TemporaryOf(e.path));
            batch.emplace_back(written.back(), e.bytes);
        }
        written.push_back(CommitFile(folder));
        batch.emplace_back(written.back(), description);
        files.WriteAllDurably(batch);
        for (const auto& e : entries)
            if (files.Size(TemporaryOf(e.path)) != e.bytes.size())
                throw SaveWriteError("The commit's copy of " + e.path.filename().string() +
                                     " is short - aborting save");
        files.SyncFolder(folder);
    } catch (...) {
        // Not decided: nothing of the commit may stay behind.
        try {
            RemoveAll(files, written);
        } catch (const std::exception& e) {
            Log::Error(std::string("Could not remove an undone save commit: ") + e.what());
        }
        throw;
    }

    try {
        for (const auto& e : entries) Install(files, e.path, TemporaryOf(e.path), e.encoding);
        files.SyncFolder(folder);
        // Its removal needs no flush of its own: a commit file that comes back after a stop names
        // records that already hold its content (or, rewritten since, no copy of its own), which
        // Recover only clears away; and the folder's next flush takes the removal along.
        files.Remove(CommitFile(folder));
    } catch (const std::exception& e) {
        // Decided: what is in place stays; the rest goes in now, or at the next start.
        Log::Error(std::string("A save commit stopped while putting its records in place: ") + e.what());
        Recover(files, folder);
    }
}

SaveCommit::Recovery SaveCommit::Recover(IFileSystem& files, const fs::path& folder) {
    const fs::path commitFile = CommitFile(folder);
    std::vector<fs::path> leftovers = Leftovers(folder);
    if (!files.Exists(commitFile)) {
        if (leftovers.empty()) return Recovery::None;
        Log::Warning("Removing " + std::to_string(leftovers.size()) +
                     " file(s) of a save commit that never got its commit file");
        RemoveAll(files, leftovers);
        files.SyncFolder(folder);
        return Recovery::Dropped;
    }

    std::optional<std::vector<Line>> lines;
    try {
        lines = Parse(files.ReadAll(commitFile));
    } catch (const std::exception& e) {
        Log::Error(std::string("The save commit file can't be read: ") + e.what());
    }
    bool whole = lines.has_value();
    if (whole) {
        // Every copy still waiting must be the one the commit file names. A bad one before anything
        // was put in place drops the whole commit; after, only that record keeps its old content.
        // A copy that is gone belongs to a record put in place, which then holds the commit's
        // content; one that does not lost its copy's name to a stop before the folder's flush,
        // before anything was put in place (or was rewritten after a finished commit, whose file
        // then only needs clearing away): either way nothing of the commit goes in.
        bool untouched = true, bad = false, lost = false;
        for (const auto& line : *lines) {
            const fs::path record = folder / line.name;
            const fs::path tmp = TemporaryOf(record);
            if (!files.Exists(tmp)) {
                untouched = false;
                if (!Matches(files, record, line)) lost = true;
            } else if (!Matches(files, tmp, line)) {
                bad = true;
            }
        }
        if ((bad && untouched) || lost) whole = false;
    }
    if (!whole) {
        Log::Warning(
            "Dropping a save commit that did not finish writing its commit file; every record keeps its earlier content");
        RemoveAll(files, leftovers);
        files.Remove(commitFile);
        files.SyncFolder(folder);
        return Recovery::Dropped;
    }

    for (const auto& line : *lines) {
        const fs::path record = folder / line.name;
        const fs::path tmp = TemporaryOf(record);
        if (!files.Exists(tmp)) {
            SaveFile::WriteVersionFile(files, record, line.encoding);  // in place; its companion may lag
            continue;
        }
        if (!Matches(files, tmp, line)) {
            Log::Error("The commit's copy of " + line.name + " is damaged; the record keeps its earlier content");
            files.Remove(tmp);
            continue;
        }
        Install(files, record, tmp, line.encoding);
    }
    files.SyncFolder(folder);
    RemoveAll(files, Leftovers(folder));
    files.Remove(commitFile);
    files.SyncFolder(folder);
    Log::Warning("Finished a save commit of " + std::to_string(lines->size()) + " records that a stop interrupted");
    return Recovery::Finished;
}

}  // namespace Pebblefen::Framework::Data
