// Requirement checks of every offer, as each slot and family runs them every minute: the trigger,
// the schedule and weekday mask, the targeting requirements and the cooldown of each offer.
//   BM_ShippedOffers        every offer of the shipped four catalogs (goal: <= 20 us a pass)
//   BM_ManyOffers/N         N pack offers of mixed requirements (goal: <= 1 us an offer)
//   BM_SpendDue/T           one pass over the shipped offers with the spend due again, over T
//                           transactions (the once-a-minute refresh; goal: <= 50 us at 1000)
#include <benchmark/benchmark.h>

#include <memory>

#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "shop/OfferRequirements.h"
#include "shop/ShopTestWorld.h"

namespace {

using namespace Pebblefen;

// Player state and filters for one benchmark, built before its timed loop. The base class is
// complete before the members below are initialised, so they can use its clock.
class BenchWorld : public ShopTest::OfferWorld {
public:
    BenchWorld() {
        record->record.XpLevel = 6;
        tasks->record.CompletedTasksHash.insert("Cafe-Zone01-02CafePatio-001ClearDebris");
        collection->record.ActiveEventInstance = "Memories__1";
        // Runs before the filters are made, because they take `provider` in their constructor.
        Provider();
        filters = std::make_shared<Shop::OfferRequirements>(appLifecycle, time, provider, offers, purchases);
        filters->Initialize();
        // Records this offer as shown at the clock's present time, so the cooldown check has an
        // entry to find. The floor is needed because a finer clock duration does not convert to
        // milliseconds implicitly.
        offers->record.ShownOfferIds["ExplorerGemOffer"] =
            Shop::OfferSaveData::Time(std::chrono::floor<std::chrono::milliseconds>(clock.UtcNow().time_since_epoch()));
    }
    // The destructor body runs before any member is destroyed, so Dispose still finds the clock,
    // lifecycle and records alive.
    ~BenchWorld() { filters->Dispose(); }

    // Counts the offers that pass all four checks. The && chain stops at the first failure, so an
    // offer rejected by its trigger costs less than one that reaches the cooldown.
    int Pass(const std::vector<const Data::IOfferData*>& all) {
        int eligible = 0;
        for (const Data::IOfferData* offer : all)
            eligible += filters->ShowImmediatelyOrSessionStart(*offer) && filters->IsScheduled(*offer) &&
                        filters->IsRequirementsMet(*offer) && filters->IsNotCoolingDown(*offer);
        return eligible;
    }

    std::shared_ptr<ShopTest::Time> time = std::make_shared<ShopTest::Time>(clock);
    std::shared_ptr<AnalyticsTest::FakeLifecycle> appLifecycle = std::make_shared<AnalyticsTest::FakeLifecycle>();
    std::shared_ptr<Shop::OfferRequirements> filters;
};

// Members initialise in declaration order: the loader takes the three above it, so it must stay
// below them. `all` points at the loader's offers and owns none.
struct Shipped {
    Shipped()
        : files(PF_CONTENT_DIR), achievements(Data::LoadAchievementSet(files)), loader(files, variants, achievements) {
        for (const auto& o : loader.OfferCatalog().Offers) all.push_back(&o);
        for (const auto& o : loader.ChoiceOfferCatalog().Offers) all.push_back(&o);
        for (const auto& o : loader.GuaranteedShardOfferCatalog().Offers) all.push_back(&o);
        for (const auto& o : loader.RollingOfferCatalog().Offers) all.push_back(&o);
    }
    Data::FolderDataFileSource files;
    Data::NoAssetVariants variants;
    Data::AchievementSet achievements;
    Data::DataLoader loader;
    std::vector<const Data::IOfferData*> all;
};

// Built on the first call and then shared, so the catalogs load once; callers fetch it before
// their timed loop.
Shipped& ShippedOffers() {
    static Shipped shipped;
    return shipped;
}

void BM_ShippedOffers(benchmark::State& state) {
    BenchWorld world;
    const auto& all = ShippedOffers().all;
    for (auto _ : state) benchmark::DoNotOptimize(world.Pass(all));
    state.counters["offers"] = static_cast<double>(all.size());
}
BENCHMARK(BM_ShippedOffers);

void BM_ManyOffers(benchmark::State& state) {
    BenchWorld world;
    // Sized once and never grown, because `all` keeps pointers to its elements.
    std::vector<Data::OfferData> made(static_cast<std::size_t>(state.range(0)));
    std::vector<const Data::IOfferData*> all;
    // Some values match BenchWorld's state: level 6 lies within 3 to 12, and the task is the one
    // it marks completed.
    const std::vector<std::vector<Data::OfferRequirement>> kinds = {
        {{"XpLevel", "3", "12"}, {"GemBalanceLessThan", "200", ""}},
        {{"LtvRange", "0", "100"}, {"NotInGrandOpening", "", ""}},
        {{"ShardsRemaining_5Star", "1", ""}, {"IsCollectionActive", "", ""}},
        {{"TaskComplete", "Cafe-Zone01-02CafePatio-001ClearDebris", ""}, {"OutOfEnergy", "", ""}},
    };
    for (std::size_t i = 0; i < made.size(); ++i) {
        made[i].Derive("Offer" + std::to_string(i));
        made[i].TriggerType = Data::OfferTriggerType::Immediately;
        // Every third offer is weekend only. With four kinds the mix repeats every 12 offers:
        // offer 5 runs any day with kind 1, offer 9 only at weekends, also with kind 1.
        made[i].DayOfWeek =
            i % 3 == 0 ? Data::OfferDayOfWeek::Sat | Data::OfferDayOfWeek::Sun : Data::OfferDayOfWeek::Any;
        made[i].RequirementsNew = kinds[i % kinds.size()];
        all.push_back(&made[i]);
    }
    for (auto _ : state) benchmark::DoNotOptimize(world.Pass(all));
    // Counts offers, not passes: 10 passes over 200 offers are 2000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ManyOffers)->Arg(50)->Arg(200);

void BM_SpendDue(benchmark::State& state) {
    BenchWorld world;
    // Ids cycle through 300 to 319, so 1000 transactions give 50 for each id, and the next loop
    // prices every one of them.
    for (int i = 0; i < state.range(0); ++i) world.purchases->transactions["t" + std::to_string(i)] = 300 + i % 20;
    for (int i = 0; i < 20; ++i) world.purchases->values[300 + i] = 4.99f;
    const auto& all = ShippedOffers().all;
    for (auto _ : state) {
        world.clock.Advance(61);  // every pass finds the spend due
        benchmark::DoNotOptimize(world.Pass(all));
    }
}
BENCHMARK(BM_SpendDue)->Arg(1000);

}  // namespace
