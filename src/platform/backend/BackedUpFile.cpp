/*
 * Keeps a record in a main file and a backup. A read tries the main file first, lets the caller's
 * check judge the bytes, moves a failing copy aside and goes on to the backup; a backup that
 * passes is written back as the main file.
 */
#include "platform/backend/BackedUpFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <system_error>

#include "platform/backend/OwnerOnlyFile.h"
#include "platform/backend/StoredBody.h"
#include "platform/base/Log.h"

namespace Backend {

namespace fs = std::filesystem;

BackedUpFile::BackedUpFile(fs::path file, SkippedBodies* skipped) : file_(std::move(file)), skipped_(skipped) {}

fs::path BackedUpFile::BackupPath() const { return fs::path(file_.string() + ".backup"); }

// With ".corrupt-1" present the answer is ".corrupt-2". The name is only free at the time of the
// check and is not reserved.
fs::path BackedUpFile::NextAsidePath() const {
    std::error_code ec;
    for (int n = 1;; ++n) {
        fs::path candidate(file_.string() + ".corrupt-" + std::to_string(n));
        if (!fs::exists(candidate, ec)) return candidate;
    }
}

// Renamed without replacing anything: two damaged copies never meet in one name.
fs::path BackedUpFile::KeepAside(const fs::path& copy) const {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path aside = NextAsidePath();
        if (::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        // EEXIST means the name was taken after it was picked, so another is tried. Any other
        // error ends the loop, and the empty path tells the caller that the copy was not moved.
        if (errno != EEXIST) break;
    }
    return {};
}

std::optional<std::string> BackedUpFile::Read(const Check& check, std::string_view what) {
    std::error_code ec;
    for (const fs::path& copy : {file_, BackupPath()}) {
        if (!fs::exists(copy, ec)) continue;
        RestrictToOwner(copy);
        std::string bytes;
        std::string problem;
        // Stands for failures that carry no code of their own, such as a plain exception from the
        // check.
        StoredBodyError error = StoredBodyError::Malformed;
        try {
            bytes = StoredBody::ReadFile(copy);
            check(bytes);
        } catch (const StoredBodyException& e) {
            problem = e.what();
            error = e.Error();
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (problem.empty()) {
            if (copy != file_) {
                Engine::Log::Warning("[Backend] " + std::string(what) + " restored from '" + copy.filename().string() +
                                     "'");
                // The bytes are already known to be good, so failing to restore the main file is
                // logged and the read still succeeds.
                try {
                    WriteOwnerOnlyFile(file_, bytes);
                } catch (const std::exception& e) {
                    Engine::Log::Error("[Backend] " + std::string(what) + " could not be put back: " + e.what());
                }
            }
            return bytes;
        }
        const fs::path aside = KeepAside(copy);
        const std::string kept = aside.empty() ? std::string("?") : aside.filename().string();
        Engine::Log::Error("[Backend] " + std::string(what) + " in '" + copy.filename().string() + "' unreadable (" +
                           problem + "), kept as '" + kept + "'");
        if (skipped_)
            skipped_->Keep({std::string(what), copy.filename().string(), error, problem + ", kept as " + kept});
    }
    return std::nullopt;
}

void BackedUpFile::Write(std::string_view bytes) {
    // The backup goes first: if this write throws, the main file has not been touched.
    WriteOwnerOnlyFile(BackupPath(), bytes);
    WriteOwnerOnlyFile(file_, bytes);
}

void BackedUpFile::Remove() {
    // The error_code overloads keep a missing file or a failed removal from throwing.
    std::error_code ec;
    fs::remove(file_, ec);
    fs::remove(BackupPath(), ec);
}

}  // namespace Backend
