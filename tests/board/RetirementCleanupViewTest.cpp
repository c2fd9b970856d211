// The clean-up popup after a retirement, built from its template in the game's user-interface
// scene: the full window with rows and Sell/Keep, the small one with only OK, the headers, the
// count labels, and what each button does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/RetirementCleanupView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::RetirementCleanupItemData;
using Pebblefen::Board::RetirementCleanupView;

// Drives the popup the way the game does: a signal on the global bus opens it, its buttons are
// invoked, and every sale it announces is collected in sold.
struct PopupWorld {
    PopupWorld() : w({}, false, true) {
        w.Start();
        sub = w.global.Bus().Subscribe<RetirementCleanupView::SellSignal>(
            [this](const RetirementCleanupView::SellSignal& s) { sold.push_back(s.Producers); });
    }
    // Runs the world for a second after the signal, so that the popup has finished opening before
    // a test looks at its parts.
    void Show(RetirementCleanupView::Data data) {
        w.global.Bus().Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
            .ViewToShow = Pebblefen::Ui::ViewType::Of<RetirementCleanupView>(), .Data = std::move(data)});
        w.Seconds(1);
    }
    // Inactive objects are searched too, so a closed popup is still found and can be checked for
    // being hidden. The result is null only while none has been built.
    RetirementCleanupView* View() {
        auto found = w.uiScene->FindObjectsOfType<RetirementCleanupView>(true);
        return found.empty() ? nullptr : found.front();
    }
    Engine::GameObject* Part(const std::string& path) { return View()->Owner()->Find("Window/" + path); }
    // A part that does not exist counts as not shown, so a false result does not prove that the
    // path is right.
    bool Shown(const std::string& path) { return Part(path) && Part(path)->ActiveInHierarchy(); }
    std::string Text(const std::string& path) { return Part(path)->GetComponent<Engine::Text>()->text; }
    void Click(const std::string& path) {
        // Invokes the button's handler directly, then gives the popup a second to close.
        Part(path)->GetComponent<Engine::Button>()->onClick.Invoke();
        w.Seconds(1);
    }
    // The list's rows (its template row, the first child, stays hidden).
    std::vector<Engine::GameObject*> Rows() {
        std::vector<Engine::GameObject*> rows;
        for (const auto& child : Part("ItemsSection/List")->Children())
            if (child->ActiveSelf()) rows.push_back(child.get());
        return rows;
    }
    BoardWorld w;
    std::vector<std::vector<TileType>> sold;
    // The callback writes to sold through this. Being declared last, the subscription is destroyed
    // first, while sold still exists.
    Di::Subscription sub;
};

TEST(RetirementCleanupPopup, WithLeftoversListsThemAndSellSendsTheProducers) {
    PopupWorld p;
    // Each leftover is a type, a level and a count, so the first row stands for two Wood of level
    // 1. The final 7 is the amount on the Sell button.
    p.Show({TileType::ProducerWood, 1, {TileType::ProducerWood}, {{TileType::Wood, 1, 2}, {TileType::Wood, 3, 1}}, 7});
    ASSERT_NE(p.View(), nullptr);
    EXPECT_TRUE(p.Shown("WindowFull"));
    EXPECT_FALSE(p.Shown("WindowSmall"));
    EXPECT_TRUE(p.Shown("ProducerHeader"));
    EXPECT_FALSE(p.Shown("GenericHeader"));
    EXPECT_TRUE(p.Shown("SellButton"));
    EXPECT_TRUE(p.Shown("KeepButton"));
    EXPECT_FALSE(p.Shown("OkButton"));
    EXPECT_EQ(p.Text("TitleLabel"), "Producer retired");
    EXPECT_EQ(p.Text("SellButton/SellAmountLabel"), "7");
    const auto rows = p.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0]->Find("CountLabel")->ActiveSelf());
    EXPECT_EQ(rows[0]->Find("CountLabel")->GetComponent<Engine::Text>()->text, "2");
    EXPECT_FALSE(rows[1]->Find("CountLabel")->ActiveSelf()) << "a row of one shows no count";
    p.Click("SellButton");
    // Exactly one signal, carrying the producers from the popup's data and not the leftover items
    // listed in the rows.
    EXPECT_EQ(p.sold, (std::vector<std::vector<TileType>>{{TileType::ProducerWood}}));
    EXPECT_FALSE(p.View()->Owner()->ActiveInHierarchy());
}

TEST(RetirementCleanupPopup, WithoutLeftoversIsTheSmallWindowAndOkSellsNothing) {
    PopupWorld p;
    // With no single producer to name, the type is None and the generic header shows. The empty
    // item list selects the small window.
    p.Show({TileType::None, 0, {TileType::ProducerWood, TileType::ProducerStone}, {}, 0});
    EXPECT_TRUE(p.Shown("WindowSmall"));
    EXPECT_FALSE(p.Shown("WindowFull"));
    EXPECT_TRUE(p.Shown("GenericHeader"));
    EXPECT_FALSE(p.Shown("ProducerHeader"));
    EXPECT_FALSE(p.Shown("SellButton"));
    EXPECT_FALSE(p.Shown("ItemsSection"));
    EXPECT_TRUE(p.Shown("OkButton"));
    p.Click("OkButton");
    EXPECT_TRUE(p.sold.empty());
    EXPECT_FALSE(p.View()->Owner()->ActiveInHierarchy());
}

TEST(RetirementCleanupPopup, KeepClosesWithoutSellingAndANewShowingReplacesTheRows) {
    PopupWorld p;
    p.Show({TileType::ProducerWood, 1, {TileType::ProducerWood}, {{TileType::Wood, 1, 1}}, 2});
    p.Click("KeepButton");
    EXPECT_TRUE(p.sold.empty());
    p.Show({TileType::ProducerWood,
            1,
            {TileType::ProducerWood},
            {{TileType::Wood, 0, 4}, {TileType::Wood, 1, 1}, {TileType::Wood, 2, 1}},
            5});
    // Three rows, not four: the row from the first showing is gone. The view's own item count has
    // to agree with the rows in the scene.
    EXPECT_EQ(p.Rows().size(), 3u);
    EXPECT_EQ(p.View()->Items().Count(), 3);
}

}  // namespace
