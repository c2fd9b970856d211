#pragma once
// The shops' world for tests: the shipped definitions (the shop configuration a copy the test may
// change), a clock set by hand, the shop, offer and player records in memory, a seeded random
// source, the obtainable chains and the active orders as the test sets them, a store with the
// products the test lists, and the controller over them with every signal it fires recorded.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "data/records/StoreState.h"
#include "framework/core/IntervalTimers.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "producers/IActiveOrderTiles.h"
#include "producers/effects/MergeChainView.h"
#include "producers/storage/IMergeResources.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardsTestDoubles.h"
#include "shop/DisplayShopCommand.h"
#include "shop/IOfferCatalog.h"
#include "shop/IShopProductCatalog.h"
#include "shop/OfferSaveData.h"
#include "shop/RefreshShopTracker.h"
#include "shop/ShopController.h"
#include "shop/ShopItemFilter.h"
#include "shop/ShopTestWorld.h"
#include "support/RecordStub.h"
#include "ui/SignalView.h"

namespace ShopTest {

using Data::BuildingId;
using Data::TileType;

// The shipped definitions, loaded once for the test program.
inline const Data::DataLoader& Shipped() {
    // The four statics are built in this order on the first call, since the loader takes the three
    // above it. They are destroyed in reverse, so the loader goes before its sources.
    static Data::FolderDataFileSource files(PF_CONTENT_DIR);
    static Data::NoAssetVariants variants;
    static Data::AchievementSet achievements = Data::LoadAchievementSet(files);
    static Data::DataLoader loader(files, variants, achievements);
    return loader;
}

// Reads go to the shared loader, except for the shop configuration, which each instance holds by
// value. One test can therefore edit shops without changing what another world sees.
class Definitions final : public Data::IDataLoader {
public:
    Definitions() : shops(Shipped().ShopConfig()) {}
    const Data::ConfigData& Config() const override { return Shipped().Config(); }
    const Data::TileConfigData& TileConfig() const override { return Shipped().TileConfig(); }
    const Data::ShopConfigData& ShopConfig() const override { return shops; }
    const Data::UsernameConfigData& UsernameConfig() const override { return Shipped().UsernameConfig(); }
    const Data::CardPackConfigData& CardPackConfig() const override { return Shipped().CardPackConfig(); }
    const Data::TaskRequirementOverrideData& TaskOverrides() const override { return Shipped().TaskOverrides(); }
    // The setters drop their argument: the matching getters keep returning the shipped values,
    // because those belong to the loader shared by the whole program.
    void SetTaskOverrides(Data::TaskRequirementOverrideData) override {}
    const Data::DynamicOrderData& DynamicOrderData() const override { return Shipped().DynamicOrderData(); }
    void SetDynamicOrderData(Data::DynamicOrderData) override {}
    const Data::CardPackEventData& CardPackEventData() const override { return Shipped().CardPackEventData(); }
    void SetCardPackEventData(Data::CardPackEventData) override {}
    const Data::BonusButtonEventData& BonusButtonEventData() const override { return Shipped().BonusButtonEventData(); }
    void SetBonusButtonEventData(Data::BonusButtonEventData) override {}
    const Data::ThriftShopEventData& ThriftShopEventData() const override { return Shipped().ThriftShopEventData(); }
    void SetThriftShopEventData(Data::ThriftShopEventData) override {}
    const Data::AvatarCustomizationData& AvatarCustomizationData() const override {
        return Shipped().AvatarCustomizationData();
    }
    void SetAvatarCustomizationData(Data::AvatarCustomizationData) override {}

