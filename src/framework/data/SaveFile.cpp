/*
 * Puts one record's bytes on disk and loads them back, keeping a backup beside the record and a
 * small companion file that holds its encoding number. A write goes to a temporary file first and
 * reaches the record's path only by rename; the companion and the folder flush come last. A load
 * tries the encoding the companion gives, then the other one, and corrects the companion when it
 * was missing, corrupt or wrong. Trouble with the companion is logged and not thrown, unless it
 * names an unsupported number, while failures on the record itself reach the caller.
 */
#include "framework/data/SaveFile.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveErrors.h"
#include "platform/base/Log.h"

namespace Pebblefen::Framework::Data {

namespace fs = std::filesystem;
using Engine::Log;

namespace {

std::string NameOf(const fs::path& file) { return file.filename().string(); }

// "31-00-00": the companion's bytes for the log, so a corrupt one can be told apart.
std::string HexBytes(std::string_view text) {
    std::string out;
    char pair[4];
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the cast a byte such as 0xFF could sign-extend to FFFFFFFF and be cut to fit
        // `pair`.
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(text[i]));
        if (i > 0) out += '-';
        out += pair;
    }
    return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Surrounding white space first, then NUL characters: "1\0\0" and " 0 \n" both parse.
std::string_view TrimCompanion(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    while (!text.empty() && text.front() == '\0') text.remove_prefix(1);
    while (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    // The order counts: "1 \0" keeps its space, as the NUL shields it from the first pass, and is
    // then read as corrupt.
    return text;
}

// The defaults describe a missing companion, so `return {}` means Missing with binary to try
// first.
struct CompanionRead {
    SaveFile::Companion state = SaveFile::Companion::Missing;
    int encoding = SaveEncoding::Binary;
};

CompanionRead ReadCompanion(IFileSystem& files, const fs::path& file) {
    const fs::path companion = SaveFile::With(file, ".version");
    if (!files.Exists(companion)) {
        Log::Info("File does not exist " + NameOf(companion));
        return {};
    }
    std::string text;
    try {
        text = files.ReadAll(companion);
    } catch (const std::exception& e) {
        Log::Error("Corrupt version sidecar for " + NameOf(file) + " (" + e.what() + "); assuming the binary encoding");
        return {SaveFile::Companion::Corrupt, SaveEncoding::Binary};
    }
    const std::string_view trimmed = TrimCompanion(text);
    int value = 0;
    // The whole text must be one int: "1x" stops early and "99999999999" overflows, so both are
    // corrupt. "2" or "-1" parses and comes back as Named; Read refuses it.
    const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || ec != std::errc() || end != trimmed.data() + trimmed.size()) {
        Log::Error("Corrupt version sidecar for " + NameOf(file) + " (bytes " + HexBytes(text) +
                   "); assuming the binary encoding");
        return {SaveFile::Companion::Corrupt, SaveEncoding::Binary};
    }
    return {SaveFile::Companion::Named, value};
}

}  // namespace

SaveFile::SaveFile(fs::path path) : path_(std::move(path)) {}

