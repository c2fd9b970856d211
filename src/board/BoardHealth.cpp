/*
 * Measures how crowded the main board is while it is shown and reports that, with the stock of
 * items lying on it, as analytics events. Tick feeds Measure, which adds up a window of board
 * time; the timer, leaving the board or an application pause then asks TrySnapshot to send it. A
 * refused snapshot leaves the window intact, so its time counts towards the next one. Initialize
 * must run first, because it gathers the produced types that the stock classes depend on.
 */
#include "board/BoardHealth.h"

#include <algorithm>
#include <cmath>

#include "board/CheckedRound.h"
#include "board/IMergeTile.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/MergeGridCountCache.h"
#include "board/SettingText.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "data/records/ProducerState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Board {

using Core::PebblefenEvents;

namespace {
bool IsMainBoard(const MergeGrid& board) {
    // With no active configuration the board does not count as the main one.
    const Data::MergeGridConfig* config = board.ActiveGridConfig();
    return config && config->Identifier == Data::MergeGridState::InventoryKey;
}
}  // namespace

BoardHealth::BoardHealth(std::shared_ptr<MergeArea> area, std::shared_ptr<MergeGrid> board,
                         std::shared_ptr<MergeGridCountCache> counts, std::shared_ptr<Data::IDataLoader> dataLoader,
                         std::shared_ptr<Core::IServerSettings> settings,
                         std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                         std::shared_ptr<Engine::Runtime> runtime,
                         Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle)
    : area_(std::move(area)),
      board_(std::move(board)),
      counts_(std::move(counts)),
      dataLoader_(std::move(dataLoader)),
      serverSettings_(std::move(settings)),
      analytics_(std::move(analytics)),
      runtime_(std::move(runtime)),
      lifecycle_(lifecycle.Shared()) {}

void BoardHealth::Initialize() {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    // Collects what any producer at any level can yield; TryClassify later uses this set to tell
    // transient producers from chests.
    for (const auto& [type, chain] : config.Tiles)
        for (const Data::TileData& level : chain)
            if (level.Producer) config.GetProducedTypes(level, producedTypes_);
    snapshotSeconds_ = static_cast<float>(GetSetting("SnapshotMinutes", 15)) * 60.0f;
    // The listener captures this, so Dispose has to remove it before the object goes away.
    if (lifecycle_)
        pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) {
            if (paused) TrySnapshot("Pause", true);
        });
}

void BoardHealth::Dispose() {
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    pauseListener_ = 0;
}

void BoardHealth::Tick() {
    Measure(area_->IsOpen() && IsMainBoard(*board_), static_cast<float>(runtime_->GetTime().unscaledDeltaTime));
}

void BoardHealth::Measure(bool mainBoardShown, float frameSeconds) {
    if (mainBoardShown) {
        const int empty = counts_->EmptyCount();
        windowSeconds_ += frameSeconds;
        // Weights the free cells by time, so the average does not depend on the frame rate: 10
        // seconds with 4 free cells and 30 seconds with 8 give 280 / 40 = 7.
        freeCellSeconds_ += frameSeconds * static_cast<float>(empty);
        minFreeCells_ = std::min(minFreeCells_, empty);
        if (windowSeconds_ >= snapshotSeconds_) TrySnapshot("Timer", false);
        wasOpen_ = true;
        return;
    }
    // wasOpen_ limits this to the first frame after the board is left; later frames off the board
    // do nothing.
    if (wasOpen_) TrySnapshot("BoardExit", false);
    wasOpen_ = false;
}

