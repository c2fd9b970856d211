#pragma once
// An analytics facade that records what it is sent (for tests of the core framework and
// above). It is not ready until InitSynchronous, unless the test says `ready = true`.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/IAnalyticsProvider.h"

namespace TestSupport {

struct SentEvent {
    std::string name;
    Pebblefen::Framework::Core::EventParameters parameters;
};

class RecordingAnalytics : public Pebblefen::Framework::Core::IAnalyticsProvider {
public:
    void SendEvent(std::string_view eventName, const Pebblefen::Framework::Core::EventParameters& parameters) override {
        events.push_back({std::string(eventName), parameters});
    }
    void SendDesignEvent(Pebblefen::Framework::Core::DesignEvent eventName) override {
        designEvents.push_back(eventName);
    }
    void InitSynchronous() override { ready = true; }
    void Init() override { ++initCalls; }
    bool IsReady() const override { return ready; }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        userProperties.emplace_back(std::string(name), std::string(value));
    }
    void SetCurrentScreen(std::string_view name) override { screens.emplace_back(name); }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }
    // "Name Key=value Key=value", one per event.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            std::string line = e.name;
            for (const auto& [k, v] : e.parameters) line += " " + k + "=" + v;
            out.push_back(line);
        }
        return out;
    }

    std::vector<SentEvent> events;
    std::vector<Pebblefen::Framework::Core::DesignEvent> designEvents;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::vector<std::string> screens;
    bool ready = false;
    int initCalls = 0;
};

// One that is ready from the start, for code that only sends.
inline std::shared_ptr<RecordingAnalytics> ReadyAnalytics() {
    auto analytics = std::make_shared<RecordingAnalytics>();
    analytics->ready = true;
    return analytics;
}

}  // namespace TestSupport
