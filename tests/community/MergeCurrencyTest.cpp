// Event currency from merges: the strategy and level-table settings, the three amounts, and a
// merge end to end (only event items of a running event earn; the credit comes after the coin's
// flight and lands the tiers it reaches, in order).
#include <gtest/gtest.h>

#include "CommunityWorld.h"
#include "community/CommunityEventMergeCurrencyCommand.h"
#include "core/IServerSettings.h"
#include "platform/base/RandomSource.h"
#include "support/LogCapture.h"

namespace CommunityTest {
namespace {

using Command = Community::CommunityEventMergeCurrencyCommand;
using Strategy = Command::MergeCurrencyStrategy;

// Names match whole and without regard to case, and the numbers "1" and "2" work as well.
// Everything else gives `RandomChance`, including the partial name "Linear", the unknown number
// "7" and empty text.
TEST(MergeCurrencySettings, StrategyNames) {
    struct Case {
        const char* text;
        Strategy strategy;
    };
    for (const Case& c :
         {Case{"LinearFormula", Strategy::LinearFormula}, Case{"linearformula", Strategy::LinearFormula},
          Case{"DETERMINISTICLEVELTABLE", Strategy::DeterministicLevelTable},
          Case{"RandomChance", Strategy::RandomChance}, Case{"1", Strategy::DeterministicLevelTable},
          Case{"2", Strategy::LinearFormula}, Case{"7", Strategy::RandomChance}, Case{"Linear", Strategy::RandomChance},
          Case{"", Strategy::RandomChance}})
        EXPECT_EQ(Command::ParseStrategy(c.text), c.strategy) << c.text;
}

TEST(MergeCurrencySettings, LevelTable) {
    struct Case {
        const char* text;
        std::map<int, int> table;
        std::vector<const char*> warnings;
    };
    // Commas split the text into pieces and each piece needs exactly one colon. "3" and "1:2:3"
    // are therefore invalid, while "x:2" and a level too large for an int have the right shape but
    // fail to parse. A bad piece costs only itself: the first case still yields levels 0 and 1.
    const std::vector<Case> cases = {
        {"0:0, 1 : 1 ,x:2,3",
         {{0, 0}, {1, 1}},
         {"Unable to parse deterministic community currency config entry 'x:2'.",
          "Invalid deterministic community currency config entry '3'."}},
        {"0:0,1:1,2:1,3:1,4:2,5:2,6:3,7:3,8:4,9:5,10:6",
         {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}, {7, 3}, {8, 4}, {9, 5}, {10, 6}},
         {}},
        {"", {}, {}},
        {"   ", {}, {}},
        {"2:5,,2:7", {{2, 7}}, {}},  // a later piece replaces an earlier one; empty pieces skipped
        {"+4:-3", {{4, -3}}, {}},
        {"1:2:3", {}, {"Invalid deterministic community currency config entry '1:2:3'."}},
        {"99999999999:1", {}, {"Unable to parse deterministic community currency config entry '99999999999:1'."}},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the number of warnings checked below belongs to this
        // text alone.
        TestSupport::LogCapture log;
        EXPECT_EQ(Command::ParseDeterministicCurrencyByLevel(c.text), c.table) << c.text;
        EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), c.warnings.size()) << c.text;
        for (const char* w : c.warnings) EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, w)) << w;
    }
}

TEST(MergeCurrencyAmounts, LinearFormula) {
    struct Case {
        int level, minLevel, factor, value, amount;
    };
    // The amounts follow (level - minimum - 1) * value / factor, taken up to a whole number. Level
    // 4 gives 1 * 100 / 400 = 0.25 and pays 1; level 6 gives 3 * 1000 / 400 = 7.5 and pays 8;
    // level 3 has no step and pays 0. A negative value pays 0. So does the last case, whose
    // 19327352823 does not fit an int.
    for (const Case& c : {Case{3, 2, 400, 100, 0}, Case{4, 2, 400, 100, 1}, Case{6, 2, 400, 1000, 8},
                          Case{1, 2, 400, 100, 0}, Case{5, 2, 400, 400, 2}, Case{4, 2, 400, -100, 0},
                          // 2^31 - 1 times 9 passes 32 bits: taken in 64, it pays its whole amount.
                          Case{12, 2, 1000, 2147483647, 19327353}, Case{12, 2, 1, 2147483647, 0}})
        EXPECT_EQ(Command::GetLinearCurrencyAmount(c.level, c.minLevel, c.factor, c.value), c.amount)
            << c.level << " " << c.value << " / " << c.factor;
}

