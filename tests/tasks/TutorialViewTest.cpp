// The dialog box of the shipped template over a bus: its slide in and out and when the closing
// step completes, the typewriter's two taps, cutscene steps, and the speaker's layered portrait
// (sizes, rig offsets, sides, costumes, missing entries).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/NpcData.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "support/LogCapture.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tasks/dialog/TutorialView.h"
#include "ui/ScrollText.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Tasks;
using Data::DialogCharacter;
using Data::DialogMood;

// Drives a TutorialView from outside: the tests fire DialogStepSignals on the bus, run frames by
// hand, and read the scene objects and the view's public fields. SetUp loads the box from the
// content directory, fills the sprites, speakers and costumes that the steps refer to, and only
// then connects the view. What the view sends back is caught by two subscriptions and kept in
// advances, lastAdvanceWasCutscene and chosen. Time moves only through RunFrame, so the checks
// between two calls of Frames see a fixed moment.
class TutorialViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the scene below is loaded, since that scene pulls in a template: the
        // address Templates/DialogBox is read from Templates/DialogBox.yaml under the content
        // directory.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - template: Templates/DialogBox
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        view = scene.FindObjectOfType<TutorialView>();
        // Sprites of known sizes: a 256 face, a 192 costume, a 96 accent, a 112 accessory.
        auto add = [&](const std::string& address, float w, float h) {
            // The sprites have no texture; only their rectangles matter, because the portrait
            // layers take their sizes from them. The keys carry an "Atlas/" prefix that the
            // portrait records below leave out.
            ui->Sprites().Add(address, Engine::Sprite::Create(nullptr, {0, 0, w, h}));
        };
        add("Atlas/Portraits/Diveva_Normal", 256, 256);
        // The fractional width tells cutting from rounding: the layer test expects 192, where
        // rounding would give 193.
        add("Atlas/DialogPortraits/Diveva_Costume", 192.7f, 192);
        add("Atlas/DialogPortraits/Mood_Excited", 96, 96);
        add("Atlas/DialogPortraits/Diveva_Accessory", 96, 96);
        add("Atlas/Portraits/CafePlayer_Normal", 256, 256);
        add("Atlas/DialogPortraits/Costume_Default", 192, 192);
        add("Atlas/DialogPortraits/Costume_Gardener", 192, 192);
        add("Atlas/DialogPortraits/Player_Accessory", 112, 112);

        // Only the Normal entry has an accessory and only the Excited one an expression, so an
        // Excited step shows whether the accessory is taken over from Normal. There is no Sad
        // entry, which the test of missing entries relies on.
        Data::NpcData diveva;
        diveva.NpcId = DialogCharacter::DivevaPc;
        diveva.PortraitRigPrefab = "PortraitRig";
        diveva.PortraitData = std::vector<Data::PortraitData>{
            {true, DialogCharacter::DivevaPc, DialogMood::Normal, "Portraits/Diveva_Normal", "",
             "DialogPortraits/Diveva_Costume", "DialogPortraits/Diveva_Accessory"},
            {true, DialogCharacter::DivevaPc, DialogMood::Excited, "Portraits/Diveva_Normal",
             "DialogPortraits/Mood_Excited", "DialogPortraits/Diveva_Costume", ""}};
        // The player's entry names no costume sprite; that layer comes from the costume libraries
        // instead.
        Data::NpcData player;
        player.NpcId = DialogCharacter::CafePlayer;
        player.PortraitRigPrefab = "PortraitRig";
        player.PortraitData = std::vector<Data::PortraitData>{{false, DialogCharacter::CafePlayer, DialogMood::Normal,
                                                               "Portraits/CafePlayer_Normal", "", "",
                                                               "DialogPortraits/Player_Accessory"}};
        // Line picks a record by its index, so Diveva must stay first and the player second. Oki
        // has no record, which makes that speaker the missing one.
        gameData->NpcData = {diveva, player};
        costumes->Libraries = {"Default", "Gardener", "Bare"};  // "Bare" has no portrait sprite

        // Signals are declared before the subscriptions below and before the view receives the
        // bus. The unary plus turns each lambda into a plain function pointer; without it the
        // lambdas would have different types and could not share one braced list.
        for (auto declare : {+[](Di::SignalBus& b) { b.DeclareSignal<DialogStepSignal>(); },
                             +[](Di::SignalBus& b) { b.DeclareSignal<DialogAdvanceSignal>(); },
                             +[](Di::SignalBus& b) { b.DeclareSignal<DialogChoiceSignal>(); },
                             +[](Di::SignalBus& b) { b.DeclareSignal<DialogSkipSignal>(); },
                             +[](Di::SignalBus& b) { b.DeclareSignal<DialogPlayer::GoBackSignal>(); }})
            declare(*bus);
        // The subscription is kept in a member so that it lasts for the whole test.
        subs.push_back(bus->Subscribe<DialogAdvanceSignal>([this](const DialogAdvanceSignal& s) {
            ++advances;
            lastAdvanceWasCutscene = s.IsCutsceneMode;
        }));
        subs.push_back(bus->Subscribe<DialogChoiceSignal>(
            [this](const DialogChoiceSignal& s) { chosen.push_back(s.Choice.Text); }));
        // The view is connected once the data is complete, and one frame runs so that each test
        // begins with a view that has already been through a frame.
        view->Construct(bus, gameData, costumes, ui);
        runtime.RunFrame(0.02);
    }

    // The half guards against a quotient just under a whole number: if 0.12 / 0.02 came out as
    // 5.999, plain truncation would run 5 frames instead of 6.
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) runtime.RunFrame(0.02);
    }
    // Builds an open step on the right side. The name stays "Diveva" whoever speaks, and any
    // speaker other than the player gets Diveva's record, so a test of an unknown speaker has to
    // clear Npc itself. Npc points into gameData->NpcData; changing that vector while a step is in
    // use would leave the pointer dangling.
    DialogStepSignal Line(std::string text, DialogCharacter who = DialogCharacter::DivevaPc,
                          DialogMood mood = DialogMood::Normal) {
        DialogStepSignal s;
        s.IsTutorialActive = true;
        s.ActiveTutorialText = std::move(text);
        s.Portrait = DialogPortrait{who, mood, DialogMood::Normal, DialogAlignment::Right};
        s.Name = "Diveva";
        s.Npc = &gameData->NpcData[who == DialogCharacter::CafePlayer ? 1 : 0];
        return s;
    }
    // The view handles the step inside Fire, so tests can check its fields and the completion
    // count without running a frame.
    void Show(DialogStepSignal s) { bus->Fire(std::move(s)); }
    // Paths are relative to the object that carries the view. A path that is not found gives null,
    // which Active reports as not active but Shown does not allow for.
    Engine::GameObject* At(const std::string& path) { return view->Owner()->Find(path); }
    bool Active(const std::string& path) {
        // Asks the whole chain of parents: a layer counts as shown only while its side, the panel
        // and the box are on as well.
        auto* o = At(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Shown() { return At("Box/Panel/Text")->GetComponent<Ui::ScrollText>()->text; }

    // The order of these members matters. The runtime is built on the clock and the UI system on
    // the runtime and the sprites, and destruction runs the other way round.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem uiSystem{runtime, sprites};
    // Lent to the view: the scene (and the view) go with the runtime, after this test's members.
    std::shared_ptr<Engine::UiSystem> ui{&uiSystem, [](Engine::UiSystem*) {}};
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    std::shared_ptr<Data::GameData> gameData = std::make_shared<Data::GameData>();
    std::shared_ptr<Data::CostumeData> costumes = std::make_shared<Data::CostumeData>();
    // Declared after the bus, so the subscriptions are released before this test lets go of it.
    std::vector<Di::Subscription> subs;
    // Not owned: it points at a component of the loaded scene.
    TutorialView* view = nullptr;
    int advances = 0;
    bool lastAdvanceWasCutscene = false;
    std::vector<std::string> chosen;
};

TEST_F(TutorialViewTest, TheLineTypesWordByWordAndTheFirstTapCompletesItTheNextGoesOn) {
    auto line = Line("Whew! That door really needed some work.");
    line.Choices = {{false, "Sweep", 0, ""}, {false, "Paint", 1, ""}};
    Show(line);
    // Five frames are enough for the first word and too few for the whole line.
    Frames(0.1);
    EXPECT_TRUE(Active("Box"));
    EXPECT_FALSE(view->IsTextShown());
    // rfind with position 0 is a test for "starts with": the amount typed so far may vary, but it
    // must begin with the whole first word.
    EXPECT_EQ(Shown().rfind("Whew! ", 0), 0u) << Shown();
    EXPECT_FALSE(Active("Box/Panel/Choices/Choice0"));  // not before the line has appeared

    view->AdvanceText();  // completes the reveal, sends nothing
    EXPECT_EQ(advances, 0);
    EXPECT_TRUE(view->IsTextShown());
    EXPECT_EQ(Shown(), "Whew! That door really needed some work.");
    EXPECT_TRUE(Active("Box/Panel/Choices/Choice1"));

    // The same call now finds the line complete and sends the signal; having choices on screen
    // does not hold it back.
    view->AdvanceText();
    EXPECT_EQ(advances, 1);
    // The argument is the choice's index, and the signal carries the choice itself: 1 gives
    // "Paint", not "Sweep".
    view->OnChoice(1);
    EXPECT_EQ(chosen, std::vector<std::string>{"Paint"});
}

TEST_F(TutorialViewTest, ChoicesAndTheContinueMarkerComeWhenTheRevealEndsByItself) {
    auto line = Line("Two words");
    line.Choices = {{false, "Yes", 0, ""}};
    Show(line);
    // No tap here: half a second is enough for two words, and the end of the reveal alone must
    // bring up the choices.
    Frames(0.5);
    EXPECT_TRUE(view->IsTextShown());
    EXPECT_TRUE(view->ChoicesVisible);
    EXPECT_TRUE(Active("Box/Panel/Choices/Choice0"));
    Show(Line("A line without choices"));
    // Checked before any frame runs: the new line takes the old choices away at once, not when its
    // own reveal ends.
    EXPECT_FALSE(view->ChoicesVisible);
    Frames(0.5);
    EXPECT_TRUE(Active("Box/Panel/Continue"));
}

TEST_F(TutorialViewTest, TheBoxSlidesInAndTheClosingStepCompletesAfterTheSlideOut) {
    int completed = 0;
    auto first = Line("Hello there");
    // The one counter is shared by all four steps and checked after each, so a completion that
    // came twice or too early would shift every later number.
    first.OnComplete = [&] { ++completed; };
    Show(first);
    EXPECT_EQ(completed, 1);  // an opening step completes at once
    // Read before a frame has run, so this is the hidden position the slide starts from.
    const float away = At("Box/Panel")->GetTransform().anchoredPosition.y;
    Frames(0.4);
    const float in = At("Box/Panel")->GetTransform().anchoredPosition.y;
    EXPECT_LT(away, in);  // came up from below
    EXPECT_FLOAT_EQ(in, 190.f);

    auto next = Line("Same box");
    next.OnComplete = [&] { ++completed; };
    Show(next);  // open -> open: no animation, completes at once
    EXPECT_EQ(completed, 2);
    EXPECT_FLOAT_EQ(At("Box/Panel")->GetTransform().anchoredPosition.y, in);

    // Unlike the steps from Line, this one does not set IsTutorialActive; that is what makes it a
    // closing step.
    DialogStepSignal closing;
    closing.OnComplete = [&] { ++completed; };
    Show(closing);
    EXPECT_EQ(completed, 2);
    // The view still counts as open while it slides out.
    EXPECT_TRUE(view->IsOpen());
    // The two waits bracket the end of the slide: nothing has happened after 0.5 s, and after 0.62
    // s the box is off and the step has completed.
    Frames(0.5);
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(Active("Box"));
    Frames(0.12);
    EXPECT_EQ(completed, 3);
    EXPECT_FALSE(view->IsOpen());
    EXPECT_FALSE(Active("Box"));

    DialogStepSignal again;  // closed -> closed: at once
    again.OnComplete = [&] { ++completed; };
    Show(again);
    EXPECT_EQ(completed, 4);
}

TEST_F(TutorialViewTest, ALineDuringTheSlideOutShowsAndTheClosingStepStillCompletes) {
    Show(Line("First"));
    Frames(0.4);
    int completed = 0;
    DialogStepSignal closing;
    closing.OnComplete = [&] { ++completed; };
    Show(closing);
    // A short wait, so the next line arrives while the box is still sliding out.
    Frames(0.2);
    Show(Line("Back again"));
    Frames(0.5);
    // Only the closing step has a callback, so this 1 is its completion: the line that interrupted
    // it neither swallowed nor repeated it.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_TRUE(Active("Box"));
    // Waits well past the time a full slide-out takes, so that a late end of the closing step
    // would show by clearing the new line.
    Frames(0.5);
    EXPECT_EQ(view->ActiveTutorialText, "Back again");
}

TEST_F(TutorialViewTest, ACutsceneStepHasNoPortraitATransparentOverlayAndTheBoxAtTheTop) {
    auto line = Line("The sun rises over the island.");
    line.IsCutsceneMode = true;
    // The step asks for a visible overlay and a box at the bottom; the cutscene mode must override
    // both, giving alpha 0 and Top.
    line.OverlayColor = {0.2f, 0.1f, 0, 0.8f};
    line.TextBoxAlignment = DialogBoxAlignment::Bottom;
    Show(line);
    Frames(0.4);
    EXPECT_TRUE(view->IsPortraitHidden);
    EXPECT_EQ(view->TextBoxAlignment, DialogBoxAlignment::Top);
    EXPECT_EQ(view->OverlayColor.a, 0);
    EXPECT_FALSE(Active("Box/Panel/CharacterLeft"));
    EXPECT_FALSE(Active("Box/Panel/CharacterRight"));
    EXPECT_FLOAT_EQ(At("Box/Panel")->GetTransform().anchorMin.y, 1.f);
    view->AdvanceText();  // the line has appeared: goes on, as a cutscene's tap
    EXPECT_EQ(advances, 1);
    EXPECT_TRUE(lastAdvanceWasCutscene);
}

// The layers of a portrait: the sprites' own sizes (cut to whole pixels) and where the rig puts
// each relative to the face (the shipped rig: costume below, the mood's accent upper right, the
// accessory upper left; screen y grows downward).
TEST_F(TutorialViewTest, PortraitLayersTakeTheirSpritesSizesAndTheRigsOffsets) {
    struct Case {
        DialogMood mood;
        const char* layer;
        // A pointer to a member of the view, so that one loop can check different layers.
        TutorialView::Layer TutorialView::*field;
        TutorialView::Layer expected;
    };
    // Each expected layer reads sprite, width, height, x offset and y offset. At Normal the
    // expression layer is expected to be entirely empty, size included. The last row asks for
    // Excited, whose entry has no accessory, and expects the one from Normal.
    const Case cases[] = {
        {DialogMood::Normal, "base", &TutorialView::TutorialPortrait, {"Portraits/Diveva_Normal", 256, 256, 0, 0}},
        {DialogMood::Normal,
         "costume",
         &TutorialView::PortraitCostume,
         {"DialogPortraits/Diveva_Costume", 192, 192, 0, 128}},
        {DialogMood::Normal, "expression (none at Normal)", &TutorialView::PortraitExpression, {"", 0, 0, 0, 0}},
        {DialogMood::Excited,
         "expression",
         &TutorialView::PortraitExpression,
         {"DialogPortraits/Mood_Excited", 96, 96, 100, -90}},
        {DialogMood::Excited,
         "accessory (from the Normal entry)",
         &TutorialView::PortraitAccessory,
         {"DialogPortraits/Diveva_Accessory", 96, 96, -88, -96}},
    };
    // The view is not reset between rows, so a layer left over from the previous step would fail
    // here.
    for (const auto& c : cases) {
        Show(Line("Hi", DialogCharacter::DivevaPc, c.mood));
        EXPECT_EQ(view->*c.field, c.expected) << c.layer << " in " << Data::ToString(c.mood);
    }
}

TEST_F(TutorialViewTest, ThePortraitStandsOnTheSideTheStepNames) {
    struct Case {
        DialogAlignment side;
        bool left, right;
    };
    // Left comes twice, with Right between, so the switch is checked in both directions on the
    // same view.
    for (const Case c : {Case{DialogAlignment::Left, true, false}, Case{DialogAlignment::Right, false, true},
                         Case{DialogAlignment::Left, true, false}}) {
        auto line = Line("Hi");
        line.Portrait->Alignment = c.side;
        Show(line);
        EXPECT_EQ(Active("Box/Panel/CharacterLeft"), c.left);
        EXPECT_EQ(Active("Box/Panel/CharacterRight"), c.right);
        if (c.left) {
            // The layers under the side must be on too, not only the side itself.
            EXPECT_TRUE(Active("Box/Panel/CharacterLeft/Costume"));
        }
    }
}

TEST_F(TutorialViewTest, ThePlayersCostumeComesFromItsLibraryOrTheDefault) {
    struct Case {
        const char* costume;
        const char* expected;
    };
    // Two different gaps lead to the same default: Bare is a known library without a portrait
    // sprite, and Unknown is not among the libraries at all.
    for (const Case c : {Case{"Gardener", "DialogPortraits/Costume_Gardener"},
                         Case{"Bare", "DialogPortraits/Costume_Default"},  // no portrait sprite
                         Case{"Unknown", "DialogPortraits/Costume_Default"}}) {
        auto line = Line("Me!", DialogCharacter::CafePlayer);
        line.PlayerCostume = c.costume;
        Show(line);
        EXPECT_EQ(view->PortraitCostume.Sprite, c.expected) << c.costume;
        // currentCostume must name what is really worn, so it reads "Default" after a fallback and
        // not the costume asked for. The std::string makes this compare text; two char pointers
        // would compare addresses.
        EXPECT_EQ(view->currentCostume, c.expected == std::string("DialogPortraits/Costume_Default")
                                            ? std::string("Default")
                                            : std::string(c.costume));
        // Diveva's costume sits at 128 in the layer test, with the same rig name and the same
        // sprite height, so those two alone do not decide the offset.
        EXPECT_EQ(view->PortraitCostume.OffsetY, 124) << c.costume;
    }
}

// A speaker or a mood without a portrait entry: the line shows without those layers, the gap is
// logged once, and the step still completes.
TEST_F(TutorialViewTest, AMissingPortraitEntryShowsTheLineWithoutThatLayerLogsOnceAndCompletes) {
    struct Case {
        DialogCharacter who;
        DialogMood mood;
        const char* base;  // the face shown, or "" for none
    };
    // Diveva has no Sad entry but keeps her Normal face; Oki has no entry at all, so no face is
    // shown.
    for (const Case c : {Case{DialogCharacter::DivevaPc, DialogMood::Sad, "Portraits/Diveva_Normal"},
                         Case{DialogCharacter::Oki, DialogMood::Normal, ""}}) {
        // A new capture for each case, kept over both rounds, so the count of 1 below means once
        // per gap and not once per step.
        TestSupport::LogCapture log;
        for (int round = 0; round < 2; ++round) {
            int completed = 0;
            auto line = Line("Still said", c.who, c.mood);
            // Line would hand over Diveva's record even for Oki. With null, her face can only come
            // from the view's own lookup.
            line.Npc = nullptr;
            line.OnComplete = [&] { ++completed; };
            Show(line);
            EXPECT_EQ(completed, 1);
            EXPECT_EQ(view->ActiveTutorialText, "Still said");
            EXPECT_TRUE(view->IsOpen());
            EXPECT_EQ(view->TutorialPortrait.Sprite, c.base);
            EXPECT_EQ(view->PortraitExpression.Sprite, "");
        }
        EXPECT_EQ(log.CountFrom(Engine::LogLevel::Warning), 1) << Data::ToString(c.who);
        // With no face to show, the whole character side stays off.
        EXPECT_EQ(Active("Box/Panel/CharacterRight"), std::string(c.base) != "");
    }
}

}  // namespace
