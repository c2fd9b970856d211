/*
 * Runs the event schedule inside a ScheduleWorld, which supplies the backend feed, the clock, the
 * task scheduler, the signal bus and the saved state. A test scripts the feed, runs a query to its
 * end and compares the record ids it gets; the feed's list of calls then tells whether the query
 * fetched or was answered from the cache. Synchronous lookups of active events read what the last
 * refresh cached, so a query has to run before them. The later tests build a second schedule
 * around a scripted grand-opening mode and check how local and feed records merge.
 */
#include "events/EventSchedule.h"

#include <gtest/gtest.h>

#include "events/ScheduleWorld.h"

namespace EventsTest {
namespace {

using namespace Pebblefen;
using Events::EventConfig;
using Events::EventSchedule;

// Registered configs: two community classes under one base, a duel, and an achievement event
// chain A -> B -> C (each the bonus of the one before).
class Schedule : public ::testing::Test {
protected:
    // Lookups go by CachedName, so the names are set before the configs are registered. B and C
    // can be reached only through the BonusEventConfig links: GetConfig finds neither until a
    // resolve steps onto it. The schedule hands back the registered pointers, which lets tests
    // compare results with the addresses of these members.
    Schedule() {
        community.CachedName = "CommunityEventDefault";
        pvp.CachedName = "PvpCommunityEventDefault";
        duel.CachedName = "DuelEventDefault";
        a.CachedName = "A";
        b.CachedName = "B";
        c.CachedName = "C";
        a.BonusEventConfig = &b;
        b.BonusEventConfig = &c;
        s().RegisterEventConfig(&community);
        s().RegisterEventConfig(&pvp);
        s().RegisterEventConfig(&duel);
        s().RegisterEventConfig(&a);
    }
    EventSchedule& s() { return w.schedule; }
    // Keeps order and duplicates, so an expected list checks the order of the records as well as
    // their presence.
    std::vector<std::string> Ids(const std::vector<ActiveEventRecord>& records) {
        std::vector<std::string> ids;
        for (const auto& r : records) ids.push_back(r.Id);
        return ids;
    }
    // T filters the result and has no influence on the refresh. That is why tests that merely need
    // a filled cache call this with DuelEventData, whatever their feed holds.
    template <class T>
    std::vector<std::string> Active() {
        return Ids(w.Await(s().GetActiveEvents<T>()));
    }
    // Asks for EventDataBase, the class of a, b and c, so the bonus chain resolves at each of its
    // steps.
    std::vector<Events::ResolvedScheduledEvent<Data::EventDataBase>> Resolved() {
        return w.Await(s().GetActiveResolvedEvents<Data::EventDataBase>());
    }

