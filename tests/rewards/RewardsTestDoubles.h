#pragma once
// Doubles the rewards tests and the features built on the rewards share: a save manager that
// holds its record in memory and counts the writes asked of it, an analytics command that
// writes down what it is sent, shops that write down which were opened and why, and local
// notifications that keep what is planned, and a rewarded-video player the test finishes.
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounts/INotificationManager.h"
#include "core/ISendAnalyticsCommand.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/data/ISaveManager.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "rewards/IShops.h"

namespace RewardsTest {

template <class T>
class CountingSaveManager final : public Pebblefen::Framework::Data::ISaveManager<T> {
public:
    using typename Pebblefen::Framework::Data::ISaveManager<T>::ListenerId;

    void RequestSave() override { ++requested; }
    void RequestSave(int seconds) override { delayed.push_back(seconds); }
    ListenerId AddOnDataChanged(std::function<void(T&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    T& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    void ForceSave() override { ++forced; }

    T record;
    int forced = 0;
    int requested = 0;
    std::vector<int> delayed;  // the delay of each delayed request, in seconds
};

class RecordingCommand final : public Pebblefen::Core::ISendAnalyticsCommand {
public:
    using Pebblefen::Core::ISendAnalyticsCommand::Invoke;
    void Invoke(std::string_view eventName, Pebblefen::Framework::Core::EventParameters& parameters) override {
        sent.push_back({std::string(eventName), parameters});
    }
    void InvokeError(std::string_view message, Pebblefen::Framework::Core::EventParameters* parameters) override {
        errors.push_back(
            {std::string(message), parameters ? *parameters : Pebblefen::Framework::Core::EventParameters{}});
    }
    void SetInGrandOpening(bool) override {}
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& s : sent) n += s.name == name;
        return n;
    }
    // The events sent under `name`, in order.
    std::vector<AnalyticsTest::Sent> Named(std::string_view name) const {
        std::vector<AnalyticsTest::Sent> out;
        for (const auto& s : sent)
            if (s.name == name) out.push_back(s);
        return out;
    }
    // The templates of the errors reported, in order.
    std::vector<std::string> ErrorTemplates() const {
        std::vector<std::string> out;
        for (const auto& e : errors) out.push_back(e.name);
        return out;
    }
    std::vector<AnalyticsTest::Sent> sent;
    std::vector<AnalyticsTest::Sent> errors;  // the error template as the name
};

class RecordingShops final : public Pebblefen::Rewards::IShops {
public:
    struct Opened {
        int ShopId = 0;
        std::string Reason;
        bool SaleFocused = false;
    };
    bool IsOpen(int) const override { return open; }
    void OpenShop(int shopId, const std::string& reason, bool saleFocused) override {
        opened.push_back({shopId, reason, saleFocused});
    }
    std::vector<Opened> opened;
    bool open = true;  // every shop is there
};

// The device's notifications as the accounts serve them: what is planned, by identifier.
class RecordingNotifications final : public Pebblefen::Accounts::INotificationManager {
public:
    std::string ScheduleNotification(const Pebblefen::Accounts::Notification& n,
                                     std::chrono::milliseconds delay) override {
        scheduled[n.Identifier] = delay;
        return n.Identifier;
    }
    void CancelNotification(const std::string& id) override { scheduled.erase(id); }
    std::map<std::string, std::chrono::milliseconds> scheduled;
};

// A rewarded video the test ends by hand: Watch rewards and closes, Skip only closes, Fail
// fails; each answers the last play's callbacks once. Until then nothing is paid.
class ScriptedVideoPlayer final : public Pebblefen::Rewards::IRewardedVideoPlayer {
public:
    bool IsLoaded(std::string_view) const override { return loaded; }
    void Play(std::string_view placement, Callbacks callbacks) override {
        placements.emplace_back(placement);
        pending = std::move(callbacks);
        playing = true;
    }
    void Watch() {
        auto c = Take();
        if (c.OnRewarded) c.OnRewarded();
        if (c.OnClosed) c.OnClosed();
    }
    void Skip() {
        auto c = Take();
        if (c.OnClosed) c.OnClosed();
    }
    void Fail(const std::string& message = "NO_VIDEO") {
        auto c = Take();
        if (c.OnFailed) c.OnFailed(message);
    }

    bool loaded = true;
    bool playing = false;
    std::vector<std::string> placements;

private:
    Callbacks Take() {
        playing = false;
        return std::exchange(pending, Callbacks{});
    }
    Callbacks pending;
};

}  // namespace RewardsTest
