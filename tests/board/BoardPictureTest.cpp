// What the player sees: the board fits the screen under the merge camera, its items drawn over
// the cells, and a picture of it (written next to the test's other output).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "BoardTestSupport.h"
#include "platform/ui/Display.h"
#include "platform/ui/SpriteRenderer.h"

namespace {

using namespace BoardTest;

TEST(BoardPicture, TheWholeBoardIsOnTheScreenWithItsItemsOverTheCells) {
    BoardWorld w(nullptr, true);
    Engine::DisplayOptions options;
    options.headless = true;
    Engine::Display display(w.app.runtime, w.ui, options);
    w.BoardWith({{-3, 1, "ProducerCoffee", 0},
                 {-1, 1, "ProducerBaking", 0},
                 {-2, 2, "Coffee", 1},
                 {-2, 3, "Coffee", 1},
                 Boxed({0, 3, "BakedGoods", 0}),
                 Trapped({-4, -1, "Groceries", 1}, 2),
                 Bubbled({1, -2, "Coffee", 2}),
                 {-2, 5, "BlockedTile", 0}});
    w.Start();
    w.SelectAndTap({-3, 1});
    w.Drag({-2, 2}, {-2, 3});
    w.Settle();

    const Engine::Vec2 screen = w.ui.ScreenSize();
    for (Cell c : AllCells()) {
        const Engine::Vec2 at = w.ScreenOf(c);
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, screen.x);
        EXPECT_GT(at.y, 75);             // below the top bar (150 of 1920 reference pixels)
        EXPECT_LT(at.y, screen.y - 85);  // above the bottom bar
    }
    w.ui.Layout();
    int cellsDrawn = 0, itemsDrawn = 0, firstItem = -1, lastCell = -1, index = 0;
    for (const auto& item : w.ui.World().Items()) {
        const auto& name = item.renderer->Owner()->Name();
        if (item.renderer->Owner()->Parent() && item.renderer->Owner()->Parent()->Name() == "Cells") {
            ++cellsDrawn;
            lastCell = index;
        }
        if (name == "TileSprite") {
            ++itemsDrawn;
            if (firstItem < 0) firstItem = index;
        }
        ++index;
    }
    EXPECT_EQ(cellsDrawn, 63);
    EXPECT_EQ(itemsDrawn, 8 - 1);  // eight items (one produced, two merged into one); the boxed one hides its picture
    EXPECT_LT(lastCell, firstItem);

    std::string error;
    // Beside the test program, wherever it is run from.
    const std::string shot =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "board-picture.png").string();
    EXPECT_TRUE(display.Screenshot(shot, error)) << error;
}

}  // namespace
