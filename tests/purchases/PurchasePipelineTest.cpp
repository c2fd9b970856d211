// The purchase pipeline over the local app store and the shipped content (the gem shop's packs,
// the offers and their store products): what each store answer does to the ledger row, the
// goods and the order; the match rules; each pack line kind on both grant roads; the goods
// following the delivered product; one order delivered twice at once; the replay of what a stop
// interrupted.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "data/AssetVariants.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/offers/OfferFamilyData.h"
#include "framework/core/ITimeProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/LocalAppStore.h"
#include "platform/base/Value.h"
#include "platform/di/SignalBus.h"
#include "purchases/BuyShopOfferCommand.h"
#include "purchases/OfferPurchases.h"
#include "purchases/PremiumTrackStore.h"
#include "purchases/PurchaseGranter.h"
#include "purchases/PurchaseHandler.h"
#include "purchases/PurchaseHistory.h"
#include "purchases/PurchaseLedgerMirror.h"
#include "purchases/framework/PurchaseProductCommand.h"
#include "purchases/framework/Purchases.h"
#include "rewards/IPremiumTrackDelivery.h"
#include "rewards/IShards.h"
#include "rewards/LedgerRewards.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardSignalHandler.h"
#include "shop/ApplyPackCommand.h"
#include "shop/AssetOfferCatalog.h"
#include "shop/DynamicPackController.h"
#include "shop/IStorefrontProvider.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"
#include "shop/RandomShardResolver.h"
#include "shop/ShopPackCommand.h"
#include "support/FixedCollectionResolver.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "support/TempFolder.h"
#include "ui/MessageData.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Purchases;
using Backend::LocalAppStore;
using Id = PurchaseData::Id;
using Kind = LocalAppStore::Outcome::Kind;
using State = PurchaseLedgerState;

