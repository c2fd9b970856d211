/*
 * Issues one-time sign-in codes by e-mail and redeems them against the account store. Send puts
 * the code's hash into the codes file and then the plain code into a mail file; Complete finds the
 * entry by the same hash, marks it used and then turns to the accounts. Both keep the file lock
 * from reading the codes until they are written back, since several processes may share the
 * folder. The file lock is released before the account lock is taken, so the two are not held
 * together.
 */
#include "platform/backend/EmailLinkService.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/backend/AccountStore.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/Credential.h"
#include "platform/backend/FileLock.h"
#include "platform/backend/LocalServer.h"
#include "platform/backend/OwnerOnlyFile.h"
#include "platform/backend/Secrets.h"
#include "platform/base/Log.h"

namespace Backend {

namespace {

std::int64_t Seconds(Engine::UtcTime t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// A payload arrives as a map, or as the text of a JSON object.
nlohmann::json Fields(const nlohmann::json& payload) {
    if (payload.is_object()) return payload;
    if (payload.is_string()) {
        // Parsing without exceptions gives a discarded value for broken text; that is no object,
        // so it ends in the refusal below.
        auto parsed = nlohmann::json::parse(payload.get<std::string>(), nullptr, false);
        if (parsed.is_object()) return parsed;
    }
    throw FunctionsException(FunctionsErrorCode::InvalidArgument, "The request must be an object.");
}

// A missing member and one that is no string both give an empty text, which Send and Complete then
// refuse as InvalidArgument.
std::string Text(const nlohmann::json& fields, const char* name) {
    const auto it = fields.find(name);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

std::string Trimmed(const std::string& s) {
    // Text of nothing but white space ends with b equal to e and gives an empty string.
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// The codes file: {"<sha256 of code>": {"email": normalised address, "expiresAt": seconds,
// "used": bool}}. A file that does not read counts as no codes (a sent link then fails
// safely as unknown).
nlohmann::json ReadCodes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!parsed.is_object()) {
        Engine::Log::Error("[Backend] The e-mail link codes do not read; every earlier link is void");
        return nlohmann::json::object();
    }
    return parsed;
}

}  // namespace

EmailLinkService::EmailLinkService(LocalServer& server, std::filesystem::path serverFolder, const Engine::IClock& clock,
                                   double codeLifetimeSeconds)
    : server_(server),
      folder_(std::move(serverFolder)),
      mailDrop_(folder_ / MailDropFolder),
      clock_(clock),
      codeLifetime_(codeLifetimeSeconds) {
    // The handlers capture this. Their registrations are the last members of the class, so they
    // are destroyed before the fields the handlers use.
    send_ = server_.Callables().Register("sendEmailLink", [this](const std::string& uid, const nlohmann::json& p) {
        return nlohmann::json(Send(uid, Trimmed(Text(Fields(p), "email"))));
    });
    complete_ =
        server_.Callables().Register("completeEmailLink", [this](const std::string& uid, const nlohmann::json& p) {
            const auto fields = Fields(p);
            // The code is passed on untrimmed, unlike the address: its hash has to match exactly.
            return nlohmann::json(Complete(uid, Trimmed(Text(fields, "email")), Text(fields, "oobCode")));
        });
}

bool EmailLinkService::IsAcceptableEmail(const std::string& email) {
    if (email.empty() || email.size() > 254) return false;
    for (char c : email)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || email.find('@', at + 1) != std::string::npos) return false;
    const auto dot = email.find('.', at);
    return dot != std::string::npos && dot >= at + 2 && email.back() != '.';
}

std::string EmailLinkService::Send(const std::string& callerUid, const std::string& email) {
    if (!IsAcceptableEmail(email))
        throw FunctionsException(FunctionsErrorCode::InvalidArgument, "The email address is badly formatted.");
    const std::string code = Secrets::RandomToken(24);
    const auto now = clock_.UtcNow();
    {
        const std::filesystem::path file = folder_ / CodesFileName;
        // Held until the file is rewritten; otherwise a code another process adds between the read
        // and the write would be lost.
        FileLock lock(file.string() + ".lock");
        auto codes = ReadCodes(file);
        // Spent and expired codes are dropped as new ones come.
        for (auto it = codes.begin(); it != codes.end();) {
            // An entry without "expiresAt" counts as expired at 0 and is dropped too.
            const bool gone = it->value("used", false) || it->value("expiresAt", std::int64_t{0}) <= Seconds(now);
            it = gone ? codes.erase(it) : std::next(it);
        }
        // The address is normalised here and again in Complete, so two spellings that normalise
        // alike match.
        codes[Secrets::Sha256Hex(code)] = {{"email", AccountStore::NormalizedEmail(email)},
                                           {"uid", callerUid},
                                           {"expiresAt", Seconds(now) + static_cast<std::int64_t>(codeLifetime_)},
                                           {"used", false}};
        WriteOwnerOnlyFile(file, codes.dump());
    }
    // The mail itself; its name is the server's own, never taken from the request.
    std::filesystem::create_directories(mailDrop_);
    // The random part keeps two mails of the same second apart.
    const std::string name = std::to_string(Seconds(now)) + "-" + Secrets::RandomId(10) + ".txt";
    std::ostringstream mail;
    // The address check refused white space, line breaks included, so the address cannot add lines
    // to the mail.
    mail << "To: " << email << "\n"
         << "Subject: Sign in to Pebblefen\n\n"
         << "Open this link on your device to sign in:\n"
         << LinkBase << code << "\n";
    WriteOwnerOnlyFile(mailDrop_ / name, mail.str());
    Engine::Log::Info("[Backend] Sign-in link mailed to the mail drop as " + name);
    return nlohmann::json{{"email", email}}.dump();
}

std::string EmailLinkService::Complete(const std::string& callerUid, const std::string& email,
                                       const std::string& code) {
    if (code.empty() || !IsAcceptableEmail(email))
        throw FunctionsException(FunctionsErrorCode::InvalidArgument, "The sign-in link or address is invalid.");
    const std::string address = AccountStore::NormalizedEmail(email);
    const std::filesystem::path file = folder_ / CodesFileName;
    {
        FileLock lock(file.string() + ".lock");
        auto codes = ReadCodes(file);
        const auto it = codes.find(Secrets::Sha256Hex(code));
        if (it == codes.end() || it->value("used", false))
            throw FunctionsException(FunctionsErrorCode::InvalidArgument, "The sign-in link is invalid.");
        // With the default lifetime a code sent at second 1000 expires at 4600: it works at 4599
        // and no longer at 4600.
        if (it->value("expiresAt", std::int64_t{0}) <= Seconds(clock_.UtcNow())) {
            // Once erased, the same code is answered as invalid on the next try, not as expired.
            codes.erase(it);
            WriteOwnerOnlyFile(file, codes.dump());
            throw FunctionsException(FunctionsErrorCode::FailedPrecondition, "The sign-in link has expired.");
        }
        // Compared before the entry is marked used, so a wrong address does not spend the code.
        if (!Secrets::SameSecret(it->value("email", std::string{}), address))
            throw FunctionsException(FunctionsErrorCode::PermissionDenied,
                                     "The sign-in link was sent to another address.");
        (*it)["used"] = true;
        // Saved before the lock goes, so a second request with this code finds it used. It stays
        // spent even if the account step below refuses.
        WriteOwnerOnlyFile(file, codes.dump());
    }

    AccountStore& store = server_.Accounts();
    std::string owner;
    {
        const AccountStore::Lock lock(store);
        Account* caller = store.Find(callerUid);
        if (!caller) throw FunctionsException(FunctionsErrorCode::Unauthenticated, "There is no such account.");
        const Account* holder = store.FindByProvider(EmailAuthProvider::ProviderId, address);
        // The caller holds this address already, so nothing is changed or saved.
        if (holder && holder->uid == callerUid) return nlohmann::json{{"status", "linked"}}.dump();
        if (holder) {
            // Copied out because the token is made after the account lock is released.
            owner = holder->uid;
        } else {
            if (caller->Provider(EmailAuthProvider::ProviderId))
                throw FunctionsException(FunctionsErrorCode::AlreadyExists, "This account already has an email.");
            caller->providers.push_back({EmailAuthProvider::ProviderId, address, email, ""});
            // An address the account already shows is kept; the new one fills an empty field only.
            if (caller->email.empty()) caller->email = email;
            store.Save();
            return nlohmann::json{{"status", "linked"}}.dump();
        }
    }
    return nlohmann::json{{"status", "alreadyLinked"}, {"customToken", server_.CreateCustomToken(owner)}}.dump();
}

}  // namespace Backend