// Appends to the full name and replaces no extension: "slot.dat" with ".version" gives
// "slot.dat.version".
fs::path SaveFile::With(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

// Throws on a short copy while the record's path is still untouched by it.
void SaveFile::WriteTemporary(IFileSystem& files, std::string_view bytes) const {
    const fs::path tmp = TmpPath();
    files.WriteDurably(tmp, bytes);
    const auto tmpSize = files.Size(tmp);
    if (tmpSize != bytes.size()) {
        const std::string message =
            "Temp Save File size is mismatched to expected contents - aborting save. tmp: " + std::to_string(tmpSize) +
            " data: " + std::to_string(bytes.size());
        Log::Error(message);
        throw SaveWriteError(message);
    }
}

void SaveFile::Write(IFileSystem& files, std::string_view bytes, int encoding) const {
    if (bytes.empty()) {
        Log::Error("Attempted to write data that is 0 length - aborting save");
        throw SaveWriteError("Attempted to write data that is 0 length - aborting save");
    }
    const fs::path tmp = TmpPath();
    WriteTemporary(files, bytes);

    if (files.Exists(path_)) {
        const auto previous = files.Size(path_);
        if (previous == 0) Log::Error("Existing Save File size is empty");
        const fs::path backup = BackupPath();
        // Relies on Rename replacing its target, since a backup is usually there already. Between
        // these two renames the path has no file: the old content is in the backup, the new in the
        // temporary file.
        files.Rename(path_, backup);
        files.Rename(tmp, path_);
        const auto backupSize = files.Size(backup);
        if (backupSize != previous)
            Log::Error("Backup File size is not the size of the Previous Save. back: " + std::to_string(backupSize) +
                       " prev: " + std::to_string(previous));
    } else {
        files.Rename(tmp, path_);
        // The first write keeps its content as the backup too, so a record written only once
        // still survives the loss of its file.
        if (!files.Exists(BackupPath())) {
            // Written a second time because the rename above used up the first temporary file. A
            // backup that outlived its record is kept instead.
            WriteTemporary(files, bytes);
            files.Rename(tmp, BackupPath());
        }
    }

    const auto written = files.Size(path_);
    // Only logged, as the new content is already in place and nothing is rolled back.
    if (written != bytes.size())
        Log::Error("Save File size is mismatched to expected contents. file: " + std::to_string(written) +
                   " data: " + std::to_string(bytes.size()));

    if (!VersionFileNames(files, path_, encoding)) WriteVersionFile(files, path_, encoding);
    // Comes after the last rename, so one flush covers the record, backup and companion. A bare
    // file name has an empty parent, hence ".".
    files.SyncFolder(path_.has_parent_path() ? path_.parent_path() : fs::path("."));
}

// Compares exactly, without trimming: "1\n" loads as 1 but does not match here, so the next write
// replaces it with "1". A read failure also counts as no match.
bool SaveFile::VersionFileNames(IFileSystem& files, const fs::path& file, int encoding) {
    const fs::path companion = With(file, ".version");
    try {
        return files.Exists(companion) && files.ReadAll(companion) == std::to_string(encoding);
    } catch (const std::exception&) {
        return false;
    }
}

// Failure is swallowed because Read can find the encoding without a companion. The folder is not
// flushed here; that is left to the caller.
void SaveFile::WriteVersionFile(IFileSystem& files, const fs::path& file, int encoding) {
    const fs::path companion = With(file, ".version");
    const fs::path tmp = With(companion, ".tmp");
    try {
        files.WriteDurably(tmp, std::to_string(encoding));
        files.Rename(tmp, companion);
    } catch (const std::exception& e) {
        Log::Error("Failed writing version sidecar for " + NameOf(file) + ": " + e.what());
        try {
            files.Remove(tmp);
        } catch (const std::exception&) {
        }
    }
}

std::unique_ptr<ISaveData> SaveFile::Read(IFileSystem& files, const fs::path& file, const RecordType& type,
                                          bool keepCompanion) {
    // Without keepCompanion the companion is neither read nor written, and binary is tried first.
    const CompanionRead companion =
        keepCompanion ? ReadCompanion(files, file) : CompanionRead{Companion::Missing, SaveEncoding::Binary};
    // An unsupported number ends the load before the record is read; no other encoding is tried.
    if (!SaveEncoding::IsSupported(companion.encoding)) throw UnsupportedEncodingError(companion.encoding);

    const std::string bytes = files.ReadAll(file);
    int encoding = companion.encoding;
    std::unique_ptr<ISaveData> record;
    std::exception_ptr firstFailure;
    try {
        record = SaveEncoding::Decode(bytes, encoding, type);
    } catch (...) {
        firstFailure = std::current_exception();
    }
    if (!record) {
        const int other = encoding == SaveEncoding::Binary ? SaveEncoding::Json : SaveEncoding::Binary;
        try {
            record = SaveEncoding::Decode(bytes, other, type);
        } catch (...) {
            std::rethrow_exception(firstFailure);  // neither encoding reads it: report the first failure
        }
        // A missing or corrupt companion made no claim to contradict, so only a named one is
        // warned about.
        if (companion.state == Companion::Named)
            Log::Warning(NameOf(file) + " is in encoding " + std::to_string(other) +
                         " although its version file names " + std::to_string(encoding) +
                         "; correcting the version file");
        encoding = other;
    }
    // Named 1 with JSON bytes writes 0; a missing companion with binary bytes writes 1; a correct
    // one is left alone.
    if (keepCompanion && (companion.state != Companion::Named || encoding != companion.encoding))
        WriteVersionFile(files, file, encoding);
    Log::Info("Successfully loaded " + type.fullName + " from " + file.string() + " ");
    return record;
}

}  // namespace Pebblefen::Framework::Data
