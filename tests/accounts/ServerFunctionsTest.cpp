// The server-function client: what each calling style sends, how replies become records, and
// how every failure is reported.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "accounts/ServerFunctions.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/CallableRegistry.h"
#include "platform/backend/IFunctions.h"
#include "support/Lend.h"

using namespace Pebblefen;
using Backend::FunctionsErrorCode;
using Backend::FunctionsException;
using nlohmann::json;

namespace {

// The static member ties this reply record to the function named record, so Call can be used
// without a name. Members missing from a reply keep the defaults given here.
struct Tagged {
    static constexpr Accounts::ServerFunctionAttribute ServerFunction{"record"};
    int count = 0;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Tagged, count)
};

// Holds a text, a list and another record, to show how far down default members are left out when
// a record is sent.
struct Nested {
    std::string name;
    std::vector<int> levels;
    Accounts::ServerFunctions::CompleteEmailLink inner;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Nested, name, levels, inner)
};

class ServerFunctionsTest : public BackendTest::BackendFixture {
protected:
    ServerFunctionsTest() {
        // The registered function stores each payload and returns the reply as it is at that
        // moment, so a test can change it between calls.
        recorder = backend->Callables().Register("record", [this](const std::string&, const json& payload) -> json {
            received.push_back(payload);
            return reply;
        });
        // Calls without a signed-in account are refused before they reach the function, so every
        // test starts signed in.
        Await(Auth().SignInAnonymously());
    }

    Accounts::ServerFunctions server{TestSupport::Lend(backend->Functions())};
    Backend::CallableRegistration recorder;
    std::vector<json> received;
    // Null stands for a reply without data. A test that wants a record or a number sets this to
    // the JSON text of it.
    json reply = nullptr;
};

TEST_F(ServerFunctionsTest, TryCallSendsARecordAsTheTextOfItsJsonWithoutDefaultMembers) {
    Await(server.TryCall<Accounts::ServerFunctions::SendEmailLink>(
        "record", Accounts::ServerFunctions::CompleteEmailLink{"ana@example.com", ""}));
    Await(server.TryCall<Accounts::ServerFunctions::DeleteMyAccount>("record",
                                                                     Accounts::ServerFunctions::DeleteMyAccount{}));
    // Name is empty and left out, and so is the email inside inner, while oobCode stays. The 0 in
    // levels is kept, because it is an element of a list and not a member. Keys appear in
    // alphabetical order, since the JSON library sorts them.
    Await(server.TryCall<Tagged>("record", Nested{"", {0, 2}, {"", "code"}}));
    ASSERT_EQ(received.size(), 3u);
    ASSERT_TRUE(received[0].is_string());
    EXPECT_EQ(received[0].get<std::string>(), R"({"email":"ana@example.com"})");
    // A record made only of defaults is still sent, as an empty object and not as null.
    EXPECT_EQ(received[1].get<std::string>(), "{}");
    EXPECT_EQ(received[2].get<std::string>(), R"({"inner":{"oobCode":"code"},"levels":[0,2]})");
}

// Unlike a record, a map reaches the function as a JSON object and not as text, and its empty and
// zero entries survive. A caller who needs a default value to arrive through TryCall can therefore
// pass a map.
TEST_F(ServerFunctionsTest, AStringKeyedMapIsSentAsTheMapItselfByBothStyles) {
    const std::map<std::string, json> map{{"friendId", "u-1"}, {"feedItemId", ""}, {"zero", 0}};
    Await(server.TryCall<Tagged>("record", map));
    Await(server.TryCall<Tagged>("record", json{{"userid", "u-2"}}));
    Await(server.Call<Tagged>("record", map));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0], json(map));  // defaults are kept: the map is not re-written
    EXPECT_EQ(received[1], (json{{"userid", "u-2"}}));
    EXPECT_EQ(received[2], json(map));
}

// Call does not do TryCall's rewriting: the record arrives as a JSON object with its empty
// oobCode, and a plain text arrives as a JSON string. A server function therefore sees a different
// payload depending on the calling style.
TEST_F(ServerFunctionsTest, CallHandsOverARecordOrATextUnchanged) {
    Await(server.Call<Tagged>("record", Accounts::ServerFunctions::CompleteEmailLink{"ana@example.com", ""}));
    Await(server.Call<Tagged>("record", "push-token-1"));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (json{{"email", "ana@example.com"}, {"oobCode", ""}}));
    EXPECT_EQ(received[1], "push-token-1");
}

