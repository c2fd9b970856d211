// The island's characters: the registry keeps the first character of an id and lets a destroyed
// one go; a tap plays the character's knot (or the adventure's open dialog step for it) unless a
// dialog plays, its bubble is hidden or there is nothing to play; the bubble goes off while no
// dialog shows, and the story's cue keeps it on while the story has something for the character;
// a wanderer walks its route, idles at each waypoint, faces where it walks, waits
// while a dialog shows, and one that is off the walkable cells stops with one log line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DialogWorld.h"
#include "board/MergeGridCountCache.h"
#include "core/EventAggregator.h"
#include "data/DialogCharacter.h"
#include "framework/core/IntervalTimers.h"
#include "platform/async/Scheduler.h"
#include "platform/base/RandomSource.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Timers.h"
#include "platform/ui/NavigationGrid.h"
#include "platform/ui/WorldTransform.h"
#include "support/Lend.h"
#include "support/LogCapture.h"
#include "tasks/TaskFocusMode.h"
#include "tasks/npc/IAdventureDialogs.h"
#include "tasks/npc/NpcActivator.h"
#include "tasks/npc/NpcDialog.h"
#include "tasks/npc/NpcRegistry.h"
#include "tasks/npc/NpcSpeechBubble.h"
#include "tasks/npc/NpcSpeechCue.h"
#include "tasks/npc/NpcWander.h"

namespace {

using namespace DialogTest;
using Pebblefen::Data::DialogCharacter;
using TestSupport::Lend;

const char* kScene = R"(
scene: Island1
objects:
  - name: Walk
    components:
      - {type: TileGrid}
      - {type: NavigationGrid, walkable: [[0, 0, 9, 0], [0, 0, 0, 5]]}
  - name: Route
    children:
      - {name: A, position: [2.5, 0.5]}
      - {name: B, position: [8.5, 0.5]}
      - {name: Far, position: [60.5, 60.5]}
  - name: Diveva
    position: [0.5, 0.5]
    components:
      - {type: NpcDialog, NpcId: DivevaPc, DialogId: DivevaChat}
      - {type: NpcWander, TickInterval: 0.5, Speed: 2, Waypoints: [{Waypoint: Route/A, LoiterTimeSecs: 1}, {Waypoint: Route/B, LoiterTimeSecs: 1}]}
  - name: Oki
    position: [0.5, 4.5]
    components:
      - {type: NpcDialog, NpcId: Oki, DialogId: OtterOrders01, SpeechBubble: Oki/Bubble}
    children:
      - name: Bubble
        components: [{type: NpcSpeechBubble, TargetSprite: Oki/Bubble/Icon}]
        children: [{name: Icon, active: false}]
  # Characters whose bubble the story switches on: one with a knot in the story, one whose knot
  # is not there (until the adventure opens a step for it).
  - name: Talker
    components:
      - {type: NpcDialog, NpcId: Customer2Npc, DialogId: DivevaChat, SpeechBubble: Talker/Bubble}
      - {type: NpcSpeechCue}
    children:
      - name: Bubble
        components: [{type: NpcSpeechBubble, TargetSprite: Talker/Bubble/Icon}]
        children: [{name: Icon, active: false}]
  - name: Mute
    components:
      - {type: NpcDialog, NpcId: Customer3Npc, DialogId: NoSuchKnot, SpeechBubble: Mute/Bubble}
      - {type: NpcSpeechCue}
    children:
      - name: Bubble
        components: [{type: NpcSpeechBubble, TargetSprite: Mute/Bubble/Icon}]
        children: [{name: Icon, active: false}]
  - name: OkiTwin
    components: [{type: NpcDialog, NpcId: Oki, DialogId: OtterOrders02}]
  - name: Quiet
    components: [{type: NpcDialog, NpcId: Customer1Npc}]
  - name: Lost
    position: [30.5, 30.5]
    components:
      - {type: NpcWander, TickInterval: 0.5, Waypoints: [{Waypoint: Route/A}]}
  - name: Stray
    position: [0.5, 2.5]
    components:
      - {type: NpcWander, TickInterval: 0.5, Waypoints: [{Waypoint: Route/Far, LoiterTimeSecs: 5}]}
  - name: Rescued
    active: false
    components: [{type: NpcActivator, Slime: Slime}]
  - name: Slime
)";

