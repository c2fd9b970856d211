// The race's rank bar as its template builds it: a full row (rank, shimmer on the top three only,
// colours, prizes shown for as many as the row has), the podium's slots and its empty slot, and
// a tap, which hands over the bound row and does nothing before a row is bound.
#include <gtest/gtest.h>

#include "community/LeaderboardRows.h"
#include "community/PlayerRankBarView.h"
#include "platform/base/Clock.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace {

using Pebblefen::Community::PlayerRankBar;
using Pebblefen::Community::PlayerRankBarView;

// Builds a currency reward whose amount stays text. The rows below only depend on how many rewards
// they carry, so the amounts are not compared anywhere in these tests.
Pebblefen::Data::RewardData Gems(const char* amount) {
    Pebblefen::Data::RewardData r;
    r.Type = Pebblefen::Data::RewardType::Currency;
    r.Currency = Pebblefen::Data::CurrencyType::Gems;
    r.Value = amount;
    return r;
}

// GoogleTest builds a new fixture for each test, so a bound row, a hidden widget or a shrunk font
// from one test can't reach the next.
class RankBar : public testing::Test {
protected:
    void SetUp() override {
        // Must be set before the scene is loaded, because the scene's only object is named by a
        // template address that this function resolves: "Templates/Community/PlayerRankBar"
        // becomes that path under PF_CONTENT_DIR with ".yaml" added.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        auto& scene = runtime.Scenes().LoadSceneNow(
            Engine::ParseYaml("objects:\n  - {template: Templates/Community/PlayerRankBar}\n", "Race.yaml"), "Race",
            Engine::LoadSceneMode::Additive);
        c.InjectTree(*scene.Find("PlayerRankBar"));
        bar = scene.Find("PlayerRankBar")->GetComponent<PlayerRankBarView>();
    }
    // Paths are relative to the bar's root: "RankBadge/Rank" is looked up as
    // "PlayerRankBar/RankBadge/Rank". The lookup has to find inactive objects too, since the tests
    // read ActiveSelf on hidden ones.
    Engine::GameObject* At(const char* path) {
        return runtime.Scenes().FindByPath(std::string("PlayerRankBar/") + path);
    }
    std::string TextOf(const char* path) { return At(path)->GetComponent<Engine::Text>()->text; }

    // RankRewards is left empty, so a test that wants prizes adds them itself. The badge sprite
    // follows the rank (Row(3) gives "badge-3"), which lets a test tell whose badge is shown.
    static PlayerRankBar Row(int rank) {
        PlayerRankBar row;
        row.PlayerName = "Bea";
        row.Score = 345;
        row.Rank = rank;
        row.UserId = "u-bea";
        row.CurrencyIcon = "Currency/PvpPoints";
        row.RankBackground = "badge-" + std::to_string(rank);
        row.ScoreBackgroundColor = {0.5f, 0.25f, 0, 1};
        row.RankTextColor = {0, 0, 1, 1};
        return row;
    }

    // Declared before the runtime, which is constructed from it; members are built in this order
    // and destroyed in reverse.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container c{"UserInterface"};
    // Not owned here: it points at a component of the loaded scene, and stays null if the template
    // has no such component.
    PlayerRankBarView* bar = nullptr;
};

