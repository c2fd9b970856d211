#pragma once
// The engine of the group-leaderboard events (the co-operative and the competitive one derive
// from it). For its kind it runs the first instance the schedule lists: it counts the player's
// event currency, uploads the total score ("updateEventScore") once it reaches the registration
// score, learns the player's group from the reply and keeps that group's leaderboard current
// through a live listener on the backend's documents. A score passing personal tiers opens a
// ledger claim per tier in the same save as the score, so a tier whose fly-in a crash cuts short
// is paid by the ledger's replay at the next start. It shows the event's strip button while an
// instance runs and gives an ended or replaced instance its end step.
//
// It starts once the event is unlocked (every completed task tries again), then refreshes every
// minute, on resume and, in an instance's last minute, exactly at its end. Each refresh waits for
// the one before at most 30 s. An activation that failed (its upload, say) is run again by the
// next refresh, so the instance never stays stored without its button and listener.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "community/CommunityEventRecord.h"
#include "community/CommunityEventSignals.h"
#include "community/IEventScoreTarget.h"
#include "data/records/RankedRewardState.h"
#include "events/ActiveEventRecord.h"
#include "orders/cards/EventButtonSlot.h"
#include "platform/async/Handle.h"
#include "platform/async/Task.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/Clock.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Ui {
class EventButton;
}

namespace Pebblefen::Community {

struct CommunityEventServices;

class AbstractCommunityEvent : public Di::IInitializable, public Di::IDisposable, public IEventScoreTarget {
public:
    static constexpr double RefreshWaitLimit = 30.0;  // seconds a refresh waits for the one before
    static constexpr const char* UpdateEventScoreFunction = "updateEventScore";

    // The reply of "updateEventScore": the group the backend placed the player in.
    struct UpdateEventScore {
        std::string group;
    };

    explicit AbstractCommunityEvent(std::shared_ptr<CommunityEventServices> services);
    ~AbstractCommunityEvent() override;
    AbstractCommunityEvent(const AbstractCommunityEvent&) = delete;
    AbstractCommunityEvent& operator=(const AbstractCommunityEvent&) = delete;

    void Initialize() override;
    void Dispose() override;

    // ---- IEventScoreTarget ----
    bool IsActive() const override;
    int CurrencyIncrementAmount() const override;
    float CurrencySpawnChance() const override;
    std::string CurrencySprite() const override;
    Data::RgbaColor GlowColor() const override;
    std::optional<std::vector<int>> IncrementEventScore(int value) override;
    int GetActiveEventScore() const override;
    Data::CommunityRewardItem GetPersonalRewardItem(int index) const override;
    void GrantPersonalReward(int index, const Data::RewardData& reward, Engine::Vec2 fromPosition,
                             Engine::Vec2 targetPosition) override;
    Engine::Vec2 EventButtonWorldPosition() const override;

    // Where a score stands on a personal track, with `next` tiers passed.
    struct PersonalTrackFigures {
        int Next = 0;  // tiers passed (granted or claimed)
        int Score = 0;
        int Base = 0;            // the last passed tier's target; 0 before the first
        int Current = 0;         // score inside the current tier; 0 once the track is done
        int Target = 0;          // the current tier's width; 0 once the track is done
        int Earned = 0;          // tiers whose target the score reaches
        bool Claimable = false;  // the current tier is reached
        bool InTrack = false;    // a current tier exists (the track is not done)
    };
    static PersonalTrackFigures FiguresOf(const std::vector<Data::CommunityRewardItem>& track, int score, int next);

    // ---- What the rest of the game reads ----
    std::optional<std::string> ActiveEventInstance() const { return GetActiveEventInstance(); }
    Engine::UtcTime ActiveEventEndDate() const { return activeEventEndDate_; }
    const std::vector<CommunityEventRecord>& Leaderboard() const { return scores_; }
    // The own row's 0-based place on the leaderboard; none when absent.
    std::optional<std::size_t> OwnPosition() const;
    std::string OwnUserId() const;
    bool IsInited() const { return isInited_; }
    bool IsInitInProgress() const { return isInitInProgress_; }
    bool HasFeedListener() const { return feedListener_.Active(); }
    Ui::EventButton* Button() const;
    // The last refresh started (tests wait on it).
    const Async::Handle<void>& RefreshChain() const { return refreshChain_; }

