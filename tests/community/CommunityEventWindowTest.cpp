// The co-operative window of the shipped template: which leaderboard rows take a tap (a real
// player's and the player's own open the profile card, a simulated player's nothing, and only
// tappable rows carry the mark), the next personal reward beside the bar and its tap (an item
// opens its information, a currency nothing), and the slide-in, which plays when the window
// opens and not on a refresh while it is open.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/CommunityEventView.h"
#include "framework/ui/DeclarativeView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/ITileClickHandler.h"
#include "social/ViewSocialProfileCommand.h"
#include "support/QuietLog.h"
#include "ui/ViewSceneTestSupport.h"

namespace {

using namespace Pebblefen;
using Community::CommunityEventView;
using Community::CommunityEventViewData;

// Writes down each tap as type/level/seed, so one string comparison checks all three values. The
// reward below with value "Wood", level 3 and seed 9 gives "Wood/3/9".
class TileClicks final : public Rewards::ITileClickHandler {
public:
    void Click(Data::TileType type, int level, int seed) override {
        clicks.push_back(Data::ToString(type) + "/" + std::to_string(level) + "/" + std::to_string(seed));
    }
    std::vector<std::string> clicks;
};

// Loads the template's view into a runtime driven by hand and keeps it open to direct calls.
// Profile requests arrive over the bus and end in `opened`, item taps go to the click handler and
// end in `clicks`.
class CommunityWindow : public ::testing::Test {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        auto loaded = UiTest::LoadViewScene(runtime, "Templates/Views/CommunityEventView");
        view = loaded.scene->FindObjectOfType<CommunityEventView>();
        auto overlay = loaded.overlay;
        manager = loaded.manager;
        bus->DeclareSignal<Social::ViewSocialProfileCommand::InvokeSignal>().OptionalSubscriber();
        profiles = bus->Subscribe<Social::ViewSocialProfileCommand::InvokeSignal>(
            [this](const Social::ViewSocialProfileCommand::InvokeSignal& s) {
                opened.push_back(s.PlayerId + ":" + s.Reason);
            });
        // The tweener and the click handler are the two optional services these tests depend on:
        // the slide-in runs on the first, the reward tap goes to the second.
        view->Construct({}, {}, {}, {}, overlay, manager, bus, nullptr, Di::Optional<Engine::Tweener>(tweener),
                        Di::Optional<Rewards::ITileClickHandler>(clicks));
        // The order matters: the view is made active, its tree is initialized and one frame runs
        // before the window's position is read. No show signal has been given yet, so `rest` is
        // the place the slide-in has to end at.
        view->Owner()->SetActive(true);
        Framework::Ui::DeclarativeView::InitializeTree(*view->Owner());
        runtime.RunFrame(0.02);
        rest = At("Window")->GetTransform().anchoredPosition.y;
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    Engine::GameObject* At(const std::string& path) { return view->Owner()->Find(path); }
    // Hands the signal straight to the view instead of firing it on the bus, so whatever Show does
    // at once can be checked on the next line, before a frame runs.
    void Open(const CommunityEventViewData& data) {
        Ui::SignalView::ShowViewSignal show;
        show.ViewToShow = Ui::ViewType::Of<CommunityEventView>();
        show.Data = data;
        view->Show(show);
    }
    void Run(double seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest frame count, so a product just
        // under a whole number loses no frame. Run(1) is 100 frames of 0.01 s.
        for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5); i < n; ++i) runtime.RunFrame(0.01);
    }
    float Height() { return At("Window")->GetTransform().anchoredPosition.y; }

    // Shares its name with the Data namespace. A name before :: is looked up among namespaces and
    // types only, so the test bodies can still write Data::RewardType next to a call of Data().
    static CommunityEventViewData Data() {
        CommunityEventViewData d;
        d.EventId = "CommunityEventDefault__1";
        d.PersonalScore = 4;
        d.PersonalTarget = 10;
        d.PersonalRewardsTotal = 3;
        d.CommunityRewards = {{100, false}, {400, false}, {1000, false}};
        d.GroupRegistrationScore = 10;
        d.CurrencySpriteName = "Acorn";
        return d;
    }

    Engine::ManualClock clock;
    // The runtime takes the clock, and the UI system and the tweener take the runtime, so these
    // members have to stay declared in this order.
    Engine::Runtime runtime{clock};
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    std::shared_ptr<Engine::Tweener> tweener = std::make_shared<Engine::Tweener>(runtime);
    std::shared_ptr<Framework::Ui::ViewDisplayManager> manager;
    std::shared_ptr<Di::SignalBus> bus = std::make_shared<Di::SignalBus>("UserInterface");
    std::shared_ptr<TileClicks> clicks = std::make_shared<TileClicks>();
    Di::Subscription profiles;
    std::vector<std::string> opened;
    CommunityEventView* view = nullptr;
    float rest = 0;
};

