// The tip jar: the fill interval by target, the per-frame scheduler's one action per interval in
// its priority, fill steps and labels, a payout credited once under its claim key with the next
// level saved in the same write, the period's restart (one at a time), the steps applied when the
// game pauses, and "Done!".
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <chrono>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/records/CollectionState.h"
#include "data/records/OrderState.h"
#include "data/records/TaskState.h"
#include "data/records/TipJarState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveCommits.h"
#include "orders/IOrderSettings.h"
#include "orders/OrderSignals.h"
#include "platform/tween/Timers.h"
#include "producers/ITileSelectorFactory.h"
#include "producers/IterativeTileSelector.h"
#include "rewards/IInfoScreens.h"
#include "rewards/IOfferRefreshes.h"
#include "rewards/RewardsWorld.h"
#include "social/ITipJarWidget.h"
#include "social/Social.h"
#include "social/TipJar.h"
#include "social/TipJarRewardTrackTileEventView.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "support/SettingsStub.h"
#include "tasks/TaskMarker.h"
#include "ui/SignalView.h"

namespace TipJarTest {
namespace {

using Pebblefen::Data::CurrencyType;
using Pebblefen::Data::RewardData;
using Pebblefen::Data::RewardType;
using Pebblefen::Social::TipJar;
using Pebblefen::Social::TipJarDefinition;
using Pebblefen::Social::TipJarRewardTrackTileEventView;
using namespace std::chrono_literals;

// Keeps two times apart: now decides when a period is over, gameTime spaces the scheduler's
// actions. Frame() moves only gameTime, so however long a test runs its frames, no period ends by
// itself.
class GameClock final : public Pebblefen::Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return gameTime; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime now = Engine::UtcTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / 30));
    float gameTime = 100;
};

// Social is switched on here for all tests, which leaves the availability flags in the order
// record to decide whether the jar is active.
class OrderSettings final : public Pebblefen::Orders::IOrderSettings {
public:
    std::string DynamicOrderRequirementWeights() override { return {}; }
    bool IsSocialEnabled() override { return true; }
    std::string DynamicOrdersTaskTrigger() override { return "Trigger"; }
    std::string SocialFeedOrderTrigger() override { return "SocialOrder-003"; }
    bool IsOrderErrorPanicEnabled() override { return false; }
};

// Builds the same kind of selector whatever the producer type.
class Iterative final : public Pebblefen::Producers::ITileSelectorFactory {
public:
    std::unique_ptr<Pebblefen::Producers::ITileSelector> Create(Pebblefen::Data::ProducerTypeEnum,
                                                                const Pebblefen::Data::ProducerData& d) override {
        return std::make_unique<Pebblefen::Producers::IterativeTileSelector>(d.ProducedItems, d.Capacity, d.Capacity);
    }
    std::unique_ptr<Pebblefen::Producers::ITileSelector> Create(
        Pebblefen::Data::ProducerTypeEnum type, const Pebblefen::Data::ProducerData& d,
        std::shared_ptr<Pebblefen::Data::ProducerState>) override {
        // The saved producer state is dropped, so a jar started over a filled record gets the same
        // fresh selector as one started over an empty record.
        return Create(type, d);
    }
};