// The adventure's open dialog step, when the test opens one.
struct FakeAdventure final : Pebblefen::Tasks::IAdventureDialogs {
    DialogCharacter npc = DialogCharacter::None;
    std::string dialog;
    const std::string* ActiveDialogFor(DialogCharacter who) const override {
        return who == npc && !dialog.empty() ? &dialog : nullptr;
    }
};

class NpcTest : public testing::Test {
protected:
    void SetUp() override {
        intervals->Initialize();
        auto& scene = w.runtime.Scenes().LoadSceneNow(Engine::ParseYaml(kScene, "Island1.yaml"), "Island1",
                                                      Engine::LoadSceneMode::Additive);
        container.SetScene(&scene);
        container.SetRuntime(&w.runtime);
        container.Bind<Pebblefen::Tasks::NpcRegistry>().FromInstance(registry);
        container.Bind<Pebblefen::Tasks::DialogPlayer>().FromInstance(w.player);
        container.DeclareSignal<Pebblefen::Tasks::TaskFocusMode::FocusTaskSignal>();
        container.Bind<Pebblefen::Framework::Core::IntervalTimers>().FromInstance(intervals);
        container.Bind<Engine::Timers>().FromInstance(Lend(timers));
        container.Bind<Engine::IRandomSource>().FromInstance(Lend(random));
        container.Bind<Engine::NavigationGrid>().FromComponentsInScene();
        container.Bind<Pebblefen::Tasks::IAdventureDialogs>().FromInstance(adventure);
        container.Start();
        subs.push_back(container.Resolve<Di::SignalBus>()->Subscribe<Pebblefen::Tasks::TaskFocusMode::FocusTaskSignal>(
            [this](const Pebblefen::Tasks::TaskFocusMode::FocusTaskSignal& s) { focusReleases += !s.Focus; }));
        w.Seconds(0.05);
    }
    void TearDown() override {
        subs.clear();
        intervals->Dispose();
    }

    Engine::GameObject& Obj(const char* path) { return *w.runtime.Scenes().FindByPath(path); }
    Pebblefen::Tasks::NpcDialog& Npc(const char* path) {
        return *Obj(path).GetComponent<Pebblefen::Tasks::NpcDialog>();
    }
    Pebblefen::Tasks::NpcWander& Wander(const char* path) {
        return *Obj(path).GetComponent<Pebblefen::Tasks::NpcWander>();
    }
    // Plays the running dialog to its end, tap by tap.
    void FinishDialog() {
        for (int i = 0; i < 40 && w.Player().IsPlaying(); ++i) {
            if (!w.Last().Choices.empty())
                w.Choose(static_cast<int>(w.Last().Choices.size()) - 1);  // "Goodbye."
            else
                w.Tap();
        }
    }

    TestSupport::LogCapture log;
    DialogWorld w{DialogWorld::ShippedStory()};
    Engine::Timers timers{w.runtime};
    std::shared_ptr<Pebblefen::Framework::Core::IntervalTimers> intervals =
        std::make_shared<Pebblefen::Framework::Core::IntervalTimers>(Lend(timers));
    Engine::SeededRandom random{7};
    std::shared_ptr<Pebblefen::Tasks::NpcRegistry> registry = std::make_shared<Pebblefen::Tasks::NpcRegistry>();
    std::shared_ptr<FakeAdventure> adventure = std::make_shared<FakeAdventure>();
    Di::Container container{"Island1"};
    std::vector<Di::Subscription> subs;
    int focusReleases = 0;
};

TEST_F(NpcTest, TheFirstCharacterOfAnIdIsRegisteredAndADestroyedOneLetsItGo) {
    EXPECT_EQ(registry->Find(DialogCharacter::Oki), &Npc("Oki"));
    EXPECT_EQ(registry->Find(DialogCharacter::DivevaPc), &Npc("Diveva"));
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Oki is registered already"));

    // The island goes: its character's entry goes with it, and the next one of that id registers.
    w.runtime.Destroy(Obj("Oki"));
    w.Seconds(0.05);
    EXPECT_EQ(registry->Find(DialogCharacter::Oki), nullptr);
    EXPECT_TRUE(registry->Add(Npc("OkiTwin")));
    EXPECT_EQ(registry->Find(DialogCharacter::Oki), &Npc("OkiTwin"));
}

