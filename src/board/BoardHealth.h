#pragma once
// How crowded the main board is and what the player hoards, reported to analytics; it changes
// nothing in the game. While the main board is on screen it adds up, frame by frame, the free
// cells over time and the fewest free cells seen. A snapshot (every SnapshotMinutes on the board,
// when the player leaves the main board, when the app pauses) sends the window's average and
// minimum ("FreeGridSpaceAvg") and one event per stockpile of an item kind that reached its
// medium or high threshold ("ItemStockpileMed", "ItemStockpileHigh").
//
// Every number comes from the remote setting "BoardHealthSettings" ("Key:value,...") with the
// in-code defaults below; a text that does not parse is logged and every key takes its default
// until the text changes. A snapshot the rules refuse (disabled, a window shorter than
// MinBoardSeconds, too soon after the last) leaves its window running; a window of no time at
// all is never reported (its average would divide by zero).
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class Runtime;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class IServerSettings;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class MergeArea;
class MergeGrid;
class MergeGridCountCache;

class BoardHealth final : public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    enum class StockType : int { ItemChain = 0, TransientProducer = 1, Chest = 2, Event = 3 };
    struct Stock {
        int Count = 0;
        int Capacity = 0;
    };
    using StockKey = std::pair<StockType, Data::TileType>;

    static constexpr const char* SettingKey = "BoardHealthSettings";

    using Deps =
        Di::Deps<MergeArea, MergeGrid, MergeGridCountCache, Data::IDataLoader, Core::IServerSettings,
                 Core::ISendAnalyticsCommand, Engine::Runtime, Di::Optional<Framework::Core::IApplicationLifecycle>>;
    BoardHealth(std::shared_ptr<MergeArea> area, std::shared_ptr<MergeGrid> board,
                std::shared_ptr<MergeGridCountCache> counts, std::shared_ptr<Data::IDataLoader> dataLoader,
                std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                std::shared_ptr<Engine::Runtime> runtime,
                Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // Takes a snapshot when the rules allow it ("Timer", "BoardExit", "Pause").
    void TrySnapshot(const std::string& trigger, bool isPause);
    bool GetSetting(const std::string& id, bool fallback);
    int GetSetting(const std::string& id, int fallback);
    static int DefaultHigh(StockType type);
    static int DefaultMed(StockType type);
    static const char* Name(StockType type);
    // The stock type an item kind and level counts as; none for kinds that are not counted.
    std::optional<StockType> TryClassify(Data::TileType type, int level) const;

    // What the window holds (for the debug menu and tests).
    float WindowSeconds() const { return windowSeconds_; }
    const std::map<StockKey, Stock>& LastStock() const { return stock_; }

private:
    // The tick's measuring part, apart from the engine (the frame's unscaled time).
    void Measure(bool mainBoardShown, float frameSeconds);
    void RefreshStock();
    int TransientSupply(Data::TileType type, int level) const;
    const std::map<std::string, std::string>& Settings();

    std::shared_ptr<MergeArea> area_;
    std::shared_ptr<MergeGrid> board_;
    std::shared_ptr<MergeGridCountCache> counts_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Core::IServerSettings> serverSettings_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
    std::uint64_t pauseListener_ = 0;

    std::map<StockKey, Stock> stock_;
    std::set<Data::TileType> producedTypes_;
    bool wasOpen_ = false;
    float windowSeconds_ = 0;
    float freeCellSeconds_ = 0;
    int minFreeCells_ = INT_MAX;
    std::optional<double> lastSnapshotTime_;
    int snapshotCount_ = 0;
    float snapshotSeconds_ = 0;
    std::map<std::string, std::string> settings_;
    std::optional<std::string> parsedSetting_;
};

}  // namespace Pebblefen::Board
