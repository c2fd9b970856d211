// The three offer families: which offer each slot starts (filters, priority, slots), restores,
// ends (expiry, a granted purchase, a free claim, a collected candidate shard) and how their
// buys go to the store road; the rolling chain's unlocks; and the popups bound to an offer.
#include <gtest/gtest.h>

#include <any>

#include "SlotTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/RewardGranters.h"
#include "shop/AbstractOffersBase.h"
#include "shop/ChoiceOfferView.h"
#include "shop/ChoiceOffers.h"
#include "shop/GuaranteedShardOfferView.h"
#include "shop/GuaranteedShardOffers.h"
#include "shop/OfferPopupGate.h"
#include "shop/RandomShardResolver.h"
#include "shop/RollingOffers.h"
#include "shop/RollingOffersView.h"
#include "support/QuietLog.h"

namespace ShopTest {
namespace {

using namespace std::chrono;

// The fixture turns a set-up world into running offer families. A test first fills the catalog
// vectors and, where needed, the saved record, then calls Choices() or Rolling(), because a family
// restores and starts its offers while it initializes. After that the test drives it with bus
// signals, clock moves and lifecycle events, and reads the outcome from the record, the tabs and
// the lists filled by the subscriptions below. Families point into the vectors, so entries must
// not move while one runs.
class Families : public testing::Test, public SlotWorld {
protected:
    Families() {
        // Static quiet mode outlives the fixture, so the destructor switches it back for the tests
        // that follow.
        TestSupport::SetLogQuiet(true);
        // The signals are declared before the subscriptions below and before a family starts using
        // the bus.
        Declare<Ui::SignalView::ShowViewSignal, Ui::SignalView::CloseViewSignal, Shop::BuyOfferSignal,
                Shop::RollingOffers::BuySignal, Rewards::ShardRewardGranter::ShardCollectedSignal>();
        subs.push_back(bus->Subscribe<Ui::SignalView::ShowViewSignal>(
            [this](const Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); }));
        subs.push_back(bus->Subscribe<Ui::SignalView::CloseViewSignal>(
            [this](const Ui::SignalView::CloseViewSignal& s) { closed.push_back(s.ViewToClose.Name()); }));
        // Product 11 is the one that the paid entries of Choice() and Chain() refer to, so its
        // price text "$1.99" is what the popup tests expect on their buttons.
        purchases->products[11] = Shop::OfferProduct{11, "Bundle", "", "$1.99", 1.99, false};
    }
    ~Families() override {
        // The raw pointers are still valid here because keep holds the owners. A test that
        // disposes its families itself must clear started, or they would be disposed a second time
        // here.
        for (auto* f : started) f->Dispose();
        TestSupport::SetLogQuiet(false);
    }
    Shop::OfferFamilyServices Services() {
        Requirements();
        // The last service, popupGate, is left at its default. Families built from this therefore
        // open a popup for each new offer; Gated() further down fills it in.
        return {bus, intervals, lifecycle, purchases, time, tabs, filters, offers, command};
    }
    template <class F>
    F& Start(std::shared_ptr<F> family) {
        // Initialize() already restores and starts offers when the store is ready, so catalog and
        // record changes meant for the start must come before this call.
        family->Initialize();
        started.push_back(family.get());
        keep.push_back(family);
        return *family;
    }
    Shop::ChoiceOffers& Choices() { return Start(std::make_shared<Shop::ChoiceOffers>(&choices, Services())); }
    Shop::RollingOffers& Rolling() { return Start(std::make_shared<Shop::RollingOffers>(&chains, Services())); }

