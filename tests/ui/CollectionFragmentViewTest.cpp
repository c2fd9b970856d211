// The shard piece: the picture's three-by-three cut under the mask, the frame of its place, the
// highlight, the duplicates badge, the new badge and the stars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/CollectionFragmentView.h"

namespace {

using Pebblefen::Ui::CollectionFragmentView;
using Pebblefen::Ui::CollectionsSetItem;

// Builds the view's object tree by hand, without a scene or runtime. `root` and `parts` own the
// objects, while the raw pointers and the view's references only point at them, so they are valid
// as long as the Piece is.
struct Piece {
    std::shared_ptr<Engine::GameObject> root = Engine::GameObject::Create("Piece");
    std::vector<std::shared_ptr<Engine::GameObject>> parts;
    CollectionFragmentView* view = nullptr;
    Engine::Image *mask = nullptr, *art = nullptr, *frame = nullptr, *cell = nullptr;
    Engine::Text* badgeText = nullptr;

    // Growing `parts` moves the shared pointers but not the objects, so pointers returned earlier
    // stay valid.
    Engine::GameObject* Child(const std::string& name, Engine::GameObject* parent) {
        parts.push_back(Engine::GameObject::Create(name));
        parts.back()->SetParent(parent);
        return parts.back().get();
    }

