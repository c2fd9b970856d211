#pragma once
// A small owner-only record file (the accounts, the signed-in session) kept twice, so that one
// damaged or lost copy loses nothing: every write puts the same bytes in "<file>.backup" and
// then in the file, each crash-safely (WriteOwnerOnlyFile: a 0600 temporary file, flushed,
// renamed over the old one, the folder flushed), so at every moment both copies are whole.
//
// Reading takes the file, else the backup, which is then written back as the file. A copy that
// does not read is moved aside to "<file>.corrupt-<n>" with the first free n: a damaged copy is
// kept for whoever can recover it, and never overwritten by a later one.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Backend {

class SkippedBodies;

class BackedUpFile {
public:
    // Throws for bytes that are not a readable record.
    using Check = std::function<void(const std::string& bytes)>;

    // Copies that do not read are reported to `skipped` (and logged) as they are met.
    explicit BackedUpFile(std::filesystem::path file, SkippedBodies* skipped = nullptr);

    // The newest copy that reads (`check` does not throw for it); none when neither exists or
    // reads. `what` names the record in the log ("Account records"). A copy larger than a
    // stored body may be (StoredBody::MaxBytes) does not read, and is not read into memory.
    std::optional<std::string> Read(const Check& check, std::string_view what);
    // Throws std::system_error when a copy can't be written.
    void Write(std::string_view bytes);
    // Both copies go (a signed-out session). Never throws.
    void Remove();

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path BackupPath() const;
    // Where the next damaged copy goes.
    std::filesystem::path NextAsidePath() const;

private:
    std::filesystem::path KeepAside(const std::filesystem::path& copy) const;

    std::filesystem::path file_;
    SkippedBodies* skipped_;
};

}  // namespace Backend