    // A choice offer shown at once in either slot with entries "<id>A" (free) and "<id>B" (store product 11).
    Data::ChoiceOfferData& Choice(const std::string& id, int priority = 0) {
        Data::ChoiceOfferData o;
        o.PackId = id;
        o.Priority = priority;
        o.Icon = "Atlas/Ui/Chest";
        o.Title = id;
        o.TriggerType = Data::OfferTriggerType::Immediately;
        o.DurationInHours = 24;
        // The cooldown counts from the start, not the end. With 48 hours against a run of 24, an
        // offer started in slot 1 is also barred from slot 2, and stays out for a further day
        // after it expires.
        o.CooldownInHours = 48;
        o.Entries.resize(3);
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            o.Entries[i].Identifier = id + names[i];
            // Entry A has no catalog id and is therefore free; B and C both sell product 11. The
            // coins are 100, 200 and 300, so the entries differ in content too.
            o.Entries[i].CatalogId = i == 0 ? Data::kNoCatalogId : 11;
            o.Entries[i].CurrencyItems.push_back({"Coins", "", "", 100 * (i + 1), "COINS"});
        }
        choices.push_back(o);
        // The reference points into the vector, so a later Choice() call can invalidate it by
        // reallocation. Tests that keep one across a second call reserve room first.
        return choices.back();
    }
    Data::RollingOfferData& Chain(const std::string& id, int entries) {
        Data::RollingOfferData o;
        o.PackId = id;
        o.Title = id;
        o.Icon = "Atlas/Ui/Chest";
        o.TriggerType = Data::OfferTriggerType::Immediately;
        o.DurationInHours = 72;
        // Without a cooldown a chain that has ended may start again at the next check, which the
        // run-out test relies on.
        o.CooldownInHours = 0;
        o.Entries.resize(static_cast<std::size_t>(entries));
        for (int i = 0; i < entries; ++i) {
            o.Entries[i].Identifier = id + std::to_string(i + 1);
            // As with choices, the first pack is free and the rest sell product 11. Identifiers
            // count from 1 while indexes count from 0, so "Roll1" is Entries[0].
            o.Entries[i].CatalogId = i == 0 ? Data::kNoCatalogId : 11;
            o.Entries[i].CurrencyItems.push_back({"Gems", "", "", 10, "GEMS"});
        }
        chains.push_back(o);
        // The same rule as for Choice() applies: the reference holds only until the vector grows.
        return chains.back();
    }
    // What the purchase ledger does when it grants an entry: count it, then tell the offers.
    void Granted(const Data::IPackContents& entry, Shop::OfferPurchaseType type = Shop::OfferPurchaseType::Offer) {
        // The count goes up first, so a family that reacts to the grant already finds this
        // purchase in the record.
        ++offers->record.PurchasedOfferCounts[entry.Identifier];
        purchases->Grant(static_cast<int>(type), entry.Identifier);
    }
    int Sent(const char* name) const { return command->Count(name); }

    std::vector<Data::ChoiceOfferData> choices;
    std::vector<Data::RollingOfferData> chains;
    std::vector<Ui::SignalView::ShowViewSignal> shown;
    std::vector<std::string> closed;
    std::vector<Di::IDisposable*> started;
    // Type-erased owners of the started families. As the last member it is destroyed first, so the
    // families go before the choices and chains they point to.
    std::vector<std::shared_ptr<void>> keep;
};

// "Late" comes first in the catalog but has priority 5, so it loses to the two with priority 1.
// Those tie, and catalog order gives slot 1 to "First". Slot 2 then passes over "First", which is
// cooling down, and takes "Second"; no slot is left for "Late".
TEST_F(Families, TheLowestPriorityStartsTheFirstInCatalogOrderOnATie) {
    choices.reserve(4);
    Choice("Late", 5);
    Choice("First", 1);
    Choice("Second", 1);
    auto& family = Choices();
    // ActiveOfferIds is keyed by slot across the families: 1000 and 1001 are the two choice slots,
    // and the shard offers' first slot is 2000.
    EXPECT_EQ(offers->record.ActiveOfferIds.at(1000), "First");
    EXPECT_EQ(offers->record.ActiveOfferIds.at(1001), "Second") << "First cools down once started";
    EXPECT_EQ(family.ActiveOffers().size(), 2u);
    EXPECT_TRUE(tabs->Visible("ChoiceOffer_1"));
    EXPECT_TRUE(tabs->Visible("ChoiceOffer_2"));
    ASSERT_EQ(shown.size(), 2u) << "each start opens its popup";
    // The popup's payload is type-erased. any_cast throws when the type differs, so this line also
    // checks that the choice view's own data type was sent.
    EXPECT_EQ(std::any_cast<Shop::ChoiceOfferView::ChoiceOfferViewData>(shown[0].Data).OfferData->PackId, "First");
    EXPECT_EQ(Sent("OfferStart"), 2);
}

// Row 1: X starts in slot 1, and its 48-hour cooldown bars it from slot 2. Row 2: with no cooldown
// the same offer fills both slots at once. Row 3: slot 1 is closed to X, so no cooldown has begun
// and slot 2 takes it. Row 4: only the flag keeps it out of slot 2, as there is no cooldown.
TEST_F(Families, SlotFlagsAndTheCooldownKeepAnOfferOutOfTheSecondSlot) {
    struct Case {
        bool s1, s2;
        int cooldown;
        const char* first;
        const char* second;
    } cases[] = {
        {true, true, 48, "X", ""},
        {true, true, 0, "X", "X"},
        {false, true, 48, "", "X"},
        {true, false, 0, "X", ""},
    };
    for (const auto& c : cases) {
        choices.clear();
        // The clock does not move between rows, so without a fresh record the previous row's start
        // of X would still be cooling down.
        offers->record = {};
        auto& x = Choice("X");
        x.Slot1 = c.s1;
        x.Slot2 = c.s2;
        x.CooldownInHours = c.cooldown;
        Choices();
        // An empty slot reads as "", which lets the table name it and avoids the exception map::at
        // would throw.
        auto at = [this](int key) {
            auto it = offers->record.ActiveOfferIds.find(key);
            return it == offers->record.ActiveOfferIds.end() ? std::string() : it->second;
        };
        EXPECT_EQ(at(1000), c.first) << c.s1 << c.s2 << c.cooldown;
        EXPECT_EQ(at(1001), c.second) << c.s1 << c.s2 << c.cooldown;
        // The finished row's family must stop listening before the next row changes the catalog it
        // points to. Clearing the list keeps the destructor from disposing it again.
        for (auto* f : started) f->Dispose();
        started.clear();
    }
}

