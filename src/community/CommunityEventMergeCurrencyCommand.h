#pragma once
// Event currency from merges: while a group event runs, a merge of an event item earns it
// currency by the remotely chosen strategy (a random chance, a table by level, or a linear
// formula on the item's value), shown as a coin flying from the merge to the event's strip
// button. When it lands the amount is added; the personal tiers the new score reaches land
// with their own fly-in. With both events running the co-operative one earns.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/BoardSignals.h"
#include "board/Later.h"
#include "community/CommunityEventSignals.h"
#include "data/TileType.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Board {
class MergeGridVfx;
}
namespace Pebblefen::Core {
class EventAggregator;
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class DataLoader;
}
namespace Pebblefen::Orders {
class IEventButtonStrip;
}
namespace Pebblefen::Rewards {
class ITileParticles;
}
namespace Pebblefen::Ui {
class AudioClips;
}

namespace Pebblefen::Community {

class IEventScoreTarget;

class CommunityEventMergeCurrencyCommand final : public Di::IInitializable, public Di::IDisposable {
public:
    enum class MergeCurrencyStrategy { RandomChance = 0, DeterministicLevelTable = 1, LinearFormula = 2 };

    static constexpr const char* StrategySetting = "CommunityEventMergeCurrencyStrategy";
    static constexpr const char* LevelTableSetting = "CommunityEventDeterministicCurrencyByLevel";
    static constexpr const char* MinLevelSetting = "CommunityEventLinearMinLevel";
    static constexpr const char* ScalingFactorSetting = "CommunityEventLinearScalingFactor";
    static constexpr int DefaultScalingFactor = 300;
    static constexpr double LandingWait = 1.0;  // seconds between the coin's arrival and the credit

    struct Settings {
        MergeCurrencyStrategy Strategy = MergeCurrencyStrategy::LinearFormula;
        std::map<int, int> CurrencyByLevel;
        int LinearMinLevel = 2;
        int LinearScalingFactor = 400;
    };

    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Di::All<IEventScoreTarget>, Data::DataLoader,
                          Engine::IRandomSource, Di::Optional<Core::IServerSettings>, Di::Optional<Board::MergeGridVfx>,
                          Di::Optional<Core::EventAggregator>, Di::Optional<Ui::AudioClips>,
                          Di::Optional<Board::Later<Orders::IEventButtonStrip>>, Di::Optional<Rewards::ITileParticles>>;
    CommunityEventMergeCurrencyCommand(
        std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
        Di::All<IEventScoreTarget> targets, std::shared_ptr<Data::DataLoader> definitions,
        std::shared_ptr<Engine::IRandomSource> random, Di::Optional<Core::IServerSettings> settings = {},
        Di::Optional<Board::MergeGridVfx> vfx = {}, Di::Optional<Core::EventAggregator> aggregator = {},
        Di::Optional<Ui::AudioClips> clips = {}, Di::Optional<Board::Later<Orders::IEventButtonStrip>> strip = {},
        Di::Optional<Rewards::ITileParticles> particles = {});
    ~CommunityEventMergeCurrencyCommand() override;

    void Initialize() override;
    void Dispose() override;

    // A merge: its currency, flown and then credited (started, not awaited).
    void Invoke(const Board::OnMergeSignal& signal);
    void OnEventActivityChanged(const CommunityEventSignals::EventActivityChangedSignal& signal);
    void RefreshSettingsCache();
    // The first running target, none when no group event runs.
    IEventScoreTarget* GetActiveTarget() const;
    // What a merge is worth to the target by the cached strategy; 0 or less earns nothing.
    int GetCurrencyAmount(const Board::OnMergeSignal& signal, IEventScoreTarget& target);
    // Adds the amount and lands the tiers it reaches; the credit ending every earning merge.
    void Complete(IEventScoreTarget& target, int amount);

    const Settings& CachedSettings() const { return settings_; }
    const std::set<Data::TileType>& EventTiles() const { return eventTiles_; }

    // ---- The rules, for the settings and the tests ----
    // A member's name in any case, or its number; anything else is RandomChance.
    static MergeCurrencyStrategy ParseStrategy(std::string_view text);
    // "level:amount" pieces joined by ","; malformed pieces are logged and skipped.
    static std::map<int, int> ParseDeterministicCurrencyByLevel(std::string_view text);
    // ceil(value x (level - 1 - minLevel) / factor), 0 below the first paying level; the product
    // is taken in 64 bits. A factor below 1 is taken as 300 (with a warning).
    static int GetLinearCurrencyAmount(int level, int minLevel, int factor, int valueModifier);
    static int GetDeterministicAmount(const std::map<int, int>& table, int level);

private:
    // The items that earn: those none of whose levels consumes anything.
    void LoadEventTiles();
    Async::Task<void> SpawnEventCurrency(IEventScoreTarget* target, Board::OnMergeSignal signal, int amount);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Di::All<IEventScoreTarget> targets_;
    std::shared_ptr<Data::DataLoader> definitions_;
    std::shared_ptr<Engine::IRandomSource> random_;
    Di::Optional<Core::IServerSettings> serverSettings_;
    Di::Optional<Board::MergeGridVfx> vfx_;
    Di::Optional<Core::EventAggregator> aggregator_;
    Di::Optional<Ui::AudioClips> clips_;
    Di::Optional<Board::Later<Orders::IEventButtonStrip>> strip_;
    // Takes back the coins that flew to the button.
    Di::Optional<Rewards::ITileParticles> particles_;
    Settings settings_;
    std::set<Data::TileType> eventTiles_;
    std::uint64_t settingsListener_ = 0;
    Di::Subscription merged_, activity_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Community