// Keeps the last value it was given for each part of the display and draws nothing, so a test
// reads from it what a player would see.
class Widget final : public Pebblefen::Social::ITipJarWidget {
public:
    void Show(bool v) override { visible = v; }
    void SetLabel(const std::string& text) override { label = text; }
    void SetReward(const RewardData& r) override { reward = r; }
    void SetRewardSprite(const std::string& s) override { sprite = s; }
    void SetFillTarget(float t) override { target = t; }
    void SetFill(float f) override { fill = f; }
    void SetFillRate(float r) override { rate = r; }
    void SetTimeRemaining(std::chrono::milliseconds s) override { remaining = s; }
    Engine::Vec2 RewardPosition() const override { return {10, 10}; }
    // The outer index is the number of rewards less one, the inner list has one position per
    // reward. Without slots there is no list at all, which makes the jar hold its payout back.
    std::optional<std::vector<std::vector<Engine::Vec2>>> RewardPositions() const override {
        if (!hasSlots) return std::nullopt;
        return std::vector<std::vector<Engine::Vec2>>{{{500, 900}}, {{400, 900}, {600, 900}}};  // one and two
    }
    // The flight lands at once, so whatever waits for the arrival runs inside the same Tick and a
    // test needs no extra frames for it.
    void FlyToSlot(const RewardData&, Engine::Vec2, Engine::Vec2 to, std::function<void()> onArrived) override {
        slots.push_back(to);
        if (onArrived) onArrived();
    }
    void SetOnClicked(std::function<void()> c) override { onClicked = std::move(c); }
    std::function<void()> onClicked;
    std::vector<Engine::Vec2> slots;
    bool visible = false, hasSlots = true;
    std::string label, sprite;
    RewardData reward;
    // Target and fill start below zero, outside the range of real values, so a value that was not
    // set cannot pass for an empty jar.
    float target = -1, fill = -1, rate = 0;
    std::chrono::milliseconds remaining{-1};
};

// The amount travels as text in Value, so expectations on a reward compare strings such as "15".
RewardData Currency(CurrencyType currency, int amount) {
    RewardData r;
    r.Type = RewardType::Currency;
    r.Currency = currency;
    r.Value = std::to_string(amount);
    return r;
}

RewardData Pack() {
    RewardData r;
    r.Type = RewardType::CardPack;
    r.Value = "PackCrystalBall";
    return r;
}

// Levels 4 (coins 50), 20 (energy 20 and a card pack), 60 (gems 10); one day a period.
TipJarDefinition Definition() {
    TipJarDefinition d;
    d.CheckIcon = "Atlas/Ui/DecorConfirm";
    d.DurationInHours = 24;
    // The numbers are tips per level, not running totals: after the first level's 4 tips the next
    // starts at 0/20. They also cover the three fill speeds, 0.2 s a step for 4, 0.1 s for 20 and
    // 0.05 s for 60.
    d.RewardLevels = {{4, {Currency(CurrencyType::Coins, 50)}},
                      {20, {Currency(CurrencyType::Energy, 20), Pack()}},
                      {60, {Currency(CurrencyType::Gems, 10)}}};
    return d;
}

