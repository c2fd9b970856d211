// Callable functions on the local backend: every call is authenticated by the session, the
// handler learns the caller from the session alone, and failures reach the caller with a code.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BackendTestSupport.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/CallableRegistry.h"
#include "platform/backend/IFunctions.h"

using namespace Backend;
using BackendTest::BackendFixture;
using nlohmann::json;

namespace {

// Registers a whoAmI handler that notes its calls and payload and replies with the caller it was
// given, then reaches it in two ways: through the client's Functions() interface, by Call and
// CallFailure, and through Server().Call, which takes a session token and payload text and so
// admits wrong tokens and broken JSON. The constructor does not sign in; tests that need a session
// do so first. The counter shows whether a refused request got as far as the handler.
class FunctionsTest : public BackendFixture {
protected:
    FunctionsTest() {
        // The handle is kept in a member because the registration ends with it; dropping it here
        // would remove the function at once.
        whoAmI =
            backend->Callables().Register("whoAmI", [this](const std::string& caller, const json& payload) -> json {
                ++calls;
                seenPayload = payload;
                // The reply is a JSON string that holds JSON text, so a test has to parse it a
                // second time to reach the uid.
                return json{{"uid", caller}}.dump();
            });
    }
    json Call(const std::string& name, json payload) {
        return Await(backend->Functions().Call(name, std::move(payload)));
    }
    FunctionsErrorCode CallFailure(const std::string& name, json payload = nullptr) {
        return Failure<FunctionsException>(backend->Functions().Call(name, std::move(payload))).Code();
    }

