// The store layer over the local app store: the fetched catalog, tagged purchases, what each
// delivery answer does to the order and the record, the scripted store cases, and unconfirmed
// orders coming back after a restart.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/core/TestSettings.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/LocalAppStore.h"
#include "platform/backend/Secrets.h"
#include "platform/base/Value.h"
#include "purchases/framework/Purchases.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "support/RecordingAnalytics.h"
#include "support/TempFolder.h"

namespace {

using namespace Pebblefen::Purchases;
using Backend::LocalAppStore;
using Backend::StoreFailureReason;
using Id = PurchaseData::Id;
using Kind = LocalAppStore::Outcome::Kind;

// Only three products are listed here, while Catalog() defines four. The bracketed game name in
// the first title is there for the title cleaning: it reaches the catalog as "Handful of Gems "
// with its trailing space kept.
constexpr const char* kListings = R"yaml(
Listings:
  - {googleProductId: gems_1, appleProductId: apple.gems.1, title: "Handful of Gems (Pebblefen)", description: "100 gems", price: 1.99, priceText: "€1.99", currencyCode: EUR}
  - {googleProductId: gems_2, appleProductId: apple.gems.2, title: "Pouch of Gems", description: "260 gems", price: 4.99, priceText: "€4.99", currencyCode: EUR}
  - {googleProductId: no_ads, appleProductId: apple.noads, title: "No Ads", description: "", price: 2.99, priceText: "€2.99", currencyCode: EUR}
)yaml";