// Holds all the jar works with and builds the jar itself only on the first Jar() call. A test
// therefore changes records, settings or the widget first and then calls Jar(), as a real start
// would find them; what must happen on a running jar comes after that call.
struct JarWorld {
    JarWorld() {
        auto& bus = *rewards.bus;
        bus.DeclareSignal<Pebblefen::Social::Social::InitializeSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Social::Social::InitializeFeedSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Orders::FillOrderSignal>().OptionalSubscriber();
        // Both flags are on by default, so the jar is active unless a test clears them before the
        // first Jar() call.
        orders->record.IsSocialOrdersAvailable = true;
        orders->record.IsDynamicOrdersAvailable = true;
        // The period began an hour ago and lasts 24, so no restart waits by default. Tests take
        // off another 25 hours to put the start 26 hours back and the period over. The floor
        // matches the milliseconds in which the record keeps the time.
        record->record.LastRefresh = std::chrono::floor<std::chrono::milliseconds>(clock->now) - 1h;
    }
    TipJar& Jar() {
        if (!jar) {
            // Called for its effect, ahead of rewards.wallet being passed on below.
            rewards.Wallet();
            social = std::make_shared<Pebblefen::Social::Social>(rewards.bus, std::make_shared<OrderSettings>(), orders,
                                                                 tasks);
            auto services = std::make_shared<Pebblefen::Rewards::RewardGranterServices>(rewards.bus, rewards.particles);
            // Currency is the only kind of reward that can be granted here, so a card pack can be
            // paid only through its energy substitute.
            Di::All<Pebblefen::Rewards::RewardGranter> granters(
                {std::make_shared<Pebblefen::Rewards::CurrencyRewardGranter>(services, rewards.wallet,
                                                                             rewards.currencyData)});
            // The ledger belongs to rewards, so the jar gets a pointer whose deleter does nothing;
            // a normal one would free it twice. Save commits, application lifecycle, analytics and
            // the text table are left absent, which is why ApplyPending is called by hand and the
            // titles are the English ones.
            jar = std::make_shared<TipJar>(
                rewards.bus, record, nullptr, rewards.wallet, settings, social, clock, nullptr,
                std::make_shared<Iterative>(), timers,
                std::shared_ptr<Pebblefen::Rewards::RewardLedger>(&rewards.Ledger(), [](auto*) {}), rewards.landing,
                granters, Di::Optional<TipJar::CollectionRecord>(collections),
                Di::Optional<Pebblefen::Framework::Data::ISaveCommits>(),
                Di::Optional<Pebblefen::Framework::Core::IApplicationLifecycle>(),
                Di::Optional<Pebblefen::Social::ITipJarWidget>(widget),
                Di::Optional<Pebblefen::Core::ISendAnalyticsCommand>(),
                Di::Optional<Pebblefen::Core::ILocalizedTextProvider>(),
                Di::Optional<Pebblefen::Rewards::IOfferRefreshes>(offerRefreshes));
            // The levels go in before Initialize, so that the jar starts with a target to measure
            // the saved fill against.
            jar->SetDefinition(Definition());
            jar->Initialize();
        }
        return *jar;
    }
    // One frame `seconds` of game time after the last.
    void Frame(float seconds) {
        // Time moves before the tick, so the jar already sees the whole step as elapsed:
        // Frame(0.25f) passes the 0.2 s interval of the first level and allows one action.
        clock->gameTime += seconds;
        Jar().Tick();
    }
    // Frames of 1/60 s for that long.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) Frame(1.0f / 60);
    }
    double Balance(CurrencyType c) const {
        // A currency that was never credited has no entry and counts as zero.
        auto it = rewards.record->record.Currencies.find(c);
        return it == rewards.record->record.Currencies.end() ? 0 : it->second;
    }
    // The fill is a share of the level from 0 to 1, so three tips of four read as 0.75. A record
    // without producer state counts as empty.
    float Power() const { return record->record.ProducerState ? record->record.ProducerState->PowerLevel : 0; }

    // The member order matters both ways: the timers are built from rewards.runtime, so rewards
    // must come first, and the jar, declared last, is destroyed before the ledger it only borrows.
    RewardsTest::RewardsWorld rewards;
    std::shared_ptr<GameClock> clock = std::make_shared<GameClock>();
    std::shared_ptr<RewardsTest::CountingSaveManager<Pebblefen::Data::CollectionState>> collections =
        std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Data::CollectionState>>();
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Data::OrderState>> orders =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Data::OrderState>>();
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Data::TipJarState>> record =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Data::TipJarState>>();
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(rewards.runtime);
    std::shared_ptr<Widget> widget = std::make_shared<Widget>();
    std::shared_ptr<TestSupport::SettingsStub> settings = std::make_shared<TestSupport::SettingsStub>(
        std::map<std::string, Pebblefen::Core::SettingValue>{{"IsTipJarEnabled", true}});
    std::shared_ptr<Pebblefen::Social::Social> social;
    std::shared_ptr<Pebblefen::Rewards::IOfferRefreshes> offerRefreshes;
    std::shared_ptr<TipJar> jar;
};

TEST(TipJar, TheFillIntervalFollowsTheTarget) {
    // The cases sit on both sides of the thresholds, with 10 and 50 belonging to the faster step.
    // The comparison is exact, so the function has to return these very float values.
    const std::pair<int, float> cases[] = {{9, 0.2f}, {10, 0.1f}, {49, 0.1f}, {50, 0.05f}};
    for (auto [target, interval] : cases) EXPECT_EQ(TipJar::IncrementIntervalFor(target), interval) << target;
}

