#pragma once
// Runs the achievements: which are running (each with a processor), when one is reached, the
// daily (00:00 UTC) and weekly (Sunday 00:00 UTC) rolls of every context, the progress and
// track queries of the views and events, and the claims and blocks of the commands. It starts
// with the enabled command (Initialize); until then nothing completes and nothing rolls.
//
// A roll of a context makes every refreshable achievement of it Blocked, except those reached
// and not yet claimed (they keep their statistic out of the roll), then draws up to the limit's
// number of statistics and unlocks every achievement on each drawn statistic.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "achievements/framework/IAchievementTracker.h"
#include "data/AchievementData.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Achievements {

class AchievementState;
class AchievementSetCache;
class AchievementStateUpdater;
class AchievementProcessorFactory;
class IAchievementContextProvider;
class IAchievementProcessor;

class AchievementTracker final : public IAchievementTracker {
public:
    using Record = Framework::Data::ISaveManager<AchievementState>;
    using Interfaces = Di::Interfaces<IAchievementTracker>;
    using Deps =
        Di::Deps<AchievementProcessorFactory, Record, AchievementSetCache, Di::SignalBus, AchievementStateUpdater,
                 IAchievementContextProvider, Framework::Core::ITimeProvider, Engine::IRandomSource>;

    AchievementTracker(std::shared_ptr<AchievementProcessorFactory> factory, std::shared_ptr<Record> saveData,
                       std::shared_ptr<AchievementSetCache> setCache, std::shared_ptr<Di::SignalBus> signals,
                       std::shared_ptr<AchievementStateUpdater> updater,
                       std::shared_ptr<IAchievementContextProvider> contextProvider,
                       std::shared_ptr<Framework::Core::ITimeProvider> time,
                       std::shared_ptr<Engine::IRandomSource> random);
    ~AchievementTracker() override;

    void Initialize() override;
    bool ClaimAchievement(const std::string& id) override;
    void BlockAchievement(const std::string& id) override;
    void ProcessUnlockedAchievements(const std::vector<std::string>& ids) override;

    bool IsInitialized() const { return isInitialized_; }
    // The saved status (Blocked when none), with the progress of the running processor, or the
    // definition's default and target when it has none.
    Data::AchievementStatus GetProgress(const std::string& id, std::int64_t& current, std::int64_t& max);
    std::vector<std::pair<std::string, Data::AchievementStatus>> GetEventAchievements(const std::string& contextId,
                                                                                      bool isPremium);
    bool IsEventAchievementsAllClaimed(const std::string& contextId, bool isPremium);
    bool HasPremiumEventTrack(const std::string& eventName);
    // The saved (id, status) pairs that run: Completed ones, and Unlocked ones of the global or
    // a current context; by id.
    std::vector<std::pair<std::string, Data::AchievementStatus>> ActiveAchievements();
    Engine::UtcTime GetNextAchievementRefresh(Data::AchievementRefresh refreshType, const std::string& context);
    void DebugRefreshAchievements(Data::AchievementRefresh refreshType, int limit);
    bool HasProcessor(const std::string& id) const { return activeAchievementProcessors_.count(id) != 0; }

    // The completion check: rolls when due, then fires the completed command for every running
    // achievement that reached its target and is not yet Completed.
    void ProcessActiveAchievements(AchievementState& state);

private:
    Data::AchievementStatus StatusOf(const std::string& id) const;
    void AddProcessor(const std::string& id);
    void RemoveProcessor(const std::string& id);
    bool RefreshAchievementsIfNecessary();
    bool CheckRoll(Data::AchievementRefresh refreshType, Engine::UtcTime boundary, int limit);
    void RefreshAchievements(Data::AchievementRefresh refreshType, int limit, const std::string& context);
    Engine::UtcTime StartOfToday() const;
    Engine::UtcTime StartOfWeek() const;

    std::shared_ptr<AchievementProcessorFactory> factory_;
    std::shared_ptr<Record> saveData_;
    std::shared_ptr<AchievementSetCache> setCache_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<AchievementStateUpdater> updater_;
    std::shared_ptr<IAchievementContextProvider> contextProvider_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Engine::IRandomSource> random_;
    std::map<std::string, std::unique_ptr<IAchievementProcessor>> activeAchievementProcessors_;
    bool isInitialized_ = false;
    std::uint64_t stateChangedListener_ = 0;
};

}  // namespace Pebblefen::Achievements
