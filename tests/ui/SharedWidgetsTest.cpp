// The small shared widgets: the dial's fill, the bubble's upright icon, the celebration's show
// and hide, the radial view's defaults on its layout, and the running-buff row's second.
#include <gtest/gtest.h>

#include <chrono>

#include "framework/core/ITimeProvider.h"
#include "platform/base/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/RadialLayout.h"
#include "ui/RadialLayoutView.h"
#include "ui/widgets/ActiveBuffView.h"
#include "ui/widgets/SharedWidgets.h"

namespace {

using namespace Pebblefen::Ui;

// Gives each test an empty scene, in which it builds only the objects its widget needs and links
// them by hand. The clock, runtime and scene depend on each other in that order, so their
// declarations must keep it.
class SharedWidgetsTest : public testing::Test {
protected:
    // Objects are created at the top of the scene and moved under the parent only when one is
    // given.
    Engine::GameObject& Object(const char* name, Engine::GameObject* parent = nullptr) {
        auto& object = scene.CreateObject(name);
        if (parent) object.SetParent(parent);
        return object;
    }
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Widgets");
};

TEST_F(SharedWidgetsTest, TheDialFillsToItsProgress) {
    auto& dial = Object("Dial");
    auto* image = &dial.AddComponent<Engine::Image>();
    auto* view = &dial.AddComponent<ProgressDial>();
    view->progress = image->SelfRef<Engine::Image>();
    // Progress outside 0 to 1 is held at the nearer end: 1.5 fills the dial completely and -1
    // empties it.
    for (const auto& [p, fill] : {std::pair{0.25f, 0.25f}, std::pair{1.5f, 1.0f}, std::pair{-1.0f, 0.0f}}) {
        view->SetProgress(p);
        EXPECT_FLOAT_EQ(image->fillAmount, fill) << p;
    }
}

TEST_F(SharedWidgetsTest, ABubblesIconStaysUprightWhateverItsParentsDo) {
    auto& island = Object("Island");
    auto& bubble = Object("Bubble", &island);
    auto& icon = Object("Icon", &bubble);
    auto* view = &bubble.AddComponent<SpeechBubble>();
    view->Icon = icon.AddComponent<Engine::Image>().SelfRef<Engine::Image>();
    // The parents add up to 30 - 75 = -45 degrees, so the icon needs a local rotation of +45 to
    // come out at zero. The correction is checked after a frame has run.
    island.GetTransform().localRotation = 30;
    bubble.GetTransform().localRotation = -75;
    runtime.RunFrame(0.1);
    EXPECT_FLOAT_EQ(icon.GetTransform().localRotation, 45);
    view->Destroy();
    // The children are counted only after another frame, so the test does not ask for the bubble
    // to be gone as soon as Destroy returns.
    runtime.RunFrame(0.1);
    EXPECT_EQ(island.Children().size(), 0u);
}

TEST_F(SharedWidgetsTest, TheCelebrationShowsRestartsAndHides) {
    auto& root = Object("Victory");
    auto& canvas = Object("Canvas", &root);
    auto& text = Object("Text", &root);
    auto& sparkle = Object("Sparkle", &canvas);
    // Switched off itself, under a canvas that is off too, so Begin has to reach animators on
    // inactive objects for the trigger check to hold.
    sparkle.SetActive(false);
    auto* animator = &sparkle.AddComponent<Engine::Animator>();
    canvas.SetActive(false);
    text.SetActive(false);
    auto* effect = &root.AddComponent<VictoryEffect>();
    effect->Canvas = canvas.SelfRef();
    effect->Text = text.AddComponent<Engine::CanvasGroup>().SelfRef<Engine::CanvasGroup>();
    effect->TextMesh = text.AddComponent<Engine::Text>().SelfRef<Engine::Text>();
    // Called while the text object is still inactive; the wording must survive until Begin shows
    // it.
    effect->ShowText("Island restored!");
    effect->Begin();
    EXPECT_TRUE(canvas.ActiveSelf());
    EXPECT_TRUE(text.ActiveSelf());
    EXPECT_TRUE(animator->IsTriggerSet(VictoryEffect::RestartTrigger)) << "hidden animations start over too";
    EXPECT_EQ(text.GetComponent<Engine::Text>()->text, "Island restored!");
    effect->Clear();
    EXPECT_FALSE(canvas.ActiveSelf());
    EXPECT_FALSE(text.ActiveSelf());
}

TEST_F(SharedWidgetsTest, AFreshRadialViewSetsTheIslandRowsDefaultsAndTheFirstChildSitsAtTheStart) {
    auto& row = Object("Row");
    auto* layout = &row.AddComponent<RadialLayout>();
    layout->StartAngle = 90;
    auto* view = &row.AddComponent<RadialLayoutView>();
    view->Layout = layout->SelfRef<RadialLayout>();
    view->UseDefaults = true;
    // Called by hand so the defaults are applied without running a frame. UseDefaults and Layout
    // therefore have to be set first.
    view->Awake();
    EXPECT_EQ(layout->xRadius, 322);
    EXPECT_EQ(layout->yRadius, 450);
    EXPECT_EQ(layout->MinAngle, 315);
    EXPECT_EQ(layout->MaxAngle, 0);
    const auto one = layout->Positions(1);
    ASSERT_EQ(one.size(), 1u);
    // With StartAngle at 90 a single child sits at (322 * cos 90, 450 * sin 90), which is (0,
    // 450): straight up at the vertical radius. The tolerance covers the rounding of the cosine.
    EXPECT_NEAR(one[0].x, 0, 1e-3);
    EXPECT_NEAR(one[0].y, 450, 1e-3);
}

}  // namespace