TEST(MergeCurrencyAmounts, ABadScalingFactorFallsBackTo300) {
    TestSupport::LogCapture log;
    // With 300 in place of the 0, one step pays 300 / 300 = 1. The next line has two steps and
    // pays 2, so a negative factor is replaced as well.
    EXPECT_EQ(Command::GetLinearCurrencyAmount(4, 2, 0, 300), 1);
    EXPECT_EQ(Command::GetLinearCurrencyAmount(5, 2, -5, 300), 2);
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Warning, "CommunityEventLinearScalingFactor is invalid (0). Using default 300."));
}

TEST(MergeCurrencyAmounts, LevelTable) {
    const std::map<int, int> table{{0, 0}, {1, 1}, {4, -2}, {6, 3}};
    struct Case {
        int level, amount;
    };
    // Only an exact level pays. Level 5 gets nothing although 4 and 6 are listed, and the negative
    // entry at level 4 pays 0 instead of taking currency away.
    for (const Case& c : {Case{1, 1}, Case{6, 3}, Case{4, 0}, Case{5, 0}, Case{-1, 0}, Case{0, 0}})
        EXPECT_EQ(Command::GetDeterministicAmount(table, c.level), c.amount) << c.level;
}

// A random source answering the test's draw.
class Draw final : public Engine::IRandomSource {
public:
    // Ignores the bounds, so a test has to choose a value that makes sense for the range asked
    // for.
    float RangeInclusive(float, float) override { return value; }
    int Range(int min, int) override { return min; }
    float value = 0.5f;
};

// The four merge settings by key, changed by the test.
class MergeSettings final : public Pebblefen::Core::IServerSettings {
public:
    const Pebblefen::Core::SettingValue& ReadCachedValue(std::string_view key, Pebblefen::Core::SettingType) override {
        // Throws for a key that is not in the map, so a read of any setting beyond these four
        // would fail the test instead of passing with a default.
        return values.at(std::string(key));
    }
    bool IsReady() const override { return true; }
    // The listener is dropped and never called. A test that changes `values` has to call
    // `RefreshSettingsCache` itself for the command to see it.
    ListenerId AddOnSettingsUpdated(std::function<void(IServerSettings&)>) override { return 1; }
    void RemoveOnSettingsUpdated(ListenerId) override {}
    std::string GetSettingForVersion(std::string_view, std::string_view, std::string_view d) override {
        return std::string(d);
    }
    std::map<std::string, std::string> ParseSetting(std::string_view) override { return {}; }
    std::map<std::string, Pebblefen::Core::SettingValue> values{
        {Command::StrategySetting, std::string("RandomChance")},
        {Command::LevelTableSetting, std::string("1:1,2:5,3:9")},
        {Command::MinLevelSetting, 0},
        {Command::ScalingFactorSetting, 100}};
};

struct MergeWorld : CommunityWorld {
    MergeWorld() {
        // Declared before `Initialize`, so that the command can subscribe to it.
        rewards.bus->DeclareSignal<Pebblefen::Board::OnMergeSignal>().OptionalSubscriber();
        event->definition.CurrencyIncrementAmount = 4;
        event->definition.CurrencySpawnChance = 0.5f;
        command->Initialize();
    }
    ~MergeWorld() { command->Dispose(); }
    std::shared_ptr<Draw> draw = std::make_shared<Draw>();
    std::shared_ptr<MergeSettings> settings = std::make_shared<MergeSettings>();
    // Built after the draw and the settings it takes. Its only score target is the base world's
    // event, so earned currency shows in that event's entry.
    std::shared_ptr<Command> command =
        std::make_shared<Command>(rewards.bus, scheduler, Di::All<Community::IEventScoreTarget>({event}), rewards.data,
                                  draw, Di::Optional<Pebblefen::Core::IServerSettings>(settings));
    void Merge(Data::TileType type, int level) { rewards.bus->Fire(Pebblefen::Board::OnMergeSignal{type, level, {}}); }
};

