// Duels on the embedded backend: the duel form of "updateEventScore" keeps one duel per attempt
// (a higher attempt opens the next, an older one gets the current duel back, the same one raises
// the score within the goal and finishes it once), takes its goals from its own settings, pairs
// two players of one round live across two devices, else draws a ghost or a simulated player it
// moves on by its clock; score documents are the server's, read only by the pair.
#include <gtest/gtest.h>
#include "support/TempFolder.h"

#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <set>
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
#include "platform/backend/DuelGhostGenerator.h"
#include "platform/backend/DuelMatches.h"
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
using Backend::DuelGhostGenerator;
using Backend::DuelMatches;
using Backend::EventLeaderboards;
using Backend::FunctionsErrorCode;
using nlohmann::json;

// Drives duel uploads from three devices that share one server folder, one manual clock and one
// scheduler. A test sends a payload through a device's session, then checks the JSON reply and the
// score document the server stored. Frames advance the scheduler but not the clock, so server time
// stands still until a test sets it. The constructor builds every device and has the feed answer
// once before any upload, since an instance never listed is refused. The ghost generator and the
// settings parser are also tested on their own, without devices.
constexpr const char* kDuel = "DuelEventDefault__1";
constexpr const char* kCommunity = "CommunityEventDefault__w1";

// Dereferences the parse result unchecked, so the text must be a valid UTC time.
Engine::UtcTime At(const char* text) { return *Backend::ActiveEventsFeed::ParseUtc(text); }
std::int64_t MsOf(Engine::UtcTime t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

EventLeaderboards::Settings Groups() {
    EventLeaderboards::Settings s;
    s.GroupSize = 4;
    s.BotsPerGroup = 1;
    s.BotNames = {"Bramblewick"};
    return s;
}

// Rounds 1, 2 and 3 have goals 65, 105 and 140. With a share of 0, a player nobody waits for gets
// a ghost; a share of 1 gives a simulated live player instead. The wait of 600 seconds is what the
// tests with 3 and 11 minutes lie on either side of.
DuelMatches::Settings Duels(double botShare = 0.0) {
    DuelMatches::Settings s;
    s.RoundGoals = {65, 105, 140};
    s.LiveBotShare = botShare;
    s.LiveWaitSeconds = 600;
    s.Ghosts.Names = {"Clover", "Hazel", "Wren"};
    return s;
}

// A valid set of pauses: pairs, each starting after the last one ended, lengths above 0, the
// last one over before the end.
bool ValidBreaks(const std::vector<std::int64_t>& breaks, std::int64_t duration) {
    // An empty list is invalid here, so callers whose run may have no pauses must check for that
    // first.
    if (breaks.empty() || breaks.size() % 2 != 0) return false;
    std::int64_t end = 0;
    for (std::size_t i = 0; i < breaks.size(); i += 2) {
        // Each pair is a start and a length. For {1000, 500, 2000, 300} and a duration of 5000,
        // the first pause ends at 1500, the second starts later, at 2000, and ends at 2300, so the
        // list is valid. A second start of exactly 1500 would fail, as would a first start of 0.
        if (breaks[i] <= end || breaks[i + 1] <= 0) return false;
        end = breaks[i] + breaks[i + 1];
    }
    return end < duration;
}

class DuelMatchesTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the duels go before the boards, feed and backend
    // they were built on. Keep the declarations in this order.
    struct Device {
        std::unique_ptr<Backend::LocalBackend> backend;
        std::unique_ptr<Backend::ActiveEventsFeed> feed;
        std::unique_ptr<EventLeaderboards> boards;
        std::unique_ptr<DuelMatches> duels;
        std::string uid;
        Backend::IDocumentDatabase& Db() { return backend->Documents(); }
    };

    DuelMatchesTest() {
        // Lies within the week in which both instances run, 1 to 8 January.
        clock.SetUtc(At("2026-01-02T00:00:00Z"));
        for (Device* d : {&a, &b, &c}) Make(*d, d == &a ? "a" : d == &b ? "b" : "c", Duels());
        a.feed->Answer(a.uid, nullptr);  // the feed lists both instances once
    }
    // Called again for a device, this replaces only the boards and the duels, so a test can change
    // settings while the account, the session and the stored documents stay. The duels are dropped
    // first because they refer to the boards.
    void Make(Device& d, const char* name, DuelMatches::Settings settings) {
        d.duels.reset();
        d.boards.reset();
        if (!d.backend)
            d.backend = std::make_unique<Backend::LocalBackend>(folder.Path() / name,
                                                                Backend::ServerFolder(folder.Path() / "server"),
                                                                scheduler, clock, Backend::BackendConfig{});
        if (!d.feed)
            d.feed = std::make_unique<Backend::ActiveEventsFeed>(
                d.backend->Callables(),
                std::vector<Backend::ActiveEventsFeed::Entry>{
                    {kDuel, At("2026-01-01T00:00:00Z"), At("2026-01-08T00:00:00Z"), 0, std::nullopt},
                    {kCommunity, At("2026-01-01T00:00:00Z"), At("2026-01-08T00:00:00Z"), 0, std::nullopt}},
                clock);
        // Boards and duels work on the same document store. The feed is handed over as a raw
        // pointer, so it has to outlive the boards.
        d.boards = std::make_unique<EventLeaderboards>(d.backend->Callables(), d.backend->DocumentsServer().Store(),
                                                       Groups(), clock, d.feed.get());
        d.duels = std::make_unique<DuelMatches>(*d.boards, d.backend->DocumentsServer().Store(), std::move(settings),
                                                clock, &scheduler);
        // Signs in only the first time, so a rebuilt device keeps its uid.
        if (d.uid.empty()) d.uid = Await(d.backend->Auth().SignInAnonymously()).UserId;
    }

    // Advances the frame time alone and leaves `clock` untouched: 24 default frames are 6 seconds
    // to the scheduler and none to the server's timestamps.
    void Frame(double dt = 0.25) {
        time.realTime += dt;
        time.gameTime += dt;
        ++time.frame;
        scheduler.RunFrame(time);
    }
    template <class T>
    T Await(Async::Task<T> task) {
        auto handle = scheduler.Start(std::move(task));
        // Gives up after 4000 frames, 1000 seconds of frame time, so a task that never completes
        // fails the test instead of hanging it.
        for (int i = 0; i < 4000 && !handle.IsDone(); ++i) Frame();
        if (!handle.IsDone()) throw std::logic_error("task did not finish");
        // The result is taken for void tasks too, because that is where a failed task's exception
        // comes out, and Code() depends on catching it.
        if constexpr (!std::is_void_v<T>)
            return handle.Result();
        else
            handle.Result();
    }
    template <class T>
    DocumentErrorCode Code(Async::Task<T> task) {
        // Only document errors become a code; any other exception passes through and fails the
        // test.
        try {
            Await(std::move(task));
        } catch (const Backend::DocumentException& e) {
            return e.Code();
        }
        return DocumentErrorCode::Ok;
    }

    // The goal of 5 matches none of the server's goals, so a reply that used the client's number
    // would show at once. The score is JSON rather than an int so that it can go straight from a
    // table of steps into the payload.
    static json Payload(int attempt, int round, json score, const char* name = "Ada") {
        return {{"EventId", kDuel},
                {"Score", std::move(score)},
                {"Username", name},
                {"AvatarId", 2},
                {"AvatarBackgroundId", 1},
                {"Avatar", {{"AvatarPartSelections", {{"Hat", 3}}}}},
                {"Attempt", attempt},
                {"Round", round},
                {"Goal", 5}};
    }
    // The reply of a device's own call, through its session, as the game makes it.
    json Upload(Device& d, const json& payload) {
        const std::string reply = d.backend->Server().Call(d.backend->Client().SessionToken(),
                                                           EventLeaderboards::FunctionName, payload.dump());
        auto data = json::parse(reply);
        // The reply may be an object or a string that itself holds JSON text; the second form
        // needs parsing twice.
        return data.is_string() ? json::parse(data.get<std::string>()) : data;
    }
    // Reads the store directly, past the read rules that clients meet. Going through device `a`
    // works for every player's documents, since all devices share the server folder.
    std::optional<Backend::StoredDocument> ServerGet(const std::string& path) {
        return a.backend->DocumentsServer().Store().Get(*Backend::DocumentPath::Parse(path));
    }
    // Gives -1 both for a missing document and for a Score that is not an integer, which keeps "no
    // document" apart from a real score of 0.
    std::int64_t DocScore(const std::string& path) {
        const auto doc = ServerGet(path);
        return doc ? doc->fields.at("Score").AsInteger().value_or(-1) : -1;
    }

    TestSupport::TempFolder folder;
    Engine::ManualClock clock;
    Async::Scheduler scheduler;
    Async::FrameTime time;
    Device a, b, c;
};

