// The finder vocabulary: each row's found target and its error text when the target must be
// there, the missing objects allowed, the order item's choice (the first open requirement the
// board can serve, the tile nearest the board's middle, the first of equals, the middle when
// nothing serves), the nearest tile of a kind, and task lookups refusing cards that are no
// island task.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "TriggerWorld.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldTransform.h"
#include "tutorial/finders/BoardFinders.h"
#include "tutorial/finders/TagFinders.h"

namespace {

using namespace Pebblefen;
using Tutorial::FinderError;
using TutorialTest::TriggerWorld;
using TT = Data::TileType;

// One lookup that must fail with a FinderError: ask builds a finder in the given world and calls
// it, and message is the complete text the error must carry.
struct ErrorCase {
    const char* name;
    std::function<void(TriggerWorld&)> ask;
    std::string message;
};
class FinderErrors : public testing::TestWithParam<ErrorCase> {};

// The object "Plain" is registered with no component added to it, so rows can tell a tag nobody
// registered from a tagged object that lacks the component asked for. An exception of another type
// is not caught here and fails the row through gtest.
TEST_P(FinderErrors, NameWhatIsMissing) {
    TriggerWorld w;
    w.tags->objects["Plain"] = &w.scene->CreateObject("Plain");
    try {
        GetParam().ask(w);
        // Reached only when ask returns normally. Without it, a finder that answered null instead
        // of throwing would pass its row.
        ADD_FAILURE() << "no error";
    } catch (const FinderError& e) {
        // The whole text is compared, not a part of it, so a change of wording in a finder has to
        // be made in its row too.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// Row names become part of the gtest test names, so they must be unique and hold only letters,
// digits and underscores. Each row makes the finder and calls it in one lambda, so a row does not
// tell which of the two calls threw. The last row expects the number behind TT::Coffee, 46, in its
// text, so renumbering that enum breaks it.
INSTANTIATE_TEST_SUITE_P(
    Rows, FinderErrors,
    testing::Values(
        ErrorCase{"ObjectByTutorialTag",
                  [](TriggerWorld& w) { w.find->ObjectByTutorialTag("BoardButton")->GetObject(); },
                  "Could not find object with TutorialTag BoardButton"},
        ErrorCase{"ObjectByTutorialTagWithAName",
                  [](TriggerWorld& w) { w.find->ObjectByTutorialTag("BoardButton", "btnBoard")->GetObject(); },
                  "Could not find object with TutorialTag BoardButton"},
        ErrorCase{"PosByTutorialTag", [](TriggerWorld& w) { w.find->PosByTutorialTag("TaskButton")->GetPosition(); },
                  "Could not find object with TutorialTag TaskButton"},
        ErrorCase{"PosByTutorialTagScreenPoint",
                  [](TriggerWorld& w) { w.find->PosByTutorialTag("TaskButton")->GetScreenPosition({}); },
                  "Could not find object with TutorialTag TaskButton"},
        ErrorCase{"PosByEngineTag", [](TriggerWorld& w) { w.find->PosByEngineTag("Nowhere")->GetPosition(); },
                  "No object with tag Nowhere found"},
        ErrorCase{"TaskButtonPosOfAnUnknownTask",
                  [](TriggerWorld& w) { w.find->TaskButtonPos("001ClearDoor")->GetPosition(); },
                  "No object task with id 001ClearDoor found"},
        ErrorCase{"TaskButtonPosOfAnOrderCard",
                  [](TriggerWorld& w) {
                      // The id is a key here but its task is null, so finding the key is not
                      // enough for the finder. The error reads the same as for an id that was
                      // never offered.
                      w.registry->available["001Coffee"] = nullptr;  // offered, but no island task
                      w.find->TaskButtonPos("001Coffee")->GetPosition();
                  },
                  "No object task with id 001Coffee found"},
        ErrorCase{"RendererByTutorialTagMissing",
                  [](TriggerWorld& w) { w.find->RendererByTutorialTag("Forage")->GetSpriteRenderer(); },
                  "Could not find object with TutorialTag Forage"},
        ErrorCase{"RendererByTutorialTagWithoutRenderer",
                  [](TriggerWorld& w) { w.find->RendererByTutorialTag("Plain")->GetSpriteRenderer(); },
                  "Could not find sprite renderer on object with TutorialTag Plain"},
        ErrorCase{"ViewWithoutTheTaggedObject",
                  [](TriggerWorld& w) {
                      // The predicate accepts any button, so the error can come only from the tag
                      // that has no object.
                      w.find->View<Engine::Button>("Shop", [](Engine::Button&) { return true; })->GetObject();
                  },
                  "No object found with tutorial tag: Shop"},
        ErrorCase{"ViewWithoutTheComponent",
                  [](TriggerWorld& w) {
                      // Here the tag is found and the button is what is missing. That is an error
                      // of its own and not a null answer, which is kept for a predicate that says
                      // no.
                      w.find->View<Engine::Button>("Plain", [](Engine::Button&) { return true; })->GetObject();
                  },
                  "Could not find component: Engine::Button"},
        ErrorCase{"TileByTypeWithoutSuchATile",
                  [](TriggerWorld& w) { w.find->TileByType(TT::Coffee, 3)->GetPosition(); },
                  "No tile of type 46 and level 3 on the board"}),
    [](const testing::TestParamInfo<ErrorCase>& i) { return std::string(i.param.name); });

TEST(Finders, AMissingObjectMayBeAllowed) {
    TriggerWorld w;
    // The second argument is what allows the null; the same tag without it throws in the rows
    // above.
    EXPECT_EQ(w.find->ObjectByTutorialTag("BoardButton", true)->GetObject(), nullptr);
    // The engine tag lookup answers null without being asked to, while PosByEngineTag throws for
    // the same tag, since a position has no empty value to return.
    EXPECT_EQ(w.find->ObjectByEngineTag("Nowhere")->GetObject(), nullptr);
}

TEST(Finders, ATagLookedUpAgainFindsWhatIsRegisteredNow) {
    TriggerWorld w;
    // One finder serves all three lookups and is made before anything is registered. It needs the
    // true, or the first call would throw instead of answering null.
    auto finder = w.find->ObjectByTutorialTag("BoardButton", true);
    EXPECT_EQ(finder->GetObject(), nullptr);
    auto& first = w.scene->CreateObject("First");
    w.tags->objects["BoardButton"] = &first;
    EXPECT_EQ(finder->GetObject(), &first);
    auto& second = w.scene->CreateObject("Second");
    // The map entry is replaced while the first object still exists, so a finder that had kept its
    // earlier answer would return a valid but outdated object.
    w.tags->objects["BoardButton"] = &second;
    EXPECT_EQ(finder->GetObject(), &second) << "nothing is kept from one call to the next";
}

// A predicate that says no gives null, unlike a missing object or component, which throws.
TEST(Finders, AViewPredicateThatRejectsFindsNothing) {
    TriggerWorld w;
    auto& shop = w.scene->CreateObject("Shop");
    shop.AddComponent<Engine::Button>().interactable = false;
    w.tags->objects["Shop"] = &shop;
    EXPECT_EQ(w.find->View<Engine::Button>("Shop", [](Engine::Button& b) { return b.interactable; })->GetObject(),
              nullptr);
    // The opposite predicate finds the same object, which shows that the null above came from the
    // predicate and not from a failed lookup.
    EXPECT_EQ(w.find->View<Engine::Button>("Shop", [](Engine::Button& b) { return !b.interactable; })->GetObject(),
              &shop);
}

TEST(Finders, AWorldObjectHasAPositionAndNoScreenPoint) {
    TriggerWorld w;
    auto& tree = w.scene->CreateObject("Tree");
    Engine::SetWorldPosition(tree, {3, -2});
    w.tags->objects["Tree"] = &tree;
    auto finder = w.find->PosByTutorialTag("Tree");
    const auto p = finder->GetPosition();
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, -2);
    // An empty screen point tells the caller that the position is in world space and has not been
    // projected.
    EXPECT_FALSE(finder->GetScreenPosition(p).has_value());
}

// The sticker book's view as the finder meets it on the tagged object.
class Book final : public Engine::Component, public Pebblefen::Tutorial::IClaimableStickers {
public:
    // Answers whatever the object's active state is, so when a hidden book yields no point, it is
    // the finder that checked the state.
    std::optional<Engine::Vec2> FirstClaimableStickerScreenPoint() const override { return at; }
    std::optional<Engine::Vec2> at;
};

// Legend: whether the book's object is there, active, and where its first claimable sticker is;
// what the finder answers.
struct StickerBookCase {
    const char* name;
    // active counts only when present is true; with no book registered it is not read.
    bool present, active;
    std::optional<Engine::Vec2> sticker;
    // Empty means two things at once: the position is the origin and there is no screen point.
    std::optional<Data::Float2> screen;
};

class ClaimableSticker : public testing::TestWithParam<StickerBookCase> {};

// The sticker's point comes back twice, as the position with z 0 and as the screen point: a
// sticker at (120, 340) gives (120, 340, 0) and (120, 340).
TEST_P(ClaimableSticker, IsThePointOfTheOpenBooksFirstStickerElseTheOrigin) {
    const auto& c = GetParam();
    TriggerWorld w;
    if (c.present) {
        auto& book = w.scene->CreateObject("StickerBookView");
        book.AddComponent<Book>().at = c.sticker;
        book.SetActive(c.active);
        // A hidden book is registered as well, so finding the tag does not mean that the book is
        // open.
        w.tags->objects["StickerBookView"] = &book;
    }
    auto finder = w.find->ClaimableStickerPosition();
    const auto p = finder->GetPosition();
    const Data::Float3 expected = c.screen ? Data::Float3{c.screen->x, c.screen->y, 0} : Data::Float3{0, 0, 0};
    EXPECT_EQ(p, expected);
    const auto screen = finder->GetScreenPosition(p);
    // This must stop the test on a mismatch, because the comparison below dereferences both
    // optionals after checking only one.
    ASSERT_EQ(screen.has_value(), c.screen.has_value());
    if (screen) {
        EXPECT_EQ(*screen, *c.screen);
    }
}

// The Hidden row has the same sticker as the last one and differs only in active, so it fails if
// the finder asks an inactive book.
INSTANTIATE_TEST_SUITE_P(
    Books, ClaimableSticker,
    testing::Values(StickerBookCase{"Closed", false, false, std::nullopt, std::nullopt},
                    StickerBookCase{"Hidden", true, false, Engine::Vec2{120, 340}, std::nullopt},
                    StickerBookCase{"OpenWithNothingToClaim", true, true, std::nullopt, std::nullopt},
                    StickerBookCase{"OpenWithASticker", true, true, Engine::Vec2{120, 340}, Data::Float2{120, 340}}),
    [](const testing::TestParamInfo<StickerBookCase>& i) { return std::string(i.param.name); });

TEST(Finders, FixedPlacesAndTheClosedStickerBook) {
    TriggerWorld w;
    EXPECT_EQ(w.find->ScreenPos(4, 5)->GetPosition(), (Data::Float3{4, 5, 0}));
    EXPECT_EQ(w.find->ResetPosition()->GetPosition(), (Data::Float3{0, 0, 0}));
    EXPECT_EQ(w.find->ClaimableStickerPosition()->GetPosition(), (Data::Float3{0, 0, 0}));
    // ScreenPos hands its numbers out as the position only; the screen point stays empty even for
    // a place given in screen terms.
    EXPECT_FALSE(w.find->ScreenPos(4, 5)->GetScreenPosition({4, 5, 0}).has_value());
}

TEST(Finders, TheTileOfAKindNearestTheOriginSeenByTheBoardCamera) {
    TriggerWorld w;
    // Squared distances from the origin are 18 for (3, 3) and 2 for (-1, 1), so the second tile
    // wins although it is listed later. The tile at the origin itself is nearer but has level 2
    // and must not match.
    w.board->tiles = {{TT::Coffee, 1, {3, 3}}, {TT::Coffee, 1, {-1, 1}}, {TT::Coffee, 2, {0, 0}}};
    auto finder = w.find->TileByType(TT::Coffee, 1);
    const auto p = finder->GetPosition();
    EXPECT_EQ(p, (Data::Float3{-1, 1, 0}));
    const auto screen = finder->GetScreenPosition(p);
    // A tile does have a screen point, unlike a tagged world object. The check comes first because
    // the next lines dereference it.
    ASSERT_TRUE(screen.has_value());
    EXPECT_FLOAT_EQ(screen->x, 440);
    EXPECT_FLOAT_EQ(screen->y, 860);
}

// setUp fills the orders, hand-ins and tiles of a new world; expected is the position for the
// order "001Coffee", with z 0.
struct OrderCase {
    const char* name;
    std::function<void(TriggerWorld&)> setUp;
    Data::Float3 expected;
};
class OrderItem : public testing::TestWithParam<OrderCase> {};

TEST_P(OrderItem, PointsAtTheTileThatBestServesTheOrder) {
    TriggerWorld w;  // the board's middle is (-2, 1)
    GetParam().setUp(w);
    EXPECT_EQ(w.find->OrderItem("001Coffee")->GetPosition(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OrderItem,
    testing::Values(
        OrderCase{"AnOrderNotActiveAnswersTheMiddle",
                  [](TriggerWorld& w) {
                      // A fitting tile is there but no order was made active, so the tile must not
                      // be chosen.
                      w.board->tiles = {{TT::Coffee, 1, {0, 0}}};
                  },
                  {-2, 1, 0}},
        OrderCase{"NothingTheBoardCanServeAnswersTheMiddle",
                  [](TriggerWorld& w) {
                      w.ActiveOrder("001Coffee", {{TT::Coffee, 2, 1}});
                      // The level has to match exactly: a level 1 tile does not serve a
                      // requirement for level 2.
                      w.board->tiles = {{TT::Coffee, 1, {0, 0}}};
                  },
                  {-2, 1, 0}},
        OrderCase{"TheTileNearestTheMiddle",
                  [](TriggerWorld& w) {
                      w.ActiveOrder("001Coffee", {{TT::Coffee, 1, 1}});
                      // Squared distances from the middle (-2, 1) are 29, 1 and 5, so (-2, 2)
                      // wins. Measured from the origin it would be (0, 0), so this row also fixes
                      // the point measured from.
                      w.board->tiles = {{TT::Coffee, 1, {3, 3}}, {TT::Coffee, 1, {-2, 2}}, {TT::Coffee, 1, {0, 0}}};
                  },
                  {-2, 2, 0}},
        OrderCase{"TheFirstOfEquallyNearTiles",
                  [](TriggerWorld& w) {
                      w.ActiveOrder("001Coffee", {{TT::Coffee, 1, 1}});
                      // Both tiles are 1 away from the middle, so the order of the list decides. A
                      // later tile must be strictly nearer to replace an earlier one.
                      w.board->tiles = {{TT::Coffee, 1, {-1, 1}}, {TT::Coffee, 1, {-3, 1}}};
                  },
                  {-1, 1, 0}},
        OrderCase{"ATrappedOrBoxedTileIsPassedOver",
                  [](TriggerWorld& w) {
                      w.ActiveOrder("001Coffee", {{TT::Coffee, 1, 1}});
                      // The false marks the tile as one that cannot be used. It is only 0.5 from
                      // the middle, yet the answer is the far tile at (2, 2).
                      w.board->tiles = {{TT::Coffee, 1, {-2, 1.5f}, false}, {TT::Coffee, 1, {2, 2}}};
                  },
                  {2, 2, 0}},
        OrderCase{"ARequirementHandedInGivesWayToTheNext",
                  [](TriggerWorld& w) {
                      w.ActiveOrder("001Coffee", {{TT::Coffee, 1, 1}, {TT::Coffee, 2, 1}});
                      // One tile handed in closes the first requirement, so the level 1 tile lying
                      // exactly on the middle no longer counts and the level 2 tile at (4, 4) is
                      // the answer.
                      w.handIns->AddTile("001Coffee", TT::Coffee, 1);
                      w.board->tiles = {{TT::Coffee, 1, {-2, 1}}, {TT::Coffee, 2, {4, 4}}};
                  },
                  {4, 4, 0}},
        OrderCase{"ARequirementTheBoardLacksGivesWayToTheNext",
                  [](TriggerWorld& w) {
                      // Requirements are tried in their order. No wood is on the board, so the
                      // search goes on to the coffee instead of falling back to the middle.
                      w.ActiveOrder("001Coffee", {{TT::Wood, 3, 1}, {TT::Coffee, 2, 1}});
                      w.board->tiles = {{TT::Coffee, 2, {4, 4}}};
                  },
                  {4, 4, 0}}),
    [](const testing::TestParamInfo<OrderCase>& i) { return std::string(i.param.name); });

// GetRequirement makes the same choice as GetPosition but has no fallback: when nothing serves, it
// answers null where the position would be the middle.
TEST(Finders, TheOrderItemsRequirementIsTheOneItWouldServe) {
    TriggerWorld w;
    w.ActiveOrder("001Coffee", {{TT::Wood, 3, 1}, {TT::Coffee, 2, 2}});
    w.board->tiles = {{TT::Coffee, 2, {4, 4}}};
    auto finder = w.find->OrderItem("001Coffee");
    const auto* requirement = finder->GetRequirement();
    ASSERT_NE(requirement, nullptr);
    EXPECT_EQ(requirement->Type(), TT::Coffee);
    EXPECT_EQ(requirement->Level(), 2);
    // The same finder is asked again after the board is emptied, so the requirement has to be
    // worked out on each call.
    w.board->tiles.clear();
    EXPECT_EQ(finder->GetRequirement(), nullptr);
}

}  // namespace