    ScheduleWorld w;
    Data::CommunityEventData community;
    Data::PvpCommunityEventData pvp;
    Data::DuelEventData duel;
    Data::EventDataBase a, b, c;
};

// ---- The feed's age -------------------------------------------------------------------------

struct Staleness {
    const char* legend;
    std::chrono::milliseconds after;  // time since the last refresh
    // Calls InvalidateCache after the clock has moved, just before the second query.
    bool invalidate;
    int calls;  // backend calls in all, the first refresh included
};

// Every row gets its own fixture and thus its own world, so the call count starts from zero each
// time.
class FeedStaleness : public Schedule, public ::testing::WithParamInterface<Staleness> {};

// The first query has to fetch because nothing is cached yet. The ASSERT pins that at one call, so
// p.calls is counted from a known base.
TEST_P(FeedStaleness, TheSecondQueryCallsTheBackendOnlyWhenTheCacheIsStale) {
    const auto& p = GetParam();
    w.feed.Set({Record("DuelEventDefault__1")});
    Active<Data::DuelEventData>();
    ASSERT_EQ(w.feed.names.size(), 1u);
    w.Advance(p.after);
    if (p.invalidate) s().InvalidateCache();
    // The feed is unchanged, so the ids are the same whether they come from the cache or from a
    // new fetch. The call count below is what tells the two apart.
    EXPECT_EQ(Active<Data::DuelEventData>(), std::vector<std::string>{"DuelEventDefault__1"});
    EXPECT_EQ(static_cast<int>(w.feed.names.size()), p.calls) << p.legend;
}

// The middle rows fix the boundary: an age of 60 s is not over the limit, 60.001 s is. The last
// row is 3 s old, far inside the limit, so its second call can come only from the invalidation.
INSTANTIATE_TEST_SUITE_P(Table, FeedStaleness,
                         ::testing::Values(Staleness{"at once: fresh", 0ms, false, 1},
                                           Staleness{"59 s: fresh", 59s, false, 1},
                                           Staleness{"exactly 60 s: still fresh (strict)", 60s, false, 1},
                                           Staleness{"60 s and a moment: stale", 60s + 1ms, false, 2},
                                           Staleness{"an hour: stale", 1h, false, 2},
                                           Staleness{"invalidated seconds later: fetched", 3s, true, 2}));

// Three calls are expected: the first success, the failure and the retry. The failure leaves the
// time of the last success alone, so the cache is still two minutes old afterwards and the next
// query fetches at once instead of treating the failed attempt as a refresh.
TEST_F(Schedule, AnyRefreshFollowsTheLastSuccessfulOneSoAFailedCallIsRetriedAtOnceAndKeepsTheCache) {
    w.feed.Set({Record("DuelEventDefault__1")});
    Active<Data::DuelEventData>();
    w.Advance(2min);
    // While a fault is set, the backend call ends with this exception instead of a reply.
    w.feed.fault =
        std::make_exception_ptr(Backend::FunctionsException(Backend::FunctionsErrorCode::Unavailable, "down"));
    // The handle is kept so that the fault can be read after the run; a query that fails does not
    // hide the error behind the cached records.
    auto failing = w.scheduler.Start(s().GetActiveEvents<Data::DuelEventData>());
    w.RunUntilDone(failing);
    EXPECT_TRUE(failing.IsFaulted()) << "the failure reaches the caller";
    EXPECT_EQ(Ids(s().Events()), std::vector<std::string>{"DuelEventDefault__1"}) << "the cache keeps its records";
    w.feed.fault = nullptr;
    w.feed.Set({Record("DuelEventDefault__2")});
    // The old id is gone: a successful refresh replaces the cached records and does not merge with
    // them.
    EXPECT_EQ(Active<Data::DuelEventData>(), std::vector<std::string>{"DuelEventDefault__2"});
    EXPECT_EQ(w.feed.names.size(), 3u);
}

// The 26 queries are started before any of them is run to its end. One does the refresh while the
// others wait for it, and when their turn comes they find a fresh cache, so a single function name
// is recorded.
TEST_F(Schedule, ManyCallersAtOnceMakeOneBackendCall) {
    w.feed.Set({Record("DuelEventDefault__1"), Record("CommunityEventDefault__w1")});
    std::vector<Async::Handle<std::vector<ActiveEventRecord>>> callers;
    for (int i = 0; i < 25; ++i) callers.push_back(w.scheduler.Start(s().GetActiveEvents<Data::DuelEventData>()));
    auto resolved = w.scheduler.Start(s().GetActiveResolvedEvents<Data::EventDataBase>());
    for (auto& h : callers) w.RunUntilDone(h);
    w.RunUntilDone(resolved);
    EXPECT_EQ(w.feed.names, std::vector<std::string>{EventSchedule::FunctionName});
    // The shared refresh cached the community record too. Each caller applies its own type filter
    // afterwards, so these results hold the duel alone.
    for (auto& h : callers) EXPECT_EQ(Ids(h.Result()), std::vector<std::string>{"DuelEventDefault__1"});
}

// The second query starts while the first still has the refresh in hand, and the fault is cleared
// between their runs. Had the second shared the first one's outcome, it would be faulted as well;
// had the lock stayed held, it would not finish, which is why IsDone is asserted before the fault
// is looked at.
TEST_F(Schedule, ALockHeldByAFailingRefreshIsReleasedForTheNextCaller) {
    w.feed.fault = std::make_exception_ptr(std::runtime_error("wire"));
    auto first = w.scheduler.Start(s().GetActiveEvents<Data::DuelEventData>());
    auto second = w.scheduler.Start(s().GetActiveEvents<Data::DuelEventData>());
    w.RunUntilDone(first);
    EXPECT_TRUE(first.IsFaulted());
    w.feed.fault = nullptr;
    w.RunUntilDone(second);
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.IsFaulted()) << "it waited for the slot, then called again";
    EXPECT_EQ(w.feed.names.size(), 2u);
}

// ---- Payloads -------------------------------------------------------------------------------

struct Payload {
    // The shift of the time provider. The two parts are added with their signs.
    int hours, minutes;
    // Either JSON null or a JSON string whose content is itself JSON text. It is not a JSON
    // object, so the comparison is character by character.
    nlohmann::json expected;
};
class RequestPayload : public Schedule, public ::testing::WithParamInterface<Payload> {};

TEST_P(RequestPayload, TheArgumentIsNothingOrJsonTextWithTheShiftedNow) {
    // Seconds and milliseconds are not zero here, so the expected text shows that the request
    // keeps them.
    w.time.now = kStart + 8h + 30min + 5s + 123ms;
    w.time.hours = GetParam().hours;
    w.time.minutes = GetParam().minutes;
    Active<Data::DuelEventData>();
    ASSERT_EQ(w.feed.payloads.size(), 1u);
    EXPECT_EQ(w.feed.payloads[0], GetParam().expected);
}

// With no shift the argument is null, not the plain time. A shift of 24 h lands on the same clock
// time the next day and still counts as a shift. The last two rows agree because -1 h and +15 min
// make -45 min: 08:30:05.123 becomes 07:45:05.123.
INSTANTIATE_TEST_SUITE_P(Table, RequestPayload,
                         ::testing::Values(Payload{0, 0, nullptr},
                                           Payload{24, 0, R"({"now":"2026-12-29T08:30:05.123Z"})"},
                                           Payload{0, -45, R"({"now":"2026-12-28T07:45:05.123Z"})"},
                                           Payload{-1, 15, R"({"now":"2026-12-28T07:45:05.123Z"})"}));

// Without a shift "now" drops out, but the grand-opening member keeps the payload from becoming
// null. The result is text, so the order of the members and the spacing are part of what is
// compared.
TEST_F(Schedule, AGrandOpeningRequestCarriesBothMembersInOrderWithNoSpaces) {
    w.time.now = kStart;
    w.time.hours = 2;
    EXPECT_EQ(s().BuildScheduleRequestPayload(true), R"({"now":"2026-12-28T02:00:00.000Z","grandOpening":true})");
    w.time.hours = 0;
    EXPECT_EQ(s().BuildScheduleRequestPayload(true), R"({"grandOpening":true})");
}

// ---- Replies --------------------------------------------------------------------------------

struct Reply {
    const char* legend;
    const char* text;  // null: the function answers with no data
    // True when the query has to end faulted instead of returning an empty list.
    bool fails;
};
class FeedReply : public Schedule, public ::testing::WithParamInterface<Reply> {};

// An empty list is a valid answer, while a list that is absent or not an array is a failure. One
// unreadable record fails the whole reply; it is not skipped in favour of the others.
TEST_P(FeedReply, ARepliesWithoutAnEventsListOrWithUnreadableRecordsFailTheRefresh) {
    w.feed.reply = GetParam().text ? nlohmann::json::parse(GetParam().text) : nlohmann::json();
    auto h = w.scheduler.Start(s().GetActiveEvents<Data::DuelEventData>());
    w.RunUntilDone(h);
    EXPECT_EQ(h.IsFaulted(), GetParam().fails) << GetParam().legend;
}

// Member names match in any case, and a date may carry a fraction of a second or none. The two
// records named X__1 have different end dates and still count as duplicates, because the id alone
// identifies a record.
INSTANTIATE_TEST_SUITE_P(
    Table, FeedReply,
    ::testing::Values(
        Reply{"empty list", R"({"Events":[]})", false},
        Reply{
            "members in any case",
            R"({"events":[{"id":"DuelEventDefault__1","startdate":"2026-12-27T00:00:00Z","ENDDATE":"2026-12-29T00:00:00.5Z"}]})",
            false},
        Reply{"no data", nullptr, true}, Reply{"no Events", R"({"Records":[]})", true},
        Reply{"Events not a list", R"({"Events":{}})", true},
        Reply{"a record without an id", R"({"Events":[{"StartDate":"2026-12-27T00:00:00Z"}]})", true},
        Reply{"a date that is no date",
              R"({"Events":[{"Id":"X__1","StartDate":"yesterday","EndDate":"2026-12-29T00:00:00Z"}]})", true},
        Reply{"two records with one id",
              R"({"Events":[{"Id":"X__1","StartDate":"2026-12-27T00:00:00Z","EndDate":"2026-12-29T00:00:00Z"},
                            {"Id":"X__1","StartDate":"2026-12-27T00:00:00Z","EndDate":"2026-12-30T00:00:00Z"}]})",
              true}));

