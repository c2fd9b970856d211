// The shop's steady costs: building what a shop shows (BuildShopData, which also restocks) for
// every shipped shop, the general store's minute tick (the item availability it re-checks and
// fires), a game minute of the home-screen slots and the offer families, and one frame with the
// shop screen open. All run on the shop tests' worlds over the shipped definitions.
// Goals: one shop built under 1 ms and under 2000 allocations; the store's minute tick under
// 0.2 ms; a game minute of the slots and families under 0.5 ms; one frame with the shop screen
// open under 1 ms and under 10 allocations.
#include <benchmark/benchmark.h>

#include "ShopWorld.h"
#include "SlotTestWorld.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "rewards/BuyButtonUGUI.h"
#include "rewards/RewardGranters.h"
#include "rewards/RewardSignals.h"
#include "rewards/SpendGemsCommand.h"
#include "shop/AbstractOffersBase.h"
#include "shop/ChoiceOffers.h"
#include "shop/GuaranteedShardOffers.h"
#include "shop/PackSignals.h"
#include "shop/RandomShardResolver.h"
#include "shop/RollingOffers.h"
#include "shop/ShopPackCommand.h"
#include "shop/ShopViewNew.h"
#include "support/HeapCount.h"
#include "support/RecordingAnalytics.h"

namespace {

using namespace ShopTest;

void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(PfBench::HeapAllocations() - before),
                                                  benchmark::Counter::kAvgIterations);
}

// Every shipped shop in turn, one per iteration.
void BM_BuildShopData(benchmark::State& state) {
    ShopWorld world;
    std::vector<BuildingId> shops;
    for (const auto& [id, shop] : world.data->ShopConfig().Shops) shops.push_back(id);
    for (BuildingId id : shops) world.Controller().TryInitShopState(id);
    std::size_t i = 0;
    std::size_t items = 0;
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        Shop::ShopData data = world.Controller().BuildShopData(shops[i++ % shops.size()]);
        items += data.ShopCategoryItems.size();
        benchmark::DoNotOptimize(data);
    }
    CountAllocations(state, before);
    state.counters["shops"] = static_cast<double>(shops.size());
    state.counters["categories"] = benchmark::Counter(static_cast<double>(items), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildShopData);

// The general store's minute tick, its stock built.
void BM_ShopMinuteTick(benchmark::State& state) {
    ShopWorld world;
    world.Build();
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        world.Controller().UpdateGeneralStoreItemAvailability();
        world.availability.clear();
    }
    CountAllocations(state, before);
}
BENCHMARK(BM_ShopMinuteTick);

// A game minute of the offers on the shipped catalogs: the three home-screen slots re-picking
// through their filters, the choice, guaranteed-shard and rolling families counting down (sixty
// one-second ticks) and re-checking (the one-minute tick).
void BM_OffersMinuteTick(benchmark::State& state) {
    SlotWorld world;
    world.Declare<Ui::SignalView::ShowViewSignal, Ui::SignalView::CloseViewSignal, Shop::BuyOfferSignal,
                  Shop::RollingOffers::BuySignal, Rewards::ShardRewardGranter::ShardCollectedSignal>();
    world.catalog->offers = Shipped().OfferCatalog().Offers;
    world.Home();
    world.Requirements();
    const Shop::OfferFamilyServices services{world.bus,  world.intervals, world.lifecycle, world.purchases, world.time,
                                             world.tabs, world.filters,   world.offers,    world.command};
    auto resolver = std::make_shared<Shop::RandomShardResolver>(world.offers, world.shards, world.OfferWorld::catalog);
    auto choices = std::make_shared<Shop::ChoiceOffers>(&Shipped().ChoiceOfferCatalog().Offers, services);
    auto shardOffers = std::make_shared<Shop::GuaranteedShardOffers>(&Shipped().GuaranteedShardOfferCatalog().Offers,
                                                                     services, world.shards, resolver);
    auto rolling = std::make_shared<Shop::RollingOffers>(&Shipped().RollingOfferCatalog().Offers, services);
    choices->Initialize();
    shardOffers->Initialize();
    rolling->Initialize();
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            world.clock.Advance(1);
            world.intervals->OneSecond();
        }
        world.intervals->OneMinute();
    }
    CountAllocations(state, before);
    rolling->Dispose();
    shardOffers->Dispose();
    choices->Dispose();
}
BENCHMARK(BM_OffersMinuteTick);

// The shop screen open on the general store's built data (the shipped store's template), one
// frame of 1/60 s.
struct ShopScreen : WalletTest::WalletWorld {
    ShopScreen() {
        ui.SetScreenSize({1080, 1920});
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
scene: UserInterface
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - {name: Overlay, active: false, components: [{type: SharedOverlayView}]}
      - template: Templates/Views/ShopViewNew
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        view = scene.FindObjectOfType<Shop::ShopViewNew>();
        auto overlay = scene.Find("Canvas/Overlay")->GetComponentShared<Framework::Ui::SharedOverlayView>();
        manager = std::make_shared<Framework::Ui::ViewDisplayManager>(
            overlay, Di::Optional<Framework::Ui::ViewDisplayManager::UserPromptFactory>(),
            Di::Optional<Framework::Core::IAnalyticsProvider>(), Di::Optional<Framework::Core::ICoreServerSettings>());
        bus->DeclareSignal<Shop::ShopPurchaseSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::ShopRushRefreshSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::ShopPackPurchaseSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::UpdateCategorySignal>();
        bus->DeclareSignal<Rewards::SpendGemsCommand::Signal>();
        bus->DeclareSignal<Rewards::CurrencyVisibilitySignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::ShopOfferPurchaseSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::DisplayShopCommand::Signal>().OptionalSubscriber();
        Wallet();
        spend = std::make_unique<Rewards::SpendGemsCommand>(bus, wallet);
        for (auto* button : scene.FindObjectsOfType<Rewards::BuyButtonUGUI>(true)) {
            button->Construct(bus, wallet, nullptr);
            button->Start();
        }
        view->Construct(nullptr, nullptr, shops.time, {}, {}, overlay, manager, bus, nullptr, nullptr,
                        std::shared_ptr<Shop::IOfferCatalog>(shops.catalog),
                        std::shared_ptr<Shop::IShopProductCatalog>(shops.products),
                        std::shared_ptr<Framework::Core::IAnalyticsProvider>(analytics), scheduler);
        runtime.RunFrame(0.02);
        view->Show(
            Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Shop::ShopViewNew>(), .Data = shops.Build()});
        runtime.RunFrame(0.02);
    }

    ShopWorld shops;
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Shop::ShopViewNew* view = nullptr;
    std::shared_ptr<Framework::Ui::ViewDisplayManager> manager;
    std::unique_ptr<Rewards::SpendGemsCommand> spend;
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = std::make_shared<TestSupport::RecordingAnalytics>();
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
};

void BM_ShopFrame(benchmark::State& state) {
    ShopScreen screen;
    if (!screen.view || !screen.view->Owner()->ActiveInHierarchy()) {
        state.SkipWithError("the shop screen did not open");
        return;
    }
    const std::uint64_t before = PfBench::HeapAllocations();
    for (auto _ : state) screen.runtime.RunFrame(1.0 / 60);
    CountAllocations(state, before);
}
BENCHMARK(BM_ShopFrame);

}  // namespace
