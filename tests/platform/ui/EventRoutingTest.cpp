// Pointer routing: presses, clicks and drags reach the right handlers.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

using namespace Engine;

namespace {

// Feeds scripted pointer input into a canvas scene and compares the ordered list of handler calls
// with the expected one. Input is queued through ui.Input() and routed by Frame() in the order it
// was queued, so a whole gesture can fit in one frame. Recording components append to the list
// this pointer refers to, which the fixture sets before a test and clears after it. It is a global
// because the scene loader creates those components from their type names, which leaves no place
// to hand them the list.
std::vector<std::string>* gEvents = nullptr;

// Writes "Name.event" for every pointer event it receives.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
    // Sum of the deltas of all drag events, to be compared with the distance from the press.
    Vec2 dragged;
    void Note(const char* what) {
        // The pointer is null outside a running test, and events are then dropped.
        if (gEvents) gEvents->push_back(Owner()->Name() + "." + what);
    }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData& e) override {
        dragged += e.delta;
        Note("drag");
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
};

// Only drags (a scrolling list).
struct DragOnly : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    void Note(const char* what) {
        if (gEvents) gEvents->push_back(Owner()->Name() + "." + what);
    }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// Makes the type known under the name the scene text uses; Load could not create the component
// from `type: TestPointerRecorder` without it.
PF_COMPONENT(Recorder, "TestPointerRecorder", );

// A button whose click switches the event system off (a camera shot that takes the input away).
struct InputOffOnClick : Component, IPointerClickHandler {
    void OnPointerClick(PointerEventData&) override {
        // Noted before the event system goes off, so that any "up" caused by the switch-off comes
        // after the click in the list.
        if (gEvents) gEvents->push_back(Owner()->Name() + ".click");
        if (auto* system = GetRuntime().Scenes().FindByPath("EventSystem"))
            system->GetComponent<EventSystem>()->SetEnabled(false);
    }
};
PF_COMPONENT(InputOffOnClick, "TestInputOffOnClick", );

class Routing : public UiTest::UiFixture {
protected:
    std::vector<std::string> events;
    void SetUp() override {
        UiFixture::SetUp();
        // Set before the scene is loaded, so the recorders have a list from their first event on.
        gEvents = &events;
        // Card (0..300, 0..300) records everything; its Label child only draws; Tile
        // (400..600, 0..200) and Target (700..900) record too; Plain has no handler.
        Load(UiTest::CanvasScene(
            "      - name: Card\n"
            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [300, 300], pos: [0, 0]}\n"
            "        components: [{type: Image}, {type: TestPointerRecorder}]\n"
            "        children:\n"
            "          - {name: Label, rect: {anchor: [0, 1], pivot: [0, 1], size: [100, 100], pos: [10, -10]}, components: [{type: Text, text: Hi}]}\n"
            "      - name: Tile\n"
            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 200], pos: [400, 0]}\n"
            "        components: [{type: Image}, {type: TestPointerRecorder}]\n"
            "      - name: Target\n"
            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 200], pos: [700, 0]}\n"
            "        components: [{type: Image}, {type: TestPointerRecorder}]\n"
            "      - name: Plain\n"
            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 200], pos: [0, -1000]}\n"
            "        components: [{type: Image}]\n"));
    }
    void TearDown() override {
        // Cleared before the base fixture tears down, so nothing that happens there is recorded,
        // and the pointer does not outlive the vector it refers to.
        gEvents = nullptr;
        UiFixture::TearDown();
    }
};

TEST_F(Routing, ATapOnAChildBubblesToTheNearestHandler) {
    // The label spans (10, 10) to (110, 110) and has no handler of its own, so its parent Card
    // gets the events. Scene positions grow upwards and pointer positions downwards, hence the
    // label's pos of [10, -10].
    ui.Input().Click({50, 50});  // on the label
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Card.down", "Card.up", "Card.click"}));
}

TEST_F(Routing, ReleasingElsewhereSendsUpButNoClick) {
    ui.Input().Down({50, 50});
    // The release itself makes the 450 px jump, with no Move before it, so no drag begins. The up
    // goes to Card, which was pressed, and Tile under the pointer hears nothing.
    ui.Input().Up({500, 50});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Card.down", "Card.up"}));
}

TEST_F(Routing, SmallMovesStayATap) {
    ui.Input().Down({100, 100});
    ui.Input().Move({105, 104});  // under the 10 px threshold
    ui.Input().Up({105, 104});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Card.down", "Card.up", "Card.click"}));
}

TEST_F(Routing, DragEventsFollowThePressedObjectAndNoClickAfterADrag) {
    ui.Input().Down({450, 50});
    ui.Input().Move({470, 50});  // past the threshold: begin + first drag
    Frame();
    ui.Input().Move({800, 60});  // over Target: still Tile's drag
    ui.Input().Up({800, 60});
    Frame();
    // The release is told in a fixed order: up to the pressed object, drop to the one under the
    // pointer, then end to the dragged one.
    EXPECT_EQ(events, (std::vector<std::string>{"Tile.down", "Tile.begin", "Tile.drag", "Tile.drag", "Tile.up",
                                                "Target.drop", "Tile.end"}));
    auto* r = Obj("Canvas/Tile").GetComponent<Recorder>();
    // The first drag event carries the move that crossed the threshold, (20, 0), and the second
    // (330, 10); nothing is lost to the threshold.
    EXPECT_EQ(r->dragged, (Vec2{350, 10}));  // the whole way from the press
}

