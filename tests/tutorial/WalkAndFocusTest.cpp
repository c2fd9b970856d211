// What the island tutorials walk and focus with: the avatar standing on a tagged world sprite
// (its drawn box under its object's scale, around its pivot), and the task camera's targets (an
// offered island task's marker, a focusable component on a tagged object), with what each does
// when its target is missing.
#include <gtest/gtest.h>

#include <string>

#include "TriggerWorld.h"
#include "platform/base/LogLevel.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/LogCapture.h"
#include "tasks/IFocusTarget.h"
#include "tasks/TaskMarker.h"
#include "tutorial/finders/TagFinders.h"

namespace {

using namespace Pebblefen;
using TutorialTest::TriggerWorld;

// A walk circle of 2 x 2 world units (a 1 x 1 sprite scaled by 2), standing at (10, 5).
Engine::GameObject& Circle(TriggerWorld& w) {
    // One string serves as both scene name and tutorial tag. The tag map holds a raw pointer to
    // the object, so the world must stay alive while a test uses the returned reference.
    auto& circle = w.scene->CreateObject("TutorialCircle9");
    circle.GetTransform().localPosition = {10, 5};
    // Scaling a 1 x 1 sprite by 2 gives a box from 9 to 11 in x and from 4 to 6 in y, which the
    // rows below probe.
    circle.GetTransform().localScale = {2, 2};
    auto& renderer = circle.AddComponent<Engine::SpriteRenderer>();
    renderer.size = {1, 1};
    w.tags->objects["TutorialCircle9"] = &circle;
    return circle;
}

struct OnCircleCase {
    const char* name;
    Data::Float2 avatar;
    bool on;
};
class PlayerOnObject : public testing::TestWithParam<OnCircleCase> {};

TEST_P(PlayerOnObject, HoldsWhileTheAvatarStandsInTheSpritesBox) {
    TriggerWorld w;
    Circle(w);
    // The trigger is built before the avatar is placed, so its answer has to come from the
    // position at the time IsTriggered is called.
    auto trigger = w.triggers->IsPlayerOnObject(w.find->RendererByTutorialTag("TutorialCircle9"));
    w.avatar->at = GetParam().avatar;
    EXPECT_EQ(trigger->IsTriggered(), GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlayerOnObject,
                         testing::Values(OnCircleCase{"Centre", {10, 5}, true},
                                         OnCircleCase{"InsideTheScaledEdge", {10.9f, 4.1f}, true},
                                         OnCircleCase{"OnTheEdge", {11, 6}, true},
                                         OnCircleCase{"BeyondTheUnscaledBoxOnly", {10.7f, 5}, true},
                                         OnCircleCase{"RightOfIt", {11.2f, 5}, false},
                                         OnCircleCase{"BelowIt", {10, 3.9f}, false}),
                         [](const testing::TestParamInfo<OnCircleCase>& i) { return std::string(i.param.name); });

TEST(PlayerOnObject, ASpriteOfUnknownSizeHoldsNothing) {
    TriggerWorld w;
    auto& circle = Circle(w);
    // The avatar stands exactly on the pivot, where a plain inclusive comparison against an empty
    // box would still say yes. A zero size must therefore answer no by itself.
    circle.GetComponent<Engine::SpriteRenderer>()->size = {0, 0};
    w.avatar->at = {10, 5};
    EXPECT_FALSE(w.triggers->IsPlayerOnObject(w.find->RendererByTutorialTag("TutorialCircle9"))->IsTriggered());
}

TEST(PlayerOnObject, AMissingCircleIsTheFindersError) {
    TriggerWorld w;
    // Building the trigger for an absent tag must not throw, since this line is outside the
    // expectation. The error belongs to the moment the trigger is evaluated.
    auto trigger = w.triggers->IsPlayerOnObject(w.find->RendererByTutorialTag("TutorialCircle4"));
    EXPECT_THROW(trigger->IsTriggered(), Tutorial::FinderError);
}

// Being both a component and a focus target lets the finder fetch it from a tagged object by type
// and hand it back as the focus.
class Beacon final : public Engine::Component, public Tasks::IFocusTarget {
public:
    Engine::Vec2 FocusPosition() const override { return {1, 2}; }
    const std::string& Identifier() const override { return name_; }

private:
    // Identifier returns a reference, so the string has to live in the object.
    std::string name_ = "TravelPoint";
};

TEST(FocusFinders, ATaggedObjectGivesItsFocusableComponentOrNone) {
    TriggerWorld w;
    auto& point = w.scene->CreateObject("TravelPoint");
    auto& plain = w.scene->CreateObject("Plain");
    auto& beacon = point.AddComponent<Beacon>();
    w.tags->objects["TravelPoint"] = &point;
    w.tags->objects["Plain"] = &plain;
    EXPECT_EQ(w.find->FocusByTutorialTag<Beacon>("TravelPoint")->GetFocus(), &beacon);
    // An object that is found but lacks the component gives null, whereas a tag that is not found
    // raises an error.
    EXPECT_EQ(w.find->FocusByTutorialTag<Beacon>("Plain")->GetFocus(), nullptr);
    // The catch is spelled out to compare the message, which must name the tag that was looked
    // for. Without the failure line a call that throws nothing would pass.
    try {
        w.find->FocusByTutorialTag<Beacon>("NpcOtter")->GetFocus();
        ADD_FAILURE() << "no error";
    } catch (const Tutorial::FinderError& e) {
        EXPECT_EQ(std::string(e.what()), "Could not find object with TutorialTag NpcOtter");
    }
}

TEST(FocusFinders, ATaskIdGivesTheOfferedMarkerElseLogsAndGivesNone) {
    TriggerWorld w;
    auto& object = w.scene->CreateObject("001ClearDoor");
    auto& marker = object.AddComponent<Tasks::TaskMarker>();
    w.registry->markers["001ClearDoor"] = &marker;
    // One finder is asked twice, before and after the task is offered, so it must look the task up
    // on each GetFocus call.
    auto finder = w.find->FocusByTaskId("001ClearDoor");
    TestSupport::LogCapture log;
    EXPECT_EQ(finder->GetFocus(), nullptr);  // not offered yet
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "No object task with id 001ClearDoor found"));
    // The mapped value is null on purpose: having the key in the available map is enough to count
    // as offered.
    w.registry->available["001ClearDoor"] = nullptr;
    EXPECT_EQ(finder->GetFocus(), &marker);
    w.registry->available["001Coffee"] = nullptr;  // an order card: no island task
    EXPECT_EQ(w.find->FocusByTaskId("001Coffee")->GetFocus(), nullptr);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "No object task with id 001Coffee found"));
}

}  // namespace
