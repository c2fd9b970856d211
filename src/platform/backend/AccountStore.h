#pragma once
// The local server's records: accounts with their linked providers, the sessions signed in to
// them, the custom sign-in tokens and the ID tokens it has issued. Kept in one owner-only file with a backup
// copy (BackedUpFile); tokens are stored as SHA-256 hashes, so the file never holds anything
// that signs in by itself, and passwords only as salted PBKDF2 hashes.
//
// Several processes may keep one server folder (two devices, ServerFolder.h): every change is
// made holding the records' Lock, which first re-reads a file another process has replaced, and
// each operation that only reads calls Refresh first.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/BackedUpFile.h"
#include "platform/backend/FileLock.h"
#include "platform/base/Clock.h"

namespace Backend {

class SkippedBodies;

struct ProviderLink {
    std::string providerId;
    std::string subject;  // the account's id at that provider (player id, lower-case e-mail)
    std::string email;
    std::string displayName;
};

struct Account {
    std::string uid;
    std::string displayName;
    std::string email;
    std::vector<ProviderLink> providers;
    std::string passwordSalt;
    std::string passwordHash;

    bool IsAnonymous() const { return providers.empty(); }
    const ProviderLink* Provider(std::string_view providerId) const;
};

class AccountStore {
public:
    static constexpr const char* FileName = "accounts.json";

    // Loads the file, or its backup when the file is missing or unreadable; neither is an empty
    // store. An unreadable copy (also one past the limits of a stored body, StoredBody.h) is
    // moved aside to "<file>.corrupt-<n>" (one error logged, and reported to `skipped`), so that
    // nothing is overwritten that could be recovered.
    explicit AccountStore(std::filesystem::path file, SkippedBodies* skipped = nullptr);

    Account& Create();
    Account* Find(std::string_view uid);
    Account* FindByProvider(std::string_view providerId, std::string_view subject);
    // The account whose e-mail address is `email` (compared without letter case).
    Account* FindByEmail(std::string_view email);
    // Removes the account with its sessions and pending custom tokens.
    void Remove(std::string_view uid);
    std::size_t AccountCount() const { return accounts_.size(); }

    // A new session of the account; returns the token (only its hash is kept).
    std::string OpenSession(const std::string& uid);
    // The account a session token belongs to.
    std::optional<std::string> SessionOwner(std::string_view token) const;
    void CloseSession(std::string_view token);

    // A short-lived token that proves the session's account to the other services until
    // `expires`. A session keeps its newest MaxIdTokensPerSession; ending the session or the
    // account ends its tokens.
    static constexpr std::size_t MaxIdTokensPerSession = 4;
    std::string IssueIdToken(std::string_view sessionToken, Engine::UtcTime now, Engine::UtcTime expires);
    struct IdTokenOwner {
        std::string uid;
        bool expired = false;
    };
    // Whose token it is, and whether it has expired at `now`; none for a token never issued (or
    // ended).
    std::optional<IdTokenOwner> FindIdToken(std::string_view idToken, Engine::UtcTime now) const;

    // A one-time token that signs in to the account until `expires`.
    std::string IssueCustomToken(const std::string& uid, Engine::UtcTime expires);
    // The account of a valid token, which is used up; none when unknown, used or expired.
    std::optional<std::string> RedeemCustomToken(std::string_view token, Engine::UtcTime now);

    // Writes the backup, then the file (owner-only, crash-safe). Throws std::system_error, or
    // StoredBodyException (writing nothing) when the records have grown past what reads back.
    void Save();
    const std::filesystem::path& File() const { return file_.File(); }

    // Re-reads the records when another process has replaced the file since this store last
    // read or wrote it (holding the lock while it reads: a read may put a copy back). A file
    // that is gone leaves the records in memory as they are (the next Save writes them back).
    void Refresh();
    // Held around a change: waits for the other processes of the folder, then re-reads what
    // they changed. Never nested, and Refresh is not called while it is held.
    class Lock {
    public:
        explicit Lock(AccountStore& store) : lock_(store.LockPath()) { store.ReloadIfChanged(); }

    private:
        FileLock lock_;
    };

    static std::string NormalizedEmail(std::string_view email);

private:
    struct PendingToken {
        std::string uid;
        std::int64_t expiresAt = 0;  // seconds since the epoch
    };
    struct IssuedIdToken {
        std::string uid;
        std::string session;         // the hash of the session it was issued to
        std::int64_t serial = 0;     // the order of issue, for the newest-first cap
        std::int64_t expiresAt = 0;  // milliseconds since the epoch
    };
    // What tells one version of the file from the next: a replaced file is a new inode.
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modified = 0, changed = 0;  // nanoseconds
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::filesystem::path& file);
    std::filesystem::path LockPath() const { return File().string() + ".lock"; }
    bool Changed() const;
    // With the lock held.
    void ReloadIfChanged();

    // With the lock held.
    void Load();
    // Fills the records from the file's text; throws (leaving them empty) when it does not read.
    void Parse(const std::string& text);

    BackedUpFile file_;
    Stamp stamp_;
    std::map<std::string, Account, std::less<>> accounts_;
    std::map<std::string, std::string, std::less<>> sessions_;  // token hash -> uid
    std::map<std::string, PendingToken, std::less<>> customTokens_;
    std::map<std::string, IssuedIdToken, std::less<>> idTokens_;  // token hash -> issue
};

}  // namespace Backend
