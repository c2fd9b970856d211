// The timed buffs: how running buffs combine on a buffable value, the order they expire in, what
// a restart announces, the saved record, and the listener that shows an object while a buff runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "achievements/buffs/BuffActivationListener.h"
#include "achievements/buffs/BuffRegistry.h"
#include "achievements/buffs/BuffState.h"
#include "data/BuffData.h"
#include "data/BuffableFloat.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/SaveErrors.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"

namespace {

using namespace Pebblefen;
using Achievements::BuffRegistry;
using Achievements::BuffState;
using Data::BuffAttribute;
using Data::BuffType;
using std::chrono::minutes;
using std::chrono::seconds;

// Universal time for the registry, moved by BuffWorld::Pass. It is separate from the ManualClock
// that drives the runtime, so moving it does not by itself cause a tick.
class ShiftableTime final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return at; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime at = Engine::UtcTime(std::chrono::milliseconds(1'800'000'000'000));
};

// A duration of 0, the default, means the buff has no expiry and ends only when it is deactivated.
Data::BuffData Buff(const std::string& name, BuffType type, BuffAttribute attribute, float value,
                    int durationMinutes = 0) {
    Data::BuffData buff;
    buff.CachedName = name;
    buff.Type = type;
    buff.Attribute = attribute;
    buff.Value = value;
    buff.DurationMinutes = durationMinutes;
    return buff;
}

// A registry over a record in memory, with the game's clock and its one-second tick in the
// test's hands. Every announcement is kept as "+Name/id" or "-Name/id".
struct BuffWorld {
    TestSupport::LogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<Framework::Core::IntervalTimers> ticks = std::make_shared<Framework::Core::IntervalTimers>(timers);
    std::shared_ptr<ShiftableTime> time = std::make_shared<ShiftableTime>();
    std::shared_ptr<TestSupport::RecordStub<BuffState>> record = std::make_shared<TestSupport::RecordStub<BuffState>>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("test");
    // Empty until Start, so a test can first put saved buffs into the record and have the registry
    // find them there.
    std::shared_ptr<BuffRegistry> registry;
    std::vector<std::string> heard, boardHeard;
    Di::Subscription subscription;

    // The bus is heard from here on, before a registry exists, so the announcements made while one
    // starts are caught too.
    BuffWorld() {
        bus->DeclareSignal<BuffRegistry::BuffActivationSignal>().OptionalSubscriber();
        subscription =
            bus->Subscribe<BuffRegistry::BuffActivationSignal>([this](const BuffRegistry::BuffActivationSignal& s) {
                heard.push_back((s.IsActive ? "+" : "-") + s.Name + "/" + s.Id);
            });
    }
    // A test may have disposed the registry itself, as DisposingStopsTheExpiryCheck does, so
    // Dispose has to tolerate a second call. The pointer is null when Start was not called.
    ~BuffWorld() {
        if (registry) registry->Dispose();
    }
    BuffRegistry& Start() {
        registry = std::make_shared<BuffRegistry>(bus, record, ticks, time);
        // The board's callback is added before Initialize, so it is in place when Initialize
        // announces the saved buffs. Its entries read like "MovementSpeed+same": the attribute,
        // the sign, then the id.
        registry->AddOnBuffChanged([this](const Board::BuffChange& c) {
            boardHeard.push_back(c.Attribute + (c.IsActive ? "+" : "-") + c.Id);
        });
        registry->Initialize();
        return *registry;
    }
    // Expiry needs both steps: Pass makes a buff due but removes nothing, and Tick runs the check
    // without moving this clock.
    void Pass(std::chrono::milliseconds span) { time->at += span; }
    void Tick() { ticks->OneSecond(); }
    // The ids come in the record's own order, which is the start order the expiry tests rely on.
    // It reads the live record, not the last saved copy.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& buff : record->record.ActiveBuffs) ids.push_back(buff.Id);
        return ids;
    }
};

// ---- Combination ----------------------------------------------------------------------------

struct CombinationCase {
    const char* name;
    float base;
    std::vector<std::pair<BuffType, float>> buffs;  // in start order
    float expected;
};

class BuffCombination : public testing::TestWithParam<CombinationCase> {};