TEST(TipJar, TheSchedulerDoesOneThingPerIntervalInItsOrder) {
    // Each case: what waits, the frames' spacing, and what the first frames do.
    struct Case {
        const char* name;
        float powerBefore;  // the level's fill (target 4)
        int tips;           // queued fill steps
        bool periodOver;    // a restart waits
        float frame;        // seconds between frames
        int frames;
        float powerAfter;
        int levelAfter;
        int tipsLeft;
    };
    // A payout goes before a fill step, and a fill step before a restart. The first action needs
    // no waiting: three frames of 0.05 s pour one tip of two. In the third case frame 1 pours the
    // tip that fills the level, frame 2 pays, and frames 3 and 4 fall into the pause, leaving two
    // tips. With twelve frames the pause ends and both are poured into the level of 20, giving
    // 2/20 = 0.1.
    const Case cases[] = {
        {"frames closer than the interval do nothing", 0, 2, false, 0.05f, 3, 0.25f, 0, 1},
        {"one step per interval", 0, 3, false, 0.2f, 3, 0.75f, 0, 0},
        {"a full level pays first, then pauses a second", 0.75f, 3, false, 0.2f, 4, 0, 1, 2},
        {"after the pause the steps go on", 0.75f, 3, false, 0.2f, 12, 0.1f, 1, 0},
        {"fill steps come before a restart", 0.5f, 1, true, 0.2f, 2, 0, 0, 0},
        {"a restart alone empties the jar", 0.5f, 0, true, 0.2f, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        JarWorld w;
        // The saved state has to be in place before Jar() starts the jar from it, while the tips
        // are queued on the running jar afterwards.
        w.record->record.ProducerState.emplace();
        w.record->record.ProducerState->PowerLevel = c.powerBefore;
        if (c.periodOver) w.record->record.LastRefresh -= 25h;
        w.Jar();
        if (c.tips) w.Jar().Increment(c.tips);
        for (int i = 0; i < c.frames; ++i) w.Frame(c.frame);
        EXPECT_NEAR(w.Power(), c.powerAfter, 1e-4) << c.name;
        EXPECT_EQ(w.record->record.CurrentLevel, c.levelAfter) << c.name;
        EXPECT_EQ(w.Jar().PendingIncrement(), c.tipsLeft) << c.name;
    }
}

TEST(TipJar, TipsGoToTheSocialBalanceAtOnceAndFillStepByStep) {
    JarWorld w;
    w.Jar().Increment(3);
    EXPECT_EQ(w.Balance(CurrencyType::Social), 3) << "at once";
    EXPECT_EQ(w.Power(), 0);
    // Counted after Increment, which saves by itself, so the single further save is the one that
    // follows the three steps.
    const int saves = w.record->forced;
    w.Run(0.65f);
    EXPECT_NEAR(w.Power(), 0.75f, 1e-5);
    EXPECT_EQ(w.Jar().Label(), "3/4");
    EXPECT_EQ(w.widget->label, "3/4");
    EXPECT_EQ(w.record->forced, saves + 1) << "saved after the last step";
    EXPECT_EQ(w.Jar().PendingReward(), 0);
    w.Jar().Increment(1);
    // A quarter second leaves room for the step that fills the level but not for the payout, which
    // takes an interval of its own.
    w.Run(0.25f);
    EXPECT_EQ(w.Power(), 1.0f);
    EXPECT_EQ(w.Jar().PendingReward(), 1) << "the fourth step fills the level";
}

TEST(TipJar, AFullLevelPaysOnceUnderItsKeyAndTheNextLevelStarts) {
    JarWorld w;
    w.Jar().Increment(4);
    // Four steps at 0.2 s and then the payout fit into the second.
    w.Run(1.0f);
    EXPECT_EQ(w.record->record.CurrentLevel, 1);
    EXPECT_EQ(w.Balance(CurrencyType::Coins), 50);
    EXPECT_EQ(w.record->saved.CurrentLevel, 1) << "saved with the payout";
    // The key joins the period's start with the index of the level that was paid, 0, not of the
    // one now running. The same level can thus be paid again in a later period but not twice in
    // this one.
    EXPECT_TRUE(w.rewards.Ledger().HasClaim(TipJar::ClaimKey(w.record->record.LastRefresh, 0)));
    ASSERT_EQ(w.widget->slots.size(), 1u);
    EXPECT_EQ(w.widget->slots[0], (Engine::Vec2{500, 900})) << "into the one-reward slot";
    EXPECT_EQ(w.widget->label, "0/20");
    EXPECT_EQ(w.Jar().IncrementInterval(), 0.1f);
}

TEST(TipJar, ALevelReadyWhenTheGameClosedIsPaidOnceAfterARestart) {
    JarWorld w;
    // The level was full and the game stopped before its payout reached the file.
    w.record->record.ProducerState.emplace();
    // A full level waiting for its payout is a power of 1 together with a supply equal to its
    // number of rewards, here one.
    w.record->record.ProducerState->PowerLevel = 1;
    w.record->record.ProducerState->Supply = 1;
    w.Jar();
    EXPECT_EQ(w.Jar().PendingReward(), 1);
    w.Frame(0.25f);
    EXPECT_EQ(w.Balance(CurrencyType::Coins), 50);
    // Paid already under its key (the flag lost): the level moves on without paying again.
    JarWorld again;
    // The claim and the coins were saved but the jar's own progress was not. The record copied
    // below brings the same LastRefresh, so the claim key comes out the same; the level is then
    // set back to 0 and full. A second payout would show as 100 coins.
    again.rewards.ledgerRecord->record = w.rewards.ledgerRecord->record;
    again.rewards.record->record.Currencies = w.rewards.record->record.Currencies;
    again.record->record = w.record->record;
    again.record->record.CurrentLevel = 0;
    again.record->record.ProducerState->PowerLevel = 1;
    again.record->record.ProducerState->Supply = 1;
    again.Jar();
    again.Frame(0.25f);
    EXPECT_EQ(again.Balance(CurrencyType::Coins), 50);
    EXPECT_EQ(again.record->record.CurrentLevel, 1);
}

TEST(TipJar, ACardPackWithoutACollectionEventIsShownAndPaidAsEnergy) {
    JarWorld w;
    w.record->record.CurrentLevel = 1;
    w.record->record.ProducerState.emplace();
    w.record->record.ProducerState->PowerLevel = 1;
    w.record->record.ProducerState->Supply = 2;
    w.Jar();
    // Read once the jar is built and compared as a difference, so an energy balance the wallet
    // starts with does not matter. The level pays its own 20 and 15 in place of the pack.
    const double energy = w.Balance(CurrencyType::Energy);
    w.Frame(0.25f);
    EXPECT_EQ(w.Balance(CurrencyType::Energy), energy + 20 + 15);
    EXPECT_EQ(w.widget->slots.size(), 2u) << "two rewards, two slots";
    const auto shown = TipJar::Substitute(Pack(), false);
    EXPECT_EQ(shown.Currency, CurrencyType::Energy);
    EXPECT_EQ(shown.Value, "15");
    EXPECT_EQ(TipJar::Substitute(Pack(), true).Type, RewardType::CardPack);
}

TEST(TipJar, WithoutSlotsTheRewardWaits) {
    JarWorld w;
    w.widget->hasSlots = false;
    w.Jar().Increment(4);
    // Long enough for the four steps and several tries at paying. The level stays full and nothing
    // is credited; once there are slots the next tries succeed without any further call.
    w.Run(2.0f);
    EXPECT_EQ(w.Jar().PendingReward(), 1);
    EXPECT_EQ(w.Balance(CurrencyType::Coins), 0);
    w.widget->hasSlots = true;
    w.Run(0.3f);
    EXPECT_EQ(w.Balance(CurrencyType::Coins), 50);
}

TEST(TipJar, APeriodOverQueuesOneRestartWhateverTheSecondsThatPass) {
    JarWorld w;
    w.record->record.LastRefresh -= 25h;
    w.record->record.CurrentLevel = 2;
    w.record->record.ProducerState.emplace();
    w.Jar();
    // Ten passing seconds with the period over must not queue ten restarts: each later one would
    // wipe what had been poured since the first. The remaining time stops at zero and does not go
    // negative.
    for (int i = 0; i < 10; ++i) w.Jar().OnOneSecond();
    EXPECT_EQ(w.Jar().PendingRefresh(), 1);
    EXPECT_EQ(w.widget->remaining, 0ms);
    w.Frame(0.25f);
    EXPECT_EQ(w.record->record.CurrentLevel, 0);
    // The new period counts from the moment of the restart, not from the end of the old one.
    EXPECT_EQ(w.record->saved.LastRefresh, std::chrono::floor<std::chrono::milliseconds>(w.clock->now));
    // Fills after the restart stay.
    w.Jar().Increment(2);
    w.Run(0.5f);
    w.Jar().OnOneSecond();
    w.Run(0.5f);
    EXPECT_NEAR(w.Power(), 0.5f, 1e-5);
    // The full day is still left because the frames did not move the UTC clock.
    EXPECT_EQ(w.widget->remaining, 24h);
}

TEST(TipJar, ANewRecordStartsItsPeriodOnTheFirstStep) {
    JarWorld w;
    // The earliest possible time stands for a record that has no period yet. It is handled like a
    // period long over, by one queued restart.
    w.record->record.LastRefresh = Pebblefen::Framework::Data::SaveTime::min();
    w.Jar();
    EXPECT_EQ(w.Jar().PendingRefresh(), 1);
    w.Frame(0.25f);
    EXPECT_EQ(w.record->record.LastRefresh, std::chrono::floor<std::chrono::milliseconds>(w.clock->now));
}

TEST(TipJar, QueuedStepsAreAppliedAndSavedWhenTheGamePauses) {
    JarWorld w;
    w.Jar().Increment(3);
    w.Frame(0.25f);
    // One tip was poured by the frame before; the other two are applied here without waiting for
    // their intervals.
    w.Jar().ApplyPending();
    EXPECT_EQ(w.Jar().PendingIncrement(), 0);
    EXPECT_NEAR(w.record->saved.ProducerState->PowerLevel, 0.75f, 1e-5);
    EXPECT_NEAR(w.widget->fill, 0.75f, 1e-5) << "shown at once";
}

TEST(TipJar, TipsStillToPourAreSavedAtOnceAndPouredAfterARestart) {
    JarWorld w;
    w.Jar().Increment(3);
    EXPECT_EQ(w.record->saved.PendingIncrement, 3) << "saved with the tips' balance";
    w.Frame(0.25f);  // one step poured, not yet saved
    // The live record is now ahead of the saved one, which still holds three waiting tips and the
    // fill from before the step. Fill and waiting tips must be saved together: a saved step with
    // the old count would pour that tip twice, the reverse would lose it.
    EXPECT_EQ(w.record->record.PendingIncrement, 2);
    // Killed here: the next start reads the record as last saved.
    JarWorld again;
    again.record->record = w.record->saved;
    again.Jar();
    EXPECT_EQ(again.Jar().PendingIncrement(), 3);
    again.Run(1);
    EXPECT_NEAR(again.Power(), 0.75f, 1e-5) << "each tip poured once";
    EXPECT_EQ(again.record->saved.PendingIncrement, 0);
}

TEST(TipJar, ApplyingAtOnceStopsAtAFullLevelAndKeepsTheRestForTheNext) {
    JarWorld w;
    w.Jar().Increment(6);  // the first level takes 4
    // Does not pay or go on to the next level itself. It stops at the full level, and the payout
    // is left to the scheduler.
    w.Jar().ApplyPending();
    EXPECT_EQ(w.Power(), 1.0f);
    EXPECT_EQ(w.Jar().PendingReward(), 1);
    EXPECT_EQ(w.record->saved.PendingIncrement, 2) << "two tips wait for the next level";
    // Covers the payout, the second of pause and two steps of 0.1 s into the level of 20.
    w.Run(2);
    EXPECT_EQ(w.record->record.CurrentLevel, 1);
    EXPECT_NEAR(w.Power(), 2.0f / 20, 1e-5);
    EXPECT_EQ(w.Jar().PendingIncrement(), 0);
}

TEST(TipJar, AfterTheLastLevelTheJarIsDone) {
    JarWorld w;
    // Levels are counted from 0, so this is the last of the three, full and unpaid.
    w.record->record.CurrentLevel = 2;
    w.record->record.ProducerState.emplace();
    w.record->record.ProducerState->PowerLevel = 1;
    w.record->record.ProducerState->Supply = 1;
    w.Jar();
    w.Frame(0.25f);
    EXPECT_EQ(w.Balance(CurrencyType::Gems) > 0, true);
    EXPECT_TRUE(w.Jar().IsComplete());
    EXPECT_EQ(w.widget->label, "Done!");
    EXPECT_EQ(w.widget->sprite, "Atlas/Ui/DecorConfirm");
    EXPECT_EQ(w.widget->fill, 1);
    TestSupport::LogCapture log;
    // More tips after the end must neither restart the jar nor look for a fourth level.
    w.Jar().Increment(5);
    w.Run(2.0f);
    EXPECT_TRUE(w.Jar().IsComplete());
}

TEST(TipJar, StaysOffUntilSocialIsOn) {
    JarWorld w;
    w.orders->record.IsSocialOrdersAvailable = false;
    w.orders->record.IsDynamicOrdersAvailable = false;
    w.Jar();
    EXPECT_FALSE(w.Jar().IsActive());
    EXPECT_FALSE(w.widget->visible);
    // A second world with the flags left on, so the difference can come from nothing but the two
    // flags.
    JarWorld on;
    EXPECT_TRUE(on.Jar().IsActive());
    EXPECT_TRUE(on.widget->visible);
}

TEST(TipJar, TheLabelRoundsHalvesToEven) {
    EXPECT_EQ(TipJar::LabelFor(0.75f, 4), "3/4");
    // Rounding halves up would give 1/4 here. The eighths are exact in binary, so the products
    // really are halves.
    EXPECT_EQ(TipJar::LabelFor(0.125f, 4), "0/4");  // 0.5
    EXPECT_EQ(TipJar::LabelFor(0.375f, 4), "2/4");  // 1.5
}

TEST(TipJar, ATapOnTheJarOpensItsRewardTrackWithTheJarAsItIs) {
    JarWorld w;
    std::vector<std::any> shown;
    // JarWorld does not declare this signal, so it is declared here before the subscription and
    // before the tap that fires it.
    w.rewards.bus->DeclareSignal<Pebblefen::Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
    auto sub = w.rewards.bus->Subscribe<Pebblefen::Ui::SignalView::ShowViewSignal>(
        [&](const Pebblefen::Ui::SignalView::ShowViewSignal& s) {
            EXPECT_EQ(s.ViewToShow, Pebblefen::Ui::ViewType::Of<TipJarRewardTrackTileEventView>());
            shown.push_back(s.Data);
        });
    w.Jar().Increment(3);
    w.Run(1);
    // Calling an empty function would throw, so the test stops here if the jar set no handler.
    ASSERT_TRUE(w.widget->onClicked);
    w.widget->onClicked();
    ASSERT_EQ(shown.size(), 1u);
    // The pointer form yields null when the payload has another type, where the reference form
    // would throw.
    const auto* data = std::any_cast<Pebblefen::Social::TipJarEventData>(&shown[0]);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Title, "Tip Jar");  // no text table: the English title
    // The period's start plus the definition's DurationInHours.
    EXPECT_EQ(data->EndDate, Engine::UtcTime(w.record->record.LastRefresh + 24h));
    EXPECT_EQ(data->State.CurrentLevel, 0);
    EXPECT_FLOAT_EQ(data->ProducerState.PowerLevel, 0.75f);
    EXPECT_EQ(data->Data.RewardLevels.size(), 3u);
}

