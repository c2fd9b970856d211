// Widgets driven by the pointer: buttons, toggles, sliders and scroll views.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace Engine;

namespace {

// Queues pointer events at fixed screen points, runs a frame to route them, then checks what a
// button, toggle, slider or scroll view did. Scenes come from inline YAML through Load, which also
// lays them out, so the points are valid before the first frame. Controls sit at the top left with
// y growing downwards, so points follow from the sizes in the YAML. Listeners are added after
// loading and record only what the test causes. The clamping cases skip the pointer and call the
// scroll view directly.
class Widgets : public UiTest::UiFixture {
protected:
    // Press and release are routed in the same frame, so the pressed state can't be seen between
    // them; a test that needs it sends Down and Up with a frame in between.
    void Tap(Vec2 p) {
        ui.Input().Click(p);
        Frame();
    }
    void Drag(Vec2 from, Vec2 to) {
        ui.Input().Down(from);
        ui.Input().Move(to);
        ui.Input().Up(to);
        Frame();
    }
};

// ---- Button

class Buttons : public Widgets {
protected:
    int clicks = 0;
    Button* button = nullptr;
    void SetUp() override {
        Widgets::SetUp();
        // Ok covers x 0..200 and y 0..100, so {100, 50} is its centre. Label stretches over the
        // whole button, so a press there must work with a child on top. Panel is there for its
        // CanvasGroup, which can block the button from above.
        Load(UiTest::CanvasScene(
            "      - name: Panel\n"
            "        rect: {stretch: true}\n"
            "        components: [{type: CanvasGroup}]\n"
            "        children:\n"
            "          - name: Ok\n"
            "            rect: {anchor: [0, 1], pivot: [0, 1], size: [200, 100], pos: [0, 0]}\n"
            "            components: [{type: Image}, {type: Button, pressedColor: '#808080'}]\n"
            "            children: [{name: Label, rect: {stretch: true}, components: [{type: Text, text: OK}]}]\n"));
        button = Obj("Canvas/Panel/Ok").GetComponent<Button>();
        (void)button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(Buttons, ClickRunsListenersAndPressTintsTheGraphic) {
    auto* image = Obj("Canvas/Panel/Ok").GetComponent<Image>();
    ui.Input().Down({100, 50});
    Frame();
    EXPECT_TRUE(button->IsPressed());
    // #808080 is 128 / 255 = 0.502 per channel, hence the tolerance.
    EXPECT_NEAR(image->Tint().r, 0.5f, 0.01f);
    ui.Input().Up({100, 50});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->Tint(), Color::White());
}

TEST_F(Buttons, NotInteractableOrInANonInteractableGroupDoesNotClick) {
    button->interactable = false;
    Tap({100, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(Obj("Canvas/Panel/Ok").GetComponent<Image>()->Tint().a, 0.5f, 0.01f);  // the disabled tint

    button->interactable = true;
    // The button's own flag is on again here, so only the group can stop this click. The last tap,
    // with both on, shows that the point does hit the button.
    Obj("Canvas/Panel").GetComponent<CanvasGroup>()->interactable = false;
    Tap({100, 50});
    EXPECT_EQ(clicks, 0);
    Obj("Canvas/Panel").GetComponent<CanvasGroup>()->interactable = true;
    Tap({100, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ListenersTiedToADestroyedOwnerAreDropped) {
    auto token = std::make_shared<int>(0);
    int late = 0;
    (void)button->onClick.AddListener([&] { ++late; }, token);
    Tap({100, 50});
    // This drops the owner only if the event holds no strong reference itself. From here the tied
    // listener must stay silent while the untied one goes on counting: late 1, clicks 2.
    token.reset();
    Tap({100, 50});
    EXPECT_EQ(late, 1);
    EXPECT_EQ(clicks, 2);
}

// ---- Toggle

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsCheckmark) {
    // The checkmark covers the whole toggle but is no raycast target, so the tap lands on the
    // toggle's own image.
    Load(UiTest::CanvasScene(
        "      - name: Sound\n"
        "        rect: {anchor: [0, 1], pivot: [0, 1], size: [100, 100], pos: [0, 0]}\n"
        "        components: [{type: Image}, {type: Toggle, isOn: true, graphic: Canvas/Sound/Check}]\n"
        "        children: [{name: Check, rect: {stretch: true}, components: [{type: Image, raycastTarget: false}]}]\n"));
    auto* toggle = Obj("Canvas/Sound").GetComponent<Toggle>();
    auto* check = Obj("Canvas/Sound/Check").GetComponent<Image>();
    std::vector<bool> seen;
    (void)toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(check->Enabled());
    Tap({50, 50});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_FALSE(check->Enabled());
    toggle->SetIsOn(true, false);  // quietly
    EXPECT_TRUE(check->Enabled());
    Tap({50, 50});
    // Each tap turns true to false, the second one after the quiet set, hence two false entries. A
    // set that notified would give false, true, false.
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

// ---- Slider

class Sliders : public Widgets {
protected:
    Slider* slider = nullptr;
    std::vector<float> values;
    // The slide area spans x 100..1100 of a 1200 wide slider at the top.
    void Make(const std::string& fields) {
        // `fields` goes inside the slider's braces right after the handle path, so it must be
        // empty or start with a comma. Both areas are the slider's 1200 less 200, centred, which
        // leaves 1000 from x 100.
        Load(UiTest::CanvasScene(
            "      - name: Volume\n"
            "        rect: {anchor: [0, 1], pivot: [0, 1], size: [1200, 40], pos: [0, 0]}\n"
            "        components:\n"
            "          - {type: Image}\n"
            "          - {type: Slider, fillRect: Canvas/Volume/FillArea/Fill, handleRect: Canvas/Volume/HandleArea/Handle" +
            fields +
            "}\n"
            "        children:\n"
            "          - name: FillArea\n"
            "            rect: {stretch: true, size: [-200, 0]}\n"
            "            children: [{name: Fill, rect: {stretch: true}, components: [{type: Image}]}]\n"
            "          - name: HandleArea\n"
            "            rect: {stretch: true, size: [-200, 0]}\n"
            "            children: [{name: Handle, rect: {size: [40, 0]}, components: [{type: Image}]}]\n"));
        slider = Obj("Canvas/Volume").GetComponent<Slider>();
        (void)slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
};

TEST_F(Sliders, PressAndDragSetTheValueFromThePointer) {
    Make("");
    ui.Input().Down({350, 20});  // a quarter along the slide area
    Frame();
    EXPECT_FLOAT_EQ(slider->value, 0.25f);
    ui.Input().Move({850, 20});
    ui.Input().Move({5000, 20});  // past the end: clamped
    ui.Input().Up({5000, 20});
    Frame();
    EXPECT_FLOAT_EQ(slider->value, 1.0f);
    // Both moves waited for one frame, yet each was applied by itself: (850 - 100) / 1000 = 0.75
    // is listed too. The release comes where the value is already 1, so it adds no fourth entry.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    EXPECT_EQ(*ui.ScreenRectOf(Obj("Canvas/Volume/FillArea/Fill")), (Rect{100, 0, 1000, 40}));
    // The handle is centred on the value: at 1 that is x 1100, so its 40 units start at 1080.
    EXPECT_EQ(*ui.ScreenRectOf(Obj("Canvas/Volume/HandleArea/Handle")), (Rect{1080, 0, 40, 40}));
}

TEST_F(Sliders, WholeNumbersAndReversedDirection) {
    Make(", maxValue: 10, wholeNumbers: true, direction: RightToLeft");
    Tap({400, 20});  // 30 % from the left is 70 % from the right
    EXPECT_FLOAT_EQ(slider->value, 7);
    slider->SetValue(42);
    EXPECT_FLOAT_EQ(slider->value, 10);
    // Read with no frame after SetValue, so the fill has to follow at once. At the maximum it
    // covers the whole area, whichever way the slider runs.
    EXPECT_EQ(*ui.ScreenRectOf(Obj("Canvas/Volume/FillArea/Fill")), (Rect{100, 0, 1000, 40}));
}

// ---- ScrollRect

// Legend: content height, a drag's vertical screen movement -> content's anchored y.
struct ScrollCase {
    const char* name;
    // The viewport is 400 high, so the content can move by its height less 400, or not at all if
    // it is shorter.
    float contentHeight;
    float dragY;
    // Negative drags go up the screen and raise the content, so this is -dragY held between 0 and
    // the range: -900 gives 900, cut to 600 for a height of 1000.
    float expectedY;
};

class ScrollClamping : public UiTest::UiFixture, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollClamping, ContentStaysOverTheViewport) {
    const auto& c = GetParam();
    Load(UiTest::CanvasScene(
        "      - name: List\n"
        "        rect: {anchor: [0, 1], pivot: [0, 1], size: [400, 400], pos: [0, 0]}\n"
        "        components: [{type: Image}, {type: RectMask2D}, {type: ScrollRect, content: Canvas/List/Content}]\n"
        "        children:\n"
        "          - {name: Content, rect: {anchor: [0, 1], pivot: [0, 1], size: [400, " +
        std::to_string(c.contentHeight) + "], pos: [0, 0]}}\n"));
    Obj("Canvas/List").GetComponent<ScrollRect>()->ScrollBy({30, c.dragY});  // x: not a horizontal list
    auto& t = Obj("Canvas/List/Content").GetTransform();
    EXPECT_FLOAT_EQ(t.anchoredPosition.y, c.expectedY);
    EXPECT_FLOAT_EQ(t.anchoredPosition.x, 0);
}

INSTANTIATE_TEST_SUITE_P(Drags, ScrollClamping,
                         ::testing::Values(ScrollCase{"UpPartWay", 1000, -300, 300},
                                           ScrollCase{"UpPastTheEnd", 1000, -900, 600},
                                           ScrollCase{"DownPastTheTop", 1000, 200, 0},
                                           ScrollCase{"ShortContentStaysAtTheTop", 300, -200, 0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(Widgets, DraggingAScrollViewMovesItsContentAndItsButtonsDoNotClick) {
    Load(UiTest::CanvasScene(
        "      - name: List\n"
        "        rect: {anchor: [0, 1], pivot: [0, 1], size: [400, 400], pos: [0, 0]}\n"
        "        components: [{type: Image}, {type: RectMask2D}, {type: ScrollRect, content: Canvas/List/Content}]\n"
        "        children:\n"
        "          - name: Content\n"
        "            rect: {anchor: [0, 1], pivot: [0, 1], size: [400, 1000], pos: [0, 0]}\n"
        "            components: [{type: VerticalLayoutGroup, controlChildWidth: true}]\n"
        "            children:\n"
        "              - {name: Row0, rect: {size: [0, 250]}, components: [{type: Image}, {type: Button}]}\n"
        "              - {name: Row1, rect: {size: [0, 250]}, components: [{type: Image}, {type: Button}]}\n"
        "              - {name: Row2, rect: {size: [0, 250]}, components: [{type: Image}, {type: Button}]}\n"
        "              - {name: Row3, rect: {size: [0, 250]}, components: [{type: Image}, {type: Button}]}\n"));
    int clicks = 0;
    (void)Obj("Canvas/List/Content/Row1").GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto* scroll = Obj("Canvas/List").GetComponent<ScrollRect>();
    // The press lands on Row1 (content y 380) and the content moves with the pointer, so the
    // release at 80 is over Row1 again (80 + 300). Press and release match; only the drag keeps
    // the click from firing.
    Drag({200, 380}, {200, 80});
    EXPECT_FLOAT_EQ(Obj("Canvas/List/Content").GetTransform().anchoredPosition.y, 300);
    // 1 is the top and 0 the end, so 1 - 300 / (1000 - 400) = 0.5.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-4);
    EXPECT_EQ(clicks, 0);
    // Row1 (250..500 in the content) now shows at 250 - 300 = -50 .. 200.
    Tap({200, 100});
    EXPECT_EQ(clicks, 1);
    // Rows below the viewport are cut by the mask.
    EXPECT_EQ(HitName({200, 500}), "-");

    ui.Input().Scroll({200, 200}, {0, 1});  // the wheel towards the top: 40 units back
    Frame();
    EXPECT_FLOAT_EQ(Obj("Canvas/List/Content").GetTransform().anchoredPosition.y, 260);

    scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(Obj("Canvas/List/Content").GetTransform().anchoredPosition.y, 0);
}

}  // namespace