// Just the "exclusive" tag removes a record; "passthrough" and untagged ones stay. Unknown__1
// stays as well, although no config is registered for it: the raw cache does not consult the
// catalogue.
TEST_F(Schedule, ARecordTaggedExclusiveIsLeftOutOfANormalCacheAndTheRestKeepTheirOrder) {
    w.feed.Set({Record("DuelEventDefault__1"), Record("CommunityEventDefault__w1", kStart + 1h, "exclusive"),
                Record("PvpCommunityEventDefault__w1", kStart + 1h, "passthrough"), Record("Unknown__1")});
    Active<Data::DuelEventData>();
    EXPECT_EQ(Ids(s().Events()),
              (std::vector<std::string>{"DuelEventDefault__1", "PvpCommunityEventDefault__w1", "Unknown__1"}));
}

// ---- Filters --------------------------------------------------------------------------------

TEST_F(Schedule, TypedQueriesTakeTheClassAndItsDerivedClassesAndLookAtNoDate) {
    // The type test goes from the id's prefix to the registered config and its class:
    // PvpCommunityEventDefault__w1 gives PvpCommunityEventDefault, whose class sits under
    // AbstractCommunityEventData. Unknown__1 has no config and so no class, and it shows up in
    // none of the typed results.
    w.feed.Set({Record("PvpCommunityEventDefault__w1"), Record("DuelEventDefault__1", kStart - 1h),
                Record("CommunityEventDefault__w1"), Record("CommunityEventDefault"), Record("Unknown__1")});
    EXPECT_EQ(Active<Data::AbstractCommunityEventData>(),
              (std::vector<std::string>{"PvpCommunityEventDefault__w1", "CommunityEventDefault__w1",
                                        "CommunityEventDefault"}))
        << "an id without a suffix is compared whole";
    // The plain community records are missing here: a query for one class does not bring in its
    // sibling under the same base.
    EXPECT_EQ(Active<Data::PvpCommunityEventData>(), std::vector<std::string>{"PvpCommunityEventDefault__w1"});
    EXPECT_EQ(Active<Data::DuelEventData>(), std::vector<std::string>{"DuelEventDefault__1"}) << "ended, still listed";
    // No config of this class is registered, which gives an empty list and not a failure.
    EXPECT_TRUE(Active<Data::CollectionData>().empty());
}

