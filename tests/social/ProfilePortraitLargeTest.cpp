// The layered portrait's rules: the hat form of the hair, items that push other categories out
// and bring them back, items that hide others, body-specific clothes following the body, the
// shared skin colour, loads that land out of order, saving and the player-id presets.
#include "social/ProfilePortraitLarge.h"

#include <gtest/gtest.h>

#include "social/PortraitFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace AvatarTest;

bool Logged(const TestSupport::LogCapture& log, const std::string& text) {
    for (const auto& m : log.Messages())
        if (m.find(text) != std::string::npos) return true;
    return false;
}
using Pebblefen::Social::ProfilePortraitLarge;

// The colour map may be left out; the avatar then holds parts and no colours.
Pebblefen::Data::AvatarState Avatar(std::map<std::string, std::string> parts,
                                    std::map<std::string, std::string> colours = {}) {
    Pebblefen::Data::AvatarState a;
    a.AvatarPartSelections = std::move(parts);
    a.AvatarColorSelections = std::move(colours);
    return a;
}

// There is no hair_back and no hat_front here. The tests still expect hair_back_1 after a restore,
// so the portrait derives the back layer from the front one. The top's id ends in the body's id,
// which is what the body change rewrites.
const std::map<std::string, std::string> kBase = {{"body", "body_a"},
                                                  {"head", "head_1"},
                                                  {"hair_front", "hair_front_1"},
                                                  {"eyes", "eyes_1"},
                                                  {"clothes_top", "clothes_top_tee_body_a"},
                                                  {"glasses", "glasses_round"}};

TEST(ProfilePortraitLarge, AHatTurnsTheHairIntoItsHatFormUnlessItIgnoresHair) {
    struct Case {
        const char* hat;
        const char* front;
        const char* back;
    };
    // The empty id means no hat. The crown adds the "_hat" ending to both hair sprites, while the
    // cap is worn with the hair unchanged.
    const Case cases[] = {
        {"", "hair_front_1", "hair_back_1"},
        {"hat_front_crown", "hair_front_1_hat", "hair_back_1_hat"},
        {"hat_front_cap", "hair_front_1", "hair_back_1"},
    };
    for (const auto& c : cases) {
        Portrait p;
        auto parts = kBase;
        parts["hat_front"] = c.hat;
        p.portrait->RestoreFromSocialProfile(Avatar(parts));
        EXPECT_EQ(p.SpriteOf("hair_front"), c.front) << c.hat;
        EXPECT_EQ(p.SpriteOf("hair_back"), c.back) << c.hat;
        // The ending exists only in the sprite's name. If it got into the selection, taking the
        // hat off could not lead back to the plain hair by itself.
        EXPECT_EQ(p.Part("hair_back"), "hair_back_1") << "the selection keeps the part id";
        // Taking the hat off draws the hair without the ending.
        p.Wear("hat_front", "");
        EXPECT_EQ(p.SpriteOf("hair_front"), "hair_front_1") << c.hat;
        EXPECT_EQ(p.SpriteOf("hair_back"), "hair_back_1") << c.hat;
    }
}

TEST(ProfilePortraitLarge, AHairWithoutABackLayerClearsTheBackImage) {
    Portrait p;
    p.portrait->RestoreFromSocialProfile(Avatar(kBase));
    // Proves that hair_front_1 did draw a back layer, so the later check sees it being cleared and
    // not merely absent from the start.
    ASSERT_TRUE(p.Shown("hair_back"));
    p.Wear("hair_front", "hair_front_2");
    EXPECT_EQ(p.SpriteOf("hair_front"), "hair_front_2");
    EXPECT_FALSE(p.Shown("hair_back"));
    EXPECT_EQ(p.Part("hair_back"), "");
}