// Runs purchases from the tap to the delivered goods against a scripted store and the shipped
// content. World wires one device: a buy signal begins a Pending row, the store's answer reaches
// the handler, the granter resolves and fires the rewards, and World's bus handlers record them.
// Nothing moves between frames, so each step is followed by Frames, which advances scheduler and
// clock together. The purchase record may be passed to a second World to play a restart. The
// mirrored tests add the embedded backend, advanced in the same frames.
class Clock final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return at; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime at = Engine::UtcTime(std::chrono::seconds(1'900'000'000));
};

// With no shards to offer, the resolver's picks cannot depend on a player's collection, and an
// empty subscription means that no change is ever reported.
class NoShards final : public Rewards::IShards {
public:
    std::vector<ShardEntry> GetUncollectedShardsRange(int, int) const override { return {}; }
    Di::Subscription OnShardsChanged(std::function<void()>) override { return {}; }
    std::vector<ShardEntry> AllShards() const override { return {}; }
    bool IsCollected(const std::string&) const override { return false; }
    std::vector<ShardEntry> GetUncollectedShards(int) const override { return {}; }
    int GetSetProgress(const std::string&) const override { return 0; }
};

// The shipped content, loaded once for all tests.
struct Content {
    // Members are built in the order they are declared, so `files` must stay above `achievements`,
    // which is read from it here.
    Content() : files(PF_CONTENT_DIR), achievements(Data::LoadAchievementSet(files)) {
        loader = std::make_shared<Data::DataLoader>(files, variants, achievements);
        products = std::make_shared<CatalogData>(CatalogData::Read(files.ReadTree(CatalogData::Address)));
        listings = files.ReadTree("Data/IAP/StoreListings.yaml");
    }
    Data::FolderDataFileSource files;
    Data::NoAssetVariants variants;
    Data::AchievementSet achievements;
    std::shared_ptr<Data::DataLoader> loader;
    std::shared_ptr<CatalogData> products;
    Engine::Value listings;
};
Content& Shipped() {
    // Loaded at the first call and kept to the end of the program. Every World shares it, so tests
    // must only read it, and pointers to its packs stay usable throughout.
    static Content content;
    return content;
}

// One GrantRewardSignal as it was fired, kept in order so tests can look at the last reason or
// compare two runs line by line.
struct Grant {
    Data::RewardData reward;
    std::string reason;
};

// The event pass's side of a track's delivery: the event "Pass" with its bonus lists, and the
// entries it holds.
class PassTracks final : public Rewards::IPremiumTrackDelivery {
public:
    std::optional<Goods> Resolve(const std::string& name, bool deluxe) override {
        // An unknown event gives no goods at all, which is different from goods with an empty
        // reward list.
        if (name != "Pass") return std::nullopt;
        Goods goods;
        // Read before ownership is applied. Asked afterwards, a VIP buyer would look like someone
        // who had held the track all along.
        goods.HadVip = Holds(name);
        Data::RewardData gems;
        gems.Type = Data::RewardType::Currency;
        gems.Currency = Data::CurrencyType::Gems;
        // VIP gives 25. Deluxe gives 60 to a player without VIP and 35 to one who has it, so both
        // ways end at 60: 25 + 35.
        gems.Quantity = deluxe ? (goods.HadVip ? 35 : 60) : 25;
        gems.Value = std::to_string(gems.Quantity);
        // A track already owned resolves to no rewards, so a second purchase of it would add no
        // gems.
        if (deluxe ? !Holds("Pass_deluxe") : !goods.HadVip) goods.Rewards = {gems};
        return goods;
    }
    void ApplyOwnership(const std::string& name, bool deluxe) override {
        // Deluxe includes the plain entry, so buying it directly leaves both "Pass" and
        // "Pass_deluxe" in the list.
        if (!Holds(name)) owned.push_back(name);
        if (deluxe && !Holds(name + "_deluxe")) owned.push_back(name + "_deluxe");
        // Counts each call, even one that changes nothing, so an ownership applied twice shows up
        // here although `owned` looks right.
        ++applied;
    }
    std::optional<EventLooks> Looks(const std::string& name) override {
        if (name != "Pass") return std::nullopt;
        return EventLooks{"Atlas/Icons/PassPoints", "Atlas/Icons/Gems"};
    }
    bool ShowUnlockWindow(const std::string&, bool deluxe, bool hadVip, const std::vector<Data::RewardData>&,
                          std::function<void()> onClose) override {
        // Recorded as text such as "Deluxe+HadVip", then closed at once, so a delivery waiting for
        // the window goes on without a player.
        unlocks.push_back(std::string(deluxe ? "Deluxe" : "Vip") + (hadVip ? "+HadVip" : ""));
        if (onClose) onClose();
        return true;
    }
    bool Holds(const std::string& e) const { return std::find(owned.begin(), owned.end(), e) != owned.end(); }
    std::vector<std::string> owned, unlocks;
    int applied = 0;
};

// One device: its store over `folder`, the purchase record (shared across a "restart" when
// given), the pipeline and what it granted and showed.
struct World {
    // Builds the whole pipeline and runs its start, so a test begins with the replay done and the
    // catalog fetched. `saved` is the record of an earlier World. `mirrorFor` receives this
    // World's scheduler, since a mirror has to wait on the same frames. `frameHook` runs after
    // each frame, also during this start.
    explicit World(
        const std::filesystem::path& folder, std::shared_ptr<TestSupport::RecordStub<PlayerPurchases>> saved = nullptr,
        std::function<std::shared_ptr<PurchaseLedgerMirror>(std::shared_ptr<Async::Scheduler>)> mirrorFor = {},
        std::function<void()> frameHook = {})
        : record(saved ? saved : std::make_shared<TestSupport::RecordStub<PlayerPurchases>>()),
          onFrame(std::move(frameHook)) {
        bus->DeclareSignal<PurchaseProductCommand::PurchaseSuccessSignal>().OptionalSubscriber();
        bus->DeclareSignal<PurchaseProductCommand::PurchaseFailedSignal>().OptionalSubscriber();
        bus->DeclareSignal<PurchaseProductCommand::PurchaseDeferredSignal>().OptionalSubscriber();
        bus->DeclareSignal<PurchaseHandler::PurchaseGrantedSignal>().OptionalSubscriber();
        // The one signal declared without OptionalSubscriber: the recorder just below subscribes
        // to it before anything can fire it.
        bus->DeclareSignal<Rewards::RewardSignalHandler::GrantRewardSignal>();
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::HideViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::CloseViewSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::DynamicPackController::RefreshSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::RefreshOffersTabSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::ShopOfferPurchaseSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::ApplyPackSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::ShopPackPurchaseSignal>().OptionalSubscriber();
        subs.push_back(bus->Subscribe<Rewards::RewardSignalHandler::GrantRewardSignal>(
            [this](const Rewards::RewardSignalHandler::GrantRewardSignal& s) {
                // Thrown before the reward is recorded, so a failed reward is missing from
                // `grants`. The match is on the Value text.
                if (failing && s.Reward.Value == *failing) throw std::runtime_error("granter broke");
                grants.push_back({s.Reward, s.Reason});
            }));
        subs.push_back(bus->Subscribe<Ui::SignalView::ShowViewSignal>([this](const Ui::SignalView::ShowViewSignal& s) {
            // The pointer form of any_cast gives null for other data, so only message windows are
            // listed and other views pass unrecorded.
            if (const auto* m = std::any_cast<Ui::MessageData>(&s.Data)) messages.push_back(m->Title);
        }));
        subs.push_back(bus->Subscribe<PurchaseHandler::PurchaseGrantedSignal>(
            [this](const PurchaseHandler::PurchaseGrantedSignal& s) { grantedSignals.push_back(s.LedgerId); }));
        auto& c = Shipped();
        store = std::make_shared<LocalAppStore>(*scheduler, LocalAppStore::GooglePlay, folder, c.listings);
        catalog = std::make_shared<Shop::AssetOfferCatalog>(c.loader);
        // Done before the granter is built, so that packs can be found by name from the first
        // purchase on.
        catalog->RefreshNow();
        shardResolver = std::make_shared<Shop::RandomShardResolver>(
            offers, std::make_shared<NoShards>(), std::make_shared<TestSupport::FixedCollectionResolver>());
        purchases = std::make_shared<Pebblefen::Purchases::Purchases>(
            c.products, record, store, scheduler, clock, Di::Optional<Framework::Core::IAnalyticsProvider>{},
            Di::Optional<Framework::Core::ITestSettings>{}, Di::Optional<Framework::Core::IExceptionHandler>{},
            Di::Optional<Engine::DeviceInfo>{});
        command = std::make_shared<PurchaseProductCommand>(
            purchases, bus, Di::Optional<Framework::Core::IAnalyticsProvider>{}, scheduler);
        // No reward view is passed, so nothing holds a granted row back and it moves on to
        // Delivered within the same few frames. The pass tracks are handed in, as the milestone
        // products cannot be resolved without them.
        granter = std::make_shared<PurchaseGranter>(
            bus, offers, c.loader, catalog, c.products, shardResolver,
            std::make_shared<Rewards::RandomRewardBoxResolver>(c.loader, nullptr),
            Di::Optional<Rewards::ShowRewardViewCommand>{}, Di::Optional<Core::ILocalizedTextProvider>{},
            Di::Optional<IPurchases>{}, Di::Optional<Rewards::IPremiumTrackDelivery>(passTracks));
        // Must come before the handler is made, which takes the mirror in its constructor. Without
        // a factory it stays null and no backend is asked.
        if (mirrorFor) mirror = mirrorFor(scheduler);
        handler = std::make_shared<PurchaseHandler>(bus, record, purchases, command, granter, scheduler, clock,
                                                    Di::Optional<PurchaseLedgerMirror>(mirror));
        buy = std::make_shared<BuyShopOfferCommand>(
            bus, purchases, command, handler, c.products, Di::Optional<Shop::RequirementProvider>{},
            Di::Optional<Core::ILocalizedTextProvider>{}, Di::Optional<Core::ISendAnalyticsCommand>{},
            Di::Optional<Data::IDataLoader>(c.loader));
        handler->Initialize();
        buy->Initialize();
        Frames(8, 0.5);  // the start: the replay, then the store connects and fetches
    }
    // Run while all the members still exist, before the scheduler and bus that the handler uses
    // are taken down.
    ~World() { handler->Dispose(); }

    // One round moves the frame time and the calendar clock by the same dt, runs what is due, then
    // calls the hook. The default is 4 frames of 50 ms, 0.2 seconds in all. The clock takes whole
    // milliseconds, so a dt below 0.001 would leave it standing.
    void Frames(int n = 4, double dt = 0.05) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            now += dt;
            clock->at += std::chrono::milliseconds(static_cast<int>(dt * 1000));
            scheduler->RunFrame({now, now, static_cast<std::uint64_t>(frame)});
            if (onFrame) onFrame();
        }
    }
    std::shared_ptr<ICatalogItem> Item(Id id) {
        const auto items = purchases->GetCatalog();
        // No catalog yet and no such product both give null, so a caller that dereferences the
        // result needs a finished fetch.
        if (!items) return nullptr;
        for (const auto& item : *items)
            if (item->PurchaseId() == id) return item;
        return nullptr;
    }
    // A gem-shop pack bought as the shop buys it: a Sku row, then the store.
    std::string BuyCurrency(Id id) {
        // Shown before the store is asked, which is why a plain successful purchase has the
        // processing title as its last message.
        buy->ShowProcessing();
        // value() throws for a product without a shop category, so this helper serves only
        // products the gem shop sells.
        const auto tag = PurchaseGranter::CategoryTagFor(id).value();
        const auto ledger =
            handler->BeginPurchase(PendingPurchaseType::Sku, id, "Shop:GemShop|" + tag + "|" + ToString(id));
        // The row already exists when the store is asked, and its id goes along as the tag by
        // which the answer finds it.
        command->Invoke(*Item(id), ledger);
        Frames();
        return ledger;
    }
    // Looked up as an Offer. An unknown id gives null, which BuyOffer reports before it fires
    // anything.
    const Data::IPackContents* Pack(const std::string& id) { return granter->FindPack(PendingPurchaseType::Offer, id); }
    void BuyOffer(const std::string& id, Shop::OfferPurchaseType type = Shop::OfferPurchaseType::Offer) {
        const auto* pack = Pack(id);
        ASSERT_NE(pack, nullptr) << id;
        // The same signal a shop view fires. The callback only counts, so a test can tell whether
        // it ran once, twice or not at all.
        bus->Fire(Shop::ShopOfferPurchaseSignal{pack->CatalogId, pack, [this] { ++callbacks; }, type});
        Frames();
    }
    PlayerPurchases& Data() { return record->record; }
    // Dereferences the lookup directly, so the id must be in the record. The reference holds until
    // the row list grows or is pruned.
    const PurchaseLedgerRow& Row(const std::string& id) { return *Data().FindLedgerRow(id); }
    int Granted(Data::CurrencyType currency) const {
        int n = 0;
        for (const auto& g : grants)
            if (g.reward.Type == Data::RewardType::Currency && g.reward.Currency == currency) n += g.reward.Quantity;
        return n;
    }

    // Declared first, so it is built before the rest of the device and removed after it, and
    // catches what is logged during start and shutdown.
    TestSupport::LogCapture log;
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("test");
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<TestSupport::RecordStub<PlayerPurchases>> record;
    std::shared_ptr<TestSupport::RecordStub<Shop::OfferSaveData>> offers =
        std::make_shared<TestSupport::RecordStub<Shop::OfferSaveData>>();
    std::shared_ptr<LocalAppStore> store;
    std::shared_ptr<Shop::AssetOfferCatalog> catalog;
    std::shared_ptr<Shop::RandomShardResolver> shardResolver;
    std::shared_ptr<Pebblefen::Purchases::Purchases> purchases;
    std::shared_ptr<PurchaseProductCommand> command;
    std::shared_ptr<PassTracks> passTracks = std::make_shared<PassTracks>();
    std::shared_ptr<PurchaseGranter> granter;
    std::shared_ptr<PurchaseLedgerMirror> mirror;
    std::shared_ptr<PurchaseHandler> handler;
    std::shared_ptr<BuyShopOfferCommand> buy;
    std::function<void()> onFrame;
    std::vector<Di::Subscription> subs;
    std::vector<Grant> grants;
    std::vector<std::string> messages;
    std::vector<std::string> grantedSignals;
    // The Value text of a reward whose grant shall throw. Left empty, every reward is recorded.
    std::optional<std::string> failing;
    int callbacks = 0;
    int frame = 0;
    double now = 0;
};

