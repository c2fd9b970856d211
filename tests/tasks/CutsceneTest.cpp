// Cutscenes: a sequencer shows one shot per tap (kept shots stay, the others go), ends after its
// last shot or after a caption-less shot's delay, and marks the intro done once; a timeline loops
// its first segment until a tap, starts its dialog once, jumps at each tap to the start marker
// after the segment just shown, and ends with the dialog; a tap past the markers, or a timeline
// without a pause marker, ends the cutscene instead of reading past its lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogWorld.h"
#include "board/MergeGridCountCache.h"
#include "core/EventAggregator.h"
#include "data/records/PlayerState.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "support/LogCapture.h"
#include "tasks/cutscene/CutsceneSequencer.h"
#include "tasks/cutscene/CutsceneSignals.h"
#include "tasks/cutscene/CutsceneTimeline.h"
#include "tasks/cutscene/DialogNotificationReceiver.h"

namespace {

using namespace DialogTest;
using Pebblefen::Tasks::CutsceneSequencer;
using Pebblefen::Tasks::DialogNotificationReceiver;

const char* kShots = R"(
scene: Intro
objects:
  - name: Shots
    children:
      - {name: One, active: false}
      - {name: Two, active: false}
      - {name: Three, active: false}
      - {name: Quiet, active: false}
  - name: Sequencer
    components:
      - type: CutsceneSequencer
        SceneElements:
          - {Caption: "A cafe by the sea.", ActivatedObject: Shots/One}
          - {Caption: "It needs a friend.", ActivatedObject: Shots/Two, KeepEnabled: true}
          - {Caption: "That is you!", ActivatedObject: Shots/Three}
  - name: QuietSequencer
    active: false
    components:
      - type: CutsceneSequencer
        SceneElements:
          - {ActivatedObject: Shots/Quiet, DelayInSeconds: 2}
          - {Caption: "Never seen for long.", ActivatedObject: Shots/One}
  - name: Timeline
    active: false
    components:
      - type: CutsceneTimeline
        Duration: 12
        Markers:
          - {Time: 0.5, Kind: Dialog, PlayDialogId: CafeCutscene01}
          - {Time: 3, Kind: Pause}
          - {Time: 3.2, Kind: Start}
          - {Time: 6, Kind: Pause}
          - {Time: 6.2, Kind: Start}
          - {Time: 9, Kind: Pause}
      - {type: DialogNotificationReceiver}
  - name: NoPause
    active: false
    components:
      - {type: CutsceneTimeline, Duration: 4, Markers: [{Time: 1, Kind: Start}]}
      - {type: DialogNotificationReceiver}
)";

class CutsceneTest : public testing::Test {
protected:
    void SetUp() override {
        w.runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kShots, "Intro.yaml"), "Intro",
                                        Engine::LoadSceneMode::Additive);
        // The game's install injects them; here they take the dialog world's bus and player.
        auto scheduler = std::shared_ptr<Async::Scheduler>(std::shared_ptr<void>(), &w.runtime.Scheduler());
        auto player = Di::Optional<CutsceneSequencer::PlayerRecord>(w.playerRecord);
        for (const char* path : {"Sequencer", "QuietSequencer"})
            Obj(path).GetComponent<CutsceneSequencer>()->Construct(w.bus, scheduler, player);
        for (const char* path : {"Timeline", "NoPause"})
            Obj(path).GetComponent<DialogNotificationReceiver>()->Construct(
                w.bus, Di::Optional<Pebblefen::Tasks::DialogPlayer>(w.player), player);
        w.bus->DeclareSignal<Pebblefen::Tasks::CutsceneVisibilitySignal>();
        subs.push_back(
            w.bus->Subscribe<Pebblefen::Tasks::DialogStepSignal>([this](const Pebblefen::Tasks::DialogStepSignal& s) {
                captions.push_back(s.IsTutorialActive ? s.ActiveTutorialText : "<closed>");
            }));
        subs.push_back(w.bus->Subscribe<Pebblefen::Tasks::CutsceneVisibilitySignal>(
            [this](const Pebblefen::Tasks::CutsceneVisibilitySignal& s) { hud.push_back(!s.IsPlaying); }));
    }
    void TearDown() override { subs.clear(); }
    Engine::GameObject& Obj(const char* path) { return *w.runtime.Scenes().FindByPath(path); }
    bool On(const char* path) { return Obj(path).ActiveSelf(); }
    bool IntroDone() const { return w.playerRecord->record.IsIntroCompleted; }

    TestSupport::LogCapture log;
    DialogWorld w{DialogWorld::ShippedStory()};
    std::vector<Di::Subscription> subs;
    std::vector<std::string> captions;
    std::vector<bool> hud;
};

