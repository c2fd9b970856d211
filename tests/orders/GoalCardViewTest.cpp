// The goal card over a task grid's board: it shows only for a board other than the main one once
// a grid task was opened, with that task's name and goal (no rewards, no Go), hides with the main
// board or a closed board, and gives the shrine's completion no slot while hidden (the tiles then
// fly over the board).
#include <gtest/gtest.h>

#include <optional>

#include "orders/Requirements.h"

#include "board/BoardSignals.h"
#include "board/CompleteShrineGridCommand.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "data/GameData.h"
#include "data/MergeGridConfig.h"
#include "orders/cards/GoalCardView.h"
#include "orders/cards/IOpenTaskGrid.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Text.h"

namespace {

using namespace Pebblefen;
using Orders::GoalCardView;
using Orders::TaskCardInfo;
using OrdersTest::Coins;
using OrdersTest::Tile;

class OpenGrid final : public Orders::IOpenTaskGrid {
public:
    std::optional<TaskCardInfo::TaskSource> OpenGridTask() const override { return task; }
    std::optional<TaskCardInfo::TaskSource> task;
};

TaskCardInfo::TaskSource Shrine(std::vector<Data::TaskRequirement> requirements) {
    TaskCardInfo::TaskSource t;
    t.TaskId = "ShrineTask-Island01";
    t.TaskNameId = "Task_HealShrine";
    t.AreaNameId = "Area_Shrine";
    t.Portrait = "ShrineFace";
    t.Requirements = std::make_shared<const std::vector<Data::TaskRequirement>>(std::move(requirements));
    t.HasAllRequirements = [] { return false; };
    return t;
}

Data::MergeGridConfig Board(const std::string& id) {
    Data::MergeGridConfig c;
    c.Identifier = id;
    return c;
}

struct Fixture {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Game");
    std::shared_ptr<OpenGrid> open = std::make_shared<OpenGrid>();
    Engine::GameObject* root = nullptr;
    Engine::GameObject* card = nullptr;
    GoalCardView* view = nullptr;

    Fixture() {
        bus->DeclareSignal<Board::MergeArea::ShowSignal>();
        bus->DeclareSignal<Board::MergeArea::ShowInventorySignal>();
        bus->DeclareSignal<Board::MergeArea::HideSignal>();
        bus->DeclareSignal<Board::MergeGrid::GridUpdatedSignal>();
        bus->DeclareSignal<Board::TileUpdateSignal>();
        bus->DeclareSignal<Board::CompleteShrineGridCommand::RunningSignal>();
        auto& scene = runtime.Scenes().CreateScene("Game");
        root = &scene.CreateObject("GoalCardView");
        auto& title = scene.CreateObject("SetName");
        title.SetParent(root);
        auto& setName = title.AddComponent<Engine::Text>();
        card = &scene.CreateObject("Card");
        card->SetParent(root);
        auto child = [&](Engine::GameObject& parent, const std::string& name) -> Engine::GameObject& {
            auto& o = scene.CreateObject(name);
            o.SetParent(&parent);
            return o;
        };
        child(*card, "Title").AddComponent<Engine::Text>();
        child(*card, "Rewards");
        child(*card, "GoButton");
        auto& requirements = child(*card, "Requirements");
        for (int i = 0; i < GoalCardView::RequirementSlots; ++i) {
            auto& row = child(requirements, "Req" + std::to_string(i));
            child(row, "Count").AddComponent<Engine::Text>().text = "0/1";
            child(row, "Highlight");
            child(row, "Check");
        }
        view = &root->AddComponent<GoalCardView>();
        view->SetName = setName.SelfRef<Engine::Text>();
        view->Card = card->SelfRef();
        view->Construct(bus, std::make_shared<Data::GameData>(), Di::Optional<Orders::IOpenTaskGrid>(open));
        root->SetActive(false);
    }

