// The cosmetic icon: layers named from the secondary prefixes, the tint-mask choice, stacking by
// where each layer sits on the avatar, the fallbacks to the front layer alone, stale answers,
// mirroring and re-tinting.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ServiceTestSupport.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/CosmeticIconView.h"

using namespace Pebblefen;
using AssetTest::AtlasOf;
using AssetTest::ManualLoads;
using AssetTest::RecordingAnalytics;
using Ui::CosmeticIconView;

namespace {

// Records what it was asked to paint and answers with a picture of its own.
class RecordingTintMask final : public Ui::ICosmeticTintMask {
public:
    struct Call {
        std::string Sprite, Mask;
        Engine::Color Tint;
    };
    std::vector<Call> calls;
    // The painted copy keeps the sprite's texture, rectangle, pivot and pixels per unit, so
    // placement stays as it was, and only its name "painted" tells a test that an image went
    // through the mask painter. The call is recorded first, with an empty string standing for a
    // missing sprite or mask; the last colour is ignored.
    std::shared_ptr<Engine::Sprite> Tinted(const std::shared_ptr<Engine::Sprite>& sprite,
                                           const std::shared_ptr<Engine::Sprite>& mask, Engine::Color tint,
                                           Engine::Color) override {
        calls.push_back({sprite ? sprite->Name() : "", mask ? mask->Name() : "", tint});
        auto painted = Engine::Sprite::Create(sprite->GetTexture(), sprite->TextureRect(), sprite->Pivot(),
                                              sprite->PixelsPerUnit(), {}, "painted");
        return painted;
    }
};

const Engine::Color Red{1, 0, 0, 1};
const Engine::Color Blue{0, 0, 1, 1};

// The view sits on the "Layers" area below the icon, while the front image sits on the icon
// itself. So hiding the area leaves the front image free to show, and the tests check the two
// separately. The initializer of front uses icon, so icon must stay declared before it.
class CosmeticIconViewTest : public ::testing::Test {
protected:
    ServiceTest::LogCapture log;
    std::shared_ptr<ManualLoads> loads = std::make_shared<ManualLoads>();
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Data::CustomizationLayerData> layers = std::make_shared<Data::CustomizationLayerData>();
    std::shared_ptr<RecordingTintMask> painter = std::make_shared<RecordingTintMask>();
    std::unique_ptr<Ui::AtlasAssetLoader> atlases;
    std::shared_ptr<Engine::GameObject> icon = Engine::GameObject::Create("Icon");
    Engine::Image* front = &icon->AddComponent<Engine::Image>();
    CosmeticIconView* view = nullptr;
    std::vector<Engine::Image*> layerImages;
    Data::CosmeticCategory hair;

    // The frames differ on purpose: hairside_1 has no mask, coatback_3 has a sprite but no
    // transform entry, and no frame exists for the prefix "hairmissing". Adding any of these would
    // take away the case a test below relies on.
    void SetUp() override {
        // Hair: the main part, a back part (placed above it) and a side part (to its right); the
        // main part and the back part have masks.
        const std::vector<std::string> frames{"hair_1",     "hair_1_tintmask", "hairback_1",     "hairback_1_tintmask",
                                              "hairside_1", "hat_2",           "hat_2_tintmask", "coat_3",
                                              "coatback_3"};
        for (const auto& name : frames) layers->AtlasMapping.Insert(name, "Atlas/Avatar");
        layers->TransformMapping.Insert("hair_1", Data::TransformData{{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}});
        // A shift of 0.1 here counts as 10 pixels in the stacking test, and the 0.08 of the side
        // part as 8, so one unit is 100 pixels.
        layers->TransformMapping.Insert("hairback_1", Data::TransformData{{0, 0.1f, 0}, {0, 0, 0, 1}, {1, 1, 1}});
        layers->TransformMapping.Insert("hairside_1", Data::TransformData{{0.08f, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}});
        layers->TransformMapping.Insert("coat_3", Data::TransformData{{0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}});
        loads->Provide("Atlas/Avatar", AtlasOf("Atlas/Avatar", frames));
        // This sprite lives in an atlas of its own, so the stale-answer test can complete its load
        // separately from that of the hair.
        layers->AtlasMapping.Insert("cap_4", "Atlas/Hats");
        loads->Provide("Atlas/Hats", AtlasOf("Atlas/Hats", {"cap_4"}));
        // Loads finish inside the call that starts them, so a test can check the result right
        // after Show. The stale-answer test turns this off before its first request.
        loads->completeAtOnce = true;
        atlases = std::make_unique<Ui::AtlasAssetLoader>(Di::Optional<Data::CustomizationLayerData>(layers),
                                                         Di::Optional<Data::AtlasMappingData>(),
                                                         std::make_shared<RecordingAnalytics>(), loads, clock);
        auto area = Engine::GameObject::Create("Layers");
        area->SetParent(icon.get());
        area->GetTransform().isRect = true;
        area->GetTransform().sizeDelta = {100, 100};
        // Exactly two layer images: enough for a main part and one secondary part, and one too few
        // for the three layers of the too-many-layers test.
        for (int i = 0; i < 2; ++i) {
            auto child = Engine::GameObject::Create("Layer" + std::to_string(i));
            child->SetParent(area.get());
            layerImages.push_back(&child->AddComponent<Engine::Image>());
        }
        view = &area->AddComponent<CosmeticIconView>();
        view->SetTintMaskMaterial(painter);
        hair.Name = "Hair";
        hair.Prefix = "hair";
        hair.SecondaryPrefixes = std::vector<std::string>{"hairmissing", "hairback"};
        hair.TintMask = true;
        hair.IconScale = 0.8f;
    }