// The three records differ in what decides them: the first runs but has no suffix, the second ends
// exactly at kStart, the third starts three hours after it.
TEST_F(Schedule, TryGetActiveConfigSkipsEndedRecordsAndIdsWithoutASuffixAndIgnoresTheStart) {
    w.feed.Set({Record("CommunityEventDefault", kStart + 5h),
                Record("CommunityEventDefault__w0", kStart),
                {"PvpCommunityEventDefault__w1", kStart + 3h, kStart + 4h, std::nullopt}});
    Active<Data::DuelEventData>();
    EXPECT_EQ(s().TryGetActiveConfig<Data::AbstractCommunityEventData>(kStart), &pvp) << "not started: still taken";
    // Null because an end date is exclusive: __w0 ends at kStart and has already ended at that
    // instant. The suffixless record, which would still run, is passed over.
    EXPECT_EQ(s().TryGetActiveConfig<Data::CommunityEventData>(kStart), nullptr);
    EXPECT_EQ(s().TryGetActiveConfig<Data::AbstractCommunityEventData>(kStart + 4h), nullptr);
    // GetConfig looks at the catalogue alone, so neither the suffix nor the dates of the cached
    // records matter to it.
    EXPECT_EQ(s().GetConfig<Data::AbstractCommunityEventData>("CommunityEventDefault"), &community);
    // The name exists but its class does not fit, and the answer is null instead of a wrongly
    // typed pointer.
    EXPECT_EQ(s().GetConfig<Data::DuelEventData>("CommunityEventDefault"), nullptr);
}

// With no records every lookup gives its own empty value, and none of them faults. Callers have to
// expect null from TryGetActiveConfig in this state.
TEST_F(Schedule, AnEmptyFeedAnswersEmptyEverywhere) {
    EXPECT_TRUE(Active<Data::AbstractCommunityEventData>().empty());
    EXPECT_TRUE(Resolved().empty());
    EXPECT_EQ(s().TryGetActiveConfig<Data::DuelEventData>(kStart), nullptr);
    EXPECT_TRUE(s().ActiveEventIds().empty());
}

// The second config has another class under a name already taken. The two lookups together show
// that it was dropped: the name still gives the duel, and asking for the class of the newcomer
// gives null. Registering a null pointer is accepted and changes nothing; it needs the explicit
// template argument because nullptr has no config type to deduce.
TEST_F(Schedule, TheFirstRegistrationOfANameWins) {
    Data::CommunityEventData other;
    other.CachedName = "DuelEventDefault";
    s().RegisterEventConfig(&other);
    s().RegisterEventConfig<Data::CommunityEventData>(nullptr);
    EXPECT_EQ(s().GetConfig<Data::DuelEventData>("DuelEventDefault"), &duel);
    EXPECT_EQ(s().GetConfig<Data::CommunityEventData>("DuelEventDefault"), nullptr);
    EXPECT_EQ(s().EventCatalog().at("DuelEventDefault")->Name, "DuelEventData");
}