struct AttemptStep {
    const char* what;
    int attempt, round, score;
    std::optional<int> duelAttempt;  // none: no duel in the reply
    int duelRound, goal;
    std::int64_t storedScore;  // in the duel's score document, -1 for none
};

// The steps run in order on one device and each starts from what the last one left: 9 sent on
// opening stores 0, then 30 stores 30, then 20 leaves 30.
TEST_F(DuelMatchesTest, AttemptsOpenKeepAndSkipDuelsWithTheServersGoals) {
    const AttemptStep steps[] = {
        {"no duel was asked for yet", 0, 1, 0, std::nullopt, 0, 0, -1},
        {"a higher attempt opens a duel; points from before it do not count", 1, 1, 9, 1, 1, 65, 0},
        {"the same attempt raises the score", 1, 1, 30, 1, 1, 65, 30},
        {"a lower score never lowers it", 1, 1, 20, 1, 1, 65, 30},
        {"an older attempt gets the current duel back", 0, 1, 50, 1, 1, 65, 30},
        {"a jump opens that attempt; a round past the last is the last", 4, 99, 0, 4, 3, 140, 0},
        {"the older duel is left behind", 3, 1, 10, 4, 3, 140, 0},
        {"a round below 1 is round 1", 5, -2, 0, 5, 1, 65, 0},
        {"the client's goal is not read", 6, 2, 0, 6, 2, 105, 0},
    };
    for (const auto& s : steps) {
        // Moving the clock before each upload makes every expected updatedMs different, so a stale
        // timestamp cannot pass.
        clock.SetUtc(clock.UtcNow() + std::chrono::seconds(7));
        const json reply = Upload(a, Payload(s.attempt, s.round, s.score));
        EXPECT_EQ(reply.at("updatedMs").get<std::int64_t>(), MsOf(clock.UtcNow())) << s.what;
        EXPECT_EQ(reply.at("goals"), json::array({65, 105, 140})) << s.what;
        // Without a duel the reply still carries the time and the goals, checked above, but there
        // is no opponent or score document to look at.
        if (!s.duelAttempt) {
            EXPECT_FALSE(reply.contains("duel")) << s.what;
            continue;
        }
        ASSERT_TRUE(reply.contains("duel")) << s.what;
        const json& duel = reply.at("duel");
        EXPECT_EQ(duel.at("attempt"), *s.duelAttempt) << s.what;
        EXPECT_EQ(duel.at("round"), s.duelRound) << s.what;
        EXPECT_EQ(duel.at("goal"), s.goal) << s.what;
        EXPECT_EQ(reply.at("group"), "duel-" + std::to_string(*s.duelAttempt)) << s.what;
        EXPECT_TRUE(duel.at("opponent").is_object()) << s.what;
        // The path uses the attempt of the duel in the reply, not the one sent. After attempt 3 is
        // sent with score 10, it is attempt 4's document that must still hold 0.
        EXPECT_EQ(DocScore(DuelMatches::ScoreDocPath(kDuel, a.uid, *s.duelAttempt)), s.storedScore) << s.what;
    }
}

