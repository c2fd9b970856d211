// What the tutorial's actions switch off and the runner gives back: after a failed step the
// player's input (the event systems, the camera rig) is on again and an offer hold a tutorial
// set is released; a step that ends well leaves them as its actions set them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RunnerWorld.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/EventSystem.h"
#include "support/LogCapture.h"
#include "tutorial/actions/TutorialHolds.h"
#include "tutorial/engine/TutorialSignals.h"
#include "world/camera/CameraControl.h"
#include "world/camera/InputManager.h"

namespace {

using namespace TutorialTest;
using Pebblefen::Tutorial::TutorialHolds;
using Pebblefen::Tutorial::TutorialOfferHoldSignal;

// Brings the tutorial to the point where the step OpenBoard comes next, with input off and offers
// held, so that each test only decides how that step ends.
class Holds : public testing::Test {
protected:
    void SetUp() override {
        auto& scene = w.runtime.Scenes().CreateScene("GameStart");
        events = &scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
        rig = &scene.CreateObject("CameraRig").AddComponent<Pebblefen::World::CameraControl>();
        rig->SetEnabled(false);
        // Bound as a single instance before the start, so the holds the tests set are the same
        // ones the runner releases after a failure.
        w.game.Bind<TutorialHolds>().AsSingle();
        w.Start();
        holds = w.game.Resolve<TutorialHolds>();
        // Subscribed before BlockOffers is called below, so held begins with that call's true.
        offers = w.global.Bus().Subscribe<TutorialOfferHoldSignal>(
            [this](const TutorialOfferHoldSignal& s) { held.push_back(s.IsBlocked); });
        w.switches->on["IntroReady"] = true;
        w.Seconds(1);
        // Ends the dialog without running any more frames, so the holds are set before the runner
        // can go on to OpenBoard.
        w.dialogs->End();
        // What the tutorial's earlier actions did.
        holds->SetUIInputEnabled(false);
        holds->BlockOffers(true);
    }

    // Declared before the world, so it is built first and destroyed last and captures everything
    // the runner logs.
    TestSupport::LogCapture log;
    RunnerWorld w{
        {[](std::shared_ptr<TutorialPack::Switches> s) -> std::shared_ptr<Pebblefen::Tutorial::TutorialDefinition> {
            return std::make_shared<TutorialPack::IntroV2>(std::move(s));
        }}};
    Engine::EventSystem* events = nullptr;
    Pebblefen::World::CameraControl* rig = nullptr;
    std::shared_ptr<TutorialHolds> holds;
    Di::Subscription offers;
    std::vector<bool> held;
};

TEST_F(Holds, AFailedStepSwitchesInputAndTheCameraBackOnAndReleasesTheOfferHold) {
    // One SetUIInputEnabled(false) did both: it disabled the event system and locked the camera
    // rig. Asserting it first keeps the checks below from passing on input that was never off.
    ASSERT_FALSE(events->Enabled());
    ASSERT_TRUE(rig->IsLocked);
    w.switches->fail["OpenBoard"] = true;
    w.Seconds(1);
    ASSERT_TRUE(log.Has(Engine::LogLevel::Error, "Error on tutorial step OpenBoard"));
    EXPECT_TRUE(events->Enabled());
    EXPECT_FALSE(rig->IsLocked);
    EXPECT_FALSE(holds->IsInputDisabled());
    // The true is from SetUp and the single false from the failure, so the release is signalled
    // exactly once.
    EXPECT_EQ(held, (std::vector<bool>{true, false}));
    EXPECT_FALSE(holds->AreOffersBlocked());
}

TEST_F(Holds, AStepThatEndsWellLeavesWhatItsActionsSet) {
    w.Seconds(1);
    // The step gets a second of waiting before its condition is met, and then another to finish.
    w.switches->on["BoardOpen"] = true;
    w.Seconds(1);
    const auto& done = w.State().TutorialStepsCompleted["Intro:2"];
    // Proves that the step was completed; otherwise unchanged holds could just mean that it was
    // still waiting.
    ASSERT_NE(std::find(done.begin(), done.end(), "OpenBoard"), done.end());
    ASSERT_FALSE(log.HasFrom(Engine::LogLevel::Error, "Error on tutorial step"));
    EXPECT_FALSE(events->Enabled());
    EXPECT_TRUE(rig->IsLocked);
    EXPECT_EQ(held, (std::vector<bool>{true})) << "an offer hold is released only by an action or a failure";
}

TEST(HoldsAlone, AFailureWithoutHoldsLeavesInputAndOffersAlone) {
    RunnerWorld w{
        {[](std::shared_ptr<TutorialPack::Switches> s) -> std::shared_ptr<Pebblefen::Tutorial::TutorialDefinition> {
            return std::make_shared<TutorialPack::IntroV2>(std::move(s));
        }}};
    auto& scene = w.runtime.Scenes().CreateScene("GameStart");
    auto* events = &scene.CreateObject("EventSystem").AddComponent<Engine::EventSystem>();
    // Disabled directly and not through TutorialHolds, so the holds have no record of it and the
    // failure must not undo it.
    events->SetEnabled(false);  // held by something else (a land switch)
    w.game.Bind<TutorialHolds>().AsSingle();
    w.Start();
    std::vector<bool> held;
    auto offers = w.global.Bus().Subscribe<TutorialOfferHoldSignal>(
        [&held](const TutorialOfferHoldSignal& s) { held.push_back(s.IsBlocked); });
    w.switches->on["IntroReady"] = true;
    // Can be set from the start, since it takes effect only when OpenBoard runs after the dialog
    // has ended.
    w.switches->fail["OpenBoard"] = true;
    w.Seconds(1);
    w.dialogs->End();
    w.Seconds(1);
    // Shows that the failure really happened, without which the two checks below would prove
    // nothing.
    EXPECT_TRUE(w.Runner().IsStopped());
    // Not even a false may be sent: with no offer hold set, there is nothing to release.
    EXPECT_TRUE(held.empty());
    EXPECT_FALSE(events->Enabled()) << "not the tutorial's to switch on";
}

}  // namespace