// The rule is (base + sum of increments) * product of (1 + percentage). With base 2, an increment
// of 1 and 50 percent give (2 + 1) * 1.5 = 4.5 in either start order. Two buffs of 50 percent give
// 2 * 1.5 * 1.5 = 4.5, where adding the percentages would give 4.
TEST_P(BuffCombination, PercentagesCompoundAndIncrementsAddToTheBaseFirst) {
    const CombinationCase& c = GetParam();
    BuffWorld w;
    auto& registry = w.Start();
    for (std::size_t i = 0; i < c.buffs.size(); ++i)
        registry.ActivateBuff(
            Buff("B" + std::to_string(i), c.buffs[i].first, BuffAttribute::MovementSpeed, c.buffs[i].second),
            "id" + std::to_string(i));
    // A buff of the other attribute changes nothing here.
    registry.ActivateBuff(Buff("Luck", BuffType::Percentage, BuffAttribute::MergeLuck, 9), "luck");
    // The value's own type is Percentage, yet incremental buffs count as well: buffs are chosen by
    // attribute and not by this type. Had the luck buff of 9 counted, the first case would read 20
    // instead of 2.
    Data::BuffableFloat speed(c.base, BuffType::Percentage, BuffAttribute::MovementSpeed);
    // The registry is attached after the buffs have started, so the first read must pick up buffs
    // whose announcements this value did not hear.
    speed.SetRegistry(w.registry);
    EXPECT_FLOAT_EQ(speed.Value(), c.expected);
    EXPECT_FLOAT_EQ(static_cast<float>(speed), c.expected);
}

// The row's name becomes part of the test's name, so it must be unique within the suite and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Values, BuffCombination,
    testing::Values(
        CombinationCase{"NoneRunning", 2, {}, 2},
        CombinationCase{"OnePercentage", 2, {{BuffType::Percentage, 0.5f}}, 3},
        CombinationCase{
            "TwoPercentagesCompound", 2, {{BuffType::Percentage, 0.5f}, {BuffType::Percentage, 0.5f}}, 4.5f},
        CombinationCase{
            "PercentageTimesBasePlusIncrement", 2, {{BuffType::Percentage, 0.5f}, {BuffType::Incremental, 1}}, 4.5f},
        CombinationCase{
            "IncrementFirstInOrderSameResult", 2, {{BuffType::Incremental, 1}, {BuffType::Percentage, 0.5f}}, 4.5f},
        CombinationCase{"IncrementsAdd", 0, {{BuffType::Incremental, 0.05f}, {BuffType::Incremental, 0.05f}}, 0.1f},
        CombinationCase{"NegativePercentageSlows", 4, {{BuffType::Percentage, -0.25f}}, 3}),
    [](const testing::TestParamInfo<CombinationCase>& row) { return std::string(row.param.name); });

// A buff of an unknown type must not spoil the others: the known one still doubles the base, 2 *
// (1 + 1) = 4. The value is read once, and one log entry is expected.
TEST(BuffCombination, AnUnknownTypeIsLoggedAndSkipped) {
    BuffWorld w;
    auto& registry = w.Start();
    registry.ActivateBuff(Buff("Odd", static_cast<BuffType>(7), BuffAttribute::MovementSpeed, 5), "odd");
    registry.ActivateBuff(Buff("Fast", BuffType::Percentage, BuffAttribute::MovementSpeed, 1), "fast");
    Data::BuffableFloat speed(2, BuffType::Percentage, BuffAttribute::MovementSpeed);
    speed.SetRegistry(w.registry);
    EXPECT_FLOAT_EQ(speed.Value(), 4);
    EXPECT_EQ(w.log.CountMessage("Buff type 7 not supported"), 1);
}

// The value is cached. Reading it clears the dirty mark, and an announcement sets the mark again
// without computing anything; the next Value call does the work. The buff of 0.25 gives 2 * 1.25 =
// 2.5.
TEST(Buffable, ReadsTheRegistryAgainOnlyAfterAnAnnouncementAndReturnsToItsBase) {
    BuffWorld w;
    auto& registry = w.Start();
    Data::BuffableFloat speed(2, BuffType::Percentage, BuffAttribute::MovementSpeed);
    Data::BuffableFloat luck(0.1f, BuffType::Incremental, BuffAttribute::MergeLuck);
    speed.SetRegistry(w.registry);
    luck.SetRegistry(w.registry);
    EXPECT_FLOAT_EQ(speed.Value(), 2);
    EXPECT_FLOAT_EQ(luck.Value(), 0.1f);
    EXPECT_FALSE(speed.IsDirty());
    registry.ActivateBuff(Buff("Fast", BuffType::Percentage, BuffAttribute::MovementSpeed, 0.25f), "a");
    // A MovementSpeed announcement makes the MergeLuck value read again too, with the same result.
    EXPECT_TRUE(speed.IsDirty());
    EXPECT_TRUE(luck.IsDirty());
    EXPECT_FLOAT_EQ(speed.Value(), 2.5f);
    EXPECT_FLOAT_EQ(luck.Value(), 0.1f);
    EXPECT_FALSE(luck.IsDirty());
    // Ending the buff must bring back exactly 2, which shows that the buffed result is kept apart
    // from the base and does not replace it.
    registry.DeactivateBuff("a");
    EXPECT_FLOAT_EQ(speed.Value(), 2);
    // Without a registry the base stands.
    Data::BuffableFloat alone(3, BuffType::Percentage, BuffAttribute::MovementSpeed);
    EXPECT_FLOAT_EQ(alone.Value(), 3);
    EXPECT_EQ(alone.ToString(), "3");
}

