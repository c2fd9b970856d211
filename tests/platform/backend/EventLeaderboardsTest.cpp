// The community events' group leaderboards on the embedded backend: an upload places its caller
// in a group and writes only the caller's record, bad instance ids and scores are refused by
// name, clients neither write under "event_instances" nor read a group they are not in, groups
// never overfill, standings freeze at the end, bots rise with the clock, and a second device on
// the same server folder shows up live in the first one's listener.
#include <gtest/gtest.h>
#include "support/TempFolder.h"

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/async/FrameTime.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/ActiveEventsFeed.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentPath.h"
#include "platform/backend/DocumentServer.h"
#include "platform/backend/DocumentStore.h"
#include "platform/backend/EventLeaderboards.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/LocalAuthentication.h"
#include "platform/backend/LocalBackend.h"
#include "platform/backend/LocalServer.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"

namespace {

using Backend::DocumentErrorCode;
using Backend::DocumentValue;
using Backend::EventLeaderboards;
using Backend::Fields;
using Backend::FunctionsErrorCode;
using nlohmann::json;

// Runs two devices, a and b, with folders of their own over one server folder, and checks
// placement, scores, access rules and bots. Upload goes through a device's session and server,
// while direct UpdateEventScore calls name the uid freely and skip the session. Results are read
// through Support, past the access rules, or through Db, where the rules apply. Time moves only
// when a test moves it: Frame drives the scheduler, and the manual clock decides how far the event
// has run. The closing tests check the bot score curve and the settings parser without the
// fixture.
constexpr const char* kInstance = "CommunityEventDefault__w1";

// The parsed result is dereferenced without a test, so pass only literals that ParseUtc accepts.
Engine::UtcTime At(const char* text) { return *Backend::ActiveEventsFeed::ParseUtc(text); }

// Four places less two bots leave two for players, so a third player needs a second group. Equal
// lowest and highest final scores pin the bots' final score to exactly 1000, which lets the tests
// compare it, and three names are enough to give two bots different ones.
EventLeaderboards::Settings SmallGroups() {
    EventLeaderboards::Settings s;
    s.GroupSize = 4;
    s.BotsPerGroup = 2;
    s.BotMinFinalScore = 1000;
    s.BotMaxFinalScore = 1000;
    s.BotNames = {"Bramblewick", "Thistle", "Moss"};
    return s;
}

class EventLeaderboardsTest : public ::testing::Test {
protected:
    // Members are destroyed from last to first, so the boards go before the feed they point to,
    // and both go before the backend whose callables and store they were given. Keep this order
    // when adding members.
    struct Device {
        std::unique_ptr<Backend::LocalBackend> backend;
        std::unique_ptr<Backend::ActiveEventsFeed> feed;
        std::unique_ptr<EventLeaderboards> boards;
        std::string uid;
        Backend::IDocumentDatabase& Db() { return backend->Documents(); }
    };

    EventLeaderboardsTest() {
        // One day into the run listed below, which goes from 1 to 8 January, so uploads count from
        // the start of a test. The clock is set before anything that reads it is built.
        clock.SetUtc(At("2026-01-02T00:00:00Z"));
        // Each device gets a backend, feed and boards of its own, as two processes would have. The
        // server folder is the only storage they have in common, so whatever one learns of the
        // other passes through it.
        for (Device* d : {&a, &b}) {
            d->backend = std::make_unique<Backend::LocalBackend>(folder.Path() / (d == &a ? "a" : "b"),
                                                                 Backend::ServerFolder(folder.Path() / "server"),
                                                                 scheduler, clock, Backend::BackendConfig{});
            d->feed = std::make_unique<Backend::ActiveEventsFeed>(
                d->backend->Callables(),
                std::vector<Backend::ActiveEventsFeed::Entry>{
                    {kInstance, At("2026-01-01T00:00:00Z"), At("2026-01-08T00:00:00Z"), 0, std::nullopt}},
                clock);
            d->boards =
                std::make_unique<EventLeaderboards>(d->backend->Callables(), d->backend->DocumentsServer().Store(),
                                                    SmallGroups(), clock, d->feed.get(), &scheduler);
            d->uid = Await(d->backend->Auth().SignInAnonymously()).UserId;
        }
        // Only a's feed is asked, yet tests expect b's uploads to be accepted as well, since both
        // devices work on one server folder.
        a.feed->Answer(a.uid, nullptr);  // the feed lists the instance once
    }

