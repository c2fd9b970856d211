// The information panel's small widgets: the hopper's progress and the board's toast.
#include <gtest/gtest.h>

#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "producers/effects/HopperView.h"
#include "producers/effects/MergeChainView.h"
#include "producers/effects/MergeToastMessage.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using Pebblefen::Producers::HopperView;
using Pebblefen::Producers::MergeToastMessage;
using Needed = Data::ProducerData::RequiredRechargeItem;

// Runs the hopper and the toast in a bare scene with a hand-driven clock, so the tests decide when
// time passes. A hopper is judged right after SetData, which compares the full list of needed
// items with those remaining. A toast is driven through the bus: its signal starts the animation,
// and Seconds then plays frames up to the moment being checked. Every test builds its own
// WidgetScene, so neither signals nor tweens carry over to the next.
struct WidgetScene {
    WidgetScene() {
        bus->DeclareSignal<MergeToastMessage::Signal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>();
        shows = bus->Subscribe<Ui::SignalView::ShowViewSignal>(
            [this](const Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); });
    }
    void Seconds(double seconds) {
        // The 1e-9 margin absorbs rounding in the summed steps, which could otherwise leave t just
        // below the end and play one frame too many. Seconds(2.5) plays 50 frames, each with the
        // clock moved first.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            clock.Advance(0.05);
            runtime.RunFrame(0.05);
        }
    }
    // Declared ahead of the runtime, which is built on it; scene and tweener in turn need the
    // runtime, so the member order matters.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("GameStart");
    std::shared_ptr<Engine::Tweener> tweener = std::make_shared<Engine::Tweener>(runtime);
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("Panel");
    std::vector<Ui::SignalView::ShowViewSignal> shown;
    Di::Subscription shows;
};

struct HopperCase {
    const char* name;
    int all;
    int remaining;
    bool shown;
    const char* text;
};

// The Panel prefix makes these run as Panel/Hopper, apart from the plain Hopper test that takes no
// parameters.
class Hopper : public ::testing::TestWithParam<HopperCase> {};

TEST_P(Hopper, ShowsFedOfAllWhileItemsRemain) {
    WidgetScene s;
    auto& object = s.scene.CreateObject("Hopper");
    auto& widget = s.scene.CreateObject("Requirement");
    auto& quantity = s.scene.CreateObject("Quantity");
    auto& view = object.AddComponent<HopperView>();
    view.Requirement = widget.SelfRef();
    view.QuantityText = Engine::Ref<Engine::Text>(quantity.AddComponent<Engine::Text>().SelfRef<Engine::Text>());
    view.Construct({}, Di::Optional<Di::SignalBus>(s.bus));
    // Equal entries will do, since the expected text depends on the list sizes: 4 in all with 1
    // remaining gives 4 - 1 = 3 fed, "3 / 4".
    HopperView::Items all(GetParam().all, Needed{Data::TileType::Wood, 1});
    HopperView::Items remaining(GetParam().remaining, Needed{Data::TileType::Wood, 1});
    view.SetData(all, remaining);
    EXPECT_EQ(widget.ActiveSelf(), GetParam().shown);
    if (GetParam().shown) {
        EXPECT_EQ(quantity.GetComponent<Engine::Text>()->text, GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Panel, Hopper,
                         ::testing::Values(HopperCase{"OneOfFourLeft", 4, 1, true, "3 / 4"},
                                           HopperCase{"NoneFed", 2, 2, true, "0 / 2"},
                                           HopperCase{"NothingLeft", 4, 0, false, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Hopper, InfoOpensTheFirstItemsChain) {
    WidgetScene s;
    auto& object = s.scene.CreateObject("Hopper");
    auto& view = object.AddComponent<HopperView>();
    view.Construct({}, Di::Optional<Di::SignalBus>(s.bus));
    // The lists start with different items, so Stone 2 shows that the full list decides and not
    // what remains. Requirement and QuantityText are unset here, so SetData must also work without
    // them.
    view.SetData({Needed{Data::TileType::Stone, 2}, Needed{Data::TileType::Wood, 0}},
                 {Needed{Data::TileType::Wood, 0}});
    EXPECT_EQ(view.InfoType, Data::TileType::Stone);
    EXPECT_EQ(view.InfoLevel, 2);
}

TEST(Toast, GrowsHoldsFadesAndHides) {
    WidgetScene s;
    auto& object = s.scene.CreateObject("Toast");
    auto& message = s.scene.CreateObject("Message");
    auto& toast = object.AddComponent<MergeToastMessage>();
    toast.MessageText = Engine::Ref<Engine::Text>(message.AddComponent<Engine::Text>().SelfRef<Engine::Text>());
    toast.CanvasGroup =
        Engine::Ref<Engine::CanvasGroup>(object.AddComponent<Engine::CanvasGroup>().SelfRef<Engine::CanvasGroup>());
    toast.Construct(s.bus, s.tweener);
    EXPECT_FALSE(object.ActiveSelf());
    s.bus->Fire(MergeToastMessage::Signal{.Message = "Boost on!", .Duration = 2});
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(message.GetComponent<Engine::Text>()->text, "Boost on!");
    // Still opaque at 2.5 seconds although Duration is 2, so Duration is not the toast's whole
    // life.
    s.Seconds(2.5);  // grown, holding
    EXPECT_TRUE(toast.InProgress());
    EXPECT_FLOAT_EQ(object.GetComponent<Engine::CanvasGroup>()->alpha, 1.f);
    s.Seconds(2);  // faded and hidden
    EXPECT_FALSE(toast.InProgress());
    EXPECT_FALSE(object.ActiveSelf());
}

TEST(Toast, ASecondToastReplacesTheFirstAtOnce) {
    WidgetScene s;
    auto& object = s.scene.CreateObject("Toast");
    auto& message = s.scene.CreateObject("Message");
    auto& toast = object.AddComponent<MergeToastMessage>();
    toast.MessageText = Engine::Ref<Engine::Text>(message.AddComponent<Engine::Text>().SelfRef<Engine::Text>());
    // No CanvasGroup is set in this test, so the toast has to play without one.
    toast.Construct(s.bus, s.tweener);
    s.bus->Fire(MergeToastMessage::Signal{.Message = "first", .Duration = 2});
    s.Seconds(1.5);
    s.bus->Fire(MergeToastMessage::Signal{.Message = "second", .Duration = 2});
    EXPECT_EQ(message.GetComponent<Engine::Text>()->text, "second");
    // No frame has run since the second signal, so the scale was reset while the signal was
    // handled.
    EXPECT_FLOAT_EQ(object.GetTransform().localScale.x, 0.f);
    // The first toast would now be 1.5 + 3.2 = 4.7 seconds old, past the 4.5 at which the test
    // above finds one hidden. Staying active means its hiding was cancelled.
    s.Seconds(3.2);  // the first's end would have come by now
    EXPECT_TRUE(object.ActiveSelf());
}

}  // namespace