TEST_F(Families, AFreeClaimIsGrantedAtOnceAndEndsTheOffer) {
    auto& offer = Choice("Pick");
    offer.Slot2 = false;
    Choices();
    // The signal carries the address of the catalog's own entry, since a family recognises its
    // entries by address and not by content.
    bus->Fire(Shop::BuyOfferSignal{&offer.Entries[0]});
    EXPECT_EQ(applied, std::vector<std::string>{"PickA"});
    EXPECT_EQ(closed, std::vector<std::string>{"ChoiceOfferView"});
    EXPECT_FALSE(offers->record.ActiveOfferIds.contains(1000));
    // The tab may be either removed or just hidden. The contains() test comes first so that
    // Visible() is not asked about a tab that is not there.
    EXPECT_FALSE(tabs->tabs.contains("ChoiceOffer_1") && tabs->Visible("ChoiceOffer_1"));
    EXPECT_EQ(Sent("OfferEnd"), 1);
}

// The buy signal only hands the entry to the store; nothing in the offer changes yet. The grant
// that arrives later, matched by the entry's identifier, is what frees the slot and sends
// OfferEnd.
TEST_F(Families, APaidEntryGoesToTheStoreAndTheOfferEndsOnlyOnceItsPurchaseIsGranted) {
    auto& offer = Choice("Pick");
    offer.Slot2 = false;
    offer.IsRepeatable = false;
    Choices();
    bus->Fire(Shop::BuyOfferSignal{&offer.Entries[1]});
    ASSERT_EQ(storeBuys.size(), 1u);
    EXPECT_EQ(storeBuys[0].CatalogItem, 11);
    EXPECT_EQ(storeBuys[0].PackData, &offer.Entries[1]);
    EXPECT_EQ(storeBuys[0].PurchaseType, Shop::OfferPurchaseType::Offer);
    EXPECT_TRUE(offers->record.ActiveOfferIds.contains(1000)) << "runs until the purchase is granted";
    Granted(offer.Entries[1]);
    EXPECT_FALSE(offers->record.ActiveOfferIds.contains(1000));
    EXPECT_EQ(Sent("OfferEnd"), 1);
    // Bought once and not repeatable: it never starts again, cooldown or not.
    clock.Advance(100 * 3600);
    // Pause(false) is a return to the foreground, which makes the families look again for offers
    // to start. 100 hours is well past the 48-hour cooldown, so only the purchase count together
    // with IsRepeatable can keep the offer out.
    lifecycle->Pause(false);
    EXPECT_FALSE(offers->record.ActiveOfferIds.contains(1000));
}

// The test uses the free entry on purpose: were the copy accepted, it would be granted at once and
// the popup closed, so both lists would show it.
TEST_F(Families, ABuyForAnEntryNoRunningOfferHoldsIsIgnored) {
    auto& offer = Choice("Pick");
    Data::ChoiceOfferEntryData stranger = offer.Entries[0];  // equal, but not the offer's own entry
    Choices();
    bus->Fire(Shop::BuyOfferSignal{&stranger});
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(closed.empty());
}

// In seconds from the start: at 3600 the time left is 0 and the offer runs on; at 3601 it ends.
// The cooldown lasts until 7200, so the check at 3601 starts nothing and the one at 7201 does.
// Counted from the end, the cooldown would still hold at 7201, so the last check tells the two
// rules apart.
TEST_F(Families, AnOfferExpiresStrictlyAfterItsEndAndCoolsDownFromItsStart) {
    auto& offer = Choice("Timed");
    offer.Slot2 = false;
    offer.DurationInHours = 1;
    offer.CooldownInHours = 2;
    Choices();
    clock.Advance(3600);
    // OneSecond() runs the per-second tick but does not move the clock; the time comes from
    // Advance() alone. Expiry is noticed in the tick, so each clock move is followed by one.
    intervals->OneSecond();
    EXPECT_TRUE(offers->record.ActiveOfferIds.contains(1000)) << "at its end exactly it still runs";
    EXPECT_EQ(tabs->SecondsLeft("ChoiceOffer_1"), 0);
    clock.Advance(1);
    intervals->OneSecond();
    EXPECT_FALSE(offers->record.ActiveOfferIds.contains(1000));
    lifecycle->Pause(false);
    EXPECT_FALSE(offers->record.ActiveOfferIds.contains(1000)) << "cooling down: two hours from its start";
    clock.Advance(3600);
    lifecycle->Pause(false);
    EXPECT_TRUE(offers->record.ActiveOfferIds.contains(1000));
}

