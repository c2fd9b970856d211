/*
 * Pulls saved timestamps that lie in the future back to the present, for one named group of timers
 * or for all of them. Invoke sets now_ and count_ and then calls the chosen group methods through
 * the Groups table; their fields go through Clamp, which relies on both values, so a group method
 * must not run before Invoke has set them. A record that isn't bound is logged and passed over,
 * and the other groups still run.
 */
#include "board/ResetTimersRemoteCommand.h"

#include <cstdio>

#include "board/IMergeTile.h"
#include "board/MergeGrid.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/StoreState.h"
#include "data/records/ThriftShopEventState.h"
#include "data/records/TipJarState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/PluginRegistry.h"

namespace Pebblefen::Board {

using Data::RemoteCommandData;

namespace {

constexpr const char* Tag = "ResetTimers";

// "2026-01-02T03:04:05.0060000Z": the round-trip form of a UTC time.
std::string RoundTrip(Framework::Data::SaveTime time) {
    // Splitting at midnight gives the calendar date from the whole days and the clock time from
    // the remainder.
    const auto days = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(days);
    const std::chrono::hh_mm_ss clock(time - days);
    char text[40];
    // Multiplying by 10,000 turns milliseconds into the seven-digit fraction: 6 becomes 60000 and
    // prints as 0060000. A four-digit year makes 28 characters, well within the buffer.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()),
                  static_cast<long long>(clock.subseconds().count()) * 10'000);
    return text;
}

// Returns void so that callers can log and leave in a single return statement.
void Unbound(const char* record, const char* what) {
    Engine::Log::Warning(std::string(Tag) + ": " + record + " isn't bound here, " + what + " left unchanged");
}

}  // namespace

// Table order is the order in which a run over all groups goes. A new group needs a row here as
// well as its method, since Invoke finds groups by this table alone.
const ResetTimersRemoteCommand::Group ResetTimersRemoteCommand::Groups[] = {
    {"Orders", &ResetTimersRemoteCommand::ResetOrders}, {"Energy", &ResetTimersRemoteCommand::ResetEnergy},
    {"Ads", &ResetTimersRemoteCommand::ResetAds},       {"Producers", &ResetTimersRemoteCommand::ResetProducers},
    {"Shops", &ResetTimersRemoteCommand::ResetShops},
};

ResetTimersRemoteCommand::ResetTimersRemoteCommand(std::shared_ptr<Framework::Core::ITimeProvider> time,
                                                   Record<Data::PlayerState> player,
                                                   Record<Data::MergeGridState> boards, Record<Data::StoreState> store,
                                                   Record<Data::TipJarState> tipJar,
                                                   Record<Data::ThriftShopEventState> thriftShop,
                                                   Di::Optional<MergeGrid> grid)
    : time_(std::move(time)),
      player_(std::move(player)),
      boards_(std::move(boards)),
      store_(std::move(store)),
      tipJar_(std::move(tipJar)),
      thriftShop_(std::move(thriftShop)),
      grid_(std::move(grid)) {}

std::string ResetTimersRemoteCommand::Invoke(const RemoteCommandData& data) {
    // Read once, so all timestamps pulled back in one run get the same value. Rounding down keeps
    // that value from lying after the time just read.
    now_ = std::chrono::floor<std::chrono::milliseconds>(time_->Now());
    count_ = 0;
    // A missing or empty id means all groups. A name that matches no row runs nothing, and the log
    // line then reports 0 timestamps.
    const std::string group = data.Id && !data.Id->empty() ? *data.Id : AllGroups;
    for (const Group& g : Groups)
        if (group == AllGroups || group == g.name) (this->*g.reset)();
    Engine::Log::Info(std::string(Tag) + " " + group + ": pulled " + std::to_string(count_) +
                      " future timestamps back to " + RoundTrip(now_));
    return {};
}

// With now_ at 10:00, a stamp of 12:00 becomes 10:00 and is counted, while 09:00 or exactly 10:00
// stays as it is. Timers already running normally therefore keep their progress.
void ResetTimersRemoteCommand::Clamp(SaveTime& time) {
    if (time <= now_) return;
    time = now_;
    ++count_;
}

void ResetTimersRemoteCommand::ResetOrders() {
    Engine::Log::Warning(std::string(Tag) +
                         ": the order records aren't part of this game yet, order timers left unchanged");
}

void ResetTimersRemoteCommand::ResetEnergy() {
    if (!player_) return Unbound("PlayerState", "energy timers");
    auto& player = player_->Data();
    Clamp(player.LastEnergyRegen);
    Clamp(player.LastEnergyCostReset);
    // Saves whether or not a stamp was changed, as the other groups do with their bound records.
    player_->ForceSave();
}

void ResetTimersRemoteCommand::ResetAds() {
    if (!player_) return Unbound("PlayerState", "ad timers");
    auto& player = player_->Data();
    Clamp(player.LastAdWatchProducerRushReset);
    Clamp(player.LastAdWatchBubblePopReset);
    Clamp(player.LastAdWatchRefreshShopReset);
    player_->ForceSave();
}

void ResetTimersRemoteCommand::ResetProducers() {
    if (!boards_) return Unbound("MergeGridState", "producer timers");
    // The shown board's producers run on states of their own, which the board copies into its
    // record whenever it is saved: they are pulled back first, and copied.
    if (grid_) {
        // Empty cells and tiles without a producer state both come out as null here and are
        // skipped.
        for (const auto& [cell, tile] : grid_->Tiles())
            if (auto* state = tile ? tile->ProducerState() : nullptr) Clamp(state->LastRechargeStartTime);
        grid_->SyncProducerStates();
    }
    // Covers the boards that aren't shown. Stamps just copied from the shown board already equal
    // now_ or lie before it, so Clamp doesn't count them a second time.
    for (auto& [id, board] : boards_->Data().Grids)
        for (auto& [position, tile] : board.MergeGrid)
            if (tile.ProducerState) Clamp(tile.ProducerState->LastRechargeStartTime);
    boards_->ForceSave();
}

void ResetTimersRemoteCommand::ResetShops() {
    // The three records are independent, so an unbound one is logged in its else branch; an early
    // return as in the other groups would leave out the records after it.
    if (store_) {
        for (auto& [building, shop] : store_->Data().ShopStates) {
            Clamp(shop.LastRefresh);
            Clamp(shop.FlashSaleLastRefresh);
            Clamp(shop.LastOpen);
        }
        store_->ForceSave();
    } else {
        Unbound("StoreState", "shop timers");
    }
    if (tipJar_) {
        Clamp(tipJar_->Data().LastRefresh);
        tipJar_->ForceSave();
    } else {
        Unbound("TipJarState", "the tip jar's timer");
    }
    if (thriftShop_) {
        Clamp(thriftShop_->Data().LastRefreshTime);
        thriftShop_->ForceSave();
    } else {
        Unbound("ThriftShopEventState", "the thrift shop's timer");
    }
}

PF_PLUGIN(Data::RemoteCommand, ResetTimersRemoteCommand);

}  // namespace Pebblefen::Board
