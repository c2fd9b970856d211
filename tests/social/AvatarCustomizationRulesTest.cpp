// What the avatar editor lists and marks as new, over a small design: the crown and the gold
// cap are won before they can be worn (the gold cap also through its gold colour variant), the
// plain cap is free; tops are filtered by the body.
#include <gtest/gtest.h>

#include "social/AvatarCustomizationRules.h"
#include "social/AvatarFixture.h"

namespace {

using Pebblefen::Social::AvatarCustomizationRules;
using Swatch = AvatarCustomizationRules::Swatch;
using Times = AvatarCustomizationRules::Times;

constexpr const char* kDesign = R"(
Entitlements: [hat_front_crown, hat_front_capgold]
Palettes:
  Cloth: ["#111111", "#222222"]
Cosmetics:
  clothes_top: {Prefix: clothes_top, TintPalette: Cloth, Filters: [body]}
  hat_front: {Prefix: hat_front, AllowNone: true, TintPalette: Cloth}
ItemVariants:
  hat_front_capgold_shiny: {Target: hat_front_capgold, Colors: ["#FFD700"]}
PaletteVariants:
  cloth_lilac: {Target: Cloth, Category: clothes_top, Colors: ["#B79AD6"]}
)";

Pebblefen::Framework::Data::SaveTime At(int minutes) {
    return Pebblefen::Framework::Data::SaveTime(std::chrono::minutes(minutes));
}

// Legend: the part; what was won and when (minutes); what was looked at and when; then owned,
// the item mark and the new-colours mark.
struct NewnessCase {
    const char* part;
    Times unlocked;
    Times viewed;
    bool owned, newItem, newPalette;
};

class Newness : public testing::TestWithParam<NewnessCase> {};

TEST_P(Newness, OwnershipAndMarksFollowThePrefixAndItsVariants) {
    const auto& c = GetParam();
    const auto data = AvatarTest::ReadDefinitions(kDesign);
    const AvatarCustomizationRules rules(data, c.unlocked, c.viewed);
    EXPECT_EQ(rules.IsEntitled(c.part), c.owned);
    EXPECT_EQ(rules.IsNewItem(c.part), c.newItem);
    EXPECT_EQ(rules.IsNewPaletteItem(c.part), c.newPalette);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Newness,
    testing::Values(
        // A free part: always owned, never new, whatever the records say.
        NewnessCase{"hat_front_cap", {}, {}, true, false, false},
        // A gated part not won is not listed; "crowns" is not the crown's prefix.
        NewnessCase{"hat_front_crown", {}, {}, false, true, false},
        NewnessCase{"hat_front_crowns", {}, {}, true, false, false},
        // Won, never looked at: the item mark only.
        NewnessCase{"hat_front_crown", {{"hat_front_crown", At(10)}}, {}, true, true, false},
        NewnessCase{"hat_front_crown_2", {{"hat_front_crown", At(10)}}, {}, true, true, false},
        // Looked at after it was won: no mark.
        NewnessCase{
            "hat_front_crown", {{"hat_front_crown", At(10)}}, {{"hat_front_crown", At(20)}}, true, false, false},
        // Won again after the last look: new colours.
        NewnessCase{"hat_front_crown", {{"hat_front_crown", At(30)}}, {{"hat_front_crown", At(20)}}, true, false, true},
        // Owned through its colour variant alone; a variant won after the look brings new colours.
        NewnessCase{"hat_front_capgold", {{"hat_front_capgold_shiny", At(10)}}, {}, true, true, false},
        NewnessCase{"hat_front_capgold",
                    {{"hat_front_capgold", At(5)}, {"hat_front_capgold_shiny", At(30)}},
                    {{"hat_front_capgold", At(20)}},
                    true,
                    false,
                    true},
        NewnessCase{"hat_front_capgold",
                    {{"hat_front_capgold", At(5)}, {"hat_front_capgold_shiny", At(10)}},
                    {{"hat_front_capgold", At(20)}},
                    true,
                    false,
                    false}));

TEST(AvatarListing, AFilteredCategoryListsTheBodysPartsAndThoseForEveryBody) {
    const auto data = AvatarTest::ReadDefinitions(kDesign);
    const Times none;
    const AvatarCustomizationRules rules(data, none, none);
    const std::vector<std::string> parts = {"clothes_top_tee_body_a", "clothes_top_tee_body_b",
                                            "clothes_top_scarf_all"};
    const auto* tops = data.Cosmetics.Find("clothes_top");
    EXPECT_EQ(rules.ListedParts(tops, parts, {{"body", "body_a"}}),
              (std::vector<std::string>{"clothes_top_tee_body_a", "clothes_top_scarf_all"}));
    // No body worn counts as the empty text, which every id contains.
    EXPECT_EQ(rules.ListedParts(tops, parts, {}), parts);
    EXPECT_EQ(AvatarCustomizationRules::WithoutVariants(
                  {"hair_front_1", "hair_front_1_hat", "clothes_top_tee_body_a_tintmask", "hat_front_cap"}),
              (std::vector<std::string>{"hair_front_1", "hat_front_cap"}));
}

// Legend: the options, the new colours among them, the locked colours; the palette laid out.
struct PaletteCase {
    std::vector<std::string> options, fresh, locked;
    std::vector<Swatch> shown;
};

class PaletteOrder : public testing::TestWithParam<PaletteCase> {};

TEST_P(PaletteOrder, NewColoursComeLastAndLockedOnesAfterThem) {
    const auto& c = GetParam();
    EXPECT_EQ(AvatarCustomizationRules::OrderPalette(c.options, c.fresh, c.locked), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, PaletteOrder,
                         testing::Values(PaletteCase{{"#1", "#2", "#3"}, {}, {}, {{"#1"}, {"#2"}, {"#3"}}},
                                         PaletteCase{{"#1", "#N", "#2", "#M"},
                                                     {"#M", "#N"},
                                                     {"#L"},
                                                     {{"#1"}, {"#2"}, {"#N", true}, {"#M", true}, {"#L", false, true}}},
                                         PaletteCase{
                                             {}, {}, {"#L1", "#L2"}, {{"#L1", false, true}, {"#L2", false, true}}}));

TEST(AvatarViewing, AChoiceMarksThePrefixItsOwnedVariantsAndTheCategorysNewPaletteVariants) {
    const auto data = AvatarTest::ReadDefinitions(kDesign);
    const Times unlocked = {{"hat_front_capgold", At(1)}, {"hat_front_capgold_shiny", At(2)}, {"cloth_lilac", At(3)}};
    const Times viewed;
    const AvatarCustomizationRules rules(data, unlocked, viewed);
    EXPECT_EQ(rules.KeysSeenBy("hat_front", "hat_front_capgold", true, false),
              (std::vector<std::string>{"hat_front_capgold", "hat_front_capgold_shiny"}));
    // A choice of a free part marks nothing; the list opening on it still marks the new
    // palette variants of its category.
    EXPECT_TRUE(rules.KeysSeenBy("clothes_top", "clothes_top_tee_body_a", true, true).empty());
    EXPECT_EQ(rules.KeysSeenBy("clothes_top", "clothes_top_tee_body_a", false, true),
              (std::vector<std::string>{"cloth_lilac"}));
    EXPECT_TRUE(rules.KeysSeenBy("hat_front", "hat_front_cap", false, true).empty()) << "no palette variant of hats";
}

}  // namespace
