/*
 * Fakes keep their answers in public fields, which a test sets before or between calls and reads
 * back afterwards. OfferWorld owns them through shared pointers and hands the same objects to a
 * RequirementProvider, built on the first call to Provider(). A changed field is therefore seen by
 * later queries, but a replaced pointer is not seen once the provider exists. The collection
 * record is shared by the provider and Shards, so marking a card there reaches both.
 */
#pragma once
// The offers' world for tests: the wallet over a player record in memory, the task, tutorial,
// collection and offer records, a collection of two sets, the purchases and the grand opening as
// the test sets them, and the provider and filters over them.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/records/CollectionState.h"
#include "data/records/TaskState.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/ITimeProvider.h"
#include "rewards/IShards.h"
#include "rewards/WalletTestSupport.h"
#include "shop/DynamicPackController.h"
#include "shop/HomeScreenOffers.h"
#include "shop/IGrandOpening.h"
#include "shop/IOfferPurchases.h"
#include "shop/OfferSaveData.h"
#include "shop/RequirementProvider.h"
#include "support/FakeLifecycle.h"
#include "support/FixedCollectionResolver.h"
#include "support/RecordStub.h"
#include "tutorial/engine/TutorialState.h"

namespace ShopTest {

using namespace Pebblefen;
using Pebblefen::Data::CurrencyType;

// Answers come straight from the fields and are not kept in step with each other: adding to bought
// leaves transactions as it was. The subscriptions returned are empty and granted is never
// trimmed, so whatever a handler captures must live until the last Grant.
class Purchases final : public Shop::IOfferPurchases {
public:
    bool IsCatalogReady() const override { return ready; }
    // Runs the handler before returning when the catalog is ready, otherwise queues it for
    // BecomeReady.
    Di::Subscription OnCatalogReady(std::function<void()> handler) override {
        if (ready)
            handler();
        else
            waiting.push_back(std::move(handler));
        return {};
    }
    const std::map<std::string, int>& Transactions() const override { return transactions; }
    // A product with no entry gives nullopt, which callers can tell apart from a value of 0.
    std::optional<float> UsdValue(int product) const override {
        auto it = values.find(product);
        return it == values.end() ? std::nullopt : std::optional<float>(it->second);
    }
    // Returns the same figure for whatever span is asked, and keeps the span so a test can check
    // it.
    float CalculateRollingLtv(int days) const override {
        askedDays = days;
        return rolling;
    }
    bool HasPurchasedItem(int product) const override { return bought.contains(product); }
    std::optional<Shop::OfferProduct> Product(int id) const override {
        auto it = products.find(id);
        return it == products.end() ? std::nullopt : std::optional<Shop::OfferProduct>(it->second);
    }
    // Ordered by map key, lowest first, whatever order the test added them in.
    std::vector<Shop::OfferProduct> Products() const override {
        std::vector<Shop::OfferProduct> out;
        for (const auto& [id, p] : products) out.push_back(p);
        return out;
    }
    Di::Subscription OnOfferGranted(std::function<void(const Shop::GrantedOffer&)> handler) override {
        granted.push_back(std::move(handler));
        return {};
    }
    // Loops over a copy because a handler may subscribe another one, and growing the vector would
    // invalidate the loop. The newcomer first hears the next grant.
    void Grant(int type, const std::string& identifier) {
        auto copy = granted;
        for (auto& h : copy) h(Shop::GrantedOffer{type, identifier});
    }
    // The flag is set before the handlers run, so one that subscribes again is called at once
    // instead of growing the list being walked. Clearing it keeps a second call from running them
    // again.
    void BecomeReady() {
        ready = true;
        for (auto& h : waiting) h();
        waiting.clear();
    }

    // Ready by default; a test of the waiting path must clear this before the handler is
    // subscribed.
    bool ready = true;
    std::vector<std::function<void()>> waiting;
    std::map<std::string, int> transactions;
    std::map<int, float> values;
    float rolling = 0;
    mutable int askedDays = 0;
    std::set<int> bought;
    std::map<int, Shop::OfferProduct> products;
    std::vector<std::function<void(const Shop::GrantedOffer&)>> granted;
};

class GrandOpening final : public Shop::IGrandOpening {
public:
    bool IsGrandOpeningActive() const override { return active; }
    bool active = false;
};

class Exceptions final : public Framework::Core::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view condition, const std::exception&) override {
        // Copied into a string, as the view need not outlive the call.
        conditions.emplace_back(condition);
    }
    std::vector<std::string> conditions;
};

// Now() follows the test's manual clock, held by reference, so the clock must outlive this object.
// Game time and the modifiers stay 0, and setting the hours has no effect.
class Time final : public Framework::Core::ITimeProvider {
public:
    explicit Time(Engine::ManualClock& clock) : clock_(clock) {}
    Engine::UtcTime Now() const override { return clock_.UtcNow(); }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }

private:
    Engine::ManualClock& clock_;
};