void BoardHealth::TrySnapshot(const std::string& trigger, bool isPause) {
    // Read again at every attempt, so a changed server setting takes effect without a restart,
    // even when this attempt is refused below.
    snapshotSeconds_ = static_cast<float>(GetSetting("SnapshotMinutes", 15)) * 60.0f;
    if (!GetSetting("Enabled", true)) return;
    if (windowSeconds_ < static_cast<float>(GetSetting("MinBoardSeconds", 20))) return;
    const double now = runtime_->GetTime().unscaledTime;
    // A pause skips the spacing between snapshots but not the minimum board time above. Leaving
    // the board soon after a snapshot sends nothing, and its seconds carry over.
    if (!isPause && lastSnapshotTime_ && now - *lastSnapshotTime_ < snapshotSeconds_) return;
    // A window of no time (MinBoardSeconds 0 and a pause at once) has no average to report.
    const auto average = windowSeconds_ > 0 ? RoundHalfEven(freeCellSeconds_ / windowSeconds_) : std::nullopt;
    const auto seconds = RoundHalfEven(windowSeconds_);
    if (!average || !seconds) return;

    stock_.clear();
    // By the time the exit is noticed another grid may be active. The stock is then left empty and
    // just the free-space event goes out.
    if (IsMainBoard(*board_)) RefreshStock();
    ++snapshotCount_;
    const std::string number = std::to_string(snapshotCount_);
    analytics_->Invoke(PebblefenEvents::FreeGridSpaceAvg, {{"Snapshot", number},
                                                           {"Reason", trigger},
                                                           {"Balance", std::to_string(*average)},
                                                           {"Value", std::to_string(minFreeCells_)},
                                                           {"Seconds", std::to_string(*seconds)}});
    for (const auto& [key, stock] : stock_) {
        const StockType type = key.first;
        const int high = GetSetting(std::string(Name(type)) + "High", DefaultHigh(type));
        const int med = GetSetting(std::string(Name(type)) + "Med", DefaultMed(type));
        // With the defaults for chests (high 3, medium 2), one chest sends nothing, two send the
        // medium event with threshold 2, and three send the high event with threshold 3. A pile
        // never sends both.
        if (stock.Count < med) continue;
        const bool isHigh = stock.Count >= high;
        analytics_->Invoke(isHigh ? PebblefenEvents::ItemStockpileHigh : PebblefenEvents::ItemStockpileMed,
                           {{"Snapshot", number},
                            {"Threshold", std::to_string(isHigh ? high : med)},
                            {"Reason", Data::ToString(key.second)},
                            {"Type", Name(type)},
                            {"Balance", std::to_string(stock.Count)},
                            {"Value", std::to_string(stock.Capacity)}});
    }
    // Reached only after sending; the minimum goes back to INT_MAX so that the next measured frame
    // replaces it.
    windowSeconds_ = 0;
    freeCellSeconds_ = 0;
    lastSnapshotTime_ = now;
    minFreeCells_ = INT_MAX;
}

// Returns nothing for tiles that are not counted: unknown kinds, levels outside the chain, root
// producers and consumables without event or reward track points. Consumables are decided before
// producers, so a tile with both parts is judged by what it gives when consumed.
std::optional<BoardHealth::StockType> BoardHealth::TryClassify(Data::TileType type, int level) const {
    const Data::TileConfigData& config = dataLoader_->TileConfig();
    const auto* chain = config.FindChain(type);
    if (!chain || chain->empty() || level < 0 || level >= static_cast<int>(chain->size()) ||
        config.IsRootProducer(type))
        return std::nullopt;
    const Data::TileData& data = (*chain)[static_cast<std::size_t>(level)];
    if (data.Consume) {
        using Consume = Data::ConsumeData::ConsumeType;
        const bool counted = data.Consume->Type == Consume::ProducerEventTilePoints ||
                             data.Consume->Type == Consume::RewardTrackTilePoints;
        return counted ? std::optional(StockType::Event) : std::nullopt;
    }
    if (!data.Producer) return StockType::ItemChain;
    const bool produced = producedTypes_.count(type) != 0;
    // Tested before recharging, so a producer that another tile yields is transient whether or not
    // it recharges. One that is not produced is a chest if it cannot recharge, and otherwise goes
    // uncounted.
    if (produced) return StockType::TransientProducer;
    if (!data.Producer->IsRechargable) return StockType::Chest;
    return std::nullopt;
}