// A clock that stands still unless a test moves `at`. Purchases records with it, and the tests
// read the same `at` when they ask the record for totals, so no check depends on the real time of
// the run.
class FixedTime final : public Pebblefen::Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return at; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime at = Engine::UtcTime(std::chrono::seconds(1'900'000'000));
};

// Builds the definitions that the fetch is matched against. NoAds names Premium1 as its
// requirement, which the availability test relies on. Each definition carries both an Apple and a
// Google id, so the same catalog serves either store name.
std::shared_ptr<CatalogData> Catalog() {
    PurchaseData gems1{Id::Premium1, ProductType::Consumable, "apple.gems.1", "gems_1", "Atlas/Icons/Gems", {}, false,
                       1.99f};
    PurchaseData gems2{Id::Premium2, ProductType::Consumable, "apple.gems.2", "gems_2", "Atlas/Icons/Gems", {}, false,
                       4.99f};
    PurchaseData noAds{Id::NoAds, ProductType::NonConsumable, "apple.noads", "no_ads", "", {Id::Premium1}, false,
                       2.99f};
    // Listed nowhere: the fetch leaves it out.
    PurchaseData grind{Id::Grind1, ProductType::Consumable, "apple.coins.1", "coins_1", "", {}, false, 1.99f};
    return std::make_shared<CatalogData>(std::vector<PurchaseData>{gems1, gems2, noAds, grind});
}

// Declared ahead because the two need each other: the delivery lambda in the constructor calls
// Answer, and the body of Answer needs the complete Harness.
struct Harness;
Async::Task<PurchaseDeliveryResult> Answer(Harness* h, PurchaseDelivery delivery);

// One running game as the store layer sees it: store, record, clock, analytics and the lists of
// what was announced. The callbacks set in the constructor capture `this`, so a Harness has to
// stay where it was built and must not be copied or moved.
struct Harness {
    // The store's initialiser dereferences the scheduler, which works only because the scheduler
    // member is declared before the store and members are initialised in declaration order. Moving
    // `store` above `scheduler` would dereference an empty pointer.
    explicit Harness(const std::filesystem::path& folder, const char* storeName = LocalAppStore::GooglePlay)
        : store(std::make_shared<LocalAppStore>(*scheduler, storeName, folder,
                                                Engine::ParseYaml(kListings, "listings"))) {
        purchases = std::make_shared<Purchases>(Catalog(), record, store, scheduler, time,
                                                Di::Optional<Pebblefen::Framework::Core::IAnalyticsProvider>(analytics),
                                                Di::Optional<Pebblefen::Framework::Core::ITestSettings>(testSettings),
                                                Di::Optional<Pebblefen::Framework::Core::IExceptionHandler>{},
                                                Di::Optional<Engine::DeviceInfo>{});
        // The handler is set before Init runs, since orders left unconfirmed by an earlier run are
        // delivered during Init's purchases fetch. The lambda only forwards to a free coroutine,
        // whose frame holds its own copies of the pointer and the delivery and so needs nothing
        // from the closure.
        purchases->SetDeliveryHandler([this](PurchaseDelivery d) { return Answer(this, std::move(d)); });
        // The product is optional in this event, so the list keeps the optional itself and a test
        // can tell a named product from an unnamed one.
        purchases->OnPurchaseDeferred().Add([this](std::optional<Id> sku) { deferred.push_back(sku); });
        purchases->OnPurchaseFailedDetailed().Add([this](PurchaseFailureInfo info) { failures.push_back(info); });
        purchases->OnPurchaseSuccess().Add([this](auto, std::string id) { successes.push_back(id); });
    }

    // Runs the scheduler by hand, as nothing asynchronous moves on without a frame. The counter
    // lives in the harness and goes on between calls, so time never steps back: the first four
    // frames stand at 0.016, 0.032, 0.048 and 0.064 seconds.
    void Frames(int n = 4) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            scheduler->RunFrame({frame * 0.016, frame * 0.016, static_cast<std::uint64_t>(frame)});
        }
    }
    // Starts Init and gives it four frames to connect and fetch. What a test wants to change about
    // the start, such as a failing connection or ignored purchases, has to be set before this
    // call.
    void Start() {
        handle.emplace(scheduler->Start(purchases->Init()));
        Frames();
    }
    // Looks the product up in the fetched catalog and returns null when the fetch left it out. It
    // needs a finished Init, because before that GetCatalog holds no value to open. The local copy
    // of the result keeps the list alive for the whole loop.
    std::shared_ptr<ICatalogItem> Item(Id id) {
        const auto catalog = purchases->GetCatalog();
        for (const auto& item : catalog.value())
            if (item->PurchaseId() == id) return item;
        return nullptr;
    }
    // Buys and runs the frames in which the order, the delivery and its answer play out, so tests
    // can check results right after it. The id must be in the fetched catalog, as the item is used
    // without a null check.
    void Buy(Id id, std::optional<std::string> ledgerId) {
        purchases->PurchaseProduct(Item(id)->Product(), std::move(ledgerId));
        Frames();
    }

    TestSupport::LogCapture log;
    // Stays above `store` in this list, because the store is constructed from it.
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    std::shared_ptr<TestSupport::RecordStub<PlayerPurchases>> record =
        std::make_shared<TestSupport::RecordStub<PlayerPurchases>>();
    std::shared_ptr<FixedTime> time = std::make_shared<FixedTime>();
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = std::make_shared<TestSupport::RecordingAnalytics>();
    std::shared_ptr<Pebblefen::Framework::Core::TestSettings> testSettings =
        std::make_shared<Pebblefen::Framework::Core::TestSettings>();
    std::shared_ptr<LocalAppStore> store;
    std::shared_ptr<Purchases> purchases;
    std::optional<Async::Handle<void>> handle;
    int frame = 0;

    // Read anew for each delivery, so a test may set it at any time before the purchase. Left
    // alone, every delivery is granted.
    PurchaseDeliveryResult answer = PurchaseDeliveryResult::Granted;
    bool throwOnDelivery = false;
    std::vector<PurchaseDelivery> deliveries;
    std::vector<std::optional<Id>> deferred;
    std::vector<PurchaseFailureInfo> failures;
    std::vector<std::string> successes;
};

// The delivery is noted before the throw, so a throwing handler still counts as having been
// called. Because of the co_return this is a coroutine, and the exception goes to the task's
// promise instead of straight out of the call.
Async::Task<PurchaseDeliveryResult> Answer(Harness* h, PurchaseDelivery delivery) {
    h->deliveries.push_back(delivery);
    if (h->throwOnDelivery) throw std::runtime_error("handler broke");
    co_return h->answer;
}

