// How a card view fills its slots from a set: every slot hidden first, the set's name over them,
// card i in slot i (never more than there are slots), and per kind of card what its widget shows:
// an island task, an order or a recipe its title, face and requirement rows (as many as it has, of
// at most three, each with what the view counts for it); an adventure step its picture alone; a
// grid goal a shown slot left as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orders/Requirements.h"

#include "orders/OrderWrapper.h"
#include "orders/cards/BaseTaskCardView.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace Pebblefen;
using Orders::BaseTaskCardView;
using Orders::TaskCardInfo;
using OrdersTest::Coins;
using OrdersTest::Tile;
using Kind = TaskCardInfo::TaskType;

// A view of two slots whose rows count "n/needed", n being the slot's number.
class TwoSlots final : public BaseTaskCardView {
public:
    // The slots in view order, where the index is the slot number. The pointers are borrowed from
    // the scene, which owns the objects.
    std::vector<Engine::GameObject*> slots;
    std::size_t SlotViewCount() const override { return slots.size(); }
    Engine::GameObject* SlotView(std::size_t slot) const override {
        // A number past the end gives null instead of reading outside the vector.
        return slot < slots.size() ? slots[slot] : nullptr;
    }

protected:
    // Makes one row per requirement without cutting at three, so an order of four asks hands back
    // four rows and the base view has to stop at its own RequirementSlots. The two flags depend on
    // the slot alone: slot 0 sets the highlight and slot 1 the check. Two coffees asked in slot 0
    // therefore give "0/2" with the highlight on and no tick.
    std::vector<RequirementRow> RequirementRows(std::size_t slot, const TaskCardInfo& card) override {
        std::vector<RequirementRow> rows;
        for (const auto& requirement : card.RequirementList())
            rows.push_back(
                {std::to_string(slot) + "/" + std::to_string(requirement.QtyNeeded()), slot == 0, slot == 1});
        return rows;
    }
};

// Counts how often its object stops being shown.
class Disables final : public Engine::Component {
public:
    // Stays at 0 for as long as the object is never switched off, which is what the test on
    // repeated fills relies on.
    int count = 0;
    void OnDisable() override { ++count; }
};

// Builds a strip with a name text and two card slots below it. Each slot has a title, a portrait,
// a social tray, rewards and the requirement rows, each row with an icon, a count, a highlight and
// a check. The tests reach these children by path, such as "Requirements/Req0/Count", so renaming
// or moving one here breaks the lookups.
struct Fixture {
    // Must stay above the runtime, which is built from a reference to it; members are initialised
    // in the order they are declared.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::GameObject* root = nullptr;
    TwoSlots* view = nullptr;

    Fixture() {
        auto& scene = runtime.Scenes().CreateScene("Game");
        root = &scene.CreateObject("Strip");
        auto child = [&](Engine::GameObject& parent, const std::string& name) -> Engine::GameObject& {
            auto& o = scene.CreateObject(name);
            o.SetParent(&parent);
            return o;
        };
        auto& title = child(*root, "SetName").AddComponent<Engine::Text>();
        view = &root->AddComponent<TwoSlots>();
        view->SetName = title.SelfRef<Engine::Text>();
        for (int s = 0; s < 2; ++s) {
            auto& slot = child(*root, "Card" + std::to_string(s));
            // The old texts here and in the rows are markers: a test that still finds them knows
            // the view did not write to that widget.
            child(slot, "Title").AddComponent<Engine::Text>().text = "old title";
            child(slot, "Portrait").AddComponent<Engine::Image>();
            child(slot, "SocialTray");
            child(slot, "Rewards");
            auto& requirements = child(slot, "Requirements");
            // The number of rows comes from the view's own constant, so the tree keeps in step if
            // that limit changes.
            for (int i = 0; i < BaseTaskCardView::RequirementSlots; ++i) {
                auto& row = child(requirements, "Req" + std::to_string(i));
                child(row, "Icon").AddComponent<Engine::Image>();
                child(row, "Count").AddComponent<Engine::Text>().text = "old";
                child(row, "Highlight");
                child(row, "Check");
            }
            // Added in creation order, so slots[s] is the object named "Card" plus s.
            view->slots.push_back(&slot);
        }
    }

