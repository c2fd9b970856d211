// The asset offer catalog serves the loaded offers in order with their images, and the saved
// offer record keeps every field across a write and a read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "shop/AssetOfferCatalog.h"
#include "shop/OfferSaveData.h"

namespace Pebblefen {
namespace {

TEST(AssetOfferCatalog, ServesTheShippedOffersInOrderWithTheirImages) {
    Data::FolderDataFileSource files(PF_CONTENT_DIR);
    Data::NoAssetVariants variants;
    Data::AchievementSet achievements = Data::LoadAchievementSet(files);
    auto loader = std::make_shared<Data::DataLoader>(files, variants, achievements);
    Shop::AssetOfferCatalog catalog(loader);
    catalog.RefreshNow();
    const auto& offers = loader->OfferCatalog().Offers;
    ASSERT_EQ(catalog.AllOffers().size(), offers.size());
    ASSERT_GE(offers.size(), 5u);
    // Addresses are compared, not contents: the catalog hands out the loader's own offers, so its
    // pointers are good only while the loader's list stays in place.
    for (std::size_t i = 0; i < offers.size(); ++i) EXPECT_EQ(catalog.AllOffers()[i], &offers[i]) << i;
    const Data::OfferData& home = offers.front();
    // Images are looked up by the offer's URL text, and the answer must be the sprite named in the
    // same offer.
    EXPECT_EQ(catalog.ImageFor(home.BackgroundImageUrl), home.BackgroundImage);
    EXPECT_EQ(catalog.ImageFor(home.IconImageUrl), home.IconImage);
    EXPECT_EQ(catalog.ImageFor(home.FeaturedImage), "") << "a home-screen offer has no featured art";
    const auto store = std::find_if(offers.begin(), offers.end(), [](const auto& o) { return o.IsStoreOffer; });
    // Stops the test before `store` is dereferenced if the content has no store offer.
    ASSERT_NE(store, offers.end());
    EXPECT_EQ(catalog.ImageFor(store->FeaturedBackground), store->FeaturedBackgroundSprite);
    // ImageFor can answer with an empty string, as seen above, so without this line the check
    // before it could pass with both sides empty.
    EXPECT_FALSE(store->FeaturedBackgroundSprite.empty());
    catalog.RefreshNow();
    EXPECT_EQ(catalog.AllOffers().size(), offers.size()) << "a refresh rebuilds, it does not add";
}

TEST(OfferSaveData, ANewRecordIsEmpty) {
    Shop::OfferSaveData record;
    EXPECT_TRUE(record.PurchasedOfferIds.empty());
    EXPECT_TRUE(record.ActiveOfferIds.empty());
    // The rolling offer's id and the forced list are optional: absent is a state of its own, and
    // an absent forced list is not the same as an empty one.
    EXPECT_FALSE(record.RollingOfferActiveId.has_value());
    EXPECT_EQ(record.RollingOfferUnlockIndex, 0);
    EXPECT_FALSE(record.ForcedOfferIds.has_value());
}

TEST(OfferSaveData, KeepsEveryFieldAcrossAWriteAndARead) {
    using Time = Shop::OfferSaveData::Time;
    // The fields are given values a new record does not have, so one that WriteFields or
    // ReadFields left out would come back as its default and break the equality. A field added to
    // the record needs a value here to be covered.
    Shop::OfferSaveData record;
    record.PurchasedOfferIds = {"StarterBundleOffer"};
    record.PurchasedOfferCounts = {{"StarterBundleOffer", 2}, {"IslandRollingStep1", 1}};
    record.OfferEndDate = Time(std::chrono::milliseconds(1'800'000'000'000));
    // The keys have gaps between them, so they must be saved as they are; storing the ids as a
    // plain list would lose 1000 and 2001.
    record.ActiveOfferIds = {{0, "StarterBundleOffer"}, {1000, "HarvestChoiceOffer"}, {2001, "MissingPieceOffer"}};
    record.ShownOfferIds = {{"StarterBundleOffer", Time(std::chrono::milliseconds(1'800'000'100'000))}};
    record.ForcedOfferIds = std::vector<std::string>{"EnergyRescueOffer"};
    record.RollingOfferActiveId = "IslandRollingOffer";
    record.RollingOfferUnlockIndex = 2;
    record.RollingOfferStartDate = Time(std::chrono::milliseconds(1'800'000'200'000));
    record.RollingOfferUnlockAnimationShown = {0, 1};
    record.GuaranteedShardCandidates = {{"MissingPieceFiveStar", {"Harbour_8", "Sunrise_4"}}};
    nlohmann::json json = nlohmann::json::object();
    record.WriteFields(json);
    Shop::OfferSaveData back;
    back.ReadFields(json);
    EXPECT_EQ(back, record);

    Shop::OfferSaveData older;
    nlohmann::json without = json;
    // The key is removed altogether, not set to null, and it is read into a fresh record, so no
    // earlier value can hide a wrong default.
    without.erase("ForcedOfferIds");
    older.ReadFields(without);
    EXPECT_FALSE(older.ForcedOfferIds.has_value()) << "a file from before the debug list keeps it absent";
}

}  // namespace
}  // namespace Pebblefen
