// The reward-track window's base: which container child shows a tier with and without reversed
// rows, the progress bar and the description taking each other's place, the subtitle hiding
// when empty, the countdown text, the scroll position that centres a row, and a tier row showing
// only as many rewards as it has widgets.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/INumberFormatter.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rewards/AbstractEventRewardTrackViewUGui.h"
#include "rewards/PlayerRankBarReward.h"
#include "rewards/canvas/RewardListItemView.h"

namespace {

using namespace Pebblefen;
using Rewards::AbstractEventRewardTrackViewUGui;
using Rewards::RewardListItem;

// The smallest concrete window: the overrides do nothing or give fixed answers, the row order is
// chosen at construction, and FindParts is made public so that a test can call it once the tree is
// built.
class TrackView final : public AbstractEventRewardTrackViewUGui {
public:
    explicit TrackView(bool reversed) : reversed_(reversed) {}
    void SetData(const std::any&) override {}
    void ShowEventInfo() override {}
    std::optional<Engine::UtcTime> EventEndDate() const override { return std::nullopt; }
    bool ReverseRowOrder() const override { return reversed_; }
    using AbstractEventRewardTrackViewUGui::FindParts;

private:
    bool reversed_;
};

// A window: "Window" with the bar (a slider with its label), the description, the subtitle and
// the row container (the template child, then one child per row, each named by its position).
struct Window {
    // `root` is the only owning pointer here. The view and the parts below are raw pointers into
    // its tree, so they hold only while the Window lives.
    std::shared_ptr<Engine::GameObject> root = Engine::GameObject::Create("View");
    TrackView* view = nullptr;
    Engine::GameObject *bar = nullptr, *description = nullptr, *subtitle = nullptr, *content = nullptr;