// The saved slots are written before the family starts because it reads them while initializing.
// "Kept" is still in the catalog and goes on running; "Gone" is not, so slot 1001 is emptied.
TEST_F(Families, ARestartRestoresTheRunningOfferWithoutItsPopupAndDropsOneThatLeftTheCatalog) {
    auto& offer = Choice("Kept");
    offer.Slot2 = false;
    offers->record.ActiveOfferIds[1000] = "Kept";
    offers->record.ActiveOfferIds[1001] = "Gone";
    offers->record.ActiveOfferIds[0] = "Gone";  // a home-screen slot's: not the family's
    // The record keeps start times in milliseconds, hence the floor. Two hours of the 24 are used
    // up, which leaves the 22 * 3600 = 79200 seconds expected below.
    offers->record.ShownOfferIds["Kept"] = floor<milliseconds>(time->Now() - hours(2));
    Choices();
    EXPECT_EQ(offers->record.ActiveOfferIds.at(1000), "Kept");
    EXPECT_FALSE(offers->record.ActiveOfferIds.contains(1001));
    // Slot 0 also names an offer missing from this catalog, so it survives only if the family
    // cleans up its own keys and no others.
    EXPECT_TRUE(offers->record.ActiveOfferIds.contains(0));
    EXPECT_TRUE(shown.empty()) << "a restored offer does not open its popup";
    EXPECT_EQ(Sent("OfferStart"), 0);
    intervals->OneSecond();
    EXPECT_EQ(tabs->SecondsLeft("ChoiceOffer_1"), 22 * 3600) << "the countdown goes on from the saved start";
}

TEST_F(Families, NothingStartsBeforeTheStoresCatalogIsReady) {
    purchases->ready = false;
    Choice("Pick");
    Choices();
    // A tick while the store is not ready must start nothing either. Later BecomeReady() alone has
    // to start the offer, with no further tick.
    intervals->OneSecond();
    EXPECT_TRUE(offers->record.ActiveOfferIds.empty());
    purchases->BecomeReady();
    EXPECT_FALSE(offers->record.ActiveOfferIds.empty());
}

class ShardOffers : public Families {
protected:
    Shop::GuaranteedShardOffers& Shards() {
        // Each call builds a new resolver over the same record, so after a simulated restart the
        // candidates can only come from what was saved.
        resolver = std::make_shared<Shop::RandomShardResolver>(offers, shards, OfferWorld::catalog);
        return Start(std::make_shared<Shop::GuaranteedShardOffers>(&shardOffers, Services(), shards, resolver));
    }
    // One entry promising `candidates` shards of `rarity`.
    Data::GuaranteedShardOfferData& Offer(int rarity, const std::string& candidates) {
        // The shard entry carries its rarity and its candidate count as text, which is why the
        // table below can pass a count that is empty or not a number.
        Data::GuaranteedShardOfferData o;
        o.PackId = "Piece";
        o.Title = "Piece";
        o.TriggerType = Data::OfferTriggerType::Immediately;
        o.DurationInHours = 24;
        o.Slot2 = false;
        o.Entries.resize(1);
        o.Entries[0].Identifier = "PieceEntry";
        o.Entries[0].CatalogId = 11;
        o.Entries[0].CurrencyItems.push_back({"RandomShard", std::to_string(rarity), candidates, 1, ""});
        shardOffers.push_back(o);
        return shardOffers.back();
    }
    std::vector<Data::GuaranteedShardOfferData> shardOffers;
    std::shared_ptr<Shop::RandomShardResolver> resolver;
};

// Four shards can satisfy "4" but not "5", and the five-star row asks for more than are missing. A
// count that cannot be read, such as "x" or "", does not hold the offer back.
TEST_F(ShardOffers, AnOfferStartsOnlyWhileEnoughShardsOfItsRarityAreMissing) {
    // The test collection has four 3-star shards.
    struct Case {
        int rarity;
        const char* candidates;
        bool starts;
    } cases[] = {{3, "4", true}, {3, "5", false}, {3, "x", true}, {5, "3", false}, {3, "", true}};
    for (const auto& c : cases) {
        shardOffers.clear();
        // Besides slot 2000 this drops the candidates saved by the previous row, which uses the
        // same entry identifier.
        offers->record = {};
        Offer(c.rarity, c.candidates);
        Shards();
        EXPECT_EQ(offers->record.ActiveOfferIds.contains(2000), c.starts) << c.rarity << " " << c.candidates;
        for (auto* f : started) f->Dispose();
        started.clear();
    }
}