class Pipeline : public ::testing::Test {
protected:
    // One folder for the whole test, so two Worlds in it work on the same store files, as one
    // device does before and after a restart.
    TestSupport::TempFolder folder{"pipeline"};
};

// ---- The road of one purchase ---------------------------------------------------------------------

TEST_F(Pipeline, AnOfferIsSavedPendingBeforeTheStoreIsAskedThenGrantedAppliedAndDelivered) {
    World w(folder.Path());
    std::optional<State> atTheStore;
    int savesAtTheStore = -1;
    // Runs at the moment the store asks for payment, so it sees what would be left if the game
    // stopped there.
    w.store->SetPaymentSheet([&](const Backend::StoreProduct&, std::function<void(Backend::PaymentChoice)> answer) {
        // A failing ASSERT only leaves this lambda. The state then stays unset, and the check
        // after the purchase ends the test.
        ASSERT_EQ(w.Data().Rows().size(), 1u);
        atTheStore = w.Data().Rows()[0].State;
        // Compared below with at least 1: a save must have been forced before this point, not
        // merely planned.
        savesAtTheStore = w.record->forced;
        answer(Backend::PaymentChoice::Pay);
    });
    w.BuyOffer("CollectorShopOffer");
    ASSERT_EQ(atTheStore, State::Pending);
    EXPECT_GE(savesAtTheStore, 1) << "the Pending row is on disk before the store is asked";
    ASSERT_EQ(w.Data().Rows().size(), 1u);
    const auto& row = w.Data().Rows()[0];
    EXPECT_EQ(row.State, State::Delivered) << "no reward view here: shown and closed at once";
    EXPECT_EQ(row.MatchRule, MatchRules::Tag);
    EXPECT_EQ(row.DeliveryAttempts, 1);
    EXPECT_TRUE(row.Applied);
    EXPECT_EQ(row.Identifier, "CollectorShopOffer");
    EXPECT_FALSE(row.ResolvedRewards.empty());
    EXPECT_EQ(w.callbacks, 1) << "the view's callback runs once its purchase is granted";
    EXPECT_EQ(w.grantedSignals.size(), 1u);
    EXPECT_TRUE(w.store->Unconfirmed().empty()) << "the order is confirmed";
    EXPECT_EQ(w.Data().TransactionMap().size(), 1u);
    // The purchase is counted under the pack's id, apart from the ledger, and limits on an offer
    // can go by it.
    EXPECT_EQ(w.offers->record.PurchasedOfferCounts["CollectorShopOffer"], 1);
    ASSERT_FALSE(w.messages.empty());
    EXPECT_EQ(w.messages.front(), "PURCHASE_PROCESSING_TITLE");
}

TEST_F(Pipeline, AGemPackGrantsTheGemShopsQuantity) {
    World w(folder.Path());
    const auto id = w.BuyCurrency(Id::Premium2);
    EXPECT_EQ(w.Row(id).State, State::Delivered);
    // The 110 comes from the shipped gem shop entry for this product, so a change of that content
    // changes the expected number.
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), 110);
    // The identifier holds shop, category and product, from which the granter can find the goods
    // again after a restart.
    EXPECT_EQ(w.Row(id).Identifier, "Shop:GemShop|GEMS|Premium2");
}

