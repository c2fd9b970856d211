// Ad revenue added up and reported to the attribution service in lumps, and the saved record
// that carries the sum across launches.
#include "core/AttributionAdRevenueDelegate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MonitorTestSupport.h"
#include "core/AttributionAnalyticsProvider.h"
#include "core/AttributionSdkSettings.h"
#include "core/AttributionState.h"
#include "framework/data/RecordType.h"
#include "framework/data/SaveEncoding.h"
#include "platform/backend/AttributionSdk.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace {
using Pebblefen::Core::AttributionAdRevenueDelegate;
using Pebblefen::Core::AttributionAnalyticsProvider;
using Pebblefen::Core::AttributionSdkSettings;
using Pebblefen::Core::AttributionState;
using Pebblefen::Core::IAttributionServerSettings;

// Revenue limit that a test can change while the delegate is running. The delegate holds it
// through the interface, so a new value takes effect the next time it asks.
class Threshold final : public IAttributionServerSettings {
public:
    double AccumulatedAdRevenueThreshold() override { return value; }
    double value = 0.5;
};

// Save manager that keeps the record in memory. Data() hands out a reference to the one state
// object, so whatever the delegate writes can be read back through the data field without any
// decoding.
class FakeSaveManager final : public Pebblefen::Framework::Data::ISaveManager<AttributionState> {
public:
    void RequestSave() override { ++requests; }
    void RequestSave(int) override { ++requests; }
    // The callback is dropped and the id is a constant, so a listener registered here never hears
    // of a change.
    ListenerId AddOnDataChanged(std::function<void(AttributionState&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    AttributionState& Data() override { return data; }
    int SaveSlot() const override { return 0; }
    // Copies the sum as it stands at the moment of the call. The order in which the delegate
    // changes the sum and saves it is therefore visible in the saved list.
    void ForceSave() override { saved.push_back(data.AccumulatedAdRevenue); }

    AttributionState data;
    std::vector<double> saved;  // the sum at each forced save
    int requests = 0;
};

// Wires a real provider and a real SDK object to a fake save. Revenue enters at the provider,
// passes through its handlers to the delegate, and a finished lump shows up in the SDK's call log.
class AttributionAdRevenueDelegateTest : public testing::Test {
protected:
    MonitorTest::EngineHarness engine;
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(engine.folder / "sdk");
    std::shared_ptr<Backend::AttributionSdk> sdk =
        std::make_shared<Backend::AttributionSdk>(files, Backend::SdkConfig{});
    std::shared_ptr<AttributionAnalyticsProvider> provider = std::make_shared<AttributionAnalyticsProvider>(
        sdk, std::make_shared<AttributionSdkSettings>("key", ""), Di::Optional<Engine::Runtime>(engine.runtime));
    std::shared_ptr<Threshold> threshold = std::make_shared<Threshold>();
    std::shared_ptr<FakeSaveManager> save = std::make_shared<FakeSaveManager>();
    // Held by pointer because it is built in SetUp, after the provider has been initialised, and
    // because one test destroys it early to see what the provider does afterwards.
    std::unique_ptr<AttributionAdRevenueDelegate> delegate;

    // The tagged scene object has to exist before Init, which looks for it to decide whether to
    // start the SDK. Without it the SDK would refuse the reports the tests wait for.
    void SetUp() override {
        engine.runtime->Scenes().CreateScene("Boot").CreateObject("SingularSdk").tag = "Singular";
        provider->Init();
        delegate = std::make_unique<AttributionAdRevenueDelegate>(threshold, save, provider);
        delegate->Initialize();
    }
    // Goes through the provider rather than calling the delegate, so the subscription made in
    // Initialize is tested along with the sum.
    void Impression(double revenue) {
        provider->SendAdRevenueEvent("AppLovin", "AppLovinMax", "u1", "REWARDED", "USD", revenue);
    }
    // Reads the log afresh on each call and keeps the adRevenue lines, which leaves out the start
    // line written during SetUp.
    std::vector<nlohmann::json> Reports() const {
        std::vector<nlohmann::json> out;
        for (const auto& line : sdk->Calls().ReadLines())
            if (line["call"] == "adRevenue") out.push_back(line);
        return out;
    }
};

// With the limit at 0.5, the first two impressions give 0.2 and 0.4 and are held back. The third
// gives 0.6, which goes out as one report for the whole sum, not just for the last impression or
// the part above the limit.
TEST_F(AttributionAdRevenueDelegateTest, RevenueIsAddedUpAndReportedWholeOnceItReachesTheThreshold) {
    Impression(0.2);
    Impression(0.2);
    EXPECT_TRUE(Reports().empty());
    EXPECT_DOUBLE_EQ(save->data.AccumulatedAdRevenue, 0.4);
    Impression(0.2);

    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["platform"], "AppLovin");
    EXPECT_EQ(reports[0]["currency"], "USD");
    // Three times 0.2 does not add up to exactly 0.6 in binary floating point, so the amount is
    // compared with a tolerance.
    EXPECT_NEAR(reports[0]["amount"].get<double>(), 0.6, 1e-12);
    EXPECT_EQ(save->data.AccumulatedAdRevenue, 0.0);
    ASSERT_EQ(save->saved.size(), 3u);  // saved at once after every impression
    EXPECT_DOUBLE_EQ(save->saved[1], 0.4);
    // The third save holds 0, not 0.6: the sum is cleared before the record is saved. Saving first
    // would leave revenue on disk that had already been reported, and the next launch would count
    // it again.
    EXPECT_EQ(save->saved[2], 0.0);
}

// The limit itself counts as reached, so the comparison must be at least, not greater than.
TEST_F(AttributionAdRevenueDelegateTest, RevenueOfExactlyTheThresholdIsReported) {
    Impression(0.5);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_DOUBLE_EQ(Reports()[0]["amount"].get<double>(), 0.5);
}

// 0.6 stays below the limit of 1.0 and is held. Lowering the limit reports nothing by itself; the
// next impression brings the sum to 0.7, which is then compared with 0.5. A delegate that
// remembered the first limit would still be waiting.
TEST_F(AttributionAdRevenueDelegateTest, TheThresholdIsReadEachTime) {
    threshold->value = 1.0;
    Impression(0.6);
    EXPECT_TRUE(Reports().empty());
    threshold->value = 0.5;
    Impression(0.1);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_NEAR(Reports()[0]["amount"].get<double>(), 0.7, 1e-12);
}

TEST_F(AttributionAdRevenueDelegateTest, ASumTheSdkRefusesIsKeptForTheNextReport) {
    auto stopped = std::make_shared<Backend::AttributionSdk>(files, Backend::SdkConfig{});
    auto idle =
        std::make_shared<AttributionAnalyticsProvider>(stopped, std::make_shared<AttributionSdkSettings>("", ""));
    idle->Init();  // no tagged object: the SDK is not started
    // Leaves the second delegate as the one working on the shared save record.
    delegate->Dispose();
    AttributionAdRevenueDelegate other(threshold, save, idle);
    other.Initialize();
    idle->SendAdRevenueEvent("AppLovin", "AppLovinMax", "u1", "REWARDED", "USD", 0.7);
    // 0.7 is above the limit, so a report is due, but the stopped SDK does not take it. The sum
    // may be cleared only after an accepted report, or this revenue would be lost.
    EXPECT_DOUBLE_EQ(save->data.AccumulatedAdRevenue, 0.7);
    // The record is saved even though the report failed, so the kept sum survives a restart.
    ASSERT_EQ(save->saved.size(), 1u);
}

// revenue that is no amount
class AttributionBadRevenueTest : public AttributionAdRevenueDelegateTest,
                                  public testing::WithParamInterface<double> {};

// After 0.3 the bad value must leave the sum alone, and the next 0.3 then reaches 0.6 and is
// reported. A NaN let into the sum would stay there, and every later comparison with the limit
// would be false.
TEST_P(AttributionBadRevenueTest, IsIgnoredSoTheSumStaysUsable) {
    Impression(0.3);
    Impression(GetParam());
    EXPECT_DOUBLE_EQ(save->data.AccumulatedAdRevenue, 0.3);
    Impression(0.3);
    ASSERT_EQ(Reports().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Values, AttributionBadRevenueTest,
                         testing::Values(-0.1, std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity()));

// 0.7 would pass the limit at once, so a handler still connected would show up as a forced save.
// The second impression comes after the delegate is destroyed and checks that the provider does
// not call into a dead object.
TEST_F(AttributionAdRevenueDelegateTest, AfterDisposeRevenueNoLongerReachesTheRecord) {
    delegate->Dispose();
    Impression(0.7);
    delegate.reset();
    Impression(0.7);
    EXPECT_EQ(save->data.AccumulatedAdRevenue, 0.0);
    EXPECT_TRUE(save->saved.empty());
}

TEST(AttributionStateTest, IsSavedUnderItsFullNameAndKeepsTheSum) {
    using Pebblefen::Framework::Data::RecordTypeOf;
    using Pebblefen::Framework::Data::SaveEncoding;
    // The saved JSON carries this name as its $type, as the literal in the next test shows. It
    // differs from the C++ class name and has to stay as it is for stored records to match.
    EXPECT_EQ(Pebblefen::Framework::Data::RecordTypeOf<AttributionState>().fullName,
              "Pebblefen.External.Singular.SingularState");
    EXPECT_EQ(Pebblefen::Core::AttributionState{}.AccumulatedAdRevenue, 0.0);
    for (int encoding : {SaveEncoding::Json, SaveEncoding::Binary}) {
        AttributionState state;
        state.AccumulatedAdRevenue = 0.42;
        const auto bytes = SaveEncoding::Encode(state, encoding);
        auto read = SaveEncoding::Decode(bytes, encoding, Pebblefen::Framework::Data::RecordTypeOf<AttributionState>());
        // The cast to a reference throws std::bad_cast if Decode built another record type, so a
        // wrong type fails the test too. The encoding is printed to tell which round of the loop
        // failed.
        EXPECT_DOUBLE_EQ(dynamic_cast<AttributionState&>(*read).AccumulatedAdRevenue, 0.42) << encoding;
    }
}

// A stored -3 does not make the whole record unreadable: decoding still yields a state, with the
// sum put back to 0. A negative start would otherwise swallow real revenue before the limit could
// be reached.
TEST(AttributionStateTest, AStoredSumThatIsNoAmountStartsAgainAtZero) {
    using Pebblefen::Framework::Data::RecordTypeOf;
    using Pebblefen::Framework::Data::SaveEncoding;
    auto read = SaveEncoding::Decode(
        R"({"$type":"Pebblefen.External.Singular.SingularState","LastSaveTime":0,"Version":0,"AccumulatedAdRevenue":-3})",
        SaveEncoding::Json, Pebblefen::Framework::Data::RecordTypeOf<AttributionState>());
    EXPECT_EQ(dynamic_cast<AttributionState&>(*read).AccumulatedAdRevenue, 0.0);
}

}  // namespace
