#pragma once
// The duel event: in the instance the schedule lists, the player races one opponent at a time to
// a round's goal of duel points, which orders carry while a duel runs. The backend pairs the
// player for every duel ("updateEventScore" with the attempt number) with a live player, whose
// score document a live listener follows, or a ghost, whose finish the backend fixed in advance
// and whose shown score is rebuilt from its seed. The player's finish time comes from the backend
// only. A decided duel waits as the pending result until it is claimed: the round's first prize
// for a win (and the next round), the second for a loss (the same round again), and one token in
// either case, in one save with the ledger's row; tokens open the personal chests in order. An
// instance that ends with a decided, unclaimed result pays it before it is forgotten.
//
// Its strip button shows the score against the goal, the round and the player's place ("1st" or
// "2nd"), with a pip while a result waits or a duel can start; it is shown only once the duel's
// windows are there to open.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/DuelRules.h"
#include "data/DuelEventData.h"
#include "data/records/DuelEventState.h"
#include "events/ActiveEventRecord.h"
#include "orders/cards/EventButtonSlot.h"
#include "platform/async/Handle.h"
#include "platform/async/Task.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Engine {
class Preferences;
}
namespace Pebblefen::Board {
class MergeArea;
}
namespace Pebblefen::Data {
class DataLoader;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Rewards {
struct RewardSet;
}
namespace Pebblefen::Social {
class Social;
}
namespace Pebblefen::Ui {
class EventButton;
}

namespace Pebblefen::Community {

struct CommunityEventServices;

class DuelEvent : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* StartViewName = "VizadidUrevaStartView";
    static constexpr const char* MatchMakingViewName = "VizadidUrevaMatchMakingView";
    static constexpr const char* MatchViewName = "VizadidUrevaMatchView";
    static constexpr const char* ScoreFunction = "updateEventScore";
    static constexpr const char* TriggerSetting = "CommunityEventTrigger";
    static constexpr const char* RematchSetting = "DuelRematchStaleLoss";
    static constexpr const char* AutoStartSetting = "DuelAutoStartNextRound";
    static constexpr const char* PrizeReason = "DuelEvent";
    static constexpr const char* ChestReason = "DuelEventClaim";
    // The developer's switch that opens the duel whatever its trigger task (a key-value
    // preference); only a development build honours it.
    static constexpr const char* ForceEnabledKey = "DuelEventForceEnabled";

    // The reply of the duel's "updateEventScore"; its keys are the field names.
    struct DuelScoreResponse {
        std::string group;
        std::optional<Data::DuelInfo> duel;
        std::optional<std::int64_t> updatedMs;
        std::vector<int> goals;
    };
    // What the duel's windows are handed.
    struct ViewData {
        DuelEvent* Duel = nullptr;
        Engine::UtcTime EndDate{};
        std::string CurrencySprite;
    };

    using Record = Framework::Data::ISaveManager<Data::DuelEventState>;
    using Deps = Di::Deps<CommunityEventServices, Record, Data::DataLoader, Di::Optional<Social::Social>,
                          Di::Optional<Board::MergeArea>, Di::Optional<Engine::Preferences>>;
    DuelEvent(std::shared_ptr<CommunityEventServices> services, std::shared_ptr<Record> state,
              std::shared_ptr<Data::DataLoader> definitions, Di::Optional<Social::Social> social = {},
              Di::Optional<Board::MergeArea> board = {}, Di::Optional<Engine::Preferences> preferences = {});
    ~DuelEvent() override;
    DuelEvent(const DuelEvent&) = delete;
    DuelEvent& operator=(const DuelEvent&) = delete;

    void Initialize() override;
    void Dispose() override;

    // ---- Queries ----
    const Data::DuelEventState& State() const;
    virtual const Data::DuelEventData& Data() const;
    bool IsUnlocked() const;
    // The stored force switch, and whether this build honours it (a development build only).
    bool ForceEnabled() const;
    static bool HonoursForceEnabled();
    bool HasActiveDuel() const;
    bool IsReadyToStart() const;
    bool HasUnclaimedResult() const { return State().PendingResult.has_value(); }
    bool IsStarting() const { return isStarting_; }
    int Goal() const;
    int GoalForRound(int round) const;
    int RoundCount() const;
    DuelOutcome Outcome() const;
    bool IsPlayerFirst() const;
    int DisplayedOpponentScore() const;
    std::optional<std::string> OpponentName() const;
    std::optional<Data::AvatarState> OpponentAvatar() const;
    std::optional<std::string> MyUsername() const;
    std::optional<Data::AvatarState> MyAvatar() const;
    std::optional<std::string> MyUserId() const;
    std::int64_t ServerNowMs() const;
    Engine::UtcTime ActiveEventEndDate() const { return activeEventEndDate_; }
    bool RematchesStaleLoss() const;
    bool AutoStartsNextRound() const;
    bool IsStaleLoss() const;
    std::string CurrencySprite() const;
    const std::vector<Data::DuelPersonalReward>& PersonalRewards() const { return Data().PersonalRewards; }
    std::vector<int> PersonalRewardTokens() const;
    int NextClaimablePersonalReward() const;
    std::vector<Data::RewardData> PrizeFor(int round, bool won) const { return Data().PrizeFor(round, won); }
    int TotalWins() const;
    bool IsCurrentDuel(const Data::DuelInfo& duel) const;
    int OpponentScore() const { return opponentScore_; }
    void SetOpponentScore(int score) { opponentScore_ = score; }
    const std::optional<Data::AvatarState>& GhostAvatar() const { return ghostAvatar_; }
    void SetGhostAvatar(std::optional<Data::AvatarState> avatar) { ghostAvatar_ = std::move(avatar); }
    const std::optional<std::string>& LastError() const { return lastError_; }
    std::int64_t ClockOffsetMs() const { return clockOffsetMs_; }
    Ui::EventButton* Button() const { return slot_.Get(); }
    // Whether a live listener follows the opponent's score document, and its path.
    bool IsListening() const { return opponentListener_.Active(); }
    const std::string& ListenedPath() const { return listenedPath_; }
    // Whether a score document path may be opened: a document path of plain, non-empty segments.
    static bool IsValidScoreDocPath(const std::string& path);
    // The opponent's finish from its score document: "FinishedAt", else "Updated" once "Score"
    // reached the goal.
    static std::optional<std::int64_t> ReadFinishMs(const Backend::DocumentSnapshot& snapshot, int goal);

