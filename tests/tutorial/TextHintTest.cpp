// The text hint: shown by area (the island while the board is closed, the board while it is
// open, a popup's overlay), put away at a step's end and reused, half transparent while the fox
// walks and opaque again a moment after it stops, and refused without the board's tag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ActionWorld.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Canvas.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/finders/TagFinders.h"
#include "tutorial/pointers/TutorialTextHint.h"

namespace {

using namespace TutorialTest;
using Pebblefen::Tutorial::TextHintController;
using Area = TextHintController::Area;

// One row of the table: the area the hint asks for, the state of the world around it, and whether
// the box should then be active.
struct AreaCase {
    const char* label;
    Area area;
    bool overlay, boardOpen;
    bool shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the struct's
// raw bytes.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.label; }

class TextHintAreas : public testing::TestWithParam<AreaCase> {};

TEST_P(TextHintAreas, ShowsOnlyWhereItBelongs) {
    ActionWorld w;
    auto hint = w.game.Resolve<TextHintController>();
    auto action = w.actions->TextHint("Merge two cups", GetParam().area, TextHintController::PositonMiddle);
    (void)w.Run(*action);
    // The world is changed only after the action has run, so the next frame must apply the area
    // rule to a hint that was already requested.
    w.overlay->active = GetParam().overlay;
    w.board->SetActive(GetParam().boardOpen);
    w.Frame();
    // A fatal check, because the next line dereferences the box.
    ASSERT_TRUE(hint->Box());
    EXPECT_EQ(hint->Box()->ActiveSelf(), GetParam().shown);
    EXPECT_TRUE(hint->IsShowing()) << "hidden by its area, not put away";
}

// A popup outranks the board: with both present, a board hint is hidden although its board is
// open. An island hint needs both absent, and a popup hint needs the overlay whatever the board
// does.
INSTANTIATE_TEST_SUITE_P(Cases, TextHintAreas,
                         testing::Values(AreaCase{"IslandHintOnTheIsland", Area::World, false, false, true},
                                         AreaCase{"IslandHintWhileTheBoardIsOpen", Area::World, false, true, false},
                                         AreaCase{"IslandHintUnderAPopup", Area::World, true, false, false},
                                         AreaCase{"BoardHintOnTheBoard", Area::MergeArea, false, true, true},
                                         AreaCase{"BoardHintWhileTheBoardIsClosed", Area::MergeArea, false, false,
                                                  false},
                                         AreaCase{"BoardHintUnderAPopup", Area::MergeArea, true, true, false},
                                         AreaCase{"PopupHintOverAPopup", Area::UI, true, false, true},
                                         AreaCase{"PopupHintWithoutAPopup", Area::UI, false, true, false}));

TEST(TextHint, ShowsTheMessageAtItsPlaceOnTopAndAStepsEndPutsItAwayForTheNextOne) {
    ActionWorld w;
    auto hint = w.game.Resolve<TextHintController>();
    hint->Invoke("Walk over to the café", Area::World, TextHintController::PositonLow);
    w.Frame();
    auto* box = hint->Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Parent(), &w.Canvas());
    EXPECT_EQ(hint->TextHint()->CurrentText(), "Walk over to the café");
    EXPECT_EQ(box->GetTransform().anchoredPosition, (Engine::Vec2{3, -568}));
    auto* canvas = box->GetComponent<Engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingLayerName, "Top");
    EXPECT_EQ(canvas->sortingOrder, 100);
    // The hint is put away through the bus, not by a direct call, so the controller's own
    // subscription is tested too.
    w.game.Bus().Fire(TextHintController::HideSignal{});
    w.Frame();
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_FALSE(hint->IsShowing());
    // With the board closed an island hint would be allowed to show, so only its having been put
    // away can keep the box inactive here.
    w.board->SetActive(false);
    w.Frame();
    EXPECT_FALSE(box->ActiveSelf()) << "a hidden hint stays hidden whatever the area";
    hint->Invoke("Drag two cups together", Area::MergeArea, TextHintController::PositonHighest);
    w.board->SetActive(true);
    w.Frame();
    // Compares addresses: `box` was taken before the hint was put away, so a newly made box would
    // fail.
    EXPECT_EQ(hint->Box(), box) << "the one box is reused";
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_EQ(hint->TextHint()->CurrentText(), "Drag two cups together");
}

TEST(TextHint, FadesWhileTheFoxWalksAndComesBackAQuarterSecondAfterItStops) {
    ActionWorld w;
    auto hint = w.game.Resolve<TextHintController>();
    hint->Invoke("Walk over to the café", Area::World, TextHintController::PositonMiddle);
    w.Frame();
    EXPECT_FLOAT_EQ(hint->TextHint()->Alpha(), 1);
    for (int i = 0; i < 25; ++i) {  // half a second of walking
        // The move time is stamped again before each frame, so the avatar never looks still during
        // the loop.
        w.avatar->lastMove = w.runtime.GetTime().fixedTime;
        w.Frame();
    }
    EXPECT_TRUE(hint->IsMoving());
    EXPECT_NEAR(hint->TextHint()->Alpha(), 0.5f, 0.01f);
    // 0.2 seconds after the last move is still under the 0.25 limit. The further 0.4 brings the
    // total to 0.6, which leaves about 0.35 seconds for the fade back to opaque.
    w.Seconds(0.2);
    EXPECT_TRUE(hint->IsMoving()) << "not yet still for a quarter second";
    w.Seconds(0.4);
    EXPECT_FALSE(hint->IsMoving());
    EXPECT_NEAR(hint->TextHint()->Alpha(), 1.0f, 0.01f);
}

TEST(TextHint, WithoutTheBoardsTagItRaisesTheFindersErrorAndShowsNothing) {
    ActionWorld w;
    // The tag is removed before the controller is resolved. The hint below is for the island, yet
    // it still needs the board's tag, so the call throws.
    w.tags->objects.erase("MergeArea");
    auto hint = w.game.Resolve<TextHintController>();
    EXPECT_THROW(hint->Invoke("Hello", Area::World, TextHintController::PositonHigh), Pebblefen::Tutorial::FinderError);
    w.Frame();
    EXPECT_FALSE(hint->IsShowing());
    // Passes both when no box was made and when one exists but is inactive; the first operand
    // guards the null case.
    EXPECT_FALSE(hint->Box() && hint->Box()->ActiveSelf());
}

}  // namespace