// Neither prefix has a registered config, so these lookups go by the id text and the end date
// alone. CardPackEventData__1 ends at kStart and is already left out, and the daily challenge
// drops out at the very instant of its own end, kStart + 2 h.
TEST_F(Schedule, TheViewLoaderAndTheRewardsSeeTheInstancesThatHaveNotEnded) {
    w.feed.Set({Record("DailyChallengeEvent__d1", kStart + 2h), Record("CardPackEventData__1", kStart)});
    Active<Data::DuelEventData>();
    EXPECT_EQ(s().ActiveEventIds(), std::vector<std::string>{"DailyChallengeEvent__d1"});
    EXPECT_EQ(s().RunningInstanceId("DailyChallengeEvent", kStart), "DailyChallengeEvent__d1");
    EXPECT_EQ(s().RunningInstanceId("DailyChallenge", kStart), std::nullopt) << "the whole config name";
    EXPECT_EQ(s().RunningInstanceId("DailyChallengeEvent", kStart + 2h), std::nullopt);
}

// The two helpers treat a second separator differently: for A__s1__x the prefix stops at the first
// one, while the split cuts at both and returns three parts. An id that begins with the separator
// has an empty prefix.
TEST(EventPrefix, IsTheTextBeforeTheFirstDoubleUnderscoreOrTheWholeId) {
    EXPECT_EQ(EventSchedule::GetEventPrefix("BatsRewardTrackEvent__s1__x"), "BatsRewardTrackEvent");
    EXPECT_EQ(EventSchedule::GetEventPrefix("Memories01"), "Memories01");
    EXPECT_EQ(EventSchedule::GetEventPrefix("__s1"), "");
    EXPECT_EQ(EventSchedule::SplitInstanceId("A__s1__x"), (std::vector<std::string>{"A", "s1", "x"}));
    EXPECT_EQ(EventSchedule::SplitInstanceId("A"), std::vector<std::string>{"A"});
}

// ---- Bonus chains ---------------------------------------------------------------------------

struct Chain {
    // Instance ids written into the saved state before the query runs.
    std::vector<std::string> completed;
    const char* effective;
    // True when the walk ends on another config than the one the feed named.
    bool bonus;
};
class BonusChain : public Schedule, public ::testing::WithParamInterface<Chain> {};

// The walk starts at the feed's A__s1 and steps to the bonus config as long as the current
// instance is completed. With A__s1 and B__s1 done it goes A, B, C and stops at C__s1, which is
// not completed. The suffix s1 is carried along at every step.
TEST_P(BonusChain, ACompletedInstanceGivesWayToItsBonusWithTheSameSuffix) {
    for (const auto& id : GetParam().completed) w.state.record.CompletedEffectiveInstanceIds.insert(id);
    // Other__s1 has no config and does not resolve, which leaves exactly one result.
    w.feed.Set({Record("A__s1"), Record("Other__s1")});
    const auto resolved = Resolved();
    ASSERT_EQ(resolved.size(), 1u);
    EXPECT_EQ(resolved[0].EffectiveInstanceId, GetParam().effective);
    EXPECT_EQ(resolved[0].IsBonusActive, GetParam().bonus);
    EXPECT_EQ(resolved[0].SourceConfigName, "A");
    EXPECT_EQ(resolved[0].Config->CachedName, resolved[0].EffectiveConfigName);
    EXPECT_EQ(resolved[0].EffectiveConfigType->Name, "EventDataBase");
}

// A completed B__s1 does not help while A__s1 is open, since the walk cannot get past A. A__s2
// belongs to another slot and says nothing about s1. When the whole chain is done, C stays the
// effective event because it has no bonus to give way to.
INSTANTIATE_TEST_SUITE_P(Table, BonusChain,
                         ::testing::Values(Chain{{}, "A__s1", false}, Chain{{"A__s1"}, "B__s1", true},
                                           Chain{{"A__s1", "B__s1"}, "C__s1", true}, Chain{{"B__s1"}, "A__s1", false},
                                           Chain{{"A__s2", "B__s1"}, "A__s1", false},
                                           Chain{{"A__s1", "B__s1", "C__s1"}, "C__s1", true}));

