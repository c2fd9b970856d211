#pragma once
// What the board's paid commands (pop, trap clear, unlock, rush, sale, undo) share: the tile's
// text form for the log, its analytics parameters, the daily reset of the board's ad limits, and
// one write for a payment and what it bought.
//
// Crash safety: the wallet force-saves the player record when it takes gems; the command then
// records the changed tile and force-saves the board record. Both writes happen inside one
// commit (ISaveCommits), so a kill at any moment leaves both records old or both new.
//
//   auto commit = BoardCommit(commits_);
//   signals_->Fire(SpendGemsCommand::Signal{cost, "Pop Bubble", [&] { Finish(); }});
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveData.h"
#include "platform/base/Clock.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Core {
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class IRewardedAds;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

class IMergeTile;
class MergeGrid;

// "Coffee 2": the kind's name and the level.
std::string TileText(const IMergeTile& tile);
// {"Type": the kind's name, "Level": the level in decimal}.
Framework::Core::EventParameters TileParameters(const IMergeTile& tile);

// A commit around a payment and its effect; nothing when the file layer has no commits.
std::optional<Framework::Data::ISaveCommits::Scope> BoardCommit(
    const std::shared_ptr<Framework::Data::ISaveCommits>& commits);

// Rewrites the tile's saved entry at its cell (producer state included) and writes the board
// record at once.
void RecordAndForceSave(MergeGrid& board, const std::shared_ptr<IMergeTile>& tile);

// The daily ad limits of the board turn at 08:00 universal time: the boundary is today's 08:00,
// or yesterday's before 08:00. When the last reset lies before it the count becomes 0 and the last
// reset now; true when that dropped a count, which the caller then saves at once (a count already
// 0 needs no write of its own: its new stamp goes with the record's next save).
bool ResetDailyAdCount(int& count, Framework::Data::SaveTime& lastReset, Engine::UtcTime now);

// The message view titled "AD_FAILED_TITLE" (localised when texts are there) with the ad's message.
void ShowAdFailed(Di::SignalBus& signals, const Core::ILocalizedTextProvider* texts, const std::string& message);

// One rewarded ad at a time for a board command: while it plays IsPlaying is true; a reward runs
// `onRewarded` (the flag already cleared), a close only clears the flag, a failure shows the
// ad-failed message. Without an ad service the failure message shows at once. Callbacks that
// arrive after the owner is gone do nothing.
// One ad placement's daily count in the player record (a count field and its last-reset field):
// Start resets it when the 08:00 turn has passed and checks again every minute until Stop (or
// destruction); CountOne adds a watched ad and writes the record at once.
class DailyAdCount {
public:
    using CountField = int Data::PlayerState::*;
    using ResetField = Framework::Data::SaveTime Data::PlayerState::*;
    DailyAdCount(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                 std::shared_ptr<Framework::Core::ITimeProvider> time,
                 std::shared_ptr<Framework::Core::IntervalTimers> intervals, CountField count, ResetField lastReset);
    ~DailyAdCount();
    DailyAdCount(const DailyAdCount&) = delete;
    DailyAdCount& operator=(const DailyAdCount&) = delete;

    void Start();
    void Stop();
    void ResetIfNecessary();
    void CountOne();

private:
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::IntervalTimers> intervals_;
    CountField count_;
    ResetField lastReset_;
    std::uint64_t minuteListener_ = 0;
};

class BoardAdPlayer {
public:
    bool IsPlaying() const { return *playing_; }
    void Play(const std::shared_ptr<Rewards::IRewardedAds>& ads, const char* placement,
              const std::shared_ptr<Di::SignalBus>& signals, const std::shared_ptr<Core::ILocalizedTextProvider>& texts,
              std::function<void()> onRewarded);

private:
    std::shared_ptr<bool> playing_ = std::make_shared<bool>(false);
};

}  // namespace Pebblefen::Board
