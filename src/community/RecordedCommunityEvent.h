#pragma once
// A group event whose progress lives in a saved record of per-instance entries: the active
// instance's id and, for every instance the player took part in, the group, the score and the
// next personal tier. It reads and writes those entries for the engine, asks the schedule for
// instances of its own definition type and opens once the community trigger task is done (with
// the social features on). The co-operative event and the race are the two kinds; a further kind
// with such a record adds its instantiation beside theirs in the .cpp.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/AbstractCommunityEvent.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {
class DataLoader;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Social {
class Social;
}

namespace Pebblefen::Community {

template <class TState, class TData>
class RecordedCommunityEvent : public AbstractCommunityEvent {
public:
    static constexpr const char* TriggerSetting = "CommunityEventTrigger";
    static constexpr const char* DefaultTrigger = "Cafe-Zone01-04CafeLivingArea-001RepairFloor";

    using Interfaces = Di::Interfaces<IEventScoreTarget>;
    using Record = Framework::Data::ISaveManager<TState>;
    using Deps = Di::Deps<CommunityEventServices, Record, Data::DataLoader, Di::Optional<Social::Social>>;
    RecordedCommunityEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
                           std::shared_ptr<Data::DataLoader> definitions, Di::Optional<Social::Social> social);

    // The kind's definition in use (the loaded variant).
    virtual const TData& Definition() const = 0;

    // The personal track's figures of an instance's entry (score and index 0 without one).
    PersonalTrackFigures PersonalTrackFiguresOf(const std::string& id) const;
    // Those of the active instance; all 0 without one.
    PersonalTrackFigures ActivePersonalTrackFigures() const;

protected:
    const Data::AbstractCommunityEventData& EventData() const override { return Definition(); }
    std::optional<std::string> GetActiveEventInstance() const override;
    void SetActiveEventInstance(const std::optional<std::string>& id) override;
    void EnsureEventEntry(const std::string& id) override;
    bool HasEventEntry(const std::string& id) const override;
    int GetEventScore(const std::string& id) const override;
    void SetEventScore(const std::string& id, int score) override;
    std::optional<std::string> GetGroupId(const std::string& id) const override;
    void SetGroupId(const std::string& id, const std::string& group) override;
    int GetNextPersonalRewardIndex(const std::string& id) const override;
    void IncrementNextPersonalRewardIndex(const std::string& id) override;
    void ForceSaveState() override;
    Async::Task<std::vector<Events::ActiveEventRecord>> GetScheduledActiveEvents() override;
    bool IsEventUnlocked() const override;
    bool HasEventView() const override { return true; }

    std::shared_ptr<Record> state_;
    std::shared_ptr<Data::DataLoader> definitions_;
    Di::Optional<Social::Social> social_;
};

}  // namespace Pebblefen::Community