// A__s1 is completed, so the walk steps onto B and registers it; B__s1 is open, so C is not
// reached and stays unknown. Resolved events are found by their effective id, which is why the
// feed's own id A__s1 gives nothing.
TEST_F(Schedule, TheWalkRegistersTheBonusConfigsItStepsOnto) {
    EXPECT_EQ(s().GetConfig<Data::EventDataBase>("B"), nullptr);
    w.state.record.CompletedEffectiveInstanceIds = {"A__s1"};
    w.feed.Set({Record("A__s1")});
    Resolved();
    EXPECT_EQ(s().GetConfig<Data::EventDataBase>("B"), &b);
    EXPECT_EQ(s().GetConfig<Data::EventDataBase>("C"), nullptr);
    ASSERT_TRUE(s().TryGetResolvedEvent("B__s1"));
    EXPECT_FALSE(s().TryGetResolvedEvent("A__s1"));
}

TEST_F(Schedule, AChainLongerThanEightStepsStopsAtTheEighthAndALoopEndsWhereTheStepsLeaveIt) {
    // The vector has its full size from the start. Growing it later would move the elements and
    // leave the BonusEventConfig pointers dangling.
    std::vector<Data::EventDataBase> chain(12);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        chain[i].CachedName = "L" + std::to_string(i);
        if (i + 1 < chain.size()) chain[i].BonusEventConfig = &chain[i + 1];
        w.state.record.CompletedEffectiveInstanceIds.insert(chain[i].CachedName + "__s1");
    }
    // Registering the head is enough, as the walk registers the others on its way. All twelve
    // instances are completed, so the step limit is the one thing that can stop it, and eight
    // steps from L0 end at L8.
    s().RegisterEventConfig(&chain[0]);
    Data::EventDataBase loopA, loopB;
    loopA.CachedName = "LoopA";
    loopB.CachedName = "LoopB";
    loopA.BonusEventConfig = &loopB;
    loopB.BonusEventConfig = &loopA;
    s().RegisterEventConfig(&loopA);
    // Both halves of the loop are completed, so no open instance ends the walk. Eight is even,
    // which brings it back to LoopA; that is the source config, hence no active bonus.
    w.state.record.CompletedEffectiveInstanceIds.insert({"LoopA__s1", "LoopB__s1"});
    w.feed.Set({Record("L0__s1"), Record("LoopA__s1")});
    const auto resolved = Resolved();
    ASSERT_EQ(resolved.size(), 2u);
    EXPECT_EQ(resolved[0].EffectiveInstanceId, "L8__s1");
    EXPECT_EQ(resolved[1].EffectiveInstanceId, "LoopA__s1") << "eight steps around a loop of two";
    EXPECT_FALSE(resolved[1].IsBonusActive);
}

// The record is passed in directly, so no refresh is needed. A is registered, which leaves the
// absent suffix as the reason the first record fails, and the class as the reason the typed duel
// request fails.
TEST_F(Schedule, ARecordWithoutASuffixOrOfAnUnknownConfigDoesNotResolve) {
    EXPECT_FALSE(s().ResolveScheduledEvent(Record("A")));
    EXPECT_FALSE(s().ResolveScheduledEvent(Record("Nobody__s1")));
    EXPECT_FALSE(s().ResolveScheduledEvent<Data::DuelEventData>(Record("A__s1")));
    auto typed = s().ResolveScheduledEvent<Data::EventDataBase>(Record("A__s1"));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->Config, &a);
}

// ---- Completions ----------------------------------------------------------------------------

TEST_F(Schedule, ACompletionIsSavedOnceHeardOnceAndMakesTheNextQueryFetch) {
    int recorded = 0;
    auto sub = w.bus.Subscribe<EventSchedule::CompletionRecordedSignal>(
        [&recorded](const EventSchedule::CompletionRecordedSignal&) { ++recorded; });
    s().Initialize();  // hears the signal, and polls the feed once
    // These frames let the poll started by Initialize finish, so the number of calls taken next is
    // a steady base.
    w.Frame();
    w.Frame();
    w.Frame();
    const auto calls = w.feed.names.size();
    w.bus.Fire(Events::EventCompletedSignal{"A__s1"});
    // The repeated id is already in the set, and the empty id is ignored. Three signals therefore
    // lead to one forced save and one recorded signal.
    w.bus.Fire(Events::EventCompletedSignal{"A__s1"});
    w.bus.Fire(Events::EventCompletedSignal{""});
    EXPECT_EQ(w.state.forced, 1);
    EXPECT_EQ(w.state.saved.CompletedEffectiveInstanceIds, std::set<std::string>{"A__s1"});
    EXPECT_EQ(recorded, 1);
    EXPECT_TRUE(s().IsEventCompleted("A__s1"));
    Active<Data::DuelEventData>();
    EXPECT_EQ(w.feed.names.size(), calls + 1) << "a completion makes the cache stale";
    s().Dispose();
    w.bus.Fire(Events::EventCompletedSignal{"B__s1"});
    EXPECT_FALSE(s().IsEventCompleted("B__s1")) << "disposed: no longer heard";
}

