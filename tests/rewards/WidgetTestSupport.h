/*
 * Sets up a loaded test pack, two hand-made currencies and a live signal bus, and keeps what the
 * code under test does with them. WidgetWorld loads the pack and subscribes to ShowViewSignal in
 * its constructor, so views fired after that collect in `shown`, oldest first. Its accessors hand
 * out the pack's data as shared pointers, and RewardInfo is put together from the same data and
 * currencies. RecordingClicks and FixedShards stand in for the click handler and the shard
 * service, keeping the calls they get so that a test can check or replay them.
 */
#pragma once
// The reward widgets and item windows over the test pack with a few files replaced: texts that
// read as their keys, reward information over the loaded pack, a bus that notes every view
// shown, and an item-click handler that notes its clicks.
//
//   WidgetTest::WidgetWorld w(Testing::PackFiles().With("Data/Yaml/CardPackConfig.yaml", packs));
//   w.Bus().Fire(...);  EXPECT_EQ(w.shown.size(), 1u);
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/ILocalizedTextProvider.h"
#include "core/KeyTexts.h"
#include "data/CurrencyData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/TestContent.h"
#include "framework/core/CompositeFormat.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyDataLookup.h"
#include "rewards/IShards.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardInfo.h"
#include "support/Lend.h"
#include "ui/SignalView.h"

namespace WidgetTest {

using CoreTest::KeyTexts;

class RecordingClicks final : public Pebblefen::Rewards::ITileClickHandler {
public:
    struct Clicked {
        Pebblefen::Data::TileType type;
        int level;
        int seed;
        bool operator==(const Clicked&) const = default;
    };
    void Click(Pebblefen::Data::TileType type, int level, int seed) override { clicks.push_back({type, level, seed}); }
    std::vector<Clicked> clicks;
};

// The number of shards comes from `uncollected` alone: the rarity range is written down in `asked`
// but filters nothing.
class FixedShards final : public Pebblefen::Rewards::IShards {
public:
    std::vector<ShardEntry> GetUncollectedShardsRange(int minRarity, int maxRarity) const override {
        asked.push_back({minRarity, maxRarity});
        // The entries are default-made, so only their number means something: 3 gives three blank
        // entries. A negative count is raised to 0 first, since -1 cast to size_t would ask for an
        // enormous vector.
        return std::vector<ShardEntry>(static_cast<std::size_t>(std::max(uncollected, 0)));
    }
    Di::Subscription OnShardsChanged(std::function<void()> handler) override {
        handlers.push_back(std::move(handler));
        // The handler stays in `handlers` whatever the caller does with this empty subscription,
        // so what it captures must live as long as Changed() may be called.
        return {};
    }
    std::vector<ShardEntry> AllShards() const override { return {}; }
    bool IsCollected(const std::string&) const override { return false; }
    std::vector<ShardEntry> GetUncollectedShards(int) const override { return {}; }
    int GetSetProgress(const std::string&) const override { return 0; }
    // The player's cards changed.
    void Changed() {
        for (auto& handler : handlers) handler();
    }
    std::vector<std::function<void()>> handlers;
    int uncollected = 0;
    // Mutable because the const query above writes to it.
    mutable std::vector<std::pair<int, int>> asked;
};

class WidgetWorld {
public:
    explicit WidgetWorld(Pebblefen::Testing::PackFiles files = Pebblefen::Testing::PackFiles())
        : pack(std::move(files)) {
        pack.Load();
        currencies->Currencies.Insert(Pebblefen::Data::CurrencyType::Coins,
                                      {.NameTag = "COINS", .Icon = "Atlas/Icons/Coins"});
        currencies->Currencies.Insert(Pebblefen::Data::CurrencyType::Gems,
                                      {.NameTag = "GEMS", .Icon = "Atlas/Icons/Gems"});
        bus->DeclareSignal<Pebblefen::Ui::SignalView::ShowViewSignal>();
        // The handler captures `this`, so a world must stay where it was built: a copy or a
        // moved-to world would not get the views in its own `shown`.
        subscription = bus->Subscribe<Pebblefen::Ui::SignalView::ShowViewSignal>(
            [this](const Pebblefen::Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); });
    }

    Pebblefen::Data::DataLoader& Data() { return *pack.loader; }
    std::shared_ptr<Pebblefen::Data::IDataLoader> DataPtr() {
        return TestSupport::Lend<Pebblefen::Data::IDataLoader>(Data());
    }
    std::shared_ptr<Pebblefen::Data::GameData> Game() { return TestSupport::Lend(Data().GameData()); }
    std::shared_ptr<Pebblefen::Rewards::RewardInfo> Info() {
        // Built on the first call and then shared, so each later call returns the same object.
        if (!info)
            info = std::make_shared<Pebblefen::Rewards::RewardInfo>(
                Game(), currencies, DataPtr(), std::make_shared<Pebblefen::Rewards::CurrencyDataLookup>(currencies));
        return info;
    }
    // The data of the last view shown as a T, or null.
    template <class T>
    const T* LastShown() const {
        // The pointer form of any_cast gives null when the view's data is of another type, so a
        // wrong T fails a check instead of throwing. The result points into the last element of
        // `shown` and may dangle once another view is added.
        return shown.empty() ? nullptr : std::any_cast<T>(&shown.back().Data);
    }

    Pebblefen::Testing::LoadedPack pack;
    std::shared_ptr<Pebblefen::Data::CurrencyData> currencies = std::make_shared<Pebblefen::Data::CurrencyData>();
    std::shared_ptr<KeyTexts> texts = std::make_shared<KeyTexts>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Widgets");
    std::shared_ptr<RecordingClicks> clicks = std::make_shared<RecordingClicks>();
    std::shared_ptr<FixedShards> shards = std::make_shared<FixedShards>();
    std::vector<Pebblefen::Ui::SignalView::ShowViewSignal> shown;

private:
    std::shared_ptr<Pebblefen::Rewards::RewardInfo> info;
    // Declared after `bus` and `shown`, so it is destroyed before either of them.
    Di::Subscription subscription;
};

}  // namespace WidgetTest