TEST_F(Pipeline, AStorePackTappedInTheGemShopBeginsItsShopRowAndGrantsItsQuantity) {
    World w(folder.Path());
    w.bus->Fire(Shop::ShopPackPurchaseSignal{"Premium2", Data::BuildingId::GemShop, "GEMS"});
    w.Frames();
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), 110);
    // The tap makes one row and not two, although the signal passes through the shop's command
    // into the ledger.
    EXPECT_EQ(w.Data().Rows().size(), 1u);
    EXPECT_EQ(w.Data().Rows().front().Identifier, "Shop:GemShop|GEMS|Premium2");
    // A pack sold for gems is the shop's own: no store row.
    w.bus->Fire(Shop::ShopPackPurchaseSignal{"CoinPackSmall", Data::BuildingId::GemShop, "COINS"});
    w.Frames();
    // Still the row of the first pack: nothing was added for the one paid in gems.
    EXPECT_EQ(w.Data().Rows().size(), 1u);
}

// ---- Scripted store answers -----------------------------------------------------------------------

struct StoreCase {
    const char* name;
    LocalAppStore::Outcome outcome;
    State row;            // the row afterwards
    const char* message;  // the last message shown
    int gems;             // granted
    // Orders the store still holds as not confirmed. It would deliver these again, so the number
    // must be 0 once the goods are granted.
    std::size_t unconfirmed;
};
class StoreAnswers : public Pipeline, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreAnswers, LeaveTheRowTheGoodsAndTheOrderAsTheStoreSaid) {
    const auto& c = GetParam();
    World w(folder.Path());
    // Set before the purchase, as the store uses it for the next order it receives.
    w.store->Script(c.outcome);
    const auto id = w.BuyCurrency(Id::Premium1);
    // With the four frames in BuyCurrency this makes 0.4 seconds: time for a second delivery to
    // arrive, yet far from the 90 seconds of the silence watch.
    w.Frames(4);
    EXPECT_EQ(w.Row(id).State, c.row) << ToString(w.Row(id).State);
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), c.gems);
    EXPECT_EQ(w.store->Unconfirmed().size(), c.unconfirmed);
    ASSERT_FALSE(w.messages.empty());
    EXPECT_EQ(w.messages.back(), c.message);
}

// Goods and confirmation go together: Pay, Untagged and Twice each grant 20 gems and leave no open
// order, and Twice does not reach 40. A failure closes the row as Failed, while a deferral keeps
// it Pending, since the payment may still come. Only Silence leaves an order unconfirmed, because
// the store has it but has not reported it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreAnswers,
    ::testing::Values(StoreCase{"Pay", {Kind::Pay, {}, {}}, State::Delivered, "PURCHASE_PROCESSING_TITLE", 20, 0},
                      StoreCase{"Failure",
                                {Kind::Fail, Backend::StoreFailureReason::UserCancelled, {}},
                                State::Failed,
                                "PURCHASE_FAILED_TITLE",
                                0,
                                0},
                      // A duplicate report shows nothing and changes no row; the silence watch releases it.
                      StoreCase{"Duplicate",
                                {Kind::Fail, Backend::StoreFailureReason::DuplicateTransaction, {}},
                                State::Pending,
                                "PURCHASE_PROCESSING_TITLE",
                                0,
                                0},
                      StoreCase{"Deferral", {Kind::Defer, {}, {}}, State::Pending, "PURCHASE_PENDING_TITLE", 0, 0},
                      StoreCase{"Silence", {Kind::Silent, {}, {}}, State::Pending, "PURCHASE_PROCESSING_TITLE", 0, 1},
                      StoreCase{
                          "Untagged", {Kind::Untagged, {}, {}}, State::Delivered, "PURCHASE_PROCESSING_TITLE", 20, 0},
                      StoreCase{"Twice", {Kind::Twice, {}, {}}, State::Delivered, "PURCHASE_PROCESSING_TITLE", 20, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Pipeline, SilenceOnTheGameClockReleasesTheProcessingMessageAfterNinetySeconds) {
    World w(folder.Path());
    w.store->Script({Kind::Silent, {}, {}});
    const auto id = w.BuyCurrency(Id::Premium1);
    // With the 0.2 seconds inside BuyCurrency about 80 seconds have passed, still short of the
    // limit.
    w.Frames(80, 1.0);
    ASSERT_FALSE(w.messages.empty());
    EXPECT_EQ(w.messages.back(), "PURCHASE_PROCESSING_TITLE");
    // Now at about 95 seconds, past the 90. Only the message changes: the row stays Pending, so
    // the order can still find it.
    w.Frames(15, 1.0);
    EXPECT_EQ(w.messages.back(), "PURCHASE_PENDING_TITLE");
    EXPECT_EQ(w.Row(id).State, State::Pending);
    // The store now reports the order it held back. The gems come from this answer, not from the
    // watch that ended the message.
    w.store->ReleaseSilent();
    w.Frames();
    EXPECT_EQ(w.Row(id).State, State::Delivered) << "a later store answer is handled as usual";
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), 20);
}