// Each row as the group's record makes it: who it is, whether its tap opens the profile card and
// whether it carries the mark that says so.
TEST_F(CommunityWindow, OnlyRealPlayersRowsOpenAProfile) {
    struct Case {
        const char* name;
        const char* id;
        bool isPlayer, simulated, opens;
    };
    // Being simulated and having no id each close a row on their own. The player's own row stays
    // open although it is marked as the player's.
    const Case cases[] = {
        {"another player", "u-bea", false, false, true},
        {"the player", "u-me", true, false, true},
        {"a simulated player", "bot-g1-1", false, true, false},
        {"a row without an id", "", false, false, false},
    };
    auto d = Data();
    for (const Case& c : cases) {
        CommunityEventViewData::LeaderboardRow row;
        row.Name = c.name;
        row.PlayerId = c.id;
        row.Score = 50;
        // The rank comes from the list's size before the row is added, so the four rows rank 1 to
        // 4.
        row.Rank = static_cast<int>(d.LeaderboardItems.size()) + 1;
        row.IsPlayer = c.isPlayer;
        row.IsSimulated = c.simulated;
        d.LeaderboardItems.push_back(row);
    }
    Open(d);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Emptied for each row, so the expected list holds this row's request alone.
        opened.clear();
        // Slot i shows item i here: there are only four rows and the player's is the second, so
        // the list stays at its top.
        auto* row = At("Window/Leaderboard/Rows/Row" + std::to_string(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Find("Open")->ActiveSelf(), c.opens) << c.name;
        EXPECT_EQ(row->GetComponent<Engine::Button>()->interactable, c.opens) << c.name;
        EXPECT_EQ(CommunityEventView::IsRowTappable(d.LeaderboardItems[i]), c.opens) << c.name;
        // Called for every row, also for those whose button is not interactable. This checks that
        // the view itself turns the request down and does not lean on the button's state.
        view->ShowProfile(i);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{std::string(c.id) + ":CommunityLeaderboard"}
                                  : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(CommunityWindow, TheNextPersonalRewardAndItsTap) {
    struct Case {
        const char* name;
        Data::RewardType type;
        const char* value;
        int collected;
        bool shown, opensInfo;
    };
    // A tile name that cannot be resolved still shows its reward and amount, but its tap reports
    // nothing. In the last case 3 of 3 rewards are collected, so none is left to show.
    const Case cases[] = {
        {"an item ahead", Data::RewardType::Tile, "Wood", 0, true, true},
        {"coins ahead", Data::RewardType::Currency, "50", 1, true, false},
        {"a name that is no item", Data::RewardType::Tile, "NoSuchThing", 0, true, false},
        {"the track done", Data::RewardType::Currency, "50", 3, false, false},
    };
    for (const Case& c : cases) {
        clicks->clicks.clear();
        auto d = Data();
        d.PersonalRewardsCollected = c.collected;
        // A finished track gets no reward at all in its data, so that case also covers a tap on
        // the reward while there is nothing behind it.
        if (c.collected < d.PersonalRewardsTotal) {
            Data::RewardData reward;
            reward.Type = c.type;
            reward.Currency = Data::CurrencyType::Coins;
            reward.Value = c.value;
            reward.Level = 3;
            reward.Seed = 9;
            d.PersonalReward = reward;
            d.PersonalRewardAmount = "x1";
        }
        Open(d);
        EXPECT_EQ(At("Window/Personal/Reward")->ActiveSelf(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(At("Window/Personal/Reward/Amount")->GetComponent<Engine::Text>()->text, "x1") << c.name;
        }
        view->ClickPersonalReward();
        EXPECT_EQ(clicks->clicks, c.opensInfo ? std::vector<std::string>{"Wood/3/9"} : std::vector<std::string>{})
            << c.name;
    }
}

TEST_F(CommunityWindow, SlidesInWhenItOpensNotOnARefresh) {
    Open(Data());
    // Checked before any frame has run, so Show itself must have moved the window down. The margin
    // of 100 keeps a small offset from passing as a slide.
    EXPECT_LT(Height(), rest - 100) << "starts below its place";
    EXPECT_TRUE(view->IsSlidingIn());
    // One second is longer than the slide, so the window has settled at its place and the sliding
    // flag is down.
    Run(1);
    EXPECT_FLOAT_EQ(Height(), rest);
    EXPECT_FALSE(view->IsSlidingIn());

    Open(Data());  // a refresh of the open window
    // Again no frame runs in between: a slide started by the refresh would show here as a lower
    // position.
    EXPECT_FLOAT_EQ(Height(), rest);

    // Switching the owner off and on is what makes the next Show count as an opening. Without it
    // the third Open would be one more refresh.
    view->Owner()->SetActive(false);  // closed
    view->Owner()->SetActive(true);
    Open(Data());
    EXPECT_LT(Height(), rest - 100) << "a new opening slides in again";
    Run(1);
    EXPECT_FLOAT_EQ(Height(), rest);
}

}  // namespace