    Window(bool reversed, int rows) {
        view = &root->AddComponent<TrackView>(reversed);
        auto window = Child(*root, "Window");
        bar = Child(*window, "ProgressBar");
        bar->AddComponent<Engine::Slider>();
        Child(*bar, "Label")->AddComponent<Engine::Text>();
        description = Child(*window, "Description");
        description->AddComponent<Engine::Text>();
        subtitle = Child(*window, "Subtitle");
        Child(*subtitle, "Label")->AddComponent<Engine::Text>();
        auto list = Child(*window, "List");
        content = Child(*list, "Content");
        // The template takes position 0 of the container, which puts the rows at positions 1 to
        // `rows`. Row lookup has to step over it.
        Child(*content, "RowTemplate");
        for (int i = 0; i < rows; ++i) Child(*content, "child" + std::to_string(i + 1))->AddComponent<Engine::Text>();
        // Comes last because the parts are looked up in the tree, which must be complete by then.
        view->FindParts();
    }
    static Engine::GameObject* Child(Engine::GameObject& parent, const std::string& name) {
        auto child = Engine::GameObject::Create(name);
        child->SetParent(&parent);
        // The local shared_ptr ends here, so the returned pointer relies on the parent holding its
        // child after SetParent.
        return child.get();
    }
    std::string RowName(int tier) const {
        // Text serves only as a marker component on each row: asking for it by tier gives a way
        // back to the object, whose name tells which child was picked. Null means the tier has no
        // row.
        auto* text = view->GetRow<Engine::Text>(tier);
        return text ? text->Owner()->Name() : "none";
    }
};

TEST(RewardTrackViewBase, RowsOfTiersWithAndWithoutReversal) {
    struct Case {
        bool reversed;
        std::vector<std::string> names;  // the child of tiers 0, 1, 2 and of the out-of-range -1, 3
    };
    // With three rows, reversed tier t is at position 3 - t (tier 0 is child3, tier 2 is child1),
    // and otherwise at t + 1. Tier 3 reversed and tier -1 not reversed would both work out to
    // position 0, the template, and must yield no row.
    for (const auto& c : {Case{true, {"child3", "child2", "child1", "none", "none"}},
                          Case{false, {"child1", "child2", "child3", "none", "none"}}}) {
        Window w(c.reversed, 3);
        std::vector<RewardListItem> items(3);
        // Levels count from 1 while tiers count from 0, so tier 0 carries level 1.
        for (int i = 0; i < 3; ++i) items[static_cast<std::size_t>(i)].Level = i + 1;
        w.view->SetRows(items);
        EXPECT_EQ(w.RowName(0), c.names[0]) << c.reversed;
        EXPECT_EQ(w.RowName(1), c.names[1]);
        EXPECT_EQ(w.RowName(2), c.names[2]);
        EXPECT_EQ(w.RowName(-1), c.names[3]);
        EXPECT_EQ(w.RowName(3), c.names[4]);
        // Reversed, the list holds the last tier first.
        EXPECT_EQ(w.view->Rows()[0].Level, c.reversed ? 3 : 1);
    }
}

TEST(RewardTrackViewBase, ProgressAndDescriptionTakeEachOthersPlace) {
    Window w(true, 0);
    // The fraction is clamped to the range 0 to 1, so 1.5 fills the bar, while the label keeps the
    // text exactly as passed in.
    w.view->SetProgress(1.5f, "30 / 20");
    EXPECT_TRUE(w.bar->ActiveSelf());
    EXPECT_FALSE(w.description->ActiveSelf());
    EXPECT_FLOAT_EQ(w.bar->GetComponent<Engine::Slider>()->value, 1.0f);
    EXPECT_EQ(w.bar->Find("Label")->GetComponent<Engine::Text>()->text, "30 / 20");

    w.view->SetDescription("The event has ended. Thanks for playing!");
    EXPECT_FALSE(w.bar->ActiveSelf());
    EXPECT_TRUE(w.description->ActiveSelf());

    // Progress after a description swaps the two back, and the lower end is clamped too: -0.5
    // gives 0.
    w.view->SetProgress(-0.5f, "0 / 10");
    EXPECT_FLOAT_EQ(w.bar->GetComponent<Engine::Slider>()->value, 0.0f);
    EXPECT_FALSE(w.description->ActiveSelf());

    // The whole subtitle object is switched off, not just its label, and a later text has to
    // switch it on again.
    w.view->SetSubtitle("");
    EXPECT_FALSE(w.subtitle->ActiveSelf());
    w.view->SetSubtitle("Fill orders to earn bat points");
    EXPECT_TRUE(w.subtitle->ActiveSelf());
}

// Writes durations as plain seconds, such as "90s", so text that came through the formatter can be
// told from text the window supplies itself.
class FixedFormatter final : public Framework::Core::INumberFormatter {
public:
    std::string ToKmb(double, int, bool) const override { return {}; }
    std::string DecimalFormat(double) const override { return {}; }
    std::string FormatDuration(Framework::Core::TimeSpan d) const override {
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(d).count()) + "s";
    }
    std::string FormatDurationWithSeconds(Framework::Core::TimeSpan d) const override { return FormatDuration(d); }
};

TEST(RewardTrackViewBase, CountdownReadsZeroOncePastTheEnd) {
    FixedFormatter formatter;
    // A fixed instant, with "now" passed in as an argument, keeps the result independent of the
    // real time.
    const Engine::UtcTime end{std::chrono::seconds(1000)};
    EXPECT_EQ(AbstractEventRewardTrackViewUGui::TimeRemainingText(end, end - std::chrono::seconds(90), formatter),
              "90s");
    // The end itself still goes through the formatter and gives "0s". One second later the
    // remaining time would be negative, so the fixed text "0M 0S" is expected without a formatted
    // duration.
    EXPECT_EQ(AbstractEventRewardTrackViewUGui::TimeRemainingText(end, end, formatter), "0s");
    EXPECT_EQ(AbstractEventRewardTrackViewUGui::TimeRemainingText(end, end + std::chrono::seconds(1), formatter),
              "0M 0S");
}