    std::string Text(const std::string& path) const { return card->Find(path)->GetComponent<Engine::Text>()->text; }
    bool Shows(const std::string& path) const { return card->Find(path)->ActiveSelf(); }
};

TEST(GoalCardView, ShowsOnlyOverATaskGridsBoardOnceAGridTaskWasOpened) {
    Fixture f;
    f.bus->Fire(Board::MergeArea::ShowSignal{.Config = Board("PuzzleShrine-Island01")});
    EXPECT_FALSE(f.root->ActiveSelf()) << "no grid task was opened";
    EXPECT_TRUE(f.view->ShownRequirements().empty());

    f.open->task = Shrine({Tile(Data::TileType::Coffee, 4)});
    f.bus->Fire(Board::MergeArea::ShowSignal{.Config = Board(GoalCardView::MainBoardKey)});
    EXPECT_FALSE(f.root->ActiveSelf()) << "the main board has no goal";

    f.bus->Fire(Board::MergeArea::ShowSignal{.Config = Board("PuzzleShrine-Island01")});
    ASSERT_TRUE(f.root->ActiveSelf());
    EXPECT_EQ(f.view->SetName->text, "Target");
    ASSERT_TRUE(f.view->ActiveTask());
    EXPECT_EQ(f.view->ActiveTask()->TaskId, "ShrineTask-Island01");

    // Leaving for the main board, or closing the board, hides it; the task stays remembered.
    f.bus->Fire(Board::MergeArea::ShowInventorySignal{});
    EXPECT_FALSE(f.root->ActiveSelf());
    EXPECT_TRUE(f.view->ShownRequirements().empty()) << "a hidden card is no flight target";
    f.open->task.reset();
    f.bus->Fire(Board::MergeArea::ShowSignal{.Config = Board("PuzzleShrine-Island01")});
    EXPECT_TRUE(f.root->ActiveSelf()) << "the last opened grid task shows again";
    f.bus->Fire(Board::MergeArea::HideSignal{});
    EXPECT_FALSE(f.root->ActiveSelf());
}

// The card stands in for the strip beside it: the strip hides while the card shows and comes
// back after; a strip already hidden by someone else stays hidden.
TEST(GoalCardView, TheStripBesideTheCardHidesWhileTheCardShows) {
    Fixture f;
    auto& canvas = f.root->GetScene()->CreateObject("BoardCanvas");
    auto& strip = f.root->GetScene()->CreateObject(GoalCardView::StripName);
    strip.SetParent(&canvas);
    f.root->SetParent(&canvas);
    f.open->task = Shrine({Tile(Data::TileType::Coffee, 4)});

    f.bus->Fire(Board::MergeArea::ShowSignal{.Config = Board("PuzzleShrine-Island01")});
    ASSERT_TRUE(f.root->ActiveSelf());
    EXPECT_FALSE(strip.ActiveSelf());
    f.bus->Fire(Board::MergeArea::ShowInventorySignal{});
    EXPECT_TRUE(strip.ActiveSelf());

    strip.SetActive(false);
    f.bus->Fire(Board::MergeArea::ShowSignal{.Config = Board("PuzzleShrine-Island01")});
    f.bus->Fire(Board::MergeArea::HideSignal{});
    EXPECT_FALSE(strip.ActiveSelf()) << "the card gives back only what it hid";
}

TEST(GoalCardView, ShowsTheGridTasksGoalWithoutRewardsOrGo) {
    Fixture f;
    f.open->task = Shrine({Tile(Data::TileType::Coffee, 4, 2), Coins(50)});
    f.bus->Fire(Board::MergeArea::ShowSignal{.Config = Board("PuzzleShrine-Island01")});
    ASSERT_TRUE(f.root->ActiveSelf());
    EXPECT_EQ(f.Text("Title"), "Task_HealShrine");
    EXPECT_FALSE(f.Shows("Rewards"));
    EXPECT_FALSE(f.Shows("GoButton"));
    EXPECT_TRUE(f.Shows("Requirements/Req0"));
    EXPECT_TRUE(f.Shows("Requirements/Req1"));
    EXPECT_FALSE(f.Shows("Requirements/Req2")) << "two requirements, two rows";
    // Without a board, nothing of the goal is held: counted none of what each needs, unlit.
    EXPECT_EQ(f.Text("Requirements/Req0/Count"), "0/2");
    EXPECT_FALSE(f.Shows("Requirements/Req0/Highlight"));
    EXPECT_FALSE(f.Shows("Requirements/Req0/Check"));
    ASSERT_EQ(f.view->Rows().size(), 2u);
    EXPECT_EQ(f.view->Rows()[0].Needed, 2);
    EXPECT_FALSE(f.view->Rows()[0].Met);

    // Solved: the tiles left the board for the card, which shows the goal whole, ticked, and a
    // board update meanwhile (the board now empty) does not take it back.
    f.bus->Fire(Board::CompleteShrineGridCommand::RunningSignal{true});
    f.bus->Fire(Board::TileUpdateSignal{});
    EXPECT_EQ(f.Text("Requirements/Req0/Count"), "2/2");
    EXPECT_TRUE(f.Shows("Requirements/Req0/Check"));
    EXPECT_TRUE(f.Shows("Requirements/Req0/Highlight"));
    f.bus->Fire(Board::CompleteShrineGridCommand::RunningSignal{false});
    f.bus->Fire(Board::TileUpdateSignal{});
    EXPECT_EQ(f.Text("Requirements/Req0/Count"), "0/2") << "counted anew once the completion is over";
}

}  // namespace
