// The backend's event feed: the instances of the schedule active at the request's "now", with
// repeating entries numbered by run, answered only to a signed-in caller.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BackendTestSupport.h"
#include "platform/backend/ActiveEventsFeed.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/IFunctions.h"
#include "platform/base/Value.h"

using namespace Backend;
using BackendTest::BackendFixture;
using nlohmann::json;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid UTC time.
Engine::UtcTime At(const char* text) { return *ActiveEventsFeed::ParseUtc(text); }

// Covers a single run, a weekly run with a gap (three days on, four off), a season whose 28 days
// fill its whole repeat, and an exclusive entry. "{n}" in an Id becomes the run's number, counted
// from 1; Season__s1 has no "{n}", so its Id stays the same in every run.
const char* kSchedule = R"(
Events:
  - {Id: Once__s1, StartDate: "2026-01-01T00:00:00Z", EndDate: "2026-01-08T00:00:00Z"}
  - {Id: "Weekly__w{n}", StartDate: "2026-01-01T00:00:00Z", EndDate: "2026-01-04T00:00:00Z", RepeatEveryDays: 7}
  - {Id: Season__s1, StartDate: "2026-01-01T00:00:00Z", EndDate: "2026-01-29T00:00:00Z", RepeatEveryDays: 28, GrandOpening: passthrough}
  - {Id: Opening__1, StartDate: "2026-01-01T00:00:00Z", EndDate: "2027-01-01T00:00:00Z", GrandOpening: exclusive}
)";

class FeedTest : public BackendFixture {
protected:
    // The backend and the clock belong to the base fixture, so they exist before the feed is built
    // from them.
    FeedTest()
        : feed(backend->Callables(), ActiveEventsFeed::ParseSchedule(Engine::ParseYaml(kSchedule, "schedule")), clock) {
    }
    // Asks the feed directly with a made-up caller id, so no sign-in is needed. The Ids keep the
    // reply's order, which makes the comparisons check order as well as content.
    std::vector<std::string> Ids(const json& payload) {
        const auto reply = json::parse(feed.Answer("player", payload));
        std::vector<std::string> ids;
        for (const auto& e : reply.at("Events")) ids.push_back(e.at("Id").get<std::string>());
        return ids;
    }
    // Returns JSON text held in a JSON string, not an object, because dump() gives a string.
    // "grandOpening" is left out unless wanted, so the default request also covers a missing
    // field.
    static json Now(const char* when, bool grandOpening = false) {
        json fields{{"now", when}};
        if (grandOpening) fields["grandOpening"] = true;
        return fields.dump();
    }
    ActiveEventsFeed feed;
};

struct ActiveCase {
    const char* now;
    std::vector<std::string> ids;
};
class ActiveAt : public FeedTest, public ::testing::WithParamInterface<ActiveCase> {};

TEST_P(ActiveAt, TheReplyHoldsTheRunsThatHoldTheRequestsNow) { EXPECT_EQ(Ids(Now(GetParam().now)), GetParam().ids); }

// A run includes its start and excludes its end: Weekly__w1 is there on January 1 at midnight and
// gone on January 4 at midnight. December 24 is 357 days after the start, 51 full weeks, hence
// w52. June 1, 2031 is 1977 days after it; 1974 of them are 282 weeks, so the 283rd run ends at
// that very instant and the season alone is left. Opening__1 covers all of 2026 but is missing
// because these requests don't ask for the grand opening.
INSTANTIATE_TEST_SUITE_P(Table, ActiveAt,
                         ::testing::Values(ActiveCase{"2025-12-31T23:59:59.999Z", {}},
                                           ActiveCase{"2026-01-01T00:00:00.000Z",
                                                      {"Once__s1", "Weekly__w1", "Season__s1"}},
                                           ActiveCase{"2026-01-04T00:00:00.000Z", {"Once__s1", "Season__s1"}},
                                           ActiveCase{"2026-01-08T00:00:00.000Z", {"Weekly__w2", "Season__s1"}},
                                           ActiveCase{"2026-12-24T12:00:00.000Z", {"Weekly__w52", "Season__s1"}},
                                           ActiveCase{"2031-06-01T00:00:00.000Z", {"Season__s1"}}));

TEST_F(FeedTest, ARunsDatesAreShiftedWithItAndWrittenWithMilliseconds) {
    const auto reply = json::parse(feed.Answer("player", Now("2026-01-09T10:00:00Z")));
    // Once__s1 ended on January 8, so the weekly entry comes first. The size is asserted because
    // indexing a const JSON array past its end is undefined.
    ASSERT_EQ(reply.at("Events").size(), 2u);
    const auto& weekly = reply.at("Events")[0];
    EXPECT_EQ(weekly.at("StartDate"), "2026-01-08T00:00:00.000Z");
    EXPECT_EQ(weekly.at("EndDate"), "2026-01-11T00:00:00.000Z");
    EXPECT_TRUE(weekly.at("GrandOpening").is_null());
    EXPECT_EQ(reply.at("Events")[1].at("GrandOpening"), "passthrough");
}

