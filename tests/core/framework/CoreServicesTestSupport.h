#pragma once
// Doubles for the core services' tests: an analytics facade that records what it is sent and
// remote settings with the values a test sets.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/framework/IAnalyticsProvider.h"
#include "core/framework/ICoreServerSettings.h"

namespace CoreTest {

struct SentEvent {
    std::string name;
    Tesk::Core::Analytics::EventParameters parameters;
};

class RecordingAnalytics : public Tesk::Core::Analytics::IAnalyticsProvider {
public:
    void SendEvent(std::string_view eventName, const Tesk::Core::Analytics::EventParameters& parameters) override {
        events.push_back({std::string(eventName), parameters});
    }
    void SendDesignEvent(Tesk::Core::Analytics::DesignEvent eventName) override { designEvents.push_back(eventName); }
    void InitSynchronous() override { ready = true; }
    void Init() override { ++initCalls; }
    bool IsReady() const override { return ready; }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        userProperties.emplace_back(std::string(name), std::string(value));
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }

    std::vector<SentEvent> events;
    std::vector<Tesk::Core::Analytics::DesignEvent> designEvents;
    std::vector<std::pair<std::string, std::string>> userProperties;
    bool ready = false;
    int initCalls = 0;
};

// The settings the core services read, with their in-code defaults; everything else neutral.
class FakeCoreServerSettings : public Tesk::Core::Data::ICoreServerSettings {
public:
    bool perfMonEnabled = true;
    float perfMonChance = 0.05f;
    int networkStatusInterval = 120;
    std::string networkStatusUrl;

    bool PerfMonEnabled() override { return perfMonEnabled; }
    float PerfMonChance() override { return perfMonChance; }
    std::string PerfMonDeviceOverrides() override { return {}; }
    bool IsReady() const override { return true; }
    ListenerId AddOnCoreSettingsUpdated(std::function<void(ICoreServerSettings&)>) override { return 1; }
    void RemoveOnCoreSettingsUpdated(ListenerId) override {}
    bool ShowBannerAds() override { return false; }
    int PromotionRefreshInterval() override { return 120; }
    std::string PromotionConfigUrl() override { return {}; }
    int NetworkStatusInterval() override { return networkStatusInterval; }
    std::string NetworkStatusUrl() override { return networkStatusUrl; }
    int InterstitialAdIntervalSecs() override { return 120; }
    std::vector<std::string> Keys() override { return {}; }
    std::string GetValueOrDefault(std::string_view) override { return {}; }
    bool ShinyRewardedButtons() override { return false; }
    bool EnableFirebaseScreenNameEvents() override { return false; }
    std::string FeedUrl() override { return {}; }
    bool IsSurveyEnabled() override { return false; }
    std::string SurveyConfigUrl() override { return {}; }
    int SurveyGemRewardAmount() override { return 0; }
    int SurveyCooldownHours() override { return 48; }
    std::string ForcedVersion() override { return {}; }
    std::string PromptVersion() override { return {}; }
    std::string AppUpdateUrlAndroid() override { return {}; }
    std::string AppUpdateUrlApple() override { return {}; }
    std::vector<std::string> EnabledPrompts() override { return {}; }
    std::string DynamicLinkConfigUrl() override { return {}; }
    std::string TwelveTraitsSurveyId() override { return {}; }
    std::string TwelveTraitsApiKey() override { return {}; }
};

}  // namespace CoreTest