TEST_F(NpcTest, ATapPlaysTheKnotButNeverMidDialogNorPastAHiddenBubble) {
    auto& diveva = Npc("Diveva");
    ASSERT_TRUE(diveva.Tap());
    EXPECT_TRUE(w.Player().IsPlaying());
    EXPECT_EQ(focusReleases, 1);  // the focus lets go of the walking character first
    const auto lines = w.Lines().size();
    EXPECT_FALSE(diveva.Tap());      // mid-dialog
    EXPECT_FALSE(Npc("Oki").Tap());  // any dialog
    EXPECT_EQ(w.Lines().size(), lines);
    FinishDialog();
    ASSERT_FALSE(w.Player().IsPlaying());

    // A bubble that exists but is hidden takes no tap; shown, it does.
    auto& oki = Npc("Oki");
    EXPECT_FALSE(oki.Tap());
    oki.SpeechBubble.Get()->ForceActive(true);
    w.Seconds(0.05);
    EXPECT_TRUE(oki.SpeechBubble.Get()->IsVisible());
    EXPECT_TRUE(Obj("Oki/Bubble/Icon").ActiveSelf());
    EXPECT_TRUE(oki.Tap());
    EXPECT_FALSE(oki.SpeechBubble.Get()->forceActive);  // playing lets the bubble go
}

TEST_F(NpcTest, TheAdventuresOpenDialogStepReplacesTheCharactersKnotEvenWhenItHasNone) {
    auto& quiet = Npc("Quiet");
    EXPECT_FALSE(quiet.Tap());  // no knot of its own, no step
    EXPECT_FALSE(w.Player().IsPlaying());

    adventure->npc = DialogCharacter::Customer1Npc;
    adventure->dialog = "OtterOrders02";
    EXPECT_EQ(quiet.GetDialogId(), "OtterOrders02");
    EXPECT_TRUE(quiet.Tap());
    FinishDialog();

    adventure->npc = DialogCharacter::DivevaPc;
    EXPECT_EQ(Npc("Diveva").GetDialogId(), "OtterOrders02");
    adventure->dialog = "NoSuchKnot";  // nothing in the story there: the tap is ignored
    EXPECT_FALSE(Npc("Diveva").Tap());
}

TEST_F(NpcTest, ABubbleLeftOnGoesOffAtTheNextTwoSecondTickWhileNoDialogShows) {
    auto* bubble = Npc("Oki").SpeechBubble.Get();
    bubble->ForceActive(true);
    w.Seconds(0.1);
    EXPECT_TRUE(bubble->IsVisible());
    w.Seconds(2.1);
    EXPECT_FALSE(bubble->IsVisible());
    EXPECT_FALSE(Obj("Oki/Bubble/Icon").ActiveSelf());
}

TEST_F(NpcTest, TheStorysCueShowsTheBubbleWhileTheCharacterHasSomethingToSay) {
    auto& talker = Npc("Talker");
    auto* bubble = talker.SpeechBubble.Get();
    EXPECT_TRUE(bubble->IsVisible()) << "its knot is in the story";
    EXPECT_TRUE(Obj("Talker/Bubble/Icon").ActiveSelf());
    // The two-second check never takes it off, not even for a frame, while nothing plays.
    for (int frame = 0; frame < 60; ++frame) {
        w.Seconds(0.05);
        ASSERT_TRUE(bubble->IsVisible()) << "frame " << frame;
    }

    ASSERT_TRUE(talker.Tap());
    w.Seconds(0.05);
    EXPECT_FALSE(bubble->IsVisible()) << "hidden while its talk plays";
    EXPECT_FALSE(Obj("Talker/Bubble/Icon").ActiveSelf());
    FinishDialog();
    w.Seconds(0.05);
    EXPECT_TRUE(bubble->IsVisible()) << "back once the talk is over";

    // Another character's dialog hides it too.
    ASSERT_TRUE(Npc("Diveva").Tap());
    w.Seconds(0.05);
    EXPECT_FALSE(bubble->IsVisible());
    FinishDialog();
}

