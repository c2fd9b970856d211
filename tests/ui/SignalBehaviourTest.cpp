// A control that fires an identified interface command.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "support/QuietLog.h"
#include "ui/SignalBehaviour.h"
#include "ui/UserInterfaceSignal.h"

namespace {

// The bus is driven by a real press on a button built from YAML, so the path checked runs from the
// component through the container to the listeners.
TEST(SignalBehaviour, APressFiresTheNamedCommandAndOnlyThatOne) {
    TestSupport::SetLogQuiet(true);
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container container{"UserInterface"};
    container.DeclareSignal<Pebblefen::Ui::UserInterfaceSignal>("ShowTravelView");
    // Both commands share one signal type and differ only in their identifier, so a press that
    // ignored the identifier would reach the order listener as well.
    container.DeclareSignal<Pebblefen::Ui::UserInterfaceSignal>("FillOrderCommand").OptionalSubscriber();
    auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: btnTravel
    components: [{type: Button}, {type: SignalBehaviour, CommandName: ShowTravelView}]
)",
                                                                  "UserInterface.yaml"),
                                                "UserInterface", Engine::LoadSceneMode::Additive);
    container.InjectTree(*scene.Find("btnTravel"));

    // Declared before the two subscriptions, so it is destroyed after them: their callbacks hold
    // it by reference.
    std::vector<std::string> heard;
    auto travel = container.Bus().SubscribeId<Pebblefen::Ui::UserInterfaceSignal>("ShowTravelView",
                                                                                  [&] { heard.push_back("travel"); });
    auto order = container.Bus().SubscribeId<Pebblefen::Ui::UserInterfaceSignal>("FillOrderCommand",
                                                                                 [&] { heard.push_back("order"); });
    scene.Find("btnTravel")->GetComponent<Engine::Button>()->Press();
    // ElementsAre matches the whole list, so firing the travel command twice would fail just as a
    // stray order would.
    EXPECT_THAT(heard, testing::ElementsAre("travel"));
    TestSupport::SetLogQuiet(false);
}

}  // namespace