TEST(ProfilePortraitLarge, AnExcludingItemPushesTheHairOutAndBringsItBack) {
    Portrait p;
    p.portrait->RestoreFromSocialProfile(Avatar(kBase));
    // Worn first so that the remembered hair differs from hair_front_1, the fallback. Otherwise
    // the two ways of bringing hair back would give the same result.
    p.Wear("hair_front", "hair_front_2");
    p.Wear("hat_front", "hat_front_helmet");
    EXPECT_EQ(p.Part("hair_front"), "");
    EXPECT_FALSE(p.Shown("hair_front"));
    // The pushed-out part is remembered under its own category, not under that of the hat that
    // displaced it.
    EXPECT_EQ(p.portrait->PreviousPartSelections().at("hair_front"), "hair_front_2");
    p.Wear("hat_front", "");
    EXPECT_EQ(p.Part("hair_front"), "hair_front_2") << "the remembered hair";
    EXPECT_TRUE(p.Shown("hair_front"));
    EXPECT_EQ(p.SpriteOf("hair_front"), "hair_front_2");

    // Forgotten (the editor switched category): the first free hair instead.
    p.Wear("hat_front", "hat_front_helmet");
    // With the memory gone, hair_front_2 can no longer come back. Hair is still filled in, because
    // that category may not stay empty.
    p.portrait->ClearPreviousPartSelections();
    p.Wear("hat_front", "");
    EXPECT_EQ(p.Part("hair_front"), "hair_front_1");
}

TEST(ProfilePortraitLarge, ACategoryThatMayBeEmptyIsNeverRestored) {
    // Glasses may be empty: an item excluding them leaves them off when it goes.
    std::string design = kDesign;
    // 19 is the length of "Disabled: [glasses]", so exactly that rule is swapped and the helmet
    // now pushes the glasses out instead of hiding them. If the fixture's text changes, find gives
    // npos and replace throws, so the test fails instead of running on the old design.
    design.replace(design.find("Disabled: [glasses]"), 19, "Excludes: [hair_front, glasses]");
    Portrait p(design.c_str());
    p.portrait->RestoreFromSocialProfile(Avatar(kBase));
    p.Wear("hat_front", "hat_front_helmet");
    EXPECT_EQ(p.Part("glasses"), "");
    p.Wear("hat_front", "");
    EXPECT_EQ(p.Part("glasses"), "");
    // Hair comes back in the same step that leaves the glasses off, so the difference lies in the
    // category and not in the item that was removed.
    EXPECT_EQ(p.Part("hair_front"), "hair_front_1");
}

TEST(ProfilePortraitLarge, AHidingItemHidesTheGlassesAndKeepsThem) {
    Portrait p;
    p.portrait->RestoreFromSocialProfile(Avatar(kBase));
    ASSERT_TRUE(p.Shown("glasses"));
    p.Wear("hat_front", "hat_front_helmet");
    EXPECT_FALSE(p.Shown("glasses"));
    // Hiding differs from excluding: only the image goes and the selection stays, so nothing has
    // to be remembered to show the glasses again.
    EXPECT_EQ(p.Part("glasses"), "glasses_round");
    EXPECT_TRUE(p.portrait->IsDisabledByEquippedItem("glasses"));
    p.Wear("hat_front", "");
    EXPECT_TRUE(p.Shown("glasses"));
    EXPECT_EQ(p.Image("glasses").GetTransform().anchoredPosition, (Engine::Vec2{1, 2})) << "placed by its layout";
}

TEST(ProfilePortraitLarge, ANewBodyRetargetsTheClothesMadeForTheOldOne) {
    Portrait p;
    p.portrait->RestoreFromSocialProfile(Avatar(kBase));
    // These copies are handed in and edited in place. The checks below read both the caller's map
    // and the portrait's own selection, because the two must agree after the call.
    auto parts = p.portrait->GetPartSelections();
    auto colours = p.portrait->GetColorSelections();
    p.portrait->SetCustomization("body", "body_b", parts, &colours);
    EXPECT_EQ(parts["clothes_top"], "clothes_top_tee_body_b");
    EXPECT_EQ(p.Part("clothes_top"), "clothes_top_tee_body_b");
    EXPECT_EQ(p.SpriteOf("body"), "body_b");
}

