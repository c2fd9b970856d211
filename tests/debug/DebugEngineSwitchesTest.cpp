// The engine switches of the debug menu: slow atlas loads (the delay, its preference, the cleared
// cache, the label) and the timer statistics.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DebugTestSupport.h"
#include "debug/items/DebugSlowAtlasLoads.h"
#include "debug/items/DebugTimerStats.h"
#include "framework/ui/IAssetLoads.h"
#include "platform/base/Clock.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/AtlasLoadSettings.h"
#include "ui/IAssetErrorReports.h"

namespace {

namespace D = Pebblefen::Debug;
namespace U = Pebblefen::Ui;
using Pebblefen::Framework::Ui::AssetOperation;

// Loads that never finish: an atlas stays in flight until the cache lets go of it.
class PendingLoads final : public Pebblefen::Framework::Ui::IAssetLoads {
public:
    // The operation is started and nobody here completes it, so a callback can run only when the
    // loader itself gives the load up.
    AssetOperation Load(const std::string& address, const Pebblefen::Framework::Ui::AssetType&) override {
        return AssetOperation::Start(address);
    }
    std::vector<std::string> Locations(const std::string&, const Pebblefen::Framework::Ui::AssetType&) override {
        return {};
    }
};

class SilentReports final : public U::IAssetErrorReports {
public:
    void InvokeError(const std::string&, const Parameters&) override {}
};

// The shared setup: members are built in the order they are declared, so the folder must stay
// above the preferences, which take their path from it.
class SlowAtlasLoadsTest : public ::testing::Test {
protected:
    TestSupport::LogCapture log;
    TestSupport::TempFolder folder{"slow-atlas"};
    std::shared_ptr<U::AtlasLoadSettings> settings = std::make_shared<U::AtlasLoadSettings>();
    std::shared_ptr<Engine::Preferences> preferences =
        std::make_shared<Engine::Preferences>(folder.Path() / "preferences.json");
    // The loader works on loads that never finish and a clock that no test moves, so neither a
    // finished load nor passing time can empty its cache.
    std::shared_ptr<U::AtlasAssetLoader> loader = std::make_shared<U::AtlasAssetLoader>(
        nullptr, nullptr, std::make_shared<SilentReports>(), std::make_shared<PendingLoads>(),
        std::make_shared<Engine::ManualClock>());
    std::shared_ptr<DebugTest::FakeMenuView> view = std::make_shared<DebugTest::FakeMenuView>();

    // The loader may be null, which is how the last of the slow-atlas tests runs the item without
    // a cache to clear.
    std::shared_ptr<D::DebugSlowAtlasLoads> Make(std::shared_ptr<U::AtlasAssetLoader> withLoader) {
        auto item = std::make_shared<D::DebugSlowAtlasLoads>(settings, preferences, std::move(withLoader));
        item->Inject(nullptr, view);
        return item;
    }
};

// Legend: the delay before the tap -> the delay after it, the labels, whether the cache went.
struct SlowCase {
    int before;
    int after;
    const char* labelBefore;
    const char* labelAfter;
    bool cleared;
};

class SlowAtlasLoadsCases : public SlowAtlasLoadsTest, public ::testing::WithParamInterface<SlowCase> {};

// Each row sets a delay, leaves one atlas in flight, taps once and then checks the setting, the
// label, the log, the cache and the stored preference.
TEST_P(SlowAtlasLoadsCases, ATapFlipsTheDelayStoresItAndClearsTheCacheOnlyWhenTurnedOn) {
    const auto& c = GetParam();
    // Set before the item is made, since the label is read before the tap and must already match
    // this delay.
    settings->DebugLoadDelayMs = c.before;
    bool answered = false;
    // Puts exactly one atlas in flight. The count of loading atlases then tells whether the tap
    // cleared the cache: 0 after a clear, 1 if it was left alone.
    loader->LoadSpriteFromAtlasAsync("hat_1", "Atlas/Avatar", [&](auto) { answered = true; });
    auto item = Make(loader);
    int refreshes = 0;
    item->AddRefreshed([&](Pebblefen::Debug::IDebugMenuItem&) { ++refreshes; });
    EXPECT_EQ(item->Name(), c.labelBefore);

    item->Invoke();

    EXPECT_EQ(settings->DebugLoadDelayMs, c.after);
    EXPECT_EQ(item->Name(), c.labelAfter);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(view->closes, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info,
                        "[DebugSlowAtlasLoads] Atlas load delay set to " + std::to_string(c.after) + "ms"),
              1);
    // Turning the delay on drops the load in flight, so that later loads start under the new
    // delay; turning it off leaves the load waiting and its callback uncalled.
    EXPECT_EQ(loader->LoadingAtlasesCount(), c.cleared ? 0 : 1);
    EXPECT_EQ(answered, c.cleared) << "a load let go of answers null at once";
    // Written: a new run reads the same delay.
    EXPECT_FALSE(preferences->HasUnsavedChanges());
    Engine::Preferences reread(folder.Path() / "preferences.json");
    // The default of -1 is not the result of any row, so a key that was never written fails even
    // where the expected delay is 0.
    EXPECT_EQ(reread.GetInt(U::AtlasLoadSettings::DelayPreferenceKey, -1), c.after);
}

