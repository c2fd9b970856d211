// The choice crate: the offer rolled at the first opening and kept (saved with the crate, no
// second "generated" event), the popup's selection and Collect (once), the pick produced and
// granted, and a pick that arrives after the crate has gone.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "board/ChoiceBoxView.h"
#include "board/ChoiceCrateOpener.h"
#include "data/records/ProducerState.h"
#include "platform/engine/Scene.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::ChoiceBoxView;

const Cell kCrate{-2, 1};

class ChoiceCrate : public testing::Test {
protected:
    ChoiceCrate() : w({}, false, true) {}
    void SetUp() override {
        w.BoardWith({{kCrate.x, kCrate.y, "ChoiceCrate", 0}});
        w.Start();
    }
    void Open() {
        auto* tile = w.SingleAt(kCrate);
        ASSERT_NE(tile, nullptr);
        tile->HighlightSelf(true);
        tile->Release();
        w.Seconds(1);
    }
    ChoiceBoxView* View() {
        auto found = w.uiScene->FindObjectsOfType<ChoiceBoxView>(true);
        return found.empty() ? nullptr : found.front();
    }
    int Screens() {
        int n = 0;
        for (const auto& e : w.analytics->Named("ScreenView")) n += e.Get("Type") == "ChoiceBoxView";
        return n;
    }
    BoardWorld w;
};

TEST_F(ChoiceCrate, TheOfferIsRolledOnceAndKept) {
    Open();
    ChoiceBoxView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->Options().empty());
    EXPECT_FALSE(view->HasSelection()) << "the collect section waits for a selection";
    EXPECT_EQ(w.analytics->Count("ChoiceCrateGenerated"), 1);
    EXPECT_EQ(Screens(), 1);
    // Saved with the crate.
    const auto& saved = w.Saved().Get(Pebblefen::Board::KeyOf(kCrate));
    ASSERT_TRUE(saved.ProducerState && saved.ProducerState->SelectorState);
    EXPECT_EQ(saved.ProducerState->SelectorState->size(), view->Options().size());
    std::vector<std::pair<TileType, int>> first;
    for (const auto& item : view->Options()) first.push_back({item.Option.Type, item.Option.Level});

    // Closed without a pick: nothing is granted; reopened, the same offer and no second roll.
    view->Close();
    w.Seconds(1);
    Open();
    view = View();
    std::vector<std::pair<TileType, int>> again;
    for (const auto& item : view->Options()) again.push_back({item.Option.Type, item.Option.Level});
    EXPECT_EQ(again, first);
    EXPECT_EQ(w.analytics->Count("ChoiceCrateGenerated"), 1);
    EXPECT_EQ(Screens(), 2);
    EXPECT_EQ(w.Board().Tiles().size(), 1u);
}

TEST_F(ChoiceCrate, APickIsProducedOnceAndTheEmptyCrateGoes) {
    Open();
    ChoiceBoxView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->Options().empty());
    const auto picked = view->Options().front().Option;
    view->SelectOption(0);
    view->SelectOption(0);  // selecting the selected one changes nothing
    EXPECT_TRUE(view->HasSelection());
    view->Collect();
    view->Collect();  // a second press does nothing
    // Granted at once, in the board's reward queue, while its sprite is still in the air.
    auto queued = [&] {
        int n = 0;
        for (const auto& item : w.Saved().RewardQueue) n += item.Type == picked.Type && item.Level == picked.Level;
        return n;
    };
    EXPECT_EQ(queued(), 1);
    ASSERT_TRUE(w.RunPopups());
    w.Seconds(3);
    EXPECT_EQ(w.analytics->Count("ChoiceCrateSelected"), 1);
    EXPECT_EQ(w.analytics->Named("ChoiceCrateSelected")[0].Get("Value"),
              Pebblefen::Board::ChoiceCrateOpener::ToAnalyticsId(picked));
    // Once, the flight's landing adds nothing.
    EXPECT_EQ(queued(), 1);
    // Its only supply spent, the crate leaves the board.
    EXPECT_EQ(w.Describe(kCrate), "-");
}

TEST_F(ChoiceCrate, APickAfterTheCrateHasGoneGivesNothing) {
    Open();
    ChoiceBoxView* view = View();
    ASSERT_NE(view, nullptr);
    view->SelectOption(0);
    w.Board().DeleteAll(TileType::ChoiceCrate);
    w.Frames(2);
    const std::size_t before = w.Board().Tiles().size();
    view->Collect();
    w.Seconds(3);
    EXPECT_EQ(w.analytics->Count("ChoiceCrateSelected"), 0);
    EXPECT_EQ(w.Board().Tiles().size(), before);
}

}  // namespace