TEST(ProfilePortraitLarge, ASkinColourIsSharedAndRepaintsTheMasks) {
    Portrait p;
    // The top gets its own colour so that the test can tell the cloth tint from the skin colour on
    // the same mask.
    p.portrait->RestoreFromSocialProfile(Avatar(kBase, {{"clothes_top", "#C8493C"}}));
    auto* mask = p.root->Find("clothes_top")->GetComponent<Pebblefen::Social::TintMask>();
    ASSERT_NE(mask, nullptr) << "the top has a mask and its category tints through it";
    ASSERT_TRUE(mask->MaskDrawn());
    auto parts = p.portrait->GetPartSelections();
    auto colours = p.portrait->GetColorSelections();
    // The maps come in the other order here than in SetCustomization: colours first, then parts.
    // Both are changed through the caller's variables.
    p.portrait->SetColor("body", "#6B4430", colours, parts);
    EXPECT_EQ(colours["head"], "#6B4430") << "every skin category";
    EXPECT_EQ(p.portrait->GetColorSelections()["head"], "#6B4430");
    Engine::Color skin;
    ASSERT_TRUE(Engine::TryParseHtmlColor("#6B4430", skin));
    EXPECT_EQ(p.portrait->GetSkinColor(), skin);
    EXPECT_EQ(mask->SkinColor(), skin) << "the top's mask keeps the new skin where it is unmarked";
    Engine::Color cloth;
    ASSERT_TRUE(Engine::TryParseHtmlColor("#C8493C", cloth));
    // The new skin must not leak into the marked area: the mask holds two colours, and only the
    // skin one changes.
    EXPECT_EQ(mask->TintColor(), cloth);
    EXPECT_EQ(p.Image("head").color, skin);
}

TEST(ProfilePortraitLarge, AnOlderLoadLandingLateDoesNotShowAnOldPart) {
    Portrait p;
    p.portrait->RestoreFromSocialProfile(Avatar(kBase));
    // Set only after the restore, so the base avatar is fully drawn and just the two eye loads
    // below are kept waiting.
    p.sprites->held = true;
    // Both sprites leave the cache, eyes_1 included since the restore has already used it. A
    // cached sprite would be there at once and no load would be pending.
    p.sprites->cached.erase("eyes_1");
    p.sprites->cached.erase("eyes_2");
    p.Wear("eyes", "eyes_1");
    p.Wear("eyes", "eyes_2");
    // The newer request lands first and the older one second. A portrait that drew whatever
    // arrived last would end on eyes_1, so a late load has to be checked against the current
    // selection.
    p.sprites->Release("eyes_2");
    p.sprites->Release("eyes_1");
    EXPECT_EQ(p.SpriteOf("eyes"), "eyes_2");
}

TEST(ProfilePortraitLarge, ATriedOnPartIsShownInItsColourAndSavedAsShown) {
    Portrait p;
    p.portrait->RestoreFromSocialProfile(Avatar(kBase));
    // A tried-on part goes through the same rules as a worn one: the crown also turns the hair
    // into its hat form.
    p.portrait->TryOn("hat_front", "hat_front_crown", "#C8493C");
    EXPECT_TRUE(p.Shown("hat_front"));
    EXPECT_EQ(p.SpriteOf("hat_front"), "hat_front_crown");
    Engine::Color red;
    ASSERT_TRUE(Engine::TryParseHtmlColor("#C8493C", red));
    EXPECT_EQ(p.Image("hat_front").color, red);
    EXPECT_EQ(p.SpriteOf("hair_front"), "hair_front_1_hat");
    // A colour alone keeps the worn part.
    p.portrait->TryOn("hat_front", "", "#3E6FB0");
    EXPECT_EQ(p.SpriteOf("hat_front"), "hat_front_crown");
    // What is shown includes the tried-on part with its latest colour, so #3E6FB0 has replaced the
    // #C8493C of the first call.
    const auto shown = p.portrait->ShownAvatar();
    EXPECT_EQ(shown.AvatarPartSelections.at("hat_front"), "hat_front_crown");
    EXPECT_EQ(shown.AvatarColorSelections.at("hat_front"), "#3E6FB0");
}

TEST(ProfilePortraitLarge, TheOwnPortraitRedrawsTheSavedAvatarEachTimeItShows) {
    Portrait p;
    p.AddPreset({{"body", "body_a"}, {"eyes", "eyes_1"}});
    auto player = std::make_shared<TestSupport::RecordStub<Pebblefen::Data::PlayerState>>();
    // Constructs the portrait again, this time with a player record to read the own avatar from.
    // This and ShowOwnAvatar have to be in place before Start, which draws for the first time.
    p.portrait->Construct(
        p.definitions, p.catalog, p.sprites, std::shared_ptr<Pebblefen::Ui::ICosmeticTintMask>(p.painter),
        std::shared_ptr<Engine::IRandomSource>(p.random), {}, {},
        std::shared_ptr<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>>(player), p.gameData);
    p.portrait->ShowOwnAvatar = true;
    p.portrait->Start();
    EXPECT_EQ(p.Part("eyes"), "eyes_1") << "no avatar saved: the preset";
    // A cosmetic worn elsewhere while the view was closed shows when it opens again.
    player->record.SocialProfile = Pebblefen::Data::SocialProfile{};
    // The optional profile is filled on the line before, since reaching through an empty optional
    // is undefined.
    player->record.SocialProfile->Avatar = Avatar({{"body", "body_b"}, {"eyes", "eyes_2"}});
    // Called by hand, as the engine would on reopening the view. The record was changed behind the
    // portrait's back, so only a fresh read can show eyes_2.
    p.portrait->OnEnable();
    EXPECT_EQ(p.Part("eyes"), "eyes_2");
    EXPECT_EQ(p.SpriteOf("body"), "body_b");
}