    // The result of Find is dereferenced at once, so the id must be one the configuration has. The
    // reference points into this instance's copy, so edits through it show in ShopConfig().
    Data::ShopDefinition& Shop(BuildingId id) { return *shops.Shops.Find(id); }
    Data::ShopConfigData shops;
};

// Texts read as their keys.
class KeyTexts final : public Core::ILocalizedTextProvider {
public:
    // The prefix is applied in this lookup but not in the formatted ones. With the prefix "fr:"
    // the key "Title" reads "fr:Title" here and "Title" there.
    std::string GetLocalString(std::string_view key) const override { return prefix + std::string(key); }
    std::string GetFormattedLocalString(std::string_view key, const Framework::Core::FormatArg&) const override {
        // The arguments are ignored, so a test can compare with the bare key but can't see from
        // the text which values were passed.
        return std::string(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Framework::Core::FormatArg&,
                                        const Framework::Core::FormatArg&) const override {
        return std::string(key);
    }
    void Load(const Core::LanguageAssets&) override {}
    void Clear() override {}
    std::string prefix;  // a language change, as the titles read
};

// Holds raw pointers to offers it doesn't own. The test must keep the pointed-to offers alive for
// as long as the controller may read them.
class Catalog final : public Shop::IOfferCatalog {
public:
    bool IsReady() const override { return ready; }
    const std::vector<const Data::IPackData*>& AllOffers() const override { return offers; }
    // Completes without touching ready or offers, so a refresh leaves the catalog as the test set
    // it.
    Async::Task<void> Refresh() override { co_return; }
    Async::Task<std::string> GetImage(std::string) override { co_return std::string(); }
    bool ready = true;
    std::vector<const Data::IPackData*> offers;
};

// Hands out a copy of the tile and count pairs, so a caller that edits its result doesn't alter
// the test's list.
class Orders final : public Producers::IActiveOrderTiles {
public:
    std::vector<std::pair<TileType, int>> GetActiveOrderTiles() override { return tiles; }
    std::vector<std::pair<TileType, int>> tiles;
};

// Returns the test's set of types by copy and reports no producers at all, whatever the types are.
class Resources final : public Producers::IMergeResources {
public:
    std::set<TileType> GetAvailableResources() override { return types; }
    ProducerMap GetAvailableProducers() override { return {}; }
    std::set<TileType> types;
};

// The two containers are independent, which lets a test separate a known product from one with
// details. A name put in names but not in fetched passes IsProductName while Find gives nullopt.
class Products final : public Shop::IShopProductCatalog {
public:
    bool IsReady() const override { return true; }
    bool IsProductName(const std::string& name) const override { return names.contains(name); }
    std::optional<Shop::ShopCatalogProduct> Find(const std::string& name) const override {
        const auto it = fetched.find(name);
        if (it == fetched.end()) return std::nullopt;
        return it->second;
    }
    // Lookup by number finds nothing even for entries in fetched, which are reachable by name.
    std::optional<Shop::ShopCatalogProduct> FindById(int) const override { return std::nullopt; }
    std::set<std::string> names;
    std::map<std::string, Shop::ShopCatalogProduct> fetched;
};

// A remote-settings store of fixed values.
class Settings final : public Core::IServerSettings {
public:
    // Returns a reference, so the answer must outlive the call: it is either an entry of values or
    // one of two statics. A missing key gives empty text for the String type and zero for the
    // other types. For a key that is present, the requested type is not checked:
    // AdWatchRefreshShopDailyMax gives 3 however it is asked for.
    const Core::SettingValue& ReadCachedValue(std::string_view key, Core::SettingType type) override {
        const auto it = values.find(std::string(key));
        if (it != values.end()) return it->second;
        static const Core::SettingValue zero = 0, text = std::string();
        return type == Core::SettingType::String ? text : zero;
    }
    bool IsReady() const override { return true; }
    // The listener is discarded and each caller gets the id 0. Changing values therefore notifies
    // nobody; the new value is seen at the next read.
    ListenerId AddOnSettingsUpdated(std::function<void(IServerSettings&)>) override { return 0; }
    void RemoveOnSettingsUpdated(ListenerId) override {}
    // Ignores the setting and version and hands back the caller's own default, the third argument.
    std::string GetSettingForVersion(std::string_view, std::string_view, std::string_view d) override {
        return std::string(d);
    }
    std::map<std::string, std::string> ParseSetting(std::string_view) override { return {}; }
    std::map<std::string, Core::SettingValue> values{{"AdWatchRefreshShopDailyMax", 3},
                                                     {"ShopHintTaskTrigger", std::string("HintTask")}};
};

// 2027-03-10, at the given universal time of day.
inline Engine::UtcTime Day(int hours, int minutes = 0, int seconds = 0, int day = 10) {
    using namespace std::chrono;
    // The parts are added as durations, so they may run past their usual range: Day(24) is the
    // same moment as Day(0, 0, 0, 11), midnight at the start of 11 March. The day comes last, so
    // naming another one means spelling out the minutes and seconds too.
    return sys_days(year(2027) / March / day) + hours * 1h + minutes * 1min + seconds * 1s;
}

// The recorder lambdas capture this, so a world must stay at the address where it was constructed.
class ShopWorld {
public:
    // The fixed default seed makes the random draws repeat from run to run. Pass another seed to
    // get a different sequence.
    explicit ShopWorld(std::uint32_t seed = 7) : random(std::make_shared<Engine::SeededRandom>(seed)) {
        // The world starts at 10:00 on 10 March. The controller isn't made yet, so a test can
        // still move the clock before the shops first look at it.
        clock.SetUtc(Day(10));
        // The declarations come before the subscriptions below and before the bus is handed to the
        // controller, so both work with signals the bus already knows. A signal newly used by the
        // shop needs its line here.
        bus->DeclareSignal<Shop::DisplayShopCommand::Signal>();
        bus->DeclareSignal<Shop::DisplayShopCommand::Availability>().OptionalSubscriber();
        bus->DeclareSignal<Shop::DisplayShopCommand::UpdateItemAvailability>();
        bus->DeclareSignal<Shop::ShopPurchaseSignal>();
        bus->DeclareSignal<Shop::ShopRushRefreshSignal>();
        bus->DeclareSignal<Shop::ShopCategoryRefreshSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::UpdateCategorySignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::ShopController::ItemAvailability>().OptionalSubscriber();
        bus->DeclareSignal<Rewards::RewardSignalHandler::GrantRewardSignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<Producers::MergeChainView::ShopPauseRefreshSignal>().OptionalSubscriber();
        subs.push_back(bus->Subscribe<Rewards::RewardSignalHandler::GrantRewardSignal>(
            [this](const Rewards::RewardSignalHandler::GrantRewardSignal& s) { granted.push_back(s); }));
        subs.push_back(bus->Subscribe<Shop::ShopController::ItemAvailability>(
            [this](const Shop::ShopController::ItemAvailability& s) { availability.push_back(s); }));
        // Keeps the category name alone, in firing order, so a category refreshed twice appears
        // twice.
        subs.push_back(bus->Subscribe<Shop::ShopCategoryRefreshSignal>(
            [this](const Shop::ShopCategoryRefreshSignal& s) { categoryRefreshes.push_back(s.CategoryName); }));
        subs.push_back(bus->Subscribe<Ui::SignalView::ShowViewSignal>(
            [this](const Ui::SignalView::ShowViewSignal& s) { shown.push_back(s.Key()); }));
        // A starting set of five types. The controller gets the Resources object and not this set,
        // so a test may replace the types later and the next query returns the new ones.
        resources->types = {TileType::Coffee, TileType::BakedGoods, TileType::Groceries, TileType::Potion,
                            TileType::ChocolateDesserts};
    }
    ~ShopWorld() {
        // This body runs before the members are destroyed, so the controller is disposed while its
        // services and the recorders still exist. A world that never asked for a controller has
        // nothing to dispose.
        if (controller) controller->Dispose();
    }