    // The start-up attempt: once, when unlocked; started without waiting.
    void Init();
    // A refresh after the one running (the minute tick, resume and the end timer use it).
    void StartRefresh();
    void OnOneSecond();
    void OnOneMinute();
    void OnApplicationPaused(bool paused);
    // Sorts the documents by score, highest first (equal scores keep their delivery order), and
    // announces the new leaderboard.
    void UpdateGroupScores(const std::vector<Backend::DocumentSnapshot>& documents);

protected:
    // ---- What each kind supplies ----
    virtual const Data::AbstractCommunityEventData& EventData() const = 0;
    virtual std::optional<std::string> GetActiveEventInstance() const = 0;
    virtual void SetActiveEventInstance(const std::optional<std::string>& id) = 0;
    virtual void EnsureEventEntry(const std::string& id) = 0;
    virtual bool HasEventEntry(const std::string& id) const = 0;
    virtual int GetEventScore(const std::string& id) const = 0;
    virtual void SetEventScore(const std::string& id, int score) = 0;
    virtual std::optional<std::string> GetGroupId(const std::string& id) const = 0;
    virtual void SetGroupId(const std::string& id, const std::string& group) = 0;
    virtual int GetNextPersonalRewardIndex(const std::string& id) const = 0;
    virtual void IncrementNextPersonalRewardIndex(const std::string& id) = 0;
    virtual void ForceSaveState() = 0;
    virtual Async::Task<std::vector<Events::ActiveEventRecord>> GetScheduledActiveEvents() = 0;
    virtual Async::Task<void> ProcessEndOfEventInternal() = 0;
    virtual void SubscribeEventSpecificSignals() = 0;
    virtual void UnsubscribeEventSpecificSignals() = 0;
    // The kind's window type name: also its button's key on the strip.
    virtual std::string EventViewType() const = 0;
    virtual void OnEventButtonClicked() = 0;
    virtual bool IsEventUnlocked() const = 0;
    virtual std::string EventRewardLabel() const = 0;
    virtual bool ShouldAutoGrantPersonalRewards() const { return true; }
    // The ranked kind whose participation every accepted upload records; none for unranked kinds.
    virtual std::optional<Data::RankedRewardState::EventKind> RankedRewardKind() const { return std::nullopt; }
    // Whether the kind has a window to open: without one its button stays hidden.
    virtual bool HasEventView() const { return false; }
    virtual Async::Task<void> PreloadAdditionalViews();

    // ---- Shared steps for the kinds ----
    // Uploads the total score once it reaches the registration score; stores the reply's group
    // and starts listening to its leaderboard. Failures pass to the caller.
    Async::Task<void> SendEventScore(std::string eventId, int score);
    void SendEndAnalytics();
    void SendAnalytics(const char* event, const std::string& instanceId);
    // The button of the active instance, with the personal progress of `figures` shown on it (the
    // current tier's progress and reward, or the done mark); null, and nothing shown, when there is
    // no button or the instance has no entry.
    Ui::EventButton* ShowPersonalProgress(const PersonalTrackFigures& figures);
    std::type_index SenderType() const { return typeid(*this); }

    std::shared_ptr<CommunityEventServices> services_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

private:
    Async::Task<void> InitAttempt();
    Async::Task<void> RefreshAfter(Async::Handle<void> previous);
    Async::Task<void> RefreshActiveEventPass();
    Async::Task<void> CacheGroupScores();
    void EnsureEndedEventEndDate();
    void ClearFeedListener();
    void SetEndTimer(double seconds);
    void OnActivitySignalReceived(const CommunityEventSignals::EventActivityChangedSignal& signal);
    void SetEventButtonVisibility(bool visible);
    Async::Task<void> EnableEventButton();
    void DisableEventButton();
    // Advances the personal index past every tier the score reaches, opening each tier's claim.
    std::vector<int> UpdatePersonalRewardTarget(const std::string& id, int score);

    bool isInited_ = false;
    bool isInitInProgress_ = false;
    // The instance whose activation last ran to its end in this run.
    std::optional<std::string> activatedInstance_;
    Engine::UtcTime activeEventEndDate_ = Engine::UtcTime::min();
    std::vector<CommunityEventRecord> scores_;
    Backend::ListenerRegistration feedListener_;
    std::shared_ptr<int> endTimer_;
    Async::Handle<void> refreshChain_;

    Orders::EventButtonSlot slot_;

    std::uint64_t secondListener_ = 0, minuteListener_ = 0, pauseListener_ = 0;
    Di::Subscription taskCompleted_, showInventory_, leaderboardUpdated_, activityChanged_;
};

}  // namespace Pebblefen::Community
