#pragma once
// The app-events SDK behind AppEventsProvider: start-up, app activation, app links and the two
// kinds of events. Callbacks arrive on the main thread.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Pebblefen::Framework::Core {

class IAppEventsSdk {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~IAppEventsSdk() = default;

    virtual bool IsInitialized() const = 0;
    // `done` runs once the SDK has tried to start; IsInitialized tells how it went.
    virtual void Init(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    // The link the app was opened from, and the one the install came from; empty for none.
    virtual void GetAppLink(std::function<void(std::string url)> answer) = 0;
    virtual void FetchDeferredAppLink(std::function<void(std::string url)> answer) = 0;
    virtual void LogAppEvent(std::string_view name, std::optional<float> amount, const Parameters& parameters) = 0;
    virtual void LogPurchase(float amount, std::string_view currency, const Parameters& parameters) = 0;
};

// A run without the SDK: it starts at once and has no links; events go nowhere.
class NullAppEventsSdk final : public IAppEventsSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> done) override {
        initialized_ = true;
        if (done) done();
    }
    void ActivateApp() override {}
    void GetAppLink(std::function<void(std::string)> answer) override { answer({}); }
    void FetchDeferredAppLink(std::function<void(std::string)> answer) override { answer({}); }
    void LogAppEvent(std::string_view, std::optional<float>, const Parameters&) override {}
    void LogPurchase(float, std::string_view, const Parameters&) override {}

private:
    bool initialized_ = false;
};

}  // namespace Pebblefen::Framework::Core
