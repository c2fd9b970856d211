// The e-mail sign-in functions of the local server: the mail drop, and the codes it accepts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/backend/BackendErrors.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/EmailLinkService.h"
#include "platform/backend/IFunctions.h"

using Backend::EmailLinkService;
using Backend::FunctionsErrorCode;
using nlohmann::json;

namespace {

// Drives sendEmailLink and completeEmailLink through the backend's callable interface and checks
// replies, refusal codes and the files left on disk. The constructor signs in anonymously, so a
// test starts with a session for its calls. SendAndRead requests a link and takes the code out of
// the new mail; tests hand that code to completeEmailLink through Call, or through Refusal where
// an exception is expected. Session, clock and server folder are shared within a test, so signing
// out, advancing the time or restarting changes what its later calls see.
class EmailLinkServiceTest : public BackendTest::BackendFixture {
protected:
    EmailLinkServiceTest() { Await(Auth().SignInAnonymously()); }
    json Call(const std::string& name, json payload) { return Await(backend->Functions().Call(name, payload)); }
    // A call that succeeds gives None, so a refusal that fails to happen shows up as a mismatch.
    // Exceptions of another type pass through and fail the test.
    FunctionsErrorCode Refusal(const std::string& name, json payload) {
        try {
            Call(name, std::move(payload));
        } catch (const Backend::FunctionsException& e) {
            return e.Code();
        }
        return FunctionsErrorCode::None;
    }
    std::vector<std::filesystem::path> Mails() {
        std::vector<std::filesystem::path> out;
        // directory_iterator throws on a missing folder, so a drop that does not exist yet counts
        // as empty.
        if (std::filesystem::exists(backend->EmailLinks().MailDrop()))
            for (const auto& f : std::filesystem::directory_iterator(backend->EmailLinks().MailDrop()))
                out.push_back(f.path());
        return out;
    }
    // Sends a link to `email` and gives its code, read from the new mail.
    std::string SendAndRead(const std::string& email) {
        // Directory order says nothing about age, so the new mail is the path that is missing from
        // this earlier listing.
        const auto before = Mails();
        Call("sendEmailLink", {{"email", email}});
        const auto mails = Mails();
        EXPECT_EQ(mails.size(), before.size() + 1);
        std::string text;
        for (const auto& m : mails)
            if (std::find(before.begin(), before.end(), m) == before.end()) text = BackendTest::ReadText(m);
        EXPECT_NE(text.find("To: " + email), std::string::npos);
        std::smatch match;
        EXPECT_TRUE(std::regex_search(text, match, std::regex("oobCode=([0-9a-f]+)")));
        // For "oobCode=0a1f" this gives "0a1f". EXPECT_TRUE does not stop the test, so a failed
        // search still gets here and returns an empty string.
        return match.size() > 1 ? match[1].str() : std::string();
    }
};

TEST_F(EmailLinkServiceTest, TheMailGoesToTheDropUnderANameOfTheServersOwn) {
    // The address holds parent steps: a file name built from it could land outside the drop.
    const std::string code = SendAndRead("../../evil@example.com");
    ASSERT_EQ(Mails().size(), 1u);
    const auto name = Mails()[0].filename().string();
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9]+-[A-Za-z0-9]+\\.txt"))) << name;
    EXPECT_EQ(Mails()[0].parent_path(), backend->EmailLinks().MailDrop());
    // Finding "uid" shows that the codes file has an entry. Without this, the next check would
    // also pass on an empty file.
    EXPECT_NE(BackendTest::ReadText(BackendFolder() / EmailLinkService::CodesFileName).find("uid"), std::string::npos);
    EXPECT_EQ(BackendTest::ReadText(BackendFolder() / EmailLinkService::CodesFileName).find(code), std::string::npos)
        << "only the code's hash is kept";
}

TEST_F(EmailLinkServiceTest, AnAddressIsCheckedBeforeAnythingIsSent) {
    for (const char* bad :
         {"", "plain", "@x.example", "a@b@c.example", "a@.example", "a@example", "a@example.", "a b@example.com"})
        EXPECT_EQ(Refusal("sendEmailLink", {{"email", bad}}), FunctionsErrorCode::InvalidArgument) << bad;
    EXPECT_EQ(Refusal("sendEmailLink", json("not an object")), FunctionsErrorCode::InvalidArgument);
    // The drop is still empty after all the refusals, so the check comes before the writing.
    EXPECT_TRUE(Mails().empty());
}

TEST_F(EmailLinkServiceTest, ACodeCompletesOnceForItsAddressBeforeItExpires) {
    const std::string code = SendAndRead("ana@example.com");
    // A wrong address must not use the code up: the completion below needs the same code to still
    // work.
    EXPECT_EQ(Refusal("completeEmailLink", {{"email", "bob@example.com"}, {"oobCode", code}}),
              FunctionsErrorCode::PermissionDenied);
    EXPECT_EQ(Refusal("completeEmailLink", {{"email", "ana@example.com"}, {"oobCode", "0123"}}),
              FunctionsErrorCode::InvalidArgument);
    EXPECT_EQ(Call("completeEmailLink", json(json{{"email", "ANA@example.com"}, {"oobCode", code}}.dump())),
              json(R"({"status":"linked"})"))
        << "a payload sent as text, the address in any case";
    EXPECT_EQ(Refusal("completeEmailLink", {{"email", "ana@example.com"}, {"oobCode", code}}),
              FunctionsErrorCode::InvalidArgument)
        << "used";

    const std::string late = SendAndRead("cy@example.com");
    // Order matters here: the first late attempt reports the expiry and removes the code, so the
    // second is answered like an unknown one.
    clock.Advance(3600);
    EXPECT_EQ(Refusal("completeEmailLink", {{"email", "cy@example.com"}, {"oobCode", late}}),
              FunctionsErrorCode::FailedPrecondition);
    EXPECT_EQ(Refusal("completeEmailLink", {{"email", "cy@example.com"}, {"oobCode", late}}),
              FunctionsErrorCode::InvalidArgument)
        << "an expired code is gone";
}

TEST_F(EmailLinkServiceTest, TheCallerComesFromTheSessionAndAnotherOwnerIsReachedByAOneTimeToken) {
    const std::string code = SendAndRead("ana@example.com");
    const std::string owner = Auth().CurrentUser()->UserId;
    Call("completeEmailLink", {{"email", "ana@example.com"}, {"oobCode", code}, {"uid", "someone-else"}});
    Await(Auth().Reload());
    EXPECT_TRUE(Auth().CurrentUser()->HasProvider("password"));
    Auth().SignOut();

    // A second account now proves the same address, which already belongs to the first.
    Await(Auth().SignInAnonymously());
    const json reply = json::parse(
        Call("completeEmailLink", {{"email", "ana@example.com"}, {"oobCode", SendAndRead("ana@example.com")}})
            .get<std::string>());
    ASSERT_EQ(reply["status"], "alreadyLinked");
    const std::string token = reply["customToken"];
    EXPECT_EQ(Await(Auth().SignInWithCustomToken(token)).UserId, owner);
    // The sign-in above used the token up, so the same text must now throw.
    EXPECT_THROW(Await(Auth().SignInWithCustomToken(token)), Backend::AuthException);
}

TEST_F(EmailLinkServiceTest, ACodeSentInOneProcessCompletesInAnotherSharingTheFolder) {
    const std::string code = SendAndRead("ana@example.com");
    Restart();
    EXPECT_EQ(Call("completeEmailLink", {{"email", "ana@example.com"}, {"oobCode", code}}),
              json(R"({"status":"linked"})"));
}

}  // namespace