namespace {

using namespace std::chrono_literals;

// The clock the buff rows read, moved by the test with the runtime's.
class BuffClock final : public Pebblefen::Framework::Core::ITimeProvider {
public:
    // Keeps a reference and no copy, so advancing the fixture's clock is seen at once; that clock
    // must outlive this object.
    explicit BuffClock(const Engine::ManualClock& clock) : clock_(clock) {}
    Engine::UtcTime Now() const override { return clock_.UtcNow(); }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }

private:
    const Engine::ManualClock& clock_;
};

// Adds timers and a buff clock to the widget fixture. The base members are built first, so the
// runtime and clock they refer to already exist.
class BuffRow : public SharedWidgetsTest {
protected:
    ActiveBuffView& Row(const Pebblefen::Data::ItemEffectBuff& buff) {
        auto& row = Object("Buff");
        auto& text = Object("Time", &row).AddComponent<Engine::Text>();
        auto* view = &row.AddComponent<ActiveBuffView>();
        view->TimeRemaining = text.SelfRef<Engine::Text>();
        // The timers and the clock are members of the fixture, so both shared pointers have
        // deleters that do nothing. Construct comes before SetData so that the row has them when
        // the buff arrives.
        view->Construct(std::shared_ptr<Engine::Timers>(&timers, [](Engine::Timers*) {}),
                        std::shared_ptr<BuffClock>(&time, [](BuffClock*) {}));
        view->SetData(buff);
        return *view;
    }
    // Builds a buff that started the given time ago, so the time left is the duration minus ago:
    // 255 - 10 = 245 seconds in both tests.
    Pebblefen::Data::ItemEffectBuff Buff(std::chrono::seconds ago, float duration, bool passive = false) {
        Pebblefen::Data::ItemEffectBuff buff;
        buff.ActivationTime = std::chrono::time_point_cast<std::chrono::milliseconds>(clock.UtcNow() - ago);
        buff.Effect.durationInSeconds = duration;
        buff.IsPassive = passive;
        return buff;
    }
    // Runs n seconds as ten steps of 0.1 each. The clock moves before the frame, so whatever runs
    // in that frame reads the new time; moving only one of the two would part the time left from
    // the ticks that refresh it.
    void Seconds(int n) {
        for (int i = 0; i < n * 10; ++i) {
            clock.Advance(0.1);
            runtime.RunFrame(0.1);
        }
    }
    Engine::Timers timers{runtime};
    BuffClock time{clock};
};

TEST_F(BuffRow, ATimedBuffCountsDownEverySecondOfGameTimeAndStopsAtNothing) {
    auto& row = Row(Buff(10s, 255));  // 4m 5s left
    EXPECT_EQ(row.TimeRemaining->text, "4m 5s");
    Seconds(2);
    EXPECT_EQ(row.TimeRemaining->text, "4m 3s");
    // Together with the first two seconds this makes 302, well past the 245 that were left, so the
    // row has to stop at zero.
    Seconds(300);
    EXPECT_EQ(row.TimeRemaining->text, "0m 0s") << "a buff that ran out shows nothing left, never a negative time";
}

TEST_F(BuffRow, APassiveBuffShowsNoTimeAsTheSecondsGoBy) {
    // Same age and duration as the timed buff above, so only the passive flag can account for the
    // empty text.
    auto& passive = Row(Buff(10s, 255, true));
    EXPECT_TRUE(passive.IsPassive);
    Seconds(2);
    EXPECT_EQ(passive.TimeRemaining->text, "");
}

}  // namespace