// The match rules: the row's tag, the newest Pending row of an untagged order's product, a new row
// for an order nobody began, and a Failed row its order reaches after all.
TEST_F(Pipeline, EachDeliveryFindsItsRowByTheRuleThatFits) {
    World w(folder.Path());
    w.store->Script({Kind::Fail, Backend::StoreFailureReason::UserCancelled, {}});
    // A cancelled purchase whose order will turn up later, for the reopening rule.
    const auto failed = w.BuyCurrency(Id::Premium1);
    ASSERT_EQ(w.Row(failed).State, State::Failed);
    // Feeds the handler a delivery directly, so tag, product and transaction can be mixed freely.
    // A flow not finished after four frames is reported as RetryLater, so a hang fails the
    // comparison and does not block the test.
    auto deliver = [&](std::optional<std::string> tag, Id sku, const char* transaction) {
        PurchaseDelivery d;
        d.Sku = sku;
        d.TransactionId = transaction;
        d.LedgerId = std::move(tag);
        auto result = w.scheduler->Start(w.handler->HandleDelivery(d));
        w.Frames();
        return result.IsDone() ? result.Result() : PurchaseDeliveryResult::RetryLater;
    };
    EXPECT_EQ(deliver(failed, Id::Premium1, "GPA.late"), PurchaseDeliveryResult::Granted);
    // The rule keeps both facts: found by tag, and taken back from Failed. The suffix is joined to
    // the rule's own name.
    EXPECT_EQ(w.Row(failed).MatchRule, std::string(MatchRules::Tag) + MatchRules::ReopenedFailedSuffix);

    // Two Pending rows of Grind2: the untagged order takes the newer one.
    const auto older = w.handler->BeginPurchase(PendingPurchaseType::Sku, Id::Grind2, std::nullopt);
    // The gap is needed. With equal times the first row in the list would be taken, and that is
    // the older one.
    w.clock->at += std::chrono::seconds(5);
    const auto newer = w.handler->BeginPurchase(PendingPurchaseType::Sku, Id::Grind2, std::nullopt);
    EXPECT_EQ(deliver(std::nullopt, Id::Grind2, "GPA.untagged"), PurchaseDeliveryResult::Granted);
    EXPECT_EQ(w.Row(newer).MatchRule, MatchRules::NewestPending);
    // Only one row is used up per order, so the older purchase can still receive its own.
    EXPECT_EQ(w.Row(older).State, State::Pending);

    // Nobody began it: a row of its own, resolved from the product.
    EXPECT_EQ(deliver(std::nullopt, Id::Premium3, "GPA.promoted"), PurchaseDeliveryResult::Granted);
    const auto* promoted = w.Data().FindSettledLedgerRow("GPA.promoted");
    ASSERT_NE(promoted, nullptr);
    // The type becomes Sku although nobody chose it, because the goods are those of the bare
    // product.
    EXPECT_EQ(promoted->MatchRule, MatchRules::Promotional);
    EXPECT_EQ(promoted->Type, PendingPurchaseType::Sku);

    // A processed transaction without a row is already delivered; nothing is granted.
    w.Data().TransactionMap()["GPA.elsewhere"] = Id::Premium1;
    // Remembered first, as earlier deliveries in this test have already granted gems.
    const int gems = w.Granted(Data::CurrencyType::Gems);
    EXPECT_EQ(deliver(std::nullopt, Id::Premium1, "GPA.elsewhere"), PurchaseDeliveryResult::AlreadyDelivered);
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), gems);

    // Goods nobody can name (a product no pack or shop sells): parked, and the player is told.
    EXPECT_EQ(deliver(std::nullopt, Id::NoAds, "GPA.unknown"), PurchaseDeliveryResult::Unresolved);
    // Unresolved counts as settled for this lookup: the transaction is known and will not be given
    // a second row.
    EXPECT_EQ(w.Data().FindSettledLedgerRow("GPA.unknown")->State, State::Unresolved);
    EXPECT_EQ(w.messages.back(), "PURCHASE_UNRESOLVED_TITLE");
}

TEST_F(Pipeline, AnEventPassPaidWithoutARowStaysOpenAtTheStore) {
    World w(folder.Path());
    PurchaseDelivery d;
    d.Sku = Id::Season00499_1;
    d.TransactionId = "GPA.pass";
    auto result = w.scheduler->Start(w.handler->HandleDelivery(d));
    w.Frames();
    ASSERT_TRUE(result.IsDone());
    // Not parked as Unresolved like other goods without a name: the order stays open, so the store
    // can report it again once the event is known.
    EXPECT_EQ(result.Result(), PurchaseDeliveryResult::RetryLater);
    EXPECT_TRUE(w.Data().Rows().empty()) << "no row is made until its event can resolve it";
}

TEST_F(Pipeline, APassTrackBoughtThroughTheStoreIsAppliedOnceWithTheBonusOfWhatWasOwned) {
    World w(folder.Path());
    PremiumTrackStore tracks(w.bus, w.purchases, w.command, w.handler);
    // True at once because World's start has already fetched the catalog.
    ASSERT_TRUE(tracks.IsCatalogReady());
    EXPECT_EQ(tracks.FindPrice(static_cast<int>(Id::Season00499_1)), "€4.99");
    EXPECT_FALSE(tracks.ParseProduct("400")) << "bundle ids are member names";
    EXPECT_FALSE(tracks.ParseProduct("Season99"));
    std::vector<std::string> heard;
    // Hears the ledger id of each granted track, so a listener can look up the row behind it.
    auto granted = tracks.OnTrackGranted([&](const std::string& id) { heard.push_back(id); });

    const auto vip = tracks.BeginTrackPurchase(static_cast<int>(Id::Season00499_1), "Pass|Vip");
    w.Frames();
    EXPECT_EQ(w.Row(vip).State, State::Delivered);
    // The handed-in "Pass|Vip" gains a third part saying what was owned before. Written into the
    // row, it stays right after the purchase has changed the ownership.
    EXPECT_EQ(w.Row(vip).Identifier, "Pass|Vip|NoVip");
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), 25);
    EXPECT_EQ(w.grants.back().reason, "MilestoneVipPurchase");
    // The upgrade over VIP: its own bonus and reason.
    const auto deluxe = tracks.BeginTrackPurchase(static_cast<int>(Id::Season00799_1), "Pass|Deluxe");
    w.Frames();
    // VIP was held by now, so the same event resolves to the upgrade: 35 gems instead of 60, under
    // its own reason.
    EXPECT_EQ(w.Row(deluxe).Identifier, "Pass|Deluxe|HadVip");
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), 25 + 35);
    EXPECT_EQ(w.grants.back().reason, "MilestoneDeluxeUpgradePurchase");
    EXPECT_EQ(w.passTracks->owned, (std::vector<std::string>{"Pass", "Pass_deluxe"}));
    EXPECT_EQ(w.passTracks->applied, 2);
    // One call for each track, in the order of purchase, and none for the replay that follows.
    EXPECT_EQ(heard, (std::vector<std::string>{vip, deluxe}));

    // A replay after a restart applies nothing again.
    w.handler->ReplayUndelivered();
    w.Frames();
    // Ownership is guarded like the gems: the rows are marked as applied, so the count does not
    // move.
    EXPECT_EQ(w.passTracks->applied, 2);
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), 60);
    EXPECT_THROW(tracks.BeginTrackPurchase(static_cast<int>(Id::Season01499_1), "Pass|Vip"), std::invalid_argument)
        << "not in the catalog";
}

TEST_F(Pipeline, APassRowOfAnUnknownEventIsParkedNotGranted) {
    World w(folder.Path());
    PremiumTrackStore tracks(w.bus, w.purchases, w.command, w.handler);
    // "Gone" is an event PassTracks does not know, so Resolve gives nothing. The player has paid,
    // so the row is kept as Unresolved and not dropped.
    const auto id = tracks.BeginTrackPurchase(static_cast<int>(Id::Season00499_1), "Gone|Vip");
    w.Frames();
    EXPECT_EQ(w.Row(id).State, State::Unresolved);
    EXPECT_EQ(w.passTracks->applied, 0);
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), 0);
}

