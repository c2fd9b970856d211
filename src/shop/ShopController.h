#pragma once
// The one service behind the island's shops (the general shop and the gem shop). It owns the saved
// stock (StoreState), answers the shop buttons and screens through the bus, keeps the HUD's "new in
// shop" badge up to date, levels shops with their building's upgrade tasks, applies tile purchases
// and runs the paid early refresh of the flash sale and of the producer.
//
// Building what a shop shows (BuildShopData) is also what restocks: past 08:00 universal time the
// daily categories refill, past the sale period the flash sale is drawn anew.
//
//   signals.Fire(DisplayShopCommand::Signal{BuildingId::GeneralShop, "ShopButton"});
//   signals.Subscribe<ShopController::ItemAvailability>([](const auto& a) { badge = a.Categories; });
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/BuildingId.h"
#include "data/RewardData.h"
#include "data/ShopConfigData.h"
#include "data/TileType.h"
#include "data/records/GeneralStoreState.h"
#include "platform/async/Task.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Factory.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "rewards/IShops.h"
#include "shop/DisplayShopCommand.h"
#include "shop/ShopData.h"
#include "shop/ShopSignals.h"

namespace Di {
class SignalBus;
}
namespace Async {
class Scheduler;
}
namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
class IServerSettings;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class IDataLoader;
class GameData;
struct MergeTileSetMetadata;
class PlayerState;
class StoreState;
class CollectionState;
class TaskState;
struct IPackData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Producers {
class ShopTileProducer;
class IActiveOrderTiles;
class IMergeResources;
}  // namespace Pebblefen::Producers
namespace Pebblefen::Rewards {
class ITileParticles;
class ShowRewardViewCommand;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}
namespace Pebblefen::Board {
class RewardedAdsAvailable;
}

namespace Pebblefen::Shop {

class IOfferCatalog;
class IShopProductCatalog;
class OfferSaveData;
class ShopItemFilter;
class RefreshShopTracker;
class OfferRequirements;
class ShopGateway;

class ShopController final : public Rewards::IShops, public Di::IInitializable, public Di::IDisposable {
public:
    // What is new in a shop, for the HUD's badge. Offer is never set.
    struct ItemAvailability {
        Data::BuildingId ShopId = Data::BuildingId::GeneralShop;
        bool Producer = false;
        bool Offer = false;
        bool FlashSale = false;
        bool Categories = false;
        bool Any() const { return Producer || Offer || FlashSale || Categories; }
    };

    static constexpr float PriceIncrease = 1.1f;
    static constexpr const char* FlashSaleKey = "Flash Sale";      // the flash sale's stock key
    static constexpr const char* FlashSaleNameTag = "FLASH_SALE";  // its title's text key
    static constexpr const char* ShopViewName = "ShopViewNew";
    static constexpr int FlashSaleSize = 6;
    static constexpr int DailyRefreshHour = 8;  // universal time

    using Interfaces = Di::Interfaces<Rewards::IShops>;
    using ProducerFactory =
        Di::Factory<Producers::ShopTileProducer, Data::BuildingId, int, std::shared_ptr<Data::ProducerState>>;
    using StoreRecord = Framework::Data::ISaveManager<Data::StoreState>;
    using OfferRecord = Framework::Data::ISaveManager<OfferSaveData>;
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;

    // Everything the controller reads or drives. The optional ones may be missing in a composed
    // scene: no store catalog means no currency packs, no scheduler that displays run at once, no
    // producer factory that a shop has no producer category.
    struct Services {
        std::shared_ptr<Di::SignalBus> signals;
        std::shared_ptr<Framework::Core::ITimeProvider> time;
        std::shared_ptr<Data::IDataLoader> data;
        std::shared_ptr<Data::GameData> gameData;
        std::shared_ptr<StoreRecord> store;
        std::shared_ptr<OfferRecord> offers;
        std::shared_ptr<PlayerRecord> player;
        std::shared_ptr<Core::ILocalizedTextProvider> texts;
        std::shared_ptr<IOfferCatalog> catalog;
        std::shared_ptr<ShopItemFilter> filter;
        std::shared_ptr<RefreshShopTracker> refreshTracker;
        std::shared_ptr<Engine::IRandomSource> random;
        std::shared_ptr<ProducerFactory> producers;
        std::shared_ptr<Producers::IActiveOrderTiles> orderTiles;
        std::shared_ptr<Producers::IMergeResources> resources;
        std::shared_ptr<IShopProductCatalog> products;
        std::shared_ptr<Data::CurrencyPackCatalog> currencyPacks;
        std::shared_ptr<OfferRequirements> offerFilters;
        std::shared_ptr<Framework::Core::IntervalTimers> timers;
        std::shared_ptr<Async::Scheduler> scheduler;
        std::shared_ptr<Core::ISendAnalyticsCommand> analytics;
        std::shared_ptr<Rewards::ITileParticles> particles;
        std::shared_ptr<Framework::Ui::IViewDisplayManager> views;
        std::shared_ptr<Rewards::ShowRewardViewCommand> rewardViews;
        std::shared_ptr<ShopGateway> gateway;
    };

