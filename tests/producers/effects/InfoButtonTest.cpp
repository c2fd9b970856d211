// The item information button: nothing without an item, the item's chain (as an order item)
// outside a ready task, and the task's Go button pressed inside one.
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "producers/effects/ITaskGoButton.h"
#include "producers/effects/InfoButton.h"
#include "producers/effects/MergeChainView.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using Producers::InfoButton;
using Producers::MergeChainView;

// A task view as the information button sees it: ready or not, with its Go button.
struct TaskStandIn final : Engine::Component, Producers::ITaskGoButton {
    bool ready = false;
    // Not owned: it points at the Button on the test's Go object, or stays null for a task that
    // has no Go at all.
    Engine::Button* go = nullptr;
    bool RequirementsMet() const override { return ready; }
    Engine::Button* GoButton() const override { return go; }
};

// None leaves the info object without a parent, so no task lies above it. The three Go values keep
// the task ready and block its button in one way each, and NoGo is a ready task that returns a
// null button.
enum class Task { None, Ready, NotReady, GoHidden, GoDisabled, GoNotInteractable, NoGo };

// The last two flags are never both true: a tap opens the chain, presses Go, or does nothing when
// both are false.
struct InfoCase {
    const char* name;
    Data::TileType type;
    Task task;
    bool opensChain;
    bool pressesGo;
};

// Holds one world per case. Members are built in the order they are written, so the clock must
// stand above the runtime and the runtime above the scene.
class InfoButtonTest : public testing::TestWithParam<InfoCase> {
protected:
    InfoButtonTest() {
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>();
        shows = bus->Subscribe<Ui::SignalView::ShowViewSignal>(
            [this](const Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); });
    }
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("GameStart");
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Tasks");
    std::vector<Ui::SignalView::ShowViewSignal> shown;
    // Declared after the vector so that it is destroyed first. The subscription's callback writes
    // to that vector and must not outlive it.
    Di::Subscription shows;
};

// The button has to find its task by walking up from Info through Item and Requirements to
// TaskCard, because the task component sits on the card and not on a direct parent.
TEST_P(InfoButtonTest, ATapOpensTheChainOrPressesTheReadyTasksGo) {
    const InfoCase& c = GetParam();
    // TaskCard / Requirements / Item / Info, with the card's Go beside the requirements.
    auto& card = scene.CreateObject("TaskCard");
    auto& go = scene.CreateObject("Go");
    go.SetParent(&card);
    auto* goButton = &go.AddComponent<Engine::Button>();
    int goPresses = 0;
    goButton->onClick.AddListener([&] { ++goPresses; });
    auto& requirements = scene.CreateObject("Requirements");
    requirements.SetParent(&card);
    auto& item = scene.CreateObject("Item");
    item.SetParent(&requirements);
    auto& info = scene.CreateObject("Info");
    info.SetParent(c.task == Task::None ? nullptr : &item);
    if (c.task != Task::None) {
        auto& task = card.AddComponent<TaskStandIn>();
        // Ready for each case except NotReady. GoHidden, for example, gets ready = true and a real
        // button, so only the hidden object can send the tap to the chain instead.
        task.ready = c.task != Task::NotReady;
        task.go = c.task == Task::NoGo ? nullptr : goButton;
    }
    // At most one of these three applies per case, so a failing case names the single check that
    // broke.
    if (c.task == Task::GoHidden) go.SetActive(false);
    if (c.task == Task::GoDisabled) goButton->SetEnabled(false);
    if (c.task == Task::GoNotInteractable) goButton->interactable = false;

    // The Button is added before the frame runs, since Start looks for it to attach the click.
    auto* button = &info.AddComponent<Engine::Button>();
    auto& view = info.AddComponent<InfoButton>();
    view.Construct(bus);
    view.SetData(c.type, 4);
    runtime.RunFrame(0.1);  // Start: the button's click runs MoreInfo
    button->Press();

    EXPECT_EQ(goPresses, c.pressesGo ? 1 : 0);
    // Stops the test on a wrong count, so that reading the first element below stays within the
    // vector.
    ASSERT_EQ(shown.size(), c.opensChain ? 1u : 0u);
    if (!c.opensChain) return;
    EXPECT_EQ(shown[0].ViewToShow.Type(), Ui::ViewType::Of<MergeChainView>().Type());
    // The pointer form of any_cast gives null for another payload type, which turns a wrong
    // payload into a failed assertion instead of an exception.
    const auto* data = std::any_cast<MergeChainView::MergeChainViewData>(&shown[0].Data);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->type, c.type);
    EXPECT_EQ(data->level, 4);
    EXPECT_TRUE(data->IsOrderItem);
}

// NoItemInAReadyTask shows that the missing item is decided first: the task is ready and its Go
// can be pressed, yet nothing happens. GoogleTest needs each name to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, InfoButtonTest,
    testing::Values(InfoCase{"NoItem", Data::TileType::None, Task::None, false, false},
                    InfoCase{"NoItemInAReadyTask", Data::TileType::None, Task::Ready, false, false},
                    InfoCase{"OutsideAnyTask", Data::TileType::Wood, Task::None, true, false},
                    InfoCase{"ReadyTask", Data::TileType::Wood, Task::Ready, false, true},
                    InfoCase{"TaskNotReady", Data::TileType::Wood, Task::NotReady, true, false},
                    InfoCase{"GoHidden", Data::TileType::Wood, Task::GoHidden, true, false},
                    InfoCase{"GoDisabled", Data::TileType::Wood, Task::GoDisabled, true, false},
                    InfoCase{"GoNotInteractable", Data::TileType::Wood, Task::GoNotInteractable, true, false},
                    InfoCase{"TaskWithoutGo", Data::TileType::Wood, Task::NoGo, true, false}),
    [](const testing::TestParamInfo<InfoCase>& i) { return std::string(i.param.name); });

}  // namespace