// The parts are event, track and earlier ownership, split at the bar. Bad input does not throw: an
// unknown track falls back to Vip, and text without a bar yields an empty event name.
TEST(MilestoneIdentifier, ReadsTheEventTheTrackAndWhetherVipWasHeld) {
    using M = PurchaseGranter;
    EXPECT_EQ(M::ParseMilestoneIdentifier("Pass|Deluxe|HadVip").EventName, "Pass");
    EXPECT_TRUE(M::ParseMilestoneIdentifier("Pass|Deluxe|HadVip").HadVip);
    EXPECT_TRUE(M::ParseMilestoneIdentifier("Pass|Deluxe").Deluxe);
    EXPECT_FALSE(M::ParseMilestoneIdentifier("Pass|Whatever").Deluxe) << "a track that does not parse is Vip";
    EXPECT_EQ(M::ParseMilestoneIdentifier("Pass").EventName, "") << "one part names no event";
    // Deluxe bought without VIP has a reason of its own, separate from the VIP purchase and from
    // the upgrade over it.
    EXPECT_EQ(M::MilestoneReason(M::ParseMilestoneIdentifier("Pass|Deluxe|NoVip")), "MilestoneDeluxePurchase");
}

// ---- Another product delivered ----------------------------------------------------------------------

TEST_F(Pipeline, ACurrencyRowGetsTheGoodsOfTheProductTheStoreDelivered) {
    World w(folder.Path());
    // The player starts Premium1, but the order that comes back is for Premium3.
    w.store->Script({Kind::DeliverOther, {}, "Premium3"});
    const auto id = w.BuyCurrency(Id::Premium1);
    EXPECT_EQ(w.Row(id).Sku, Id::Premium3);
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), 240) << "not the 20 the row was begun for";
    // The product in the identifier is changed along with the Sku. If it still named Premium1, a
    // later lookup by identifier would find the wrong goods.
    EXPECT_EQ(w.Row(id).Identifier, "Shop:GemShop|GEMS|Premium3");
    EXPECT_TRUE(w.log.HasFrom(Engine::LogLevel::Warning, "trusting the store"));
}

TEST_F(Pipeline, AnOfferRowWhosePackTheDeliveredProductDoesNotSellGetsThatProductsGoods) {
    World w(folder.Path());
    w.store->Script({Kind::DeliverOther, {}, "Premium1"});
    w.BuyOffer("CollectorShopOffer");
    ASSERT_EQ(w.Data().Rows().size(), 1u);
    const auto& row = w.Data().Rows()[0];
    // The row was begun as an Offer. The delivered product does not sell that pack, so the row
    // turns into a plain product purchase.
    EXPECT_EQ(row.Type, PendingPurchaseType::Sku);
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), 20);
    EXPECT_EQ(w.offers->record.PurchasedOfferCounts.count("CollectorShopOffer"), 0u)
        << "the offer was not what was paid for";
}

// ---- Restarts -------------------------------------------------------------------------------------

TEST_F(Pipeline, AnOrderDeliveredAgainAfterARestartGrantsNothing) {
    // Held outside the inner block, so it outlives the first World and carries the ledger into the
    // second.
    auto record = std::make_shared<TestSupport::RecordStub<PlayerPurchases>>();
    PurchaseDelivery delivery;
    {
        World w(folder.Path(), record);
        const auto id = w.BuyCurrency(Id::Premium1);
        ASSERT_EQ(w.Granted(Data::CurrencyType::Gems), 20);
        delivery.Sku = Id::Premium1;
        // Copied while the first World still exists, since its row reference ends with the block's
        // use of it.
        delivery.TransactionId = w.Row(id).TransactionId.value();
        delivery.LedgerId = id;
    }
    // The store reports the same order again (a stop before its confirmation), tagged or not.
    World again(folder.Path(), record);
    // Tagged, the order leads back to its settled row. Without a tag only the transaction id is
    // left to recognise it, and both must give the same answer.
    for (auto tag : {delivery.LedgerId, std::optional<std::string>()}) {
        auto d = delivery;
        d.LedgerId = tag;
        auto result = again.scheduler->Start(again.handler->HandleDelivery(d));
        again.Frames();
        ASSERT_TRUE(result.IsDone());
        EXPECT_EQ(result.Result(), PurchaseDeliveryResult::AlreadyDelivered);
    }
    // The second World has a fresh list of grants, so 0 here means that the restart itself granted
    // nothing either.
    EXPECT_EQ(again.Granted(Data::CurrencyType::Gems), 0);
    EXPECT_EQ(again.Data().Rows().size(), 1u);
}

TEST_F(Pipeline, AGrantedRowNotAppliedIsAppliedAtTheNextStartOnceAndShownAgain) {
    auto record = std::make_shared<TestSupport::RecordStub<PlayerPurchases>>();
    auto row =
        PurchaseLedgerRow::Create(PendingPurchaseType::Sku, Id::Grind1, "Shop:GemShop|COINS|Grind1", {}, "Linux", "1");
    // The state a stop leaves behind between deciding the goods and handing them out: Granted,
    // with its rewards frozen, but Applied still false.
    row.State = State::Granted;
    row.TransactionId = "GPA.1";
    Data::RewardData coins;
    coins.Type = Data::RewardType::Currency;
    coins.Currency = Data::CurrencyType::Coins;
    coins.Value = "500";
    coins.Quantity = 500;
    // Replay uses these stored rewards and does not look the goods up again, so 500 coins are due
    // whatever the shop sells now.
    row.ResolvedRewards = {Rewards::LedgerRewards::ToLedger(coins)};
    record->record.Rows().push_back(row);
    auto applied = row;
    // The copy needs an id of its own, or a lookup by id would meet the first row twice.
    applied.Id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    applied.Applied = true;
    // One millisecond later, which fixes the replay order: the row not yet applied comes first.
    applied.GrantedUtc = row.GrantedUtc + std::chrono::milliseconds(1);
    record->record.Rows().push_back(applied);
    // The replay runs in the constructor's own frames, so the results are there as soon as it
    // returns.
    World w(folder.Path(), record);
    EXPECT_EQ(w.Granted(Data::CurrencyType::Coins), 500) << "only the row not yet applied grants";
    // The applied row is announced again without granting: its rewards were handed out, but the
    // player may not have seen them.
    EXPECT_EQ(w.grantedSignals.size(), 2u) << "both rows are replayed, oldest first";
    EXPECT_EQ(w.grantedSignals.front(), row.Id);
    EXPECT_EQ(w.Row(row.Id).State, State::Delivered);
    EXPECT_EQ(w.Row(applied.Id).State, State::Delivered);
}

// ---- Pack lines on both roads ---------------------------------------------------------------------