TEST_F(ShardOffers, CandidatesAreSavedAtTheStartKeptOnRestartAndCollectingOneEndsTheOffer) {
    Offer(3, "3");
    Shards();
    ASSERT_TRUE(offers->record.ActiveOfferIds.contains(2000));
    // This is a copy, not a reference: the record's own list is erased when the offer ends, and
    // the ids are still needed for the collected signal.
    const auto candidates = offers->record.GuaranteedShardCandidates.at("PieceEntry");
    ASSERT_EQ(candidates.size(), 3u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::any_cast<Shop::GuaranteedShardOfferView::ViewData>(shown[0].Data).CandidateShardIds, candidates);
    // Disposing the family and building another over the untouched record stands for a restart.
    // The second start must reuse the saved ids instead of drawing new ones.
    for (auto* f : started) f->Dispose();
    started.clear();
    Shards();
    EXPECT_EQ(offers->record.GuaranteedShardCandidates.at("PieceEntry"), candidates) << "still uncollected: kept";
    // The collection is updated before the signal, so a listener that looks the shard up already
    // finds it collected. One of the three candidates is enough to end the offer.
    collection->record.CollectedShards[candidates[1]] = 1;
    bus->Fire(Rewards::ShardRewardGranter::ShardCollectedSignal{candidates[1]});
    EXPECT_FALSE(offers->record.ActiveOfferIds.contains(2000));
    EXPECT_FALSE(offers->record.GuaranteedShardCandidates.contains("PieceEntry")) << "its candidates go with it";
}

// The unlock index is the position of the next pack to take. It moves on grants, not on buys: pack
// 1 takes it from 0 to 1, pack 2 moves it on again, and the grant of the third and last pack ends
// the chain, closes the popup and hides the tab.
TEST_F(Families, ARollingChainUnlocksPackByPackAndEndsWithItsLast) {
    chains.reserve(1);
    auto& chain = Chain("Roll", 3);
    Rolling();
    EXPECT_EQ(offers->record.RollingOfferActiveId.value_or(""), "Roll");
    EXPECT_EQ(offers->record.RollingOfferUnlockIndex, 0);
    EXPECT_TRUE(tabs->Visible("RollingOffers"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].RefreshDataOnly);
    // The free first pack is claimed through the ledger, which then reports its grant.
    bus->Fire(Shop::RollingOffers::BuySignal{&chain.Entries[0]});
    EXPECT_EQ(applied, std::vector<std::string>{"Roll1"});
    // The fake ledger only notes the claim in applied, so the test reports the grant itself. It
    // comes with the type Offer, while the store packs come with RollingOffer; the chain moves on
    // for both.
    Granted(chain.Entries[0]);
    EXPECT_EQ(offers->record.RollingOfferUnlockIndex, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].RefreshDataOnly) << "the open popup shows the next pack";
    bus->Fire(Shop::RollingOffers::BuySignal{&chain.Entries[1]});
    ASSERT_EQ(storeBuys.size(), 1u);
    EXPECT_EQ(storeBuys[0].PurchaseType, Shop::OfferPurchaseType::RollingOffer);
    Granted(chain.Entries[1], Shop::OfferPurchaseType::RollingOffer);
    Granted(chain.Entries[2], Shop::OfferPurchaseType::RollingOffer);
    EXPECT_EQ(closed, std::vector<std::string>{"RollingOffersView"});
    EXPECT_FALSE(tabs->Visible("RollingOffers"));
    // value_or treats an unset id and an empty one alike, so either counts as no running chain.
    EXPECT_EQ(offers->record.RollingOfferActiveId.value_or(""), "");
    EXPECT_EQ(Sent("OfferEnd"), 1);
}

// The chain has moved to its second pack when its hour passes at 3601 seconds. The expiry tick
// clears the active id, and the return to the foreground starts the chain afresh, which must put
// the index back to 0 and forget the purchase count of "Roll1".
TEST_F(Families, ARollingChainRunsOutOnTheGameClockAndStartsAgainFromItsFirstPack) {
    chains.reserve(1);
    auto& chain = Chain("Roll", 3);
    chain.DurationInHours = 1;
    Rolling();
    Granted(chain.Entries[0]);
    ASSERT_EQ(offers->record.RollingOfferUnlockIndex, 1);
    clock.Advance(3601);
    intervals->OneSecond();
    EXPECT_FALSE(tabs->Visible("RollingOffers"));
    EXPECT_EQ(offers->record.RollingOfferActiveId.value_or(""), "");
    EXPECT_TRUE(closed.empty()) << "an open popup stays until closed";
    lifecycle->Pause(false);
    EXPECT_EQ(offers->record.RollingOfferActiveId.value_or(""), "Roll");
    EXPECT_EQ(offers->record.RollingOfferUnlockIndex, 0);
    EXPECT_FALSE(offers->record.PurchasedOfferCounts.contains("Roll1")) << "a new run starts from the first pack";
}