TEST_F(DuelMatchesTest, ADuelStartsAtTheServersNowAndItsSkewIsInTheReply) {
    auto skewed = Duels();
    skewed.ClockSkewSeconds = 2.5;
    // Rebuilds the first device with the skew. The shared clock does not move; the server adds 2.5
    // seconds, or 2500 ms, to what it reads there.
    Make(a, "a", skewed);
    const json reply = Upload(a, Payload(1, 1, 0));
    const std::int64_t server = MsOf(clock.UtcNow()) + 2500;
    EXPECT_EQ(reply.at("updatedMs"), server);
    EXPECT_EQ(reply.at("duel").at("duelStartMs"), server);
    EXPECT_FALSE(reply.at("duel").contains("finishedAtMs"));
}

struct ScoreStep {
    json score;
    std::int64_t stored;
    bool finished;
};

// The duel is opened with a separate upload because the score sent with the opening one is not
// counted.
TEST_F(DuelMatchesTest, ScoresStayWithinTheGoalAndTheFinishIsSetOnce) {
    Upload(a, Payload(1, 1, 0));
    const std::string doc = DuelMatches::ScoreDocPath(kDuel, a.uid, 1);
    // In round 1 the goal is 65, so 64 is still open and 500 is cut to 65 and finishes. The later
    // 10 neither lowers the score nor undoes the finish.
    const ScoreStep steps[] = {{0, 0, false},   {40, 40, false}, {64, 64, false},
                               {500, 65, true}, {10, 65, true},  {65, 65, true}};
    std::optional<std::int64_t> finishedAt;
    for (const auto& s : steps) {
        clock.SetUtc(clock.UtcNow() + std::chrono::seconds(30));
        const json duel = Upload(a, Payload(1, 1, s.score)).at("duel");
        EXPECT_EQ(DocScore(doc), s.stored) << s.score;
        EXPECT_EQ(duel.contains("finishedAtMs"), s.finished) << s.score;
        if (!s.finished) continue;
        // Taken at the fourth step, 4 times 30 seconds or 2 minutes after the opening. The steps
        // at 2:30 and 3:00 must still report 2:00.
        if (!finishedAt) finishedAt = MsOf(clock.UtcNow());
        EXPECT_EQ(duel.at("finishedAtMs"), *finishedAt) << "set once, when the goal was reached";
        const auto stored = ServerGet(doc);
        ASSERT_TRUE(stored && stored->fields.count("FinishedAt"));
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(
                      stored->fields.at("FinishedAt").AsTimestamp()->time_since_epoch())
                      .count(),
                  *finishedAt);
    }
    // The document carries the player's profile beside the score, so an opponent can be shown from
    // it.
    const auto stored = ServerGet(doc);
    EXPECT_EQ(*stored->fields.at("Username").AsString(), "Ada");
    EXPECT_TRUE(stored->fields.at("Avatar").AsMap());
    EXPECT_TRUE(stored->fields.at("Updated").AsTimestamp());
}

