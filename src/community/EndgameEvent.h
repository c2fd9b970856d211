#pragma once
// The end-of-content event: a timed group-leaderboard event for players who have finished every
// story task. While it runs, orders pay its points (EndgamePoints), which are the player's score;
// from the registration score on, the score is uploaded ("updateEventScore", community form), the
// backend places the player in a group, and the group's leaderboard is followed live. When the
// instance ends, the player's place decides the prize of the definition's list (the last item's
// for every place beyond it, and for a player without a row), claimed once in the end window under
// the instance's rank key; the recovery of owed rewards pays it to a player who missed the window.
//
// It shows its own strip button and the side tab "EndgameEventTab" while an instance runs, and the
// end-of-content notice once the last story task is completed (after its area is recorded).
//
// It starts once a saved instance exists or the story's tasks exist, the social features are on and
// the reward queue is empty (every completed task, every loaded world and, while it waits, every
// minute try again); then it refreshes every minute, on
// resume and, in an instance's last minute, exactly at its end, each refresh waiting at most 30 s
// for the one before. A new instance starts only when every story task is done (a repeatable one
// counts once completed); a running one keeps going whatever story tasks appear. A failed first
// refresh lets the next completed task start it again; an activation that failed is run again by
// the next refresh.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/Later.h"
#include "community/CommunityEventRecord.h"
#include "community/EndgameEventViewData.h"
#include "data/CommunityEventData.h"
#include "events/ActiveEventRecord.h"
#include "framework/data/ISaveManager.h"
#include "orders/cards/EventButtonSlot.h"
#include "platform/async/Handle.h"
#include "platform/async/Task.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Pebblefen::Board {
class RewardQueueButton;
}
namespace Pebblefen::Data {
class DataLoader;
class EndgameEventState;
class IStoryDataLoader;
class IWorldLoaded;
}  // namespace Pebblefen::Data
namespace Pebblefen::Social {
class Social;
}
namespace Pebblefen::Tasks {
class ITaskRegistry;
}
namespace Pebblefen::Ui {
class EventButton;
class TabManager;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Community {

struct CommunityEventServices;
class IRankedEventDefinitions;

class EndgameEvent : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr double RefreshWaitLimit = 30.0;  // seconds a refresh waits for the one before
    static constexpr const char* TabId = "EndgameEventTab";
    // The strip button's key (tagged "EndgameEventButton" for the tutorial's pointer) and template.
    static constexpr const char* ButtonKey = "EndgameEvent";
    static constexpr const char* ButtonTemplate = "Templates/EndgameEventButton";
    static constexpr const char* RewardTitleKey = "VADA_REZI_REWARDS_TITLE";
    static constexpr const char* Reason = "EndgameEvent";

    // The end window's collect: the 0-based place of the player's row it showed, -1 without one.
    struct ClaimEndgameRewardSignal {
        std::string InstanceId;
        int Index = -1;
    };
    // An instance became active (true) or was cleared (false).
    struct EventActivityChangedSignal {
        bool IsActive = false;
    };
    // The group's leaderboard was rebuilt.
    struct LeaderboardUpdated {};
    // Opens the event window (once the event has started up).
    struct ShowEventViewSignal {};

    using Record = Framework::Data::ISaveManager<Data::EndgameEventState>;
    using Deps =
        Di::Deps<CommunityEventServices, Record, Data::DataLoader, Data::IStoryDataLoader,
                 Di::Optional<IRankedEventDefinitions>, Di::Optional<Social::Social>, Di::Optional<Ui::TabManager>,
                 Di::Optional<Tasks::ITaskRegistry>, Di::Optional<Board::Later<Board::RewardQueueButton>>>;
    EndgameEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
                 std::shared_ptr<Data::DataLoader> definitions, std::shared_ptr<Data::IStoryDataLoader> story,
                 Di::Optional<IRankedEventDefinitions> pastDefinitions = {}, Di::Optional<Social::Social> social = {},
                 Di::Optional<Ui::TabManager> tabs = {}, Di::Optional<Tasks::ITaskRegistry> registry = {},
                 Di::Optional<Board::Later<Board::RewardQueueButton>> rewardQueue = {},
                 Di::Optional<Data::IWorldLoaded> worldLoaded = {});
    ~EndgameEvent() override;
    EndgameEvent(const EndgameEvent&) = delete;
    EndgameEvent& operator=(const EndgameEvent&) = delete;

    void Initialize() override;
    void Dispose() override;

    // ---- What the rest of the game reads ----
    bool IsActive() const;
    std::optional<std::string> ActiveEventInstance() const;
    Engine::UtcTime ActiveEventEndDate() const { return activeEventEndDate_; }
    bool IsExpired() const;
    const std::vector<CommunityEventRecord>& Leaderboard() const { return scores_; }
    Ui::EventButton* EventButton() const;
    bool IsInited() const { return isInited_; }
    bool IsInitInProgress() const { return isInitInProgress_; }
    bool HasFeedListener() const { return feedListener_.Active(); }
    // The last refresh started (tests wait on it).
    const Async::Handle<void>& RefreshChain() const { return refreshChain_; }