TEST(ProfilePortraitLarge, SavingCountsOnlyAChangedAvatar) {
    struct Case {
        const char* what;
        std::optional<Pebblefen::Data::AvatarState> saved;
        bool changed;
    };
    Portrait probe;
    probe.portrait->RestoreFromSocialProfile(Avatar(kBase, {{"body", "#F2D0B1"}}));
    // Built from the portrait's selections and not from kBase, because a restore adds entries such
    // as hair_back_1. Comparing with kBase would make the unchanged case look changed.
    const auto current = Avatar(probe.portrait->GetPartSelections(), probe.portrait->GetColorSelections());
    auto otherColour = current;
    otherColour.AvatarColorSelections["body"] = "#6B4430";
    auto fewerParts = current;
    fewerParts.AvatarPartSelections.erase("eyes");
    const Case cases[] = {
        {"no avatar yet", std::nullopt, true},
        {"the same avatar", current, false},
        {"another colour", otherColour, true},
        {"a part fewer", fewerParts, true},
        {"empty maps", Pebblefen::Data::AvatarState{}, true},
    };
    for (const auto& c : cases) {
        Pebblefen::Data::SocialProfile profile;
        profile.Avatar = c.saved;
        // The result says whether the stored avatar differed. Whatever it is, the profile must
        // hold the current avatar afterwards. A missing avatar and one with empty maps both count
        // as changed.
        EXPECT_EQ(probe.portrait->SaveToSocialProfile(&profile), c.changed) << c.what;
        ASSERT_TRUE(profile.Avatar) << c.what;
        EXPECT_EQ(*profile.Avatar, current) << c.what;
    }
    TestSupport::LogCapture log;
    EXPECT_FALSE(probe.portrait->SaveToSocialProfile(nullptr));
    EXPECT_TRUE(Logged(log, "SocialProfile is null, cannot save avatar state"));
}

TEST(ProfilePortraitLarge, APlayerIdSeedIsItsTwoHalfHash) {
    // The exact values are pinned because the seed picks a player's preset: another hash would
    // give existing ids a different look.
    EXPECT_EQ(ProfilePortraitLarge::TextSeed(""), 371857150);
    EXPECT_EQ(ProfilePortraitLarge::TextSeed("abc"), 1099313834);
    // An empty id is hashed as the text "PlayerName", so it gets that text's seed and not the one
    // of the empty string.
    EXPECT_EQ(ProfilePortraitLarge::PlayerIdSeed(""), ProfilePortraitLarge::TextSeed("PlayerName"));
}