    Piece() {
        root->GetTransform().sizeDelta = {210, 210};
        view = &root->AddComponent<CollectionFragmentView>();
        auto* m = Child("Mask", root.get());
        // The anchors stretch the mask over its parent, so its size is the parent's size plus
        // sizeDelta. That is how resizing the root to 110 later gives a mask of 100.
        m->GetTransform().anchorMin = {0, 0};
        m->GetTransform().anchorMax = {1, 1};
        m->GetTransform().sizeDelta = {-10, -10};  // 200 × 200 inside the piece
        mask = &m->AddComponent<Engine::Image>();
        // Deliberately not white, so that restoring the mask's own colour can be told apart from
        // resetting it to a default.
        mask->color = {0.2f, 0.3f, 0.4f, 1};
        art = &Child("Shard", m)->AddComponent<Engine::Image>();
        frame = &Child("Frame", root.get())->AddComponent<Engine::Image>();
        cell = &Child("Cell", root.get())->AddComponent<Engine::Image>();
        view->MaskImage = mask->SelfRef<Engine::Image>();
        view->ShardImage = art->SelfRef<Engine::Image>();
        view->ShardFrameImage = frame->SelfRef<Engine::Image>();
        view->FrameImage = cell->SelfRef<Engine::Image>();
        view->HighlightEffect = Child("Highlight", root.get())->SelfRef();
        view->Badge = Child("Badge", root.get())->SelfRef();
        badgeText = &Child("Count", view->Badge.Get())->AddComponent<Engine::Text>();
        view->BadgeText = badgeText->SelfRef<Engine::Text>();
        view->NewBadge = Child("New", root.get())->SelfRef();
        for (int k = 0; k < 5; ++k) view->RarityStars.push_back(Child("Star", root.get())->SelfRef());
    }
    int Stars() const {
        int n = 0;
        for (const auto& star : view->RarityStars) n += star->ActiveSelf() ? 1 : 0;
        return n;
    }
};

// A collected piece with its picture shown. The fields not named here, such as the highlight, the
// badge and the new mark, keep their defaults, and each test changes only what it is about.
CollectionsSetItem Collected(int piece) {
    return {.Icon = "Piece_" + std::to_string(piece),
            .Background = "Complete",
            .FullImage = "Harbour",
            .ShowImage = true,
            .Rarity = 2,
            .FrameColor = {0.9f, 0.7f, 0.3f, 1},
            .PieceIndex = piece};
}

struct CutCase {
    int piece;
    Engine::Vec2 position;
};

class PieceCut : public ::testing::TestWithParam<CutCase> {};

// With a 200-unit mask the picture is 3 × 200 = 600 wide. Pieces run left to right and then down,
// so the column is piece % 3 and the row is piece / 3. The picture moves left by column × 200 and
// up by row × 200: piece 4 is column 1, row 1, which gives (-200, 200), and piece 6 is column 0,
// row 2, which gives (0, 400).
TEST_P(PieceCut, ThePictureIsThreeMasksWideAndMovesItsCellUnderTheMask) {
    const auto c = GetParam();
    Piece p;
    p.view->Bind(Collected(c.piece));
    const auto& rect = p.art->Owner()->GetTransform();
    EXPECT_EQ(rect.sizeDelta.x, 600);
    EXPECT_EQ(rect.sizeDelta.y, 600);
    // The pivot (0, 1) is the picture's upper-left corner, which is why piece 0 needs no offset.
    EXPECT_EQ(rect.pivot.x, 0);
    EXPECT_EQ(rect.pivot.y, 1);
    EXPECT_EQ(rect.anchorMin.y, 1);
    EXPECT_EQ(rect.anchoredPosition.x, c.position.x) << "piece " << c.piece;
    EXPECT_EQ(rect.anchoredPosition.y, c.position.y) << "piece " << c.piece;
    EXPECT_EQ(p.view->LayoutPieceIndex(), c.piece);
    EXPECT_EQ(p.art->sprite, "Harbour");
}

INSTANTIATE_TEST_SUITE_P(Places, PieceCut,
                         ::testing::Values(CutCase{0, {0, 0}}, CutCase{2, {-400, 0}}, CutCase{4, {-200, 200}},
                                           CutCase{6, {0, 400}}, CutCase{8, {-400, 400}}));

TEST(CollectionFragment, TheLayoutFollowsTheMaskWhenThePieceIsResized) {
    Piece p;
    p.view->Bind(Collected(5));
    p.root->GetTransform().sizeDelta = {110, 110};  // mask 100 × 100
    // Called by hand, since no runtime drives this view. Piece 5 is column 2, row 1, so with a
    // mask of 100 the picture is 300 wide and sits at (-200, 100).
    p.view->Update();
    const auto& rect = p.art->Owner()->GetTransform();
    EXPECT_EQ(rect.sizeDelta.x, 300);
    EXPECT_EQ(rect.anchoredPosition.x, -200);
    EXPECT_EQ(rect.anchoredPosition.y, 100);
}

TEST(CollectionFragment, AnUncollectedPieceHidesThePictureAndStopsLayingOut) {
    Piece p;
    // Bound as collected first, so the second Bind has to undo a picture, a frame and a layout
    // that are really there.
    p.view->Bind(Collected(3));
    auto item = Collected(3);
    item.ShowImage = false;
    item.Background = "Incomplete";
    p.view->Bind(item);
    EXPECT_FALSE(p.art->Owner()->ActiveSelf());
    EXPECT_FALSE(p.frame->Enabled());
    // -1 stands for no piece to lay out.
    EXPECT_EQ(p.view->LayoutPieceIndex(), -1);
    EXPECT_EQ(p.cell->sprite, "Incomplete");
    // The mask keeps the shape of the piece even when its picture is hidden, so the empty place
    // still has the right outline.
    EXPECT_EQ(p.mask->sprite, "Piece_3");
}

TEST(CollectionFragment, TheHighlightTintsTheMaskAndItsOwnColourComesBack) {
    Piece p;
    auto item = Collected(1);
    item.ShowImage = false;
    item.IsHighlighted = true;
    p.view->Bind(item);
    EXPECT_EQ(p.mask->color, p.view->HighlightColor);
    EXPECT_TRUE(p.view->HighlightEffect->ActiveSelf());
    item.IsHighlighted = false;
    p.view->Bind(item);
    // Bind must put back the colour the mask had before the highlight, not the tint that was on it
    // when this second Bind began.
    EXPECT_EQ(p.mask->color, (Engine::Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_FALSE(p.view->HighlightEffect->ActiveSelf());
}

struct BadgeCase {
    bool badge;
    int duplicates;
    bool isNew;
    int rarity;
    const char* text;
};

class PieceBadges : public ::testing::TestWithParam<BadgeCase> {};

// The badge's text is written whether or not the badge is shown, so a hidden badge with no
// duplicates still reads "+0". Stars are counted by how many are active, and the cases include
// both ends, 0 and all 5.
TEST_P(PieceBadges, ShowDuplicatesNewAndStars) {
    const auto c = GetParam();
    Piece p;
    auto item = Collected(0);
    item.IsBadgeVisible = c.badge;
    item.BadgeValue = c.duplicates;
    item.IsNew = c.isNew;
    item.Rarity = c.rarity;
    p.view->Bind(item);
    EXPECT_EQ(p.view->Badge->ActiveSelf(), c.badge);
    EXPECT_EQ(p.badgeText->text, c.text);
    EXPECT_EQ(p.view->NewBadge->ActiveSelf(), c.isNew);
    EXPECT_EQ(p.Stars(), c.rarity);
}

INSTANTIATE_TEST_SUITE_P(Cases, PieceBadges,
                         ::testing::Values(BadgeCase{true, 2, false, 3, "+2"}, BadgeCase{false, 0, true, 1, "+0"},
                                           BadgeCase{true, 1, true, 5, "+1"}, BadgeCase{false, 0, false, 0, "+0"}));

struct FrameCase {
    std::vector<std::string> sprites;
    int piece;
    std::string expected;
};

class PieceFrames : public ::testing::TestWithParam<FrameCase> {};

// The index is clamped to the list: 7 in a list of three gives the last sprite, "F2", and -1 gives
// the first, "F0". An empty list has nothing to clamp to and gives an empty name.
TEST_P(PieceFrames, TheFrameOfThePlaceClampedToTheList) {
    const auto c = GetParam();
    EXPECT_EQ(CollectionFragmentView::FrameSpriteFor(c.sprites, c.piece), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lists, PieceFrames,
                         ::testing::Values(FrameCase{{"F0", "F1", "F2"}, 1, "F1"},
                                           FrameCase{{"F0", "F1", "F2"}, 7, "F2"}, FrameCase{{"F0", "F1"}, -1, "F0"},
                                           FrameCase{{}, 4, ""}));

TEST(CollectionFragment, TheFrameTakesThePlacesSpriteAndTheCollectionsColour) {
    Piece p;
    // Set beforehand so that the check for "F7" proves the sprite was replaced.
    p.frame->sprite = "Authored";
    p.view->ShardFrameSprites = {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8"};
    p.view->Bind(Collected(7));
    EXPECT_EQ(p.frame->sprite, "F7");
    EXPECT_EQ(p.frame->color, (Engine::Color{0.9f, 0.7f, 0.3f, 1}));
    auto clear = Collected(2);
    // A clear colour means that the collection sets none. The frame is made white after the first
    // Bind coloured it, and must still be white after the second, so Bind leaves the colour alone
    // and does not make the frame transparent.
    clear.FrameColor = Engine::Color::Clear();
    p.frame->color = Engine::Color::White();
    p.view->Bind(clear);
    EXPECT_EQ(p.frame->color, Engine::Color::White());
}

}  // namespace
