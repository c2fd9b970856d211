/*
 * Keeps accounts, sessions and two kinds of token in memory and mirrors them as one JSON document
 * on disk. Loading fills the maps through Parse, changes touch memory alone, and nothing reaches
 * the file until Save writes it whole. Session, ID and custom tokens are handed out once as plain
 * text and kept as SHA-256 hashes, so each lookup hashes what the caller presents. A stamp of the
 * file's metadata tells when the file differs from what was last loaded or saved, and Refresh then
 * replaces the maps with the file's content, dropping changes not yet saved.
 */
#include "platform/backend/AccountStore.h"

#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/backend/Secrets.h"
#include "platform/backend/StoredBody.h"
#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"

namespace Backend {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Parse accepts this number alone, and a document with no version reads as 0 and is refused too.
constexpr int FileVersion = 1;

// Custom tokens store their expiry in these whole seconds while ID tokens use Millis, so the two
// expiresAt fields must not be compared with each other.
std::int64_t Seconds(Engine::UtcTime t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::int64_t Millis(Engine::UtcTime t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Expired ID tokens are still told apart from unknown ones for this long, then forgotten.
constexpr std::int64_t ExpiredIdTokenMemoryMs = 24LL * 3600 * 1000;

json ToJson(const Account& a) {
    json providers = json::array();
    for (const auto& p : a.providers)
        providers.push_back(
            {{"providerId", p.providerId}, {"subject", p.subject}, {"email", p.email}, {"displayName", p.displayName}});
    return {{"uid", a.uid},           {"displayName", a.displayName},   {"email", a.email},
            {"providers", providers}, {"passwordSalt", a.passwordSalt}, {"passwordHash", a.passwordHash}};
}

// The uid and each link's providerId and subject are required, and a missing one throws; the other
// fields fall back to empty.
Account AccountFrom(const json& j) {
    Account a;
    a.uid = j.at("uid").get<std::string>();
    a.displayName = j.value("displayName", "");
    a.email = j.value("email", "");
    a.passwordSalt = j.value("passwordSalt", "");
    a.passwordHash = j.value("passwordHash", "");
    for (const auto& p : j.value("providers", json::array()))
        a.providers.push_back({p.at("providerId").get<std::string>(), p.at("subject").get<std::string>(),
                               p.value("email", ""), p.value("displayName", "")});
    // Catches an id that is present but blank. The throw passes through Parse, so one such record
    // rejects the whole document.
    if (a.uid.empty()) throw std::runtime_error("an account without an id");
    return a;
}

}  // namespace

// Returns the first link with that id, or null. The pointer goes into the providers vector and is
// void once that vector changes.
const ProviderLink* Account::Provider(std::string_view providerId) const {
    auto it = std::find_if(providers.begin(), providers.end(),
                           [&](const ProviderLink& p) { return p.providerId == providerId; });
    return it == providers.end() ? nullptr : &*it;
}

// The lock spans both the read and the stamp, so a writer that takes the same lock cannot slip in
// between them.
AccountStore::AccountStore(fs::path file, SkippedBodies* skipped) : file_(std::move(file), skipped) {
    const FileLock lock(LockPath());
    Load();
}

void AccountStore::Load() {
    if (!file_.Read([this](const std::string& text) { Parse(text); }, "Account records"))
        Engine::Log::Info("[Backend] No account records yet");
    stamp_ = StampOf(file_.File());
}

// A file that cannot be examined gives an empty stamp. Device and inode are included so that a
// file swapped in by rename counts as new even with equal size and times.
AccountStore::Stamp AccountStore::StampOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return {};
    auto nanos = [](const timespec& t) { return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return {true,
            static_cast<std::uint64_t>(st.st_dev),
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::uint64_t>(st.st_size),
            nanos(st.st_mtim),
            nanos(st.st_ctim)};
}

// A file that has vanished does not count as changed, so the records in memory are kept.
bool AccountStore::Changed() const {
    const Stamp now = StampOf(file_.File());
    return now.exists && now != stamp_;
}

void AccountStore::ReloadIfChanged() {
    if (Changed()) Load();
}

// The first check avoids taking the lock when nothing changed. ReloadIfChanged checks again under
// the lock, since another holder may have altered the file during the wait.
void AccountStore::Refresh() {
    if (!Changed()) return;
    const FileLock lock(LockPath());
    ReloadIfChanged();
}

void AccountStore::Parse(const std::string& text) {
    accounts_.clear();
    sessions_.clear();
    customTokens_.clear();
    idTokens_.clear();
    try {
        const json doc = StoredBody::Parse(text);
        if (doc.value("version", 0) != FileVersion) throw std::runtime_error("unknown version");
        for (const auto& j : doc.at("accounts")) {
            Account a = AccountFrom(j);
            // The key is copied first because the account, with its own uid, is moved in the same
            // call.
            std::string uid = a.uid;
            accounts_.emplace(std::move(uid), std::move(a));
        }
        for (const auto& s : doc.at("sessions"))
            sessions_[s.at("hash").get<std::string>()] = s.at("uid").get<std::string>();
        // Both token lists may be absent from the document, unlike accounts and sessions, which
        // must be there.
        for (const auto& t : doc.value("customTokens", json::array()))
            customTokens_[t.at("hash").get<std::string>()] = {t.at("uid").get<std::string>(),
                                                              t.at("expiresAt").get<std::int64_t>()};
        for (const auto& t : doc.value("idTokens", json::array()))
            idTokens_[t.at("hash").get<std::string>()] = {
                t.at("uid").get<std::string>(), t.at("session").get<std::string>(), t.at("serial").get<std::int64_t>(),
                t.at("expiresAt").get<std::int64_t>()};
    } catch (...) {
        // A failure halfway leaves empty maps rather than a partly loaded mix, and the caller
        // still gets the exception.
        accounts_.clear();
        sessions_.clear();
        customTokens_.clear();
        idTokens_.clear();
        throw;
    }
}

// The new account holds nothing but a unique uid, for the caller to fill in. The reference points
// into accounts_, so a reload or Remove invalidates it.
Account& AccountStore::Create() {
    std::string uid;
    do uid = Secrets::RandomId();
    while (accounts_.count(uid) > 0);
    Account account;
    account.uid = uid;
    return accounts_.emplace(uid, std::move(account)).first->second;
}

Account* AccountStore::Find(std::string_view uid) {
    auto it = accounts_.find(uid);
    return it == accounts_.end() ? nullptr : &it->second;
}

Account* AccountStore::FindByProvider(std::string_view providerId, std::string_view subject) {
    for (auto& [uid, account] : accounts_)
        if (const ProviderLink* p = account.Provider(providerId); p && p->subject == subject) return &account;
    return nullptr;
}

Account* AccountStore::FindByEmail(std::string_view email) {
    const std::string wanted = NormalizedEmail(email);
    // Accounts without an email hold an empty string, so a blank search would otherwise match the
    // first of them.
    if (wanted.empty()) return nullptr;
    for (auto& [uid, account] : accounts_)
        if (NormalizedEmail(account.email) == wanted) return &account;
    return nullptr;
}

// Sessions and tokens refer to the account by uid, so they go with it; otherwise SessionOwner
// would still name an account that is gone.
void AccountStore::Remove(std::string_view uid) {
    accounts_.erase(std::string(uid));
    std::erase_if(sessions_, [&](const auto& s) { return s.second == uid; });
    std::erase_if(customTokens_, [&](const auto& t) { return t.second.uid == uid; });
    std::erase_if(idTokens_, [&](const auto& t) { return t.second.uid == uid; });
}

std::string AccountStore::OpenSession(const std::string& uid) {
    std::string token = Secrets::RandomToken();
    sessions_[Secrets::Sha256Hex(token)] = uid;
    return token;
}

std::optional<std::string> AccountStore::SessionOwner(std::string_view token) const {
    if (token.empty()) return std::nullopt;
    auto it = sessions_.find(Secrets::Sha256Hex(token));
    if (it == sessions_.end()) return std::nullopt;
    return it->second;
}

void AccountStore::CloseSession(std::string_view token) {
    if (token.empty()) return;
    const std::string hash = Secrets::Sha256Hex(token);
    sessions_.erase(hash);
    // ID tokens carry the hash of the session that issued them, so closing it ends them at once,
    // before their expiry.
    std::erase_if(idTokens_, [&](const auto& t) { return t.second.session == hash; });
}

// The session must be open, or this throws. Long-expired tokens of all sessions are purged here,
// which bounds how long FindIdToken can still report one as expired.
std::string AccountStore::IssueIdToken(std::string_view sessionToken, Engine::UtcTime now, Engine::UtcTime expires) {
    const std::string session = Secrets::Sha256Hex(sessionToken);
    auto owner = sessions_.find(session);
    if (owner == sessions_.end()) throw std::logic_error("an ID token for a session that is not open");
    std::erase_if(idTokens_, [&](const auto& t) { return t.second.expiresAt + ExpiredIdTokenMemoryMs < Millis(now); });
    // The session's oldest tokens give way to the new one.
    std::vector<std::string> own;
    std::int64_t serial = 0;
    for (const auto& [hash, t] : idTokens_) {
        // The new serial is one above the highest left in any session: with 4 and 7 stored it is
        // 8, with none it is 0. It gives an issue order that does not depend on the clock.
        serial = std::max(serial, t.serial + 1);
        if (t.session == session) own.push_back(hash);
    }
    std::sort(own.begin(), own.end(),
              [&](const auto& a, const auto& b) { return idTokens_[a].serial < idTokens_[b].serial; });
    // Makes room for one more. If the limit were 3 and the session held 3, only i = 0 passes (0 +
    // 3 <= 3), leaving 2 plus the new token.
    for (std::size_t i = 0; i + MaxIdTokensPerSession <= own.size(); ++i) idTokens_.erase(own[i]);

    std::string token = "id-" + Secrets::RandomToken();
    idTokens_[Secrets::Sha256Hex(token)] = {owner->second, session, serial, Millis(expires)};
    return token;
}

// An expired token is still returned, with its flag set, so callers must check the flag. A token
// counts as expired from the exact millisecond of expiresAt.
std::optional<AccountStore::IdTokenOwner> AccountStore::FindIdToken(std::string_view idToken,
                                                                    Engine::UtcTime now) const {
    if (idToken.empty()) return std::nullopt;
    auto it = idTokens_.find(Secrets::Sha256Hex(idToken));
    if (it == idTokens_.end()) return std::nullopt;
    return IdTokenOwner{it->second.uid, Millis(now) >= it->second.expiresAt};
}

std::string AccountStore::IssueCustomToken(const std::string& uid, Engine::UtcTime expires) {
    std::string token = "ct-" + Secrets::RandomToken();
    customTokens_[Secrets::Sha256Hex(token)] = {uid, Seconds(expires)};
    return token;
}

// A token works once, as a match is erased before its uid is returned. Fractions of a second are
// cut: an expiry at 100.9 s is stored as 100, so the token is refused from 100.0 s on.
std::optional<std::string> AccountStore::RedeemCustomToken(std::string_view token, Engine::UtcTime now) {
    const std::int64_t nowSeconds = Seconds(now);
    std::erase_if(customTokens_, [&](const auto& t) { return t.second.expiresAt <= nowSeconds; });
    if (token.empty()) return std::nullopt;
    auto it = customTokens_.find(Secrets::Sha256Hex(token));
    if (it == customTokens_.end()) return std::nullopt;
    std::string uid = std::move(it->second.uid);
    customTokens_.erase(it);
    return uid;
}

void AccountStore::Save() {
    json accounts = json::array();
    for (const auto& [uid, account] : accounts_) accounts.push_back(ToJson(account));
    json sessions = json::array();
    for (const auto& [hash, uid] : sessions_) sessions.push_back({{"hash", hash}, {"uid", uid}});
    json tokens = json::array();
    for (const auto& [hash, t] : customTokens_)
        tokens.push_back({{"hash", hash}, {"uid", t.uid}, {"expiresAt", t.expiresAt}});
    json idTokens = json::array();
    for (const auto& [hash, t] : idTokens_)
        idTokens.push_back(
            {{"hash", hash}, {"uid", t.uid}, {"session", t.session}, {"serial", t.serial}, {"expiresAt", t.expiresAt}});
    const json doc = {{"version", FileVersion},
                      {"accounts", accounts},
                      {"sessions", sessions},
                      {"customTokens", tokens},
                      {"idTokens", idTokens}};
    // The full text is built and checked before the file is touched; dump throws on strings that
    // are not valid UTF-8, and the old file then stays as it was.
    const std::string text = doc.dump(2);
    StoredBody::CheckWritten(text);
    file_.Write(text);
    // Without a new stamp, the store would take its own write for a change from outside and reload
    // it.
    stamp_ = StampOf(file_.File());
}

std::string AccountStore::NormalizedEmail(std::string_view email) {
    std::string out(email);
    // Takes unsigned char because tolower is undefined for negative values, which plain char can
    // give for non-ASCII bytes. Spaces are not trimmed.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace Backend
