#pragma once
// The runtime of one producer in play, over its owner's saved ProducerState: it yields items,
// counts supply down, refills supply period by period (also for the time the game was closed),
// completes timed unlocks, waits for recharge items, charges powered producers and prices a
// rush. It never saves: the owner (board tile, storage, world spawner, shop, tip jar) saves the
// state in its own record. Main thread only.
//
// Supply over time, for a definition with Capacity 10, RechargeAmount 2, 60-minute periods:
//   made with supply 0 and the last period begun 150 min ago -> supply 4, 30 min left of the
//   current period (the catch-up steps through every period that ended while the game was off);
//   the game then suspended for 3 hours -> the first tick adds 2 and starts a period at once (a
//   tick refills one amount at most).
//
// Definitions the files cannot hold (code-built producers) are made safe rather than looping:
// a period below 1 minute counts as 1 minute, an amount below 0 adds nothing, and the catch-up
// steps through elapsed periods in one computation however long the game was closed.
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/ProducerData.h"
#include "framework/core/EventHandlers.h"
#include "framework/data/ISaveData.h"

namespace Engine {
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Data {
struct ProducerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class ITileSelector;
class ITileSelectorFactory;

// A production the producer refuses: "Producer must be unlocked first", "Attempting to produce
// tile with no supply", "No producer data found for {type} {level}".
class ProducerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AbstractTileProducer {
public:
    using Item = Data::ProducerData::ProducedItem;

    virtual ~AbstractTileProducer();
    AbstractTileProducer(const AbstractTileProducer&) = delete;
    AbstractTileProducer& operator=(const AbstractTileProducer&) = delete;

    // Cancels the one-second timer; until then the runtime keeps ticking.
    virtual void Dispose();

    const Data::ProducerData& Data() const { return *data_; }
    Data::ProducerState& State() { return *state_; }
    const Data::ProducerState& State() const { return *state_; }
    bool HasSupply() const;
    std::vector<Item> RemainingItems() const;
    bool IsFull() const;
    bool IsRechargable() const { return data_->IsRechargable; }
    // The current period has not ended yet.
    bool IsRecharging() const;
    // The last free production gave an opening item.
    bool IsOpeningItem() const { return isOpeningItem_; }

    // The free production (board taps, world spawners): the next opening item while any are
    // left, otherwise the selector's next item; supply goes down by one (also when the selector
    // gives none) and a recharge period starts when one is due. Throws ProducerError for a
    // locked producer or one without supply (which is then set to 0); a selector's error is
    // passed on with supply and count unchanged.
    std::optional<Item> ProduceTile();
    // The picked production (shops, choice crates): supply goes down only when the selector
    // holds the item.
    std::optional<Item> ProduceTile(Data::TileType type, int level);

    // The time left of the current period; negative once it is over.
    std::chrono::milliseconds CalculateTimeRemaining() const;
    // Gems for finishing the current period now: 0 when the definition sells no rush, else the
    // remaining share of RushCost truncated, at least 1.
    int CalculateRushCost() const;
    // Ends the current period now (the next tick refills); paying is the caller's business.
    void RushRecharge();
    // Share of the current period that has passed; above 1 once it is over.
    float GetRechargeProgress() const;

    // The producer takes a dropped item it waits for: removes every matching entry of the
    // pending recharge items and returns how many (0: not wanted).
    int TryRemoveRequiredItem(Data::TileType type, int level);
    // Powered producers only: adds power up to 1; within `completionThreshold` of full it is
    // full and the producer refills at once.
    void IncrementPower(float amount, float completionThreshold);

    // Every second of game time: completes a timed unlock, and refills one amount when the
    // period is over (or, powered, the power is full).
    void Tick();

    // Raised after each timed refill (not for the catch-up at creation).
    Framework::Core::EventHandlers<> OnRechargeSupply;

protected:
    AbstractTileProducer(std::shared_ptr<Data::ProducerState> state,
                         std::shared_ptr<Framework::Core::ITimeProvider> timeProvider,
                         std::shared_ptr<ITileSelectorFactory> tileSelectorFactory,
                         std::shared_ptr<Engine::Timers> timers);

    // Run by the concrete constructor once its own fields are set: reads the definition, makes
    // the selector, catches up on the time the game was closed and starts the timer.
    void Init();
    // Makes the selector again from the definition read now (a shop rebuilds its stock).
    void RebuildSelector();

    virtual const Data::ProducerData& GetProducerData() = 0;
    // After each free production.
    virtual void ProduceTileInternal() {}
    // At each refill, of the catch-up too.
    virtual void RechargeSupplyInternal() {}

    const Data::ProducerData* data_ = nullptr;
    std::shared_ptr<Data::ProducerState> state_;
    std::unique_ptr<ITileSelector> tileSelector_;

private:
    using SaveTime = Framework::Data::SaveTime;

    SaveTime Now() const;
    void CatchUp();
    void StartRechargeIfNecessary();
    void RechargeSupply();
    void CheckCanProduce();
    bool PeriodOver(SaveTime now) const;

    std::shared_ptr<Framework::Core::ITimeProvider> timeProvider_;
    std::shared_ptr<ITileSelectorFactory> tileSelectorFactory_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Engine::Timer> timer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // the timer's owner
    bool isOpeningItem_ = false;
};

}  // namespace Pebblefen::Producers