TEST(TipJar, AnOfferRefreshShowsTheJarAgainOnceItIsOn) {
    struct Refreshes final : Pebblefen::Rewards::IOfferRefreshes {
        // The id is the position plus one. Removing therefore empties the slot and does not erase
        // it, which would shift the ids handed out for later listeners; Refresh passes over the
        // empty slots.
        std::uint64_t AddOnRefresh(std::function<void()> f) override {
            listeners.push_back(std::move(f));
            return listeners.size();
        }
        void RemoveOnRefresh(std::uint64_t id) override { listeners[id - 1] = nullptr; }
        void Refresh() {
            for (auto& f : listeners)
                if (f) f();
        }
        std::vector<std::function<void()>> listeners;
    };
    JarWorld w;
    auto refreshes = std::make_shared<Refreshes>();
    w.offerRefreshes = refreshes;
    w.settings->values["IsTipJarEnabled"] = false;  // off: nothing shows
    w.Jar();
    // Cleared so that a label written by the refresh can be told from one left by the start.
    w.widget->label.clear();
    refreshes->Refresh();
    EXPECT_EQ(w.widget->label, "");
    w.settings->values["IsTipJarEnabled"] = true;
    // The changed setting is picked up when a task completes; the refresh alone comes later, on a
    // jar that is on.
    w.rewards.bus->Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{});
    ASSERT_TRUE(w.Jar().IsActive());
    w.widget->label.clear();
    w.widget->reward = RewardData();
    refreshes->Refresh();
    EXPECT_EQ(w.widget->label, "0/4");
    EXPECT_EQ(w.widget->reward.Currency, CurrencyType::Coins);
    // Disposing has to give the id back, or a later refresh would call into a jar that is gone.
    w.Jar().Dispose();
    EXPECT_FALSE(refreshes->listeners[0]) << "a disposed jar stops listening";
}

