// The producers' hot paths over the shipped content: one production pick (a tap on a producer
// tile), a producer made after a very long absence (the catch-up), and a refresh of the
// obtainable resources (board counts and storage together, as crates and orders ask for them).
#include <benchmark/benchmark.h>

#include <memory>
#include <set>

#include "core/EmptySendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/RandomUtil.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/ProducerState.h"
#include "framework/core/TimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "producers/TileProducer.h"
#include "producers/TileSelectorFactory.h"
#include "producers/storage/IMergeGridCounts.h"
#include "producers/storage/MergeResources.h"
#include "producers/storage/MergeStorage.h"
#include "support/Lend.h"

namespace {

// The bus the storage tells its moves on; nothing in the benchmark hears them.
std::shared_ptr<Di::SignalBus> StorageBus() {
    auto bus = std::make_shared<Di::SignalBus>("Storage");
    bus->DeclareSignal<Pebblefen::Producers::MergeStorage::ItemStoredSignal>().OptionalSubscriber();
    bus->DeclareSignal<Pebblefen::Producers::MergeStorage::ItemTakenSignal>().OptionalSubscriber();
    return bus;
}

using namespace Pebblefen;

using TestSupport::Lend;

template <class T>
class Record final : public Framework::Data::ISaveManager<T> {
public:
    using typename Framework::Data::ISaveManager<T>::ListenerId;
    void RequestSave() override {}
    void RequestSave(int) override {}
    ListenerId AddOnDataChanged(std::function<void(T&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    T& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    void ForceSave() override {}
    T record;
};

// The board's counts of the start board: its five starter producers and what they make,
// worked out once as the board's cache does after a change.
class StartBoardCounts final : public Producers::IMergeGridCounts {
public:
    explicit StartBoardCounts(const Data::TileConfigData& config) {
        for (Data::TileType type : {Data::TileType::ProducerCoffee, Data::TileType::ProducerBaking,
                                    Data::TileType::ProducerGroceries, Data::TileType::ProducerCacao}) {
            const Data::TileData& level = config.GetTileData(type, 0);
            producers_[type] = &level;
            resources_.insert(type);
            config.GetProducedTypes(level, resources_);
        }
    }
    std::set<Data::TileType> AvailableResources() const override { return resources_; }
    ProducerMap AvailableProducers() const override { return producers_; }
    ProducerMap NonStorageLockedProducers() const override { return producers_; }

private:
    std::set<Data::TileType> resources_;
    ProducerMap producers_;
};

struct ShippedProducers {
    ShippedProducers() {
        runtime.Scenes().CreateScene("GameStart");
        // A storage of a dozen items and producers, as a player keeps it.
        auto& contents = grid->record.MergeInventoryState.Contents;
        for (auto [type, level] : {std::pair{Data::TileType::ProducerCoffee, 1},
                                   {Data::TileType::ProducerBaking, 1},
                                   {Data::TileType::Coffee, 2},
                                   {Data::TileType::Coffee, 3},
                                   {Data::TileType::BakedGoods, 1},
                                   {Data::TileType::ProducerGroceries, 1},
                                   {Data::TileType::Groceries, 0},
                                   {Data::TileType::Gold, 0},
                                   {Data::TileType::ProducerCacao, 0},
                                   {Data::TileType::ChocolateDesserts, 1},
                                   {Data::TileType::Sandwich, 0},
                                   {Data::TileType::Coffee, 0}}) {
            Data::MergeTileData entry;
            entry.Type = type;
            entry.Level = level;
            contents.push_back(entry);
        }
    }

    Data::FolderDataFileSource files{PF_CONTENT_DIR};
    Data::NoAssetVariants variants;
    Data::AchievementSet achievements = Data::LoadAchievementSet(files);
    std::shared_ptr<Data::DataLoader> loader = std::make_shared<Data::DataLoader>(files, variants, achievements);
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<Framework::Core::TimeProvider> time =
        std::make_shared<Framework::Core::TimeProvider>(Lend(runtime));
    std::shared_ptr<Record<Data::MergeGridState>> grid = std::make_shared<Record<Data::MergeGridState>>();
    std::shared_ptr<Record<Data::PlayerState>> player = std::make_shared<Record<Data::PlayerState>>();
    std::shared_ptr<StartBoardCounts> board = std::make_shared<StartBoardCounts>(loader->TileConfig());
    std::shared_ptr<Producers::MergeStorage> storage =
        std::make_shared<Producers::MergeStorage>(grid, player, loader, StorageBus());
    std::shared_ptr<Producers::MergeResources> resources =
        std::make_shared<Producers::MergeResources>(board, storage, loader);
    std::shared_ptr<Producers::TileSelectorFactory> factory =
        std::make_shared<Producers::TileSelectorFactory>(resources, loader, std::make_shared<Engine::SeededRandom>(7));
    std::shared_ptr<Core::EmptySendAnalyticsCommand> analytics = std::make_shared<Core::EmptySendAnalyticsCommand>();

    std::unique_ptr<Producers::TileProducer> Make(Data::TileType type, int level,
                                                  std::shared_ptr<Data::ProducerState> state) {
        return std::make_unique<Producers::TileProducer>(time, factory, timers, loader, analytics, type, level,
                                                         std::move(state));
    }
};

// A tap: the opening items are used up, so each pick draws from the shuffled bag; the supply is
// topped up outside the timing whenever it runs out.
void BM_ProductionPick(benchmark::State& state) {
    ShippedProducers world;
    auto producerState = std::make_shared<Data::ProducerState>(
        world.loader->TileConfig().GetTileData(Data::TileType::ProducerCoffee, 2).Producer.value());
    producerState->ForageCount = 100;
    auto producer = world.Make(Data::TileType::ProducerCoffee, 2, producerState);
    for (auto _ : state) {
        if (producerState->Supply < 1) {
            state.PauseTiming();
            producerState->Supply = 12;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(producer->ProduceTile());
    }
}
BENCHMARK(BM_ProductionPick);

// A producer whose period start was never set: the catch-up counts trillions of periods at once.
void BM_CatchUpFromNever(benchmark::State& state) {
    ShippedProducers world;
    const Data::ProducerData& data =
        world.loader->TileConfig().GetTileData(Data::TileType::ProducerCoffee, 2).Producer.value();
    for (auto _ : state) {
        auto producerState = std::make_shared<Data::ProducerState>(data);
        producerState->Supply = 0;
        auto producer = world.Make(Data::TileType::ProducerCoffee, 2, producerState);
        benchmark::DoNotOptimize(producerState->Supply);
    }
}
BENCHMARK(BM_CatchUpFromNever);

// What a crate or an order asks: the obtainable types and the best producer per type.
void BM_ResourceCountsRefresh(benchmark::State& state) {
    ShippedProducers world;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.resources->GetAvailableResources());
        benchmark::DoNotOptimize(world.resources->GetAvailableProducers());
    }
}
BENCHMARK(BM_ResourceCountsRefresh);

}  // namespace