TEST_F(Families, ASavedChainTheCatalogNoLongerHoldsIsClearedSoAnotherStarts) {
    chains.reserve(1);
    Chain("Next", 2);
    offers->record.RollingOfferActiveId = std::string("Retired");
    // "Next" has only packs 0 and 1, so an index of 2 carried over from the retired chain would
    // lie past its end.
    offers->record.RollingOfferUnlockIndex = 2;
    Rolling();
    EXPECT_EQ(offers->record.RollingOfferActiveId.value_or(""), "Next");
    EXPECT_EQ(offers->record.RollingOfferUnlockIndex, 0);
}

// With five packs, index 0 shows packs 0 to 2, index 3 shows just 3 and 4, and index 5 shows none.
// The unlocked flag affects the first shown pack alone; those behind it are locked in each row.
TEST_F(Families, TheRollingPopupShowsAtMostThreePacksFromItsUnlockIndex) {
    chains.reserve(1);
    auto& chain = Chain("Roll", 5);
    struct Case {
        int index;
        bool unlocked;
        std::size_t count;
        bool firstLocked;
    } cases[] = {{0, true, 3, false}, {3, true, 2, false}, {3, false, 2, true}, {5, true, 0, false}};
    for (const auto& c : cases) {
        const auto items = Shop::RollingOffersView::ShownItems(chain, c.index, c.unlocked, *purchases);
        ASSERT_EQ(items.size(), c.count) << c.index;
        // At index 5 the chain is used up and the list is empty, so there is no items[0] to look
        // at.
        if (items.empty()) continue;
        EXPECT_EQ(items[0].IsLocked, c.firstLocked);
        // The item must point at the chain's own entry, because its address is what a buy signal
        // passes on.
        EXPECT_EQ(items[0].Entry, &chain.Entries[static_cast<std::size_t>(c.index)]);
        for (std::size_t i = 1; i < items.size(); ++i) EXPECT_TRUE(items[i].IsLocked);
        EXPECT_EQ(items[0].Price, c.index == 0 ? "Free" : "$1.99");
    }
}

TEST_F(Families, TheChoicePopupBindsItsOfferToItsPanels) {
    // Room for two keeps the offer reference, the view's data pointer and the expected buy address
    // valid when "TwoWay" is added at the end.
    choices.reserve(2);
    auto& offer = Choice("Pick");
    // The timer counts from the saved start. Starting now leaves the whole 24 hours, hence
    // "24:00:00".
    offers->record.ShownOfferIds["Pick"] = floor<milliseconds>(time->Now());
    auto& copy = runtime.Scenes().Instantiate("Templates/Views/ChoiceOfferView", scene->Find("Canvas"));
    auto view = copy.GetComponentShared<Shop::ChoiceOfferView>();
    view->Construct(scene->Find("Canvas/Overlay")->GetComponentShared<Framework::Ui::SharedOverlayView>(), manager, bus,
                    nullptr, purchases, time, formatter, offers, Di::Optional<Shop::StarterPackItemView::Pool>(pool));
    view->Show(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Shop::ChoiceOfferView>(),
                                              .Data = Shop::ChoiceOfferView::ChoiceOfferViewData{&offer}});
    runtime.RunFrame(0.02);
    auto text = [&copy](const std::string& path) { return copy.Find(path)->GetComponent<Engine::Text>()->text; };
    EXPECT_EQ(text("Window/Title"), "Pick");
    EXPECT_EQ(text("Window/Timer/Text"), "24:00:00");
    EXPECT_EQ(text("Window/Panels/Panel0/btnBuy/Label"), "Free");
    EXPECT_EQ(text("Window/Panels/Panel1/btnBuy/Label"), "$1.99");
    // Each entry holds one currency item, so its panel gets one line.
    EXPECT_EQ(copy.Find("Window/Panels/Panel2/Lines")->Children().size(), 1u);
    std::vector<const Data::IPackContents*> buys;
    auto sub = bus->Subscribe<Shop::BuyOfferSignal>([&buys](const Shop::BuyOfferSignal& s) { buys.push_back(s.Item); });
    copy.Find("Window/Panels/Panel1/btnBuy")->GetComponent<Engine::Button>()->onClick.Invoke();
    // The click must send the address of the offer's own second entry; an equal copy would not be
    // accepted by the family.
    EXPECT_EQ(buys, std::vector<const Data::IPackContents*>{&offer.Entries[1]});
    // Two choices for three panels: the error is logged and the panels stay as they were.
    auto& twoWay = Choice("TwoWay");
    twoWay.Entries.pop_back();
    EXPECT_TRUE(Shop::ChoiceOfferView::PanelPrices(twoWay, *purchases).empty());
}

