// The move prompt on the shipped template: the arrow's angle, the hint showing once the player
// stood still for the idle time after the last step, never while the board is open, gone as soon
// as the avatar moves and back half a second after it stops, switched off at once with its text
// kept, and its arrow only for stick walking.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "TriggerWorld.h"
#include "framework/ui/ISharedOverlayView.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/Lend.h"
#include "support/QuietLog.h"
#include "tutorial/finders/TagFinders.h"
#include "tutorial/pointers/IMovePromptAvatar.h"
#include "tutorial/pointers/MovePromptController.h"
#include "tutorial/pointers/TutorialMovePointer.h"

namespace {

using namespace Pebblefen;
using Tutorial::MovePromptController;

// The expected angle is that of the way from a to b, measured from straight up, with
// counterclockwise positive: going right is -90, going up and left is 45.
struct AngleCase {
    Engine::Vec2 a, b;
    float degrees;
};
class Angles : public testing::TestWithParam<AngleCase> {};

TEST_P(Angles, FromUpToTheWayFromAToB) {
    EXPECT_NEAR(MovePromptController::GetAngle(GetParam().a, GetParam().b), GetParam().degrees, 1e-3f);
}

// The first case has no direction at all, since both places are equal, and must give 0 instead of
// an undefined angle.
INSTANTIATE_TEST_SUITE_P(Cases, Angles,
                         testing::Values(AngleCase{{2, 3}, {2, 3}, 0},    // the same place
                                         AngleCase{{0, 1}, {0, 0}, 180},  // end (0, 1), start (0, 0)
                                         AngleCase{{0, 0}, {1, 0}, -90},  // end (0, 0), start (1, 0)
                                         AngleCase{{0, 0}, {-1, 1}, 45},  // up and left
                                         AngleCase{{0, 0}, {0, 5}, 0}));  // straight up

// The avatar's last move time and way of walking are plain fields, so a test moves it by writing a
// time.
class Fox final : public Tutorial::IMovePromptAvatar {
public:
    double LastMoveTime() const override { return lastMove; }
    bool UsesStick() const override { return stick; }
    double lastMove = 0;
    bool stick = true;
};

class MovePrompt : public testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        // Addresses are mapped to YAML files in the content directory, so the prompt is built from
        // the shipped template, not from a copy kept in the test.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        scene = &runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    tag: Canvas
    rect: {stretch: true}
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - {name: Anchor, rect: {anchor: [0.5, 0], size: [10, 10], pos: [0, 520]}}
  - {name: MergeArea, active: false}
)",
                                                                 "UserInterface.yaml"),
                                               "UserInterface", Engine::LoadSceneMode::Additive);
        // The controller finds both objects by tag. MergeArea stands for the board and starts
        // inactive, so the board counts as closed unless a test activates it.
        tags->objects["MergeArea"] = scene->Find("MergeArea");
        tags->objects["MovePrompt"] = scene->Find("Canvas/Anchor");
        // The idle wait counts from the last completed step, so that step is placed at the current
        // time and the wait starts from zero in each test.
        tutorial->record.LastStepCompletedTime =
            std::chrono::time_point_cast<std::chrono::milliseconds>(runtime.Clock().UtcNow());
        // The avatar and the tags are given, while the shared overlay is left empty, so the prompt
        // has to work without one.
        prompt = std::make_shared<MovePromptController>(
            TestSupport::Lend(runtime), tutorial, player,
            Di::Optional<Tutorial::IMovePromptAvatar>(std::shared_ptr<Tutorial::IMovePromptAvatar>(fox)),
            Di::Optional<Tasks::ITaggedObjects>(std::shared_ptr<Tasks::ITaggedObjects>(tags)),
            Di::Optional<Framework::Ui::ISharedOverlayView>());
        ui.Layout();
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }
    // Runs frames of 0.05 s. Adding 0.5 before the cast rounds the count: 0.3 / 0.05 comes out
    // just under 6 in floating point and would be cut to 5 frames. The clock moves first, then the
    // frame, then the prompt's tick, so the tick sees the new time.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            clock.Advance(0.05);
            runtime.RunFrame(0.05);
            prompt->Tick();
            ui.Layout();
        }
    }
    // The two finders give (0, 0) and (0, 1). The default idle time of 2 s is what the waits in
    // the tests are measured against.
    void SwitchOn(float idle = 2) {
        prompt->Invoke(true, "Drag to walk", std::make_shared<Tutorial::ScreenPositionFinder>(0, 0),
                       std::make_shared<Tutorial::ScreenPositionFinder>(0, 1), idle);
    }
    // The hint object may not exist yet, so a missing one counts as not shown.
    bool Shown() { return prompt->Hint() && prompt->Hint()->ActiveSelf(); }
    // Dereferences the hint without a check, so call it once Shown() has been asserted.
    Tutorial::TutorialMovePointer& Pointer() { return *prompt->Hint()->GetComponent<Tutorial::TutorialMovePointer>(); }

    // Members are built in this order: the runtime takes the clock, and the UI system takes the
    // runtime and the sprites, so each must follow what it refers to.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Scene* scene = nullptr;
    std::shared_ptr<TutorialTest::Tags> tags = std::make_shared<TutorialTest::Tags>();
    std::shared_ptr<TutorialTest::MemoryRecord<Tutorial::TutorialState>> tutorial =
        std::make_shared<TutorialTest::MemoryRecord<Tutorial::TutorialState>>();
    std::shared_ptr<TutorialTest::MemoryRecord<Data::PlayerState>> player =
        std::make_shared<TutorialTest::MemoryRecord<Data::PlayerState>>();
    std::shared_ptr<Fox> fox = std::make_shared<Fox>();
    std::shared_ptr<MovePromptController> prompt;
};