TEST_F(CutsceneTest, TheSequencerShowsAShotPerTapKeepsKeptShotsAndMarksTheIntroDoneAtTheEnd) {
    w.Seconds(0.05);  // starts with the first shot and hides the HUD
    auto& sequencer = *Obj("Sequencer").GetComponent<CutsceneSequencer>();
    struct Step {
        int element;
        bool one, two, three;
    } steps[] = {{0, true, false, false}, {1, false, true, false}, {2, false, true, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.element);
        EXPECT_EQ(sequencer.CurrentElement(), s.element);
        EXPECT_EQ(On("Shots/One"), s.one);
        EXPECT_EQ(On("Shots/Two"), s.two);
        EXPECT_EQ(On("Shots/Three"), s.three);
        EXPECT_FALSE(IntroDone());
        if (s.element < 2) sequencer.OnTouch();
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"A cafe by the sea.", "It needs a friend.", "That is you!"}));
    sequencer.OnTouch();  // past the last shot: the end
    EXPECT_TRUE(IntroDone());
    EXPECT_GE(w.playerRecord->forced, 1);
    EXPECT_EQ(captions.back(), "<closed>");
    EXPECT_EQ(hud, (std::vector<bool>{false, true}));
    EXPECT_FALSE(On("Sequencer"));
    const int saves = w.playerRecord->forced;
    sequencer.EndCutscene();  // ending twice changes nothing
    EXPECT_EQ(w.playerRecord->forced, saves);
}

TEST_F(CutsceneTest, ACaptionlessShotEndsTheCutsceneAfterItsDelayEvenWhenTappedOn) {
    Obj("Sequencer").SetActive(false);
    Obj("QuietSequencer").SetActive(true);
    w.Seconds(0.05);
    auto& quiet = *Obj("QuietSequencer").GetComponent<CutsceneSequencer>();
    quiet.OnTouch();  // on to the captioned shot
    EXPECT_EQ(quiet.CurrentElement(), 1);
    w.Seconds(1.5);
    EXPECT_FALSE(IntroDone());
    w.Seconds(0.6);  // the first shot's 2 s are over
    EXPECT_TRUE(IntroDone());
    EXPECT_TRUE(quiet.HasEnded());
}

TEST_F(CutsceneTest, TheTimelineLoopsItsSegmentUntilATapAndJumpsToTheNextStartAtEachTap) {
    Obj("Sequencer").SetActive(false);
    Obj("Timeline").SetActive(true);
    auto& receiver = *Obj("Timeline").GetComponent<DialogNotificationReceiver>();
    auto& timeline = *Obj("Timeline").GetComponent<Pebblefen::Tasks::CutsceneTimeline>();
    w.Seconds(8);  // segment 0 loops: the pause at 3 jumps back to 0
    EXPECT_LT(timeline.Time(), 3.0);
    EXPECT_EQ(receiver.PlaybackIndex(), 0);
    EXPECT_EQ(w.Lines(), (std::vector<std::string>{"The morning light falls on the old cafe."}));  // once

    struct Tap {
        int playbackIndex;
        double loopback, pause;
        const char* line;
    } taps[] = {{1, 3.2, 6, "Dust lies on every table, and the sign hangs by one nail."},
                {2, 6.2, 9, "Someone is coming up the path..."}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.playbackIndex);
        w.Tap();  // the box's advance moves the line and the timeline
        EXPECT_EQ(receiver.PlaybackIndex(), t.playbackIndex);
        EXPECT_DOUBLE_EQ(receiver.LoopbackTime(), t.loopback);
        ASSERT_NE(receiver.CurrentPausePoint(), nullptr);
        EXPECT_DOUBLE_EQ(receiver.CurrentPausePoint()->Time, t.pause);
        EXPECT_EQ(w.Last().ActiveTutorialText, t.line);
        w.Seconds(4);  // loops in its segment
        EXPECT_GE(timeline.Time(), t.loopback);
        EXPECT_LT(timeline.Time(), t.pause);
        EXPECT_FALSE(IntroDone());
    }
    w.Tap();  // the last line's tap ends the dialog, and its closing step the cutscene
    EXPECT_TRUE(IntroDone());
    EXPECT_TRUE(receiver.HasEnded());
    EXPECT_FALSE(On("Timeline"));
    EXPECT_EQ(hud.back(), true);  // the HUD comes back
}

TEST_F(CutsceneTest, MoreTapsThanMarkersOrNoPauseMarkerEndTheCutsceneWithALogLine) {
    Obj("Sequencer").SetActive(false);
    Obj("NoPause").SetActive(true);
    w.Seconds(0.1);
    EXPECT_TRUE(Obj("NoPause").GetComponent<DialogNotificationReceiver>()->HasEnded());
    EXPECT_TRUE(IntroDone());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "has no pause marker"));

    // Taps with the dialog gone: each moves the timeline until no marker is left.
    w.playerRecord->record.IsIntroCompleted = false;
    Obj("Timeline").SetActive(true);
    w.Seconds(1);
    w.Player().CloseBox();
    auto& receiver = *Obj("Timeline").GetComponent<DialogNotificationReceiver>();
    for (int i = 0; i < 3 && !receiver.HasEnded(); ++i) receiver.AdvanceCutscene();
    EXPECT_TRUE(receiver.HasEnded());
    EXPECT_TRUE(IntroDone());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "has no start or pause marker left"));
}

}  // namespace
