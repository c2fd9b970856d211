#pragma once
// The player's whole achievement progress, one record in slot 0, saved as
// "TeskCore.SaveData.AchievementState0.json": statistics, statuses and when each last changed, the
// start values of running achievements, the last daily and weekly roll per context, owned
// premium tracks and the running instance of each event kind. The services change it in place
// and then ask its save manager to save; statuses change only through SetAchievementStatus and
// RemoveAchievementStatus.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "achievements/framework/AchievementSnapshots.h"
#include "data/AchievementData.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Achievements {

class AchievementState final : public Framework::Data::SaveData {
public:
    using Time = Framework::Data::SaveTime;
    static constexpr const char* SavedName = "TeskCore.SaveData.AchievementState";

    struct RefreshEntry {
        std::string Context;
        Time LastRefresh = Time::min();
        bool operator==(const RefreshEntry&) const = default;
    };

    AchievementState() = default;
    AchievementState(const AchievementState& other);
    AchievementState& operator=(const AchievementState& other);

    std::int32_t SlimeTilesCleaned = 0;  // carried from an older design
    float CoinsSpent = 0;                // carried from an older design
    std::map<std::string, std::int64_t> AchievementStats;
    std::map<Data::AchievementRefresh, Time> LastAchievementRefresh;  // superseded; never written
    // Absent when a loaded record lacks it; the roll-time operations create it.
    std::optional<std::map<Data::AchievementRefresh, std::vector<RefreshEntry>>> LastAchievementRefreshWithContext =
        std::map<Data::AchievementRefresh, std::vector<RefreshEntry>>{};
    std::map<std::string, Data::AchievementStatus> AchievementStatuses;
    std::vector<std::string> PremiumEventTracks;
    std::vector<std::string> EventsOpened;
    Time LastExpiredEventCheck = Time::min();
    std::optional<std::map<Data::AchievementEventType, Time>> LastCheckForExpiredEvent =
        std::map<Data::AchievementEventType, Time>{};
    std::optional<std::map<Data::AchievementEventType, std::string>> ActiveEventInstance =
        std::map<Data::AchievementEventType, std::string>{};
    std::map<std::string, Time> LastAchievementStatusUpdate;
    std::map<std::string, std::unique_ptr<IAchievementSnapshot>> AchievementSnapshots;

    // Where the record reads "now" (universal time): the services hand it the game's time
    // provider; until then it stamps the minimum time (never).
    void SetNow(std::function<Time()> now) { now_ = std::move(now); }
    Time Now() const;

    void SetAchievementStatus(const std::string& id, Data::AchievementStatus status);
    void RemoveAchievementStatus(const std::string& id);
    std::optional<Data::AchievementStatus> GetStatus(const std::string& id) const;
    std::vector<std::string> GetAchievementIdsWithStatus(Data::AchievementStatus status) const;

    // Records now as the last roll of that type for the context (replacing its entry).
    void RefreshSnapshot(Data::AchievementRefresh refreshType, const std::string& context);
    // The last roll; a context that never rolled reads as the minimum and gets an entry so.
    Time GetLastRefresh(Data::AchievementRefresh refreshType, const std::string& context);

    Time GetLastCheckForExpiredEvent(Data::AchievementEventType eventType) const;
    void SetLastCheckForExpiredEvent(Data::AchievementEventType eventType, Time time);
    std::optional<std::string> GetActiveEventInstance(Data::AchievementEventType eventType) const;
    void SetActiveEventInstance(Data::AchievementEventType eventType, const std::string& instance);

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const AchievementState& other) const;

private:
    std::vector<RefreshEntry>& RefreshList(Data::AchievementRefresh refreshType);

    std::function<Time()> now_;
};

}  // namespace Pebblefen::Achievements
