// The duel over the group event doubles (DuelWorld.h).
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "DuelWorld.h"
#include "community/DuelEvent.h"
#include "community/VizadidUrevaMatchMakingView.h"
#include "data/records/DuelEventState.h"
#include "platform/engine/Preferences.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/RewardClaimKeys.h"
#include "support/SettingsStub.h"

namespace {

using namespace CommunityTest;
using Community::DuelEvent;
using Community::DuelOutcome;
using Pebblefen::Rewards::RewardClaimKeys;

// The ghost crosses the line at `start` + `duration`, both in milliseconds. Nothing else about it
// changes, so a test decides such a duel by its clock alone.
Data::DuelInfo GhostDuel(int attempt, int round, std::int64_t start, std::int64_t duration, int goal = 20) {
    Data::DuelInfo d;
    d.attempt = attempt;
    d.round = round;
    d.goal = goal;
    d.duelStartMs = start;
    d.opponent.type = "ghost";
    d.opponent.username = "Wren";
    d.opponent.ghostDurationMs = duration;
    return d;
}

// ---- The record -----------------------------------------------------------------------------------

TEST(DuelEventState, ANewInstanceResetsEveryPerInstanceFieldButKeepsTheBackendsGoals) {
    // Every per-instance field gets a value unlike a new record's before the reset, so one that is
    // left over breaks the comparison at the end. A field added to the record needs a value here
    // as well, or its reset goes unchecked.
    Data::DuelEventState s;
    s.ActiveEventInstance = "DuelEventDefault__1";
    s.Round = 4;
    s.Attempt = 9;
    s.RoundAttempts = 2;
    s.RoundAttemptsRound = 4;
    s.Score = 12;
    s.GroupId = "d1";
    s.Duel = GhostDuel(9, 4, 1, 2);
    s.MyFinishMs = 5;
    s.OpponentFinishMs = 6;
    s.Completed = true;
    s.History.resize(3);
    s.PendingResult = Data::DuelResult{};
    s.Goals = {10, 20};
    s.Tokens = 5;
    s.PersonalRewardsClaimed = 2;
    s.ShowMatchmakingOnMergeOpen = true;
    s.ResetForInstance("DuelEventDefault__2");

    // A new record with only the instance id and the goals filled in: whatever else differs after
    // the reset is a leftover.
    Data::DuelEventState expected;
    expected.ActiveEventInstance = "DuelEventDefault__2";
    expected.Wins = 0;
    expected.Goals = {10, 20};
    EXPECT_EQ(s, expected);
}

// ---- Queries --------------------------------------------------------------------------------------

TEST(DuelEvent, GoalForRoundReadsTheBackendsGoalsFirstAndClampsTheRound) {
    struct Case {
        std::vector<int> goals;
        int round, goal;
    };
    // Without goals from the backend there are 15 rounds, from 65 to 450. With {20, 30, 40} there
    // are three: round 2 reads 30, round 7 is cut to the last and reads 40, and rounds 0 and -3
    // are raised to the first and read 20.
    const std::vector<Case> cases = {
        {{}, 1, 65},           {{}, 15, 450},          {{}, 99, 450},         {{}, 0, 65},
        {{20, 30, 40}, 0, 20}, {{20, 30, 40}, -3, 20}, {{20, 30, 40}, 2, 30}, {{20, 30, 40}, 7, 40},
    };
    for (const auto& c : cases) {
        DuelWorld d;
        d.S().Goals = c.goals;
        EXPECT_EQ(d.duel->GoalForRound(c.round), c.goal) << "round " << c.round << ", " << c.goals.size() << " goals";
        EXPECT_EQ(d.duel->RoundCount(), c.goals.empty() ? 15 : 3);
    }
}

TEST(DuelEvent, OutcomePlaceAndStaleLossFollowTheFinishTimes) {
    struct Case {
        const char* name;
        std::int64_t elapsedMs;  // since the duel's start
        std::optional<std::int64_t> myFinishAfterMs;
        int score;
        DuelOutcome outcome;
        bool first, stale;
    };
    const std::int64_t duration = 100 * kSecond;
    // The ghost needs 100 s. A finish at 99.999 s wins and one at exactly 100 s loses, so a tie
    // goes to the opponent. A loss is stale only while the score is 0; with 3 points it is an
    // ordinary loss. The race stays pending up to the last millisecond before the line, although
    // the player is no longer first by then.
    const std::vector<Case> cases = {
        {"racing, ghost behind", 10 * kSecond, std::nullopt, 250, DuelOutcome::Pending, true, false},
        {"racing, no score yet", 10 * kSecond, std::nullopt, 0, DuelOutcome::Pending, true, false},
        {"one ms before the line", duration - 1, std::nullopt, 0, DuelOutcome::Pending, false, false},
        {"the line passed, no score", duration, std::nullopt, 0, DuelOutcome::Lost, false, true},
        {"the line passed, some score", duration + 5, std::nullopt, 3, DuelOutcome::Lost, false, false},
        {"finished before the line", duration + 5, duration - 1, 300, DuelOutcome::Won, true, false},
        {"finished on the line", duration + 5, duration, 300, DuelOutcome::Lost, false, false},
    };
    for (const auto& c : cases) {
        DuelWorld d;
        // The clock stays where it is and the start is moved back instead, so `elapsedMs` is
        // exactly the time since the start.
        const std::int64_t start = Ms(d.w.time.now) - c.elapsedMs;
        d.S().ActiveEventInstance = kDuel;
        d.S().Duel = GhostDuel(1, 1, start, duration, 300);
        d.S().Score = c.score;
        if (c.myFinishAfterMs) d.S().MyFinishMs = start + *c.myFinishAfterMs;
        EXPECT_EQ(d.duel->Outcome(), c.outcome) << c.name;
        EXPECT_EQ(d.duel->IsPlayerFirst(), c.first) << c.name;
        EXPECT_EQ(d.duel->IsStaleLoss(), c.stale) << c.name;
    }
}

TEST(DuelEvent, APendingResultDecidesThePlace) {
    DuelWorld d;
    d.S().ActiveEventInstance = kDuel;
    // The duel has just begun and the player stands at the goal of 20, so score and time both
    // speak for the player. Only the stored result says otherwise, and it has to win.
    d.S().Duel = GhostDuel(1, 1, Ms(d.w.time.now), 100 * kSecond);
    d.S().Score = 20;
    d.S().PendingResult = Data::DuelResult{};
    d.S().PendingResult->Won = false;
    EXPECT_FALSE(d.duel->IsPlayerFirst());
}

TEST(DuelEvent, TheForceSwitchIsStoredAtOnceAndOpensTheDuelOnlyInADevelopmentBuild) {
    DuelWorld world;
    // The world begins with the trigger task done, which would unlock the duel whatever the switch
    // says.
    world.w.tasks->record.CompletedTasksHash.clear();
    EXPECT_FALSE(world.duel->IsUnlocked()) << "the trigger task is not done";
    world.duel->DebugToggleForceEnabled();
    EXPECT_TRUE(world.duel->ForceEnabled());
    // A second Preferences object reads the file anew, so the value must have reached the disk and
    // not just the duel's own copy.
    EXPECT_EQ(Engine::Preferences(world.preferencesFile).GetInt(DuelEvent::ForceEnabledKey), 1) << "written at once";
    // Holds in both kinds of build: the switch is stored in each, but it opens the duel only where
    // HonoursForceEnabled is true.
    EXPECT_EQ(world.duel->IsUnlocked(), DuelEvent::HonoursForceEnabled());
#ifndef PF_DEVELOPMENT_BUILD
    EXPECT_FALSE(DuelEvent::HonoursForceEnabled()) << "a release build ignores the switch";
#endif
    world.duel->DebugToggleForceEnabled();
    EXPECT_FALSE(world.duel->ForceEnabled());
    EXPECT_EQ(Engine::Preferences(world.preferencesFile).GetInt(DuelEvent::ForceEnabledKey), 0);
    EXPECT_FALSE(world.duel->IsUnlocked());
}

TEST(DuelEvent, TheDebugCommandsAddScoreFinishTheDuelAndForgetTheInstance) {
    DuelWorld world;
    world.Racing();
    ASSERT_TRUE(world.duel->HasActiveDuel());
    // The goals the backend sends begin with 20, so 1 + 10 = 11 stays below the line and the race
    // goes on.
    world.duel->DebugAddScore(1);
    world.duel->DebugAddScore(10);
    EXPECT_EQ(world.S().Score, 11);
    world.duel->DebugFinishDuel();
    EXPECT_EQ(world.S().Score, world.duel->Goal()) << "the score reaches the goal";
    // Lets the final upload and its reply finish first, so the reset clears a settled duel and no
    // late reply can bring it back.
    world.w.Run(2.0);
    world.duel->DebugResetEvent();
    EXPECT_FALSE(world.S().Duel.has_value());
    EXPECT_EQ(world.S().Score, 0);
    EXPECT_FALSE(world.S().PendingResult.has_value());
}

TEST(DuelEvent, ScoreDocPathsMustNameADocumentOfPlainSegments) {
    struct Case {
        const char* path;
        bool valid;
    };
    // A document has an even number of segments: "duels/i1/scores/u2" has four, while
    // "duels/i1/scores" has three and names a collection. Empty segments and ".." are refused
    // anywhere, and a leading slash counts as an empty first segment.
    for (const auto& c : std::vector<Case>{{"duels/i1/scores/u2", true},
                                           {"duels/i1/scores", false},
                                           {"", false},
                                           {"duels//scores/u2", false},
                                           {"duels/../users/u2", false},
                                           {"duels/i1/scores/..", false},
                                           {"/duels/u2", false}})
        EXPECT_EQ(DuelEvent::IsValidScoreDocPath(c.path), c.valid) << c.path;
}

// ---- Replies --------------------------------------------------------------------------------------

TEST(DuelEvent, ApplyResponseTakesNewDuelsKeepsTheSameOneAndSkipsPastABackendAhead) {
    struct Case {
        const char* name;
        bool reply, withDuel;
        int replyAttempt;
        const char* group;
        bool ahead;
        int attempt, roundAttempts;
        bool duel;
        bool goals;
    };
    // The record before: attempt 3 sent, duel 3 of group "d1" known, one attempt of round 2.
    const std::vector<Case> cases = {
        {"no reply", false, false, 0, "d1", false, 3, 1, true, false},
        {"no duel", true, false, 0, "d1", false, 3, 1, true, false},
        {"backend ahead", true, true, 7, "d1", true, 7, 1, true, true},
        {"same duel", true, true, 3, "d1", false, 3, 1, true, true},
        {"same attempt, new group", true, true, 3, "d9", false, 3, 2, true, true},
        {"new duel", true, true, 2, "d1", false, 3, 2, true, true},
    };
    // The call passes 3 as the attempt that was sent. A reply with attempt 7 is ahead: Attempt
    // jumps to 7 and true is returned, while duel 3 stays. Otherwise a duel is new when its
    // attempt or its group differs from the known one, and only a new one raises RoundAttempts
    // from 1 to 2. Attempt 3 in group "d1" is the same duel, in "d9" a new one.
    for (const auto& c : cases) {
        DuelWorld d;
        d.S().ActiveEventInstance = kDuel;
        d.S().Attempt = 3;
        d.S().Round = 2;
        d.S().GroupId = "d1";
        d.S().RoundAttempts = 1;
        d.S().RoundAttemptsRound = 2;
        d.S().Duel = GhostDuel(3, 2, Ms(d.w.time.now), 100 * kSecond);
        std::optional<DuelEvent::DuelScoreResponse> response;
        if (c.reply) {
            response.emplace();
            response->group = c.group;
            response->goals = {11, 22};
            // The reply's duel lasts 50 s against the known 100 s, so the two are not equal even
            // when attempt and group agree.
            if (c.withDuel) response->duel = GhostDuel(c.replyAttempt, 2, Ms(d.w.time.now), 50 * kSecond);
        }
        EXPECT_EQ(d.duel->ApplyResponse(response, Ms(d.w.time.now), 3), c.ahead) << c.name;
        EXPECT_EQ(d.S().Attempt, c.attempt) << c.name;
        EXPECT_EQ(d.S().RoundAttempts, c.roundAttempts) << c.name;
        EXPECT_EQ(d.S().Duel.has_value(), c.duel) << c.name;
        // The goals are taken from a reply that carries a duel, also when the backend is ahead,
        // and left alone otherwise.
        EXPECT_EQ(d.S().Goals == std::vector<int>({11, 22}), c.goals) << c.name;
        if (c.withDuel && !c.ahead) {
            EXPECT_EQ(d.S().Duel->attempt, c.replyAttempt) << c.name;
            EXPECT_EQ(d.S().GroupId, c.group) << c.name;
        }
        // The known duel keeps its attempt 3 although Attempt is now 7. The caller is expected to
        // ask again with the next number.
        if (c.ahead) {
            EXPECT_EQ(d.S().Duel->attempt, 3) << c.name << ": nothing else of the reply is applied";
        }
    }
}

TEST(DuelEvent, TheClockOffsetIsTheBackendTimeAgainstTheMiddleOfTheRoundTrip) {
    DuelWorld d;
    d.S().ActiveEventInstance = kDuel;
    DuelEvent::DuelScoreResponse r;
    r.duel = GhostDuel(1, 1, 0, 100);
    r.updatedMs = Ms(d.w.time.now) + 5000;
    // Sent 2000 ms ago and answered now, the middle of the trip is 1000 ms ago. The backend's
    // stamp is 5000 ms ahead of now, so the offset is 5000 + 1000 = 6000.
    d.duel->ApplyResponse(r, Ms(d.w.time.now) - 2000, 1);
    EXPECT_EQ(d.duel->ClockOffsetMs(), 6000);
    EXPECT_EQ(d.duel->ServerNowMs(), Ms(d.w.time.now) + 6000);
}

// ---- Requesting and scoring ---------------------------------------------------------------------

TEST(DuelEvent, StartingRequestsTheNextAttemptAndTheBackendsReplyOpensTheDuel) {
    DuelWorld d;
    d.Start();
    ASSERT_EQ(d.S().ActiveEventInstance, kDuel);
    EXPECT_TRUE(d.duel->IsReadyToStart());
    d.duel->StartDuel();
    // The request is under way when StartDuel returns; the reply comes only with the frames run
    // below.
    EXPECT_TRUE(d.duel->IsStarting());
    d.w.Run(1.0);
    ASSERT_EQ(d.backend.payloads.size(), 1u);
    const auto& p = d.backend.payloads[0];
    EXPECT_EQ(d.backend.names[0], "updateEventScore");
    EXPECT_EQ(p.at("EventId"), kDuel);
    EXPECT_EQ(p.at("Attempt"), 1);
    EXPECT_EQ(p.at("Score"), 0);
    EXPECT_EQ(p.at("Round"), 1);
    // No goals are known at the first request, so it carries the built-in 65. The reply then
    // brings {20, 30, 40}, which count from there on.
    EXPECT_EQ(p.at("Goal"), 65);
    EXPECT_EQ(p.at("Username"), "Mira");
    EXPECT_FALSE(d.duel->IsStarting());
    ASSERT_TRUE(d.duel->HasActiveDuel());
    EXPECT_EQ(d.S().Duel->opponent.username, "Wren");
    EXPECT_EQ(d.S().Goals, std::vector<int>({20, 30, 40}));
    EXPECT_EQ(d.S().RoundAttempts, 1);
    EXPECT_TRUE(d.duel->GhostAvatar().has_value());
    // One entry: the event became active once, and opening a duel does not announce it again.
    EXPECT_EQ(d.w.activity, std::vector<bool>({true}));
}

TEST(DuelEvent, ABackendAheadIsSkippedWithOneMoreRequest) {
    DuelWorld d;
    d.Start();
    int calls = 0;
    d.backend.answer = [&](const nlohmann::json& payload) {
        // The first request finds the backend on attempt 5; the next is answered as usual.
        if (++calls == 1) return nlohmann::json{{"group", "d1"}, {"duel", d.backend.Ghost(5, 1, 20)}};
        return d.backend.Default(payload);
    };
    // The first request asks for attempt 1 and learns that the backend is on 5. That number is
    // taken over without its duel, and the second request asks for 5 + 1 = 6.
    d.duel->StartDuel();
    d.w.Run(2.0);
    ASSERT_EQ(d.backend.payloads.size(), 2u);
    EXPECT_EQ(d.backend.payloads[1].at("Attempt"), 6);
    ASSERT_TRUE(d.S().Duel);
    EXPECT_EQ(d.S().Duel->attempt, 6);
    EXPECT_EQ(d.S().Attempt, 6);
}

TEST(DuelEvent, AFailedRequestLeavesTheAttemptRaisedAndTheStartOffered) {
    DuelWorld d;
    d.Start();
    d.backend.failures = 1;
    d.duel->StartDuel();
    d.w.Run(1.0);
    // The attempt is raised before the request is sent and not lowered when it fails. The next try
    // therefore sends 2, and a number is not used twice even if the backend did handle the failed
    // request.
    EXPECT_EQ(d.S().Attempt, 1);
    EXPECT_FALSE(d.S().Duel);
    EXPECT_TRUE(d.duel->IsReadyToStart());
    EXPECT_TRUE(d.duel->LastError());
    d.duel->StartDuel();
    d.w.Run(1.0);
    EXPECT_EQ(d.backend.payloads.back().at("Attempt"), 2);
    EXPECT_TRUE(d.duel->HasActiveDuel());
    // The error lasts until a request succeeds, so a view can show it next to the offered start.
    EXPECT_FALSE(d.duel->LastError());
}

TEST(DuelEvent, ScoreGuardsCountOnlyGainsOfARunningDuelUpToItsGoal) {
    struct Case {
        const char* name;
        bool duel, finished;
        int before, amount, after;
    };
    // A gain must be at least 1, the duel must exist and must not be finished. 18 + 50 is cut to
    // the goal of 20.
    const std::vector<Case> cases = {
        {"no duel", false, false, 0, 5, 0},         {"a gain below 1", true, false, 4, 0, 4},
        {"a negative gain", true, false, 4, -3, 4}, {"after the finish", true, true, 20, 5, 20},
        {"a plain gain", true, false, 4, 5, 9},     {"cut at the goal", true, false, 18, 50, 20},
    };
    for (const auto& c : cases) {
        DuelWorld d;
        d.S().ActiveEventInstance = kDuel;
        if (c.duel) d.S().Duel = GhostDuel(1, 1, Ms(d.w.time.now), 100 * kSecond, 20);
        if (c.finished) d.S().MyFinishMs = Ms(d.w.time.now);
        d.S().Score = c.before;
        d.duel->IncrementEventScore(c.amount);
        EXPECT_EQ(d.S().Score, c.after) << c.name;
        // No frame has run, so the upload's request must start inside IncrementEventScore. It is
        // sent exactly when the score has changed.
        EXPECT_EQ(d.backend.payloads.empty(), c.before == c.after) << c.name << ": an upload only for a gain";
    }
}

TEST(DuelEvent, DuelPointsFromTheWalletSignalCountAndUploadOneAtATimeInOrder) {
    DuelWorld d;
    d.Racing();
    ASSERT_TRUE(d.duel->HasActiveDuel());
    // Set after Racing, so the start request is answered at the usual speed and only the score
    // uploads are slow enough to overlap.
    d.backend.delay = 1.0;
    Pebblefen::Rewards::CurrencyTracker::CurrencySignal gain;
    gain.Type = Data::CurrencyType::DuelPoints;
    gain.Amount = 4.7f;
    d.w.rewards.bus->Fire(gain);
    d.w.rewards.bus->Fire(gain);
    gain.Type = Data::CurrencyType::Coins;
    d.w.rewards.bus->Fire(gain);
    // The fraction is dropped from each gain and not from the sum: 4 + 4 = 8, where 4.7 + 4.7
    // would have given 9. The coins do not count.
    EXPECT_EQ(d.S().Score, 8);
    d.w.Run(0.5);
    EXPECT_EQ(d.backend.payloads.size(), 2u) << "the second upload waits for the first";
    d.w.Run(3.0);
    ASSERT_EQ(d.backend.payloads.size(), 3u);
    // Payload 0 is the start request. Each upload carries the score as it stood at its own gain,
    // so the first still sends 4 although the record already says 8.
    EXPECT_EQ(d.backend.payloads[1].at("Score"), 4);
    EXPECT_EQ(d.backend.payloads[2].at("Score"), 8);
}

// ---- Deciding and claiming ----------------------------------------------------------------------

TEST(DuelEvent, AWonGhostDuelIsDecidedClaimedOnceAndMovesToTheNextRound) {
    DuelWorld d;
    d.Racing();
    // 20 is the whole goal of round 1, so a single gain finishes the duel. The result is there
    // once the upload has been answered.
    d.duel->IncrementEventScore(20);
    d.w.Run(1.0);
    ASSERT_TRUE(d.S().MyFinishMs);
    ASSERT_TRUE(d.S().PendingResult);
    EXPECT_TRUE(d.S().PendingResult->Won);
    EXPECT_EQ(d.S().PendingResult->OpponentName, "Wren");
    EXPECT_EQ(d.S().History.size(), 1u);
    EXPECT_EQ(d.duel->TotalWins(), 1);

    const long long energy = d.Energy();
    int closed = 0;
    d.duel->ClaimResult([&] { ++closed; });
    d.w.Run(1.0);
    // The claim key is made of the instance and the attempt, so a duel has one ledger row however
    // often it is claimed.
    const auto key = RewardClaimKeys::Duel(kDuel, 1);
    EXPECT_EQ(d.Rows(key), 1);
    EXPECT_EQ(d.Energy() - energy, 10) << "round 1's first prize";
    EXPECT_EQ(d.S().Tokens, 1);
    EXPECT_EQ(d.S().Round, 2);
    EXPECT_FALSE(d.S().Duel);
    EXPECT_TRUE(d.duel->IsReadyToStart());
    // The result was removed by the first claim, so this call adds neither a row nor a token.
    d.duel->ClaimResult([&] { ++closed; });
    EXPECT_EQ(d.Rows(key), 1) << "a second claim finds no pending result";
    EXPECT_EQ(d.S().Tokens, 1);
}

TEST(DuelEvent, ALostDuelPaysTheSecondPrizeAndPlaysTheRoundAgain) {
    DuelWorld d;
    d.Racing();
    // The clock passes the ghost's line by 1 ms before the player scores, so the player's finish
    // comes too late though the goal is reached.
    d.w.time.now += std::chrono::milliseconds(d.backend.ghostDurationMs + 1);
    d.duel->IncrementEventScore(20);
    d.w.Run(1.0);
    ASSERT_TRUE(d.S().PendingResult);
    EXPECT_FALSE(d.S().PendingResult->Won);
    const long long energy = d.Energy();
    d.duel->ClaimResult();
    d.w.Run(1.0);
    EXPECT_EQ(d.Energy() - energy, 5);
    // The round goes up only after a win. The token is given for a loss as well, so the personal
    // chests still come closer.
    EXPECT_EQ(d.S().Round, 1);
    EXPECT_EQ(d.S().Tokens, 1);
}

TEST(DuelEvent, WinningTheLastRoundCompletesTheInstance) {
    DuelWorld d;
    // One goal means one round, which makes the first duel the last. It must be set before Racing,
    // where the reply brings the goals into the record.
    d.backend.goals = {20};
    d.Racing();
    d.duel->IncrementEventScore(20);
    d.w.Run(1.0);
    d.duel->ClaimResult();
    d.w.Run(1.0);
    // A completed instance offers no further start, in contrast to an ordinary win, which leads to
    // the next round.
    EXPECT_TRUE(d.S().Completed);
    EXPECT_FALSE(d.duel->IsReadyToStart());
    EXPECT_FALSE(d.duel->HasActiveDuel());
}

TEST(DuelEvent, AClaimWithoutTheViewOpensTheRowForTheFlight) {
    DuelWorld d;
    d.Racing();
    d.duel->IncrementEventScore(20);
    d.w.Run(1.0);
    std::optional<std::string> flown;
    d.duel->ClaimResultWithoutView([&](const std::string& row, const Pebblefen::Rewards::RewardSet& set) {
        flown = row;
        EXPECT_EQ(set.Title, "1st Prize!");
    });
    // No frame has run since the claim, so the callback came inside the call. The row is still
    // pending in the ledger: the flight has to land before it is settled.
    ASSERT_TRUE(flown);
    EXPECT_TRUE(d.w.rewards.Ledger().IsPending(*flown));
    EXPECT_EQ(d.S().Tokens, 1);
}

TEST(DuelEvent, PersonalChestsOpenInOrderOnceTheirTokensAreThere) {
    DuelWorld d;
    d.S().ActiveEventInstance = kDuel;
    struct Step {
        int tokens, chest;
        int next;          // NextClaimablePersonalReward before the claim
        int claimedAfter;  // PersonalRewardsClaimed after it
        bool granted;
    };
    // The thresholds are totals, not a price per chest: the first opens at 3 tokens and the second
    // at 6, so 3 tokens do not open the second once the first is taken. Only the next unclaimed
    // chest can be opened, which is why chest 1 is refused in the second step.
    const std::vector<Step> steps = {
        {2, 0, -1, 0, false},  // too few tokens
        {3, 1, 0, 0, false},   // out of order
        {3, 0, 0, 1, true},    // the first chest
        {3, 1, -1, 1, false},  // the second needs 6
        {6, 1, 1, 2, true},
    };
    for (const auto& s : steps) {
        d.S().Tokens = s.tokens;
        EXPECT_EQ(d.duel->NextClaimablePersonalReward(), s.next);
        const auto key = RewardClaimKeys::PersonalTier(kDuel, s.chest);
        // All steps share one world, so the rows are compared before and after each claim.
        const int rows = d.Rows(key);
        int closed = 0;
        d.duel->ClaimPersonalReward(s.chest, [&] { ++closed; });
        d.w.Run(0.5);
        EXPECT_EQ(d.S().PersonalRewardsClaimed, s.claimedAfter);
        EXPECT_EQ(d.Rows(key) - rows, s.granted ? 1 : 0) << "chest " << s.chest << " at " << s.tokens << " tokens";
        // A refused claim must run the callback too, or whoever waits for it to close would wait
        // on.
        EXPECT_EQ(closed, 1) << "the close callback runs either way";
    }
    EXPECT_EQ(d.Rows(RewardClaimKeys::PersonalTier(kDuel, 0)), 1);
    EXPECT_EQ(d.Rows(RewardClaimKeys::PersonalTier(kDuel, 1)), 1);
    EXPECT_EQ(d.duel->PersonalRewardTokens(), std::vector<int>({3, 6, 10, 15}));
}

TEST(DuelEvent, AnInstanceEndingWithADecidedUnclaimedResultPaysItOnce) {
    for (bool replaced : {false, true}) {
        DuelWorld d;
        d.Racing();
        d.duel->IncrementEventScore(20);
        d.w.Run(1.0);
        ASSERT_TRUE(d.S().PendingResult);
        const long long energy = d.Energy();
        // The instance goes away in two ways: another takes its place, or none is left. Both have
        // to pay the open result.
        d.duel->records = replaced ? std::vector{Instance("DuelEventDefault__2")}
                                   : std::vector<Pebblefen::Events::ActiveEventRecord>{};
        d.duel->Refresh();
        d.w.Run(1.0);
        // Looked up under the old instance's id, since the payment belongs to the duel that was
        // won there and not to the new instance.
        EXPECT_EQ(d.Rows(RewardClaimKeys::Duel(kDuel, 1)), 1) << (replaced ? "replaced" : "ended");
        EXPECT_EQ(d.Energy() - energy, 10);
        EXPECT_FALSE(d.S().PendingResult);
        // The result is cleared once it has been paid, so a second refresh finds nothing to pay.
        d.duel->Refresh();
        d.w.Run(1.0);
        EXPECT_EQ(d.Rows(RewardClaimKeys::Duel(kDuel, 1)), 1);
        EXPECT_EQ(d.S().ActiveEventInstance.has_value(), replaced);
    }
}

TEST(DuelEvent, AStaleLossIsReplacedAfterAResumeWhenTheSettingIsOn) {
    for (bool rematch : {false, true}) {
        DuelWorld d;
        d.settings.values["DuelRematchStaleLoss"] = rematch;
        d.Racing();
        // The ghost crosses the line while the player's score is still 0, which is what makes the
        // loss stale.
        d.w.time.now += std::chrono::milliseconds(d.backend.ghostDurationMs + 1);
        ASSERT_TRUE(d.duel->IsStaleLoss());
        // False means the game has resumed; this is the moment at which a stale loss is looked
        // for.
        d.duel->OnApplicationPaused(false);
        d.w.Run(2.0);
        // With the setting on, a second attempt is requested and the lost duel leaves no result,
        // token or history entry. With it off the first duel simply stays.
        EXPECT_EQ(d.S().Attempt, rematch ? 2 : 1);
        EXPECT_EQ(d.S().ShowMatchmakingOnMergeOpen, rematch);
        EXPECT_FALSE(d.S().PendingResult) << "a rematch pays nothing";
        EXPECT_EQ(d.S().Tokens, 0);
        EXPECT_EQ(d.S().History.size(), 0u);
        // The flag is used up by the first opening, so later openings do not show the opponent
        // again.
        d.duel->OnMergeAreaOpened();
        EXPECT_FALSE(d.S().ShowMatchmakingOnMergeOpen) << "the board's opening shows the new opponent once";
    }
}

// ---- A live opponent ----------------------------------------------------------------------------

nlohmann::json LiveDuel(int attempt, std::int64_t start, const std::string& path) {
    // `finishedAtMs` is left out, so the duel is still running; a test adds it to the reply once
    // the sent score reaches the goal.
    return {{"round", 1},
            {"goal", 20},
            {"attempt", attempt},
            {"duelStartMs", start},
            {"opponent",
             {{"type", "live"}, {"username", "Tam"}, {"uid", "u2"}, {"scoreDocPath", path}, {"startedAtMs", start}}}};
}

TEST(DuelEvent, ALiveOpponentsDocumentIsFollowedAndItsFinishDecides) {
    DuelWorld d;
    const std::string path = "duels/DuelEventDefault__1/scores/u2";
    d.backend.answer = [&](const nlohmann::json& payload) {
        auto duel = LiveDuel(payload.at("Attempt").get<int>(), Ms(kStart), path);
        // Stands for the backend's confirmation of the player's finish, stamped with the test's
        // clock at the time of the reply.
        if (payload.at("Score").get<int>() >= 20) duel["finishedAtMs"] = Ms(d.w.time.now);
        return nlohmann::json{{"group", "d1"}, {"duel", duel}};
    };
    d.Racing();
    ASSERT_TRUE(d.duel->IsListening());
    EXPECT_EQ(d.duel->ListenedPath(), path);
    // The listener runs inside Write, so score and name can be checked without a frame. The name
    // in the document replaces the "Tam" of the reply.
    d.w.documents.Write(path, {{"Score", 7}, {"Username", "Tammy"}});
    EXPECT_EQ(d.duel->DisplayedOpponentScore(), 7);
    EXPECT_EQ(d.duel->OpponentName(), "Tammy");
    const auto finished = Backend::DocumentValue::Timestamp(std::chrono::milliseconds(Ms(d.w.time.now)));
    // A score at the goal together with the update time gives the opponent's finish time.
    d.w.documents.Write(path, {{"Score", 20}, {"Updated", Backend::DocumentValue(finished)}});
    ASSERT_TRUE(d.S().OpponentFinishMs);
    EXPECT_EQ(d.duel->Outcome(), DuelOutcome::Lost) << "the opponent is over the line first";
    // The outcome is already lost, but the result is stored only after the player's own finish, 5
    // s later, so the race can be run to its end.
    EXPECT_FALSE(d.S().PendingResult) << "no result before the player reaches the goal";
    d.w.time.now += 5s;
    d.duel->IncrementEventScore(20);
    d.w.Run(1.0);
    ASSERT_TRUE(d.S().PendingResult);
    EXPECT_FALSE(d.S().PendingResult->Won);
}

TEST(DuelEvent, ALiveOpponentWithoutADocumentOrWithABadPathLosesToAFinishedPlayer) {
    // The first path is well formed but no document lies there; the second contains ".." and is
    // never listened to. Either way the opponent has no finish time.
    for (const std::string path : {"duels/DuelEventDefault__1/scores/u2", "duels/../users/u2"}) {
        DuelWorld d;
        d.backend.answer = [&](const nlohmann::json& payload) {
            auto duel = LiveDuel(payload.at("Attempt").get<int>(), Ms(kStart), path);
            if (payload.at("Score").get<int>() >= 20) duel["finishedAtMs"] = Ms(d.w.time.now);
            return nlohmann::json{{"group", "d1"}, {"duel", duel}};
        };
        d.Racing();
        EXPECT_EQ(d.duel->IsListening(), path.find("..") == std::string::npos) << path;
        d.duel->IncrementEventScore(20);
        d.w.Run(1.0);
        ASSERT_TRUE(d.S().PendingResult) << path;
        EXPECT_TRUE(d.S().PendingResult->Won) << path;
        // -1 marks an opponent without a finish time, which cannot be mistaken for a duration.
        EXPECT_EQ(d.S().PendingResult->OpponentTimeMs, -1) << path;
    }
}

// ---- The windows ------------------------------------------------------------------------------

class Nameless final : public Pebblefen::Rewards::ISocialUserProvider {
public:
    // An empty user has no name, which brings the view to its fallback "You".
    Data::SocialUser User() const override { return {}; }
    std::string Avatar(int) const override { return {}; }
    std::string AvatarBackground(int) const override { return {}; }
    Di::Subscription OnUserUpdated(std::function<void(const Data::SocialUser&)>) override { return {}; }
};

TEST(DuelWindows, APlayerWithoutAnyNameIsShownAsYou) {
    DuelWorld d;
    EXPECT_EQ(Community::VizadidUrevaMatchMakingView::PlayerNameOf(*d.duel), "Mira");
    Nameless nameless;
    // Replaced after the duel was built: the services are shared, so the name is read from the
    // provider in place at the time of the call.
    d.w.services->users = Unowned<Pebblefen::Rewards::ISocialUserProvider>(nameless);
    EXPECT_EQ(Community::VizadidUrevaMatchMakingView::PlayerNameOf(*d.duel), "You");
}

TEST(DuelWindows, TheButtonOpensNothingWithoutAnInstance) {
    DuelWorld d;
    // The world is not started, so the record names no instance. Neither call may show a window or
    // send a request.
    d.duel->ShowView();
    d.duel->StartDuelWithMatchmaking();
    EXPECT_TRUE(d.w.shown.empty());
    EXPECT_TRUE(d.backend.payloads.empty());
}

}  // namespace