// Three ids go in and two cells come out, in the order given. "Nowhere_1" belongs to no set, so it
// is left out rather than shown as an empty cell.
TEST_F(ShardOffers, TheShardPopupHidesACandidateThatIsNoShardOfTheCollection) {
    const auto cells =
        Shop::GuaranteedShardOfferView::ShownCells({"Sunrise_2", "Nowhere_1", "Harbour_4"}, shards.get());
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].SetId, "Sunrise");
    EXPECT_EQ(cells[0].Rarity, 3);
    EXPECT_EQ(cells[1].ShardId, "Harbour_4");
    EXPECT_EQ(cells[1].Rarity, 5);
}

}  // namespace
}  // namespace ShopTest

namespace ShopTest {
namespace {

// Whether the unlock has played is saved per unlock index. The first opening at index 0 shows the
// lock, plays the unlock and notes the 0 in the record; the second finds that note and starts
// unlocked.
TEST_F(Families, TheRollingPopupUnlocksItsFirstPackOncePerUnlockIndex) {
    chains.reserve(1);
    auto& chain = Chain("Roll", 3);
    offers->record.RollingOfferStartDate = floor<milliseconds>(time->Now());
    auto& copy = runtime.Scenes().Instantiate("Templates/Views/RollingOffersView", scene->Find("Canvas"));
    auto view = copy.GetComponentShared<Shop::RollingOffersView>();
    view->Construct(scene->Find("Canvas/Overlay")->GetComponentShared<Framework::Ui::SharedOverlayView>(), manager, bus,
                    nullptr, purchases, time, formatter, offers, Di::Optional<Shop::StarterPackItemView::Pool>(pool));
    auto open = [&] {
        view->Show(
            Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Shop::RollingOffersView>(),
                                           .Data = Shop::RollingOffersView::RollingOfferViewData{&chain, time->Now()}});
        runtime.RunFrame(0.02);
    };
    auto locked = [&copy] { return copy.Find("Window/Panels/Panel0/0_Lock")->ActiveSelf(); };
    open();
    EXPECT_TRUE(locked()) << "a new unlock index starts locked";
    EXPECT_TRUE(copy.Find("Window/Panels/Panel1/1_Lock")->ActiveSelf());
    EXPECT_EQ(copy.Find("Window/Timer/Text")->GetComponent<Engine::Text>()->text, "Ends In 72:00:00");
    // Twelve frames of 0.1 seconds give the animation 1.2 seconds, enough to finish and to be
    // noted in the record.
    for (int i = 0; i < 12; ++i) runtime.RunFrame(0.1);
    EXPECT_FALSE(locked()) << "its unlock has played";
    EXPECT_TRUE(offers->record.RollingOfferUnlockAnimationShown.contains(0));
    view->Close();
    // One frame between closing and opening again lets the close take effect first.
    runtime.RunFrame(0.02);
    open();
    EXPECT_FALSE(locked()) << "the same unlock index opens unlocked";
    std::vector<const Data::IPackContents*> buys;
    auto sub = bus->Subscribe<Shop::RollingOffers::BuySignal>(
        [&buys](const Shop::RollingOffers::BuySignal& s) { buys.push_back(s.Item); });
    copy.Find("Window/Panels/Panel0/btnBuy")->GetComponent<Engine::Button>()->onClick.Invoke();
    // The second panel is still locked, so its click must send nothing; the list compared below
    // holds the first pack only.
    copy.Find("Window/Panels/Panel1/btnBuy")->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(buys, std::vector<const Data::IPackContents*>{&chain.Entries[0]}) << "only the unlocked pack buys";
}

}  // namespace
}  // namespace ShopTest