TEST_F(Routing, ThresholdComesFromTheEventSystem) {
    Obj("EventSystem").GetComponent<EventSystem>()->dragThreshold = 50;
    // The pointer moves 40 px, which would start a drag at the usual 10 px but stays a tap under
    // the 50 set above.
    ui.Input().Down({450, 50});
    ui.Input().Move({490, 50});
    ui.Input().Up({490, 50});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Tile.down", "Tile.up", "Tile.click"}));
}

TEST_F(Routing, AButtonInADraggableListIsReleasedWhenTheListStartsDragging) {
    auto& list = Obj("Canvas/Plain");  // 0..200 x 1000..1200
    // The list handles drags but no presses, so the button inside it takes the press while the
    // drag goes up to the list.
    list.AddComponent<DragOnly>();
    auto row = GameObject::Create("Row");
    row->GetTransform().Stretch();
    row->AddComponent<Image>();
    auto& button = row->AddComponent<Button>();
    int clicks = 0;
    (void)button.onClick.AddListener([&] { ++clicks; });
    row->SetParent(&list);

    ui.Input().Down({50, 1050});
    Frame();
    EXPECT_TRUE(button.IsPressed());
    // A 50 px move passes the drag threshold, and the list takes the pointer over from the button.
    ui.Input().Move({50, 1100});
    Frame();
    EXPECT_FALSE(button.IsPressed());
    ui.Input().Up({50, 1100});
    Frame();
    // The release at y = 1100 is still over the button, so it is the drag alone that prevents the
    // click.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"Plain.begin", "Plain.drag", "Plain.end"}));
}

TEST_F(Routing, TouchesAreRoutedEachOnTheirOwn) {
    ui.Input().Down({50, 50}, 1);
    ui.Input().Down({450, 50}, 2);
    // Pointer 2 is pressed and released while pointer 1 stays down; each id keeps its own pressed
    // object, so both get their click.
    ui.Input().Up({450, 50}, 2);
    ui.Input().Up({50, 50}, 1);
    Frame();
    EXPECT_EQ(events,
              (std::vector<std::string>{"Card.down", "Tile.down", "Tile.up", "Tile.click", "Card.up", "Card.click"}));
}

TEST_F(Routing, ObjectsWithoutHandlersSwallowThePointer) {
    ui.Input().Click({50, 1050});  // on Plain, above nothing else
    Frame();
    EXPECT_TRUE(events.empty());
}

TEST_F(Routing, NoEventSystemNoRouting) {
    runtime.Destroy(Obj("EventSystem"));
    ui.Input().Click({50, 50});
    Frame();
    EXPECT_TRUE(events.empty());
    // Input is used up even with nobody to route it, so old events cannot reach an event system
    // that appears later.
    EXPECT_TRUE(ui.Input().Empty());
}

TEST_F(Routing, AClickThatSwitchesTheEventSystemOffEndsThePressOnceAndLeavesNoPointer) {
    Load(
        UiTest::CanvasScene("      - name: Shot\n"
                            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 200], pos: [0, -1400]}\n"
                            "        components: [{type: Image}, {type: TestInputOffOnClick}]\n",
                            5, "ShotCanvas"));
    ui.Input().Down({450, 50});  // a second finger held on the tile
    ui.Input().Click({50, 1450}, 1);
    Frame();
    // Shot handles clicks only, so its down and up leave no trace. The held tile gets a single up
    // and no click, since its press was ended by the switch-off and not by a release.
    EXPECT_EQ(events, (std::vector<std::string>{"Tile.down", "Shot.click", "Tile.up"}));
    auto* system = Obj("EventSystem").GetComponent<EventSystem>();
    EXPECT_FALSE(system->IsPointerDown(0));
    EXPECT_FALSE(system->IsPointerDown(1));
}

TEST_F(Routing, ADestroyedPressHolderGetsNothingMore) {
    ui.Input().Down({450, 50});
    Frame();
    runtime.Destroy(Obj("Canvas/Tile"));
    // A 30 px move would begin a drag on a living tile. With the tile destroyed, neither the drag
    // nor the up may be delivered.
    ui.Input().Move({480, 50});
    ui.Input().Up({480, 50});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Tile.down"}));
}

TEST_F(Routing, AutomationClickAtTheCentreOfAButton) {
    auto& b = Obj("Canvas/Target");
    int clicks = 0;
    auto& button = b.AddComponent<Button>();
    (void)button.onClick.AddListener([&] { ++clicks; });
    auto rect = ui.ScreenRectOf(b);
    // Has to be an ASSERT: the next line dereferences the optional, which must not happen when it
    // is empty.
    ASSERT_TRUE(rect);
    ui.Input().Click(rect->Center());
    Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