// Every line kind the offers ship (currencies, seeds, decorations, tiles, card packs, shards) is
// granted the same whether the pack is bought or applied without the store.
TEST_F(Pipeline, EveryPackLineKindGrantsTheSameOnBothRoads) {
    World w(folder.Path());
    // Pointers into the catalogs, which live longer than the loop that uses them.
    std::vector<const Data::IPackContents*> packs;
    for (const auto* pack : w.catalog->AllOffers()) packs.push_back(pack);
    for (const auto& o : Shipped().loader->ChoiceOfferCatalog().Offers)
        for (const auto& e : o.Entries) packs.push_back(&e);
    for (const auto& o : Shipped().loader->RollingOfferCatalog().Offers)
        for (const auto& e : o.Entries) packs.push_back(&e);
    // Collected so the test can prove its own reach: if the content lost a line kind, comparing
    // the packs would silently stop covering it.
    std::set<std::string> kinds;
    for (const auto* pack : packs)
        for (const auto& line : pack->CurrencyItems) kinds.insert(line.CurrencyType);
    for (const char* kind : {"Seed1", "Decoration", "Tile", "CardPack", "Shard", "Coins", "Gems", "Energy"})
        EXPECT_TRUE(kinds.contains(kind)) << "the shipped offers use every line kind: " << kind;

    for (const auto* pack : packs) {
        // A pack without a store product has no buying road to compare with.
        if (!pack->IsSoldInStore()) continue;
        SCOPED_TRACE(PurchaseGranter::PackIdentifier(*pack));
        w.grants.clear();
        // Entries of a rolling chain have to be bought under their own type, as the type decides
        // where the pack is looked up.
        const bool rolling = w.granter->IsRollingEntry(pack);
        w.bus->Fire(Shop::ShopOfferPurchaseSignal{
            pack->CatalogId, pack, [] {},
            rolling ? Shop::OfferPurchaseType::RollingOffer : Shop::OfferPurchaseType::Offer});
        w.Frames();
        // Copied before the list is cleared for the second road. Each pack then stands alone, and
        // a difference is reported under its own name.
        auto bought = w.grants;
        w.grants.clear();
        w.bus->Fire(Shop::ApplyPackSignal{pack, "None"});
        w.Frames();
        // ASSERT and not EXPECT, because the loop below indexes both lists by the length of the
        // first.
        ASSERT_EQ(bought.size(), w.grants.size());
        for (std::size_t i = 0; i < bought.size(); ++i) {
            EXPECT_EQ(bought[i].reward.Type, w.grants[i].reward.Type);
            EXPECT_EQ(bought[i].reward.Value, w.grants[i].reward.Value);
            EXPECT_EQ(bought[i].reward.Currency, w.grants[i].reward.Currency);
            EXPECT_EQ(bought[i].reward.Quantity, w.grants[i].reward.Quantity);
        }
    }
}

// The home-screen popup's gem pack goes through the ledger as one row: its gems are taken, its lines
// granted and its purchase counted once, the offers hear the grant once, and a replay at the next
// start grants nothing again.
TEST_F(Pipeline, APopupGemPackIsChargedGrantedAndCountedOnceThroughTheLedger) {
    struct NoStorefront final : Shop::IStorefrontProvider {
        void UpdateCatalog() override {}
    };
    World w(folder.Path());
    // Shares record, clock, store and bus with the World, so a purchase made through it lands in
    // the ledger that the handler works on.
    auto offerPurchases = std::make_shared<OfferPurchases>(w.record, Shipped().products, w.clock,
                                                           Di::Optional<Pebblefen::Purchases::Purchases>(w.purchases),
                                                           Di::Optional<Di::SignalBus>(w.bus));
    std::vector<std::string> heard;
    // Written as type and identifier in one text, such as "1:WeekendGardenOffer", so one
    // comparison covers both as well as the number of calls.
    auto sub = offerPurchases->OnOfferGranted(
        [&heard](const Shop::GrantedOffer& g) { heard.push_back(std::to_string(g.Type) + ":" + g.Identifier); });
    Shop::ApplyPackCommand apply(w.bus, offerPurchases, std::make_shared<NoStorefront>());
    const Data::IPackData* pack = nullptr;
    for (const auto* o : w.catalog->AllOffers())
        if (o->PackId == "WeekendGardenOffer") pack = o;
    ASSERT_NE(pack, nullptr);
    // A pack that costs nothing would let the charge check below pass without any charge.
    ASSERT_GT(pack->GemCost, 0);
    ASSERT_TRUE(apply.Invoke(*pack, true));
    w.Frames();
    // The charge travels as a gem reward with a negative quantity, so it shows in the same sum.
    // Taken twice, it would be double the cost.
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), -pack->GemCost) << "the gems are taken once";
    int lines = 0;
    // Adds 1 for each grant with the pack's reason. The charge has another reason and so is not
    // counted as a line.
    for (const auto& g : w.grants) lines += g.reason == PurchaseGranter::PackReason;
    EXPECT_EQ(lines, static_cast<int>(pack->CurrencyItems.size()));
    EXPECT_EQ(w.offers->record.PurchasedOfferCounts.at("WeekendGardenOffer"), 1);
    EXPECT_EQ(heard, std::vector<std::string>{"1:WeekendGardenOffer"});
    ASSERT_EQ(w.Data().Rows().size(), 1u);
    // Set along with the charge and the goods. This flag is what makes the replay below harmless.
    EXPECT_TRUE(w.Data().Rows().front().Applied);
    const auto before = w.grants.size();
    w.handler->ReplayUndelivered();
    w.Frames();
    EXPECT_EQ(w.grants.size(), before) << "a replay of the applied row grants nothing";
    EXPECT_EQ(w.offers->record.PurchasedOfferCounts.at("WeekendGardenOffer"), 1);
}

TEST_F(Pipeline, ARewardThatFailsToGrantIsSkippedAndTheRowStillApplied) {
    World w(folder.Path());
    w.failing = "300";  // the collector bundle's gems
    w.BuyOffer("CollectorShopOffer");
    const auto& row = w.Data().Rows()[0];
    // One broken reward must not keep the row open, or the next start would hand out the other
    // rewards a second time.
    EXPECT_TRUE(row.Applied);
    EXPECT_EQ(row.State, State::Delivered);
    EXPECT_FALSE(w.grants.empty()) << "the other rewards are granted";
    // The gems were the reward that threw, and they are not made up for later in this run.
    EXPECT_EQ(w.Granted(Data::CurrencyType::Gems), 0);
    EXPECT_TRUE(w.log.HasFrom(Engine::LogLevel::Error, "granter broke"));
}

// ---- The backend's copy of a row -------------------------------------------------------------------

