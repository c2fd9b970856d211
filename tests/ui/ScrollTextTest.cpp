// The word-by-word label: one more word per step of game time, completion after the last word,
// skipping, and a new text during a reveal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "ui/ScrollText.h"

using namespace Pebblefen;

namespace {

// Runs the label in a live scene and advances it by frames of game time. SetTargetText shows the
// first word at once, a step then adds one more, and the step that finds no word left calls
// OnTextComplete, which the fixture records together with the text shown. The label's start on its
// empty text may leave an entry there, so tests that check completions clear the list first.
class ScrollTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& object = scene.AddRoot(Engine::GameObject::Create("TextBox"));
        label = &object.AddComponent<Ui::ScrollText>();
        label->OnTextComplete = [this] { completions.push_back(label->text); };
        runtime.RunFrame(kStep);  // the label starts (on its empty text)
    }
    // The shown text after each of `count` frames of one interval.
    std::vector<std::string> Steps(int count) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            runtime.RunFrame(kStep);
            shown.push_back(label->text);
        }
        return shown;
    }

    // Equal to the label's default interval. As a float, 0.06 lies just below the double 0.06, so
    // one such frame is enough for one step.
    static constexpr double kStep = 0.06;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene& scene = runtime.Scenes().CreateScene("Tutorial");
    Ui::ScrollText* label = nullptr;
    std::vector<std::string> completions;
};

TEST_F(ScrollTextTest, StartsWithAnEmptyTextAndTheDefaultInterval) {
    ASSERT_TRUE(label->TargetText().has_value());
    EXPECT_EQ(*label->TargetText(), "");
    EXPECT_FLOAT_EQ(label->scrollInterval, 0.06f);
}

TEST_F(ScrollTextTest, RevealsOneWordAndASpacePerIntervalThenCompletes) {
    completions.clear();
    label->SetTargetText("Welcome to Pebblefen");
    EXPECT_EQ(label->text, "Welcome ");
    EXPECT_EQ(label->TargetWords, (std::vector<std::string>{"Welcome", "to", "Pebblefen"}));
    // Three words need three steps: two for the words left and one that changes nothing but
    // completes.
    EXPECT_EQ(Steps(3), (std::vector<std::string>{"Welcome to ", "Welcome to Pebblefen ", "Welcome to Pebblefen "}));
    EXPECT_EQ(completions, (std::vector<std::string>{"Welcome to Pebblefen "}));
    Steps(3);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(ScrollTextTest, FramesShorterThanTheIntervalWaitForItsGameTime) {
    label->SetTargetText("a b");
    runtime.RunFrame(0.02);
    runtime.RunFrame(0.02);
    EXPECT_EQ(label->text, "a ");
    // 0.02 + 0.02 = 0.04 is short of 0.06; the third frame reaches it.
    runtime.RunFrame(0.02);
    EXPECT_EQ(label->text, "a b ");
}

TEST_F(ScrollTextTest, SkipDuringTheSecondStepShowsTheTextUnchangedAndCompletesAtTheNextStep) {
    completions.clear();
    label->SetTargetText("one two three");
    Steps(1);
    ASSERT_EQ(label->text, "one two ");
    // Shows the target as given, without the trailing space of a revealed word, but leaves the
    // completion to the next step.
    label->SkipScroll();
    EXPECT_EQ(label->text, "one two three");
    EXPECT_TRUE(completions.empty());
    Steps(1);
    EXPECT_EQ(completions, (std::vector<std::string>{"one two three"}));
    Steps(2);
    EXPECT_EQ(label->text, "one two three");
}

// Skipping ends the reveal whatever the text, also one of spaces only, which has more words
// than characters.
TEST_F(ScrollTextTest, SkipOfATextOfSpacesOnlyEndsTheRevealWithoutAddingToIt) {
    completions.clear();
    // Two spaces split into three empty words.
    label->SetTargetText("  ");
    label->SkipScroll();
    Steps(3);
    EXPECT_EQ(label->text, "  ");
    EXPECT_EQ(completions, (std::vector<std::string>{"  "}));
}

TEST_F(ScrollTextTest, SkipOfAOneWordTextCompletesAtTheNextStep) {
    completions.clear();
    label->SetTargetText("Hi");
    label->SkipScroll();
    Steps(2);
    EXPECT_EQ(completions, (std::vector<std::string>{"Hi"}));
}

TEST_F(ScrollTextTest, ANewTextReplacesTheRevealUnderWayWhichEndsWithoutCompleting) {
    completions.clear();
    label->SetTargetText("first long sentence here");
    Steps(1);
    label->SetTargetText("next");
    EXPECT_EQ(label->text, "next ");
    Steps(3);
    // There is no entry for the replaced text, though three more steps would have been enough to
    // finish it.
    EXPECT_EQ(completions, (std::vector<std::string>{"next "}));
}

TEST_F(ScrollTextTest, AnAbsentTextStopsTheRevealWithoutCompleting) {
    completions.clear();
    label->SetTargetText("one two");
    // No value is not the same as an empty text: it ends the reveal.
    label->SetTargetText(std::nullopt);
    Steps(3);
    EXPECT_FALSE(label->IsRevealing());
    EXPECT_TRUE(completions.empty());
}

TEST_F(ScrollTextTest, EmptyWordsBetweenDoubleSpacesAreKept) {
    label->SetTargetText("a  b");
    Steps(3);
    // The words are "a", "" and "b", and each brings its own space: "a " + " " + "b ".
    EXPECT_EQ(label->text, "a  b ");
    EXPECT_EQ(label->TargetWords.size(), 3u);
}

}  // namespace