// Compares names only: neither the event's parameters nor how often it was sent matter here.
bool Sent(const TestSupport::RecordingAnalytics& analytics, const std::string& name) {
    for (const auto& e : analytics.events)
        if (e.name == name) return true;
    return false;
}

// Written in lower case on purpose of the Apple test, which buys with the upper-case spelling and
// compares what comes back with this one.
const std::string kLedger = "0f8fad5b-d9cb-469f-a165-70867728950e";

// ---- Titles -------------------------------------------------------------------------------------

struct TitleCase {
    const char* store;
    const char* shown;
};
// Each case pairs the title as the store sends it with the title the player sees.
class TitleCleaning : public ::testing::TestWithParam<TitleCase> {};

// A bracket pair goes only when it has no bracket inside, and the text is not scanned again: "Gems
// ((nested))" loses "(nested)" and keeps the outer pair as "Gems ()". A bracket without its
// partner stays, and so do the spaces around a removed part.
TEST_P(TitleCleaning, InnermostBracketPartsGoInOnePass) {
    EXPECT_EQ(CatalogItem::CleanTitle(GetParam().store), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleCleaning,
                         ::testing::Values(TitleCase{"Handful of Gems (Pebblefen)", "Handful of Gems "},
                                           TitleCase{"Gems", "Gems"}, TitleCase{"(a) Gems (b)", " Gems "},
                                           TitleCase{"Gems ((nested))", "Gems ()"},
                                           TitleCase{"Gems (open", "Gems (open"},
                                           TitleCase{"Gems close)", "Gems close)"}, TitleCase{"()", ""}));

// ---- Catalog ------------------------------------------------------------------------------------

class StoreLayer : public ::testing::Test {
protected:
    // Each test gets a new fixture and with it its own folder. Harnesses built over the same
    // folder within one test see the same stored orders, which is how a restart is played.
    TestSupport::TempFolder folder{"appstore"};
};

TEST_F(StoreLayer, TheCatalogIsTheFetchedProductsWithTheirDefinitions) {
    Harness h(folder.Path());
    // Before Init the catalog is absent, not empty. The test of the lost connection shows the
    // other state: a catalog that is present with nothing in it.
    EXPECT_FALSE(h.purchases->GetCatalog().has_value());
    h.Start();
    ASSERT_TRUE(h.purchases->IsCatalogReady());
    auto catalog = h.purchases->GetCatalog().value();
    ASSERT_EQ(catalog.size(), 3u);  // Grind1 has no listing at this store
    const auto gems = h.Item(Id::Premium1);
    EXPECT_EQ(gems->Title(), "Handful of Gems ");
    EXPECT_EQ(gems->Price(), "€1.99");
    EXPECT_DOUBLE_EQ(gems->PriceValue(), 1.99);
    EXPECT_EQ(gems->CurrencyCode(), "EUR");
    // Two ids are in play: the item's ProductId is the name of the definition, while
    // storeSpecificId below is the id this store sells it under.
    EXPECT_EQ(gems->ProductId(), "Premium1");
    EXPECT_FLOAT_EQ(gems->UsdValue(), 1.99f);
    EXPECT_EQ(gems->Product()->storeSpecificId, "gems_1");
    EXPECT_TRUE(h.log.HasFrom(Engine::LogLevel::Info, "Store successfully initialized"));
}

TEST_F(StoreLayer, AProductNeedingAnotherIsAvailableOnlyOnceThatIsBought) {
    Harness h(folder.Path());
    h.Start();
    EXPECT_FALSE(h.Item(Id::NoAds)->HasRequirements());
    // Writes straight into the record without a purchase. The answer for NoAds changes with no new
    // fetch, so requirements are judged against the record at the time of asking.
    h.record->record.PurchasedItem(Id::Premium1);
    EXPECT_TRUE(h.Item(Id::NoAds)->HasRequirements());
    std::vector<Id> none;
    // A null list and an empty one are different questions. Null means nothing is required and
    // passes, while the empty list fails here because the record already holds Premium1.
    EXPECT_TRUE(h.purchases->HasAllRequirements(nullptr, true));
    EXPECT_FALSE(h.purchases->HasAllRequirements(&none, true));  // something was bought
}

TEST_F(StoreLayer, TheAppleStoreSellsByItsOwnIds) {
    Harness h(folder.Path(), LocalAppStore::AppleAppStore);
    h.Start();
    // The definition is the same one the Google tests use; only the store name given to the
    // harness decides which of its two ids is taken.
    EXPECT_EQ(h.Item(Id::Premium2)->Product()->storeSpecificId, "apple.gems.2");
    EXPECT_TRUE(h.store->PromotionsContinued());
}

// ---- Purchases and deliveries --------------------------------------------------------------------

TEST_F(StoreLayer, AGrantedDeliveryIsRecordedAndConfirmed) {
    Harness h(folder.Path());
    h.Start();
    // The full path of a good purchase: the store delivers, the handler answers Granted, the
    // record takes the transaction, success is announced and the order is confirmed.
    h.Buy(Id::Premium2, kLedger);
    ASSERT_EQ(h.deliveries.size(), 1u);
    const auto& d = h.deliveries[0];
    EXPECT_EQ(d.Sku, Id::Premium2);
    EXPECT_EQ(d.LedgerId, kLedger);
    // The flag separates an order bought in this session from one that the purchases fetch brought
    // back at the start.
    EXPECT_FALSE(d.DuringPurchasesFetch);
    // The record is keyed by transaction id, with the product as value. That key is what ties a
    // delivery to its entry.
    EXPECT_EQ(h.record->record.TransactionMap().at(d.TransactionId), Id::Premium2);
    // Asked at the very instant the purchase was recorded, since the clock has not moved, so the
    // whole 4.99 of Premium2 counts. The cast brings the clock's value to the millisecond
    // precision used here.
    EXPECT_FLOAT_EQ(
        h.record->record.CalculateRollingLtv(1, std::chrono::time_point_cast<std::chrono::milliseconds>(h.time->at)),
        4.99f);
    EXPECT_GE(h.record->forced, 1);
    EXPECT_EQ(h.successes, std::vector<std::string>{d.TransactionId});
    EXPECT_TRUE(h.store->Unconfirmed().empty());
}

// One row per answer of the handler. `recorded` stands for three things checked together: the
// transaction entry, the lifetime value entry and the success announcement.
struct AnswerCase {
    const char* name;
    PurchaseDeliveryResult answer;
    bool throws;
    bool confirmed;
    bool recorded;
    bool deferred;
    const char* event;
};
class DeliveryAnswers : public StoreLayer, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(DeliveryAnswers, OnlyAHandlerAnswerThatMakesTheGoodsSafeConfirmsTheOrder) {
    Harness h(folder.Path());
    h.answer = GetParam().answer;
    h.throwOnDelivery = GetParam().throws;
    h.Start();
    h.Buy(Id::Premium1, kLedger);
    ASSERT_EQ(h.deliveries.size(), 1u);
    // An order leaves the unconfirmed list only by confirmation, so an empty list is the sign that
    // the store was told the goods are handled.
    EXPECT_EQ(h.store->Unconfirmed().empty(), GetParam().confirmed);
    EXPECT_EQ(h.record->record.TransactionMap().size(), GetParam().recorded ? 1u : 0u);
    EXPECT_EQ(h.record->record.Ltv().size(), GetParam().recorded ? 1u : 0u);
    EXPECT_EQ(h.deferred.size(), GetParam().deferred ? 1u : 0u);
    EXPECT_EQ(h.successes.size(), GetParam().recorded ? 1u : 0u);
    // Tests the first character, so a row with an empty event name would skip the analytics check.
    if (*GetParam().event) {
        ASSERT_TRUE(Sent(*h.analytics, GetParam().event));
    }
}

// A throwing handler ends exactly like RetryLater: the order stays open, the purchase is announced
// as deferred and the retry event is sent. AlreadyDelivered and Unresolved close the order without
// recording or announcing a success, so those orders do not come back.
INSTANTIATE_TEST_SUITE_P(Answers, DeliveryAnswers,
                         ::testing::Values(AnswerCase{"Granted", PurchaseDeliveryResult::Granted, false, true, true,
                                                      false, "PurchaseSuccessful"},
                                           AnswerCase{"AlreadyDelivered", PurchaseDeliveryResult::AlreadyDelivered,
                                                      false, true, false, false, "PurchaseDuplicateTransaction"},
                                           AnswerCase{"Unresolved", PurchaseDeliveryResult::Unresolved, false, true,
                                                      false, false, "PurchaseUnresolved"},
                                           AnswerCase{"RetryLater", PurchaseDeliveryResult::RetryLater, false, false,
                                                      false, true, "PurchaseDeliveryRetry"},
                                           AnswerCase{"HandlerThrows", PurchaseDeliveryResult::Granted, true, false,
                                                      false, true, "PurchaseDeliveryRetry"}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(StoreLayer, AnOrderLeftOpenComesBackAtTheNextStartDuringTheFetch) {
    // Declared outside the block because the first harness, with its list of deliveries, is gone
    // when the ids are compared.
    std::string transaction;
    {
        // The inner scope ends the first session before the next one opens the same folder.
        // RetryLater leaves its order unconfirmed, and only what the store wrote to the folder
        // carries over.
        Harness first(folder.Path());
        first.answer = PurchaseDeliveryResult::RetryLater;
        first.Start();
        first.Buy(Id::Premium1, kLedger);
        transaction = first.deliveries.at(0).TransactionId;
    }
    Harness next(folder.Path());
    // Checked before Start: the new store already knows the open order when it is constructed, and
    // Init is what delivers it.
    ASSERT_EQ(next.store->Unconfirmed().size(), 1u);
    next.Start();
    ASSERT_EQ(next.deliveries.size(), 1u);
    EXPECT_EQ(next.deliveries[0].TransactionId, transaction);
    EXPECT_EQ(next.deliveries[0].LedgerId, kLedger);
    EXPECT_EQ(next.deliveries[0].Sku, Id::Premium1);
    EXPECT_TRUE(next.deliveries[0].DuringPurchasesFetch);
    // The second session keeps the default answer, Granted, and that confirms the order.
    EXPECT_TRUE(next.store->Unconfirmed().empty());
    // Confirmed now: a third start hears nothing.
    Harness third(folder.Path());
    third.Start();
    EXPECT_TRUE(third.deliveries.empty());
}

TEST_F(StoreLayer, WithPurchasesIgnoredAnOrderIsConfirmedAndNothingRecorded) {
    Harness h(folder.Path());
    // Set before Start, so the setting holds for the fetch as well as for the purchase. The
    // handler is never asked, yet the order is confirmed and will not return at the next start.
    h.testSettings->SetIgnorePurchases(true);
    h.Start();
    h.Buy(Id::Premium1, kLedger);
    EXPECT_TRUE(h.deliveries.empty());
    EXPECT_TRUE(h.store->Unconfirmed().empty());
    EXPECT_TRUE(h.record->record.TransactionMap().empty());
}

TEST_F(StoreLayer, APurchaseBeforeInitDoesNothing) {
    Harness h(folder.Path());
    // Built by hand because there is no catalog to take it from before Init. It carries the id of
    // a real definition, so an unknown product cannot be the reason that nothing happens.
    auto product = std::make_shared<Backend::StoreProduct>();
    product->definitionId = "Premium1";
    h.purchases->PurchaseProduct(product, kLedger);
    h.Frames();
    EXPECT_TRUE(h.store->Unconfirmed().empty());
    EXPECT_TRUE(h.deliveries.empty());
}

// ---- Tags ---------------------------------------------------------------------------------------

TEST_F(StoreLayer, GooglePlayOrdersCarryTheAccountTagAndTheLedgerId) {
    Harness h(folder.Path());
    h.Start();
    h.Buy(Id::Premium1, kLedger);
    const auto& order = *h.deliveries.at(0).Order;
    // On Google Play the ledger id travels in the order's profile field, and the account tag in
    // the account field beside it.
    EXPECT_EQ(order.googleObfuscatedProfileId, kLedger);
    EXPECT_EQ(order.googleObfuscatedAccountId, Backend::Secrets::Sha256Hex(""));
    // A SHA-256 digest has 32 bytes, which makes 64 hex characters. That is also the longest tag
    // allowed: the id of 70 characters set next comes back cut to 64.
    EXPECT_EQ(order.googleObfuscatedAccountId.size(), 64u);
    h.purchases->SetObfuscatedAccountId(std::string(70, 'u'));
    EXPECT_EQ(h.purchases->AccountTag(), std::string(64, 'u'));
}

TEST_F(StoreLayer, AnEmptyLedgerIdIsReplacedByAFreshOne) {
    Harness h(folder.Path());
    h.Start();
    h.Buy(Id::Premium1, std::nullopt);
    ASSERT_TRUE(h.deliveries.at(0).LedgerId.has_value());
    // A GUID in text form has 32 hex digits and 4 hyphens, 36 characters in all. The test can only
    // check the length, as the id is new on each purchase.
    EXPECT_EQ(h.deliveries[0].LedgerId->size(), 36u);
}

TEST_F(StoreLayer, AppleOrdersCarryTheLedgerIdAsTheirTokenOnlyWhenItIsAGuid) {
    Harness h(folder.Path(), LocalAppStore::AppleAppStore);
    h.Start();
    // Apple's token is a GUID, not free text, so the letter case of the ledger id is lost on the
    // way. Code that compares ledger ids after an Apple purchase has to expect the lower-case
    // form.
    h.Buy(Id::Premium1, "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(h.deliveries.at(0).LedgerId, kLedger);  // read back in its lower-case form
    h.Buy(Id::Premium1, "not-a-guid");
    // The second delivery exists, so an id that is no GUID does not stop the purchase. It only
    // arrives without a ledger id, and a log line tells why.
    EXPECT_FALSE(h.deliveries.at(1).LedgerId.has_value());
    EXPECT_TRUE(h.log.HasFrom(Engine::LogLevel::Info,
                              "Ledger id 'not-a-guid' is not a GUID; Apple transaction will not be tagged"));
}

TEST(LedgerTag, AnAllZeroTokenAndNoProfileIdMeanNoTag) {
    Backend::StoreOrder order;
    order.appleAppAccountToken = "00000000-0000-0000-0000-000000000000";
    EXPECT_FALSE(Purchases::ReadLedgerTag(order).has_value());
    // The Apple field is still filled in at this point, yet the tag is now read from the Google
    // field. Text there is returned as it is: "row-7" is no GUID and still counts.
    order.googleObfuscatedProfileId = "row-7";
    EXPECT_EQ(Purchases::ReadLedgerTag(order), "row-7");
}

// ---- Scripted store cases -----------------------------------------------------------------------

struct FailCase {
    // Serves twice, as the reason text expected in the failure info and as the name of the test
    // case, so it has to match that text and hold only characters a test name may have.
    const char* name;
    StoreFailureReason reason;
};
class StoreFailures : public StoreLayer, public ::testing::WithParamInterface<FailCase> {};

TEST_P(StoreFailures, AFailedOrderNamesItsProductAndReason) {
    Harness h(folder.Path());
    h.Start();
    // Scripts the store's outcome before the purchase is made. The three fields are the kind of
    // outcome, the failure reason and the product to deliver instead; a kind that does not use a
    // field gets an empty one.
    h.store->Script({Kind::Fail, GetParam().reason, {}});
    h.Buy(Id::Premium2, kLedger);
    ASSERT_EQ(h.failures.size(), 1u);
    EXPECT_EQ(h.failures[0].Sku, Id::Premium2);
    EXPECT_EQ(h.failures[0].Reason, GetParam().name);
    EXPECT_TRUE(h.deliveries.empty());
    // A failed order leaves nothing open, so nothing would be delivered at a later start.
    EXPECT_TRUE(h.store->Unconfirmed().empty());
}

INSTANTIATE_TEST_SUITE_P(Reasons, StoreFailures,
                         ::testing::Values(FailCase{"UserCancelled", StoreFailureReason::UserCancelled},
                                           FailCase{"PaymentDeclined", StoreFailureReason::PaymentDeclined},
                                           FailCase{"DuplicateTransaction", StoreFailureReason::DuplicateTransaction}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(StoreLayer, ADeferredOrderIsAnnouncedWithItsProductAndNotDelivered) {
    Harness h(folder.Path());
    h.Start();
    h.store->Script({Kind::Defer, {}, {}});
    h.Buy(Id::Premium1, kLedger);
    // The same event announces a retried delivery, but here the store itself held the order back,
    // so the handler was never called.
    EXPECT_EQ(h.deferred, std::vector<std::optional<Id>>{Id::Premium1});
    EXPECT_TRUE(h.deliveries.empty());
}

TEST_F(StoreLayer, ASilentStoreChargesButReportsNothingUntilItSpeaks) {
    Harness h(folder.Path());
    h.Start();
    h.store->Script({Kind::Silent, {}, {}});
    h.Buy(Id::Premium1, kLedger);
    EXPECT_TRUE(h.deliveries.empty());
    EXPECT_EQ(h.store->Unconfirmed().size(), 1u);  // paid, and kept
    // Releasing alone is not enough. The delivery runs on the scheduler, so frames have to follow
    // before the handler is called. The ledger id survives the wait because it is kept with the
    // order.
    h.store->ReleaseSilent();
    h.Frames();
    ASSERT_EQ(h.deliveries.size(), 1u);
    EXPECT_EQ(h.deliveries[0].LedgerId, kLedger);
}

TEST_F(StoreLayer, AStoreDeliveringAnotherProductHandsOverWhatItDelivered) {
    Harness h(folder.Path());
    h.Start();
    // The other product is named by its definition id, not by its store id.
    h.store->Script({Kind::DeliverOther, {}, "Premium2"});
    h.Buy(Id::Premium1, kLedger);
    ASSERT_EQ(h.deliveries.size(), 1u);
    EXPECT_EQ(h.deliveries[0].Sku, Id::Premium2);
    EXPECT_EQ(h.deliveries[0].LedgerId, kLedger);
    // Handler and record both go by what was delivered, not by what was asked for, while the
    // ledger id still points to the purchase the player started.
    EXPECT_EQ(h.record->record.TransactionMap().begin()->second, Id::Premium2);
}

TEST_F(StoreLayer, AnUntaggedOrderHasNoLedgerId) {
    Harness h(folder.Path());
    h.Start();
    h.store->Script({Kind::Untagged, {}, {}});
    h.Buy(Id::Premium1, kLedger);
    ASSERT_EQ(h.deliveries.size(), 1u);
    // The id was passed to Buy but the order came back without it, so a handler must be ready for
    // a delivery it cannot tie to a ledger entry.
    EXPECT_FALSE(h.deliveries[0].LedgerId.has_value());
}

TEST_F(StoreLayer, AnOrderReportedTwiceReachesTheHandlerTwiceWithOneTransaction) {
    Harness h(folder.Path());
    h.Start();
    h.answer = PurchaseDeliveryResult::RetryLater;  // both flows run; the pipeline keeps them apart
    h.store->Script({Kind::Twice, {}, {}});
    h.Buy(Id::Premium1, kLedger);
    ASSERT_EQ(h.deliveries.size(), 2u);
    // Both calls carry the same transaction id, and that is the one means a handler has to
    // recognise the repeat. The store still counts a single open order.
    EXPECT_EQ(h.deliveries[0].TransactionId, h.deliveries[1].TransactionId);
    EXPECT_EQ(h.store->Unconfirmed().size(), 1u);
}

TEST_F(StoreLayer, ALostConnectionFailsInitAndLeavesTheCatalogUnready) {
    Harness h(folder.Path());
    h.store->FailNextConnect("no network");
    h.Start();
    EXPECT_FALSE(h.purchases->IsCatalogReady());
    // After a failed connection the catalog has a value and is empty, so IsCatalogReady is what
    // tells a failure from a usable catalog.
    EXPECT_TRUE(h.purchases->GetCatalog().value().empty());
    EXPECT_TRUE(Sent(*h.analytics, "StoreConnectionFailed"));
    EXPECT_TRUE(h.log.HasFrom(Engine::LogLevel::Info, "Store connection failure: no network"));
}

TEST_F(StoreLayer, AFailedProductFetchLeavesTheCatalogUnready) {
    Harness h(folder.Path());
    h.store->FailNextProductFetch("ProductUnavailable");
    h.Start();
    EXPECT_FALSE(h.purchases->IsCatalogReady());
    EXPECT_TRUE(Sent(*h.analytics, "ProductsFetchFailed"));
}

TEST_F(StoreLayer, AFailedPurchasesFetchIsReportedAndEndsTheFetch) {
    Harness h(folder.Path());
    h.store->FailNextPurchasesFetch("ServiceUnavailable");
    h.Start();
    // The catalog depends on the product fetch alone: the purchases fetch may fail and products
    // can still be bought.
    EXPECT_TRUE(h.purchases->IsCatalogReady());
    EXPECT_TRUE(Sent(*h.analytics, "PurchasesFetchFailed"));
    h.Buy(Id::Premium1, kLedger);
    // The failure has to end the fetch phase too. Otherwise this later purchase would be marked as
    // an order brought back by the fetch.
    EXPECT_FALSE(h.deliveries.at(0).DuringPurchasesFetch);
}

TEST(LocalAppStoreSetting, OnlyTheTwoStoresAreImitated) {
    Async::Scheduler scheduler;
    TestSupport::TempFolder folder{"appstore"};
    // An unknown store name is refused at construction, before any listing is looked at.
    EXPECT_THROW(LocalAppStore(scheduler, "OtherStore", folder.Path(), Engine::Value()), std::invalid_argument);
    // With null as the second argument the choice falls to Google Play; the next line shows a
    // store name given there being taken.
    EXPECT_EQ(LocalAppStore::ChooseStore("", nullptr), "GooglePlay");
    EXPECT_EQ(LocalAppStore::ChooseStore("", "AppleAppStore"), "AppleAppStore");
}

}  // namespace

namespace {

// The shipped catalog: every product it sells is listed at both stores the local store imitates.
TEST(ShippedCatalog, EveryProductIsListedAtBothStores) {
    const auto catalog = CatalogData::Read(Engine::LoadYamlFile(PF_CONTENT_DIR "/Data/IAP/CatalogData.yaml"));
    // Guards the comparison below: an empty or wrongly read catalog would match an empty fetch and
    // pass.
    ASSERT_GE(catalog.Purchases().size(), 10u);
    const auto listings = Engine::LoadYamlFile(PF_CONTENT_DIR "/Data/IAP/StoreListings.yaml");
    for (const char* storeName : {LocalAppStore::GooglePlay, LocalAppStore::AppleAppStore}) {
        // The harness lends its scheduler, record, clock and log. Its own store holds the small
        // test listings, so a second store over the shipped listings is built next to it.
        Harness h(TestSupport::TempFolder("shipped").Path(), storeName);
        auto store = std::make_shared<LocalAppStore>(*h.scheduler, storeName,
                                                     TestSupport::TempFolder("shipped2").Path(), listings);
        // Built with every optional service left out, so this also shows that Init completes
        // without analytics, test settings, an exception handler or device information.
        auto purchases = std::make_shared<Purchases>(
            std::make_shared<CatalogData>(catalog), h.record, store, h.scheduler, h.time,
            Di::Optional<Pebblefen::Framework::Core::IAnalyticsProvider>{},
            Di::Optional<Pebblefen::Framework::Core::ITestSettings>{},
            Di::Optional<Pebblefen::Framework::Core::IExceptionHandler>{}, Di::Optional<Engine::DeviceInfo>{});
        auto init = h.scheduler->Start(purchases->Init());
        h.Frames();
        // A product without a listing is dropped by the fetch, as Grind1 is in the test catalog,
        // so equal sizes mean that none is missing at this store.
        EXPECT_EQ(purchases->GetCatalog().value().size(), catalog.Purchases().size()) << storeName;
        EXPECT_FALSE(h.log.HasFrom(Engine::LogLevel::Error, "Store product fetch failure")) << storeName;
    }
}

}  // namespace