    // The names come back to front, so the sprite that was asked for is the last entry and its
    // secondary parts come before it.
    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        for (const auto& layer : view->Layers()) names.push_back(layer.SpriteName);
        return names;
    }
    bool AreaShown() const { return view->Owner()->ActiveSelf(); }
};

// A secondary layer's name is the sprite name with the category prefix swapped for the secondary
// one: "hair_1" without "hair" leaves "_1", and "hairback" in front of it gives "hairback_1". When
// the name does not begin with the prefix, or the prefix is empty, there is nothing to swap and
// the sprite stands alone.
TEST_F(CosmeticIconViewTest, LayersComeFromSecondaryPrefixesWithSpritesAndTheNameIsTheFront) {
    struct Case {
        const char* name;
        std::vector<std::string> secondary;
        std::string prefix;
        std::string sprite;
        std::vector<std::string> layers;
    };
    // In the first case "hairmissing_1" is in no atlas and is dropped without disturbing the
    // others. The second case lists the side part before the back part, so any sorting by name
    // would show up as a wrong order.
    const std::vector<Case> cases{
        {"one of two prefixes has a sprite", {"hairmissing", "hairback"}, "hair", "hair_1", {"hairback_1", "hair_1"}},
        {"prefixes keep their order",
         {"hairside", "hairback"},
         "hair",
         "hair_1",
         {"hairside_1", "hairback_1", "hair_1"}},
        {"no secondary prefixes", {}, "hair", "hair_1", {"hair_1"}},
        {"the name lacks the prefix", {"hairback"}, "cap", "hair_1", {"hair_1"}},
        {"an empty prefix matches nothing", {"hairback"}, "", "hair_1", {"hair_1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a copy, so the fixture's category is the same for the next one.
        auto category = hair;
        category.Prefix = c.prefix;
        category.SecondaryPrefixes = c.secondary;
        view->Show(c.sprite, &category, Engine::Color::White(), false, atlases.get());
        EXPECT_EQ(LayerNames(), c.layers);
    }
}

// Two conditions must hold together: the category asks for tinting and a sprite named with
// "_tintmask" at its end exists. The cases take away one of them at a time, and the last one
// passes no category at all, which counts as not asking.
TEST_F(CosmeticIconViewTest, TintMaskOnlyWhenTheCategoryAsksAndTheMaskExists) {
    struct Case {
        const char* name;
        bool categoryGiven;
        bool categoryTintMask;
        std::string sprite;
        bool uses;
    };
    const std::vector<Case> cases{
        {"mask and category tint", true, true, "hat_2", true},
        {"mask but the category does not tint", true, false, "hat_2", false},
        {"no mask sprite", true, true, "coat_3", false},
        {"no category", false, true, "hat_2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        painter->calls.clear();
        auto category = hair;
        category.Prefix = "hat";
        // Without secondary prefixes there is one layer, so the front image is used and the "hat"
        // prefix does not matter even for the coat sprite.
        category.SecondaryPrefixes.reset();
        category.TintMask = c.categoryTintMask;
        view->Show(c.sprite, c.categoryGiven ? &category : nullptr, Red, false, atlases.get());
        // This has to stop the test on failure, because the next line reads the first layer.
        ASSERT_EQ(view->Layers().size(), 1u);
        EXPECT_EQ(view->Layers()[0].UseTintMask, c.uses);
        EXPECT_EQ(front->Enabled(), true);
        if (c.uses) {
            ASSERT_EQ(painter->calls.size(), 1u);
            EXPECT_EQ(painter->calls[0].Mask, c.sprite + "_tintmask");
            EXPECT_EQ(painter->calls[0].Tint, Red);
            // The tint is already in the painted sprite. A red image colour on top would tint it a
            // second time, so the image stays white.
            EXPECT_EQ(front->color, Engine::Color::White());
        } else {
            EXPECT_TRUE(painter->calls.empty());
            EXPECT_EQ(front->color, Red);  // coloured as a whole
            EXPECT_EQ(front->OverrideSprite()->Name(), c.sprite);
        }
    }
}

// The area stands for the union of all layer rectangles, and each image gets its share of that
// union as anchors. With the back part, y runs from -4 to 14, which is 18 pixels, over a width of
// 8: the ratio is 8/18, the back part starts at (6+4)/18 = 10/18, and the main part ends at 8/18.
TEST_F(CosmeticIconViewTest, StackedLayersSpanTheirUnionAndSitByTheirAvatarPlaces) {
    // Fractions of the area from 0 to 1, with y growing upwards.
    struct Anchors {
        Engine::Vec2 min, max;
    };
    struct Case {
        const char* name;
        std::vector<std::string> secondary;
        int images;
        float ratio;
        std::vector<Anchors> anchors;  // back to front
    };
    // The main part spans (-4,-4)-(4,4) pixels; the back part 10 above it; the side part 8 right.
    const std::vector<Case> cases{
        {"two layers", {"hairback"}, 2, 8.0f / 18, {{{0, 10.0f / 18}, {1, 1}}, {{0, 0}, {1, 8.0f / 18}}}},
        {"three layers",
         {"hairside", "hairback"},
         3,
         16.0f / 18,
         {{{0.5f, 0}, {1, 8.0f / 18}}, {{0, 10.0f / 18}, {0.5f, 1}}, {{0, 0}, {0.5f, 8.0f / 18}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture has two images, so the three-layer case adds a third. It stays for the check
        // after the loop, which needs one image more than there are layers.
        while (static_cast<int>(layerImages.size()) < c.images) {
            auto child = Engine::GameObject::Create("Layer" + std::to_string(layerImages.size()));
            child->SetParent(view->Owner());
            layerImages.push_back(&child->AddComponent<Engine::Image>());
        }
        std::vector<Engine::Ref<Engine::Image>> refs;
        for (auto* image : layerImages) refs.push_back(image->SelfRef<Engine::Image>());
        // The view has to be given the new list before Show, since the number of layer images
        // decides whether the layers can be stacked.
        view->SetLayerImages(refs);
        auto category = hair;
        category.SecondaryPrefixes = c.secondary;
        view->Show("hair_1", &category, Blue, false, atlases.get());
        EXPECT_TRUE(AreaShown());
        EXPECT_FALSE(front->Enabled());
        EXPECT_NEAR(view->LayersAspectRatio(), c.ratio, 1e-4);
        ASSERT_EQ(view->Layers().size(), c.anchors.size());
        for (std::size_t i = 0; i < c.anchors.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& t = layerImages[i]->GetTransform();
            EXPECT_NEAR(t.anchorMin.x, c.anchors[i].min.x, 1e-4);
            EXPECT_NEAR(t.anchorMin.y, c.anchors[i].min.y, 1e-4);
            EXPECT_NEAR(t.anchorMax.x, c.anchors[i].max.x, 1e-4);
            EXPECT_NEAR(t.anchorMax.y, c.anchors[i].max.y, 1e-4);
            // With no extra size the image fills exactly the space between its anchors, so the
            // anchors alone decide its place.
            EXPECT_EQ(t.sizeDelta.x, 0);
            EXPECT_TRUE(layerImages[i]->Owner()->ActiveSelf());
            // Layer i uses image i. Later siblings draw over earlier ones, so this order puts the
            // main part in front.
            EXPECT_EQ(view->Layers()[i].Image.Get(), layerImages[i]);
        }
        // The layers with masks are painted, the side part coloured whole.
        EXPECT_EQ(layerImages.back()->OverrideSprite()->Name(), "painted");
        // While the layers are stacked, the icon scale is applied to the area as a whole, which
        // keeps the parts in proportion to each other.
        EXPECT_EQ(view->Owner()->GetTransform().localScale.x, 0.8f);
    }
    // Fewer layers than images: the spare image is hidden.
    auto category = hair;
    category.SecondaryPrefixes = std::vector<std::string>{"hairback"};
    view->Show("hair_1", &category, Blue, false, atlases.get());
    // Two layers fill images 0 and 1. Image 2 still holds the main part from the three-layer case,
    // so it would show an old sprite if it stayed active.
    EXPECT_FALSE(layerImages[2]->Owner()->ActiveSelf());
}

// One missing image is enough to give up stacking altogether: the front is shown alone rather than
// some of the layers. The count of one also checks that the message is logged once per Show and
// not once per layer.
TEST_F(CosmeticIconViewTest, TooManyLayersLogsAndShowsTheFrontAlone) {
    auto category = hair;
    category.SecondaryPrefixes = std::vector<std::string>{"hairside", "hairback"};
    view->Show("hair_1", &category, Red, false, atlases.get());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "CosmeticIconView: 'hair_1' has 3 layers but only 2 layer images; only the front layer is "
                        "shown"),
              1);
    EXPECT_FALSE(AreaShown());
    EXPECT_TRUE(front->Enabled());
    EXPECT_EQ(front->sprite, "hair_1");
    // The last layer now points to the front image instead of a layer image, so later changes to
    // that layer reach what is on screen.
    EXPECT_EQ(view->Layers().back().Image.Get(), front);
}

TEST_F(CosmeticIconViewTest, WithoutTransformDataTheFrontLayerShowsAlone) {
    Data::CosmeticCategory coat;
    coat.Prefix = "coat";
    coat.SecondaryPrefixes = std::vector<std::string>{"coatback"};  // "coatback_3" has no placement
    view->Show("coat_3", &coat, Red, false, atlases.get());
    // Both layers are found, because coatback_3 does have a sprite. What fails is placing them, so
    // the fallback happens after the layers are named and the list keeps its two entries.
    EXPECT_EQ(view->Layers().size(), 2u);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "AtlasAssetLoader: No transform data found for sprite 'coatback_3'"));
    EXPECT_FALSE(AreaShown());
    EXPECT_TRUE(front->Enabled());
    EXPECT_EQ(front->sprite, "coat_3");
    EXPECT_EQ(front->color, Red);
}

TEST_F(CosmeticIconViewTest, AnOlderRequestsLateAnswerChangesNothing) {
    // From here each load waits for Complete, which lets the test answer the newer request first
    // and the older one second.
    loads->completeAtOnce = false;
    auto category = hair;
    category.SecondaryPrefixes.reset();
    view->Show("hair_1", &category, Red, false, atlases.get());  // waits for its atlas
    Data::CosmeticCategory cap;
    cap.Prefix = "cap";
    view->Show("cap_4", &cap, Blue, false, atlases.get());  // waits for another one
    EXPECT_FALSE(front->Enabled());                         // nothing until the answers come
    loads->Complete("Atlas/Hats");
    EXPECT_EQ(front->sprite, "cap_4");
    loads->Complete("Atlas/Avatar");  // the hair answers late
    // The late answer carries a valid sprite, so the view has to notice that it belongs to a
    // request that has since been replaced.
    EXPECT_EQ(front->sprite, "cap_4");
    ASSERT_TRUE(front->OverrideSprite());
    EXPECT_EQ(front->OverrideSprite()->Name(), "cap_4");
    EXPECT_EQ(front->color, Blue);
    EXPECT_TRUE(painter->calls.empty());  // the hair's mask was never asked for
    ASSERT_TRUE(view->CurrentContent());
    EXPECT_EQ(view->CurrentContent()->SpriteName, "cap_4");

    // Hidden while an answer is on its way: the answer shows nothing.
    atlases->ClearCache();
    // The cache was just cleared, so this request has to wait again. With the atlas still cached,
    // the answer could come before Hide and the case would not be tested.
    view->Show("hair_1", &category, Red, false, atlases.get());
    view->Hide();
    loads->Complete("Atlas/Avatar");
    EXPECT_FALSE(front->Enabled());
    EXPECT_FALSE(view->CurrentContent());
}

// Mirroring turns only x negative. An icon scale of zero or below counts as 1, and this happens
// before mirroring: -2 with mirroring gives -1, 1, 1, so a negative scale cannot cancel the
// mirroring or turn the icon upside down.
TEST_F(CosmeticIconViewTest, ScaleFollowsIconScaleAndMirroring) {
    struct Case {
        float iconScale;
        bool flipped;
        std::array<float, 3> scale;
    };
    for (const auto& c : std::vector<Case>{{0.8f, false, {0.8f, 0.8f, 1}},
                                           {0.8f, true, {-0.8f, 0.8f, 1}},
                                           {0, false, {1, 1, 1}},
                                           {-2, true, {-1, 1, 1}}}) {
        SCOPED_TRACE(c.iconScale);
        auto category = hair;
        category.IconScale = c.iconScale;
        // One layer means the front image carries the scale, so the checks below read its
        // transform and not that of the area.
        category.SecondaryPrefixes.reset();
        view->Show("hair_1", &category, Red, c.flipped, atlases.get());
        EXPECT_EQ(view->GetScale(), c.scale);
        EXPECT_EQ(front->GetTransform().localScale.x, c.scale[0]);
        EXPECT_EQ(front->GetTransform().localScale.y, c.scale[1]);
    }
}

TEST_F(CosmeticIconViewTest, SetColorRetintsWithoutLoadingAgain) {
    auto category = hair;
    category.SecondaryPrefixes = std::vector<std::string>{"hairside"};
    category.TintMask = true;
    view->Show("hair_1", &category, Red, false, atlases.get());
    ASSERT_EQ(painter->calls.size(), 1u);  // the side part has no mask
    // The number of loads so far; an unchanged number after SetColor shows that the sprites and
    // masks already held are used again.
    const auto started = loads->started.size();
    view->SetColor(Blue);
    EXPECT_EQ(loads->started.size(), started);
    ASSERT_EQ(painter->calls.size(), 2u);
    // The second painting starts from the plain "hair_1" and not from the painted copy, so the
    // blue replaces the red instead of mixing with it.
    EXPECT_EQ(painter->calls[1].Sprite, "hair_1");
    EXPECT_EQ(painter->calls[1].Tint, Blue);
    EXPECT_EQ(layerImages[0]->color, Blue);                    // the side part, coloured whole
    EXPECT_EQ(layerImages[1]->color, Engine::Color::White());  // painted through its mask
}

TEST_F(CosmeticIconViewTest, ShowSpriteUsesTheFrontImageAndItsMask) {
    auto sprite = atlases->GetCachedSprite("hat_2");
    // Nothing has been shown in this test yet, so the sprite may not be cached. The load finishes
    // at once, which is why its callback can stay empty and the cache can be read on the next
    // line.
    if (!sprite) {
        atlases->LoadSpriteAsync("hat_2", [](std::shared_ptr<Engine::Sprite>) {});
        sprite = atlases->GetCachedSprite("hat_2");
    }
    atlases->LoadSpriteAsync("hat_2_tintmask", [](std::shared_ptr<Engine::Sprite>) {});
    auto mask = atlases->GetCachedSprite("hat_2_tintmask");
    ASSERT_TRUE(sprite && mask);
    view->ShowSprite(sprite, mask, Red, true);
    EXPECT_TRUE(front->Enabled());
    EXPECT_FALSE(AreaShown());
    ASSERT_EQ(painter->calls.size(), 1u);
    // No category is given here, so the scale is 1 and mirroring makes x -1.
    EXPECT_EQ(front->GetTransform().localScale.x, -1);
    ASSERT_TRUE(view->CurrentContent());
    EXPECT_EQ(view->CurrentContent()->Sprite, sprite);

    view->ShowSprite(sprite, Blue, false);  // without a mask: coloured whole
    // Still one call: this overload takes no mask, so the painter is left out and the image shows
    // the very sprite that was passed in.
    EXPECT_EQ(painter->calls.size(), 1u);
    EXPECT_EQ(front->color, Blue);
    EXPECT_EQ(front->OverrideSprite(), sprite);

    // A content with nothing but a sprite is enough; it needs no name and no mask.
    CosmeticIconView::Content content;
    content.Sprite = sprite;
    view->Show(content, Red, false, atlases.get());
    EXPECT_EQ(front->color, Red);
    view->ShowSprite(nullptr, Red, false);  // nothing to show
    EXPECT_FALSE(front->Enabled());
}

}  // namespace