    // The start-up attempt: once, when its condition holds; started without waiting.
    void Init();
    Async::Handle<void> RefreshActiveEvent();
    // Adds to the active instance's score, saves at once and uploads the total (not waited for);
    // the reached personal tiers (always none); none without an active instance.
    std::optional<std::vector<int>> IncrementEventScore(int value);
    // The active instance's score (an active instance with its entry is required).
    int GetActiveEventScore() const;
    void RefreshEventScores();
    void ShowEventView();
    void ShowEventView(bool refreshDataOnly);
    void ShowEventView(const Data::EndgameEventData& definition, const std::string& instanceId, bool refreshDataOnly,
                       bool isEventEnded);
    void TabClick() { ShowEventView(); }
    void ClaimReward(const ClaimEndgameRewardSignal& signal);
    void ClearFeedListener();
    void OnOneSecond();
    void OnOneMinute();
    void OnApplicationPaused(bool paused);
    // Sorts the documents by score, highest first (equal scores keep their delivery order), and
    // announces the new leaderboard.
    void UpdateGroupScores(const std::vector<Backend::DocumentSnapshot>& documents);

    // "st", "nd", "rd" or "th" for a place (11th to 13th, 111th ...).
    static std::string GetOrdinalSuffix(int n);
    // The prize of the 0-based place `index`: the list's item there, the last item's beyond the
    // list and for -1 (no row); none for an empty list.
    static std::vector<Data::RewardData> PrizeFor(const Data::EndgameEventData& definition, int index);
    // The window's data for an instance, as it would show now.
    EndgameEventViewData BuildViewData(const Data::EndgameEventData& definition, const std::string& instanceId,
                                       bool isEventEnded) const;
    // The definition an instance ran with: the current one when its name is the instance's
    // prefix, else the preloaded past variant of that name; none when neither.
    const Data::EndgameEventData* DefinitionFor(const std::string& instanceId) const;
    std::string OwnUserId() const;

    // The current definition.
    virtual const Data::EndgameEventData& Definition() const;

protected:
    virtual Async::Task<std::vector<Events::ActiveEventRecord>> GetScheduledActiveEvents();
    // Uploads the total score once it reaches the registration score; stores the reply's group,
    // records the participation and starts listening to its leaderboard. Failures pass on.
    Async::Task<void> SendEventScore(std::string eventId, int score);

    std::shared_ptr<CommunityEventServices> services_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

private:
    bool StartConditionHolds() const;
    Async::Task<void> InitAttempt();
    Async::Task<void> RefreshAfter(Async::Handle<void> previous);
    Async::Task<void> RefreshActiveEventPass();
    Async::Task<void> ProcessEndOfEvent();
    Async::Task<void> CacheGroupScores();
    Async::Task<void> ShowContentEnd(std::string area);
    void ClearInstance();
    void EnsureEndedEventEndDate();
    void SetEndTimer(double seconds);
    void SendAnalytics(const char* event, const std::string& instanceId);
    void CheckTaskCompleted(const std::string& taskId);
    void HandleCurrency(Data::CurrencyType type, float amount);
    void OnEventActivityChanged(bool isActive);
    void UpdateEventAvailability();
    Async::Task<void> EnableEventButton();
    void ForceSaveState();
    std::optional<std::size_t> OwnPosition() const;

    std::shared_ptr<Record> state_;
    std::shared_ptr<Data::DataLoader> definitions_;
    std::shared_ptr<Data::IStoryDataLoader> story_;
    Di::Optional<IRankedEventDefinitions> pastDefinitions_;
    Di::Optional<Social::Social> social_;
    Di::Optional<Ui::TabManager> tabs_;
    Di::Optional<Tasks::ITaskRegistry> registry_;
    Di::Optional<Board::Later<Board::RewardQueueButton>> rewardQueue_;
    Di::Optional<Data::IWorldLoaded> worldLoaded_;

    bool isInited_ = false;
    bool isInitInProgress_ = false;
    bool initialized_ = false;
    // The instance whose activation last ran to its end in this run.
    std::optional<std::string> activatedInstance_;
    Engine::UtcTime activeEventEndDate_ = Engine::UtcTime::min();
    std::vector<CommunityEventRecord> scores_;
    Backend::ListenerRegistration feedListener_;
    std::shared_ptr<int> endTimer_;
    Async::Handle<void> refreshChain_;
    Orders::EventButtonSlot slot_;

    std::uint64_t secondListener_ = 0, minuteListener_ = 0, pauseListener_ = 0, waitingListener_ = 0;
    Di::Subscription taskCompleted_, currency_, activity_, showInventory_, leaderboardUpdated_, claim_;
    Di::Subscription availability_, showView_, worldLoadedSubscription_;
};

}  // namespace Pebblefen::Community
