// Prices, energy over days of injected time, the history's coalescing and bounds, and experience
// with the level's rewards paid once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RewardsWorld.h"
#include "accounts/DeviceNotificationManager.h"
#include "accounts/INotificationManager.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/core/IAsyncProcessor.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/LocalNotifications.h"
#include "rewards/BuyEnergyCostTracker.h"
#include "rewards/CostCalculator.h"
#include "rewards/EnergyRegen.h"
#include "rewards/IEnergySettings.h"
#include "rewards/LevelUpRewards.h"
#include "rewards/RewardsTestDoubles.h"
#include "rewards/SpendGemsCommand.h"
#include "support/Files.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace {

using namespace RewardsTest;

// ---- Prices ----------------------------------------------------------------------------------
struct PriceCase {
    // The price is a plain function pointer, so the lambdas in the table cannot capture anything
    // and reach the calculator through the namespace-level kCost. The name becomes part of the
    // gtest name and must be unique and made of letters, digits or underscores.
    const char* name;
    int (*price)();
    int expected;
};
CostCalculator kCost;
class PriceTest : public ::testing::TestWithParam<PriceCase> {};
TEST_P(PriceTest, FollowsItsFormula) { EXPECT_EQ(GetParam().price(), GetParam().expected); }
// The edges matter most here. Low levels sell for 0, a negative level is not clamped to 0 (-3
// gives 3), and shop and bubble prices never fall to 0 in the smallest cases but stop at 1. Level
// 1000 is far too large for the bubble formula and must still give a fixed result, 1.
INSTANTIATE_TEST_SUITE_P(
    Formulas, PriceTest,
    ::testing::Values(PriceCase{"SellLevel0", [] { return kCost.CalculateSellPrice(0); }, 0},
                      PriceCase{"SellLevel2", [] { return kCost.CalculateSellPrice(2); }, 0},
                      PriceCase{"SellLevel3", [] { return kCost.CalculateSellPrice(3); }, 1},
                      PriceCase{"SellLevel7", [] { return kCost.CalculateSellPrice(7); }, 10},
                      PriceCase{"SellLevel10", [] { return kCost.CalculateSellPrice(10); }, 22},
                      PriceCase{"SellNegativeLevel", [] { return kCost.CalculateSellPrice(-3); }, 3},
                      PriceCase{"ShopGemsLevel3", [] { return kCost.CalculateShopSellPrice("Gems", 3, 100); }, 5},
                      PriceCase{"ShopCoinsLevel3", [] { return kCost.CalculateShopSellPrice("Coins", 3, 100); }, 144},
                      PriceCase{"ShopAtLeastOne", [] { return kCost.CalculateShopSellPrice("Gems", 0, 1); }, 1},
                      PriceCase{"BubbleLevel3", [] { return kCost.CalculateBubblePopPrice(3, 100); }, 5},
                      PriceCase{"BubbleAtLeastOne", [] { return kCost.CalculateBubblePopPrice(0, 1); }, 1},
                      PriceCase{"BubbleOverflowIsDefined", [] { return kCost.CalculateBubblePopPrice(1000, 100); }, 1}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ---- Energy ----------------------------------------------------------------------------------
class Settings final : public IEnergySettings {
public:
    int EnergyRegenCap() override { return cap; }
    int EnergyRegenIntervalSeconds() override { return interval; }
    int EnergyCostInitial() override { return initial; }
    float EnergyCostMultiplier() override { return multiplier; }
    int EnergyCostMax() override { return max; }
    int FreeEnergyRefreshes() override { return free; }
    int AdWatchEnergyRefillAmount() override { return adAmount; }
    int AdWatchEnergyRefillDailyMax() override { return adMax; }
    // The getters read these fields on each call, so a test can change a setting after the objects
    // under test have been built.
    int cap = 100, interval = 120, initial = 10, max = 80, free = 1, adAmount = 25, adMax = 3;
    float multiplier = 2;
};

class Notices final : public Pebblefen::Accounts::INotificationManager {
public:
    std::string ScheduleNotification(const Pebblefen::Accounts::Notification& n,
                                     std::chrono::milliseconds delay) override {
        // One delay is kept for each identifier, so scheduling again replaces the earlier one. The
        // identifier is also returned as the id, which is what lets CancelNotification find the
        // entry; cancelling an unknown id changes nothing.
        scheduled[n.Identifier] = delay;
        return n.Identifier;
    }
    void CancelNotification(const std::string& id) override { scheduled.erase(id); }
    std::map<std::string, std::chrono::milliseconds> scheduled;
};

// Passes each routine on to the scheduler it was given. It holds only a reference, so the
// scheduler must outlive it.
class Processor final : public Pebblefen::Framework::Core::IAsyncProcessor {
public:
    explicit Processor(Async::Scheduler& scheduler) : scheduler_(scheduler) {}
    Async::Handle<void> StartCoroutine(Async::Task<void> routine) override {
        return scheduler_.Start(std::move(routine));
    }

private:
    Async::Scheduler& scheduler_;
};

class EnergyTest : public ::testing::Test, public RewardsWorld {
protected:
    // Built on first use, so a test can set up balance, time and settings beforehand. Wallet() is
    // called for its effect: the wallet member must be set before it is handed to the constructor.
    // The lifecycle is left empty, so tests call OfflineEnergy themselves.
    EnergyRegen& Regen() {
        if (!regen) {
            Wallet();
            regen = std::make_shared<EnergyRegen>(record, wallet, energySettings, clockPtr, timers,
                                                  Di::Optional<Pebblefen::Framework::Core::IApplicationLifecycle>(),
                                                  Di::Optional<Pebblefen::Accounts::INotificationManager>(notices));
        }
        return *regen;
    }
    BuyEnergyCostTracker& Cost() {
        // Also built on first use, over the same record, settings and clock as Regen().
        if (!cost) cost = std::make_shared<BuyEnergyCostTracker>(record, energySettings, clockPtr, timers);
        return *cost;
    }
    void Energy(int value) {
        Wallet();
        wallet->SetEnergyBalance(value);
    }
    // Places the last regeneration this many seconds before the clock's present time, cut to whole
    // milliseconds. A negative number puts it in the future, as after a clock set back.
    void Since(double seconds) {
        record->record.LastEnergyRegen = std::chrono::floor<std::chrono::milliseconds>(clock.UtcNow()) -
                                         std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    }
    // The counterpart of Since: positive when the last regeneration lies in the past, negative
    // when it lies ahead.
    double Behind() const {
        return std::chrono::duration<double>(clock.UtcNow() - record->record.LastEnergyRegen).count();
    }
    std::shared_ptr<Settings> energySettings = std::make_shared<Settings>();
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
    std::shared_ptr<EnergyRegen> regen;
    std::shared_ptr<BuyEnergyCostTracker> cost;
};

struct CatchUpCase {
    const char* name;
    int balance;
    double awaySeconds;
    int expected;
    double behind;  // seconds LastEnergyRegen lies in the past afterwards
};
// EnergyTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EnergyCatchUpTest : public EnergyTest, public ::testing::WithParamInterface<CatchUpCase> {};
TEST_P(EnergyCatchUpTest, ATickCatchesUpOnTheTimeAway) {
    const auto& c = GetParam();
    Energy(c.balance);
    Since(c.awaySeconds);
    Regen().EnergyTick();
    EXPECT_EQ(wallet->EnergyBalance(), c.expected);
    EXPECT_NEAR(Behind(), c.behind, 0.01);
}
// With 120 s a unit, 3660 s give 30 units and leave 60 s: 50 becomes 80. 1260 s give 10 units and
// leave 60 s, and 95 stops at the cap of 100 with the rest kept. 119 s give nothing and stay on
// the clock. A full balance moves the time up to now, so no time is saved up while full. A time in
// the future changes neither the balance nor itself.
INSTANTIATE_TEST_SUITE_P(Cases, EnergyCatchUpTest,
                         ::testing::Values(CatchUpCase{"OneHourAway", 50, 61 * 60, 80, 60},
                                           CatchUpCase{"CappedCarriesTheUncappedRest", 95, 21 * 60, 100, 60},
                                           CatchUpCase{"NotAWholeInterval", 10, 119, 10, 119},
                                           CatchUpCase{"FullFollowsTheClock", 100, 500, 100, 0},
                                           CatchUpCase{"ClockSetBack", 10, -300, 10, -300}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(EnergyTest, OneUnitEveryTwoMinutesOverADayOfTicks) {
    Energy(0);
    Since(0);
    // A day holds 86400 / 120 = 720 intervals, far more than the 100 units to the cap, which is
    // reached after 12000 s. Ticking each second shows that parts of an interval add up instead of
    // being lost between ticks.
    for (int second = 0; second < 24 * 3600; ++second) {
        clock.Advance(1.0);
        Regen().EnergyTick();
    }
    EXPECT_EQ(wallet->EnergyBalance(), 100);
    EXPECT_TRUE(Regen().HasPerformedInitialRefresh());
}

TEST_F(EnergyTest, ANewPlayerSpendingBeforeTheFirstSecondIsNotRefilled) {
    Energy(100);
    ASSERT_EQ(record->record.LastEnergyRegen, Pebblefen::Framework::Data::SaveTime::min()) << "a new record";
    // A new record holds the earliest possible time, and catching up from there would fill the
    // balance at once. Initialize has to start the interval before the first unit is spent.
    Regen().Initialize();
    wallet->ModifyEnergy(-1, "SpawnItem", "None");
    clock.Advance(1.0);
    Regen().EnergyTick();
    EXPECT_EQ(wallet->EnergyBalance(), 99) << "the interval began at the start";
    // Together with the second before, 121 s have passed since the start, enough for exactly one
    // unit.
    clock.Advance(EnergyRegen::DefaultIntervalSeconds);
    Regen().EnergyTick();
    EXPECT_EQ(wallet->EnergyBalance(), 100);
}

TEST_F(EnergyTest, AnIntervalBelowOneSecondUsesTheDefaultAndDoesNotDivideByZero) {
    energySettings->interval = 0;
    Energy(10);
    // 240 s at the default of 120 s are two units, so 10 becomes 12. The interval is read anew on
    // each call, which is why -5 can be tried on the same object.
    Since(240);
    Regen().EnergyTick();
    EXPECT_EQ(wallet->EnergyBalance(), 12);
    EXPECT_EQ(Regen().IntervalSeconds(), EnergyRegen::DefaultIntervalSeconds);
    energySettings->interval = -5;
    EXPECT_EQ(Regen().IntervalSeconds(), EnergyRegen::DefaultIntervalSeconds);
}

struct NoticeCase {
    int balance;
    double elapsed;
    // No value means that no notice may be scheduled.
    std::optional<int> delaySeconds;
};
class EnergyNoticeTest : public EnergyTest, public ::testing::WithParamInterface<NoticeCase> {};
TEST_P(EnergyNoticeTest, PausingSchedulesTheFullNotice) {
    Energy(GetParam().balance);
    Since(GetParam().elapsed);
    // Pausing schedules the notice for the moment the balance reaches the cap; the same call with
    // false, on resuming, takes it back.
    Regen().OfflineEnergy(true);
    if (!GetParam().delaySeconds) {
        EXPECT_TRUE(notices->scheduled.empty());
        return;
    }
    ASSERT_TRUE(notices->scheduled.contains("EnergyRegen"));
    EXPECT_EQ(notices->scheduled.at("EnergyRegen"), std::chrono::seconds(*GetParam().delaySeconds));
    Regen().OfflineEnergy(false);
    EXPECT_TRUE(notices->scheduled.empty()) << "resuming cancels it";
}
// At 99 one unit is missing and 30 s of its interval are gone: 120 - 30 = 90. At 97 three are
// missing: 3 * 120 - 30 = 330. At the cap or above it there is nothing to wait for.
INSTANTIATE_TEST_SUITE_P(Cases, EnergyNoticeTest,
                         ::testing::Values(NoticeCase{99, 30, 90}, NoticeCase{97, 30, 330},
                                           NoticeCase{100, 30, std::nullopt}, NoticeCase{120, 0, std::nullopt}));

// The notice on the device's notification centre: planned in its file under the identifier's id
// at the moment the energy is full, and gone from it on resume.
TEST_F(EnergyTest, TheFullNoticeIsPlannedAndCancelledInTheNotificationsFile) {
    TestSupport::TempFolder folder;
    Engine::AppFiles files(folder.Path());
    auto centre = std::make_shared<Engine::LocalNotifications>(files, clock, runtime);
    // This pointer shares no ownership: it is built on an empty shared_ptr and only points at the
    // scheduler, which stays the runtime's. It must not be used after the runtime is gone.
    auto scheduler = std::shared_ptr<Async::Scheduler>(std::shared_ptr<Async::Scheduler>(), &runtime.Scheduler());
    auto device = std::make_shared<Pebblefen::Accounts::DeviceNotificationManager>(
        centre, clockPtr, std::make_shared<Processor>(runtime.Scheduler()), scheduler);
    notices.reset();
    Wallet();
    // Built by hand because Regen() would pass the recording double. Storing it in the same member
    // keeps a later Regen() call from building a second one.
    regen = std::make_shared<EnergyRegen>(record, wallet, energySettings, clockPtr, timers,
                                          Di::Optional<Pebblefen::Framework::Core::IApplicationLifecycle>(),
                                          Di::Optional<Pebblefen::Accounts::INotificationManager>(device));
    Energy(98);
    Since(30);
    regen->OfflineEnergy(true);
    // The file is read and parsed anew on each call, so each check sees what is on disk at that
    // moment.
    auto file = [&] {
        return nlohmann::json::parse(TestSupport::ReadText(files.Resolve(Engine::LocalNotifications::FileName)));
    };
    ASSERT_EQ(file()["scheduled"].size(), 1u);
    // A copy, needed because the parsed document is a temporary and because the entry is compared
    // again after the file has changed.
    const auto planned = file()["scheduled"][0];
    EXPECT_EQ(planned["id"], Pebblefen::Accounts::DeviceNotificationManager::GetNotificationId("EnergyRegen"));
    EXPECT_EQ(planned["title"], "Energy full!");
    EXPECT_EQ(planned["text"], "You have 100 energy!\nCustomers are waiting for you at Glimmercup!");
    // At 98 two units are missing: 90 s remain of the running interval and 120 s for the next, so
    // the notice falls 210 s from now.
    EXPECT_EQ(planned["fireTime"], Engine::FormatUtcSeconds(clock.UtcNow() + std::chrono::seconds(90 + 120)));
    regen->OfflineEnergy(false);
    EXPECT_TRUE(file()["scheduled"].empty()) << "resuming cancels it";
    EXPECT_EQ(file()["cancels"].back()["id"], planned["id"]);
}

TEST_F(EnergyTest, RefillPricesRiseAndResetAtEightUniversal) {
    // 07:00 universal on a day: the first check resets (a new record), the first refill is free.
    clock.SetUtc(std::chrono::floor<std::chrono::days>(clock.UtcNow()) + std::chrono::hours(7));
    Cost().ResetIfNecessary();
    std::vector<int> prices;
    // The first refill costs nothing and uses up the free one. After that the price starts at 10
    // and doubles to 20, 40 and 80, where the maximum holds it instead of 160.
    for (int i = 0; i < 6; ++i) {
        prices.push_back(Cost().GetCost());
        Cost().PurchaseMade();
    }
    EXPECT_EQ(prices, (std::vector<int>{0, 10, 20, 40, 80, 80}));
    clock.Advance(59 * 60);  // 07:59: yesterday's day still
    Cost().ResetIfNecessary();
    EXPECT_EQ(Cost().GetCost(), 80);
    clock.Advance(60);  // 08:00
    Cost().ResetIfNecessary();
    EXPECT_EQ(Cost().GetCost(), 10) << "the free refill is once per life";
    // A purchase at 09:00 raises the price from 10 to 20. The check after it finds that this day's
    // reset has been made and leaves the price alone.
    clock.Advance(3600);
    Cost().PurchaseMade();
    Cost().ResetIfNecessary();
    EXPECT_EQ(Cost().GetCost(), 20) << "once per day";
}

TEST_F(EnergyTest, FreeRefillsMultipliersAndAFreePrice) {
    energySettings->free = 2;
    Cost().ResetIfNecessary();
    Cost().PurchaseMade();
    EXPECT_EQ(Cost().GetCost(), 0);
    Cost().PurchaseMade();
    EXPECT_EQ(record->record.FreeEnergyRefreshesUsed, 2);
    EXPECT_EQ(Cost().GetCost(), 10);
    energySettings->multiplier = 1.5f;
    // The price is set directly to reach a fraction: 15 * 1.5 = 22.5, which is cut to 22, not
    // rounded up.
    record->record.CurrentEnergyCost = 15;
    Cost().PurchaseMade();
    EXPECT_EQ(Cost().GetCost(), 22);
    // Now the price itself is 0 while one free refill is still unused. The purchase must not use
    // that refill up.
    energySettings->initial = 0;
    record->record.CurrentEnergyCost = 0;
    record->record.FreeEnergyRefreshesUsed = 0;
    energySettings->free = 1;
    Cost().PurchaseMade();
    EXPECT_EQ(record->record.FreeEnergyRefreshesUsed, 0) << "a free price counts no free refill";
}

TEST_F(EnergyTest, ThreeAdRefillsADayOverSeveralDays) {
    for (int day = 0; day < 3; ++day) {
        Cost().ResetIfNecessary();
        int watched = 0;
        // The bound of 10 ends the loop if the refills never run out, so a failure shows as a
        // wrong count and not as a hang.
        while (Cost().IsAdWatchAvailable() && watched < 10) {
            Cost().AdWatched();
            ++watched;
        }
        EXPECT_EQ(watched, 3) << "day " << day;
        // A full day always passes one reset hour, so the next check gives three refills again.
        clock.Advance(24 * 3600);
    }
    // An amount of 0 switches the refill off even though the reset has just cleared the day's
    // count.
    energySettings->adAmount = 0;
    Cost().ResetIfNecessary();
    EXPECT_FALSE(Cost().IsAdWatchAvailable());
}

TEST_F(EnergyTest, GemsArePaidOnlyWhenTheyCoverThePrice) {
    Wallet();
    // The signal is declared before the command is built and before anything is fired. The command
    // is then reached only through the bus, so it has to stay alive until the last Fire.
    bus->DeclareSignal<SpendGemsCommand::Signal>();
    auto shops = std::make_shared<RewardsTest::RecordingShops>();
    SpendGemsCommand spend(bus, wallet, Di::Optional<IShops>(shops));
    // Adding the difference brings the balance to exactly 49 whatever it was before.
    wallet->ModifyGems(49 - wallet->GemBalance(), "Test", "None");
    int paid = 0;
    // One gem short: nothing is taken, the callback does not run, and the gem shop opens with the
    // reason of the purchase.
    bus->Fire(SpendGemsCommand::Signal{50, "Pop Bubble", [&] { ++paid; }});
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(wallet->GemBalance(), 49);
    ASSERT_EQ(shops->opened.size(), 1u);
    EXPECT_EQ(shops->opened[0].ShopId, IShops::GemShop);
    EXPECT_EQ(shops->opened[0].Reason, "Pop Bubble");
    // A price equal to the balance is covered, so 49 gems pay for 49 and leave 0.
    bus->Fire(SpendGemsCommand::Signal{49, "Pop Bubble", [&] { ++paid; }});
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(wallet->GemBalance(), 0);
}

// ---- History ---------------------------------------------------------------------------------
class HistoryTest : public ::testing::Test, public RewardsWorld {};

TEST_F(HistoryTest, GrantsOfOneSourceWithinFiveSecondsShareAnEntry) {
    history->RecordGrant(Coins(10), "LevelUp", "None", "");
    // The second grant comes 3 s after the first and joins its entry. The third comes 6 s after
    // the second, outside the five seconds, and starts a new one.
    clock.Advance(3);
    history->RecordGrant(Coins(20), "LevelUp", "None", "");
    EXPECT_EQ(historyRecord->record.Entries.size(), 1u);
    EXPECT_EQ(historyRecord->record.Entries[0].Rewards.size(), 2u);
    clock.Advance(6);
    history->RecordGrant(Coins(30), "LevelUp", "None", "");
    EXPECT_EQ(historyRecord->record.Entries.size(), 2u);
    history->RecordGrant(Coins(30), "WelcomeBack", "None", "");
    EXPECT_EQ(historyRecord->record.Entries.size(), 3u) << "another source";
}

TEST_F(HistoryTest, LeftOutSourcesAndLedgerGrantsAreNotRecorded) {
    // None of these reasons gives a source for coins, and an unknown one such as "Whatever" is
    // left out in the same way.
    for (const char* reason : {"FillOrder", "TutorialAction", "DebugAddCoins", "Whatever"})
        history->RecordGrant(Coins(1), reason, "None", "");
    EXPECT_TRUE(historyRecord->record.Entries.empty());
    Ledger().Grant(Set({Coins(5)}, "LevelUp"));
    // LevelUp by itself would be recorded, as the test above shows. Here the grant carries the
    // transaction id of a ledger row, and that keeps it out.
    history->RecordGrant(Coins(5), "LevelUp", Rows()[0].TransactionId, "");
    EXPECT_TRUE(historyRecord->record.Entries.empty()) << "the pending row shows it later";
    // The source depends on the reward as well as the reason: a chest bought in the shop has one,
    // coins bought there do not. The event id goes into the source only for an event.
    EXPECT_EQ(RewardHistory::SourceFor(Tile("Chest"), "ShopPurchase", "evt"), "Shop");
    EXPECT_EQ(RewardHistory::SourceFor(Coins(1), "ShopPurchase", ""), "");
    EXPECT_EQ(RewardHistory::SourceFor(Coins(1), "CommunityEvent", "evt"), "Event:evt");
}

TEST_F(HistoryTest, TheLogKeepsAHundredEntriesOfFourteenDaysAndReadsNewestFirst) {
    // The records lie 10 s apart, so none share an entry and 130 of them overrun the bound of 100.
    for (int i = 0; i < 130; ++i) {
        history->RecordTile(RewardHistoryKind::MergedInto, Pebblefen::Data::TileType::Chest, i % 3);
        clock.Advance(10);
    }
    EXPECT_EQ(historyRecord->record.Entries.size(), 100u);
    history->RecordTile(RewardHistoryKind::MergedInto, Pebblefen::Data::TileType::Wood, 1);  // not history-tracked
    EXPECT_EQ(historyRecord->record.Entries.size(), 100u);
    const auto now = std::chrono::floor<std::chrono::milliseconds>(clock.UtcNow());
    const auto items = history->GetItems(now);
    ASSERT_EQ(items.size(), 100u);
    for (std::size_t i = 1; i < items.size(); ++i) EXPECT_GE(items[i - 1].Utc, items[i].Utc);
    // After fifteen days every entry is past the fourteen. Reading leaves them out but does not
    // delete them; the next record does, and only the support gift remains.
    clock.Advance(15 * 24 * 3600.0);
    EXPECT_TRUE(history->GetItems(std::chrono::floor<std::chrono::milliseconds>(clock.UtcNow())).empty());
    history->RecordSupportGift(Coins(5));
    EXPECT_EQ(historyRecord->record.Entries.size(), 1u) << "old entries go with the next record";
}

TEST_F(HistoryTest, ADeliveredRowWithABoxGivesTheBoxItemJustAboveItsRow) {
    LandAtOnce();
    Ledger().Grant(Set({Tile("RandomRewardBox"), Coins(50)}, "AreaReward"));
    const auto items = history->GetItems(std::chrono::floor<std::chrono::milliseconds>(clock.UtcNow()));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Rewards.size(), 1u) << "the box's contents";
    // The contents are dated a millisecond after the row, which is what puts them above it when
    // the newest come first.
    EXPECT_EQ(items[0].Utc - items[1].Utc, std::chrono::milliseconds(1));
    EXPECT_EQ(items[1].Rewards.size(), 2u) << "the row: the box and the coins";
}

// ---- Experience ------------------------------------------------------------------------------
class ExperienceTest : public ::testing::Test, public RewardsWorld {
protected:
    // The table has a single level that needs 10 points, so level 1 is already past its end and
    // uses the default of 99.
    ExperienceTest() {
        Pebblefen::Data::ExperienceLevelData level0;
        level0.XpRequired = 10;
        level0.Rewards = {Coins(5), Tile("Wood", 1)};
        gameData->ExperienceLevels = {level0};
        gameData->DefaultExperienceLevel.XpRequired = 99;
    }
    // Built on first use, with the granters as they are then, so a test must fill granters before
    // its first call. Handler() comes first because the constructor arguments use the handler and
    // what it sets up.
    LevelUpRewards& Rewards() {
        if (!levelRewards) {
            Handler();
            levelRewards = std::make_shared<LevelUpRewards>(
                gameData, bus, ledger, landing, Di::All<RewardGranter>(GrantersOf(*handler)), experience,
                std::shared_ptr<Engine::Runtime>(std::shared_ptr<Engine::Runtime>(), &runtime));
            levelRewards->Initialize();
        }
        return *levelRewards;
    }
    // The argument is not used; the list the test has filled in is returned.
    static std::vector<std::shared_ptr<RewardGranter>> GrantersOf(RewardSignalHandler&) { return granters; }
    // A level view's button: its two rows, then the frames of the level's rise.
    void PressLevelUp() { bus->Fire(LevelUpRewards::LevelUpRequestSignal{{{0, 0}, {0, 0}}}); }
    void RunSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) runtime.RunFrame(0.1);
    }
    // Static and therefore shared by all tests of the class, so each test that calls Rewards()
    // assigns its own list first.
    inline static std::vector<std::shared_ptr<RewardGranter>> granters;
    std::shared_ptr<LevelUpRewards> levelRewards;
};

TEST_F(ExperienceTest, PointsCarryOverAndOneLevelUpRaisesOneLevel) {
    Handler();
    // 9 + 5 = 14 points against the 10 required: one level up, with 4 points carried over.
    experience->AddExperience(9);
    experience->AddExperience(5);
    EXPECT_TRUE(experience->IsLevelUpAvailable());
    experience->LevelUp();
    EXPECT_EQ(experience->XpLevel(), 1);
    EXPECT_EQ(experience->XpPoints(), 4);
    EXPECT_EQ(experience->XpRequired(), 99) << "past the table: the default level";
    experience->LevelUp();
    EXPECT_EQ(experience->XpLevel(), 1) << "too few points";
    // The refused call sends its command too, so two calls count as two.
    EXPECT_EQ(command->Count("LevelUp"), 2);
}

TEST_F(ExperienceTest, TheLevelsRewardsArePaidOnceHoweverOftenTheButtonIsPressed) {
    Handler();
    granters = {std::make_shared<GoldRewardGranter>(std::make_shared<RewardGranterServices>(bus, particles), wallet),
                std::make_shared<CurrencyRewardGranter>(std::make_shared<RewardGranterServices>(bus, particles), wallet,
                                                        currencyData),
                std::make_shared<TileRewardGranter>(std::make_shared<RewardGranterServices>(bus, particles), queue,
                                                    ledger, command)};
    Rewards();
    experience->AddExperience(10);
    // Taken before the press, so the check below compares only what the level paid.
    const float coins = wallet->GetBalance(Pebblefen::Data::CurrencyType::Coins);
    // The first press pays the rewards at once and starts the rise. The second finds the rise
    // under way and does nothing.
    PressLevelUp();
    PressLevelUp();  // a second press while the level rises
    EXPECT_TRUE(Rewards().IsLevellingUp());
    EXPECT_EQ(experience->XpLevel(), 0) << "the level rises a second after the rewards";
    RunSeconds(1.5);
    EXPECT_FALSE(Rewards().IsLevellingUp());
    EXPECT_EQ(experience->XpLevel(), 1);
    EXPECT_EQ(command->Count("LevelUp"), 1) << "one rise for two presses";
    // The same level's rewards asked for again (a stop between the rewards and the rise): nothing.
    Rewards().GrantReward(0, 0, {0, 0});
    Rewards().GrantReward(0, 1, {0, 0});
    EXPECT_EQ(wallet->GetBalance(Pebblefen::Data::CurrencyType::Coins) - coins, 5.0f);
    EXPECT_EQ(queue->added.size(), 1u);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_FALSE(Rows()[0].IsPending());
    EXPECT_EQ(Rows()[0].ClaimKeys, std::vector<std::string>{"xplevel:0"});
}

TEST_F(ExperienceTest, ALevelUpWithTooFewPointsPaysNothingAndRaisesNothing) {
    Handler();
    granters = {std::make_shared<GoldRewardGranter>(std::make_shared<RewardGranterServices>(bus, particles), wallet)};
    Rewards();
    experience->AddExperience(9);
    // Nine points of ten. The refusal comes before the ledger and before the level-up command,
    // hence no row and no command below.
    EXPECT_FALSE(Rewards().LevelUp({{0, 0}, {0, 0}}));
    // Longer than the one-second rise, so a rise started by mistake would have shown.
    RunSeconds(1.5);
    EXPECT_EQ(experience->XpLevel(), 0);
    EXPECT_EQ(command->Count("LevelUp"), 0);
    EXPECT_TRUE(Rows().empty()) << "no ledger row for an unfinished level";
}

TEST_F(ExperienceTest, ARewardWithoutAGranterIsLoggedAndTheLevelRisesAllTheSame) {
    Handler();
    // Only tiles have a granter here, so the coins, the level's first reward, find none.
    granters = {std::make_shared<TileRewardGranter>(std::make_shared<RewardGranterServices>(bus, particles), queue,
                                                    ledger, command)};
    Rewards();
    experience->AddExperience(10);
    AnalyticsTest::LogCapture log;
    // Quiet only around the call that is expected to log an exception.
    TestSupport::SetLogQuiet(true);
    ASSERT_TRUE(Rewards().LevelUp({{0, 0}, {0, 0}}));
    TestSupport::SetLogQuiet(false);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Exception, "No rewarder found for type Currency"));
    RunSeconds(1.5);
    EXPECT_EQ(experience->XpLevel(), 1);
    EXPECT_FALSE(Rewards().IsLevellingUp()) << "a later level can level up";
}

TEST_F(ExperienceTest, ARewardWithoutARowIsPaidAllTheSame) {
    Handler();
    granters = {std::make_shared<CurrencyRewardGranter>(std::make_shared<RewardGranterServices>(bus, particles), wallet,
                                                        currencyData),
                std::make_shared<TileRewardGranter>(std::make_shared<RewardGranterServices>(bus, particles), queue,
                                                    ledger, command)};
    Rewards();
    experience->AddExperience(10);
    const float coins = wallet->GetBalance(Pebblefen::Data::CurrencyType::Coins);
    // With no positions there is no row on the view to start from, yet both rewards, the five
    // coins and the wood, must be paid.
    ASSERT_TRUE(Rewards().LevelUp({}));  // a view without its list
    RunSeconds(1.5);
    EXPECT_EQ(wallet->GetBalance(Pebblefen::Data::CurrencyType::Coins) - coins, 5.0f);
    EXPECT_EQ(queue->added.size(), 1u);
    EXPECT_EQ(experience->XpLevel(), 1);
}

}  // namespace