TEST_F(FeedTest, ExclusiveEntriesGoOnlyToAGrandOpeningRequestAndNoNowMeansTheServersClock) {
    // The flag adds the exclusive entry to the usual ones; it doesn't replace them.
    EXPECT_EQ(Ids(Now("2026-01-02T00:00:00Z", true)),
              (std::vector<std::string>{"Once__s1", "Weekly__w1", "Season__s1", "Opening__1"}));
    // The clock must be set first, since the next two requests carry no "now" and are answered for
    // this time.
    clock.SetUtc(At("2026-01-02T00:00:00Z"));
    EXPECT_EQ(Ids(nullptr), (std::vector<std::string>{"Once__s1", "Weekly__w1", "Season__s1"}));
    EXPECT_EQ(Ids(json::object()), Ids(nullptr));
}

TEST_F(FeedTest, OnlyASignedInCallerIsAnsweredAndABadRequestIsNamed) {
    // Has to run before the sign-in below, while the session has no user.
    EXPECT_THROW(Await(backend->Functions().Call(ActiveEventsFeed::FunctionName, nullptr)), FunctionsException);
    Await(Auth().SignInAnonymously());
    const json reply = Await(backend->Functions().Call(ActiveEventsFeed::FunctionName, Now("2026-01-02T00:00:00Z")));
    ASSERT_TRUE(reply.is_string()) << "JSON text";
    EXPECT_EQ(json::parse(reply.get<std::string>()).at("Events").size(), 3u);
    // Turns the thrown error into its code; None means that the feed answered. An empty caller id
    // stands for nobody signed in.
    auto code = [this](const json& payload, const std::string& caller = "player") {
        try {
            feed.Answer(caller, payload);
        } catch (const FunctionsException& e) {
            return e.Code();
        }
        return FunctionsErrorCode::None;
    };
    // A null payload is valid for a signed-in caller, so the missing caller alone causes this
    // refusal.
    EXPECT_EQ(code(nullptr, ""), FunctionsErrorCode::Unauthenticated);
    EXPECT_EQ(code(Now("tomorrow")), FunctionsErrorCode::InvalidArgument);
    // Here the payload is an object rather than text, and "now" has the wrong type.
    EXPECT_EQ(code(json{{"now", 5}}), FunctionsErrorCode::InvalidArgument);
    EXPECT_EQ(code(json::array()), FunctionsErrorCode::InvalidArgument);
    EXPECT_EQ(code("not json"), FunctionsErrorCode::InvalidArgument);
}

struct BadEntry {
    const char* yaml;
    const char* problem;
};
class BadSchedule : public ::testing::TestWithParam<BadEntry> {};

// The message must contain the given words, so a refusal for some other reason doesn't pass.
TEST_P(BadSchedule, IsRefusedNamingTheField) {
    try {
        ActiveEventsFeed::ParseSchedule(Engine::ParseYaml(GetParam().yaml, "EventSchedule.yaml"));
        FAIL() << "accepted";
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().problem), std::string::npos) << e.what();
    }
}

// The third entry lasts eight days but repeats every seven, so its runs would overlap. A window
// exactly as long as the repeat is accepted, as Season__s1 above shows with 28 and 28.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSchedule,
    ::testing::Values(
        BadEntry{"Events: [{Id: A__1, StartDate: 2026-01-01, EndDate: \"2026-01-02T00:00:00Z\"}]", "StartDate"},
        BadEntry{"Events: [{Id: A__1, StartDate: \"2026-01-02T00:00:00Z\", EndDate: \"2026-01-01T00:00:00Z\"}]",
                 "ends before it starts"},
        BadEntry{"Events: [{Id: A__1, StartDate: \"2026-01-01T00:00:00Z\", EndDate: \"2026-01-09T00:00:00Z\", "
                 "RepeatEveryDays: 7}]",
                 "longer than the time between runs"},
        BadEntry{"Events: [{Id: A__1, StartDate: \"2026-01-01T00:00:00Z\", EndDate: \"2026-01-02T00:00:00Z\", "
                 "GrandOpening: sometimes}]",
                 "passthrough or exclusive"},
        BadEntry{"Schedule: []", "Events"}));

TEST(ShippedSchedule, ReadsAndSuppliesEveryEventKindAtAnyDateAhead) {
    const auto entries = ActiveEventsFeed::ParseSchedule(
        Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Server/EventSchedule.yaml"));
    // Stops here if entries are missing; with an empty list the loop below would check nothing.
    ASSERT_GE(entries.size(), 14u);
    for (const auto& e : entries) EXPECT_GT(e.RepeatEveryDays, 0) << e.Id << " runs dry one day";
}

}  // namespace