// The label and the flip depend on whether the delay is above 0, not on the value 3000: 250 counts
// as on and goes to 0, while -5 counts as off and goes to 3000.
INSTANTIATE_TEST_SUITE_P(Delays, SlowAtlasLoadsCases,
                         ::testing::Values(SlowCase{0, 3000, "Slow Atlas Loads: OFF", "Slow Atlas Loads: ON", true},
                                           SlowCase{3000, 0, "Slow Atlas Loads: ON", "Slow Atlas Loads: OFF", false},
                                           SlowCase{250, 0, "Slow Atlas Loads: ON", "Slow Atlas Loads: OFF", false},
                                           SlowCase{-5, 3000, "Slow Atlas Loads: OFF", "Slow Atlas Loads: ON", true}));

// A null loader skips only the clearing; the setting, the stored value and the closing of the menu
// stay the same.
TEST_F(SlowAtlasLoadsTest, WithoutALoaderTheDelayIsStillSwitchedAndStored) {
    auto item = Make(nullptr);
    item->Invoke();
    EXPECT_EQ(settings->DebugLoadDelayMs, 3000);
    EXPECT_EQ(preferences->GetInt(U::AtlasLoadSettings::DelayPreferenceKey), 3000);
    EXPECT_EQ(view->closes, 1);
}

// The item starts with the statistics off. Two taps show both directions of the flip, and a third
// turns them on for a real timer.
TEST(TimerStatsItem, EachTapFlipsTheTimerStatisticsAndTheLabelShowsTheItemsCopy) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    runtime.Scenes().CreateScene("Level");
    auto timers = std::make_shared<Engine::Timers>(runtime);
    D::DebugTimerStats item(timers);
    int refreshes = 0;
    item.AddRefreshed([&](Pebblefen::Debug::IDebugMenuItem&) { ++refreshes; });
    EXPECT_EQ(item.Name(), "Timer Stats: False");
    EXPECT_FALSE(timers->StatisticsEnabled());

    // The taps build on one another, so the order of these pairs matters: the first turns the
    // statistics on, the second off again.
    const std::pair<bool, const char*> taps[] = {{true, "Timer Stats: True"}, {false, "Timer Stats: False"}};
    for (const auto& [enabled, label] : taps) {
        item.Invoke();
        EXPECT_EQ(timers->StatisticsEnabled(), enabled);
        EXPECT_EQ(item.Name(), label);
    }
    EXPECT_EQ(refreshes, 2);
    // The statistics are off after the loop, so this tap is needed before Register for the timer
    // to be counted.
    item.Invoke();
    timers->Register(0.5, [] {});
    // One frame of 1.0 passes the timer's 0.5, so it fires once, within this frame.
    runtime.RunFrame(1.0);
    EXPECT_EQ(timers->GetStatistics().Registered, 1u);
    EXPECT_EQ(timers->GetStatistics().Fired, 1u);
}

}  // namespace