    // Moves frame time only. The event's clock is a separate object and stays where a test put it,
    // so running frames does not bring the event nearer to its end. At the default step, four
    // frames make one second.
    void Frame(double dt = 0.25) {
        time.realTime += dt;
        time.gameTime += dt;
        ++time.frame;
        scheduler.RunFrame(time);
    }
    // Runs frames until the task is done. The limit of 4000 frames, 1000 seconds of frame time,
    // turns a task that hangs into an exception instead of an endless loop. Result is called for
    // void tasks too, because that is where a failed task's exception comes out, and CodeOf
    // depends on catching it.
    template <class T>
    T Await(Async::Task<T> task) {
        auto handle = scheduler.Start(std::move(task));
        for (int i = 0; i < 4000 && !handle.IsDone(); ++i) Frame();
        if (!handle.IsDone()) throw std::logic_error("task did not finish");
        if constexpr (!std::is_void_v<T>)
            return handle.Result();
        else
            handle.Result();
    }
    // Ok means that the task ended without an exception, so a write that is wrongly let through
    // fails the comparison with PermissionDenied.
    DocumentErrorCode CodeOf(Async::Task<void> task) {
        try {
            Await(std::move(task));
        } catch (const Backend::DocumentException& e) {
            return e.Code();
        }
        return DocumentErrorCode::Ok;
    }
    // The counterpart of CodeOf for tasks that yield a value. The value is dropped, as the tests
    // only ask whether the read was allowed.
    template <class T>
    DocumentErrorCode ReadCode(Async::Task<T> task) {
        try {
            Await(std::move(task));
        } catch (const Backend::DocumentException& e) {
            return e.Code();
        }
        return DocumentErrorCode::Ok;
    }

    // The score is taken as json rather than as a number, so that a test can also send 1.5, a text
    // or a value past 32 bits.
    static json Payload(const std::string& eventId, json score, const char* name = "Ada") {
        return {{"EventId", eventId}, {"Score", std::move(score)}, {"Username", name},
                {"AvatarId", 2},      {"AvatarBackgroundId", 1},   {"Avatar", nullptr}};
    }
    // The reply of a device's own call, through its session, as the game makes it.
    json Upload(Device& d, const json& payload) {
        const std::string reply = d.backend->Server().Call(d.backend->Client().SessionToken(),
                                                           EventLeaderboards::FunctionName, payload.dump());
        // The reply is either the object itself or a JSON string that holds the object's text.
        // Both end up as an object here, so callers can use at("group") directly.
        auto data = json::parse(reply);
        return data.is_string() ? json::parse(data.get<std::string>()) : data;
    }
    // Calls the boards directly with a valid uid, so an error can only be about the payload and
    // not about the session. An accepted payload gives nullopt, which equals none of the expected
    // codes.
    std::optional<FunctionsErrorCode> Refusal(const json& payload) {
        try {
            a.boards->UpdateEventScore(a.uid, payload);
        } catch (const Backend::FunctionsException& e) {
            return e.Code();
        }
        return std::nullopt;
    }
    // The server's own view of the documents, past the rules.
    struct ServerView {
        // Only a reference: a view must not be kept after its backend is gone. Both methods
        // dereference the parsed path untested, so they need well-formed paths.
        Backend::DocumentStore& store;
        std::optional<Backend::StoredDocument> Get(const std::string& path) {
            return store.Get(*Backend::DocumentPath::Parse(path));
        }
        std::vector<Backend::StoredDocument> Query(const std::string& path) {
            return store.Query(*Backend::DocumentPath::Parse(path), std::nullopt);
        }
    };
    // The view uses a's store but also serves to look up b's records, which lie in the same server
    // folder.
    ServerView Support() { return {a.backend->DocumentsServer().Store()}; }
    // For the group "g1" this is "event_instances/CommunityEventDefault__w1/groups/g1/users", the
    // collection with one record per player or bot.
    std::string UsersOf(const std::string& group) {
        return std::string("event_instances/") + kInstance + "/groups/" + group + "/users";
    }
    std::optional<Backend::StoredDocument> Record(const std::string& group, const std::string& uid) {
        return Support().Get(UsersOf(group) + "/" + uid);
    }
    // A Score that is not an integer reads as -1. Negative scores are refused on upload, so -1
    // cannot be confused with a stored one.
    static std::int64_t ScoreOf(const Backend::StoredDocument& doc) {
        return doc.fields.at("Score").AsInteger().value_or(-1);
    }