TEST_F(Schedule, PruningKeepsCompletionsWhoseSlotStillRunsAndDropsTheRest) {
    // The slots still running are s1 and w1. B__s1 and X__w1 stay because their suffix matches a
    // slot, although no record in the feed bears either name. A__s0 goes because its slot is gone;
    // NoSuffix and the empty id have no slot to match. The feed's Plain record adds no slot
    // either.
    w.state.record.CompletedEffectiveInstanceIds = {"A__s1", "B__s1", "A__s0", "NoSuffix", "", "X__w1"};
    w.feed.Set({Record("A__s1"), Record("DuelEventDefault__w1"), Record("Plain")});
    Resolved();
    EXPECT_EQ(w.state.record.CompletedEffectiveInstanceIds, (std::set<std::string>{"A__s1", "B__s1", "X__w1"}));
    EXPECT_EQ(w.state.forced, 1);
    Resolved();
    EXPECT_EQ(w.state.forced, 1) << "nothing removed: not saved again";
}

}  // namespace
}  // namespace EventsTest

namespace EventsTest {
namespace {

using namespace Pebblefen;

// A grand-opening mode on call: local records while `on`, and the feed records it lets through.
class ScriptedMode final : public Events::IGrandOpeningMode {
public:
    // The day is written even while the mode is off. The fixed 2 lets a test see that the schedule
    // passes the same value on to BuildGrandOpeningEvents.
    bool IsInGrandOpeningMode(Events::GrandOpeningDays& days) override {
        days.CurrentDay = 2;
        return on;
    }
    bool IsInGrandOpeningJourney() override { return on; }
    bool IsAwaitingGrandOpeningStart() override { return awaiting; }
    bool IsGrandOpeningCohort() override { return on || awaiting; }
    bool UseExclusiveEvents() override { return exclusive; }
    std::vector<ActiveEventRecord> BuildGrandOpeningEvents(const Events::GrandOpeningDays& days) override {
        ++built;
        lastDay = days.CurrentDay;
        return local;
    }
    // Goes by the tag alone and ignores the second argument, so this stub has no notion of the
    // server-tag switch.
    bool IsGrandOpeningPassthrough(const ActiveEventRecord& record, bool) override {
        return record.GrandOpening && *record.GrandOpening == ActiveEventRecord::GrandOpeningPassthrough;
    }
    bool HasGrandOpeningEndedEarly() override { return endedEarly; }
    bool IsGrandOpeningEndingConfig(const std::string& config) override { return config == "DuelEventDefault"; }
    void MarkGrandOpeningEndedEarly() override { endedEarly = true; }
    void FireGrandOpeningAnalytics(const std::string& name, const std::string& reason) override {
        analytics.push_back(name + ":" + reason);
    }
    bool on = false, awaiting = false, exclusive = false, endedEarly = false;
    std::vector<ActiveEventRecord> local;
    // A lastDay of -1 means that no local records have been built yet.
    int built = 0, lastDay = -1;
    std::vector<std::string> analytics;
};

// Builds its own schedule instead of using the one in the world, because the mode is handed over
// in the constructor. Clock, feed, state and bus still come from the world.
class GrandOpening : public ::testing::Test {
protected:
    GrandOpening() {
        duel.CachedName = "DuelEventDefault";
        schedule.RegisterEventConfig(&duel);
        // One record for each tag: none, passthrough and exclusive.
        w.feed.Set({Record("DuelEventDefault__1"), Record("Memories01__1", kStart + 1h, "passthrough"),
                    Record("CommunityEventDefault__w1", kStart + 1h, "exclusive")});
    }
    // Reads the whole cache and not a typed query, so records without a registered config, such as
    // Memories01__1, show up too.
    std::vector<std::string> Cached() {
        std::vector<std::string> ids;
        for (const auto& r : schedule.Events()) ids.push_back(r.Id);
        return ids;
    }
    ScheduleWorld w;
    ScriptedMode mode;
    Data::DuelEventData duel;
    // Declared last because it holds unowned references to the members above: it is built after
    // them and destroyed before them.
    Events::EventSchedule schedule{w.server,
                                   Unowned<Framework::Core::ITimeProvider>(w.time),
                                   Unowned<Events::EventSchedule::StateRecord>(w.state),
                                   nullptr,
                                   Unowned(w.scheduler),
                                   Unowned(w.bus),
                                   Unowned<Events::IGrandOpeningMode>(mode)};
};

// The feed's Memories01__1 has the id of a local record and overwrites it where it stands, so the
// list keeps two entries and the end moves from kStart + 2 h to kStart + 1 h. The untagged duel
// and the exclusive community record of the feed are not let through by the stub.
TEST_F(GrandOpening, TheLocalRecordsComeFirstAndOnlyPassthroughFeedRecordsJoinThem) {
    mode.on = true;
    mode.exclusive = true;
    mode.local = {Record("DuelEventDefault__362"), Record("Memories01__1", kStart + 2h)};
    w.Await(schedule.GetActiveEvents<Data::DuelEventData>());
    EXPECT_TRUE(schedule.IsGrandOpeningActive());
    EXPECT_EQ(mode.lastDay, 2);
    EXPECT_EQ(Cached(), (std::vector<std::string>{"DuelEventDefault__362", "Memories01__1"}));
    EXPECT_EQ(schedule.Events()[1].EndDate, kStart + 1h) << "the feed's record replaced the local one in place";
    EXPECT_EQ(w.feed.payloads[0], R"({"grandOpening":true})");
}

TEST_F(GrandOpening, AChangeOfModeRefreshesAFreshCacheAndAnAwaitingPlayerGetsOnlyPassthroughRecords) {
    mode.awaiting = true;
    w.Await(schedule.GetActiveEvents<Data::DuelEventData>());
    EXPECT_EQ(Cached(), std::vector<std::string>{"Memories01__1"});
    // Waiting is not yet the mode itself, so the request does not mention the grand opening.
    EXPECT_EQ(w.feed.payloads[0], nullptr);
    mode.awaiting = false;
    mode.on = true;
    mode.local = {Record("DuelEventDefault__362")};
    w.Await(schedule.GetActiveEvents<Data::DuelEventData>());
    EXPECT_EQ(w.feed.names.size(), 2u) << "seconds later, but the mode changed";
    EXPECT_EQ(Cached(), (std::vector<std::string>{"DuelEventDefault__362", "Memories01__1"}));
    // With the mode unchanged since the last refresh, the cache answers again and the count stays
    // at two.
    w.Await(schedule.GetActiveEvents<Data::DuelEventData>());
    EXPECT_EQ(w.feed.names.size(), 2u);
}

// Unlike a failure in normal play, this one still replaces the cached list, here with the local
// records. LastUpdate stays at the minimum, so the cache counts as never refreshed and the next
// query tries the feed again.
TEST_F(GrandOpening, AFailedFeedInGrandOpeningLeavesTheLocalRecordsAlone) {
    mode.on = true;
    mode.local = {Record("DuelEventDefault__362")};
    w.feed.fault = std::make_exception_ptr(std::runtime_error("down"));
    auto h = w.scheduler.Start(schedule.GetActiveEvents<Data::DuelEventData>());
    w.RunUntilDone(h);
    EXPECT_TRUE(h.IsFaulted());
    EXPECT_EQ(Cached(), std::vector<std::string>{"DuelEventDefault__362"});
    EXPECT_EQ(schedule.LastUpdate(), Engine::UtcTime::min());
}

// The prefix of the completed id is the ending config of the stub. The mode is off throughout, so
// the early end does not depend on it being on. The second completion finds the end already marked
// and sends no further analytics, while the minimum in LastUpdate forces the next query to fetch.
TEST_F(GrandOpening, CompletingTheEndingConfigEndsItEarlyOnceAndMakesTheCacheStale) {
    w.Await(schedule.GetActiveEvents<Data::DuelEventData>());
    schedule.OnEventCompleted({"DuelEventDefault__1"});
    schedule.OnEventCompleted({"DuelEventDefault__1"});
    EXPECT_TRUE(mode.endedEarly);
    EXPECT_EQ(mode.analytics, std::vector<std::string>{"GrandOpeningWindDownStarted:DuelEventDefault__1"});
    EXPECT_EQ(schedule.LastUpdate(), Engine::UtcTime::min());
}

}  // namespace
}  // namespace EventsTest