    // Only 0 and 1 are valid, since the index is not checked.
    Engine::GameObject& Slot(int s) const { return *view->slots[static_cast<std::size_t>(s)]; }
    // The path must exist below the slot and carry a text; a wrong path dereferences null and
    // crashes the test instead of failing an expectation.
    std::string Text(int s, const std::string& path) const {
        return Slot(s).Find(path)->GetComponent<Engine::Text>()->text;
    }
    // Reads the flag of the object at the path itself, so a child of a row is asked about
    // separately from the row.
    bool Shows(int s, const std::string& path) const { return Slot(s).Find(path)->ActiveSelf(); }
};

// Makes a card of the given kind with a fixed name and portrait, so cases differ only in kind and
// requirements. The list is moved into a shared constant vector. Data is not set here; the social
// test adds it to its own card.
std::shared_ptr<TaskCardInfo> Card(Kind kind, std::vector<Data::TaskRequirement> requirements) {
    auto card = std::make_shared<TaskCardInfo>();
    card->Type = kind;
    card->NameId = "Task_Name";
    card->PortraitSprite = "Faces/Fox";
    card->Requirements = std::make_shared<const std::vector<Data::TaskRequirement>>(std::move(requirements));
    return card;
}

struct KindCase {
    // Doubles as the name of the test case once its spaces are replaced.
    const char* what;
    Kind kind;
    int requirements;  // how many the card asks for (1, 2 or 4)
    bool filled;       // title and rows written
    int rowsShown;     // requirement rows shown (filled cards)
};

class SlotFilling : public testing::TestWithParam<KindCase> {};