TEST_F(MovePrompt, ShowsOnceThePlayerStoodStillForTheIdleTime) {
    SwitchOn();
    // 1.5 s is short of the idle time of 2 s, and the next second takes the total to 2.5 s, past
    // it.
    Seconds(1.5);
    EXPECT_FALSE(Shown());
    Seconds(1.0);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Pointer().Text.Get()->text, "Drag to walk");
    EXPECT_TRUE(Pointer().Arrow.Get()->ActiveSelf()) << "stick walking shows the arrow";
    // This is the angle case from (0, 1) to (0, 0): the arrow's angle is taken from the second
    // finder's place to the first one's.
    EXPECT_NEAR(Pointer().ArrowImage.Get()->GetTransform().localRotation, 180, 1e-3f);
}

TEST_F(MovePrompt, TouchWalkingShowsNoArrow) {
    fox->stick = false;
    SwitchOn();
    Seconds(2.5);
    ASSERT_TRUE(Shown());
    EXPECT_FALSE(Pointer().Arrow.Get()->ActiveSelf());
}

TEST_F(MovePrompt, NeverWhileTheBoardIsOpen) {
    scene->Find("MergeArea")->SetActive(true);
    SwitchOn();
    // Fifteen times the idle time, so the open board must be what holds the hint back, not a wait
    // still running.
    Seconds(30);
    EXPECT_FALSE(Shown());
}

TEST_F(MovePrompt, GoesWhenTheAvatarMovesAndComesBackHalfASecondAfterItStops) {
    SwitchOn();
    Seconds(2.5);
    ASSERT_TRUE(Shown());
    // A move shows in two places, the distance in the player's record and the avatar's last move
    // time, and both are updated as they would be in play.
    player->record.DistanceTravelled = 3;
    fox->lastMove = runtime.GetTime().fixedTime;
    Seconds(0.05);
    EXPECT_FALSE(Shown());
    // Once the player has walked, the wait drops from the 2 s given at the start to half a second.
    EXPECT_FLOAT_EQ(prompt->IdleTime(), 0.5f);
    // Marks the moment the avatar stops. After 0.3 s the hint is still hidden, and after 0.7 s in
    // all it is back, on either side of the half second.
    fox->lastMove = runtime.GetTime().fixedTime;
    Seconds(0.3);
    EXPECT_FALSE(Shown());
    Seconds(0.4);
    EXPECT_TRUE(Shown());
}

TEST_F(MovePrompt, SwitchedOffItHidesAtOnceAndKeepsItsText) {
    SwitchOn(3);
    Seconds(3.5);
    ASSERT_TRUE(Shown());
    // Switching off must not touch the finders, so null ones are accepted here, and neither the
    // new text nor the 9 s is taken over.
    prompt->Invoke(false, "ignored", nullptr, nullptr, 9);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(prompt->IdleTime(), 3) << "text, idle time and finders keep their values";
    // Longer than both the kept 3 s and the ignored 9 s, so a prompt that was still running would
    // have shown again.
    Seconds(10);
    EXPECT_FALSE(Shown());
}

TEST_F(MovePrompt, WithoutTheBoardsTagItRaisesTheFindersError) {
    // The tag goes after the controller is built, so the error has to come from switching on,
    // which looks the board up at once.
    tags->objects.erase("MergeArea");
    try {
        SwitchOn();
        ADD_FAILURE() << "no error";
    } catch (const Tutorial::FinderError& e) {
        EXPECT_EQ(std::string(e.what()), "Could not find object with TutorialTag MergeArea");
    }
}

}  // namespace