TEST(MergeCurrency, RandomChance) {
    struct Case {
        float draw;
        int earned;
    };
    // The chance is 0.5 and includes its bound: a draw of exactly 0.5 still earns the 4 points,
    // and 0.51 earns nothing.
    for (const Case& c : {Case{0.2f, 4}, Case{0.5f, 4}, Case{0.51f, 0}}) {
        MergeWorld w;
        w.Start();
        w.draw->value = c.draw;
        w.Merge(Data::TileType::Wood, 2);
        w.Run(1.5);
        EXPECT_EQ(w.Entry().Score, c.earned) << c.draw;
    }
}

TEST(MergeCurrency, NothingBeforeAnEventAnnouncedItselfNorForOtherItems) {
    MergeWorld w;
    // The lowest draw passes the chance every time, so a score of 0 below cannot be blamed on
    // luck.
    w.draw->value = 0;
    // This merge must not be kept and credited later: the score is still 0 after the event has
    // started and 1.5 seconds have run.
    w.Merge(Data::TileType::Wood, 2);  // no event yet
    w.Start();
    w.Merge(Data::TileType::Gold, 1);  // consumes: no event item
    w.Run(1.5);
    EXPECT_EQ(w.Entry().Score, 0);
    w.Merge(Data::TileType::Wood, 2);
    // The credit arrives somewhere between 0.5 and 1.5 seconds after the merge, so other tests run
    // 1.5 seconds before they read the score.
    w.Run(0.5);
    EXPECT_EQ(w.Entry().Score, 0);  // still in flight
    w.Run(1.0);
    EXPECT_EQ(w.Entry().Score, 4);
}

TEST(MergeCurrency, ACreditPassingTwoTiersLandsBothInOrder) {
    MergeWorld w;
    w.draw->value = 0;
    w.event->definition.CurrencyIncrementAmount = 25;
    w.Start();
    // Read after the start, so the difference below comes from the tiers alone.
    const double coins = w.rewards.record->record.Currencies[Data::CurrencyType::Coins];
    w.Merge(Data::TileType::Wood, 2);
    w.Run(1.5);
    EXPECT_EQ(w.Entry().Score, 25);
    // The index names the next tier to earn, so 2 means that the first two have landed. Their
    // coins, 1 and 2, are both added, though a single credit of 25 passed them together.
    EXPECT_EQ(w.Entry().NextPersonalRewardIndex, 2);
    EXPECT_DOUBLE_EQ(w.rewards.record->record.Currencies[Data::CurrencyType::Coins], coins + 1 + 2);
}

TEST(MergeCurrency, EachStrategyByTheSettings) {
    struct Case {
        const char* strategy;
        int level;
        int earned;
    };
    // Wood's value modifier is 100; minimum level 0, factor 100: level L pays L - 1.
    for (const Case& c : {Case{"DeterministicLevelTable", 2, 5}, Case{"DeterministicLevelTable", 0, 0},
                          Case{"LinearFormula", 3, 2}, Case{"LinearFormula", 1, 0}, Case{"linearformula", 2, 1}}) {
        MergeWorld w;
        w.settings->values[Command::StrategySetting] = std::string(c.strategy);
        // The command was initialized with `RandomChance` in the world's constructor, so without
        // this refresh the new strategy would go unused.
        w.command->RefreshSettingsCache();
        w.Start();
        w.Merge(Data::TileType::Wood, c.level);
        w.Run(1.5);
        EXPECT_EQ(w.Entry().Score, c.earned) << c.strategy << " " << c.level;
    }
}

TEST(MergeCurrency, MissingTileDataPaysNothing) {
    MergeWorld w;
    w.settings->values[Command::StrategySetting] = std::string("LinearFormula");
    w.command->RefreshSettingsCache();
    w.Start();
    // Capturing starts after the event is up, so the warning found below was logged by the merge.
    TestSupport::LogCapture log;
    // The formula needs the tile's value, and there is no data for Wood at this level. The merge
    // then earns nothing and logs a warning, and the test would fail on an escaping exception.
    w.Merge(Data::TileType::Wood, 9);
    w.Run(1.5);
    EXPECT_EQ(w.Entry().Score, 0);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Failed to get tile data for Wood level 9"));
}

}  // namespace
}  // namespace CommunityTest
