#pragma once
// The producer test pack (tests/fixtures/producers: tile configuration, shops, the chains'
// metadata) laid over the data tests' pack, and a small world to run producers in: an engine
// stepped by hand whose clock is also the game's universal time, a seeded random source, the
// obtainable resources as the test sets them, and the selector factory over them.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataLoader.h"
#include "data/RandomUtil.h"
#include "data/TestContent.h"
#include "data/records/ProducerState.h"
#include "framework/core/TimeProvider.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "producers/ShopTileProducer.h"
#include "producers/TileProducer.h"
#include "producers/TileSelectorFactory.h"
#include "producers/storage/IMergeResources.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/Files.h"
#include "support/Lend.h"

namespace ProducerTest {

using namespace Pebblefen;
using Pebblefen::Producers::ITileSelector;
using Item = ProducerData::ProducedItem;

inline std::filesystem::path FixtureFolder() { return std::filesystem::path(PF_FIXTURE_DIR) / "producers"; }

// The data tests' game data with this pack's chains added to its tile-set metadata.
inline std::string PackGameData() {
    std::string text = TestSupport::ReadText(std::filesystem::path(Testing::TestPackRoot()) / "Data/GameData.yaml");
    const std::string list = "MergeTileSetsMetadata:\n";
    const auto at = text.find(list);
    if (at == std::string::npos) throw std::logic_error("the data tests' game data lists no tile-set metadata");
    text.insert(at + list.size(), TestSupport::ReadText(FixtureFolder() / "MergeTileSetsMetadata.yaml"));
    return text;
}

// Loaded once for the whole test program; tests read it through PackData copies.
inline const DataLoader& LoadedPack() {
    static Testing::LoadedPack pack(
        Testing::PackFiles()
            .With("Data/Yaml/TileConfig.yaml", TestSupport::ReadText(FixtureFolder() / "TileConfig.yaml"))
            .With("Data/Yaml/ShopConfig.yaml", TestSupport::ReadText(FixtureFolder() / "ShopConfig.yaml"))
            .With("Data/GameData.yaml", PackGameData()));
    static const DataLoader& loaded = pack.Load();
    return loaded;
}

// The pack's definitions, with a tile and shop configuration of the test's own that it may
// change: code-built producers (the tip jar's) can hold what a definition file cannot.
class PackData final : public IDataLoader {
public:
    PackData() : tiles(LoadedPack().TileConfig()), shops(LoadedPack().ShopConfig()) {}

    ProducerData& Producer(TileType type, int level) {
        auto* chain = tiles.Tiles.Find(type);
        if (!chain || level < 0 || level >= static_cast<int>(chain->size()) || !(*chain)[level].Producer)
            throw std::logic_error("the pack has no producer " + ToString(type) + " " + std::to_string(level));
        return *(*chain)[level].Producer;
    }

    const ConfigData& Config() const override { return LoadedPack().Config(); }
    const TileConfigData& TileConfig() const override { return tiles; }
    const ShopConfigData& ShopConfig() const override { return shops; }
    const UsernameConfigData& UsernameConfig() const override { return LoadedPack().UsernameConfig(); }
    const CardPackConfigData& CardPackConfig() const override { return LoadedPack().CardPackConfig(); }
    const TaskRequirementOverrideData& TaskOverrides() const override { return LoadedPack().TaskOverrides(); }
    void SetTaskOverrides(TaskRequirementOverrideData) override { Unused(); }
    const Pebblefen::DynamicOrderData& DynamicOrderData() const override { return LoadedPack().DynamicOrderData(); }
    void SetDynamicOrderData(Pebblefen::DynamicOrderData) override { Unused(); }
    const Pebblefen::CardPackEventData& CardPackEventData() const override { return LoadedPack().CardPackEventData(); }
    void SetCardPackEventData(Pebblefen::CardPackEventData) override { Unused(); }
    const Pebblefen::BonusButtonEventData& BonusButtonEventData() const override {
        return LoadedPack().BonusButtonEventData();
    }
    void SetBonusButtonEventData(Pebblefen::BonusButtonEventData) override { Unused(); }
    const Pebblefen::ThriftShopEventData& ThriftShopEventData() const override {
        return LoadedPack().ThriftShopEventData();
    }
    void SetThriftShopEventData(Pebblefen::ThriftShopEventData) override { Unused(); }
    const Pebblefen::AvatarCustomizationData& AvatarCustomizationData() const override {
        return LoadedPack().AvatarCustomizationData();
    }
    void SetAvatarCustomizationData(Pebblefen::AvatarCustomizationData) override { Unused(); }