    Shop::ShopController& Controller() {
        // Later calls return the same controller. Its services are taken as they are at the first
        // call, so pointing a member such as store or data at another object has to happen before
        // that; changing the object itself works afterwards too.
        if (!controller) {
            // Both optional services are left empty, so the filter runs with no rewarded-ads
            // source and no collection record.
            filter = std::make_shared<Shop::ShopItemFilter>(
                Di::Optional<Board::RewardedAdsAvailable>(),
                Di::Optional<Framework::Data::ISaveManager<Data::CollectionState>>());
            tracker = std::make_shared<Shop::RefreshShopTracker>(time, player, settings,
                                                                 Di::Optional<Board::RewardedAdsAvailable>(),
                                                                 Di::Optional<Framework::Core::IntervalTimers>());
            Shop::ShopController::Services s;
            s.signals = bus;
            s.time = time;
            s.data = data;
            // The aliasing constructor with an empty owner makes a pointer that doesn't delete its
            // target, since the data belongs to the static loader. The cast drops const to fit the
            // field, but the object is shared by all worlds in the program, so a write through it
            // would carry over into other tests.
            s.gameData = std::shared_ptr<Data::GameData>(std::shared_ptr<void>(),
                                                         const_cast<Data::GameData*>(&Shipped().GameData()));
            s.store = store;
            s.offers = offers;
            s.player = player;
            s.texts = texts;
            s.catalog = catalog;
            s.filter = filter;
            s.refreshTracker = tracker;
            // The same generator object goes to the controller, so a draw the test makes from
            // random shifts the draws the shop gets next.
            s.random = random;
            s.orderTiles = orders;
            s.resources = resources;
            s.products = products;
            s.currencyPacks = currencyPacks;
            s.scheduler = scheduler;
            s.analytics = analytics;
            controller = std::make_shared<Shop::ShopController>(std::move(s));
        }
        return *controller;
    }
    // at() inserts nothing, so the shop's record must already be in ShopStates. The reference is
    // to the saved record itself, and edits through it are what the controller's store holds.
    Data::GeneralStoreState& State(BuildingId id = BuildingId::GeneralShop) { return store->record.ShopStates.at(id); }
    Shop::ShopData Build(BuildingId id = BuildingId::GeneralShop) {
        // Initialisation is attempted before the data is built, on each call, so a test can call
        // Build without preparing the shop's state.
        Controller().TryInitShopState(id);
        return Controller().BuildShopData(id);
    }
    // Runs a single scheduler frame and leaves the clock alone. Work waiting on the scheduler
    // moves on when a test calls this, not by itself.
    void Frame() { scheduler->RunFrame(Async::FrameTime{}); }

