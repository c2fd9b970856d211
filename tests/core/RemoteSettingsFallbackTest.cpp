// The framework's fixed settings for a run without the remote-config service.
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/core/DefaultServerSettings.h"

using Pebblefen::Framework::Core::DefaultServerSettings;

namespace {

// Checks the settings object that answers from constants when no remote-config service runs: its
// properties work straight after construction, while a lookup by key throws std::logic_error.
TEST(DefaultServerSettings, ServesTheFrameworksFixedValues) {
    DefaultServerSettings s;
    EXPECT_EQ(s.PromotionRefreshInterval(), 120);
    EXPECT_EQ(s.NetworkStatusInterval(), 120);
    EXPECT_EQ(s.InterstitialAdIntervalSecs(), 120);
    EXPECT_TRUE(s.ShinyRewardedButtons());
    EXPECT_EQ(s.SurveyCooldownHours(), 48);
    EXPECT_EQ(s.PromotionConfigUrl(), "");
    EXPECT_EQ(s.SurveyConfigUrl(), "");
    EXPECT_FALSE(s.NetworkStatusUrl().empty());
    // The {language} placeholder is still in the address: the settings hand it over unfilled.
    EXPECT_NE(s.FeedUrl().find("feed/{language}/Feed.json"), std::string::npos);
}

TEST(DefaultServerSettings, IsNeverReadyAndHasNoClientToAsk) {
    DefaultServerSettings s;
    EXPECT_FALSE(s.IsReady());
    EXPECT_FALSE(s.PerfMonEnabled());
    EXPECT_EQ(s.SurveyGemRewardAmount(), 0);
    EXPECT_TRUE(s.Keys().empty());
    EXPECT_TRUE(s.EnabledPrompts().empty());
    EXPECT_THROW(s.GetValueOrDefault("FeedUrl"), std::logic_error);
    int calls = 0;
    // The inner call's return value is what removal takes, so the handler is added and removed in
    // one statement. A count of 0 shows that adding does not call it at once.
    s.RemoveOnCoreSettingsUpdated(
        s.AddOnCoreSettingsUpdated([&](Pebblefen::Framework::Core::ICoreServerSettings&) { ++calls; }));
    EXPECT_EQ(calls, 0);
}

}  // namespace
