// The event button's texts: progress and fill, ranks with their ordinals and backgrounds, the
// balance's short form from 1,000 on, and the time left.
#include <gtest/gtest.h>

#include "framework/core/INumberFormatter.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/EventButton.h"
#include "ui/IRewardSpriteLookup.h"

namespace {

using Pebblefen::Framework::Core::TimeSpan;
using Pebblefen::Ui::EventButton;

// Stands in for the real formatter with output that reveals which method was called and with what
// arguments, so the tests check the button's choices and not number formatting.
class ShortFormatter : public Pebblefen::Framework::Core::INumberFormatter {
public:
    // Writes value and decimals into the text: 1000 with one decimal gives "kmb(1000,1)". The cast
    // drops any fraction, and the flag is ignored.
    std::string ToKmb(double num, int decimals, bool) const override {
        return "kmb(" + std::to_string(static_cast<long long>(num)) + "," + std::to_string(decimals) + ")";
    }
    std::string FormatDuration(TimeSpan d) const override {
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(d).count()) + "S";
    }
    std::string FormatDurationWithSeconds(TimeSpan d) const override { return FormatDuration(d); }
    // The cast cuts toward zero, so -999.5 would give "-999" here; a different result in a test
    // comes from rounding done before this call.
    std::string DecimalFormat(double num) const override { return std::to_string(static_cast<long long>(num)); }
};

class ChestSprites : public Pebblefen::Ui::IRewardSpriteLookup {
public:
    // An empty string means there is no sprite; the value "none" lets a test reach that case.
    std::string GetRewardSprite(const Pebblefen::Data::RewardData& reward) const override {
        return reward.Value == "none" ? "" : "Atlas/Ui/Chest";
    }
};

class Button : public testing::Test {
protected:
    // The order counts: the template source must be set before the scene that uses a template
    // loads, and both bindings must exist before the object tree is injected.
    void SetUp() override {
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        c.Bind<Pebblefen::Framework::Core::INumberFormatter>().FromInstance(std::make_shared<ShortFormatter>());
        c.Bind<Pebblefen::Ui::IRewardSpriteLookup>().FromInstance(std::make_shared<ChestSprites>());
        auto& scene = runtime.Scenes().LoadSceneNow(
            Engine::ParseYaml("objects:\n  - {template: Templates/EventButton}\n", "Event.yaml"), "Event",
            Engine::LoadSceneMode::Additive);
        c.InjectTree(*scene.Find("EventButton"));
        button = scene.Find("EventButton")->GetComponent<EventButton>();
    }
    // The path is relative to the EventButton object. Nothing is checked on the way, so it must
    // name an existing object that has a Text.
    std::string TextOf(const char* path) {
        return runtime.Scenes().FindByPath(std::string("EventButton/") + path)->GetComponent<Engine::Text>()->text;
    }
    // Reads the object's own active flag only, so a child of a hidden parent can still count as
    // shown.
    bool Shown(const char* path) {
        return runtime.Scenes().FindByPath(std::string("EventButton/") + path)->ActiveSelf();
    }

    // The clock comes before the runtime that is built on it; the container is declared later and
    // so is destroyed before the runtime.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container c{"UserInterface"};
    EventButton* button = nullptr;
};

// The last two digits decide first: 11 to 13 take "th", so 112 is "112th" although 2 is "2nd",
// while 101 goes by its last digit. Zero and negative ranks stay plain numbers.
TEST(EventButtonOrdinals, TheTeensTakeTh) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},   {11, "11th"},
        {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"}, {23, "23rd"},
        {111, "111th"}, {112, "112th"}, {101, "101st"}, {0, "0"},     {-3, "-3"},
    };
    for (const auto& [rank, text] : cases) EXPECT_EQ(EventButton::ToOrdinal(rank), text) << rank;
}

// The fill is value over target and is not capped: 6 of 4 gives 1.5. A target of 0 gives a fill of
// 0 instead of a division, while the text still reads "3/0".
TEST_F(Button, ProgressFillsByValueOverTargetAndNothingForATargetBelowOne) {
    struct Case {
        int value, target;
        float fill;
        std::string text;
    };
    for (const Case& k :
         std::vector<Case>{{3, 0, 0, "3/0"}, {0, 4, 0, "0/4"}, {1, 4, 0.25f, "1/4"}, {6, 4, 1.5f, "6/4"}}) {
        // An explicit std::string picks the overload that takes a sprite address; an empty one
        // hides the reward icon. The calls further down pass a reward and go through the sprite
        // lookup.
        button->SetProgress(k.value, k.target, std::string());
        EXPECT_EQ(TextOf("Bar/Progress"), k.text);
        EXPECT_FLOAT_EQ(button->Fill->fillAmount, k.fill) << k.text;
        EXPECT_FALSE(Shown("Bar/Reward")) << "no icon given";
    }
    Pebblefen::Data::RewardData chest;
    chest.Value = "Chest";
    button->SetProgress(2, 5, &chest);
    EXPECT_TRUE(Shown("Bar/Reward"));
    EXPECT_EQ(button->Reward->sprite, "Atlas/Ui/Chest");
    Pebblefen::Data::RewardData nothing;
    nothing.Value = "none";
    // The icon is visible from the chest just before, so this also proves that a missing sprite
    // hides an icon already shown.
    button->SetProgress(2, 5, &nothing);
    EXPECT_FALSE(Shown("Bar/Reward")) << "a reward without a sprite shows none";
    // Replaces both the "2/5" text and its 0.4 fill.
    button->MarkProgressDone();
    EXPECT_EQ(TextOf("Bar/Progress"), "Done!");
    EXPECT_FLOAT_EQ(button->Fill->fillAmount, 1);
}