TEST_P(SlotFilling, EachKindShowsWhatItsWidgetShows) {
    const KindCase& c = GetParam();
    Fixture f;
    std::vector<Data::TaskRequirement> requirements;
    // The last argument is the quantity, which is why the first row later reads "0/2". The middle
    // one differs per row and does not appear in the count.
    for (int i = 0; i < c.requirements; ++i) requirements.push_back(Tile(Data::TileType::Coffee, i + 1, 2));
    // One card for two slots leaves slot 1 unfilled, so the same call covers both the shown and
    // the hidden slot.
    f.view->SetCurrentlyActive("Area_Garden", {Card(c.kind, requirements)});

    EXPECT_EQ(f.view->SetName->text, "Area_Garden") << "a name without a text shows as itself";
    EXPECT_TRUE(f.Slot(0).ActiveSelf()) << "every card's slot shows";
    EXPECT_FALSE(f.Slot(1).ActiveSelf()) << "a slot past the set is hidden";
    EXPECT_EQ(f.Text(0, "Title"), c.filled ? "Task_Name" : "old title");
    // The slot of a grid goal is switched on and the set's name is written, but nothing inside the
    // slot changes, so the checks on rows and portrait below do not apply to it.
    if (!c.filled) {
        EXPECT_EQ(f.Text(0, "Requirements/Req0/Count"), "old") << "a grid goal's slot is left as it was";
        return;
    }
    // Goes over every row the slot has, so rows that must be hidden are checked too. The order of
    // four asks fills rows 0 to 2 and drops the fourth ask, while the recipe shows row 0 and hides
    // rows 1 and 2.
    for (int i = 0; i < BaseTaskCardView::RequirementSlots; ++i)
        EXPECT_EQ(f.Shows(0, "Requirements/Req" + std::to_string(i)), i < c.rowsShown) << "row " << i;
    if (c.kind == Kind::AdventureStep) {
        // Its picture in the first row, no count, no tick, no rewards.
        EXPECT_EQ(f.Slot(0).Find("Requirements/Req0/Icon")->GetComponent<Engine::Image>()->sprite, "Atlas/Faces/Fox");
        // RequirementRows would give a count for this card as well, so the hidden count shows that
        // the step's own layout wins over the rows.
        EXPECT_FALSE(f.Shows(0, "Requirements/Req0/Count"));
        EXPECT_FALSE(f.Shows(0, "Requirements/Req0/Check"));
        EXPECT_FALSE(f.Shows(0, "Rewards"));
        return;
    }
    EXPECT_EQ(f.Slot(0).Find("Portrait")->GetComponent<Engine::Image>()->sprite, "Atlas/Faces/Fox");
    EXPECT_EQ(f.Text(0, "Requirements/Req0/Count"), "0/2") << "what the view counts for the row";
    EXPECT_TRUE(f.Shows(0, "Requirements/Req0/Count"));
    // The highlight is on and the check off because the view sets those flags by slot number, and
    // this card sits in slot 0.
    EXPECT_TRUE(f.Shows(0, "Requirements/Req0/Highlight"));
    EXPECT_FALSE(f.Shows(0, "Requirements/Req0/Check"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SlotFilling,
                         testing::Values(KindCase{"task", Kind::Task, 2, true, 2},
                                         KindCase{"order of four asks", Kind::Order, 4, true, 3},
                                         KindCase{"recipe", Kind::CraftingRecipe, 1, true, 1},
                                         KindCase{"adventure step", Kind::AdventureStep, 2, true, 1},
                                         KindCase{"grid goal", Kind::GridGoal, 2, false, 0}),
                         [](const testing::TestParamInfo<KindCase>& param) {
                             std::string name = param.param.what;
                             // Test names may hold only letters, digits and underscores, so "order
                             // of four asks" becomes "order_of_four_asks". The cast matters
                             // because isalnum is undefined for a negative char.
                             for (auto& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(BaseTaskCardView, ASetFillsNoMoreSlotsThanThereAreAndAnotherSetHidesWhatItDoesNotFill) {
    Fixture f;
    const auto a = Card(Kind::Task, {Tile(Data::TileType::Coffee, 1)});
    const auto b = Card(Kind::Order, {Tile(Data::TileType::Coffee, 2), Coins(30)});
    // Three cards for two slots: the third has no slot to go to, and SlotView(2) would return null
    // here, so the fill has to stop at SlotViewCount.
    f.view->SetCurrentlyActive("Otter's Orders", {a, b, Card(Kind::Task, {})});
    EXPECT_TRUE(f.Slot(0).ActiveSelf());
    EXPECT_TRUE(f.Slot(1).ActiveSelf());
    EXPECT_EQ(f.Text(1, "Requirements/Req0/Count"), "1/1") << "slot 1's own count";
    EXPECT_TRUE(f.Shows(1, "Requirements/Req1")) << "a currency asked shows a row too";
    EXPECT_TRUE(f.Shows(1, "Requirements/Req0/Check"));

    // Card b moves from slot 1 to slot 0, and its count changes from "1/1" to "0/1", which shows
    // the rows were asked for again with the new slot number.
    f.view->SetCurrentlyActive("Area_Garden", {b});
    EXPECT_TRUE(f.Slot(0).ActiveSelf());
    EXPECT_FALSE(f.Slot(1).ActiveSelf()) << "the second slot of the earlier set goes";
    EXPECT_EQ(f.Text(0, "Requirements/Req0/Count"), "0/1");

    // An empty set hides the slots but still writes its name.
    f.view->SetCurrentlyActive("Empty", {});
    EXPECT_FALSE(f.Slot(0).ActiveSelf());
    EXPECT_EQ(f.view->SetName->text, "Empty");
}

TEST(BaseTaskCardView, AFriendsOrderShowsItsTrayAndAnyOtherCardHidesIt) {
    Fixture f;
    auto friends = Card(Kind::Order, {Tile(Data::TileType::Coffee, 1)});
    Orders::OrderWrapper wrapper;
    wrapper.Order.IsSocial = true;
    // The wrapper is copied into shared constant data, so IsSocial has to be set before this line.
    // The second card below gets no wrapper, so its tray must stay hidden without one.
    friends->Data = std::make_shared<const Orders::OrderWrapper>(wrapper);
    f.view->SetCurrentlyActive("Otter's Orders", {friends, Card(Kind::Order, {Tile(Data::TileType::Coffee, 1)})});
    EXPECT_TRUE(f.Shows(0, "SocialTray"));
    EXPECT_FALSE(f.Shows(1, "SocialTray"));
}

TEST(BaseTaskCardView, ASlotThatStaysShownIsNotSwitchedOffAndOnAgain) {
    Fixture f;
    // The counter is attached before the first set, so both fills are watched and not just the
    // second.
    auto& disables = f.Slot(0).AddComponent<Disables>();
    f.view->SetCurrentlyActive("Otter's Orders", {Card(Kind::Order, {Tile(Data::TileType::Coffee, 1)})});
    f.view->SetCurrentlyActive("Otter's Orders", {Card(Kind::Order, {Tile(Data::TileType::Coffee, 2)})});
    EXPECT_EQ(disables.count, 0) << "a press under way on its button would be lost";
    EXPECT_EQ(f.Text(0, "Requirements/Req0/Count"), "0/1");
    f.view->SetCurrentlyActive("Otter's Orders", {});
    // Hiding the slot for the empty set is counted exactly once. This also proves that the counter
    // works, without which the 0 above would mean little.
    EXPECT_EQ(disables.count, 1);
}

}  // namespace