// The active collection's cards as the collections answer for them, over the collection record.
class Shards final : public Rewards::IShards {
public:
    Shards(std::shared_ptr<Rewards::ICollectionResolver> collections,
           std::shared_ptr<TestSupport::RecordStub<Data::CollectionState>> record)
        : collections_(std::move(collections)), record_(std::move(record)) {}
    // Both ends are included, and a minimum above the maximum gives an empty list. With the
    // default collection and nothing collected, 3 to 4 gives five cards: two from Sunrise and
    // three from Harbour.
    std::vector<ShardEntry> GetUncollectedShardsRange(int minRarity, int maxRarity) const override {
        std::vector<ShardEntry> out;
        for (const auto& s : AllShards())
            if (s.Rarity >= minRarity && s.Rarity <= maxRarity && !IsCollected(s.Id)) out.push_back(s);
        return out;
    }
    // The handler is dropped, so a change to the record is seen only by asking again.
    Di::Subscription OnShardsChanged(std::function<void()>) override { return {}; }
    // Built afresh on each call, set by set in card order, and empty when there is no current
    // collection. Ids come from the set and the card's position, and they must match the keys of
    // CollectedShards.
    std::vector<ShardEntry> AllShards() const override {
        std::vector<ShardEntry> out;
        if (const auto* c = collections_->Current())
            for (const auto& set : c->CollectionSets)
                for (std::size_t i = 0; i < set->Shards.size(); ++i)
                    out.push_back({Data::CollectionData::ShardId(*set, i), set->Shards[i].Rarity});
        return out;
    }
    // An entry with a count of 0 is still uncollected, the same as no entry.
    bool IsCollected(const std::string& id) const override {
        auto it = record_->record.CollectedShards.find(id);
        return it != record_->record.CollectedShards.end() && it->second > 0;
    }
    std::vector<ShardEntry> GetUncollectedShards(int rarity) const override {
        std::vector<ShardEntry> out;
        for (const auto& s : AllShards())
            if (s.Rarity == rarity && !IsCollected(s.Id)) out.push_back(s);
        return out;
    }
    // Counts different cards, not copies: each entry adds 1 or 0, so counts of 3, 0 and 1 in one
    // set give 2.
    int GetSetProgress(const std::string& setId) const override {
        int n = 0;
        for (const auto& [id, count] : record_->record.CollectedShards)
            n += count > 0 && Data::CollectionState::GetSetId(id) == setId;
        return n;
    }

private:
    std::shared_ptr<Rewards::ICollectionResolver> collections_;
    std::shared_ptr<TestSupport::RecordStub<Data::CollectionState>> record_;
};

// A collection "Memories" of two sets of five, "Sunrise" and "Harbour", with the rarities given.
inline std::shared_ptr<TestSupport::FixedCollectionResolver> Collection(std::vector<int> sunrise = {1, 2, 3, 3, 5},
                                                                        std::vector<int> harbour = {1, 3, 3, 4, 5},
                                                                        bool current = true) {
    // With current false the resolver is built around null, for the case of no active collection.
    return std::make_shared<TestSupport::FixedCollectionResolver>(
        current ? TestSupport::MakeCollection("Memories", {{"Sunrise", sunrise}, {"Harbour", harbour}}) : nullptr);
}

class OfferWorld : public WalletTest::WalletWorld {
public:
    OfferWorld() {
        bus->DeclareSignal<Shop::RequirementProvider::DeclinedEnergySignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::HomeScreenOffers::ResetCooldownSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::DynamicPackController::RefreshSignal>().OptionalSubscriber();
        // The signal is declared above before this subscribes to it; the count lets a test see how
        // often a refresh was asked for.
        subs.push_back(bus->Subscribe<Shop::DynamicPackController::RefreshSignal>([this] { ++slotRefreshes; }));
        Balances({{CurrencyType::Coins, 500}, {CurrencyType::Gems, 50}, {CurrencyType::Energy, 20}});
    }
    // A test that never called Provider() has nothing to dispose. This body runs before any field
    // is destroyed, so the fakes are still alive during Dispose.
    ~OfferWorld() {
        if (provider) provider->Dispose();
    }

    // Built late so that a test can first arrange records and fakes; later calls return the same
    // provider, initialised once.
    Shop::RequirementProvider& Provider() {
        if (!provider) {
            Wallet();
            // The clock is a plain member of the world, so its shared pointer gets a deleter that
            // does nothing. The provider must not be used after the world is gone.
            provider = std::make_shared<Shop::RequirementProvider>(
                record, tasks, tutorial, collection, wallet, bus, purchases, catalog, grandOpening,
                std::shared_ptr<Engine::IClock>(&clock, [](Engine::IClock*) {}), Di::Optional<Core::IServerSettings>(),
                Di::Optional<Framework::Core::IExceptionHandler>(exceptions));
            provider->Initialize();
        }
        return *provider;
    }
    // Sets a total by passing the difference: from 20, Energy(5) changes it by -15. It uses wallet
    // without calling Wallet() first, unlike Provider().
    void Energy(int amount) { wallet->ModifyEnergy(amount - wallet->EnergyBalance(), "Test", "None"); }

    std::shared_ptr<TestSupport::RecordStub<Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<Tutorial::TutorialState>> tutorial =
        std::make_shared<TestSupport::RecordStub<Tutorial::TutorialState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::CollectionState>> collection =
        std::make_shared<TestSupport::RecordStub<Data::CollectionState>>();
    std::shared_ptr<TestSupport::RecordStub<Shop::OfferSaveData>> offers =
        std::make_shared<TestSupport::RecordStub<Shop::OfferSaveData>>();
    std::shared_ptr<Purchases> purchases = std::make_shared<Purchases>();
    std::shared_ptr<GrandOpening> grandOpening = std::make_shared<GrandOpening>();
    std::shared_ptr<Exceptions> exceptions = std::make_shared<Exceptions>();
    std::shared_ptr<Rewards::ICollectionResolver> catalog = Collection();
    // Must stay below catalog and collection, which it takes when constructed. Assigning a new
    // catalog later leaves this on the old one, so a test that swaps the catalog has to rebuild it
    // too.
    std::shared_ptr<Shards> shards = std::make_shared<Shards>(catalog, collection);
    std::shared_ptr<Shop::RequirementProvider> provider;
    int slotRefreshes = 0;
};

}  // namespace ShopTest