TEST(ProfilePortraitLarge, TheSameIdShowsTheSamePresetAndTheDrawsGoOnFromTheFrame) {
    Portrait p;
    p.AddPreset({{"body", "body_a"}, {"hair_front", "hair_front_1"}});
    p.AddPreset({{"body", "body_b"}, {"hair_front", "hair_front_2"}});
    p.AddPreset({{"body", "body_a"}, {"hair_front", "hair_front_2"}, {"glasses", "glasses_round"}});
    std::map<std::string, int> seen;
    // Several ids, since two of them may well land on the same preset. The empty one must get a
    // preset like the rest.
    for (const char* id : {"uid-1", "uid-2", "uid-3", "uid-4", "uid-5", "uid-6", ""}) {
        p.portrait->LoadAvatar(id, std::nullopt);
        const auto first = p.portrait->GetPartSelections();
        // The generator goes on from the frame number, not from the player's seed.
        Engine::SeededRandom fromFrame(p.frame);
        // Drawing a preset seeds the shared generator from the player's id. Without the reseed
        // from the frame, every later draw would follow from which player was shown last. The wide
        // range makes a chance match very unlikely.
        EXPECT_EQ(p.random->Range(0, 1 << 30), fromFrame.Range(0, 1 << 30)) << id;
        p.portrait->LoadAvatar(id, Pebblefen::Data::AvatarState{});  // no parts: the preset again
        EXPECT_EQ(p.portrait->GetPartSelections(), first) << id;
        const auto* preset = p.portrait->GetPresetParts(id);
        ASSERT_NE(preset, nullptr);
        // Only the preset's own entries are compared, because the portrait may hold further
        // categories, such as the derived back hair.
        for (const auto& [k, v] : *preset) EXPECT_EQ(first.at(k), v) << id << " " << k;
        ++seen[first.at("hair_front") + first.at("body")];
    }
    // Asks for more than one look and not for all three, since seven ids need not reach every
    // preset.
    EXPECT_GT(seen.size(), 1u) << "ids pick different presets";
    // A record with parts is drawn as it is.
    p.portrait->LoadAvatar("uid-1", Avatar({{"body", "body_b"}, {"eyes", "eyes_2"}}));
    EXPECT_EQ(p.Part("eyes"), "eyes_2");
    // The record names no hair and none is filled in: a preset replaces a record without parts and
    // is never mixed into one that has some.
    EXPECT_EQ(p.Part("hair_front"), "");
}

TEST(ProfilePortraitLarge, WithoutPresetsTheAvatarIsEmptyAndTheGapLogged) {
    Portrait p;
    TestSupport::LogCapture log;
    p.portrait->LoadAvatar("uid-1", std::nullopt);
    EXPECT_TRUE(Logged(log, "no avatar presets"));
    EXPECT_EQ(p.Part("body"), "");
    EXPECT_FALSE(p.Shown("body"));
    // Callers get a null pointer when there are no presets and have to check it before reading
    // parts.
    EXPECT_EQ(p.portrait->GetPresetParts("uid-1"), nullptr);
}

TEST(ProfilePortraitLarge, RandomAvatarsUseFreePartsAndKeepTheNoneChances) {
    Portrait p;
    // The seeds are fixed, so the counts repeat from run to run. With 600 draws the standard
    // deviation is about 0.018 for a chance of 0.25 and 0.019 for 0.70, so the 0.06 tolerance is a
    // little over three of them.
    constexpr int kSeeds = 600;
    int noGlasses = 0, noHat = 0;
    for (int seed = 0; seed < kSeeds; ++seed) {
        p.portrait->RandomizeAvatar(seed);
        const auto parts = p.portrait->GetPartSelections();
        for (const auto& [category, part] : parts) {
            EXPECT_EQ(part.find("tintmask"), std::string::npos) << part;
            // The length test comes first because a part may be empty, and size() - 4 would then
            // wrap round and make substr throw.
            EXPECT_FALSE(part.size() > 4 && part.substr(part.size() - 4) == "_hat") << part;
            EXPECT_NE(part, "hat_front_crown") << "an entitled part";
        }
        const auto& top = parts.at("clothes_top");
        // A top fits if its id contains the chosen body, as clothes_top_tee_body_a does for
        // body_a, or if it is made for all bodies.
        EXPECT_TRUE(top.find(parts.at("body")) != std::string::npos || top.ends_with("_all")) << top;
        // The background has no part, only a colour, and that colour comes from two allowed ones.
        EXPECT_EQ(parts.at("background"), "");
        const auto colour = p.portrait->GetColorSelections().at("background");
        EXPECT_TRUE(colour == "#A0C8E0" || colour == "#F0D890") << colour;
        noGlasses += parts.at("glasses").empty();
        noHat += parts.at("hat_front").empty();
    }
    // NoneProbability 0.25 for the glasses; none set for hats: empty seven times in ten.
    EXPECT_NEAR(noGlasses / double(kSeeds), 0.25, 0.06);
    EXPECT_NEAR(noHat / double(kSeeds), 0.70, 0.06);
    // The same seed gives the same avatar.
    p.portrait->RandomizeAvatar(42);
    // The loop above has left the generator in some other state, so equal results show that the
    // seed alone decides the avatar.
    const auto once = p.portrait->GetPartSelections();
    p.portrait->RandomizeAvatar(42);
    EXPECT_EQ(p.portrait->GetPartSelections(), once);
}

}  // namespace