TEST_F(ServerFunctionsTest, AReplyWithoutDataGivesTheDefaultRecordAndTheOkLine) {
    // For a plain type the default is its zero value, so a caller cannot tell a missing reply from
    // a real 0.
    EXPECT_EQ(Await(server.Call<int>("record", nullptr)), 0);
    const auto result = Await(server.Call<Accounts::ServerFunctions::CompleteEmailLinkResult>("record", nullptr));
    EXPECT_TRUE(result.status.empty());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[ServerFunction] Call record"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[ServerFunction] Ok record"));
}

TEST_F(ServerFunctionsTest, ARepliedTextIsParsedIntoTheRecordAndMissingMembersKeepTheirDefaults) {
    // The reply is a JSON string that holds JSON, so it is parsed once more to fill the record.
    // The unknown member extra is ignored, and the missing customToken stays empty.
    reply = R"({"status":"alreadyLinked","extra":true})";
    const auto result = Await(server.Call<Accounts::ServerFunctions::CompleteEmailLinkResult>("record", nullptr));
    EXPECT_EQ(result.status, Accounts::ServerFunctions::CompleteEmailLinkResult::AlreadyLinked);
    EXPECT_TRUE(result.customToken.empty());

    // The same second parse turns the text 5 into the number 5, for both calling styles.
    reply = "5";
    EXPECT_EQ(Await(server.Call<int>("record", nullptr)), 5);
    const auto response = Await(server.TryCall<int>("record", Accounts::ServerFunctions::DeleteMyAccount{}));
    EXPECT_FALSE(response.Error.has_value());
    EXPECT_EQ(response.Result, 5);
}

TEST_F(ServerFunctionsTest, TheAttributeOfTheReplyRecordNamesTheFunction) {
    reply = R"({"count":3})";
    // No name is passed: Tagged's own attribute selects the registered function.
    EXPECT_EQ(Await(server.Call<Tagged>(json{{"a", 1}})).count, 3);
    EXPECT_EQ(received.size(), 1u);
}

// Legend: the code a function fails with, and its printed name.
struct CodeRow {
    int code;
    const char* name;
};

// Runs the same check once for each code, on a fixture that is already signed in.
class ErrorCodes : public ServerFunctionsTest, public ::testing::WithParamInterface<CodeRow> {};

TEST_P(ErrorCodes, ReachTryCallAsTheErrorAndCallAsTheFunctionsError) {
    const auto code = static_cast<FunctionsErrorCode>(GetParam().code);
    auto failing = backend->Callables().Register(
        "fail", [code](const std::string&, const json&) -> json { throw FunctionsException(code, "it went wrong"); });
    EXPECT_EQ(Backend::ToString(code), GetParam().name);

    const auto response = Await(server.TryCall<Accounts::ServerFunctions::SendEmailLink>(
        "fail", Accounts::ServerFunctions::SendEmailLink{"x@y.z"}));
    // TryCall never lets the failure out as an exception: it puts code and message into Error and
    // leaves Result at its defaults.
    ASSERT_TRUE(response.Error.has_value());
    EXPECT_EQ(response.Error->Code, code);
    EXPECT_EQ(response.Error->Message, "it went wrong");
    // Error is filled even for code 0, yet IsError is false then, because it asks for a code above
    // zero. Testing whether Error has a value and calling IsError are thus not the same question.
    EXPECT_EQ(response.IsError(), GetParam().code > 0);
    EXPECT_TRUE(response.Result.email.empty());

    // Call throws the functions error itself, with code and message unchanged, so callers can
    // catch that type directly.
    const auto thrown = Failure<FunctionsException>(server.Call<Tagged>("fail", nullptr));
    EXPECT_EQ(thrown.Code(), code);
    EXPECT_STREQ(thrown.what(), "it went wrong");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "[ServerFunction] Error fail"));
    EXPECT_FALSE(log.Has(Engine::LogLevel::Info, "[ServerFunction] Ok fail"));
}

