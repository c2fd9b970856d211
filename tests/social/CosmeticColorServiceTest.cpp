// The colours offered for an avatar part: palettes come with their item, colour variants of an
// item and extra palette sets only once owned; new colours against the last look at the item.
#include "social/CosmeticColorService.h"

#include <gtest/gtest.h>

#include "social/AvatarFixture.h"

namespace {

using namespace AvatarTest;
using Pebblefen::Social::CosmeticColorService;
using Colors = std::vector<std::string>;
using Set = std::set<std::string>;

// The crown is gated and has a colour variant of its own, ruby. The silk top overrides its
// category's Cloth with Gold. Lilac extends Cloth but names clothes_top as its category, while
// hats use Cloth too, which lets the tests tell matching by palette from matching by category.
const char* const kColours = R"(
Entitlements: [hat_front_crown]
Palettes:
  Cloth: ["#111111", "#222222"]
  Gold: ["#AAAA00"]
  Bg: ["#000001", "#000002"]
Cosmetics:
  clothes_top:
    Prefix: clothes_top
    TintPalette: Cloth
    Items:
      clothes_top_silk: {TintPalette: Gold}
  hat_front:
    Prefix: hat_front
    TintPalette: Cloth
  background:
    Prefix: bg
    AllowNone: true
    TintPalette: Bg
ItemVariants:
  hat_front_crown_ruby: {Target: hat_front_crown, Colors: ["#FF0000"]}
PaletteVariants:
  cloth_lilac: {Target: Cloth, Category: clothes_top, Colors: ["#B79AD6"]}
)";

// The definitions are filled in the constructor body, after the service has been built from the
// loader. A service that copied them in its own constructor would see an empty design.
struct Fixture {
    Fixture() { definitions->avatar = ReadDefinitions(kColours); }
    // The offset counts from the clock's time at the call, not from the start of the test, and a
    // second call for the same key replaces the first time. The floor brings the clock's time to
    // the milliseconds the record keeps.
    void Own(const std::string& key, int secondsAfter = 0) {
        player->record.UnlockedCustomizations[key] =
            std::chrono::floor<std::chrono::milliseconds>(clock->now + std::chrono::seconds(secondsAfter));
    }
    // Writes the look straight into the record, so a test can place it before or after an unlock
    // without moving the clock or calling MarkViewed.
    void View(const std::string& key, int secondsAfter) {
        player->record.ViewedCustomizations[key] =
            std::chrono::floor<std::chrono::milliseconds>(clock->now + std::chrono::seconds(secondsAfter));
    }
    std::shared_ptr<Definitions> definitions = std::make_shared<Definitions>();
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Data::PlayerState>>();
    std::shared_ptr<StillClock> clock = std::make_shared<StillClock>();
    // Must stay the last member: members are initialized in order of declaration, and this one
    // takes the three pointers above.
    CosmeticColorService service{definitions, player, clock};
};

// The three lists are compared as vectors, so their order counts. The full list does not depend on
// what is owned: the crown gives cloth, lilac, ruby in each of its three cases.
struct ColourCase {
    const char* name;
    const char* category;
    const char* part;
    std::vector<const char*> owned;
    Colors available, locked, all;
};