TEST_F(Button, GroupRanksUseTheirBackgroundAndTheLastPastTheList) {
    struct Case {
        int rank;
        bool ordinal;
        std::string text, background;
    };
    const auto& sprites = button->GroupRankBackgrounds;
    // Asserted, not just expected, because the rows below index entries 0 to 2 of the list.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_FALSE(Shown("GroupRankBackground")) << "an event without group ranks shows no empty badge";
    // Rank r uses entry r - 1, and ranks past the list use the last entry, so rank 5 takes entry
    // 2. The order of the rows matters: rank 0 leaves the background alone, so it is expected to
    // keep the one rank 5 set.
    for (const Case& k : std::vector<Case>{{1, true, "1st", sprites[0]},
                                           {2, false, "2", sprites[1]},
                                           {5, true, "5th", sprites[2]},
                                           {0, true, "Join!", sprites[2]}}) {
        button->SetGroupRank(k.rank, k.ordinal);
        EXPECT_TRUE(Shown("GroupRankBackground/GroupRank"));
        EXPECT_EQ(TextOf("GroupRankBackground/GroupRank"), k.text);
        EXPECT_EQ(button->GroupRankBackground->sprite, k.background) << k.rank << " (Join! leaves it)";
    }
    // The plain rank is a separate element from the group badge, and 0 hides it instead of showing
    // a text.
    button->SetRank(0);
    EXPECT_FALSE(Shown("Rank"));
    button->SetRank(7);
    EXPECT_TRUE(Shown("Rank"));
    EXPECT_EQ(TextOf("Rank"), "7");
}

TEST_F(Button, TheBalanceIsShortenedFromOneThousandOn) {
    // An event without a balance (a tile event's) shows no stray "0" under its icon.
    EXPECT_FALSE(Shown("Balance"));
    // The button rounds down before formatting: 999.9 becomes 999 and -999.5 becomes -1000. That
    // last one is still not shortened, so the limit is compared with the unrounded amount. It goes
    // by size, not sign, as -1500 is shortened.
    for (const auto& [balance, text] : std::vector<std::pair<double, std::string>>{
             {999.9, "999"}, {0, "0"}, {-999.5, "-1000"}, {1000, "kmb(1000,1)"}, {-1500, "kmb(-1500,1)"}}) {
        button->SetBalance(balance);
        EXPECT_EQ(TextOf("Balance"), text) << balance;
    }
}

TEST_F(Button, TimeLeftBelowZeroShowsZeroAndTheClaimMarkerFollows) {
    // A negative time is raised to zero before it reaches the formatter, which would otherwise
    // write "-30S".
    button->SetTimeRemaining(std::chrono::seconds(-30));
    EXPECT_EQ(TextOf("TimeRemaining"), "0S");
    button->SetTimeRemaining(std::chrono::seconds(90));
    EXPECT_EQ(TextOf("TimeRemaining"), "90S");
    button->SetClaimActive(true);
    EXPECT_TRUE(Shown("Claim"));
    button->SetClaimActive(false);
    EXPECT_FALSE(Shown("Claim"));
}

// An event's own button may leave elements out: the ones it has are filled as usual, and the
// calls for the others change nothing and make nothing up.
TEST_F(Button, AButtonWithOnlySomeElementsFillsThoseAndSkipsTheRest) {
    // The component names only its progress, claim and time elements, each by path; its other
    // references stay unset. Claim starts inactive, so seeing it active later proves the call
    // worked.
    auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(objects:
  - name: SmallButton
    components:
      - {type: EventButton, Progress: SmallButton/Progress, Claim: SmallButton/Claim, TimeRemaining: SmallButton/TimeRemaining}
    children:
      - {name: Progress, components: [{type: Text, text: "0/0"}]}
      - {name: Claim, active: false}
      - {name: TimeRemaining, components: [{type: Text, text: ""}]}
)",
                                                                  "SmallButton.yaml"),
                                                "Small", Engine::LoadSceneMode::Additive);
    auto* small = scene.Find("SmallButton");
    // This object is loaded after the fixture's injection, so it needs its own to receive the
    // formatter.
    c.InjectTree(*small);
    auto* only = small->GetComponent<EventButton>();
    auto textOf = [&](const char* child) {
        return runtime.Scenes().FindByPath("SmallButton/" + std::string(child))->GetComponent<Engine::Text>()->text;
    };

    // Passes a real icon although there is no reward element to hold it; the progress text must
    // still be filled in.
    only->SetProgress(1, 2, std::string("Atlas/Ui/Chest"));
    only->SetRank(3);
    only->SetGroupRank(2, true);
    // Large enough to need shortening, so the skipped balance is not just a trivial value.
    only->SetBalance(5000);
    only->SetClaimActive(true);
    only->SetTimeRemaining(std::chrono::seconds(3));
    EXPECT_EQ(textOf("Progress"), "1/2");
    EXPECT_EQ(textOf("TimeRemaining"), "3S");
    EXPECT_TRUE(runtime.Scenes().FindByPath("SmallButton/Claim")->ActiveSelf());
    EXPECT_EQ(small->Children().size(), 3u) << "no element is made up";
    only->MarkProgressDone();
    EXPECT_EQ(textOf("Progress"), "Done!");
}

}  // namespace
