// The support command that grants an offer finds its items by one lookup order: the offer
// catalog by pack id, then the entries of the choice, guaranteed-shard and rolling offers by
// identifier; the first match wins.
#include <gtest/gtest.h>

#include "data/offers/OfferData.h"
#include "data/offers/OfferFamilyData.h"
#include "shop/GrantOfferRemoteCommand.h"

namespace {

using namespace Pebblefen;

// The three entry types have the same two fields, so one builder serves them. The gem amount
// doubles as a mark that tells which entry a lookup found.
template <class Entry>
Entry EntryWith(const std::string& id, int gems) {
    Entry e;
    e.Identifier = id;
    e.CurrencyItems = {{.CurrencyType = "Gems", .Value = gems}};
    return e;
}

// Each catalog shares one id with the next: "Shared" is worth 1 as an offer and 2 as a choice,
// "ChoiceA" 3 and then 4, "ShardA" 5 and then 6. No amount is used twice, so the number alone
// names the catalog that answered.
struct Catalogs {
    Data::OfferCatalog offers;
    Data::ChoiceOfferCatalog choices;
    Data::GuaranteedShardOfferCatalog shards;
    Data::RollingOfferCatalog rolling;

    Catalogs() {
        Data::OfferData pack;
        pack.PackId = "Shared";
        pack.CurrencyItems = {{.CurrencyType = "Gems", .Value = 1}};
        offers.Offers.push_back(pack);
        Data::ChoiceOfferData choice;
        choice.Entries = {EntryWith<Data::ChoiceOfferEntryData>("Shared", 2),
                          EntryWith<Data::ChoiceOfferEntryData>("ChoiceA", 3)};
        choices.Offers.push_back(choice);
        Data::GuaranteedShardOfferData shard;
        shard.Entries = {EntryWith<Data::GuaranteedShardOfferEntryData>("ChoiceA", 4),
                         EntryWith<Data::GuaranteedShardOfferEntryData>("ShardA", 5)};
        shards.Offers.push_back(shard);
        Data::RollingOfferData roll;
        roll.Entries = {EntryWith<Data::RollingOfferEntryData>("ShardA", 6),
                        EntryWith<Data::RollingOfferEntryData>("RollA", 7)};
        rolling.Offers.push_back(roll);
    }
    // A null result becomes -1, an amount no entry has. at(0) throws if a found list is empty, so
    // that cannot pass for an amount.
    int Gems(const std::string& id) const {
        const auto* items = Shop::FindOfferItems(offers, choices, shards, rolling, id);
        return items ? items->at(0).Value : -1;
    }
};

TEST(GrantOfferLookup, TheFirstCatalogInOrderWins) {
    const Catalogs c;
    struct Case {
        const char* id;
        int gems;  // -1: nothing found
    };
    // Swapping two neighbouring catalogs in the order changes a result: with rolling offers ahead
    // of shards, "ShardA" would give 6 instead of 5.
    for (const Case& k : {Case{"Shared", 1}, Case{"ChoiceA", 3}, Case{"ShardA", 5}, Case{"RollA", 7},
                          Case{"Unknown", -1}, Case{"", -1}})
        EXPECT_EQ(c.Gems(k.id), k.gems) << k.id;
}

}  // namespace
