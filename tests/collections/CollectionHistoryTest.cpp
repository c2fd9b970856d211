// The past seasons from the server: the reply read into seasons and sets (absent lists empty, a
// reply without "collections" none), the pictures' addresses, and the fetch shared by every
// caller while it runs, kept once it brought the list and asked again after a failure.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "accounts/ServerFunctions.h"
#include "collections/CollectionHistory.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendErrors.h"

namespace {

using Pebblefen::Collections::CollectionHistory;
using Pebblefen::Collections::CollectionHistoryPayload;

// "getCollectionHistory" answering once released: with `reply`, or refusing while `refuse`.
class HeldFunctions final : public Backend::IFunctions {
public:
    // Keeps a reference, so the scheduler must outlive this object and its pending calls.
    explicit HeldFunctions(Async::Scheduler& scheduler) : scheduler_(scheduler) {}
    Async::Task<nlohmann::json> Call(std::string name, nlohmann::json) override {
        // Noted before the wait, so a test can count requests that have not been answered yet.
        names.push_back(name);
        auto released = [this] { return open; };
        co_await scheduler_.WaitUntil(released);
        // Read after the release, so the value that counts is the one set when the call goes on
        // and not when it was made.
        if (refuse) throw Backend::FunctionsException(Backend::FunctionsErrorCode::Unavailable, "down");
        // Built from the dumped text, so the result is a JSON string that holds the reply and not
        // the object itself; the calling side has to parse it.
        co_return nlohmann::json(reply.dump());
    }
    std::vector<std::string> names;
    bool open = false, refuse = false;
    nlohmann::json reply = nlohmann::json::parse(R"({"build": "b1", "artBase": "https://art.example/h",
        "collections": [{"id": "Memories00", "title": "Memories", "season": 1, "sets": [{"id": "Meadow"}]}]})");

private:
    Async::Scheduler& scheduler_;
};

class History : public testing::Test {
protected:
    // The frame number carries on between calls, so no frame is run twice under the same number.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scheduler->RunFrame({0, 0, frame++});
    }
    // The order of these members matters: the functions need the scheduler, and the history needs
    // both.
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<HeldFunctions> functions = std::make_shared<HeldFunctions>(*scheduler);
    CollectionHistory history{std::make_shared<Pebblefen::Accounts::ServerFunctions>(functions), scheduler};
    std::uint64_t frame = 0;
};

TEST_F(History, OpeningTwiceWhileAFetchRunsAsksOnceAndAGoodReplyIsKept) {
    auto first = history.Load();
    auto second = history.Load();
    // The reply is still held back, so both loads are waiting while the single request is checked.
    Frames(2);
    EXPECT_EQ(functions->names, std::vector<std::string>{"getCollectionHistory"});
    functions->open = true;
    Frames(2);
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    ASSERT_TRUE(first.Result());
    EXPECT_EQ(first.Result()->collections.at(0).id, "Memories00");
    // Asked after the fetch has finished, so this covers the kept list, while the second load
    // above covered joining a running fetch.
    auto third = history.Load();
    Frames(1);
    EXPECT_TRUE(third.IsDone() && third.Result());
    EXPECT_EQ(functions->names.size(), 1u) << "the list is never fetched again";
}

TEST_F(History, AFailedFetchGivesNothingAndTheNextLoadAsksAgain) {
    // Released from the start, so the refusal comes as soon as the call runs.
    functions->open = functions->refuse = true;
    auto failed = history.Load();
    Frames(2);
    ASSERT_TRUE(failed.IsDone());
    // A failure reaches the caller as an empty result and not as an exception, and it is not kept,
    // so the next load sends a second request.
    EXPECT_FALSE(failed.Result());
    functions->refuse = false;
    auto retried = history.Load();
    Frames(2);
    EXPECT_EQ(functions->names.size(), 2u);
    ASSERT_TRUE(retried.IsDone());
    EXPECT_TRUE(retried.Result());
}

// Legend: the reply's text; whether it reads as a payload.
struct ParseCase {
    const char* reply;
    bool payload;
};

class HistoryReply : public testing::TestWithParam<ParseCase> {};

// An empty list is a valid answer meaning no past seasons, while null or a missing key is no list
// at all; the two must stay apart because an empty payload is still a payload.
TEST_P(HistoryReply, OnlyAnObjectWithCollectionsIsAList) {
    EXPECT_EQ(CollectionHistory::Parse(nlohmann::json::parse(GetParam().reply)).has_value(), GetParam().payload);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistoryReply,
                         testing::Values(ParseCase{"null", false}, ParseCase{"[]", false},
                                         ParseCase{R"({"build": "b"})", false},
                                         ParseCase{R"({"collections": null})", false},
                                         ParseCase{R"({"collections": []})", true},
                                         ParseCase{R"({"collections": [{"id": "A"}]})", true}));

// The number of shards comes from the rarities, so Meadow has three although it lists no pieces,
// and Bare has none. Places count from 0, which makes Meadow_2 the last.
TEST(HistorySets, AbsentListsAreEmptyAndShardsAreNamedAfterTheirSet) {
    const auto payload = CollectionHistory::Parse(nlohmann::json::parse(
        R"({"collections": [{"id": "A", "season": 3, "sets": [{"id": "Meadow", "rarities": [1, 2, 3]}, {"id": "Bare"}]},
                            {"id": "B"}]})"));
    ASSERT_TRUE(payload);
    ASSERT_EQ(payload->collections.size(), 2u);
    const auto& meadow = payload->collections[0].sets.at(0);
    EXPECT_EQ(payload->collections[0].season, 3);
    EXPECT_EQ(meadow.ShardCount(), 3);
    EXPECT_TRUE(meadow.pieces.empty());
    EXPECT_EQ(meadow.ShardId(2), "Meadow_2");
    EXPECT_EQ(payload->collections[0].sets.at(1).ShardCount(), 0);
    EXPECT_TRUE(payload->collections[1].sets.empty());
}

// Legend: the file name, the width; the address (empty: none).
struct ArtCase {
    const char* file;
    int width;
    const char* url;
};

class HistoryArt : public testing::TestWithParam<ArtCase> {};

TEST_P(HistoryArt, APictureIsAskedForAtItsWidthUnderTheBuild) {
    // The fields are the build, the art base and the collections; the list can be empty because
    // the address depends on the first two.
    CollectionHistoryPayload payload{"b7", "https://art.example/h", {}};
    const auto url = CollectionHistory::ArtUrl(payload, GetParam().file, GetParam().width);
    // No address is compared as an empty text, which is what the row without a file name expects.
    EXPECT_EQ(url.value_or(""), GetParam().url);
}

// The address is the base, the build, the file and the width in that order, so ball.png ends in
// "b7/ball.png?w=128". With the build in the path, a new build gives every picture a new address.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryArt,
    testing::Values(ArtCase{"", CollectionHistory::IconWidth, ""},
                    ArtCase{"ball.png", CollectionHistory::CrystalBallWidth, "https://art.example/h/b7/ball.png?w=128"},
                    ArtCase{"meadow.png", CollectionHistory::ArtWidth, "https://art.example/h/b7/meadow.png?w=512"}));

}  // namespace