    CallableRegistration whoAmI;
    int calls = 0;
    json seenPayload;
};

TEST_F(FunctionsTest, ACallWithoutASignedInAccountIsRefusedBeforeTheHandlerRuns) {
    EXPECT_EQ(CallFailure("whoAmI"), FunctionsErrorCode::Unauthenticated);
    EXPECT_EQ(CallFailure("noSuchFunction"), FunctionsErrorCode::Unauthenticated);  // names are not disclosed
    EXPECT_EQ(calls, 0);
}

TEST_F(FunctionsTest, ASessionThatEndedOrATokenThatWasNeverIssuedIsRefused) {
    Await(Auth().SignInAnonymously());
    // Copied while the session is alive, so that the same token can be tried again after SignOut.
    const std::string token = backend->Client().SessionToken();
    // One extra character makes a token that looks real but was not issued.
    EXPECT_THROW(backend->Server().Call(token + "0", "whoAmI", "null"), FunctionsException);
    EXPECT_THROW(backend->Server().Call("", "whoAmI", "null"), FunctionsException);
    Auth().SignOut();
    try {
        backend->Server().Call(token, "whoAmI", "null");
        FAIL() << "an ended session was accepted";
    } catch (const FunctionsException& e) {
        EXPECT_EQ(e.Code(), FunctionsErrorCode::Unauthenticated);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(FunctionsTest, TheHandlerSeesTheSessionsAccountEvenWhenThePayloadNamesAnother) {
    // The victim's id comes from a real sign-in, so the payload names an account that exists,
    // while the second sign-in decides the caller.
    const std::string victim = Await(Auth().SignInAnonymously()).UserId;
    const std::string me = Await(Auth().SignInAnonymously()).UserId;
    const json reply = Call("whoAmI", {{"uid", victim}, {"callerUid", victim}});
    EXPECT_EQ(json::parse(reply.get<std::string>())["uid"], me);
    EXPECT_EQ(seenPayload["uid"], victim);  // the payload arrives as sent
}

TEST_F(FunctionsTest, ACallerSignedInAgainAfterARestartIsStillAuthenticated) {
    const std::string uid = Await(Auth().SignInAnonymously()).UserId;
    // The restarted backend does not have the constructor's handler, so the test registers the
    // name anew before calling it.
    Restart();
    auto again =
        backend->Callables().Register("whoAmI", [](const std::string& caller, const json&) -> json { return caller; });
    EXPECT_EQ(Call("whoAmI", nullptr), uid);
}

TEST_F(FunctionsTest, AHandlersOwnErrorPassesThroughAndAnyOtherFailureIsInternal) {
    Await(Auth().SignInAnonymously());
    // Both handles must stay in scope until their calls are made, or the calls would end in
    // NotFound.
    auto refuse = backend->Callables().Register("refuse", [](const std::string&, const json&) -> json {
        throw FunctionsException(FunctionsErrorCode::FailedPrecondition, "Link expired");
    });
    auto crash = backend->Callables().Register(
        "crash", [](const std::string&, const json&) -> json { throw std::runtime_error("database row 17 missing"); });
    const auto refused = Failure<FunctionsException>(backend->Functions().Call("refuse", nullptr));
    EXPECT_EQ(refused.Code(), FunctionsErrorCode::FailedPrecondition);
    EXPECT_STREQ(refused.what(), "Link expired");

    const auto crashed = Failure<FunctionsException>(backend->Functions().Call("crash", nullptr));
    EXPECT_EQ(crashed.Code(), FunctionsErrorCode::Internal);
    EXPECT_STREQ(crashed.what(), "INTERNAL");  // the server's details stay in the server's log
    // The message withheld from the caller must still reach the log, or the cause of the failure
    // would be lost.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "database row 17 missing"));
}

TEST_F(FunctionsTest, AnUnknownFunctionIsNotFound) {
    Await(Auth().SignInAnonymously());
    EXPECT_EQ(CallFailure("getNothing"), FunctionsErrorCode::NotFound);
}

TEST_F(FunctionsTest, AHandlerWithoutAReplyAnswersNull) {
    Await(Auth().SignInAnonymously());
    auto quiet =
        backend->Callables().Register("quiet", [](const std::string&, const json&) -> json { return nullptr; });
    EXPECT_TRUE(Call("quiet", {{"a", 1}}).is_null());
}

TEST_F(FunctionsTest, RegistrationsEndWithTheirHandleAndANameIsTakenOnce) {
    Await(Auth().SignInAnonymously());
    // The fixture still holds whoAmI, so a second registration throws instead of replacing the
    // handler. An empty name is refused in the same way.
    EXPECT_THROW(
        (void)backend->Callables().Register("whoAmI", [](const std::string&, const json&) -> json { return nullptr; }),
        std::invalid_argument);
    EXPECT_THROW(
        (void)backend->Callables().Register("", [](const std::string&, const json&) -> json { return nullptr; }),
        std::invalid_argument);
    // Giving up the handle removes the function, and the same call now reports NotFound.
    whoAmI.Reset();
    EXPECT_EQ(CallFailure("whoAmI"), FunctionsErrorCode::NotFound);
}

TEST_F(FunctionsTest, TheCallHookDelaysOrFailsTheCall) {
    Await(Auth().SignInAnonymously());
    Config().operations[Operations::Call].delaySeconds = 3.0;
    auto handle = Start(backend->Functions().Call("whoAmI", nullptr));
    // 2.75 seconds fall short of the 3-second delay; the 0.5 below brings the total to 3.25 and
    // lets the call finish.
    RunFor(2.75);
    EXPECT_FALSE(handle.IsDone());
    RunFor(0.5);
    EXPECT_TRUE(handle.IsCompleted());

    // With -1 as the code the failure comes out as Unavailable. The next setting names a code, and
    // that one is passed on.
    Config().operations[Operations::Call] = {0.0, "no route to host", -1};
    EXPECT_EQ(CallFailure("whoAmI"), FunctionsErrorCode::Unavailable);
    Config().operations[Operations::Call] = {0.0, "too many", static_cast<int>(FunctionsErrorCode::ResourceExhausted)};
    EXPECT_EQ(CallFailure("whoAmI"), FunctionsErrorCode::ResourceExhausted);
    // Only the delayed call reached the handler: the two failures set in the configuration ended
    // before it.
    EXPECT_EQ(calls, 1);
}

TEST_F(FunctionsTest, APayloadThatIsNotJsonIsAnInvalidArgument) {
    Await(Auth().SignInAnonymously());
    try {
        // Functions().Call takes a json value, which is well formed by construction, so broken
        // text can only be sent to the server directly. The token is valid, which leaves the
        // payload as the reason for the refusal.
        backend->Server().Call(backend->Client().SessionToken(), "whoAmI", "{not json");
        FAIL();
    } catch (const FunctionsException& e) {
        EXPECT_EQ(e.Code(), FunctionsErrorCode::InvalidArgument);
    }
}

}  // namespace