    // Changed: raised after every change a window shows, and once a second while a duel runs.
    std::uint64_t AddOnChanged(std::function<void()> handler);
    void RemoveOnChanged(std::uint64_t id);

    // ---- Commands ----
    void Refresh();
    void StartDuelWithMatchmaking();
    void StartDuel();
    Async::Task<void> StartNextDuel();
    // Uploads the score; true when the backend was found ahead of the attempt sent.
    Async::Task<bool> SendScore();
    bool ApplyResponse(const std::optional<DuelScoreResponse>& response, std::int64_t sentAtMs, int sentAttempt);
    void IncrementEventScore(int amount);
    void TryFinishDuel();
    void ClaimResult(std::function<void()> onPrizeClosed = {});
    void ClaimResultWithoutView(std::function<void(const std::string& row, const Rewards::RewardSet& data)> flyPrize);
    void ClaimPersonalReward(int chest, std::function<void()> onClosed);
    void ShowView();
    void ShowMatchView();
    Async::Task<void> RematchStaleLoss();
    void DebugAddScore(int amount) { IncrementEventScore(amount); }
    void DebugFinishDuel();
    void DebugResetEvent();
    // Flips the stored force switch (written at once) and refreshes the event.
    void DebugToggleForceEnabled();
    void OnOneSecond();
    void OnApplicationPaused(bool paused);
    // The board opened: after a lost duel was replaced while away, the matchmaking window shows
    // the new opponent.
    void OnMergeAreaOpened();
    // The chain of the last refresh (tests wait on it).
    const Async::Handle<void>& RefreshChain() const { return refreshChain_; }

protected:
    // The duel instances the schedule lists, first one first.
    virtual Async::Task<std::vector<Events::ActiveEventRecord>> ScheduledInstances();
    // Whether the duel's windows exist: the button stays hidden without them.
    virtual bool HasEventView() const;

private:
    Async::Task<void> RefreshPass();
    Async::Task<void> StartDuelChain();
    Async::Task<bool> SendAfter(Async::Handle<bool> previous);
    Async::Task<bool> SendOnce();
    Async::Task<void> FinishDuel();
    Async::Task<void> EnableButton();
    void DisableButton();
    void UpdateButtonVisibility();
    void RefreshButton();
    void RefreshTimeRemaining();
    void SetActive(bool active);
    void RaiseChanged();
    void ForceSave();
    Data::DuelEventState& Mutable();
    void AttachOpponent(const Data::DuelInfo& duel);
    void OnOpponentSnapshot(const Data::DuelInfo& duel, const Backend::DocumentSnapshot& snapshot);
    void DisposeOpponentListener();
    void ClearOpponent();
    Data::DuelResult RecordResult(const Data::DuelInfo& duel, bool won);
    // The prize of a result and its claim key; none when the key cannot be made.
    std::optional<std::pair<Rewards::RewardSet, std::string>> PrizeOf(const Data::DuelResult& result,
                                                                      const std::string& instance) const;
    void AdvancePastResult(const Data::DuelResult& result, std::size_t prizeCount, bool granted);
    // Pays a decided, unclaimed result of an instance that is being left (its end, a new one).
    void GrantLeftResult();
    void SendDuelAnalytics(const char* event, const Data::DuelInfo& duel,
                           std::vector<std::pair<std::string, std::string>> extra);
    std::int64_t DeviceNowMs() const;

    std::shared_ptr<CommunityEventServices> services_;
    std::shared_ptr<Record> state_;
    std::shared_ptr<Data::DataLoader> definitions_;
    Di::Optional<Social::Social> social_;
    Di::Optional<Board::MergeArea> board_;
    Di::Optional<Engine::Preferences> preferences_;

    Async::Handle<bool> sendChain_;
    Async::Handle<void> refreshChain_;
    Backend::ListenerRegistration opponentListener_;
    std::string listenedPath_;
    bool isRefreshing_ = false, isResolving_ = false, isButtonLoading_ = false, isStarting_ = false;
    bool wasActive_ = false;
    bool checkStaleLoss_ = true;
    std::optional<Engine::UtcTime> matchRequestedUtc_;
    std::int64_t clockOffsetMs_ = 0;
    int opponentScore_ = 0;
    std::optional<Engine::UtcTime> opponentLastUpdateUtc_;
    std::optional<std::string> liveOpponentName_;
    std::optional<Data::AvatarState> liveOpponentAvatar_;
    std::optional<Data::AvatarState> ghostAvatar_;
    std::optional<std::string> lastError_;
    Engine::UtcTime activeEventEndDate_ = Engine::UtcTime::min();
    std::optional<std::string> lastAuthorName_;

    Orders::EventButtonSlot slot_;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> changedHandlers_;
    std::uint64_t nextHandler_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::uint64_t secondListener_ = 0, minuteListener_ = 0, pauseListener_ = 0;
    bool initialized_ = false;
    Di::Subscription currency_;
};

}  // namespace Pebblefen::Community