    // The devices hold on to the folder, the clock and the scheduler, so these are declared first
    // and destroyed last.
    TestSupport::TempFolder folder;
    Engine::ManualClock clock;
    Async::Scheduler scheduler;
    Async::FrameTime time;
    Device a, b;
};

TEST_F(EventLeaderboardsTest, AnUploadPlacesTheCallerAndWritesOnlyItsOwnRecord) {
    json payload = Payload(kInstance, 50);
    payload["UserId"] = b.uid;  // names another player: ignored
    payload["Group"] = "elsewhere";
    const std::string group = Upload(a, payload).at("group").get<std::string>();
    ASSERT_FALSE(group.empty());

    const auto mine = Record(group, a.uid);
    ASSERT_TRUE(mine);
    EXPECT_EQ(*mine->fields.at("UserId").AsString(), a.uid);
    EXPECT_EQ(*mine->fields.at("Group").AsString(), group);
    EXPECT_EQ(*mine->fields.at("Username").AsString(), "Ada");
    EXPECT_EQ(ScoreOf(*mine), 50);
    EXPECT_TRUE(mine->fields.at("Updated").AsTimestamp());
    EXPECT_FALSE(Record(group, b.uid)) << "a payload never writes another player's record";
    // The group named in the payload must have no effect either: nothing may be stored under it.
    EXPECT_FALSE(Support().Get(UsersOf("elsewhere") + "/" + a.uid));

    // Later uploads keep the group; the stored score never drops.
    EXPECT_EQ(Upload(a, Payload(kInstance, 30)).at("group"), group);
    // 30 is below the stored 50, so 50 stays; the 80 that follows is higher and replaces it.
    EXPECT_EQ(ScoreOf(*Record(group, a.uid)), 50);
    EXPECT_EQ(Upload(a, Payload(kInstance, 80)).at("group"), group);
    EXPECT_EQ(ScoreOf(*Record(group, a.uid)), 80);
}

struct RefusedCase {
    const char* what;
    json payload;
    FunctionsErrorCode code;
};

TEST_F(EventLeaderboardsTest, BadPayloadsAreRefusedByNameAndLeaveNothing) {
    // Widened to 64 bits before the addition, which would overflow in 32. The result is
    // 2147483648, the first value past the allowed range.
    const std::int64_t tooBig = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    // The event id becomes a step of a document path, as in UsersOf, so a slash, "." and ".." must
    // be refused before a path is built from it. An id of valid form that no feed has listed gets
    // NotFound instead, which keeps malformed apart from unknown. The 65-letter name is a
    // temporary, but Payload copies it into the JSON before it goes away.
    const RefusedCase cases[] = {
        {"an id with a slash", Payload(std::string(kInstance) + "/groups/x", 10), FunctionsErrorCode::InvalidArgument},
        {"a parent step", Payload("..", 10), FunctionsErrorCode::InvalidArgument},
        {"a dot", Payload(".", 10), FunctionsErrorCode::InvalidArgument},
        {"an empty id", Payload("", 10), FunctionsErrorCode::InvalidArgument},
        {"an id never listed", Payload("CommunityEventDefault__w9", 10), FunctionsErrorCode::NotFound},
        {"a negative score", Payload(kInstance, -1), FunctionsErrorCode::InvalidArgument},
        {"a score past 32 bits", Payload(kInstance, tooBig), FunctionsErrorCode::InvalidArgument},
        {"a fractional score", Payload(kInstance, 1.5), FunctionsErrorCode::InvalidArgument},
        {"a score as text", Payload(kInstance, "10"), FunctionsErrorCode::InvalidArgument},
        {"a name too long", Payload(kInstance, 10, std::string(65, 'n').c_str()), FunctionsErrorCode::InvalidArgument},
        {"an avatar as text",
         [] {
             // Payload sets Avatar to null, so this case overwrites it in a lambda that is called
             // on the spot.
             json p = Payload(kInstance, 10);
             p["Avatar"] = "hat";
             return p;
         }(),
         FunctionsErrorCode::InvalidArgument},
        {"no event id", json{{"Score", 10}}, FunctionsErrorCode::InvalidArgument},
        {"not a map", json::array({1, 2}), FunctionsErrorCode::InvalidArgument},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Refusal(c.payload), c.code) << c.what;
    }
    // The payload is checked before a place is made: after every refusal above, neither a group
    // nor a member entry exists.
    EXPECT_TRUE(Support().Query(std::string("event_instances/") + kInstance + "/groups").empty());
    EXPECT_TRUE(Support().Query(std::string("event_instances/") + kInstance + "/members").empty());
    // The reply is text that begins with {"group", so the word starts at index 2, after the brace
    // and the quote. This also shows that the refusals before it do not block a valid upload by
    // the same player.
    EXPECT_EQ(a.boards->UpdateEventScore(a.uid, Payload(kInstance, 0)).find("group"), 2u) << "a score of 0 is fine";
}

