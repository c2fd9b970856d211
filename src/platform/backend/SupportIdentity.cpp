/*
 * Checks a support key against up to two hashes, one taken from the environment at construction
 * and one read from a file in the server folder. The object holds no key, only the hash, and
 * CreateKey hands the new key to its caller while writing just its hash. The file is read again on
 * each check, so a changed file counts without a restart.
 */
#include "platform/backend/SupportIdentity.h"

#include <cstdlib>
#include <system_error>

#include "platform/backend/OwnerOnlyFile.h"
#include "platform/backend/Secrets.h"
#include "platform/base/Log.h"
#include "platform/engine/AppFiles.h"

namespace Backend {

namespace {

// A SHA-256 digest is 32 bytes, hence 64 hex digits. Uppercase digits are refused.
bool IsHexHash(std::string_view text) {
    if (text.size() != 64) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

SupportIdentity::SupportIdentity(std::filesystem::path serverFolder, const EnvLookup& env)
    : file_(std::move(serverFolder) / FileName) {
    // A given lookup replaces the process environment entirely.
    const char* key = env ? env(Variable) : std::getenv(Variable);
    if (!key || !*key) return;
    if (std::string_view(key).size() < MinKeyLength) {
        Engine::Log::Warning(std::string("[Backend] ") + Variable + " is shorter than 16 characters and is not used");
        return;
    }
    environmentHash_ = Secrets::Sha256Hex(key);
}

std::string SupportIdentity::StoredHash() const {
    std::error_code ec;
    // A missing, unreadable or malformed file gives an empty hash, which callers take as no stored
    // key.
    if (!std::filesystem::exists(file_, ec)) return {};
    std::string text;
    try {
        text = Engine::ReadWholeFile(file_);
    } catch (const std::exception&) {
        return {};
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return IsHexHash(text) ? text : std::string();
}

bool SupportIdentity::IsSetUp() const { return !environmentHash_.empty() || !StoredHash().empty(); }

bool SupportIdentity::Accepts(std::string_view key) const {
    if (key.size() < MinKeyLength) return false;
    const std::string hash = Secrets::Sha256Hex(key);
    bool accepted = !environmentHash_.empty() && Secrets::SameSecret(hash, environmentHash_);
    const std::string stored = StoredHash();
    // The stored hash is compared first in this expression, so a match with the environment's hash
    // doesn't skip it. Empty hashes are never compared.
    accepted = (!stored.empty() && Secrets::SameSecret(hash, stored)) || accepted;
    return accepted;
}

std::string SupportIdentity::CreateKey(const std::filesystem::path& serverFolder) {
    std::string key = "sk-" + Secrets::RandomToken();
    // StoredHash strips this newline before checking the length.
    WriteOwnerOnlyFile(serverFolder / FileName, Secrets::Sha256Hex(key) + "\n");
    return key;
}

}  // namespace Backend