TEST_F(NpcTest, ACharacterTheStoryHasNothingForKeepsItsBubbleHiddenUntilTheAdventureOpensAStep) {
    auto& mute = Npc("Mute");
    w.Seconds(2.5);
    EXPECT_FALSE(mute.SpeechBubble.Get()->IsVisible());
    EXPECT_FALSE(Obj("Mute/Bubble/Icon").ActiveSelf());
    EXPECT_FALSE(mute.Tap());

    adventure->npc = DialogCharacter::Customer3Npc;
    adventure->dialog = "OtterOrders02";
    w.Seconds(0.05);
    EXPECT_TRUE(mute.SpeechBubble.Get()->IsVisible());
    EXPECT_TRUE(mute.Tap());
    EXPECT_EQ(w.Player().CurrentDialogName(), "OtterOrders02");
    FinishDialog();

    // The step closed: the story has nothing for it again, and the bubble goes with it.
    adventure->dialog.clear();
    w.Seconds(0.05);
    EXPECT_FALSE(mute.SpeechBubble.Get()->IsVisible());
    EXPECT_FALSE(mute.Tap());
}

TEST_F(NpcTest, AWandererWalksItsRouteIdlesAtEachWaypointAndFacesWhereItWalks) {
    auto& wander = Wander("Diveva");
    EXPECT_TRUE(wander.HasDialog());
    EXPECT_TRUE(wander.IsMoving());
    EXPECT_EQ(wander.CurrentStepIndex(), 0);
    w.Seconds(1.5);  // 2 units at 2 per second, then the tick that sees it arrived
    EXPECT_NEAR(Engine::WorldPositionOf(Obj("Diveva")).x, 2.5f, 1.0f);  // there, strolling about it
    EXPECT_TRUE(wander.IsLoitering());
    w.Seconds(1.5);  // the loiter time is up: on to B
    EXPECT_EQ(wander.CurrentStepIndex(), 1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "nav to B"));
    w.Seconds(5);  // at B, idles, then back to A (after the last, the first), walking left
    EXPECT_EQ(wander.CurrentStepIndex(), 0);
    w.Seconds(0.5);
    EXPECT_TRUE(wander.IsFlipped());
    EXPECT_EQ(Obj("Diveva").GetTransform().localScale.x, -1.0f);
    // A dialog holds its decisions: it ends its walk at A and keeps facing left, standing.
    ASSERT_TRUE(Npc("Diveva").Tap());
    w.Seconds(5);
    EXPECT_NEAR(Engine::WorldPositionOf(Obj("Diveva")).x, 2.5f, 0.01f);
    EXPECT_FALSE(wander.Velocity().Length() > 0);
    EXPECT_TRUE(wander.IsFlipped());
}

TEST_F(NpcTest, NoDecisionIsTakenWhileADialogShowsButAWalkUnderWayIsFinished) {
    auto& wander = Wander("Diveva");
    ASSERT_TRUE(Npc("Diveva").Tap());
    w.Seconds(6);
    // It finished its walk to A but took no new decision: still "walking", at A.
    EXPECT_NEAR(Engine::WorldPositionOf(Obj("Diveva")).x, 2.5f, 0.01f);
    EXPECT_TRUE(wander.IsMoving());
    EXPECT_EQ(wander.CurrentStepIndex(), 0);
    FinishDialog();
    w.Seconds(0.6);
    EXPECT_TRUE(wander.IsLoitering());
}

TEST_F(NpcTest, ACharacterOffTheWalkableCellsStopsWanderingWithOneLogLine) {
    w.Seconds(3);
    auto& lost = Wander("Lost");
    EXPECT_TRUE(lost.HasStopped());
    EXPECT_FALSE(lost.IsMoving());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Agent is not on navmesh!"), 1);
    // The others walk on.
    EXPECT_FALSE(Wander("Diveva").HasStopped());
}

TEST_F(NpcTest, AWaypointFarFromTheWalkableCellsIsLoggedAndItsLoiterStopsTheWandering) {
    w.Seconds(3);
    auto& stray = Wander("Stray");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "not reachable"));
    EXPECT_TRUE(stray.HasStopped());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Overrun in loiter"), 1);
    EXPECT_NEAR(Engine::WorldPositionOf(Obj("Stray")).y, 2.5f, 0.01f);  // stands where it was
}

TEST_F(NpcTest, ActivatingARescuedCharacterShowsItAndClearsItsSlime) {
    auto* activator = Obj("Rescued").GetComponent<Pebblefen::Tasks::NpcActivator>();
    activator->Activate();
    EXPECT_TRUE(Obj("Rescued").ActiveSelf());
    EXPECT_FALSE(Obj("Slime").ActiveSelf());
    EXPECT_TRUE(activator->IsActivated);
}

}  // namespace
