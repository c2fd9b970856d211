#pragma once
// What the card strip shows and decides, without its widgets: the sets of cards (from the task
// registry, grouped by DisplayedTaskListFilter), the set shown, a refresh waiting for the late
// update, whether serving is on, each slot's card with what it shows of it (each requirement's
// handed-in count, its highlight and check; the rewards, a pack; whether Go may serve it), an
// item dropped on a card, and what an order's reward burst flies. It keeps no saved state: the
// cards come from the registry, the counts from the hand-in record and what the player holds.
// TaskCardView puts it on the screen.
//
//   strip.Refresh();                      // the sets anew, the shown index kept in range
//   strip.Place(0, strip.Shown()[0]);     // the first card of the shown set into slot 0
//   auto rows = strip.Requirements(0);    // what its requirement rows show
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "orders/cards/DisplayedTaskListFilter.h"
#include "orders/cards/ITaskCards.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Board {
class MergeGridCountCache;
}  // namespace Pebblefen::Board
namespace Pebblefen::Data {
struct MerchantOrderData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Orders {

class IShownTaskCards;

class CompleteOrderRequirementCommand;
class IRequirementsChecker;
class OrderRequirementCompletionTracker;
class OrderRewards;
class TaskCardInfo;

class TaskCardStrip {
public:
    static constexpr int SlotCount = 6;
    static constexpr int RequirementSlots = 3;
    static constexpr int RewardSlots = 2;
    // At most this many particles fly per reward.
    static constexpr int MaxParticles = 10;

    // What the strip reads and asks (each may be absent where its subsystem is not installed).
    struct Services {
        Di::Optional<ITaskCards> cards;
        Di::Optional<OrderRequirementCompletionTracker> tracker;
        Di::Optional<IRequirementsChecker> checker;
        Di::Optional<CompleteOrderRequirementCommand> handIn;
        Di::Optional<OrderRewards> orderRewards;
        Di::Optional<Board::MergeGridCountCache> counts;
        Di::Optional<IShownTaskCards> shownTasks;
    };

    // One card slot as the strip filled it.
    struct Slot {
        std::shared_ptr<TaskCardInfo> Card;  // none: the slot is hidden
        bool IsCompleteInProgress = false;   // its Go button was pressed and the serve runs
        bool RequirementsMet = false;        // every shown requirement can be delivered now
        bool Deliverable = false;            // its Go button may serve it
    };
    // One shown requirement row of a card.
    struct RequirementRow {
        std::string Count;       // handed in of needed, "1/2"
        bool Highlight = false;  // the rest is at hand (and no serve of the card runs)
        bool Check = false;      // all of it was handed in
    };
    // What a card shows of its rewards.
    struct RewardsShown {
        bool Section = false;                 // the rewards' row shows at all
        bool Pack = false;                    // a card pack or a friend's gift among them
        std::vector<Data::RewardData> Slots;  // the others, at most RewardSlots
    };
    // One reward of an order's burst and how many particles of it fly.
    struct Flight {
        Data::RewardData Reward;
        int Particles = 1;
    };

    explicit TaskCardStrip(Services services);

    // ---- Refresh ----
    // A refresh at the next late update, `timeoutSecs` later.
    void MarkDirty(float timeoutSecs = 0);
    bool IsDirty() const { return isDirty_; }
    // At the late update, `deltaTime` after the last: whether to refresh now. A refresh waits while
    // an order's rewards fly out of its card.
    bool TakeRefresh(float deltaTime);
    // Rebuilds the sets from the registry and keeps the shown index in range (-1 without sets).
    void Refresh();
    // Steps to the next set.
    void Cycle();
    // Makes current the (last) set holding the task card of that task; false when none does.
    bool SetActiveTask(const std::string& taskId);
    // Whether a card of a set other than the shown one can be delivered now (the cycle button
    // then draws the eye).
    bool OtherSetHasDeliverable() const;
    // The first card of the shown set, in the filter's order, asking for that item; none without.
    std::shared_ptr<TaskCardInfo> MatchesRequirement(Data::TileType type, int level) const;
    const DisplayedTaskListFilter::Sets& Sets() const { return sets_; }
    int CurrentIndex() const { return currentIndex_; }
    bool HasCurrent() const;
    const std::string& CurrentName() const;
    // The shown set's cards in the order they fill the slots.
    ITaskCards::CardList Shown() const;
    // Deliverable cards first, then by how many requirements are met, how many items were handed
    // in, and friends' orders before others; ties keep the given order.
    static ITaskCards::CardList Sorted(ITaskCards::CardList cards);

    // ---- The slots ----
    const std::vector<Slot>& Slots() const { return slots_; }
    // The slot's card; a different card than before is not the one whose serve runs. None hides it.
    void Place(std::size_t slot, std::shared_ptr<TaskCardInfo> card);
    // No set to show: every slot's card goes (a serve under way stays noted).
    void ClearCards();
    // The rows of the slot's requirements (the first RequirementSlots of them); sets whether they
    // are all at hand.
    std::vector<RequirementRow> Requirements(std::size_t slot);
    RewardsShown Rewards(std::size_t slot) const;
    // Whether the slot's card can be delivered now (noted), and so its Go button may show.
    bool UpdateDeliverable(std::size_t slot);
    bool IsGoShown(std::size_t slot) const;
    // The Go button pressed: the card whose serve starts, none when it runs already.
    std::shared_ptr<TaskCardInfo> BeginServe(std::size_t slot);
    // Runs the card's Go action (logged when it has none).
    static void Serve(const TaskCardInfo& card);
    // Serving switched on or off; the slots whose Go button changes with it (slot, shown).
    std::vector<std::pair<std::size_t, bool>> SetServeAvailable(bool available);
    bool IsServeAvailable() const { return isServeAvailable_; }
    // The slot whose card is the order's, among `shown` (slots whose card shows now); none.
    std::optional<std::size_t> SlotOf(const std::string& uniqueId, const std::vector<bool>& shown) const;

    // ---- Hand-ins ----
    // An item dropped on the slot's card: handed in (saved at once) when the order still needs it
    // in one of its shown requirement rows (`rowShown`); whether it was.
    bool HandIn(std::size_t slot, Data::TileType type, int level, const std::vector<bool>& rowShown);

    // ---- The reward burst ----
    bool AreRewardsInProgress() const { return areRewardsInProgress_; }
    void SetRewardsInProgress(bool inProgress) { areRewardsInProgress_ = inProgress; }
    // What flies: the order's coins, then each reward shown as a particle (no card pack, no
    // friend's gift, no coins again), with one particle per unit up to MaxParticles.
    std::vector<Flight> Burst(const Data::MerchantOrderData& order) const;

    // A card pack or a friend's gift: shown as the card's pack, never as a particle.
    static bool IsPack(const Data::RewardData& reward);

private:
    Services s_;
    DisplayedTaskListFilter::Sets sets_;
    int currentIndex_ = 0;
    bool isDirty_ = false;
    float dirtyTimeoutSecs_ = 0;
    bool isServeAvailable_ = true;
    bool areRewardsInProgress_ = false;
    std::vector<Slot> slots_;
};

}  // namespace Pebblefen::Orders