TEST(RewardTrackViewBase, ScrollCentresTheRowAsFarAsTheContentAllows) {
    struct Case {
        // All three lengths share one unit, and the row centre is measured from the top of the
        // content. The position runs from 1 at the top to 0 at the bottom.
        float content, viewport, rowCentre;
        std::optional<float> position;
    };
    // The content can scroll by 1000 - 400 = 600. Centring a row at 500 puts the viewport's top at
    // 500 - 200 = 300, so the position is 1 - 300/600 = 0.5. A row at 100 would need -100 and is
    // held at 0, position 1; a row at 950 would need 750 and is held at 600, position 0. Content
    // no taller than the viewport leaves nothing to divide by, hence no position.
    for (const auto& c : {
             Case{1000, 400, 500, 1.0f - 300.0f / 600.0f},  // centred
             Case{1000, 400, 100, 1.0f},                    // near the top: stays at the top
             Case{1000, 400, 950, 0.0f},                    // near the bottom: stays at the bottom
             Case{400, 400, 200, std::nullopt},             // shorter than the viewport: no scrolling
             Case{300, 400, 100, std::nullopt},
         }) {
        const auto p = AbstractEventRewardTrackViewUGui::CenteredScrollPosition(c.content, c.viewport, c.rowCentre);
        // Ends the test on a mismatch, so that below both optionals are known to hold a value
        // whenever `p` does.
        ASSERT_EQ(p.has_value(), c.position.has_value()) << c.content << " " << c.rowCentre;
        if (p) {
            EXPECT_FLOAT_EQ(*p, *c.position) << c.content << " " << c.rowCentre;
        }
    }
}

TEST(RewardTrackRow, ShowsOnlyAsManyRewardsAsItHasWidgets) {
    auto row = Engine::GameObject::Create("Row");
    // The component is added while the row has no children yet, so its widgets, connector and lock
    // can only be found later, by the time Bind runs.
    auto& view = row->AddComponent<Rewards::Canvas::RewardListItemView>();
    auto rewards = Window::Child(*row, "Rewards");
    std::vector<Engine::GameObject*> widgets;
    for (int i = 0; i < 2; ++i) {
        auto* w = Window::Child(*rewards, "Reward" + std::to_string(i));
        w->AddComponent<Rewards::PlayerRankBarReward>();
        widgets.push_back(w);
    }
    auto* connector = Window::Child(*row, "Connector");
    auto* lock = Window::Child(*row, "Lock");
    RewardListItem item;
    item.Level = 1;
    // Three rewards meet two widgets: the third has nowhere to go and must be dropped without
    // reaching past the widget list.
    item.Rewards.resize(3);
    item.IsLocked = true;
    view.Bind(item);
    EXPECT_TRUE(widgets[0]->ActiveSelf());
    EXPECT_TRUE(widgets[1]->ActiveSelf());
    EXPECT_FALSE(connector->ActiveSelf());  // tier 1 has no tier below
    EXPECT_TRUE(lock->ActiveSelf());

    // The same view is bound a second time, as with a reused row, so Bind has to undo what the
    // first item set: the second widget goes off, the connector comes on and the lock goes off.
    item.Level = 2;
    item.Rewards.resize(1);
    item.IsLocked = false;
    item.IsCompleted = item.IsClaimed = true;
    view.Bind(item);
    EXPECT_TRUE(widgets[0]->ActiveSelf());
    EXPECT_FALSE(widgets[1]->ActiveSelf());
    EXPECT_TRUE(connector->ActiveSelf());
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_TRUE(view.IsClaimed());

    // The claim's end hands over to the window once.
    int claims = 0;
    view.OnClaimAnimationComplete = [&] { ++claims; };
    // Called directly in place of a played animation; the counter shows that the callback runs
    // exactly once per completion.
    view.ClaimAnimationComplete();
    EXPECT_EQ(claims, 1);
}

}  // namespace