namespace ShopTest {
namespace {

TEST_F(Families, ATabTappedAfterItsFamilyIsGoneDoesNothing) {
    auto& offer = Choice("Pick");
    offer.Slot2 = false;
    Choices();
    // The callback is copied out so that it can still be called after the family is gone, as a tab
    // that outlives the game scene would do.
    auto tap = tabs->tabs.at("ChoiceOffer_1").click;
    // The start opened a popup of its own, which has to be forgotten before the check that the tap
    // opens none.
    shown.clear();
    for (auto* f : started) f->Dispose();
    started.clear();
    keep.clear();  // the game scene went; the interface's tabs stay
    tap();
    EXPECT_TRUE(shown.empty());
}

// The families ask the popup gate before a new offer's popup opens by itself; the offer runs
// either way and its tab opens the popup.
class GatedFamilies : public Families {
protected:
    GatedFamilies() {
        // Declared before the gate initializes, since the gate listens for this signal.
        Declare<Shop::OfferPopupClosedSignal>();
        // The probes for a tutorial step and an open board are left unset; the gate must take that
        // as nothing holding the popup back.
        gate = std::make_shared<Shop::OfferPopupGate>(bus, manager, lifecycle, Shop::OfferPopupGate::Probes{});
        gate->Initialize();
    }
    // This runs before the base destructor, so the gate stops listening while the families are
    // still running.
    ~GatedFamilies() override { gate->Dispose(); }
    Shop::OfferFamilyServices Gated() {
        auto services = Services();
        services.popupGate = gate;
        return services;
    }
    int Shown(const std::string& view) const {
        // The comparison yields 0 or 1, so the sum counts the requests for the named view.
        int n = 0;
        for (const auto& s : shown) n += s.ViewToShow.Name() == view;
        return n;
    }
    std::shared_ptr<Shop::OfferPopupGate> gate;
};

// The start order decides who opens: the rolling chain starts first and uses the session's one
// opening, so the choice offer starts silently. A tap on its tab does not ask the gate, so it
// opens even though the session is used up.
TEST_F(GatedFamilies, OnePopupOpensByItselfPerSessionAndTheOthersWaitOnTheirTabs) {
    Chain("Island", 2);
    auto& offer = Choice("Pick");
    offer.Slot2 = false;
    Start(std::make_shared<Shop::RollingOffers>(&chains, Gated()));
    Start(std::make_shared<Shop::ChoiceOffers>(&choices, Gated()));
    EXPECT_EQ(Shown("RollingOffersView"), 1) << "the first new offer opens its popup";
    EXPECT_EQ(Shown("ChoiceOfferView"), 0) << "the second waits on its tab";
    EXPECT_EQ(offers->record.ActiveOfferIds.at(1000), "Pick") << "and runs all the same";
    EXPECT_EQ(Sent("OfferStart"), 2);
    ASSERT_TRUE(tabs->Visible("ChoiceOffer_1"));
    tabs->tabs.at("ChoiceOffer_1").click();
    EXPECT_EQ(Shown("ChoiceOfferView"), 1) << "the tab opens it";
}

TEST_F(GatedFamilies, DuringADialogTheOfferStartsWithoutItsPopup) {
    auto& offer = Choice("Pick");
    offer.Slot2 = false;
    // The block has to come before Start(), because the offer starts, and asks the gate, inside
    // that call.
    bus->Fire(Shop::BlockOfferPopupSignal{true});
    Start(std::make_shared<Shop::ChoiceOffers>(&choices, Gated()));
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(tabs->Visible("ChoiceOffer_1"));
    bus->Fire(Shop::BlockOfferPopupSignal{false});
    // Check() only asks and does not use up the opening, so None here shows that the refused start
    // left it available.
    EXPECT_EQ(gate->Check("ChoiceOfferView"), Shop::OfferPopupGate::Refusal::None)
        << "a refused popup does not use the session's opening";
}

TEST_F(GatedFamilies, AClosedPopupDoesNotComeBackByItselfThatSession) {
    auto& offer = Choice("Pick");
    offer.Slot2 = false;
    offer.CooldownInHours = 0;
    auto& family = Start(std::make_shared<Shop::ChoiceOffers>(&choices, Gated()));
    ASSERT_EQ(Shown("ChoiceOfferView"), 1);
    bus->Fire(Shop::OfferPopupClosedSignal{"ChoiceOfferView"});
    // Its purchase ends the offer; the same offer starts again at once (no cooldown).
    family.EndOffer(offer);
    // With no cooldown the offer takes slot 1 again at once, but its popup stays shut and the
    // count remains 1.
    family.CheckTriggers();
    EXPECT_EQ(offers->record.ActiveOfferIds.at(1000), "Pick");
    EXPECT_EQ(Shown("ChoiceOfferView"), 1);
    // Back from the background, a new session: the next new offer may open again.
    lifecycle->Pause(true);
    // The slot is emptied while the game is in the background, so the check on Resume() counts as
    // a new start and not as an offer still running. The new session lifts the earlier close and
    // the used opening, and the count goes to 2.
    family.EndOffer(offer);
    lifecycle->Resume();
    EXPECT_EQ(Shown("ChoiceOfferView"), 2);
}

}  // namespace
}  // namespace ShopTest