TEST_F(DuelMatchesTest, AScoreDocumentLeftBehindItsRecordCatchesUpOnTheNextUpload) {
    Upload(a, Payload(1, 1, 0));
    // Reaches the goal, so the finish is on record before the document is set back.
    Upload(a, Payload(1, 1, 65));
    const std::string doc = DuelMatches::ScoreDocPath(kDuel, a.uid, 1);
    // As if the server had stopped between the record and the document.
    a.backend->DocumentsServer().Store().Write(*Backend::DocumentPath::Parse(doc),
                                               Backend::DocumentStore::WriteKind::Set, {{"Score", 20}}, clock.UtcNow());
    // Sends the score the record already holds. A server that wrote the document only when the
    // score rose would leave 20 standing here.
    const json duel = Upload(a, Payload(1, 1, 65)).at("duel");
    EXPECT_EQ(DocScore(doc), 65);
    EXPECT_TRUE(ServerGet(doc)->fields.count("FinishedAt"));
    EXPECT_TRUE(duel.contains("finishedAtMs"));
}

TEST_F(DuelMatchesTest, TwoPlayersOfOneRoundRaceLiveAndOnlyThePairReadsTheirDocuments) {
    // Having a ghost does not stop A from being matched: A goes on racing it, yet still counts as
    // waiting for a later player of round 2.
    const json first = Upload(a, Payload(1, 2, 0));
    EXPECT_EQ(first.at("duel").at("opponent").at("type"), "ghost") << "nobody waited yet";
    const std::int64_t aStart = first.at("duel").at("duelStartMs").get<std::int64_t>();
    Upload(a, Payload(1, 2, 12));

    // Three minutes is within the 600 seconds a player may be waited for.
    clock.SetUtc(clock.UtcNow() + std::chrono::minutes(3));
    const json second = Upload(b, Payload(1, 2, 0, "Bea"));
    const json& live = second.at("duel").at("opponent");
    EXPECT_EQ(live.at("type"), "live");
    EXPECT_EQ(live.at("source"), "player");
    EXPECT_EQ(live.at("uid"), a.uid);
    // The name and avatar come from A's own uploads; B sent the name "Bea".
    EXPECT_EQ(live.at("username"), "Ada");
    EXPECT_EQ(live.at("avatar").at("AvatarPartSelections").at("Hat"), 3);
    // This is A's start, three minutes before B's, so B's game can tell how long A has been
    // racing.
    EXPECT_EQ(live.at("startedAtMs"), aStart);
    const std::string aDoc = live.at("scoreDocPath").get<std::string>();
    EXPECT_EQ(aDoc, DuelMatches::ScoreDocPath(kDuel, a.uid, 1));
    const std::string bDoc = DuelMatches::ScoreDocPath(kDuel, b.uid, 1);

    // The pair reads each other's documents from their own devices; a third player reads neither.
    const auto seen = Await(b.Db().Document(aDoc).GetSnapshotAsync());
    ASSERT_TRUE(seen.Exists);
    EXPECT_EQ(seen.GetInteger("Score"), 12);
    // A may read B's document although A's own reply named a ghost: the pairing grants reading in
    // both directions.
    EXPECT_EQ(Code(a.Db().Document(bDoc).GetSnapshotAsync()), DocumentErrorCode::Ok);
    EXPECT_EQ(Code(a.Db().Document(aDoc).GetSnapshotAsync()), DocumentErrorCode::Ok);
    EXPECT_EQ(Code(c.Db().Document(aDoc).GetSnapshotAsync()), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(Code(c.Db().Document(bDoc).GetSnapshotAsync()), DocumentErrorCode::PermissionDenied);
    // The notes of who may read lie beneath the score document and are closed to the third player
    // as well.
    EXPECT_EQ(Code(c.Db().Collection(aDoc + "/readers").GetSnapshotAsync()), DocumentErrorCode::PermissionDenied);
    // The client follows the document through its collection's live query: the opponent's query
    // shows that duel's document alone, the owner's every duel, a third player's none.
    const std::string aDuels = aDoc.substr(0, aDoc.rfind('/'));
    // Cutting the path at its last slash gives the collection that holds A's duels.
    const auto pairQuery = Await(b.Db().Collection(aDuels).GetSnapshotAsync());
    ASSERT_EQ(pairQuery.Documents.size(), 1u);
    EXPECT_EQ(pairQuery.Documents[0].GetInteger("Score"), 12);
    EXPECT_EQ(Await(a.Db().Collection(aDuels).GetSnapshotAsync()).Documents.size(), 1u);
    // The query shows an outsider an empty list, whereas asking for the single document by path is
    // refused.
    EXPECT_TRUE(Await(c.Db().Collection(aDuels).GetSnapshotAsync()).Documents.empty());

    // A's next score, written by A's process, is what B reads next.
    Upload(a, Payload(1, 2, 40));
    EXPECT_EQ(Await(b.Db().Document(aDoc).GetSnapshotAsync()).GetInteger("Score"), 40);

    // A was taken: the next player of that round races a ghost, and so does one of another round.
    EXPECT_EQ(Upload(c, Payload(1, 2, 0, "Cy")).at("duel").at("opponent").at("type"), "ghost");
    // The call before this one was in round 2, where B had only just started, so B is not offered
    // either: both halves of a pair are taken. Here nobody else is in round 3.
    EXPECT_EQ(Upload(c, Payload(2, 3, 0, "Cy")).at("duel").at("opponent").at("type"), "ghost");
}

TEST_F(DuelMatchesTest, NoLivePairingWithAPlayerWhoStartedTooLongAgoOrFinished) {
    Upload(a, Payload(1, 1, 0));
    // Eleven minutes are 660 seconds, past the limit of 600.
    clock.SetUtc(clock.UtcNow() + std::chrono::minutes(11));
    EXPECT_EQ(Upload(b, Payload(1, 1, 0)).at("duel").at("opponent").at("type"), "ghost") << "A waited too long";
    // B's duel has only just opened, so its age does not rule B out below; only the finish does.
    Upload(b, Payload(1, 1, 65));  // B finishes at once
    EXPECT_EQ(Upload(c, Payload(1, 1, 0)).at("duel").at("opponent").at("type"), "ghost") << "B is done";
}

TEST_F(DuelMatchesTest, GhostsCarryExactlyTheFieldsOfARecordedRun) {
    // The comparison is exact, so a field added to or dropped from a ghost fails it. Pauses are
    // the one optional field and are taken out of the set before comparing.
    const std::set<std::string> ghostKeys = {
        "type", "source",     "username",        "avatarId",          "avatarBackgroundId",
        "id",   "avatarSeed", "ghostDurationMs", "ghostCheckpointsMs"};
    int withBreaks = 0;
    // Each upload needs a higher attempt to open a new duel and draw a new ghost. The round cycles
    // through 2, 3 and 1, so all three goals are covered.
    for (int attempt = 1; attempt <= 40; ++attempt) {
        const json duel = Upload(a, Payload(attempt, 1 + attempt % 3, 0)).at("duel");
        const json& ghost = duel.at("opponent");
        ASSERT_EQ(ghost.at("type"), "ghost");
        std::set<std::string> keys;
        for (const auto& [key, value] : ghost.items()) keys.insert(key);
        if (keys.erase("ghostBreaksMs")) ++withBreaks;
        EXPECT_EQ(keys, ghostKeys) << ghost.dump();
        EXPECT_FALSE(ghost.at("id").get<std::string>().empty());
        const std::int64_t goal = duel.at("goal").get<std::int64_t>();
        const auto duration = ghost.at("ghostDurationMs").get<std::int64_t>();
        // For a goal of 65 the pace gives 520000 ms, so durations from 260000 to 1040000 pass.
        EXPECT_GE(duration, goal * 8000 / 2) << "around the pace of 8 s a point";
        EXPECT_LE(duration, goal * 8000 * 2);
        const auto checkpoints = ghost.at("ghostCheckpointsMs").get<std::vector<std::int64_t>>();
        ASSERT_EQ(checkpoints.size(), 3u);
        // Checkpoints must rise strictly and lie inside the run; equal times fail too.
        EXPECT_TRUE(0 < checkpoints[0] && checkpoints[0] < checkpoints[1] && checkpoints[1] < checkpoints[2] &&
                    checkpoints[2] < duration)
            << ghost.dump();
        if (ghost.contains("ghostBreaksMs")) {
            EXPECT_TRUE(ValidBreaks(ghost.at("ghostBreaksMs").get<std::vector<std::int64_t>>(), duration))
                << ghost.dump();
        }
    }
    EXPECT_GT(withBreaks, 0) << "some runs pause";
    EXPECT_LT(withBreaks, 40) << "most do not";
}

TEST(DuelGhostGenerator, TheSameSeedGivesTheSameRun) {
    DuelGhostGenerator::Pace pace;
    pace.Names = {"Clover", "Hazel"};
    // Covers both ends of the 64-bit seed range. The run must depend on the pace, the seed and the
    // goal alone.
    for (std::uint64_t seed : {0ull, 1ull, 0xffffffffffffffffull}) {
        const auto x = DuelGhostGenerator::Draw(pace, seed, 450);
        const auto y = DuelGhostGenerator::Draw(pace, seed, 450);
        EXPECT_EQ(x.durationMs, y.durationMs);
        EXPECT_EQ(x.checkpointsMs, y.checkpointsMs);
        EXPECT_EQ(x.breaksMs, y.breaksMs);
        EXPECT_EQ(x.avatarSeed, y.avatarSeed);
        EXPECT_EQ(x.username, y.username);
    }
    // A tiny goal still leaves room for whole-millisecond checkpoints and pauses.
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        // A goal of 0 points would give a run of no length by pace alone; the generator is still
        // expected to return at least 10 seconds.
        const auto run = DuelGhostGenerator::Draw(pace, seed, 0);
        EXPECT_GE(run.durationMs, 10000);
        // A run without pauses is valid, but ValidBreaks refuses an empty list.
        if (!run.breaksMs.empty()) {
            EXPECT_TRUE(ValidBreaks(run.breaksMs, run.durationMs)) << seed;
        }
    }
}

