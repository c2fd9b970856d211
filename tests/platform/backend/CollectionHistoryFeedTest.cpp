// The backend's "getCollectionHistory": the operators' file served to a signed-in caller as JSON
// text, an unsigned caller refused, and no published file answered "not found"; the shipped file
// lists Memories00 as the past season, with its art under "artBase".
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "BackendTestSupport.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/CollectionHistoryFeed.h"
#include "platform/backend/IFunctions.h"

using namespace Backend;
using BackendTest::BackendFixture;
using nlohmann::json;

namespace {

// Drives the history feed both ways in: straight through Answer with a caller id, and through the
// backend's function call, where the caller is whoever is signed in. A feed is built over the
// backend's callables and a file path, so it has to exist before the function is called by name.
// The fixtures start signed out, and tests that need a caller sign in through Auth first. The
// parameterized suite puts a failure setting into the backend's config and records, call by call,
// which calls got through.
class HistoryFeedTest : public BackendFixture {
protected:
    // Turns the outcome of Answer into a code. An answer that succeeds gives None, so a comparison
    // with an expected refusal fails instead of passing unnoticed. Exceptions of other types are
    // not caught and fail the test.
    FunctionsErrorCode CodeFor(const CollectionHistoryFeed& feed, const std::string& caller) {
        try {
            feed.Answer(caller);
        } catch (const FunctionsException& e) {
            return e.Code();
        }
        return FunctionsErrorCode::None;
    }
    std::filesystem::path shipped = std::filesystem::path(PF_CONTENT_DIR) / "Server" / "CollectionHistory.json";
};

TEST_F(HistoryFeedTest, OnlyASignedInCallerGetsThePublishedSeasons) {
    CollectionHistoryFeed feed(backend->Callables(), shipped);
    // Has to run before the sign-in below: the same call with the same arguments is answered once
    // a player is signed in, so the caller is the only difference.
    EXPECT_THROW(Await(backend->Functions().Call(CollectionHistoryFeed::FunctionName, json::object())),
                 FunctionsException);
    // An empty caller id is how Answer sees a caller who is not signed in.
    EXPECT_EQ(CodeFor(feed, ""), FunctionsErrorCode::Unauthenticated);
    Await(Auth().SignInAnonymously());
    const json reply = Await(backend->Functions().Call(CollectionHistoryFeed::FunctionName, json::object()));
    // The reply is a JSON string holding the document's text, not an object, so it is parsed a
    // second time before its fields are read.
    ASSERT_TRUE(reply.is_string()) << "JSON text";
    const json payload = json::parse(reply.get<std::string>());
    ASSERT_EQ(payload.at("collections").size(), 1u);
    EXPECT_EQ(payload.at("collections")[0].at("id"), "Memories00");
    EXPECT_EQ(payload.at("collections")[0].at("sets").size(), 3u);
    EXPECT_FALSE(payload.at("artBase").get<std::string>().empty());
}

// The embedded server answers a folder name as the local folder's address; a full address is
// the operators' and stays.
TEST_F(HistoryFeedTest, AFolderArtBaseIsAnsweredAsTheLocalFolder) {
    const auto root = std::filesystem::temp_directory_path() / "pebblefen-history-art";
    std::string base;
    {
        // The inner block ends this feed before the next one is built over the same callables, so
        // the two never exist together.
        CollectionHistoryFeed feed(backend->Callables(), shipped, root);
        base = feed.Answer("player").at("artBase").get<std::string>();
    }
    EXPECT_EQ(base, "file://" + (std::filesystem::absolute(root) / "History").lexically_normal().generic_string());
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(PF_CONTENT_DIR) / "Art" / "History" / "b1" / "meadow_art.png"))
        << "the shipped seasons' art lies in content/Art/History";

    const auto published = std::filesystem::temp_directory_path() / "pebblefen-history-cdn.json";
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the feed reads it.
    std::ofstream(published) << R"({"build": "b2", "artBase": "https://art.example/history", "collections": []})";
    CollectionHistoryFeed cdn(backend->Callables(), published, root);
    EXPECT_EQ(cdn.Answer("player").at("artBase"), "https://art.example/history");
    std::filesystem::remove(published);
}

TEST_F(HistoryFeedTest, NoReadablePublishedFileIsNotFound) {
    const auto missing = std::filesystem::temp_directory_path() / "pebblefen-no-history.json";
    // Clears a file left by an earlier run, which would otherwise be served here. Removing a
    // missing file is no error.
    std::filesystem::remove(missing);
    CollectionHistoryFeed none(backend->Callables(), missing);
    EXPECT_EQ(CodeFor(none, "player"), FunctionsErrorCode::NotFound);
    // The same feed is asked again with a file now in place but cut off inside its array:
    // unparsable text gets the same code as no file.
    std::ofstream(missing) << "[1, 2";
    EXPECT_EQ(CodeFor(none, "player"), FunctionsErrorCode::NotFound);
    std::filesystem::remove(missing);
}

// The test setting that fails the history's calls: the first "times" calls of a run, or every
// one, with the code set; the other functions are not touched.
struct FailingCallsCase {
    // How many calls fail from the first on; 0 means every call fails, not none.
    int times;
    std::vector<bool> answered;  // call by call
};

class FailingHistoryCalls : public BackendFixture, public testing::WithParamInterface<FailingCallsCase> {};

TEST_P(FailingHistoryCalls, FailTheFirstTimesCallsThenAnswer) {
    CollectionHistoryFeed feed(backend->Callables(),
                               std::filesystem::path(PF_CONTENT_DIR) / "Server" / "CollectionHistory.json");
    Await(Auth().SignInAnonymously());
    // The setting is keyed by function name, which is why the call to another function at the end
    // is not failed by it.
    backend->Config().functions[CollectionHistoryFeed::FunctionName] = {
        .failure = "offline",
        .code = static_cast<int>(FunctionsErrorCode::DeadlineExceeded),
        .times = GetParam().times};
    std::vector<bool> answered;
    // The expected list sets the number of calls: with times 2 and three entries, the calls give
    // false, false, true.
    for (std::size_t i = 0; i < GetParam().answered.size(); ++i) {
        try {
            Await(backend->Functions().Call(CollectionHistoryFeed::FunctionName, json::object()));
            answered.push_back(true);
        } catch (const FunctionsException& e) {
            // The code must be the configured one, so a refusal by the feed itself cannot pass for
            // the simulated failure.
            EXPECT_EQ(e.Code(), FunctionsErrorCode::DeadlineExceeded);
            answered.push_back(false);
        }
    }
    EXPECT_EQ(answered, GetParam().answered);
    EXPECT_THROW(Await(backend->Functions().Call("noSuchFunction", json::object())), FunctionsException)
        << "another function still reaches the server (which knows no such one)";
}

INSTANTIATE_TEST_SUITE_P(Settings, FailingHistoryCalls,
                         testing::Values(FailingCallsCase{1, {false, true, true}},
                                         FailingCallsCase{2, {false, false, true}},
                                         FailingCallsCase{0, {false, false, false}}));

}  // namespace