// ---- Activation, deactivation, remaining time ------------------------------------------------

TEST(BuffRegistry, StartingSavesAtOnceAndAnnouncesEndingOnlyTheFirstWithTheId) {
    BuffWorld w;
    auto& registry = w.Start();
    const auto fast = Buff("Fast", BuffType::Percentage, BuffAttribute::MovementSpeed, 0.25f, 10);
    registry.ActivateBuff(fast, "same");
    EXPECT_EQ(w.record->forced, 1);
    EXPECT_EQ(w.record->saved.ActiveBuffs.size(), 1u);
    registry.ActivateBuff(fast, "same");
    EXPECT_TRUE(registry.IsActive("same"));
    // An empty id is reported as not running even while other buffs run.
    EXPECT_FALSE(registry.IsActive(""));
    EXPECT_FALSE(registry.IsActive("other"));

    registry.DeactivateBuff("same");
    EXPECT_EQ(w.Ids(), std::vector<std::string>{"same"});
    EXPECT_TRUE(registry.IsActive("same"));
    registry.DeactivateBuff("unknown");  // nothing: no save, no word
    // Two starts and one end make three forced saves; the unknown id adds none.
    EXPECT_EQ(w.record->forced, 3);
    EXPECT_EQ(w.heard, (std::vector<std::string>{"+Fast/same", "+Fast/same", "-Fast/same"}));
    EXPECT_EQ(w.boardHeard,
              (std::vector<std::string>{"MovementSpeed+same", "MovementSpeed+same", "MovementSpeed-same"}));
}

TEST(BuffRegistry, RemainingSecondsCountDownFromTheWholeDurationAndGoNegativeBeforeTheTick) {
    BuffWorld w;
    auto& registry = w.Start();
    const auto fast = Buff("Fast", BuffType::Percentage, BuffAttribute::MovementSpeed, 0.25f, 10);
    EXPECT_FLOAT_EQ(registry.GetTimeRemainingSeconds(fast, "a"), 600);  // not started yet
    registry.ActivateBuff(fast, "a");
    w.Pass(seconds(90));
    EXPECT_FLOAT_EQ(registry.GetTimeRemainingSeconds(fast, "a"), 510);
    // This step is 540 - 90 + 60 + 0.5 = 510.5 seconds, so 600.5 have passed in all and the
    // remainder is 600 - 600.5 = -0.5. No tick has run, so the overdue buff is still there and its
    // time is not clamped at zero.
    w.Pass(minutes(9) - seconds(90) + seconds(60) + std::chrono::milliseconds(500));
    EXPECT_FLOAT_EQ(registry.GetTimeRemainingSeconds(fast, "a"), -0.5f);
    const auto forever = Buff("Luck", BuffType::Incremental, BuffAttribute::MergeLuck, 0.05f, 0);
    registry.ActivateBuff(forever, "b");
    // A buff without a duration reports a huge but finite-looking span, more than three thousand
    // years in seconds, so code that shows the remaining time needs its own case for it.
    EXPECT_GT(registry.GetTimeRemainingSeconds(forever, "b"), 1e11f);
}

// ---- Expiry ---------------------------------------------------------------------------------

struct ExpiryCase {
    const char* name;
    std::vector<int> durationsMinutes;  // one buff each, started in this order at time 0
    int afterMinutes;                   // the clock then moves on this far
    // One list of the remaining ids for each tick. The length of the outer list also sets how many
    // ticks the test runs.
    std::vector<std::vector<std::string>> runningAfterEachTick;
};

class BuffExpiry : public testing::TestWithParam<ExpiryCase> {};

