#pragma once
// Doubles for the core services' tests: an analytics facade that records what it is sent and
// remote settings with the values a test sets.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/framework/IAnalyticsProvider.h"
#include "core/framework/DefaultServerSettings.h"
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
// The fallback settings, ready, with the values the tests change.
class FakeCoreServerSettings : public TeskCore::Scripts::Core::Data::DefaultServerSettings {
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