TEST_F(DuelMatchesTest, ASimulatedPlayerMovesOnByTheServersClockAndFinishes) {
    // With a share of 1 and nobody waiting, the opponent is a simulated player instead of a ghost.
    Make(a, "a", Duels(1.0));
    const json duel = Upload(a, Payload(1, 1, 0)).at("duel");
    const json& bot = duel.at("opponent");
    ASSERT_EQ(bot.at("type"), "live");
    EXPECT_EQ(bot.at("source"), "bot");
    const std::string doc = bot.at("scoreDocPath").get<std::string>();
    EXPECT_EQ(bot.at("startedAtMs"), duel.at("duelStartMs"));
    EXPECT_EQ(Await(a.Db().Document(doc).GetSnapshotAsync()).GetInteger("Score"), 0) << "its duelist reads it";
    EXPECT_EQ(Code(b.Db().Document(doc).GetSnapshotAsync()), DocumentErrorCode::PermissionDenied);

    // Its time to the goal, from the server's record of it.
    const auto record =
        ServerGet(std::string("event_instances/") + kDuel + "/duelists/" + bot.at("uid").get<std::string>());
    ASSERT_TRUE(record);
    // A simulated player has a duelist record like a real one, and its planned time to the goal is
    // kept there.
    const std::int64_t duration = *record->fields.at("DurationMs").AsInteger();
    // Equals the duel's start, because the frames run since the upload have not moved the clock.
    const auto start = clock.UtcNow();

    clock.SetUtc(start + std::chrono::milliseconds(duration / 2));
    // Runs 24 frames of 0.25 seconds, 6 seconds in all, without an upload, so only the server's
    // scheduled work can have moved the score.
    for (int i = 0; i < 4 * 6; ++i) Frame();  // the server's own refresh
    const std::int64_t middle = DocScore(doc);
    // Half the time towards 65 is 32.5 points; the range leaves room for rounding and an uneven
    // pace.
    EXPECT_GE(middle, 30);
    EXPECT_LE(middle, 33);
    EXPECT_FALSE(ServerGet(doc)->fields.count("FinishedAt"));

    // Past its time, the player's own upload brings it to the finish before the reply.
    clock.SetUtc(start + std::chrono::milliseconds(duration + 1000));
    // One second past the planned end, the player reaches the goal as well. The opponent's finish
    // must be stored as start plus duration, not as the moment this upload noticed it.
    Upload(a, Payload(1, 1, 65));
    EXPECT_EQ(DocScore(doc), 65);
    const auto finished = ServerGet(doc)->fields.at("FinishedAt").AsTimestamp();
    ASSERT_TRUE(finished);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(finished->time_since_epoch()).count(),
              MsOf(start) + duration)
        << "it finished at its own time, before the player";
}