TEST(CosmeticColorService, OffersOwnedColoursAndLocksTheRest) {
    const Colors cloth{"#111111", "#222222"}, lilac{"#B79AD6"}, ruby{"#FF0000"};
    // Takes the first list by value, so the named lists stay unchanged and can be reused in later
    // cases.
    const auto join = [](Colors a, const Colors& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // With only the ruby variant owned, the crown offers #FF0000 and locks cloth and lilac; with
    // only the crown owned, it offers cloth and locks ruby and lilac. Lilac appears among the hat
    // colours because hats use its target palette, Cloth.
    const std::vector<ColourCase> cases = {
        {"a top without variants offers its palette",
         "clothes_top",
         "clothes_top_1",
         {},
         cloth,
         lilac,
         join(cloth, lilac)},
        {"an owned palette variant joins the palette",
         "clothes_top",
         "clothes_top_1",
         {"cloth_lilac"},
         join(cloth, lilac),
         {},
         join(cloth, lilac)},
        {"an item's own palette replaces the category's",
         "clothes_top",
         "clothes_top_silk",
         {},
         {"#AAAA00"},
         {},
         {"#AAAA00"}},
        {"an owned colour variant without its item offers the variant only",
         "hat_front",
         "hat_front_crown",
         {"hat_front_crown_ruby"},
         ruby,
         join(cloth, lilac),
         join(join(cloth, lilac), ruby)},
        {"an owned item with variants offers its palette",
         "hat_front",
         "hat_front_crown",
         {"hat_front_crown"},
         cloth,
         join(ruby, lilac),
         join(join(cloth, lilac), ruby)},
        {"nothing owned of an item with variants offers nothing",
         "hat_front",
         "hat_front_crown",
         {},
         {},
         join(join(cloth, ruby), lilac),
         join(join(cloth, lilac), ruby)},
        {"the background offers its palette without a part",
         "background",
         "",
         {},
         {"#000001", "#000002"},
         {},
         {"#000001", "#000002"}},
        {"another category without a part offers nothing", "hat_front", "", {}, {}, {}, join(cloth, lilac)},
        {"an unknown category offers nothing", "wings", "wings_1", {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        // A new fixture for each case keeps the unlocks of one from counting in the next.
        Fixture f;
        for (const char* key : c.owned) f.Own(key);
        EXPECT_EQ(f.service.GetAvailableColors(c.category, c.part), c.available) << c.name;
        EXPECT_EQ(f.service.GetLockedColors(c.category, c.part), c.locked) << c.name;
        EXPECT_EQ(f.service.GetAllColors(c.category, c.part), c.all) << c.name;
    }
}

// The numbers are seconds after the clock's start. An unlock at 10 is new against a look at 5 but
// not against one at 20. In the last case the crown's unlock at 1 precedes the look at 5 and the
// ruby's at 10 follows it, so only #FF0000 is new. The ruby is judged by the look at the crown,
// having none of its own.
TEST(CosmeticColorService, ColoursAreNewOnlyAgainstALookBeforeTheirUnlock) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> owned, viewed;
        Set fresh;
    };
    const std::vector<Case> cases = {
        {"an item never looked at has no new colours", {{"hat_front_crown", 10}}, {}, {}},
        {"an item unlocked after the last look is new",
         {{"hat_front_crown", 10}},
         {{"hat_front_crown", 5}},
         {"#111111", "#222222"}},
        {"looked at since", {{"hat_front_crown", 10}}, {{"hat_front_crown", 20}}, {}},
        {"a variant unlocked after the look is new",
         {{"hat_front_crown", 1}, {"hat_front_crown_ruby", 10}},
         {{"hat_front_crown", 5}},
         {"#FF0000"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        for (auto [key, at] : c.owned) f.Own(key, at);
        for (auto [key, at] : c.viewed) f.View(key, at);
        EXPECT_EQ(f.service.GetNewColors("hat_front", "hat_front_crown"), c.fresh) << c.name;
    }
}

// Unlike an item's colours, a palette variant needs no earlier look to count as new: being owned
// is enough until it is viewed itself.
TEST(CosmeticColorService, APaletteVariantIsNewUntilLookedAtOnTheGameClock) {
    Fixture f;
    EXPECT_FALSE(f.service.HasNewPaletteVariant("clothes_top"));
    f.Own("cloth_lilac", 10);
    EXPECT_TRUE(f.service.HasNewPaletteVariant("clothes_top")) << "owned and never looked at";
    EXPECT_EQ(f.service.GetNewPaletteVariantColors("clothes_top", "clothes_top_1"), Set{"#B79AD6"});
    EXPECT_TRUE(f.service.GetNewPaletteVariantColors("clothes_top", "clothes_top_silk").empty())
        << "the silk top wears another palette";
    EXPECT_FALSE(f.service.HasNewPaletteVariant("hat_front")) << "shown in the tops' editor only";

    // A look is stamped on the same clock the unlock was: after it, nothing is new.
    f.clock->now += std::chrono::seconds(11);
    // The clock now stands at 11 s, past the unlock at 10 s. Had it not been moved, the look would
    // be stamped before the unlock and the variant would still count as new.
    f.service.MarkViewed("cloth_lilac");
    EXPECT_EQ(f.player->requests, 1);
    EXPECT_FALSE(f.service.HasNewPaletteVariant("clothes_top"));
    EXPECT_TRUE(f.service.GetNewPaletteVariantColors("clothes_top", "clothes_top_1").empty());
    // A second unlock later (won again) is new again.
    f.Own("cloth_lilac", 30);
    // The clock still stands at 11 s, so this unlock falls at 11 + 30 = 41 s, later than the look
    // at 11 s.
    EXPECT_TRUE(f.service.HasNewPaletteVariant("clothes_top"));
}

}  // namespace
