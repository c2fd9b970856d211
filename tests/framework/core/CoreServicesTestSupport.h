#pragma once
// Doubles for the core services' tests: an analytics facade that records what it is sent and
// remote settings with the values a test sets.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/DefaultServerSettings.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/ICoreServerSettings.h"
#include "support/RecordingAnalytics.h"

namespace CoreTest {

using TestSupport::RecordingAnalytics;
using TestSupport::SentEvent;

// The settings the core services read, with their in-code defaults; everything else neutral.
// The fallback settings, ready, with the values the tests change.
class FakeCoreServerSettings : public Pebblefen::Framework::Core::DefaultServerSettings {
public:
    bool perfMonEnabled = true;
    float perfMonChance = 0.05f;
    int networkStatusInterval = 120;
    std::string networkStatusUrl;

    bool PerfMonEnabled() override { return perfMonEnabled; }
    float PerfMonChance() override { return perfMonChance; }
    bool IsReady() const override { return true; }
    int NetworkStatusInterval() override { return networkStatusInterval; }
    std::string NetworkStatusUrl() override { return networkStatusUrl; }
    std::string GetValueOrDefault(std::string_view) override { return {}; }
    bool ShinyRewardedButtons() override { return false; }
    std::string FeedUrl() override { return {}; }
};

}  // namespace CoreTest
