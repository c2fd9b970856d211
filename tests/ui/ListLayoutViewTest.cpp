// The declarative list layout: one pooled item view per entry, replaced lists take their old
// rows off the screen, in-place changes refresh only their rows, entries pick their template,
// and the grid form sizes itself to its entries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "framework/ui/DynamicLayoutView.h"
#include "framework/ui/GridLayoutView.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"

namespace DialogsTest {
namespace {

using Pebblefen::Framework::Ui::DynamicLayoutViewBase;
using Pebblefen::Framework::Ui::GridLayoutView;
using Pebblefen::Framework::Ui::ListItemView;
using Pebblefen::Framework::Ui::ObservableList;

// GetTemplateId is what the layout asks an entry for when it chooses a template. An entry type
// without it, such as the plain int used below, gets the first template.
struct Reward {
    std::string kind;
    std::string GetTemplateId() const { return kind; }
};
using Rewards = Pebblefen::Framework::Ui::ObservableList<std::shared_ptr<Reward>>;

// Writes the markup of one layout with two templates as its children. The spaces at the start of
// each line are part of the YAML nesting and must match the place where the text is inserted. Coin
// comes first, which makes it the fallback for ids that match nothing.
std::string List(const std::string& name, int poolSize) {
    return "      - name: " + name +
           "\n"
           "        components: [{type: DynamicLayoutView, PoolSize: " +
           std::to_string(poolSize) +
           "}]\n"
           "        children:\n"
           "          - {name: RowTemplate, components: [{type: ListItemView, IsTemplate: true, Id: Coin, Address: Templates/Rows/Row}]}\n"
           "          - {name: BigTemplate, components: [{type: ListItemView, IsTemplate: true, Id: Chest, Address: Templates/Rows/Big}]}\n";
}

class ListLayout : public DialogScene {
protected:
    void SetUp() override {
        DialogScene::SetUp();
        // Row and Big are the names the item views get on screen, so they tell which template an
        // entry was given. The templates and the extra markup are filled in before Start.
        templates["Templates/Rows/Row"] = "name: Row\ncomponents: [{type: ListItemView}]\n";
        templates["Templates/Rows/Big"] = "name: Big\ncomponents: [{type: ListItemView}]\n";
        // Bare has no children and so no templates, which the test of the error message relies on.
        extraViews =
            List("Pooled", 2) + List("Unpooled", 0) + "      - {name: Bare, components: [{type: DynamicLayoutView}]}\n";
        Start();
        Frames();
    }
    // Looks the layout up by its base class. The result is used unchecked, so the name has to be
    // one of those added in SetUp.
    DynamicLayoutViewBase& Layout(const std::string& name) {
        return *Obj("UiRoot/" + name).GetComponent<DynamicLayoutViewBase>();
    }
    // Names of the item views on screen under the layout, in order.
    std::vector<std::string> Shown(const std::string& name) {
        // Pooled rows and the templates stay children of the layout while inactive, so the
        // children alone would count too many; the active state is what separates them.
        std::vector<std::string> out;
        for (auto& child : Obj("UiRoot/" + name).Children())
            if (child->ActiveInHierarchy()) out.push_back(child->Name());
        return out;
    }
    // Neither coin nor CHEST has the exact spelling of its template's id, and unknown matches
    // none. The entries are new at each call, so two lists made here share none of them.
    static std::shared_ptr<Rewards> Three() {
        return std::make_shared<Rewards>(std::vector<std::shared_ptr<Reward>>{
            std::make_shared<Reward>(Reward{"coin"}), std::make_shared<Reward>(Reward{"CHEST"}),
            std::make_shared<Reward>(Reward{"unknown"})});
    }
};

TEST_F(ListLayout, EachEntryGetsAnItemViewMadeFromTheTemplateItsIdNamesIgnoringCase) {
    auto rewards = Three();
    Layout("Pooled").SetItems(rewards);
    EXPECT_THAT(Shown("Pooled"), testing::ElementsAre("Row", "Big", "Row")) << "an unknown id takes the first template";
    auto views = Layout("Pooled").ViewItems();
    ASSERT_EQ(views.size(), 3u);
    // The any_cast needs the exact type that was stored and throws otherwise. The comparison is
    // between pointers: the view must hold the very entry of the list, not an equal copy.
    EXPECT_EQ(std::any_cast<std::shared_ptr<Reward>>(views[1]->GetComponent<ListItemView>()->Item()), (*rewards)[1]);
}

TEST_F(ListLayout, EntriesWithoutATemplateIdTakeTheFirstTemplate) {
    Layout("Unpooled")
        .SetItems(std::make_shared<Pebblefen::Framework::Ui::ObservableList<int>>(std::vector<int>{1, 2}));
    EXPECT_THAT(Shown("Unpooled"), testing::ElementsAre("Row", "Row"));
}

// Runs the same steps on a layout with pools and on one without, as the old rows take a different
// way out in each.
class ListReplacedByNone : public ListLayout, public testing::WithParamInterface<const char*> {};

TEST_P(ListReplacedByNone, TakesTheOldItemViewsOffTheScreen) {
    auto& layout = Layout(GetParam());
    layout.SetItems(Three());
    // Makes sure there was something on screen, or the empty result below would prove nothing.
    ASSERT_EQ(Shown(GetParam()).size(), 3u);
    layout.SetItems(nullptr);
    // Read before a frame has run: the rows must be off the screen at once, even where their
    // destruction is completed later.
    EXPECT_TRUE(Shown(GetParam()).empty());
    EXPECT_TRUE(layout.ViewItems().empty());
    Frames();  // destroyed objects are released at the end of the frame
    auto* rowTemplate = Obj(std::string("UiRoot/") + GetParam() + "/RowTemplate").GetComponent<ListItemView>();
    auto* bigTemplate = Obj(std::string("UiRoot/") + GetParam() + "/BigTemplate").GetComponent<ListItemView>();
    // The pools are kept per template, so both have to be added up. The entries coin, CHEST and
    // unknown take two rows from the first and one from the second.
    int pooled = layout.PooledCount(*rowTemplate) + layout.PooledCount(*bigTemplate);
    int children = static_cast<int>(Obj(std::string("UiRoot/") + GetParam()).Children().size());
    if (std::string(GetParam()) == "Pooled") {
        EXPECT_EQ(pooled, 2 + 2) << "the three rows came out of the pools of two each and went back to them";
        // Two templates and four pooled rows make six children: a pooled row remains under the
        // layout and is merely inactive.
        EXPECT_EQ(children, 2 + pooled);
    } else {
        EXPECT_EQ(pooled, 0);
        EXPECT_EQ(children, 2) << "without pools the rows are destroyed; only the templates stay";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ListReplacedByNone, testing::Values("Pooled", "Unpooled"));

TEST_F(ListLayout, AReplacedListReusesPooledRowsAndStopsListeningToTheOldList) {
    auto& layout = Layout("Pooled");
    auto old = Three();
    layout.SetItems(old);
    // The count stays 3 and does not grow to 6, so the old rows leave the screen as the new ones
    // come.
    layout.SetItems(Three());
    EXPECT_EQ(Shown("Pooled").size(), 3u);
    // The old list is still alive here and can still report changes. Had the layout kept
    // listening, clearing it would empty or rebuild the rows of the new list.
    old->Clear();
    EXPECT_EQ(Shown("Pooled").size(), 3u) << "a change of the old list changes nothing";
}

TEST_F(ListLayout, AnInPlaceChangeRefreshesExactlyTheItemsItNames) {
    auto rewards = std::make_shared<Rewards>();
    // Filled before the layout gets the list, so these additions cause no rebuilding.
    for (int i = 0; i < 6; ++i) rewards->Add(std::make_shared<Reward>(Reward{"coin"}));
    auto& layout = Layout("Unpooled");
    layout.SetItems(rewards);
    auto views = layout.ViewItems();
    std::vector<int> before;
    // Showing an item for the first time may already count as a change, so the test compares with
    // this starting value instead of expecting fixed totals.
    for (auto* v : views) before.push_back(v->GetComponent<ListItemView>()->ItemChanges());
    // Both ends are included: 2 to 4 means the items 2, 3 and 4. Six entries leave untouched
    // neighbours on either side, so a range one too long or too short is noticed.
    rewards->Modified(2, 4);
    std::vector<int> refreshed;
    for (std::size_t i = 0; i < views.size(); ++i)
        refreshed.push_back(views[i]->GetComponent<ListItemView>()->ItemChanges() - before[i]);
    EXPECT_THAT(refreshed, testing::ElementsAre(0, 0, 1, 1, 1, 0));
    EXPECT_EQ(layout.ViewItems(), views) << "no item view was rebuilt";
}

TEST_F(ListLayout, AnAddRebuildsTheItems) {
    auto rewards = Three();
    Layout("Unpooled").SetItems(rewards);
    // The new entry goes to the end and takes the Big template. No frame runs before the check, so
    // rows replaced by the rebuild must already be inactive or gone.
    rewards->Add(std::make_shared<Reward>(Reward{"chest"}));
    EXPECT_THAT(Shown("Unpooled"), testing::ElementsAre("Row", "Big", "Row", "Big"));
}

// Grid frames. Legend: the frame's width and height as the markup set them (-1: not set),
// the number of entries -> the frame's width and height (-1: not set). Cells 100, spacing 10.
struct GridCase {
    // Floats with -1 for "not set" keep the table short; the test turns them into optionals.
    float width, height;
    int entries;
    float wantWidth, wantHeight;
};

class GridFrames : public testing::TestWithParam<GridCase> {};

TEST_P(GridFrames, TheFrameHoldsItsEntries) {
    auto opt = [](float v) { return v < 0 ? std::optional<float>() : std::optional<float>(v); };
    const auto& p = GetParam();
    // The frame is followed by the cell size, the spacing and the number of entries. The function
    // is static, so the arithmetic is tested without a scene.
    auto frame = GridLayoutView::ResizeToEntries({opt(p.width), opt(p.height)}, {100, 100}, {10, 10}, p.entries);
    EXPECT_EQ(frame, (GridLayoutView::Frame{opt(p.wantWidth), opt(p.wantHeight)}));
}

// The side that was not set comes out as cells times 110, a cell with its spacing. A width of 330
// holds 3 columns, 7 entries need 3 rows, and 3 * 110 = 330. A height of 250 holds 2 rows, 3
// entries need 2 columns, and 2 * 110 = 220. If the given side is smaller than a cell, it is
// raised to 100 and the other side stays unset.
INSTANTIATE_TEST_SUITE_P(Grids, GridFrames,
                         testing::Values(GridCase{330, -1, 7, 330, 330},  // 3 columns, 3 rows
                                         GridCase{-1, 250, 3, 220, 250},  // 2 rows, 2 columns
                                         GridCase{-1, 250, 2, 110, 250}, GridCase{-1, 250, 1, 110, 250},
                                         GridCase{-1, 250, 0, 110, 250},  // at least one column
                                         GridCase{50, -1, 4, 100, -1},    // narrower than a cell
                                         GridCase{-1, 50, 4, -1, 100}));

TEST_F(ListLayout, AListWithoutTemplatesLogsWhatIsMissingAndShowsNothing) {
    std::vector<std::string> errors;
    // The hook is kept in a variable so that listening lasts until the end of the test. It writes
    // to errors by reference and, being declared later, is destroyed first.
    auto hook = Engine::Log::Listen([&](const Engine::LogEntry& e) {
        if (e.level >= Engine::LogLevel::Error) errors.push_back(e.message);
    });
    auto& bare = *Obj("UiRoot/Bare").GetComponent<DynamicLayoutViewBase>();
    bare.SetItems(Three());
    EXPECT_TRUE(bare.ViewItems().empty());
    // Stops the test here if nothing was logged, because front() on an empty vector is undefined.
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), testing::HasSubstr("Bare: Unable to generate list from items. Template missing."));
}

}  // namespace
}  // namespace DialogsTest