    // Declared ahead of time, which is constructed from it; members are initialised in declaration
    // order.
    Engine::ManualClock clock;
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Shop");
    std::shared_ptr<Time> time = std::make_shared<Time>(clock);
    std::shared_ptr<Definitions> data = std::make_shared<Definitions>();
    std::shared_ptr<TestSupport::RecordStub<Data::StoreState>> store =
        std::make_shared<TestSupport::RecordStub<Data::StoreState>>();
    std::shared_ptr<TestSupport::RecordStub<Shop::OfferSaveData>> offers =
        std::make_shared<TestSupport::RecordStub<Shop::OfferSaveData>>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    std::shared_ptr<KeyTexts> texts = std::make_shared<KeyTexts>();
    std::shared_ptr<Catalog> catalog = std::make_shared<Catalog>();
    std::shared_ptr<Settings> settings = std::make_shared<Settings>();
    // Has no initialiser here because it depends on the seed given to the constructor.
    std::shared_ptr<Engine::IRandomSource> random;
    std::shared_ptr<Orders> orders = std::make_shared<Orders>();
    std::shared_ptr<Resources> resources = std::make_shared<Resources>();
    std::shared_ptr<Products> products = std::make_shared<Products>();
    std::shared_ptr<Data::CurrencyPackCatalog> currencyPacks = std::make_shared<Data::CurrencyPackCatalog>();
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<RewardsTest::RecordingCommand> analytics = std::make_shared<RewardsTest::RecordingCommand>();
    // These three stay null until the first Controller() call, so go through that method and not
    // through the fields.
    std::shared_ptr<Shop::ShopItemFilter> filter;
    std::shared_ptr<Shop::RefreshShopTracker> tracker;
    std::shared_ptr<Shop::ShopController> controller;

    // The recorded lists grow for the life of the world. Clear one before a step to check just
    // what that step fired.
    std::vector<Rewards::RewardSignalHandler::GrantRewardSignal> granted;
    std::vector<Shop::ShopController::ItemAvailability> availability;
    std::vector<std::string> categoryRefreshes;
    std::vector<std::string> shown;
    // Declared last and so destroyed first: the recorders let go before the lists they write to
    // and the bus are gone.
    std::vector<Di::Subscription> subs;
};

}  // namespace ShopTest