    using Deps = Di::Deps<Di::SignalBus, Framework::Core::ITimeProvider, Data::IDataLoader, Data::GameData, StoreRecord,
                          OfferRecord, PlayerRecord, Core::ILocalizedTextProvider, IOfferCatalog, ShopItemFilter,
                          RefreshShopTracker, Engine::IRandomSource, Di::Optional<ProducerFactory>,
                          Di::Optional<Producers::IActiveOrderTiles>, Di::Optional<Producers::IMergeResources>,
                          Di::Optional<IShopProductCatalog>, Di::Optional<Data::CurrencyPackCatalog>,
                          Di::Optional<OfferRequirements>, Framework::Core::IntervalTimers, Async::Scheduler,
                          Core::ISendAnalyticsCommand, Di::Optional<Rewards::ITileParticles>,
                          Di::Optional<Framework::Ui::IViewDisplayManager>,
                          Di::Optional<Rewards::ShowRewardViewCommand>, Di::Optional<ShopGateway>>;
    ShopController(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Core::ITimeProvider> time,
                   std::shared_ptr<Data::IDataLoader> data, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<StoreRecord> store, std::shared_ptr<OfferRecord> offers,
                   std::shared_ptr<PlayerRecord> player, std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<IOfferCatalog> catalog, std::shared_ptr<ShopItemFilter> filter,
                   std::shared_ptr<RefreshShopTracker> refreshTracker, std::shared_ptr<Engine::IRandomSource> random,
                   Di::Optional<ProducerFactory> producers, Di::Optional<Producers::IActiveOrderTiles> orderTiles,
                   Di::Optional<Producers::IMergeResources> resources, Di::Optional<IShopProductCatalog> products,
                   Di::Optional<Data::CurrencyPackCatalog> currencyPacks, Di::Optional<OfferRequirements> offerFilters,
                   std::shared_ptr<Framework::Core::IntervalTimers> timers, std::shared_ptr<Async::Scheduler> scheduler,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                   Di::Optional<Rewards::ITileParticles> particles,
                   Di::Optional<Framework::Ui::IViewDisplayManager> views,
                   Di::Optional<Rewards::ShowRewardViewCommand> rewardViews, Di::Optional<ShopGateway> gateway);
    // Tests give the services by hand.
    explicit ShopController(Services services);
    ~ShopController() override;

    // Start-up: waits for the offer catalog, then hears the shop signals and checks the general
    // shop every minute.
    void Initialize() override;
    void Dispose() override;

    // The shop buttons' port (the user interface reaches it through ShopGateway): a shop is open
    // once its definition is there and enabled and the game has the shop screen.
    bool IsOpen(int shopId) const override;
    void OpenShop(int shopId, const std::string& reason, bool saleFocused = false) override;

    // Runs one of the controller's sequences on the main thread while the controller lives; a
    // failure inside it is logged and ends it.
    void Start(Async::Task<void> task, const char* name);

    // Opens (or, with refresh, refreshes) the shop screen.
    Async::Task<void> DisplayShop(Data::BuildingId shopId, std::string reason, bool refresh, bool isSaleFocused);
    Async::Task<void> ShopAvailable(DisplayShopCommand::Availability signal);
    void OnOrdersInitialized();
    void OnPauseRefreshSignal(bool isPaused) { isRefreshPaused_ = isPaused; }
    bool IsRefreshPaused() const { return isRefreshPaused_; }

    // Restocks what is due and fires ItemAvailability; nothing for a shop without state.
    void UpdateAvailability(Data::BuildingId shopId);
    void UpdateGeneralStoreItemAvailability();

    // Levels: the level follows the number of completed upgrade tasks, never lowered.
    void ValidateState(Data::BuildingId shopId, std::optional<int> completedUpgradeTasks);
    void LevelUpShop(Data::BuildingId shopId);