TEST_F(EventLeaderboardsTest, ClientsWriteNothingUnderEventInstancesAndReadOnlyTheirOwnGroup) {
    // The upload has to come first, because reading a group requires a place in it.
    const std::string group = Upload(a, Payload(kInstance, 40)).at("group").get<std::string>();
    auto users = a.Db().Collection(UsersOf(group));

    // A member reads its group.
    const auto read = Await(users.GetSnapshotAsync());
    EXPECT_EQ(read.Documents.size(), 3u) << "the player and the group's two bots";

    // No write of a client goes through, not even to its own record.
    const Fields cheat{{"UserId", a.uid}, {"Group", group}, {"Score", 999999}};
    // The forged record carries the right uid and group, so a refusal cannot be put down to wrong
    // field values. Set, update and delete are tried one by one, since rules can allow one and
    // deny another.
    EXPECT_EQ(CodeOf(users.Document(a.uid).SetAsync(cheat)), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(CodeOf(users.Document(a.uid).UpdateAsync({{"Score", 999999}})), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(CodeOf(users.Document(a.uid).DeleteAsync()), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(CodeOf(users.Document("bot-" + group + "-1").DeleteAsync()), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(CodeOf(a.Db().Document(std::string("event_instances/") + kInstance).SetAsync({{"EndDate", 0}})),
              DocumentErrorCode::PermissionDenied);
    // No instance of this name exists, so this tries creation, where the write before it aimed at
    // an existing instance.
    EXPECT_EQ(CodeOf(a.Db().Document(std::string("event_instances/Fresh__1")).SetAsync({{"EndDate", 0}})),
              DocumentErrorCode::PermissionDenied);
    // A player must not make up a group and enter itself as a member, as membership is what opens
    // a group for reading.
    EXPECT_EQ(CodeOf(a.Db().Collection(UsersOf("g-mine")).Document(a.uid).SetAsync(cheat)),
              DocumentErrorCode::PermissionDenied);
    // The error codes alone would not prove that nothing was stored, so the server's view is
    // checked: the score is still 40 and the invented group has no record.
    EXPECT_EQ(ScoreOf(*Record(group, a.uid)), 40);
    EXPECT_FALSE(Support().Get(UsersOf("g-mine") + "/" + a.uid));

    // Another player reads neither that group nor the server's own documents.
    auto fromB = b.Db().Collection(UsersOf(group));
    // b is signed in but has not uploaded, so it belongs to no group. The list and a single record
    // are asked for separately, because each is a read of its own.
    EXPECT_EQ(ReadCode(fromB.GetSnapshotAsync()), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(ReadCode(fromB.Document(a.uid).GetSnapshotAsync()), DocumentErrorCode::PermissionDenied);
    // Here the reader is a, a member of a group in this instance: its membership opens the group's
    // records, but not the instance document or the member list.
    EXPECT_EQ(ReadCode(a.Db().Document(std::string("event_instances/") + kInstance).GetSnapshotAsync()),
              DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(ReadCode(a.Db().Collection(std::string("event_instances/") + kInstance + "/members").GetSnapshotAsync()),
              DocumentErrorCode::PermissionDenied);
}

TEST_F(EventLeaderboardsTest, GroupsNeverHoldMoreThanTheirSize) {
    // Counts players per group by the group id in their replies. Bots do not upload, so they are
    // not in these counts.
    std::map<std::string, int> placed;
    for (int i = 0; i < 7; ++i) {
        // Invented uids have no session, so this test calls the boards directly instead of using
        // Upload.
        const std::string uid = "player-" + std::to_string(i);
        const auto reply = json::parse(a.boards->UpdateEventScore(uid, Payload(kInstance, 10 + i)));
        ++placed[reply.at("group").get<std::string>()];
        // A second upload of the same player keeps its place.
        EXPECT_EQ(json::parse(a.boards->UpdateEventScore(uid, Payload(kInstance, 20 + i))).at("group"),
                  reply.at("group"));
    }
    // Seven players at two per group fill three groups and start a fourth: 2 + 2 + 2 + 1.
    EXPECT_EQ(placed.size(), 4u) << "two players fit beside the two bots of each group";
    for (const auto& [group, count] : placed) {
        EXPECT_LE(count, 2) << group;
        // The stored records include the bots, so the limit here is the full group size of 4,
        // against 2 in the count of players.
        EXPECT_LE(Support().Query(UsersOf(group)).size(), 4u) << group;
    }
}

TEST_F(EventLeaderboardsTest, AfterTheEndUploadsAnswerTheGroupAndChangeNothing) {
    const std::string group = Upload(a, Payload(kInstance, 60)).at("group").get<std::string>();
    // Exactly the listed end, so the end instant itself must already count as over.
    clock.SetUtc(At("2026-01-08T00:00:00Z"));
    EXPECT_EQ(Upload(a, Payload(kInstance, 500)).at("group"), group);
    EXPECT_EQ(ScoreOf(*Record(group, a.uid)), 60);
    // A player with no group gets none, and no place is made for it.
    EXPECT_EQ(Upload(b, Payload(kInstance, 500)).at("group"), "");
    EXPECT_FALSE(Record(group, b.uid));
    // The one group is the one that a's upload made before the end.
    EXPECT_EQ(Support().Query(std::string("event_instances/") + kInstance + "/groups").size(), 1u);
}

TEST_F(EventLeaderboardsTest, TheServersClockSkewDecidesTheEnd) {
    auto skewed = SmallGroups();
    // One hour of skew takes 23:30 on 7 January to 00:30 on 8 January, past the end, although the
    // clock itself still reads half an hour before it.
    skewed.ClockSkewSeconds = 3600;
    // The old boards must be gone before the new ones are built. The assignment alone would
    // construct the new object first, while the old one still held the function's name, and a
    // registry takes a name only once.
    a.boards.reset();
    a.boards = std::make_unique<EventLeaderboards>(a.backend->Callables(), a.backend->DocumentsServer().Store(), skewed,
                                                   clock, a.feed.get());
    clock.SetUtc(At("2026-01-07T23:30:00Z"));
    // The upload is treated as late, and the player had no group before, so the answer is the
    // empty group.
    EXPECT_EQ(json::parse(a.boards->UpdateEventScore(a.uid, Payload(kInstance, 5))).at("group"), "");
}

TEST_F(EventLeaderboardsTest, AListenerSeesTheOtherDevicesUploadLive) {
    const std::string group = Upload(a, Payload(kInstance, 10)).at("group").get<std::string>();
    ASSERT_EQ(Upload(b, Payload(kInstance, 20, "Bea")).at("group"), group) << "the group has room for both";

    // Declared before the listener, whose callback writes to it by reference, so that it outlives
    // the listener.
    std::optional<Backend::QuerySnapshot> latest;
    auto listener = a.Db().Collection(UsersOf(group)).Listen([&](const Backend::QuerySnapshot& s) { latest = s; });
    // Eight frames are two seconds of frame time, in which the first snapshot must arrive.
    for (int i = 0; i < 8; ++i) Frame();
    ASSERT_TRUE(latest);

    Upload(b, Payload(kInstance, 75, "Bea"));  // written by B's process
    for (int i = 0; i < 8; ++i) Frame();
    // Stays -1 if b's record is absent from the last snapshot. The callback overwrites the older
    // ones, so only the newest standing is examined.
    std::int64_t seen = -1;
    for (const auto& doc : latest->Documents)
        if (doc.GetString("UserId") == b.uid) seen = doc.GetInteger("Score").value_or(-1);
    EXPECT_EQ(seen, 75);
}

TEST_F(EventLeaderboardsTest, BotsRiseWithTheClockAndSettleAtTheEnd) {
    const std::string group = Upload(a, Payload(kInstance, 10)).at("group").get<std::string>();
    const std::string bot = "bot-" + group + "-1";
    const std::int64_t early = ScoreOf(*Record(group, bot));
    EXPECT_EQ(*Record(group, bot)->fields.at("Group").AsString(), group);
    // The windows offer no profile for a simulated player: the server marks its own records.
    EXPECT_EQ(Record(group, bot)->fields.at("Simulated"), DocumentValue(true));
    EXPECT_FALSE(Record(group, a.uid)->fields.contains("Simulated")) << "a real player is not marked";
    EXPECT_NE(*Record(group, bot)->fields.at("Username").AsString(),
              *Record(group, "bot-" + group + "-2")->fields.at("Username").AsString())
        << "a group's bots have names of their own";

    // Moving the clock does not rewrite a stored score by itself. The 44 frames below, 11 seconds
    // of frame time, give the boards' scheduled refresh its turn, and only then is the record read
    // again.
    clock.SetUtc(At("2026-01-05T00:00:00Z"));
    for (int i = 0; i < 4 * 11; ++i) Frame();  // the server's own refresh
    const std::int64_t middle = ScoreOf(*Record(group, bot));
    EXPECT_GT(middle, early);
    EXPECT_LT(middle, 1000);

    // A day past the end. The refresh is called directly this time, so no frames are needed before
    // reading the final score.
    clock.SetUtc(At("2026-01-09T00:00:00Z"));
    a.boards->RefreshBots();
    EXPECT_EQ(ScoreOf(*Record(group, bot)), 1000) << "the final score at the end";
    // The group document is marked as well, not just the bots' records.
    EXPECT_EQ(Support().Get(std::string("event_instances/") + kInstance + "/groups/" + group)->fields.at("Settled"),
              DocumentValue(true));
}

struct BotCase {
    const char* now;
    std::int64_t score;
};

TEST(EventLeaderboardsBotScore, RisesFromZeroToTheFinalScore) {
    const auto start = At("2026-01-01T00:00:00Z"), end = At("2026-01-03T00:00:00Z");
    // With 1.0 as the second argument the rise is even: one day of two is half the way, so 500 of
    // 1000. Times outside the run are held to its limits, 0 before the start and 1000 after the
    // end.
    const BotCase cases[] = {{"2025-12-31T00:00:00Z", 0},
                             {"2026-01-01T00:00:00Z", 0},
                             {"2026-01-02T00:00:00Z", 500},
                             {"2026-01-03T00:00:00Z", 1000},
                             {"2026-02-01T00:00:00Z", 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(EventLeaderboards::BotScore(1000, 1.0, start, end, At(c.now)), c.score) << c.now;
    std::int64_t last = 0;
    for (int h = 0; h <= 48; ++h) {
        // With 1.7 the rise is no longer even, so no exact values are expected. The 49 hourly
        // samples must only not fall, as a bot that lost points would upset the standings.
        const auto score = EventLeaderboards::BotScore(1000, 1.7, start, end, start + std::chrono::hours(h));
        EXPECT_GE(score, last) << h;
        last = score;
    }
}

TEST(EventLeaderboardsSettings, SettingsWithoutRoomForAPlayerAreRefused) {
    // Three bots in a group of three leave no place for a player.
    EXPECT_THROW(EventLeaderboards::ParseSettings(
                     Engine::ParseYaml("GroupSize: 3\nBots: {PerGroup: 3, Names: [A]}\n", "settings")),
                 Engine::DataError);
    // One bot leaves room for players, but there is no name to give it, so this is refused too.
    EXPECT_THROW(EventLeaderboards::ParseSettings(Engine::ParseYaml("GroupSize: 3\nBots: {PerGroup: 1}\n", "settings")),
                 Engine::DataError);
    const auto fine = EventLeaderboards::ParseSettings(
        Engine::ParseYaml("GroupSize: 8\nClockSkewSeconds: 2\nBots: {PerGroup: 3, Names: [A, B]}\n", "settings"));
    EXPECT_EQ(fine.GroupSize, 8);
    EXPECT_EQ(fine.BotsPerGroup, 3);
    EXPECT_EQ(fine.ClockSkewSeconds, 2.0);
}

}  // namespace
