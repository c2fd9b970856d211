// Costs of the cosmetic events on the game clock, over the event tests' world (the schedule's
// scripted feed, records in memory, the real wallet and reward ledger):
//   BM_ThriftRestockWholeCatalogue/N  one restock of the shipped shop's three slots (their
//                                     rarities and default rewards) drawn from a catalogue of N
//                                     cosmetics for sale, a third of them owned: the draw, the
//                                     costs and the saved stock. Goal: N = 512 under 200 us.
//   BM_EventServicesOneSecondTick     the one-second tick of the running event services: the
//                                     cosmetic progression and the thrift shop, each instance
//                                     running, the clock a second further each time (the
//                                     restock checks included). Goal: under 5 us.
#include <benchmark/benchmark.h>

#include "events/CosmeticWorld.h"

namespace {

using namespace std::chrono_literals;
using namespace EventsTest;
using P::Data::CosmeticRarity;

P::Data::ThriftShopSlot Slot(std::vector<CosmeticRarity> rarities, P::Data::RewardData reward, int cost) {
    P::Data::ThriftShopSlot s;
    s.Rarities = std::move(rarities);
    s.DefaultReward = std::move(reward);
    s.DefaultRewardCosts.Insert(CurrencyType::ThriftShopPoints, cost);
    return s;
}

struct Shop : CosmeticWorld {
    explicit Shop(int entries) {
        definitions->thrift.Slots = {Slot({CosmeticRarity::Common, CosmeticRarity::Uncommon}, Coins(50), 10),
                                     Slot({CosmeticRarity::Rare}, Coins(20), 20),
                                     Slot({CosmeticRarity::Epic, CosmeticRarity::Legendary}, Coins(10), 40)};
        std::vector<P::Data::CosmeticEntry> catalogue;
        for (int i = 0; i < entries; ++i) {
            P::Data::CosmeticEntry e;
            e.EntitlementName = "cosmetic_" + std::to_string(i);
            e.Rarity = static_cast<CosmeticRarity>(i % 5);
            e.ThriftShopEnabled = true;
            e.Costs = P::Data::OrderedMap<CurrencyType, int>{};
            e.Costs->Insert(CurrencyType::ThriftShopPoints, 10 + i % 40);
            catalogue.push_back(std::move(e));
            if (i % 3 == 0) player->record.UnlockedCustomizations[catalogue.back().EntitlementName];
        }
        definitions->cosmetics.Entries = std::move(catalogue);
        time.now = kStart + 10h;
        Feed({{"CosmeticProgressionEventDefault__a", kStart, kStart + 72h, std::nullopt},
              {"ThriftShopEventDefault__t", kStart, kStart + 72h, std::nullopt}});
        Progression();
        Thrift();
        Settle();
    }
};

void BM_ThriftRestockWholeCatalogue(benchmark::State& state) {
    Shop shop(static_cast<int>(state.range(0)));
    if (!shop.thrift->IsActive()) state.SkipWithError("the thrift shop does not run");
    for (auto _ : state) {
        shop.thrift->ForceRefreshInventory();
        benchmark::DoNotOptimize(shop.thriftState.record.CurrentInventory.data());
    }
    if (shop.thriftState.record.CurrentInventory.size() != 3) state.SkipWithError("the restock did not stock 3 slots");
}
BENCHMARK(BM_ThriftRestockWholeCatalogue)->Arg(4)->Arg(64)->Arg(512);

void BM_EventServicesOneSecondTick(benchmark::State& state) {
    Shop shop(64);
    if (!shop.thrift->IsActive() || !shop.progression->IsActive()) state.SkipWithError("an event does not run");
    for (auto _ : state) {
        shop.time.now += 1s;
        shop.progression->OnOneSecond();
        shop.thrift->OnOneSecond();
    }
}
BENCHMARK(BM_EventServicesOneSecondTick);

}  // namespace