    // The refresh clock of the daily categories: 08:00 universal time each day.
    Engine::UtcTime GetLastCategoryRefreshTime() const;
    Engine::UtcTime GetNextCategoryRefreshTime() const;
    bool AreCategoriesDue(const Data::GeneralStoreState& state) const;
    bool IsFlashSaleDue(const Data::GeneralStoreState& state, const Data::ShopDefinition& definition) const;

    // Tile purchases (the price has been taken).
    void UpdateShopInventory(const ShopPurchaseSignal& signal);
    void GrantPurchase(const ShopPurchaseSignal& signal);

    static Data::RewardData GetItemData(Data::TileType type, int level);

    // Early refreshes.
    void RushRefresh(const ShopRushRefreshSignal& signal);
    void RushRefreshShop(Data::BuildingId shopId);
    void RechargeProducer(Data::BuildingId shopId);

    // State and producers.
    Data::GeneralStoreState& TryInitShopState(Data::BuildingId shopId);
    bool HasState(Data::BuildingId shopId) const;
    const Data::GeneralStoreState* FindState(Data::BuildingId shopId) const;
    std::shared_ptr<Producers::ShopTileProducer> CreateProducer(Data::BuildingId shopId, int level,
                                                                const Data::ProducerData& producerData);
    void DisposeProducer(Data::BuildingId shopId);
    void OnRechargeSupply(Data::BuildingId shopId);
    std::shared_ptr<Producers::ShopTileProducer> FindProducer(Data::BuildingId shopId) const;

    // Debug operations.
    void RefreshAllShops();
    void LevelUpAllShops();

    // What a shop shows; building it restocks what is due.
    ShopData BuildShopData(Data::BuildingId shopId);
    std::optional<ShopCategoryItem> GenerateShopProducer(Data::BuildingId shopId,
                                                         const Data::ShopProducerDefinition& definition);
    ShopCategoryItem GenerateRandomItems(Data::BuildingId shopId);
    std::vector<std::pair<ShopItemId, Data::ShopItemState>> GetRandomItems(
        const std::vector<Data::TileType>& defaultTileSets);
    std::vector<ShopPackCategoryItem> GeneratePackCategories(
        Data::BuildingId shopId, const std::vector<Data::ShopPackCategoryDefinition>& definitions);
    std::vector<ShopOffer> GetShopOffers();

    // The store-offer tests, each on one offer at the controller's now.
    bool IsStoreOffer(const Data::IPackData& offer) const;
    bool IsScheduled(const Data::IPackData& offer) const;
    bool IsActiveOrNotYetShown(const Data::IPackData& offer) const;
    bool IsNotYetShownAndNotRepeatable(const Data::IPackData& offer) const;
    bool IsLimitRemaining(const Data::IPackData& offer);
    bool IsRequirementsMet(const Data::IPackData& offer) const;
    bool IsCooldownExpired(const Data::IPackData& offer) const;

    static constexpr const char* RefundReason = "ShopRefund";
    // The producer of a shop level: the entry with the largest key at or below it, with that key.
    static std::optional<std::pair<int, const Data::ProducerData*>> ProducerEntryFor(
        const Data::ShopProducerDefinition& definition, int level);

private:
    const Data::ShopDefinition& Definition(Data::BuildingId shopId) const;
    Data::GeneralStoreState& State(Data::BuildingId shopId);
    std::string Text(const std::string& key) const;
    std::string ProducerTitle(const Data::ShopDefinition& definition) const;
    void SaveStore(bool force);
    void FireCategoryUpdate(Data::BuildingId shopId);
    void SpawnTileParticle(const ShopPurchaseSignal& signal);
    void Refund(const ShopPurchaseSignal& signal, const Data::ShopItemState* stock);
    Async::Task<void> WaitForCatalog();
    // Start-up after the offer catalog has refreshed: the subscriptions and the minute check.
    Async::Task<void> Listen();
    Engine::UtcTime Now() const;
    void Shuffle(std::vector<const Data::MergeTileSetMetadata*>& list);
    void Shuffle(std::vector<int>& list);
    ShopPackCategoryItem GeneratePack(Data::BuildingId shopId, const std::string& categoryName,
                                      const Data::ShopPackCategoryDefinition& definition);
    int ValueModifier(Data::TileType type, int level) const;

    Services s_;
    std::map<Data::BuildingId, std::shared_ptr<Producers::ShopTileProducer>> tileProducers_;
    std::map<Data::BuildingId, std::uint64_t> delegates_;
    bool isRefreshPaused_ = false;
    std::uint64_t minuteTick_ = 0;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Shop
