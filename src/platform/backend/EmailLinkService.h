#pragma once
// The server side of the password-less e-mail sign-in: two callable functions.
//
// "sendEmailLink" {email} mails the caller a one-time sign-in link. There is no mail server: the
// mail (its address, subject and the link) is written as a file into the server folder's
// "mail-drop" folder, under a name the server makes up (the time and a random part, never the
// address), so a player or a test finds it there. Reply: {email}.
//
// "completeEmailLink" {email, oobCode} attaches the address to the caller's account ("password"
// provider) when the code is one this server sent to that address, not used yet and not
// expired. Reply {status: "linked"}; when another account already has the address, the caller
// gets {status: "alreadyLinked", customToken} with a one-time token that signs in to that
// account. Refusals: InvalidArgument for a bad payload or an unknown or used code,
// FailedPrecondition for an expired code (both final: the code never works again),
// PermissionDenied for a code sent to another address (the code stays usable by its address).
//
// The caller always comes from the session (CallableRegistry.h). Codes are kept only as SHA-256
// hashes in "email-links.json" (owner-only), read and written under its lock, so a code sent
// from one process is completed in another that shares the server folder.
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/backend/CallableRegistry.h"
#include "platform/base/Clock.h"

namespace Backend {

class LocalServer;

class EmailLinkService {
public:
    static constexpr const char* MailDropFolder = "mail-drop";
    static constexpr const char* CodesFileName = "email-links.json";
    static constexpr const char* LinkBase = "brisquel://email-signin?oobCode=";

    EmailLinkService(LocalServer& server, std::filesystem::path serverFolder, const Engine::IClock& clock,
                     double codeLifetimeSeconds = 3600.0);

    // The address check of both functions: one "@" not first, a "." at least two places after
    // it and not last, no white space, at most 254 characters.
    static bool IsAcceptableEmail(const std::string& email);

    const std::filesystem::path& MailDrop() const { return mailDrop_; }

private:
    std::string Send(const std::string& callerUid, const std::string& email);
    std::string Complete(const std::string& callerUid, const std::string& email, const std::string& code);

    LocalServer& server_;
    std::filesystem::path folder_;
    std::filesystem::path mailDrop_;
    const Engine::IClock& clock_;
    double codeLifetime_;
    CallableRegistration send_, complete_;
};

}  // namespace Backend
