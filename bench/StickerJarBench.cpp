// The sticker book opened with every chain the game has in one category (the starting category,
// each tab's unclaimed test and every sticker's state, over a player who reached half of each
// chain and claimed some of it), and the tip jar's per-frame scheduler tick: a frame inside the
// interval, and a frame that runs a fill step. Goals: opening the book under 50 µs with every
// chain; a tick under 100 ns inside the interval and under 2 µs with a fill step.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "collections/StickerBook.h"
#include "collections/StickerBookView.h"
#include "data/GameData.h"
#include "data/StickerBookData.h"
#include "data/records/OrderState.h"
#include "data/records/TaskState.h"
#include "data/records/TipJarState.h"
#include "framework/core/ITimeProvider.h"
#include "orders/IOrderSettings.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "producers/ITileSelectorFactory.h"
#include "producers/IterativeTileSelector.h"
#include "rewards/RewardGranter.h"
#include "social/Social.h"
#include "social/TipJar.h"
#include "support/RecordStub.h"
#include "support/SettingsStub.h"

namespace {

using namespace Pebblefen;
using Collections::StickerBook;

// ---- The sticker book ------------------------------------------------------------------------

void BM_OpenTheBookWithEveryChain(benchmark::State& state) {
    Data::GameData gameData;
    Data::StickerBookData data;
    StickerBook::Reached reached;
    StickerBook::Claimed claimed;
    // 60 chains of 8 levels in three categories; half of each reached, its first level claimed.
    for (int c = 0; c < 3; ++c)
        data.Categories.push_back({"Category" + std::to_string(c), Data::TileType::Coffee, 0, {}});
    // The loop index is itself the tile type, so the sixty chains have distinct keys in both maps,
    // and i % 3 deals them out evenly: types 0, 3, 6 and so on go to the first category, twenty to
    // each.
    for (int i = 0; i < 60; ++i) {
        const auto type = static_cast<Data::TileType>(i);
        gameData.MergeTileSetsMetadata.push_back({type, "Chain", 7, false});
        data.Categories[static_cast<std::size_t>(i % 3)].TileTypes.push_back(type);
        // Levels count from 0, so a highest level of 3 means four of the eight are reached. With
        // the flag for level 0 set below, levels 1 to 3 stay claimable in every chain.
        reached[type] = 3;
        claimed[type] = {true, false, false, false, false, false, false, false};
    }
    // Filled before the timed loop, so copying the lists is not measured. Every category name gets
    // its key here, which means the lookups by name inside the loop find an entry and do not
    // insert one.
    StickerBook::Categories categories;
    for (const auto& c : data.Categories) categories[c.Name] = c.TileTypes;
    // The view holds only the addresses of these four locals, so they have to outlive it and stay
    // in place while the loop runs.
    const Collections::StickerBook::StickerBookViewData view{
        .Data = &data, .CategoryTileTypes = &categories, .MaxTileTypeLevel = &reached, .ClaimedStickers = &claimed};
    for (auto _ : state) {
        const auto* start = Collections::StickerBookView::StartingCategory(view);
        int badges = 0, claimable = 0;
        // Each bool adds 0 or 1, so the sum is the number of tabs with something unclaimed, at
        // most 3.
        for (const auto& c : data.Categories)
            badges += StickerBook::HasUnclaimedStickers(categories[c.Name], reached, claimed);
        // Only the starting category's stickers are walked. Every category has twenty chains, so
        // the amount of work does not depend on which one is picked.
        for (auto type : categories[start->Name])
            for (int level = 0; level <= gameData.GetMaxMergeLevel(type); ++level)
                claimable +=
                    StickerBook::IsDiscovered(reached, type, level) && !StickerBook::IsClaimed(claimed, type, level);
        // The sums are used nowhere else; handing them to the benchmark keeps the compiler from
        // dropping the loops that produce them.
        benchmark::DoNotOptimize(badges);
        benchmark::DoNotOptimize(claimable);
    }
}
BENCHMARK(BM_OpenTheBookWithEveryChain);

// ---- The tip jar -----------------------------------------------------------------------------

class GameClock final : public Framework::Core::ITimeProvider {
public:
    // Wall time is frozen, so only gameTime moves, and only when a benchmark changes it.
    Engine::UtcTime Now() const override { return Engine::UtcTime(std::chrono::milliseconds(1'800'000'000'000)); }
    float GameTime() const override { return gameTime; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    float gameTime = 100;
};

class OrderSettings final : public Orders::IOrderSettings {
public:
    std::string DynamicOrderRequirementWeights() override { return {}; }
    bool IsSocialEnabled() override { return true; }
    std::string DynamicOrdersTaskTrigger() override { return "Trigger"; }
    std::string SocialFeedOrderTrigger() override { return "SocialOrder-003"; }
    bool IsOrderErrorPanicEnabled() override { return false; }
};

class Iterative final : public Producers::ITileSelectorFactory {
public:
    std::unique_ptr<Producers::ITileSelector> Create(Data::ProducerTypeEnum, const Data::ProducerData& d) override {
        return std::make_unique<Producers::IterativeTileSelector>(d.ProducedItems, d.Capacity, d.Capacity);
    }
    // The saved state is ignored: both overloads end in a selector built from the producer's
    // definition alone.
    std::unique_ptr<Producers::ITileSelector> Create(Data::ProducerTypeEnum type, const Data::ProducerData& d,
                                                     std::shared_ptr<Data::ProducerState>) override {
        return Create(type, d);
    }
};

// Members are built in the order they are declared and the later ones take the earlier ones: the
// runtime refers to the engine clock, the social object needs the bus and both records, and the
// jar needs nearly all of them. Keep that order when adding a member.
struct Jar {
    explicit Jar(int target) {
        orders->record.IsSocialOrdersAvailable = orders->record.IsDynamicOrdersAvailable = true;
        // The record's last refresh is the same instant the frozen clock reports, so no wall time
        // has passed since it.
        record->record.LastRefresh = std::chrono::floor<std::chrono::milliseconds>(clock->Now());
        Data::RewardData coins;
        coins.Type = Data::RewardType::Currency;
        coins.Currency = Data::CurrencyType::Coins;
        coins.Value = "50";
        Social::TipJarDefinition definition;
        // One reward level only, reached at the target and paying 50 coins. The definition and the
        // records are in place before Initialize runs.
        definition.RewardLevels = {{target, {coins}}};
        jar->SetDefinition(definition);
        jar->Initialize();
    }
    // The destructor body runs before any member is destroyed, so the jar is disposed while its
    // bus, timers and records still exist.
    ~Jar() { jar->Dispose(); }
    Engine::ManualClock engineClock;
    Engine::Runtime runtime{engineClock};
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("bench");
    std::shared_ptr<GameClock> clock = std::make_shared<GameClock>();
    std::shared_ptr<TestSupport::RecordStub<Data::OrderState>> orders =
        std::make_shared<TestSupport::RecordStub<Data::OrderState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::TipJarState>> record =
        std::make_shared<TestSupport::RecordStub<Data::TipJarState>>();
    std::shared_ptr<Social::Social> social =
        std::make_shared<Social::Social>(bus, std::make_shared<OrderSettings>(), orders, tasks);
    std::shared_ptr<Social::TipJar> jar = std::make_shared<Social::TipJar>(
        bus, record, nullptr, nullptr,
        std::make_shared<TestSupport::SettingsStub>(
            std::map<std::string, Core::SettingValue>{{"IsTipJarEnabled", true}}),
        social, clock, nullptr, std::make_shared<Iterative>(), std::make_shared<Engine::Timers>(runtime), nullptr,
        nullptr, Di::All<Rewards::RewardGranter>());
};

void BM_JarTickInsideTheInterval(benchmark::State& state) {
    Jar w(1'000'000);
    // The increment equals the target of the single level.
    w.jar->Increment(1'000'000);
    for (auto _ : state) w.jar->Tick();  // the game clock stands still: nothing is due
}
BENCHMARK(BM_JarTickInsideTheInterval);

void BM_JarTickWithAFillStep(benchmark::State& state) {
    // A thousand times the amount of the benchmark above, because here the iterations use it up: a
    // jar that ran out of fill partway would leave the remaining ticks measuring something else.
    Jar w(1'000'000'000);
    w.jar->Increment(1'000'000'000);
    for (auto _ : state) {
        // The clock moves before the tick, so each tick sees a later game time than the one before
        // it. The addition is timed along with the tick.
        w.clock->gameTime += 0.05f;
        w.jar->Tick();
    }
}
BENCHMARK(BM_JarTickWithAFillStep);

}  // namespace
