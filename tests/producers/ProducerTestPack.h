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
using Item = Data::ProducerData::ProducedItem;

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
inline const Data::DataLoader& LoadedPack() {
    static Testing::LoadedPack pack(
        Testing::PackFiles()
            .With("Data/Yaml/TileConfig.yaml", TestSupport::ReadText(FixtureFolder() / "TileConfig.yaml"))
            .With("Data/Yaml/ShopConfig.yaml", TestSupport::ReadText(FixtureFolder() / "ShopConfig.yaml"))
            .With("Data/GameData.yaml", PackGameData()));
    static const Data::DataLoader& loaded = pack.Load();
    return loaded;
}

// The pack's definitions, with a tile and shop configuration of the test's own that it may
// change: code-built producers (the tip jar's) can hold what a definition file cannot.
class PackData final : public Data::IDataLoader {
public:
    PackData() : tiles(LoadedPack().TileConfig()), shops(LoadedPack().ShopConfig()) {}

    Data::ProducerData& Producer(Data::TileType type, int level) {
        auto* chain = tiles.Tiles.Find(type);
        if (!chain || level < 0 || level >= static_cast<int>(chain->size()) || !(*chain)[level].Producer)
            throw std::logic_error("the pack has no producer " + Data::ToString(type) + " " + std::to_string(level));
        return *(*chain)[level].Producer;
    }

    const Data::ConfigData& Config() const override { return LoadedPack().Config(); }
    const Data::TileConfigData& TileConfig() const override { return tiles; }
    const Data::ShopConfigData& ShopConfig() const override { return shops; }
    const Data::UsernameConfigData& UsernameConfig() const override { return LoadedPack().UsernameConfig(); }
    const Data::CardPackConfigData& CardPackConfig() const override { return LoadedPack().CardPackConfig(); }
    const Data::TaskRequirementOverrideData& TaskOverrides() const override { return LoadedPack().TaskOverrides(); }
    void SetTaskOverrides(Data::TaskRequirementOverrideData) override { Unused(); }
    const Data::DynamicOrderData& DynamicOrderData() const override { return LoadedPack().DynamicOrderData(); }
    void SetDynamicOrderData(Data::DynamicOrderData) override { Unused(); }
    const Data::CardPackEventData& CardPackEventData() const override { return LoadedPack().CardPackEventData(); }
    void SetCardPackEventData(Data::CardPackEventData) override { Unused(); }
    const Data::BonusButtonEventData& BonusButtonEventData() const override {
        return LoadedPack().BonusButtonEventData();
    }
    void SetBonusButtonEventData(Data::BonusButtonEventData) override { Unused(); }
    const Data::ThriftShopEventData& ThriftShopEventData() const override { return LoadedPack().ThriftShopEventData(); }
    void SetThriftShopEventData(Data::ThriftShopEventData) override { Unused(); }
    const Data::AvatarCustomizationData& AvatarCustomizationData() const override {
        return LoadedPack().AvatarCustomizationData();
    }
    void SetAvatarCustomizationData(Data::AvatarCustomizationData) override { Unused(); }

    Data::TileConfigData tiles;
    Data::ShopConfigData shops;

private:
    [[noreturn]] static void Unused() { throw std::logic_error("the producer tests change no other definitions"); }
};

// Whatever the test says is obtainable.
class SetResources final : public Producers::IMergeResources {
public:
    std::set<Data::TileType> GetAvailableResources() override { return types; }
    ProducerMap GetAvailableProducers() override { return {}; }
    std::set<Data::TileType> types;
};

using RewardsTest::RecordingCommand;

using TestSupport::Lend;

class ProducerWorld {
public:
    ProducerWorld() { runtime.Scenes().CreateScene("GameStart"); }

    std::unique_ptr<Producers::TileProducer> Make(Data::TileType type, int level,
                                                  std::shared_ptr<Data::ProducerState> state) {
        return std::make_unique<Producers::TileProducer>(time, factory, timers, data, command, type, level,
                                                         std::move(state));
    }
    // A producer that comes into being now, with a new state from its definition.
    std::unique_ptr<Producers::TileProducer> MakeNew(Data::TileType type, int level) {
        return Make(type, level, NewState(type, level));
    }
    std::shared_ptr<Data::ProducerState> NewState(Data::TileType type, int level) {
        return std::make_shared<Data::ProducerState>(data->Producer(type, level));
    }
    std::unique_ptr<Producers::ShopTileProducer> MakeShop(int level, std::shared_ptr<Data::ProducerState> state) {
        return std::make_unique<Producers::ShopTileProducer>(time, factory, timers, data, Data::BuildingId::GeneralShop,
                                                             level, std::move(state));
    }

    Framework::Data::SaveTime Now() const { return std::chrono::floor<std::chrono::milliseconds>(clock.UtcNow()); }
    Framework::Data::SaveTime MinutesAgo(double minutes) const {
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
    std::shared_ptr<Framework::Core::TimeProvider> time =
        std::make_shared<Framework::Core::TimeProvider>(Lend(runtime));
    std::shared_ptr<PackData> data = std::make_shared<PackData>();
    std::shared_ptr<Engine::SeededRandom> random = std::make_shared<Engine::SeededRandom>(7);
    std::shared_ptr<SetResources> resources = std::make_shared<SetResources>();
    std::shared_ptr<Producers::TileSelectorFactory> factory =
        std::make_shared<Producers::TileSelectorFactory>(resources, data, random);
    std::shared_ptr<RecordingCommand> command = std::make_shared<RecordingCommand>();
};

inline Item TileItem(Data::TileType type, int level) {
    Item item;
    item.Type = type;
    item.Level = level;
    return item;
}

}  // namespace ProducerTest