class MirroredPipeline : public BackendTest::BackendFixture {
protected:
    // The deleter does nothing: documents, sign-in and scheduler belong to the fixture, which
    // outlives the World and mirror that borrow them.
    template <class T>
    static std::shared_ptr<T> Borrow(T& object) {
        return std::shared_ptr<T>(&object, [](T*) {});
    }
    // A device with an empty record and a mirror on the fixture's backend. The mirror waits on the
    // World's scheduler, while the hook advances the backend by 50 ms after each World frame.
    // Without that hook its answers would never arrive.
    std::unique_ptr<World> Device(const std::filesystem::path& where) {
        return std::make_unique<World>(
            where, nullptr,
            [this](std::shared_ptr<Async::Scheduler> s) {
                return std::make_shared<PurchaseLedgerMirror>(Borrow(backend->Documents()), Borrow(backend->Auth()),
                                                              std::move(s));
            },
            [this] { Frame(0.05); });
    }
    // A Pending row another install began and mirrored, with the store's order for it.
    PurchaseDelivery Reinstalled(Id sku, const char* identifier, PendingPurchaseType type) {
        // A write needs a signed-in player, and without one the mirror would answer false.
        Await(Auth().SignInAnonymously());
        auto row = PurchaseLedgerRow::Create(type, sku, identifier, {}, "Linux", "1");
        // Uses the fixture's scheduler, as no World exists yet to run frames for it.
        PurchaseLedgerMirror writer(Borrow(backend->Documents()), Borrow(backend->Auth()), Borrow(scheduler));
        EXPECT_TRUE(Await(writer.Write(row)));
        PurchaseDelivery d;
        d.Sku = sku;
        d.TransactionId = "GPA.adopted";
        // The tag is all the new device has: its own ledger is empty, so the row must be fetched
        // by this id.
        d.LedgerId = row.Id;
        return d;
    }
    TestSupport::TempFolder store{"pipeline-store"};
};

TEST_F(MirroredPipeline, OneOrderDeliveredTwiceAtOnceIsAdoptedAndGrantedOnce) {
    const auto delivery = Reinstalled(Id::Premium2, "Shop:GemShop|GEMS|Premium2", PendingPurchaseType::Sku);
    auto w = Device(store.Path());
    // Both flows wait for the backend's copy at the same time.
    auto first = w->scheduler->Start(w->handler->HandleDelivery(delivery));
    // Started before any frame has run, so neither flow can see a row or transaction left by the
    // other.
    auto second = w->scheduler->Start(w->handler->HandleDelivery(delivery));
    // Stops as soon as both are done, and after at most 200 frames of 50 ms, 10 seconds, so a flow
    // that hangs fails the test.
    for (int i = 0; i < 200 && !(first.IsDone() && second.IsDone()); ++i) w->Frames(1);
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_EQ(first.Result(), PurchaseDeliveryResult::Granted);
    // The second flow found nothing when it started, so it must check the ledger again after its
    // wait. Otherwise it would add a second row and make it 220 gems.
    EXPECT_EQ(second.Result(), PurchaseDeliveryResult::AlreadyDelivered);
    ASSERT_EQ(w->Data().Rows().size(), 1u);
    EXPECT_EQ(w->Data().Rows()[0].MatchRule, MatchRules::ServerTag);
    EXPECT_EQ(w->Granted(Data::CurrencyType::Gems), 110);
}

TEST_F(MirroredPipeline, AnAdoptedRowGetsTheGoodsOfTheDeliveredProductNotOfItsPack) {
    // The backend's row names the collector bundle; the order paid for a small gem pack.
    auto delivery = Reinstalled(Id::Bundle00999_1, "CollectorShopOffer", PendingPurchaseType::Offer);
    // The order now disagrees with the mirrored row in product, while the tag still points to that
    // row.
    delivery.Sku = Id::Premium1;
    auto w = Device(store.Path());
    auto done = w->scheduler->Start(w->handler->HandleDelivery(delivery));
    for (int i = 0; i < 200 && !done.IsDone(); ++i) w->Frames(1);
    ASSERT_TRUE(done.IsDone());
    EXPECT_EQ(done.Result(), PurchaseDeliveryResult::Granted);
    // The product paid for decides, as it does for a local row: 20 gems and no count for the
    // bundle.
    EXPECT_EQ(w->Granted(Data::CurrencyType::Gems), 20);
    EXPECT_EQ(w->offers->record.PurchasedOfferCounts.count("CollectorShopOffer"), 0u);
}

// ---- Delivered purchases in the reward history ------------------------------------------------------

TEST_F(Pipeline, DeliveredRowsAreTheHistorysPurchasesAndPendingOnesAreNot) {
    World w(folder.Path());
    w.BuyCurrency(Id::Premium1);
    // The next order gets no answer, so its row stays Pending and gives the history something to
    // leave out.
    w.store->Script({Kind::Silent, {}, {}});
    w.BuyCurrency(Id::Premium2);
    PurchaseHistory history(w.record);
    const auto delivered = history.DeliveredPurchases();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(delivered[0].Bought);
    // The history takes the rewards stored in the row, here the single line of 20 gems.
    ASSERT_EQ(delivered[0].Rewards.size(), 1u);
    EXPECT_EQ(delivered[0].Rewards[0].Quantity, 20);
}

}  // namespace

namespace {

// The offers wait for the store's catalog: each waiting handler runs once, when the catalog comes,
// and lets go of the store's event then (not only when the offers' service ends).
TEST_F(Pipeline, AHandlerWaitingForTheCatalogRunsOnceAndLetsGoOfTheStore) {
    World w(folder.Path());
    // A second service over the same record and store, never initialized, so the test alone
    // decides when its catalog event is raised.
    auto store = std::make_shared<Pebblefen::Purchases::Purchases>(
        Shipped().products, w.record, w.store, w.scheduler, w.clock,
        Di::Optional<Framework::Core::IAnalyticsProvider>{}, Di::Optional<Framework::Core::ITestSettings>{},
        Di::Optional<Framework::Core::IExceptionHandler>{}, Di::Optional<Engine::DeviceInfo>{});
    auto offers = std::make_shared<OfferPurchases>(w.record, Shipped().products, w.clock,
                                                   Di::Optional<Pebblefen::Purchases::Purchases>(store));
    ASSERT_FALSE(offers->IsCatalogReady()) << "a store never started has no catalog";
    int first = 0, second = 0;
    auto a = offers->OnCatalogReady([&first] { ++first; });
    auto b = offers->OnCatalogReady([&second] { ++second; });
    // Each waiting handler holds its own place at the store's event, so one can be let go without
    // the other.
    EXPECT_EQ(store->OnCatalogReady().Count(), 2u);
    store->OnCatalogReady().Raise("test");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(store->OnCatalogReady().Count(), 0u) << "used handlers are let go";
    // Raised again with nobody left to hear it, to show that the release was real and not just a
    // handler ignoring the call.
    store->OnCatalogReady().Raise("test");
    EXPECT_EQ(first, 1) << "once only";
    // Ending the service after its handlers have run must not disturb the event, though `a` and
    // `b` are still held here.
    offers.reset();
    EXPECT_EQ(store->OnCatalogReady().Count(), 0u);
}

}  // namespace
