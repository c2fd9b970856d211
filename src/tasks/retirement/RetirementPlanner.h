#pragma once
// The decisions of producer retirement over the board's record and the board as it lies, with
// no scene object: which chains a level-up queues, when the board has been quiet long enough to
// take the next step, the repair pass's review, what a retirement takes away and keeps, which
// leftovers the clean-up offers and what they and the handed-in items of dropped orders are
// worth. It changes the record in memory only; ProducerRetirement reads the board for it, moves
// the board's tiles, saves, shows the popup and pays.
//
//   RetirementPlanner::Board board = ...;   // what lies on the board, in the board's order
//   if (auto plan = planner.PlanRetirement(TileType::ProducerWood, board)) planner.KeepRetired(...);
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "data/MergeGridData.h"
#include "data/TileType.h"
#include "data/records/ProducerState.h"
#include "framework/data/ISaveData.h"
#include "tasks/retirement/RetirementPricing.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class IDataLoader;
class MergeGridState;
class MergeInventoryState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Producers {
class MergeStorage;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Tasks {

class RetirementPlanner {
public:
    static constexpr double QuietSeconds = 2.0;
    using Item = RetirementPricing::Item;
    using GridRecord = Framework::Data::ISaveManager<Data::MergeGridState>;

    // One item on the board as retirement reads it.
    struct BoardItem {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        bool Boxed = false;
        bool Trapped = false;
        bool Bubbled = false;
        std::optional<Data::ProducerState> State;  // a producer's
    };
    // The board's items in the board's order; the planner's answers index into it.
    using Board = std::vector<BoardItem>;

    // What keeps the board from being quiet.
    struct QuietFacts {
        bool BoardOpen = false;
        bool MainGrid = false;  // the main board is shown (not a task's or a shrine's)
        bool DialogPlaying = false;
        bool OverlayActive = false;
        bool ViewShown = false;
        bool Touching = false;
        bool PowerMerge = false;
    };
    // What a quiet moment is for.
    enum class Step {
        Wait,
        RetireNext,   // the next chain of the level-ups' queue
        CleanUpNext,  // the next step of the repair pass
    };

    // The leftovers of retired producers that the clean-up may sell.
    struct CleanupItems {
        std::vector<std::size_t> Tiles;   // indexes into the board
        std::vector<Item> TileItems;      // their kinds and levels
        std::vector<std::size_t> Stored;  // indexes into storage's Contents
        std::vector<Data::MergeTileData> StoredEntries;
        int Count() const { return static_cast<int>(Tiles.size() + Stored.size()); }
        // The board's, then storage's.
        std::vector<Item> All() const;
    };

    // What a retirement takes away and keeps.
    struct Retirement {
        int TopLevel = 0;
        std::vector<std::size_t> Tiles;  // the board's copies (none in a bubble), indexes into the board
        int Stored = 0;
        int Queued = 0;  // in the main board's reward queue
        // The retired producers it keeps: the top-level copies' states, or one fresh producer
        // when only lower levels were about and the producer is not retired yet.
        std::vector<std::optional<Data::ProducerState>> States;
        int Total() const { return static_cast<int>(Tiles.size()) + Stored + Queued; }
    };

    // What the repair pass's review found.
    struct Review {
        std::size_t ToRetire = 0;
        std::vector<Data::TileType> Leftovers;  // retired chains whose leftovers are offered
    };

    RetirementPlanner(std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<GridRecord> gridState,
                      std::shared_ptr<Producers::MergeStorage> storage);

    Data::MergeInventoryState& Inventory() const;

    // ---- The level-ups' queue ----
    void SetKnownLevel(int xpLevel) { knownXpLevel_ = xpLevel; }
    // A level-up with automatic retirement queues every chain whose producer slot it opens (each
    // once, in the tile configuration's order); false, with nothing changed, for no level-up or
    // without automatic retirement.
    bool QueueOpenedChains(int xpLevel, bool automatic);
    Data::TileType TakeNextPending();

    // ---- The quiet board ----
    static bool IsMergeGridClear(const QuietFacts& facts);
    // Quiet for QuietSeconds of real time (`now`), with no finger down and no power merge; a
    // disturbance starts the wait again.
    bool IsReadyToRetire(const QuietFacts& facts, double now);
    // The next step, once a quiet moment has come: the queue first, then the repair pass when
    // it is due. Each step starts a new wait.
    Step Next(const QuietFacts& facts, double now, bool cleanupDue);
    void RestartWait() { clearSince_ = -1; }

    // ---- The repair pass ----
    // Work is left (a review not yet made, or chains and leftovers it queued) and the pass is on
    // and the producers were checked.
    bool IsDeprecationCleanupDue(bool autoRepair, bool validated) const;
    bool IsReviewed() const;
    // Queues every chain whose slot is open and still has copies about, and the leftovers of
    // chains retired before; records the review's time.
    Review MakeReview(const Board& board, Framework::Data::SaveTime now);
    std::optional<Data::TileType> TakeNextRepair();
    std::vector<Data::TileType> TakeRepairLeftovers();

    // ---- Retiring ----
    // None for a chain that is unknown or has no copy anywhere.
    std::optional<Retirement> PlanRetirement(Data::TileType type, const Board& board) const;
    // The kept producers join the retired ones.
    void KeepRetired(Data::TileType type, const Retirement& retirement);
    // Every copy in storage and the main board's reward queue goes.
    void ClearCopies(Data::TileType type);

    // ---- Leftovers and prices ----
    std::set<Data::TileType> GetProducedTypes(const std::vector<Data::TileType>& producers) const;
    // Not boxed, trapped or bubbled, and sellable.
    CleanupItems GetCleanupItems(const std::set<Data::TileType>& producedTypes, const Board& board) const;
    // Retired producers not offered before whose leftovers lie about.
    std::vector<Data::TileType> GetLeftoversToOffer(const std::vector<Data::TileType>& producers,
                                                    const Board& board) const;
    // An automatic retirement offers its clean-up always; a manual one once per producer, and
    // only with leftovers.
    bool ShouldOffer(Data::TileType producer, const CleanupItems& items, bool isAutomatic) const;
    // Notes the producers as offered; whether any was new.
    bool MarkOffered(const std::vector<Data::TileType>& producers);
    // Each kind and level with its count, in kind and level order.
    static std::vector<std::pair<Item, int>> Groups(const CleanupItems& items);
    RetirementPricing::ProducerMap GetProducersByItem(const std::vector<Data::TileType>& roots) const;
    // One price per item of All(), adding up to the rounded total.
    std::vector<int> Prices(const CleanupItems& items, const std::vector<Data::TileType>& producers) const;
    // The sold stored items leave storage.
    void RemoveSoldFromStorage(const CleanupItems& items);
    // The energy the handed-in items of dropped orders are worth, priced against every root chain.
    int Refund(const std::vector<Item>& handedIn) const;

private:
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<GridRecord> gridState_;
    std::shared_ptr<Producers::MergeStorage> storage_;
    int knownXpLevel_ = 0;
    double clearSince_ = -1;
};

}  // namespace Pebblefen::Tasks