TEST(TipJarRewardTrack, RowsAreClaimedBelowTheLevelAndLockedAbove) {
    struct Case {
        int level;
        bool packRuns;
        std::vector<std::array<bool, 3>> rows;  // claimed (and completed), locked, per level
        int target;
    };
    // The level is the number of levels already paid. Rows before it are claimed, the row at it is
    // open, neither claimed nor locked, and rows after it are locked: level 1 gives claimed, open,
    // locked. At level 3 no row is open, and the target falls back from 3 to the last row, 2.
    const Case cases[] = {
        {0, false, {{false, false}, {false, true}, {false, true}}, 0},
        {1, false, {{true, false}, {false, false}, {false, true}}, 1},
        {2, true, {{true, false}, {true, false}, {false, false}}, 2},
        {3, false, {{true, false}, {true, false}, {true, false}}, 2},  // complete: the last row
    };
    for (const auto& c : cases) {
        const auto rows = TipJarRewardTrackTileEventView::BuildRows(Definition(), c.level, c.packRuns);
        ASSERT_EQ(rows.size(), 3u);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows are numbered from 1 for display, while CurrentLevel counts from 0.
            EXPECT_EQ(rows[i].Level, static_cast<int>(i) + 1);
            EXPECT_EQ(rows[i].IsClaimed, c.rows[i][0]) << c.level << " row " << i;
            EXPECT_EQ(rows[i].IsCompleted, c.rows[i][0]) << c.level << " row " << i;
            EXPECT_EQ(rows[i].IsLocked, c.rows[i][1]) << c.level << " row " << i;
        }
        // The second level's card pack: 15 energy unless a collection event runs.
        ASSERT_EQ(rows[1].Rewards.size(), 2u);
        EXPECT_EQ(rows[1].Rewards[1].Type, c.packRuns ? RewardType::CardPack : RewardType::Currency) << c.level;
        if (!c.packRuns) {
            EXPECT_EQ(rows[1].Rewards[1].Currency, CurrencyType::Energy);
            EXPECT_EQ(rows[1].Rewards[1].Value, "15");
        }
        EXPECT_EQ(TipJarRewardTrackTileEventView::TargetRow(c.level, 3), c.target) << c.level;
    }
    // A track without rows has nothing to scroll to.
    EXPECT_EQ(TipJarRewardTrackTileEventView::TargetRow(0, 0), -1);
}

TEST(TipJarRewardTrack, TheHelpShowsCustomersOverOrders) {
    struct Screens final : Pebblefen::Rewards::IInfoScreens {
        void ShowScreen(const std::string& address, int order) override { shown.emplace_back(address, order); }
        std::vector<std::pair<std::string, int>> shown;
    } screens;
    TipJarRewardTrackTileEventView::ShowSocialScreens(screens);
    // The comparison covers the order of the calls as well as the order number passed with each
    // screen.
    const std::vector<std::pair<std::string, int>> expected = {{"TutorialScreen_SocialCustomers", 3},
                                                               {"TutorialScreen_SocialOrders", 2}};
    EXPECT_EQ(screens.shown, expected);
}

}  // namespace
}  // namespace TipJarTest
