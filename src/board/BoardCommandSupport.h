#pragma once
// What the board's paid commands (pop, trap clear, unlock, rush, sale, undo) share: the tile's
// text form for the log, its analytics parameters, the payment in gems, and one write for a
// payment and what it bought (the rewarded ads of pop and rush: DailyAdPayment).
//
// Crash safety: the wallet force-saves the player record when it takes gems; the command then
// records the changed tile and force-saves the board record. Both writes happen inside one
// commit (ISaveCommits), so a kill at any moment leaves both records old or both new.
//
//   PayGems(*signals_, commits_, "Pop Bubble", cost, PriceBelowOne::Free, [this] { Finish(); });
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/IAnalyticsProvider.h"
#include "framework/data/ISaveCommits.h"

namespace Di {
class SignalBus;
}  // namespace Di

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

// How a price below 1 is paid: through the wallet all the same (a spend the wallet handles like
// any other), or not at all.
enum class PriceBelowOne { ThroughWallet, Free };

// Pays `gemCost` gems for `reason` through the wallet (SpendGemsCommand) and then runs `paid`, the
// payment and what it bought written in one commit. With too few gems the gem shop opens and
// `paid` does not run.
void PayGems(Di::SignalBus& signals, const std::shared_ptr<Framework::Data::ISaveCommits>& commits, const char* reason,
             int gemCost, PriceBelowOne belowOne, std::function<void()> paid);

}  // namespace Pebblefen::Board