// The clock jumps once and then stands still while the ticks run, so several buffs can be overdue
// together and the order in which they leave becomes visible.
TEST_P(BuffExpiry, OneExpiredBuffEndsPerTickFirstInStartOrder) {
    const ExpiryCase& c = GetParam();
    BuffWorld w;
    auto& registry = w.Start();
    for (std::size_t i = 0; i < c.durationsMinutes.size(); ++i)
        registry.ActivateBuff(
            Buff("B", BuffType::Percentage, BuffAttribute::MovementSpeed, 0.1f, c.durationsMinutes[i]),
            "b" + std::to_string(i));
    w.Pass(minutes(c.afterMinutes));
    for (const auto& expected : c.runningAfterEachTick) {
        w.Tick();
        EXPECT_EQ(w.Ids(), expected);
    }
}

// With durations 5, 3 and 4 after 6 minutes all three are due. The first tick ends b0, although b1
// ran out earlier, then b1 goes, then b2, and a fourth tick on the empty list does nothing. With
// 4, 1 and 20 after 5 minutes, b0 and b1 leave and b2 stays.
INSTANTIATE_TEST_SUITE_P(
    Order, BuffExpiry,
    testing::Values(ExpiryCase{"NotYetDue", {10}, 9, {{"b0"}}},
                    // Exactly at its expiry a buff still runs: it must be strictly past.
                    ExpiryCase{"AtTheExpiryItStillRuns", {10}, 10, {{"b0"}}},
                    ExpiryCase{"ThreeDueEndOnePerTick", {5, 3, 4}, 6, {{"b1", "b2"}, {"b2"}, {}, {}}},
                    ExpiryCase{"StartOrderNotExpiryOrder", {4, 1, 20}, 5, {{"b1", "b2"}, {"b2"}, {"b2"}}},
                    ExpiryCase{"WithoutDurationNeverByTime", {0, 1}, 100000, {{"b0"}, {"b0"}}}),
    [](const testing::TestParamInfo<ExpiryCase>& row) { return std::string(row.param.name); });

// ---- Restart --------------------------------------------------------------------------------

struct RestartCase {
    const char* name;
    // Zero is a special value here: the test turns it into NeverExpires and not into an expiry at
    // this very moment.
    std::vector<std::pair<std::string, int>> saved;  // id, minutes until expiry (negative: past)
    std::vector<std::string> announcedAtStart;
    std::vector<std::vector<std::string>> runningAfterEachTick;
};

class BuffRestart : public testing::TestWithParam<RestartCase> {};

// The saved entries go straight into the record before Start, as if an earlier run had left them.
// Nothing is removed during the start itself, so listeners hear a buff begin before they hear it
// end, even when it ran out long ago.
TEST_P(BuffRestart, EverySavedBuffIsAnnouncedRunningThenTheExpiredEndOnePerSecond) {
    const RestartCase& c = GetParam();
    BuffWorld w;
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(w.time->at);
    for (const auto& [id, left] : c.saved) {
        Data::ActiveBuffFloat buff;
        // Type and Attribute keep their defaults, and the check on speed further down relies on
        // those defaults raising MovementSpeed.
        buff.Name = "Fast";
        buff.Id = id;
        buff.Value = 0.5f;
        buff.ExpiryTime = left == 0 ? Data::ActiveBuff::NeverExpires : now + minutes(left);
        w.record->record.ActiveBuffs.push_back(buff);
    }
    Data::BuffableFloat speed(2, BuffType::Percentage, BuffAttribute::MovementSpeed);
    w.Start();
    speed.SetRegistry(w.registry);
    EXPECT_EQ(w.heard, c.announcedAtStart);
    EXPECT_EQ(w.record->forced, 0);  // announcing changes nothing
    if (!c.saved.empty()) {
        // Read before the first tick: a buff that ran out while the game was closed still counts
        // until a tick removes it.
        EXPECT_GT(speed.Value(), 2);
    }
    for (const auto& expected : c.runningAfterEachTick) {
        w.Tick();
        EXPECT_EQ(w.Ids(), expected);
    }
}

// The announcements follow the saved order. In the last case the first tick passes over the two
// entries that are not due and removes "gone", and the second tick finds nothing more to end.
INSTANTIATE_TEST_SUITE_P(Saved, BuffRestart,
                         testing::Values(RestartCase{"Nothing", {}, {}, {{}}},
                                         RestartCase{"ThreeRanOutWhileClosed",
                                                     {{"a", -30}, {"b", -20}, {"c", -1}},
                                                     {"+Fast/a", "+Fast/b", "+Fast/c"},
                                                     {{"b", "c"}, {"c"}, {}}},
                                         RestartCase{"OneLeftOneWithoutDuration",
                                                     {{"a", 5}, {"forever", 0}, {"gone", -1}},
                                                     {"+Fast/a", "+Fast/forever", "+Fast/gone"},
                                                     {{"a", "forever"}, {"a", "forever"}}}),
                         [](const testing::TestParamInfo<RestartCase>& row) { return std::string(row.param.name); });