    TileConfigData tiles;
    ShopConfigData shops;

private:
    [[noreturn]] static void Unused() { throw std::logic_error("the producer tests change no other definitions"); }
};

// Whatever the test says is obtainable.
class SetResources final : public Producers::IMergeResources {
public:
    std::set<TileType> GetAvailableResources() override { return types; }
    ProducerMap GetAvailableProducers() override { return {}; }
    std::set<TileType> types;
};

using RewardsTest::RecordingCommand;

using TestSupport::Lend;

class ProducerWorld {
public:
    ProducerWorld() { runtime.Scenes().CreateScene("GameStart"); }

    std::unique_ptr<Producers::TileProducer> Make(TileType type, int level, std::shared_ptr<ProducerState> state) {
        return std::make_unique<Producers::TileProducer>(time, factory, timers, data, command, type, level,
                                                         std::move(state));
    }
    // A producer that comes into being now, with a new state from its definition.
    std::unique_ptr<Producers::TileProducer> MakeNew(TileType type, int level) {
        return Make(type, level, NewState(type, level));
    }
    std::shared_ptr<ProducerState> NewState(TileType type, int level) {
        return std::make_shared<ProducerState>(data->Producer(type, level));
    }
    std::unique_ptr<Producers::ShopTileProducer> MakeShop(int level, std::shared_ptr<ProducerState> state) {
        return std::make_unique<Producers::ShopTileProducer>(time, factory, timers, data, BuildingId::GeneralShop,
                                                             level, std::move(state));
    }

    Tesk::Core::Save::SaveTime Now() const { return std::chrono::floor<std::chrono::milliseconds>(clock.UtcNow()); }
    Tesk::Core::Save::SaveTime MinutesAgo(double minutes) const {
        return Now() - std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::duration<double, std::ratio<60>>(minutes));
    }
    // Time passes while the game runs: one frame per `frame` seconds, each checking the timers.
    void Run(double seconds, double frame = 1.0) {
        for (double t = 0; t + 1e-9 < seconds; t += frame) {
            clock.Advance(frame);
            runtime.RunFrame(frame);
        }
    }
    // Universal time moves on while the game does not run (closed or suspended).
    void Away(double minutes) {
        clock.SetUtc(clock.UtcNow() + std::chrono::duration_cast<Engine::UtcTime::duration>(
                                          std::chrono::duration<double, std::ratio<60>>(minutes)));
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<Tesk::Core::TimeProvider> time = std::make_shared<Tesk::Core::TimeProvider>(Lend(runtime));
    std::shared_ptr<PackData> data = std::make_shared<PackData>();
    std::shared_ptr<SeededRandom> random = std::make_shared<SeededRandom>(7);
    std::shared_ptr<SetResources> resources = std::make_shared<SetResources>();
    std::shared_ptr<Producers::TileSelectorFactory> factory =
        std::make_shared<Producers::TileSelectorFactory>(resources, data, random);
    std::shared_ptr<RecordingCommand> command = std::make_shared<RecordingCommand>();
};

inline Item TileItem(TileType type, int level) {
    Item item;
    item.Type = type;
    item.Level = level;
    return item;
}

}  // namespace ProducerTest
