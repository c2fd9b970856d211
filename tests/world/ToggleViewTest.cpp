// A costume's on and off buttons: which can be pressed for what the player wears, and the swap
// each asks for.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/NpcData.h"
#include "data/records/PlayerState.h"
#include "platform/base/Clock.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "rewards/RewardsTestDoubles.h"
#include "world/avatar/SwapCostumeCommand.h"
#include "world/avatar/ToggleView.h"

namespace {

using Pebblefen::World::SwapCostumeCommand;
using Pebblefen::World::ToggleView;

class ToggleViewTest : public testing::Test {
protected:
    ToggleViewTest() {
        bus->DeclareSignal<SwapCostumeCommand::Signal>();
        heard = bus->Subscribe<SwapCostumeCommand::Signal>(
            [this](const SwapCostumeCommand::Signal& s) { swaps.push_back(s.CostumeId); });
        auto& object = scene.CreateObject("Toggle");
        auto& on = scene.CreateObject("On");
        auto& off = scene.CreateObject("Off");
        view = &object.AddComponent<ToggleView>();
        view->onButton = on.AddComponent<Engine::Button>().SelfRef<Engine::Button>();
        view->offButton = off.AddComponent<Engine::Button>().SelfRef<Engine::Button>();
        // The component is set up by hand in the order it depends on: the buttons first, then its
        // collaborators, then Awake. The runtime runs no frames in these tests, so nothing else
        // drives the view.
        view->Construct(bus, player);
        view->Awake();
    }
    // True only when the on button can be pressed and the off button cannot, so one flag covers
    // the state of both.
    bool CanEnable() const { return view->onButton.Get()->interactable && !view->offButton.Get()->interactable; }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("UserInterface");
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    // The test and the view share this record, so changing the worn costume here is what the view
    // reads at its next SetData.
    std::shared_ptr<RewardsTest::CountingSaveManager<Pebblefen::Data::PlayerState>> player =
        std::make_shared<RewardsTest::CountingSaveManager<Pebblefen::Data::PlayerState>>();
    ToggleView* view = nullptr;
    std::vector<std::optional<std::string>> swaps;
    Di::Subscription heard;
};

TEST_F(ToggleViewTest, TheWornCostumeCanBeTakenOffAndAnyOtherPutOn) {
    struct Case {
        const char* worn;
        bool canEnable;
    };
    // The view is set to Gardener throughout and only the worn costume varies. An empty name, None
    // and Default all count as not wearing it, just like another costume, so on is offered in four
    // cases and off in the last.
    for (const auto& c :
         {Case{"", true}, Case{"None", true}, Case{"Default", true}, Case{"Pirate", true}, Case{"Gardener", false}}) {
        player->record.ActiveCostume = c.worn;
        view->SetData("Gardener");
        EXPECT_EQ(CanEnable(), c.canEnable) << '"' << c.worn << '"';
    }
}

TEST_F(ToggleViewTest, OnWearsTheCostumeAndOffGoesBackToTheDefault) {
    player->record.ActiveCostume = "None";
    view->SetData("Gardener");
    view->onButton.Get()->onClick.Invoke();
    // Nothing here carries out the swap; the test merely listens for the request. The buttons must
    // therefore turn over on the click itself, without waiting for a swap to finish.
    EXPECT_FALSE(CanEnable());
    view->offButton.Get()->onClick.Invoke();
    EXPECT_TRUE(CanEnable());
    // Taking a costume off is also a swap, to the one called Default, and not a request with an
    // empty id.
    EXPECT_EQ(swaps, (std::vector<std::optional<std::string>>{"Gardener", "Default"}));
}

// A template may name its costume: the buttons follow it from the start, unless a feature set
// one first.
TEST_F(ToggleViewTest, ACostumeNamedByTheTemplateIsShownFromTheStart) {
    player->record.ActiveCostume = "Gardener";
    view->name = "Gardener";
    view->Start();
    EXPECT_FALSE(CanEnable());
    view->onButton.Get()->interactable = true;
    view->SetData("Pirate");
    // Start runs a second time, now with a costume already set. If it went back to the template's
    // Gardener, which is the one worn, the on button would be disabled and the check below would
    // fail.
    view->Start();
    EXPECT_TRUE(CanEnable()) << "the feature's costume stays";
    view->onButton.Get()->onClick.Invoke();
    EXPECT_EQ(swaps, (std::vector<std::optional<std::string>>{"Pirate"}));
}

}  // namespace