TEST_F(RankBar, ARowShowsItsRankColoursAndAsManyPrizesAsItHas) {
    ASSERT_NE(bar, nullptr);
    auto row = Row(3);
    row.RankRewards = {Gems("30"), Gems("5")};
    bar->Bind(row);
    EXPECT_EQ(TextOf("Name"), "Bea");
    EXPECT_EQ(TextOf("ScorePlate/Score"), "345");
    EXPECT_EQ(TextOf("RankBadge/Rank"), "3");
    EXPECT_EQ(At("RankBadge")->GetComponent<Engine::Image>()->sprite, "badge-3");
    EXPECT_EQ(At("ScorePlate/Currency")->GetComponent<Engine::Image>()->sprite, "Currency/PvpPoints");
    EXPECT_EQ(At("ScorePlate")->GetComponent<Engine::Image>()->color, (Engine::Color{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(At("RankBadge/Rank")->GetComponent<Engine::Text>()->color, (Engine::Color{0, 0, 1, 1}));
    EXPECT_TRUE(At("RankBadge/Shimmer")->ActiveSelf()) << "rank 3 shimmers";
    EXPECT_TRUE(At("Rewards/Prize1")->ActiveSelf());
    EXPECT_TRUE(At("Rewards/Prize2")->ActiveSelf());
    EXPECT_FALSE(At("Rewards/Prize3")->ActiveSelf()) << "two prizes, three widgets";

    // Rebinding the same bar, instead of a new one, shows that a bind also undoes the previous
    // row: the shimmer and the first two prizes were visible until now.
    bar->Bind(Row(4));
    EXPECT_FALSE(At("RankBadge/Shimmer")->ActiveSelf()) << "rank 4 does not";
    EXPECT_FALSE(At("Rewards/Prize1")->ActiveSelf()) << "no prizes: all hidden";
}

TEST_F(RankBar, PodiumSlotsAndTheEmptySlot) {
    bar->Bind(Row(1));
    auto second = Row(2);
    second.PlayerName = "Cal";
    second.Score = 12;
    // This row carries rank 2 while the badge still shows 1 from the full bind before it, so the
    // rank check would fail if the podium bind wrote the rank.
    bar->BindPodium(second);
    EXPECT_EQ(TextOf("Name"), "Cal");
    EXPECT_EQ(TextOf("ScorePlate/Score"), "12");
    EXPECT_EQ(TextOf("RankBadge/Rank"), "1") << "the podium leaves the rank alone";
    EXPECT_TRUE(At("Avatar")->ActiveSelf());
    EXPECT_FALSE(At("EmptyAvatar")->ActiveSelf());

    // Emptying comes after a filled slot, so the name, the score and the avatar all have something
    // to be cleared from.
    bar->BindPodiumEmpty();
    EXPECT_EQ(TextOf("Name"), "");
    EXPECT_EQ(TextOf("ScorePlate/Score"), "");
    EXPECT_FALSE(At("Avatar")->ActiveSelf());
    EXPECT_TRUE(At("EmptyAvatar")->ActiveSelf());
    EXPECT_FALSE(bar->BoundData());
}

TEST_F(RankBar, ATapHandsOverTheBoundRowOnly) {
    // Ids are collected, not just flagged, so the final comparison also proves that the two taps
    // together made exactly one call.
    std::vector<std::string> tapped;
    bar->OnTapped = [&](const PlayerRankBar& row) { tapped.push_back(row.UserId); };
    Engine::PointerEventData e;
    // The handler is already set here, so the silence can only come from the missing row.
    bar->OnPointerClick(e);
    EXPECT_TRUE(tapped.empty()) << "nothing bound yet";
    bar->Bind(Row(2));
    bar->OnPointerClick(e);
    EXPECT_EQ(tapped, (std::vector<std::string>{"u-bea"}));
}

// A long name is drawn smaller to fit its place, never below 70% of its size, and cut with "…"
// beyond that; a short one keeps its size.
TEST(RankBarNames, FitTheirPlace) {
    struct Case {
        const char* name;
        float width;
        float size;        // expected font size
        const char* text;  // expected text
    };
    // Bold at 28: about 20.9 units a letter.
    for (const Case& c : {Case{"Tansy", 200, 28, "Tansy"}, Case{"GentleFern", 200, 26.8f, "GentleFern"},
                          Case{"Thistledown", 200, 24.4f, "Thistledown"},
                          Case{"Bartholomew the Brave", 200, 19.6f, "Bartholomew\u2026"}, Case{"", 200, 28, ""}}) {
        const auto fitted = PlayerRankBarView::FitText(c.name, 28, true, c.width);
        EXPECT_NEAR(fitted.FontSize, c.size, 0.1f) << c.name;
        EXPECT_EQ(fitted.Text, c.text) << c.name;
        EXPECT_GE(fitted.FontSize, 28 * PlayerRankBarView::FitMinimumScale) << c.name;
    }
    // Letters, not bytes, are counted.
    EXPECT_EQ(PlayerRankBarView::FitText("Zoë", 28, true, 200).FontSize, 28);
}

TEST_F(RankBar, ALongNameShrinksInTheRowAndTheMarkShowsOnlyWhenAsked) {
    auto row = Row(5);
    row.PlayerName = "Thistledown";
    bar->Bind(row);
    // Fetched once and read after both binds, which works because Bind changes this component in
    // place.
    auto* name = At("Name")->GetComponent<Engine::Text>();
    EXPECT_EQ(name->text, "Thistledown");
    EXPECT_LT(name->fontSize, 28);
    row.PlayerName = "Bea";
    bar->Bind(row);
    // Each bind has to start from the template's size, not from what the last row left; otherwise
    // one long name would keep every later name small.
    EXPECT_FLOAT_EQ(name->fontSize, 28) << "a short name takes the template's size again";
    // Two binds have happened by now and the mark is still hidden, so binding a row doesn't show
    // it by itself.
    EXPECT_FALSE(At("Open")->ActiveSelf());
    bar->ShowTapMark(true);
    EXPECT_TRUE(At("Open")->ActiveSelf());
}

}  // namespace