// The printed names also become the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Accounts, ErrorCodes,
                         ::testing::Values(CodeRow{0, "None"}, CodeRow{1, "Cancelled"}, CodeRow{2, "Unknown"},
                                           CodeRow{3, "InvalidArgument"}, CodeRow{4, "DeadlineExceeded"},
                                           CodeRow{5, "NotFound"}, CodeRow{6, "AlreadyExists"},
                                           CodeRow{7, "PermissionDenied"}, CodeRow{8, "Unauthenticated"},
                                           CodeRow{9, "ResourceExhausted"}, CodeRow{10, "FailedPrecondition"},
                                           CodeRow{11, "Aborted"}, CodeRow{12, "OutOfRange"},
                                           CodeRow{13, "Unimplemented"}, CodeRow{14, "Internal"},
                                           CodeRow{15, "Unavailable"}, CodeRow{16, "DataLoss"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ServerFunctionsTest, ACallWithoutASignedInAccountIsUnauthenticated) {
    Auth().SignOut();
    const auto response = Await(server.TryCall<Tagged>("record", json::object()));
    ASSERT_TRUE(response.IsError());
    EXPECT_EQ(response.Error->Code, FunctionsErrorCode::Unauthenticated);
    // The registered function saw nothing, so the refusal came before it ran.
    EXPECT_TRUE(received.empty());
}

TEST_F(ServerFunctionsTest, AReplyThatIsNotJsonIsAnUnknownErrorForTryCallAndTheReadersErrorForCall) {
    // A bare word is not valid JSON text, so the second parse of the reply fails although the
    // function itself succeeded.
    reply = "linked";
    const auto response = Await(server.TryCall<Accounts::ServerFunctions::CompleteEmailLinkResult>("record", nullptr));
    ASSERT_TRUE(response.IsError());
    EXPECT_EQ(response.Error->Code, FunctionsErrorCode::Unknown);
    // TryCall keeps the parser's own message in the error, under the code Unknown.
    EXPECT_NE(response.Error->Message.find("parse_error"), std::string::npos);
    // Call lets the parser's exception through as it is, neither wrapped nor turned into a
    // functions error, so a caller that catches only functions errors will miss it.
    EXPECT_THROW(Await(server.Call<Accounts::ServerFunctions::CompleteEmailLinkResult>("record", nullptr)),
                 json::parse_error);
}

// A backend whose calls fail in ways the local backend never does.
class ScriptedFunctions final : public Backend::IFunctions {
public:
    Async::Task<json> Call(std::string, json) override {
        // A test must set fault first, because rethrowing an empty exception pointer is undefined.
        // The co_return below is never reached, but it makes this a coroutine, so the exception
        // travels in the task and not straight out of Call.
        std::rethrow_exception(fault);
        co_return nullptr;
    }
    std::exception_ptr fault;
};

class UnusualFailures : public BackendTest::BackendFixture {
protected:
    // Declared before server, which is given a pointer to it, so that it is built first and
    // destroyed last.
    ScriptedFunctions functions;
    Accounts::ServerFunctions server{TestSupport::Lend<Backend::IFunctions>(functions)};
};

TEST_F(UnusualFailures, AFailureThatIsNotAFunctionsErrorIsWrappedWithTheFunctionName) {
    functions.fault = std::make_exception_ptr(std::logic_error("wire broke"));
    try {
        Await(server.Call<Tagged>("getEventScores", nullptr));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown Error with function call getEventScores");
        // The original error travels nested inside the wrapper, so its type can still be
        // recovered.
        EXPECT_THROW(std::rethrow_if_nested(e), std::logic_error);
    }
    // The wrapper's text does not say what went wrong, so the cause is logged as an exception of
    // its own.
    EXPECT_TRUE(log.Has(Engine::LogLevel::Exception, "wire broke"));

    const auto response = Await(server.TryCall<Tagged>("getEventScores", json::object()));
    EXPECT_EQ(response.Error->Code, FunctionsErrorCode::Unknown);
    // TryCall reports the wrapper's text, and the message of the original error is not part of it.
    EXPECT_EQ(response.Error->Message, "Unknown Error with function call getEventScores");
}

// The aggregate is opened and the functions error inside it is reported with its own code and
// message. Without that step it would count as an unusual failure and lose its code to Unknown.
TEST_F(UnusualFailures, AFunctionsErrorInsideAnAggregateComesOutUnchanged) {
    functions.fault = std::make_exception_ptr(Backend::AggregateException(
        {std::make_exception_ptr(FunctionsException(FunctionsErrorCode::PermissionDenied, "not yours"))}));
    EXPECT_EQ(Failure<FunctionsException>(server.Call<Tagged>("blockUser", nullptr)).Code(),
              FunctionsErrorCode::PermissionDenied);
    const auto response = Await(server.TryCall<Tagged>("blockUser", json::object()));
    EXPECT_EQ(response.Error->Code, FunctionsErrorCode::PermissionDenied);
    EXPECT_EQ(response.Error->Message, "not yours");
}

}  // namespace