// The buff is four minutes overdue when the tick comes, yet it stays in the record: disposing
// detaches the registry from the tick but does not end the running buffs.
TEST(BuffRegistry, DisposingStopsTheExpiryCheck) {
    BuffWorld w;
    auto& registry = w.Start();
    registry.ActivateBuff(Buff("Fast", BuffType::Percentage, BuffAttribute::MovementSpeed, 0.5f, 1), "a");
    registry.Dispose();
    w.Pass(minutes(5));
    w.Tick();
    EXPECT_EQ(w.Ids(), std::vector<std::string>{"a"});
}

// ---- The saved record -----------------------------------------------------------------------

TEST(BuffState, EveryEntryComesBackWithItsKindAndValue) {
    BuffState state;
    Data::ActiveBuffFloat buff;
    buff.Type = BuffType::Incremental;
    buff.Attribute = BuffAttribute::MergeLuck;
    buff.Name = "LuckyMerge";
    buff.Id = "6b1c-id";
    buff.Value = 0.05f;
    state.ActiveBuffs = {buff, buff};
    state.ActiveBuffs[1].ExpiryTime = Framework::Data::SaveTime(std::chrono::milliseconds(1'800'000'600'000));
    nlohmann::json json;
    state.WriteFields(json);
    // The kind is stored as a text tag beside the fields and the attribute as its number. Renaming
    // the type or renumbering the enum would therefore change how existing saves are read.
    EXPECT_EQ(json["ActiveBuffs"][0]["$type"], "ActiveBuffFloat");
    EXPECT_EQ(json["ActiveBuffs"][0]["Attribute"], 1);
    BuffState back;
    back.ReadFields(json);
    EXPECT_EQ(back.ActiveBuffs, state.ActiveBuffs);

    // An unknown kind makes the whole read throw; the entry is not dropped quietly, even though
    // the one before it is valid.
    json["ActiveBuffs"][1]["$type"] = "ActiveBuffColour";
    BuffState refused;
    EXPECT_THROW(refused.ReadFields(json), Framework::Data::SaveFormatError);
}

// ---- The listener ---------------------------------------------------------------------------

TEST(BuffActivationListener, ShowsItsObjectWhileAnyBuffOfItsAttributeRuns) {
    BuffWorld w;
    auto& registry = w.Start();
    std::shared_ptr<Engine::GameObject> owner = Engine::GameObject::Create("Speed lines");
    Engine::GameObject& object = *owner;
    auto* listener = &object.AddComponent<Achievements::BuffActivationListener>();
    // The attribute is set before Construct, so the listener already knows which buffs concern it
    // when it is connected to the bus.
    listener->Attribute = BuffAttribute::MovementSpeed;
    listener->Construct(w.bus, Di::Optional<Data::IBuffRegistry>(w.registry));
    EXPECT_TRUE(object.ActiveSelf());  // as the template made it until the first word
    registry.ActivateBuff(Buff("Luck", BuffType::Incremental, BuffAttribute::MergeLuck, 1), "luck");
    EXPECT_TRUE(object.ActiveSelf());
    registry.DeactivateBuff("luck");  // another attribute's end: ignored
    EXPECT_TRUE(object.ActiveSelf());
    const auto fast = Buff("Fast", BuffType::Percentage, BuffAttribute::MovementSpeed, 0.5f);
    registry.ActivateBuff(fast, "a");
    registry.ActivateBuff(fast, "b");
    // This end is announced for the listener's own attribute while "b" still runs, so an end
    // announcement alone must not hide the object.
    registry.DeactivateBuff("a");
    EXPECT_TRUE(object.ActiveSelf());  // the second still runs
    registry.DeactivateBuff("b");
    EXPECT_FALSE(object.ActiveSelf());
    // Called by hand to cut the listener off from the bus. The object was hidden just before, so
    // if the listener still heard "c" start, it would show the object again.
    listener->OnDestroy();
    registry.ActivateBuff(fast, "c");
    EXPECT_FALSE(object.ActiveSelf());
}

}  // namespace