void BoardHealth::RefreshStock() {
    for (const auto& [key, counts] : counts_->Cache()) {
        const int n = counts.Merge;
        if (n <= 0) continue;
        const auto type = TryClassify(key.first, key.second);
        if (!type) continue;
        // The key has no level, so the levels of one kind that fall into the same class add up to
        // one pile.
        Stock& stock = stock_[{*type, key.first}];
        stock.Count += n;
        switch (*type) {
            // Not multiplied by n, because TransientSupply already walks the board and sums the
            // supply of the matching tiles.
            case StockType::TransientProducer: stock.Capacity += TransientSupply(key.first, key.second); break;
            case StockType::Chest: stock.Capacity += n; break;
            case StockType::ItemChain:
            // Each level doubles the worth, counted in level 0 items: two tiles of level 3 add 2 *
            // 8 = 16.
            case StockType::Event: stock.Capacity += n * (1 << std::clamp(key.second, 0, 30)); break;
        }
    }
}

int BoardHealth::TransientSupply(Data::TileType type, int level) const {
    int supply = 0;
    for (const auto& [cell, tile] : board_->Tiles()) {
        if (tile->Type() != type || tile->Level() != level || tile->IsBubbled() || tile->IsBoxed()) continue;
        // A tile without producer state adds nothing.
        if (const Data::ProducerState* state = tile->ProducerState()) supply += state->Supply;
    }
    return supply;
}

const std::map<std::string, std::string>& BoardHealth::Settings() {
    const auto text = serverSettings_->GetCachedValue<std::string>(SettingKey);
    if (parsedSetting_ && *parsedSetting_ == text) return settings_;
    // Remembered before parsing, so a text that fails to parse is logged once and not again at
    // each lookup.
    parsedSetting_ = text;
    settings_.clear();
    if (text.empty()) return settings_;
    try {
        settings_ = serverSettings_->ParseSetting(text);
    } catch (const std::exception&) {
        Engine::Log::Error("Error parsing BoardHealthSettings setting " + text);
        // Drops anything left from the failed parse, so that lookups use their fallbacks.
        settings_.clear();
    }
    return settings_;
}

bool BoardHealth::GetSetting(const std::string& id, bool fallback) {
    const auto& settings = Settings();
    auto it = settings.find(id);
    // The fallback covers both a missing entry and a value that cannot be read as a bool.
    return it == settings.end() ? fallback : ParseSettingBool(it->second).value_or(fallback);
}

int BoardHealth::GetSetting(const std::string& id, int fallback) {
    const auto& settings = Settings();
    auto it = settings.find(id);
    return it == settings.end() ? fallback : ParseSettingInt(it->second).value_or(fallback);
}

int BoardHealth::DefaultHigh(StockType type) {
    switch (type) {
        case StockType::ItemChain: return 10;
        case StockType::TransientProducer: return 8;
        case StockType::Chest: return 3;
        case StockType::Event: return 3;
    }
    return 0;
}

int BoardHealth::DefaultMed(StockType type) {
    switch (type) {
        case StockType::ItemChain: return 7;
        case StockType::TransientProducer: return 4;
        case StockType::Chest: return 2;
        case StockType::Event: return 2;
    }
    return 0;
}

// These names are also the prefixes of the threshold settings, as in "ChestHigh", so renaming one
// changes both the reported type and the setting that is looked up.
const char* BoardHealth::Name(StockType type) {
    switch (type) {
        case StockType::ItemChain: return "ItemChain";
        case StockType::TransientProducer: return "TransientProducer";
        case StockType::Chest: return "Chest";
        case StockType::Event: return "Event";
    }
    return "";
}

}  // namespace Pebblefen::Board