TEST_F(DuelMatchesTest, ClientsWriteNoDuelDocument) {
    Upload(a, Payload(1, 1, 0));
    // A second upload is needed to store 10, since the opening one counts no points.
    Upload(a, Payload(1, 1, 10));
    const std::string mine = DuelMatches::ScoreDocPath(kDuel, a.uid, 1);
    const std::string record = std::string("event_instances/") + kDuel + "/duelists/" + a.uid;
    EXPECT_EQ(Code(a.Db().Document(mine).SetAsync({{"Score", 65}})), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(Code(a.Db().Document(mine).UpdateAsync({{"Score", 65}})), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(Code(a.Db().Document(mine).DeleteAsync()), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(Code(a.Db().Document(record).SetAsync({{"Attempt", 0}})), DocumentErrorCode::PermissionDenied);
    // The duelist record is closed even to the player it belongs to, unlike the score document.
    EXPECT_EQ(Code(a.Db().Document(record).GetSnapshotAsync()), DocumentErrorCode::PermissionDenied);
    // A reader's note is the server's too: nobody gives itself the right to read.
    EXPECT_EQ(Code(b.Db().Document(mine + "/readers/" + b.uid).SetAsync({{"Reader", b.uid}})),
              DocumentErrorCode::PermissionDenied);
    // The refused note has not opened the document to B.
    EXPECT_EQ(Code(b.Db().Document(mine).GetSnapshotAsync()), DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(DocScore(mine), 10);
}

struct RefusedDuel {
    const char* what;
    json payload;
    FunctionsErrorCode code;
};

TEST_F(DuelMatchesTest, BadDuelPayloadsAreRefusedByNameAndLeaveNothing) {
    // One past the largest 32-bit value, 2147483648, worked out in 64 bits so that the addition
    // itself does not overflow.
    const std::int64_t tooBig = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    auto with = [](const char* key, json value) {
        json p = Payload(1, 1, 0);
        // A discarded JSON value stands for "leave this key out". Null cannot serve for that,
        // because a key present with null is a case of its own.
        if (value.is_discarded())
            p.erase(key);
        else
            p[key] = std::move(value);
        return p;
    };
    const RefusedDuel cases[] = {
        {"a negative attempt", with("Attempt", -1), FunctionsErrorCode::InvalidArgument},
        {"an attempt as text", with("Attempt", "1"), FunctionsErrorCode::InvalidArgument},
        {"a fractional attempt", with("Attempt", 1.5), FunctionsErrorCode::InvalidArgument},
        {"an attempt past 32 bits", with("Attempt", tooBig), FunctionsErrorCode::InvalidArgument},
        {"a null attempt", with("Attempt", nullptr), FunctionsErrorCode::InvalidArgument},
        {"no round", with("Round", json(json::value_t::discarded)), FunctionsErrorCode::InvalidArgument},
        {"a round as text", with("Round", "2"), FunctionsErrorCode::InvalidArgument},
        {"a goal as text", with("Goal", "65"), FunctionsErrorCode::InvalidArgument},
        {"a negative score", with("Score", -5), FunctionsErrorCode::InvalidArgument},
        {"a community event", with("EventId", kCommunity), FunctionsErrorCode::InvalidArgument},
        {"an instance never listed", with("EventId", "DuelEventDefault__9"), FunctionsErrorCode::NotFound},
        {"a path for an id", with("EventId", std::string(kDuel) + "/duelists/x"), FunctionsErrorCode::InvalidArgument},
    };
    // Calls the boards directly instead of through the session, so the exception arrives with its
    // code. If nothing is thrown, the code stays empty and the comparison fails.
    for (const auto& refused : cases) {
        std::optional<FunctionsErrorCode> code;
        try {
            a.boards->UpdateEventScore(a.uid, refused.payload);
        } catch (const Backend::FunctionsException& e) {
            code = e.Code();
        }
        EXPECT_EQ(code, refused.code) << refused.what;
    }
    try {
        // The payload is valid, so the empty caller is the only ground for refusal.
        a.boards->UpdateEventScore("", Payload(1, 1, 0));
        ADD_FAILURE() << "a call without a caller";
    } catch (const Backend::FunctionsException& e) {
        EXPECT_EQ(e.Code(), FunctionsErrorCode::Unauthenticated);
    }
    // All the refusals above used the duel instance or a made-up id, and none may have left a
    // duelist record in it.
    EXPECT_TRUE(
        a.backend->DocumentsServer()
            .Store()
            .Query(*Backend::DocumentPath::Parse(std::string("event_instances/") + kDuel + "/duelists"), std::nullopt)
            .empty());
    // Without "Attempt" the community form answers as before.
    EXPECT_FALSE(a.boards->UpdateEventScore(a.uid, with("Attempt", json(json::value_t::discarded))).empty());
}

TEST_F(DuelMatchesTest, AfterTheEndNoDuelOpensAndNoScoreRises) {
    Upload(a, Payload(1, 1, 0));
    Upload(a, Payload(1, 1, 20));
    // The exact end time already counts as over.
    clock.SetUtc(At("2026-01-08T00:00:00Z"));
    // 65 would finish the duel, but the reply only returns it as it stood, with 20 stored and no
    // finish.
    const json same = Upload(a, Payload(1, 1, 65));
    EXPECT_EQ(same.at("duel").at("attempt"), 1);
    EXPECT_FALSE(same.at("duel").contains("finishedAtMs"));
    EXPECT_EQ(DocScore(DuelMatches::ScoreDocPath(kDuel, a.uid, 1)), 20);
    // A higher attempt is still answered without an error; the reply just has no duel, and no
    // score document is created.
    EXPECT_FALSE(Upload(a, Payload(2, 1, 0)).contains("duel"));
    EXPECT_FALSE(ServerGet(DuelMatches::ScoreDocPath(kDuel, a.uid, 2)));
}

TEST(DuelMatchesSettings, TheShippedSettingsMatchTheBuiltInDuelAndBadOnesAreRefused) {
    const auto shipped =
        DuelMatches::ParseSettings(Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Server/DuelMatches.yaml"));
    // Ties the shipped file to the defaults in code, so a change to the goals has to be made in
    // both places.
    EXPECT_EQ(shipped.RoundGoals, DuelMatches::Settings{}.RoundGoals);
    EXPECT_EQ(shipped.DuelEvents, std::vector<std::string>{"DuelEventDefault"});
    EXPECT_FALSE(shipped.Ghosts.Names.empty());
    // Each text breaks one rule. The others carry a ghost name because an empty name list is
    // refused by itself and would hide the rule being tested.
    const char* bad[] = {
        "RoundGoals: []\nGhosts: {Names: [A]}\n",
        "RoundGoals: [65, 0]\nGhosts: {Names: [A]}\n",
        "LiveBotShare: 1.5\nGhosts: {Names: [A]}\n",
        "Ghosts: {SecondsPerPoint: 0, Names: [A]}\n",
        "Ghosts: {Names: []}\n",
        "DuelEvents: []\nGhosts: {Names: [A]}\n",
    };
    for (const char* text : bad)
        EXPECT_THROW(DuelMatches::ParseSettings(Engine::ParseYaml(text, "settings")), Engine::DataError) << text;
}

}  // namespace
