// The bars over the game's own user-interface scene: the balances and the energy countdown
// follow the wallet and game time, display holds count up as rewards land, the board button
// opens the board over a half-size still of the world, the decoration mode of the home island,
// and both bars keep clear of a notched screen's bands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>

#include "producers/ProducerUpgradeCommands.h"

#include <variant>

#include "board/BoardTestSupport.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "core/SimpleNumberFormatter.h"
#include "data/AdventureConfig.h"
#include "framework/ui/PopupDialogView.h"
#include "hud/BottomBarView.h"
#include "hud/CameraBackground.h"
#include "hud/HudInstall.h"
#include "hud/TopBarView.h"
#include "orders/cards/TaskCardView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"
#include "rewards/ContentEndView.h"
#include "rewards/CurrencyDisplayHold.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IShops.h"
#include "shop/DisplayShopCommand.h"
#include "shop/PackSignals.h"
#include "shop/ShopController.h"
#include "social/SocialFeed.h"
#include "tasks/TaskMarker.h"
#include "tasks/dialog/DialogSignals.h"
#include "tasks/world/TaskRequirementView.h"
#include "ui/SignalView.h"
#include "ui/TabManagerView.h"
#include "ui/UserInterfaceSignal.h"
#include "ui/ViewType.h"
#include "world/travel/IslandTravelView.h"

namespace {

using namespace BoardTest;
using Pebblefen::Data::CurrencyType;
using Pebblefen::Hud::BottomBarView;
using Pebblefen::Hud::TopBarView;
using Hold = Pebblefen::Rewards::CurrencyDisplayHold;

// The shops as the bars reach them: which shops were asked for; none is open unless said.
struct RecordingShops final : Pebblefen::Rewards::IShops {
    // The gem shop has a flag of its own; every other id follows open. With the defaults the gem
    // shop is open and the general shop is shut.
    bool IsOpen(int shopId) const override { return shopId == GemShop ? gemShopOpen : open; }
    // A request for a shut shop leaves no trace, so opened lists the shops that did open, in
    // order, and not every request made.
    void OpenShop(int shopId, const std::string&, bool) override {
        if (IsOpen(shopId)) opened.push_back(shopId);
    }
    bool open = false;
    bool gemShopOpen = true;
    std::vector<int> opened;
};

class Bars : public testing::Test {
protected:
    Bars() : w(nullptr, true, true) {}
    void SetUp() override {}
    // Tests call this themselves instead of relying on SetUp, because some must first choose
    // withShops, change the registered views or declare more signals. The insets are set before
    // the bars are built, and the signals are declared before BoardWorld starts.
    void Start(float notchTop = 0, float notchBottom = 0) {
        w.ui.SetSafeInsets(notchTop, notchBottom);
        Pebblefen::Framework::Core::InstallSubsystem(Pebblefen::Hud::kSubsystem,
                                                     Pebblefen::Framework::Core::InstallLevel::Global, w.global);
        w.global.DeclareSignal<Pebblefen::Orders::TaskCardView::VisibilitySignal>().OptionalSubscriber();
        // The tasks' facts the bars hide and come back for (the tasks' global install declares them).
        w.global.DeclareSignal<Pebblefen::Tasks::DialogStartedSignal>().OptionalSubscriber();
        // The offers' lack of a currency (the shop's global install declares it).
        w.global.DeclareSignal<Pebblefen::Shop::NotEnoughCurrencySignal>().OptionalSubscriber();
        w.global.DeclareSignal<Pebblefen::Tasks::TaskRequirementView::CompletingSignal>().OptionalSubscriber();
        w.global.DeclareSignal<Pebblefen::Tasks::TaskMarker::CompletionEndedSignal>().OptionalSubscriber();
        // The side tabs' signals (the user interface's global install declares them).
        w.global.DeclareSignal<Pebblefen::Ui::TabManagerView::UpdateTabSignal>().OptionalSubscriber();
        w.global.DeclareSignal<Pebblefen::Ui::TabManagerView::RemoveTabSignal>().OptionalSubscriber();
        w.global.DeclareSignal<Pebblefen::Ui::TabManagerView::TabVisibilitySignal>().OptionalSubscriber();
        // The hub, the player's home (the interior where decorating happens) and an island.
        w.global.Bind<Pebblefen::Data::AdventureConfig>().FromInstance(
            Pebblefen::Data::ReadAdventureConfig(Engine::ParseYaml(R"(
CurrentVariant: Cafe
Variants:
  Cafe:
    AvailableLocations:
      - {AssetName: GameHub, IslandName: GameHub, IslandScene: Scenes/GameHub}
      - {AssetName: PlayerHome, IslandName: PlayerHome, IslandScene: Scenes/GameHub}
      - {AssetName: Island01, IslandName: Island01, IslandScene: Scenes/Island01}
    Adventures: []
)",
                                                                   "ChapterConfig.yaml")));
        // withShops is read when this function runs, so a test must set it before Start. Without
        // it no IShops is bound, and the bars have to cope with there being none.
        w.installUserInterface = [this](Di::Container& c) {
            if (withShops) c.Bind<Pebblefen::Rewards::IShops>().FromInstance(shops);
            c.BindInterfacesAndSelfTo<Pebblefen::Core::SimpleNumberFormatter>().AsSingle();
            Pebblefen::Hud::InstallUserInterface(c);
        };
        w.installGame = &Pebblefen::Hud::InstallGame;
        w.Start(false);
        // Both subscriptions are made after the world has started, so signals fired during
        // start-up are not in the lists. What tabsShown and cardsShown hold was fired by later
        // steps of the test.
        tabs = w.global.Bus().Subscribe<Pebblefen::Ui::TabManagerView::TabVisibilitySignal>(
            [this](const Pebblefen::Ui::TabManagerView::TabVisibilitySignal& s) { tabsShown.push_back(s.IsVisible); });
        cards = w.global.Bus().Subscribe<Pebblefen::Orders::TaskCardView::VisibilitySignal>(
            [this](const Pebblefen::Orders::TaskCardView::VisibilitySignal& s) { cardsShown.push_back(s.IsVisible); });
    }
    TopBarView& Top() { return *w.userInterface->Resolve<TopBarView>(); }
    BottomBarView& Bottom() { return *w.userInterface->Resolve<BottomBarView>(); }
    // Paths are relative to the main canvas. Text() and Shown() dereference the result unchecked,
    // so a path given to them must exist.
    Engine::GameObject* At(const std::string& path) {
        return w.app.runtime.Scenes().FindByPath("Canvas/MainCanvas/" + path);
    }
    std::string Text(const std::string& path) { return At(path)->GetComponent<Engine::Text>()->text; }
    // Takes the parents into account: a button that is on inside a hidden bar counts as not shown.
    // Tests that care about the object's own switch ask ActiveSelf() instead.
    bool Shown(const std::string& path) { return At(path)->ActiveInHierarchy(); }
    // "m:ss" as seconds.
    static int SecondsOf(const std::string& text) {
        // "1:57" gives 1 * 60 + 57 = 117. The text must have a colon: without one both halves are
        // the whole text, so "45" would give 2745, and an empty label makes std::stoi throw.
        const auto colon = text.find(':');
        return std::stoi(text.substr(0, colon)) * 60 + std::stoi(text.substr(colon + 1));
    }
    Engine::Camera* MainCamera() {
        // Gives null when no object carries the tag, so callers check the pointer before they use
        // it.
        auto* o = w.app.runtime.Scenes().FindWithTag("MainCamera", true);
        return o ? o->GetComponent<Engine::Camera>() : nullptr;
    }
    void PressBoardButton() {
        // The button's listeners are invoked directly, so this works even when the strip that
        // holds the button is hidden. Two frames follow before the caller looks at the result.
        At("BottomBar/BoardButton")->GetComponent<Engine::Button>()->onClick.Invoke();
        w.Frames(2);
    }

    BoardWorld w;
    bool withShops = false;
    std::shared_ptr<RecordingShops> shops = std::make_shared<RecordingShops>();
    // Declared after w, so both subscriptions end before the world they listen to is taken down.
    Di::Subscription tabs, cards;
    std::vector<bool> tabsShown, cardsShown;
};

TEST_F(Bars, BalancesAndTheEnergyCountdownFollowTheWalletAndGameTime) {
    Start();
    EXPECT_EQ(Text("TopBar/Coins/Label"), "0");
    EXPECT_EQ(Text("TopBar/Gems/Label"), "30");
    EXPECT_EQ(Text("TopBar/Energy/Label"), "100");
    EXPECT_FALSE(Shown("TopBar/Energy/Timer")) << "at the regeneration cap";
    EXPECT_EQ(Text("TopBar/Energy/Timer/Label"), "");

    w.Wallet().ModifyEnergy(-3, "SpawnItem", "None");
    w.Wallet().ModifyGems(-4, "Pop Bubble", "None");
    EXPECT_EQ(Text("TopBar/Energy/Label"), "97") << "on the wallet's signal, at once";
    EXPECT_EQ(Text("TopBar/Gems/Label"), "26");
    // A little over one second, so that at least one tick of the once-a-second update has passed.
    // The energy label needs no such wait; the countdown does.
    w.Seconds(1.05);
    ASSERT_TRUE(Shown("TopBar/Energy/Timer"));
    const int first = SecondsOf(Text("TopBar/Energy/Timer/Label"));
    EXPECT_GT(first, 100);
    w.Seconds(10);
    // Ten seconds must take about ten off the countdown. The margin of 1 allows for whole-second
    // display and for where in the second the ticks fall.
    EXPECT_NEAR(SecondsOf(Text("TopBar/Energy/Timer/Label")), first - 10, 1) << "the one-second timer";

    // Back at the cap: the next second's update hides the countdown.
    w.Wallet().ModifyEnergy(3, "Test", "None");
    w.Seconds(1.05);
    EXPECT_FALSE(Shown("TopBar/Energy/Timer"));
    EXPECT_EQ(Text("TopBar/Energy/Timer/Label"), "");
}

TEST_F(Bars, CoinsAreGroupedBelowTenThousandAndShortenedFromThere) {
    Start();
    // From a start of 0 this makes 9,999.9. The label must cut the fraction off: rounding would
    // show 10,000 and cross into the shortened form too early.
    w.Wallet().ModifyBalance(9999.9, "Test", "None");
    EXPECT_EQ(Text("TopBar/Coins/Label"), "9,999");
    // The last tenth brings the balance to 10,000, the first amount to be shortened. The check
    // looks for the K alone and leaves the exact digits open.
    w.Wallet().ModifyBalance(0.1, "Test", "None");
    EXPECT_NE(Text("TopBar/Coins/Label").find('K'), std::string::npos) << Text("TopBar/Coins/Label");
}

// Display holds: each row is a sequence of hold and release signals over 1,000 coins and 30
// gems, with the figures the bar shows after it.
struct HoldCase {
    const char* name;
    // A variant lets one list mix holds and releases in the order they are to be fired.
    std::vector<std::variant<Hold::HoldSignal, Hold::ReleaseSignal>> steps;
    std::string coins, gems;
};

class Holds : public Bars, public testing::WithParamInterface<HoldCase> {};

TEST_P(Holds, TheBarShowsTheBalanceLessWhatIsHeld) {
    Start();
    w.Wallet().ModifyBalance(1000, "Test", "None");
    // The visitor is generic so that Fire receives the concrete signal type and not the variant,
    // which no one subscribes to.
    for (const auto& step : GetParam().steps) std::visit([this](const auto& s) { w.global.Bus().Fire(s); }, step);
    EXPECT_EQ(Text("TopBar/Coins/Label"), GetParam().coins);
    EXPECT_EQ(Text("TopBar/Gems/Label"), GetParam().gems);
}

// In PartialRelease 50 gems are held against a balance of 30; releasing 30 leaves 20 held, so 10
// show. In TheLastReleaseRemovesTheHold 9 coins are released from a hold of 5, and the surplus
// must not push the figure above 1,000. In IgnoredHoldsAndReleases an empty key, an empty list, an
// unknown key and a currency the hold lacks all change nothing, which leaves 1,000 - 7 = 993. The
// function at the end names the tests after the rows, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Holds,
    testing::Values(HoldCase{"OneHold", {Hold::HoldSignal{"a", {{CurrencyType::Coins, 50}}}}, "950", "30"},
                    HoldCase{"TwoKeysAddUp",
                             {Hold::HoldSignal{"a", {{CurrencyType::Coins, 50}}},
                              Hold::HoldSignal{"b", {{CurrencyType::Coins, 25}}}},
                             "925",
                             "30"},
                    HoldCase{"PartialRelease",
                             {Hold::HoldSignal{"a", {{CurrencyType::Gems, 50}}},
                              Hold::ReleaseSignal{"a", CurrencyType::Gems, 30, false}},
                             "1,000",
                             "10"},
                    HoldCase{"TheLastReleaseRemovesTheHold",
                             {Hold::HoldSignal{"a", {{CurrencyType::Gems, 20}, {CurrencyType::Coins, 5}}},
                              Hold::ReleaseSignal{"a", CurrencyType::Gems, 20, false},
                              Hold::ReleaseSignal{"a", CurrencyType::Coins, 9, false}},
                             "1,000",
                             "30"},
                    HoldCase{"AReplacedKeyKeepsOnlyTheNewAmounts",
                             {Hold::HoldSignal{"a", {{CurrencyType::Coins, 50}, {CurrencyType::Gems, 5}}},
                              Hold::HoldSignal{"a", {{CurrencyType::Coins, 10}}}},
                             "990",
                             "30"},
                    HoldCase{"ReleaseAll",
                             {Hold::HoldSignal{"a", {{CurrencyType::Coins, 50}, {CurrencyType::Gems, 5}}},
                              Hold::ReleaseSignal{"a", CurrencyType::None, 0, true}},
                             "1,000",
                             "30"},
                    HoldCase{"IgnoredHoldsAndReleases",
                             {Hold::HoldSignal{"", {{CurrencyType::Coins, 50}}}, Hold::HoldSignal{"b", {}},
                              Hold::ReleaseSignal{"nobody", CurrencyType::Coins, 5, false},
                              Hold::HoldSignal{"c", {{CurrencyType::Coins, 7}}},
                              Hold::ReleaseSignal{"c", CurrencyType::Gems, 5, false}},
                             "993",
                             "30"}),
    [](const testing::TestParamInfo<HoldCase>& row) { return std::string(row.param.name); });

TEST_F(Bars, EachAmountThatLandsTellsItsCounter) {
    Start();
    std::vector<CurrencyType> landed;
    // Called with the currency of a release that reduces a hold. A partial release counts too: 5
    // of the 10 coins is enough to tell the coin counter.
    Top().OnCounterLanded = [&](CurrencyType c) { landed.push_back(c); };
    w.global.Bus().Fire(Hold::HoldSignal{"row", {{CurrencyType::Coins, 10}, {CurrencyType::Gems, 4}}});
    w.global.Bus().Fire(Hold::ReleaseSignal{"row", CurrencyType::Coins, 5, false});
    w.global.Bus().Fire(Hold::ReleaseSignal{"row", CurrencyType::Gems, 4, false});
    w.global.Bus().Fire(Hold::ReleaseSignal{"other", CurrencyType::Gems, 4, false});  // no such hold
    // Five coins are still held at this point. Dropping them through a release of everything must
    // not look like coins landing, so the list stays at two entries.
    w.global.Bus().Fire(Hold::ReleaseSignal{"row", CurrencyType::None, 0, true});     // the popup closed
    EXPECT_EQ(landed, (std::vector<CurrencyType>{CurrencyType::Coins, CurrencyType::Gems}));
    // The callback writes to the local list, and the view outlives this test body, so it is
    // cleared before that list goes out of scope.
    Top().OnCounterLanded = nullptr;
}

TEST_F(Bars, AHoldStopsCountingByRealTimeAndIsRemovedByGameTime) {
    Start();
    w.Wallet().ModifyBalance(1000, "Test", "None");
    // Game time runs at half speed: 60 real seconds are 30 of game time.
    w.app.runtime.SetTimeScale(0.5);
    // A hold has two limits, 60 real seconds of counting and 60 seconds of game time before
    // removal. At half speed this one stops counting at 60 real seconds and its removal falls due
    // at 120.
    w.global.Bus().Fire(Hold::HoldSignal{"first", {{CurrencyType::Coins, 50}}});
    w.Seconds(30);
    // Replaced at 30 real seconds, the hold counts until 90. Its own removal would fall due at
    // 150, but the removal set by the first hold comes at 120 and goes by the key, whichever hold
    // is then under it.
    w.global.Bus().Fire(Hold::HoldSignal{"first", {{CurrencyType::Coins, 40}}});  // replaces it, 30 s later
    EXPECT_EQ(Text("TopBar/Coins/Label"), "960");
    w.Seconds(40);  // 70 real seconds, 35 of game time
    EXPECT_TRUE(Top().Holds().Has("first")) << "not removed before 60 s of game time";
    EXPECT_EQ(Text("TopBar/Coins/Label"), "960") << "the replacement's own 60 real seconds still run";
    w.Seconds(25);  // 95 real seconds: the replacement lapsed, it no longer counts
    // A change of zero leaves the balance at 1,000, so the figure can differ from the earlier 960
    // only through the amount held.
    w.Wallet().ModifyBalance(0, "Test", "None");
    EXPECT_EQ(Text("TopBar/Coins/Label"), "1,000");
    EXPECT_TRUE(Top().Holds().Has("first")) << "still there, lapsed";
    w.Seconds(26);  // 121 real seconds, 60.5 of game time: the first hold's removal takes the key
    EXPECT_FALSE(Top().Holds().Has("first"));
}

TEST_F(Bars, TheBoardButtonOpensTheBoardOverAHalfSizeStillAndClosingReversesIt) {
    Start();
    // The two causes of the reward dot are set apart on purpose: a task is ready while no reward
    // is queued. The dot must therefore be off with the board closed and on with it open.
    Bottom().IsTaskComplete.SetValue(true);  // a task is ready; no rewards wait on the board
    w.global.Bus().Fire(Pebblefen::Board::MergeGrid::FullGridSignal{true});
    EXPECT_TRUE(Shown("BottomBar/BoardButton/Full"));
    EXPECT_FALSE(Shown("BottomBar/BoardButton/RewardDot")) << "closed: the dot is about queued rewards";
    EXPECT_TRUE(Shown("TopBar/FloatingIcon"));
    EXPECT_TRUE(Top().IsSettingsVisible.Value());
    // Fetched while the board is still closed. The same pointer is used after the opening and
    // again after the closing, to see the camera go off and come back on.
    auto* camera = MainCamera();
    auto& still = *w.game->Resolve<Pebblefen::Hud::CameraBackground>();

    PressBoardButton();
    ASSERT_TRUE(w.Area().IsOpen());
    EXPECT_TRUE(Bottom().IsBoardOpen());
    EXPECT_EQ(Text("BottomBar/BoardButton/Label"), "Island");
    EXPECT_FALSE(Shown("BottomBar/Tasks"));
    EXPECT_FALSE(Shown("TopBar/FloatingIcon"));
    EXPECT_FALSE(Shown("BottomBar/BoardButton/Full")) << "hidden even though the board is full";
    EXPECT_FALSE(Top().IsSettingsVisible.Value());
    EXPECT_TRUE(Shown("BottomBar/BoardButton/RewardDot")) << "open: the dot is about task readiness";
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->Enabled()) << "the world is not drawn behind the board";
    ASSERT_NE(still.Texture(), nullptr);
    // Half of the 540 by 960 screen on each side.
    EXPECT_EQ(still.Texture()->Width(), 270);
    EXPECT_EQ(still.Texture()->Height(), 480);
    // Kept as a bare address for comparison with the second opening. It shows whether the same
    // texture object is still in use, which equal sizes alone would not prove.
    const auto* first = still.Texture().get();
    // A single entry also shows that the opening tells the side tabs once, not once for each bar
    // or frame.
    EXPECT_EQ(tabsShown, std::vector<bool>{false}) << "the side tabs hide over the board";

    PressBoardButton();
    EXPECT_FALSE(w.Area().IsOpen());
    EXPECT_EQ(Text("BottomBar/BoardButton/Label"), "Board");
    EXPECT_TRUE(Shown("BottomBar/Tasks"));
    EXPECT_TRUE(Shown("TopBar/FloatingIcon"));
    EXPECT_TRUE(Shown("BottomBar/BoardButton/Full"));
    EXPECT_TRUE(Top().IsSettingsVisible.Value());
    EXPECT_FALSE(Shown("BottomBar/BoardButton/RewardDot"));
    EXPECT_TRUE(camera->Enabled());

    PressBoardButton();
    EXPECT_EQ(still.Texture().get(), first) << "a second opening at the same size reuses the texture";
    EXPECT_EQ(still.TexturesMade(), 1);
}

TEST_F(Bars, TheStillIsHalfTheCamerasSizeShownAtFullSize) {
    Start();
    auto& still = *w.game->Resolve<Pebblefen::Hud::CameraBackground>();
    // Changed after Start, so the capture has to take the size as it is at that moment: 1080 by
    // 2340 gives a texture of 540 by 1170.
    w.ui.SetScreenSize({1080, 2340});
    still.CaptureSnapshot({MainCamera()});
    ASSERT_NE(still.Texture(), nullptr);
    EXPECT_EQ(still.Texture()->Width(), 540);
    EXPECT_EQ(still.Texture()->Height(), 1170);
    EXPECT_EQ(still.ShownSize().x, 1080);
    EXPECT_EQ(still.ShownSize().y, 2340);
    w.ui.SetScreenSize({1081, 2341});
    still.CaptureSnapshot({MainCamera()});
    // 1081 / 2 is 540 and 2341 / 2 is 1170, the same halves as before. The count of 2 below
    // therefore shows that reuse is not decided by the halved size alone.
    EXPECT_EQ(still.Texture()->Width(), 540) << "odd sizes halve by integer division";
    EXPECT_EQ(still.TexturesMade(), 2) << "a new size makes a new texture";
}

TEST_F(Bars, TheStillShowsTheWorldAsItWasWhenTakenThoughPaintedOnlyWhenRead) {
    Start();
    auto& still = *w.game->Resolve<Pebblefen::Hud::CameraBackground>();
    auto* camera = MainCamera();
    ASSERT_NE(camera, nullptr);
    // Samples every seventh pixel in both directions, which is enough to compare two pictures
    // without reading them whole. Reading is also what makes the texture paint itself, so the
    // moment this is called matters to the test.
    auto pixels = [&] {
        const auto& t = *still.Texture();
        std::vector<std::uint32_t> out;
        for (int y = 0; y < t.Height(); y += 7)
            for (int x = 0; x < t.Width(); x += 7) out.push_back(t.PixelAt(x, y));
        return out;
    };
    const Engine::Color sky = camera->backgroundColor;
    still.CaptureSnapshot({camera});
    // This picture is read straight away, while the world still has its first colour. It is the
    // reference for the next one, which is read late.
    const auto taken = pixels();

    still.CaptureSnapshot({camera});
    EXPECT_FALSE(still.Texture()->IsDecoded()) << "nothing painted before anything reads it";
    camera->backgroundColor = {1, 0, 1, 1};  // the world changes after the picture was taken
    // The second picture was taken before the colour changed but is painted here, after it. It
    // equals the reference only if the capture kept the state of the world and not just a pointer
    // to the camera.
    EXPECT_EQ(pixels(), taken);

    still.CaptureSnapshot({camera});
    EXPECT_NE(pixels(), taken) << "a new picture shows the change";
    camera->backgroundColor = sky;
}

// The decorations' view, for the tests of a build that has one: registered while it lives.
class DecorationView final : public Engine::Component {};
struct WithDecorationView {
    // Replace returns the entry that was registered under the name before, empty if there was
    // none. That is kept so the destructor can undo the change exactly. Tests create this object
    // before Start, so the bars are built with the view registered.
    WithDecorationView() : replaced(Pebblefen::Ui::ViewType::Replace(Pebblefen::Ui::ViewType::Of<DecorationView>())) {}
    ~WithDecorationView() {
        // An empty previous entry means that the name was not registered, so it is taken out
        // again; otherwise the former view is put back. Without this the registration would leak
        // into later tests of the same process.
        if (replaced.IsEmpty())
            Pebblefen::Ui::ViewType::Unregister("DecorationView");
        else
            Pebblefen::Ui::ViewType::Replace(replaced);
    }
    Pebblefen::Ui::ViewType replaced;
};

// A build without the decoration views (they are taken away while it lives).
struct WithoutDecorationViews {
    WithoutDecorationViews() {
        for (const char* name : {"DecorationView", "DecorationShopView"}) {
            // The entry is looked up before it is unregistered, since afterwards there would be
            // nothing left to save. A name that was never registered is saved as an empty entry.
            taken.push_back(Pebblefen::Ui::ViewType::Named(name));
            Pebblefen::Ui::ViewType::Unregister(name);
        }
    }
    ~WithoutDecorationViews() {
        // Empty entries are skipped, so a name that was absent before stays absent.
        for (const auto& view : taken)
            if (!view.IsEmpty()) Pebblefen::Ui::ViewType::Replace(view);
    }
    std::vector<Pebblefen::Ui::ViewType> taken;
};

TEST_F(Bars, AtHomeWithoutADecorationViewTheDecorationButtonsStayHidden) {
    WithoutDecorationViews none;
    Start();
    // An index into AvailableLocations as Start() sets them up: 0 is GameHub, 1 is PlayerHome, 2
    // is Island01. The bar is then told to look again through UpdateDecorationBar().
    w.Player().CurrentLand = 1;  // PlayerHome
    Bottom().UpdateDecorationBar();
    // Shows that the bar did recognise the home, so the buttons are hidden for lack of a view and
    // not because of the wrong island.
    EXPECT_TRUE(Bottom().IsInterior());
    EXPECT_FALSE(Shown("DecorateButton")) << "a button that opens nothing is hidden";
    EXPECT_FALSE(Shown("DecorationShopButton"));
}

TEST_F(Bars, TheDecorationButtonsShowAtHomeOnly) {
    // A precondition, not the point of the test: without this view registered, the later checks
    // would fail for a reason unrelated to the island. It also relies on WithoutDecorationViews
    // having put back what it took.
    ASSERT_FALSE(Pebblefen::Ui::ViewType::Named("DecorationShopView").IsEmpty());
    Start();
    Bottom().UpdateDecorationBar();
    EXPECT_FALSE(Shown("DecorateButton"));
    EXPECT_FALSE(Shown("DecorationShopButton"));
    w.Player().CurrentLand = 1;  // PlayerHome
    Bottom().UpdateDecorationBar();
    EXPECT_TRUE(Shown("DecorateButton"));
    EXPECT_TRUE(Shown("DecorationShopButton"));
}

TEST_F(Bars, DecoratingTheHomeIslandHidesTheStripTheCardsAndTheTabs) {
    WithDecorationView decorations;
    Start();
    w.Player().CurrentLand = 1;  // PlayerHome
    Bottom().UpdateDecorationBar();
    EXPECT_TRUE(Bottom().IsInterior());
    EXPECT_TRUE(Shown("DecorateButton"));
    // Emptied so that the list starts with the press below. tabsShown is not emptied, so its check
    // also proves that no tab signal was fired on the way here.
    cardsShown.clear();
    At("DecorateButton")->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Bottom().IsDecorationMode.Value());
    EXPECT_FALSE(Shown("BottomBar")) << "the strip";
    EXPECT_EQ(cardsShown, std::vector<bool>{false});
    EXPECT_EQ(tabsShown, std::vector<bool>{false});
    // The same button ends the mode. It can still be reached because it sits directly on the main
    // canvas and not inside the strip that the mode hides.
    At("DecorateButton")->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_TRUE(Shown("BottomBar"));
    EXPECT_EQ(cardsShown, (std::vector<bool>{false, true}));
    EXPECT_EQ(tabsShown, (std::vector<bool>{false, true}));
}

TEST_F(Bars, LeavingTheHomeIslandWhileDecoratingShowsTheTabsAgain) {
    WithDecorationView decorations;
    Start();
    w.Player().CurrentLand = 1;
    Bottom().UpdateDecorationBar();
    Bottom().ToggleBuildMode();
    ASSERT_EQ(tabsShown, std::vector<bool>{false});
    // The mode is still on when the island changes. The update that follows has to end it by
    // itself, as no one presses the button again.
    w.Player().CurrentLand = 0;  // travelled to the hub
    Bottom().UpdateDecorationBar();
    EXPECT_FALSE(Bottom().IsDecorationMode.Value());
    EXPECT_TRUE(Shown("BottomBar"));
    EXPECT_EQ(tabsShown, (std::vector<bool>{false, true})) << "the mode's end brings the tabs back";
    // A later update with no decoration running fires nothing more; nor over an open board.
    Bottom().UpdateDecorationBar();
    EXPECT_EQ(tabsShown.size(), 2u);
    w.Player().CurrentLand = 1;
    Bottom().UpdateDecorationBar();
    Bottom().ToggleBuildMode();
    // The board is opened while decorating, so two reasons to hide the tabs overlap. Leaving the
    // island ends the first, but the open board must go on keeping them hidden.
    PressBoardButton();
    // Drops the signals of the steps above, so whatever appears from here on comes from the update
    // alone.
    tabsShown.clear();
    w.Player().CurrentLand = 0;
    Bottom().UpdateDecorationBar();
    EXPECT_TRUE(tabsShown.empty()) << "tabs never show over an open board";
}

TEST_F(Bars, BothBarsKeepClearOfANotch) {
    // 540 x 960 pixels: 40 pixels of notch are 80 canvas units, a 30-pixel bottom band 60.
    Start(40, 30);
    EXPECT_FLOAT_EQ(TopBarView::TopOffsetFor({540, 960}, {0, 0, 540, 960}), 15) << "no notch: the least offset";
    // The safe rectangle counts its y from the bottom: 30 + 890 = 920, which leaves 960 - 920 = 40
    // pixels at the top. The canvas is 1,920 units high, so a pixel is 2 units and the offset is
    // 80.
    EXPECT_FLOAT_EQ(TopBarView::TopOffsetFor({540, 960}, {0, 30, 540, 890}), 80)
        << "a 40-pixel notch: the bar starts below its 80-unit band";
    // Here 2,340 - 2,240 = 100 pixels are cut off at the top. At 1,920 units for 2,340 pixels that
    // is about 82, so the scale has to come from the screen's height and cannot be a fixed 2.
    EXPECT_FLOAT_EQ(TopBarView::TopOffsetFor({1080, 2340}, {0, 0, 1080, 2240}), 100 * 1920.0f / 2340)
        << "pixels become canvas units";
    auto& topBar = At("TopBar")->GetTransform();
    // The expected position is built from the offset the bar says it applied, which ties the pure
    // calculation above to the object on the canvas. Down is negative.
    EXPECT_FLOAT_EQ(topBar.anchoredPosition.y, -(Top().AppliedTopOffset() + 125));
    EXPECT_FLOAT_EQ(At("BottomBar")->GetTransform().anchoredPosition.y, 60);
    EXPECT_FLOAT_EQ(At("SideTabs/UnderTheBar/Right")->GetTransform().anchoredPosition.y, -250);
    // The bars' rectangles stay inside the safe area's rows.
    auto top = w.ui.ScreenRectOf(*At("TopBar"));
    // These screen rectangles count y from the top, unlike the safe rectangles above: the bar at
    // the top must start at 40 or more, and the bottom one must end by 960 - 30 = 930. Half a
    // pixel is allowed for rounding.
    auto bottom = w.ui.ScreenRectOf(*At("BottomBar"));
    ASSERT_TRUE(top && bottom);
    EXPECT_GE(top->y, 40 - 0.5f) << "below the notch";
    EXPECT_LE(bottom->y + bottom->h, 960 - 30 + 0.5f);
}

TEST_F(Bars, TheTaskButtonWithNothingLeftToDoShowsTheEndOfContentNotice) {
    Start();
    std::vector<Pebblefen::Ui::SignalView::ShowViewSignal> shown;
    // The local subscription lasts until the end of the test. It is declared after the list it
    // fills, so it ends first.
    auto sub = w.global.Bus().Subscribe<Pebblefen::Ui::SignalView::ShowViewSignal>(
        [&](const Pebblefen::Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); });
    At("BottomBar/Tasks")->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(Bottom().EndOfContentShown(), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].ViewToShow, Pebblefen::Ui::ViewType::Of<Pebblefen::Rewards::ContentEndView>());
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so the
    // assertion below can report it and stop before the fields are read.
    const auto* data = std::any_cast<Pebblefen::Rewards::ContentEndView::ContentEndData>(&shown[0].Data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Title, "END_OF_CONTENT_TITLE");
    EXPECT_EQ(data->Message, "END_OF_CONTENT");
    EXPECT_EQ(data->ButtonText, "END_OF_CONTENT_BUTTON");
}

TEST_F(Bars, OnlyAShortageOfGemsOpensTheGemShop) {
    // Must come before Start, which is when the shops are bound.
    withShops = true;
    Start();
    // The same question is put in both ways, by a direct call and through the signal. Neither
    // Coins nor Energy may open a shop, although the gem shop is open at this time.
    Top().OnNotEnoughCurrency("Coins");
    w.global.Bus().Fire(Pebblefen::Shop::NotEnoughCurrencySignal{"Energy"});
    EXPECT_TRUE(shops->opened.empty());
    w.global.Bus().Fire(Pebblefen::Shop::NotEnoughCurrencySignal{"Gems"});
    EXPECT_EQ(shops->opened, std::vector<int>{Pebblefen::Rewards::IShops::GemShop});
    // The general shop follows open, which is false here, so a request for it would not be
    // recorded and the list keeps its one entry.
    Top().ShowShop();
    EXPECT_EQ(shops->opened.size(), 1u) << "the general shop is shut here: it stays shut";
}

TEST_F(Bars, WithoutTheShopsAndTheAchievementsTheirButtonsAreHiddenAndTheCountersTakeNoTap) {
    Start();
    std::vector<std::string> popups;
    auto sub = w.global.Bus().Subscribe<Pebblefen::Framework::Ui::PopupDialogView::ShowPopupSignal>(
        [&](const Pebblefen::Framework::Ui::PopupDialogView::ShowPopupSignal& s) { popups.push_back(s.Message); });
    for (const char* button : {"TopBar/Achievements", "TopBar/Shop", "BottomBar/Achievements", "BottomBar/Shop"})
        EXPECT_FALSE(Shown(button)) << button;
    for (const char* button : {"TopBar/Settings", "BottomBar/Settings"}) EXPECT_TRUE(Shown(button)) << button;
    for (const char* counter : {"TopBar/Coins", "TopBar/Gems"}) {
        SCOPED_TRACE(counter);
        EXPECT_TRUE(Shown(counter)) << "the balance shows";
        auto* button = At(counter)->GetComponent<Engine::Button>();
        // The counter's object stays visible while its button component is off, so the two are
        // checked separately: Shown() sees the object and this sees the button.
        EXPECT_FALSE(button->IsActiveAndEnabled()) << "no button look, no tap";
        button->Press();
    }
    EXPECT_TRUE(popups.empty()) << "a tap on coins or gems opens nothing";
    EXPECT_TRUE(At("TopBar/Energy")->GetComponent<Engine::Button>()->IsActiveAndEnabled())
        << "energy opens the refill offer";
}

// Social switched off (no gate here): the friends button stays hidden and opens nothing; its dot
// follows the feed's count all the same, ready for when it shows.
TEST_F(Bars, TheFriendsButtonNeedsSocialAndItsDotFollowsTheFeed) {
    using Feed = Pebblefen::Social::SocialFeed;
    // Start does not declare these two, so the test does, and before Start so that the bars find
    // them while they are being built.
    w.global.DeclareSignal<Feed::NotificationsSignal>().OptionalSubscriber();
    w.global.DeclareSignal<Feed::ShowFeedViewSignal>().OptionalSubscriber();
    Start();
    int opened = 0;
    auto sub = w.global.Bus().Subscribe<Feed::ShowFeedViewSignal>([&](const Feed::ShowFeedViewSignal&) { ++opened; });
    EXPECT_FALSE(Shown("BottomBar/Friends"));
    // Called directly, past the hidden button, to show that the method itself refuses when social
    // is off.
    Bottom().ShowFriendFeed();
    EXPECT_EQ(opened, 0);
    auto* dot = At("BottomBar/Friends/Notification");
    ASSERT_NE(dot, nullptr);
    w.global.Bus().Fire(Feed::NotificationsSignal{2});
    // ActiveSelf and not Shown(): the dot's parent is hidden, so Shown() would be false whatever
    // the count is.
    EXPECT_TRUE(dot->ActiveSelf());
    w.global.Bus().Fire(Feed::NotificationsSignal{0});
    EXPECT_FALSE(dot->ActiveSelf());
}

// Home from the hub, and from home the way back to the hub: each a visit of that island.
TEST_F(Bars, TheHomeButtonsVisitTheHomeAndTheHub) {
    using Pebblefen::Ui::UserInterfaceSignal;
    // The signal may have been declared already under this id, in which case it must not be
    // declared a second time.
    if (!w.global.Bus().IsDeclared<UserInterfaceSignal>("VisitIslandCommand"))
        w.global.DeclareSignal<UserInterfaceSignal>("VisitIslandCommand");
    Start();
    std::vector<std::string> visits;
    auto sub = w.global.Bus().SubscribeId<UserInterfaceSignal>("VisitIslandCommand", [&](const UserInterfaceSignal& s) {
        // Taken by value, so data of another type throws std::bad_any_cast and the test fails on
        // the spot.
        visits.push_back(std::any_cast<Pebblefen::World::IslandTravelView::IslandItemView>(s.Data).Data.AssetName);
    });
    ASSERT_TRUE(Shown("BottomBar/Home"));
    EXPECT_FALSE(Shown("BottomBar/ExitHome"));
    // Over the open board the storage button takes the home button's place.
    Bottom().ToggleIcon();
    EXPECT_FALSE(Shown("BottomBar/Home"));
    // ToggleIcon flips between two states, so the second call returns the bar to the closed board
    // and the home button to its place.
    Bottom().ToggleIcon();
    ASSERT_TRUE(Shown("BottomBar/Home"));
    At("BottomBar/Home")->GetComponent<Engine::Button>()->Press();
    // The press fires the signal and nothing here carries the visit out, so the arrival is played
    // by hand before the bar is told to look again.
    w.Player().CurrentLand = 1;  // the visit's switch landed at home
    Bottom().UpdateDecorationBar();
    EXPECT_FALSE(Shown("BottomBar/Home"));
    ASSERT_TRUE(Shown("BottomBar/ExitHome"));
    At("BottomBar/ExitHome")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(visits, (std::vector<std::string>{"PlayerHome", "GameHub"}));
}

TEST_F(Bars, TheResearchButtonOpensTheProducersUpgradeList) {
    Start();
    // Counts the requests, not the view: the test stops at the signal that asks for the list.
    int asked = 0;
    auto sub = w.global.Bus().Subscribe<Pebblefen::Producers::ProducerUpgradeCommands::ShowProducersViewSignal>(
        [&asked] { ++asked; });
    ASSERT_TRUE(Shown("BottomBar/Research"));
    At("BottomBar/Research")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(asked, 1);
}

TEST_F(Bars, ShopAvailabilityAndNewItemsShowOnBothBars) {
    Start();
    EXPECT_FALSE(Shown("BottomBar/Shop"));
    // The shops are not built: their availability and news are the bars' values they will set.
    Bottom().IsShopActive.SetValue(true);
    // Set through the value alone. The bar has no shops here, so its button follows the value and
    // does not ask whether a shop is open.
    EXPECT_TRUE(Shown("BottomBar/Shop"));
    Top().IsSomethingNewInShop.SetValue(true);
    Bottom().IsSomethingNewInShop.SetValue(true);
    // The top bar's shop button itself waits for the general shop; its badge follows the value.
    EXPECT_TRUE(At("TopBar/Shop/Notification")->ActiveSelf());
    EXPECT_TRUE(Shown("BottomBar/Shop/Notification"));
    // One signal has to clear the badge on both bars, although its type belongs to the bottom bar.
    w.global.Bus().Fire(BottomBarView::ResetShopNotificationSignal{});
    EXPECT_FALSE(At("TopBar/Shop/Notification")->ActiveSelf());
    EXPECT_FALSE(Shown("BottomBar/Shop/Notification"));
}

// The shops register from the game scene, after the bars started: the top bar's shop button and
// its counters' gem-shop taps follow them as they come and as the general shop's availability
// changes.
TEST_F(Bars, TheTopBarsShopButtonAndCountersFollowTheShopsAsTheyCome) {
    using Pebblefen::Shop::DisplayShopCommand;
    using Pebblefen::Shop::ShopController;
    withShops = true;
    // The shops are bound but both are shut, which stands for the time before the controller has
    // registered. The bars must treat that like having no shops.
    shops->gemShopOpen = false;
    // The shop's global install declares the shop's signals.
    w.global.DeclareSignal<DisplayShopCommand::Availability>().OptionalSubscriber();
    w.global.DeclareSignal<ShopController::ItemAvailability>().OptionalSubscriber();
    Start();
    EXPECT_FALSE(Shown("TopBar/Shop"));
    EXPECT_FALSE(At("TopBar/Gems")->GetComponent<Engine::Button>()->IsActiveAndEnabled());

    // Both flags change before the signal is fired, so a bar that asks the shops while handling it
    // finds them open.
    shops->open = shops->gemShopOpen = true;  // the controller registered
    w.global.Bus().Fire(DisplayShopCommand::Availability{true, Pebblefen::Data::BuildingId::GeneralShop});
    EXPECT_TRUE(Shown("TopBar/Shop"));
    EXPECT_TRUE(Shown("BottomBar/Shop")) << "both bars agree";
    ASSERT_TRUE(At("TopBar/Gems")->GetComponent<Engine::Button>()->IsActiveAndEnabled());
    At("TopBar/Gems")->GetComponent<Engine::Button>()->Press();
    At("TopBar/Shop")->GetComponent<Engine::Button>()->Press();
    EXPECT_EQ(shops->opened,
              (std::vector<int>{Pebblefen::Rewards::IShops::GemShop, Pebblefen::Rewards::IShops::GeneralShop}));

    // The shops' own flag is still open at this point. The signal alone has to be enough to hide
    // the button.
    w.global.Bus().Fire(DisplayShopCommand::Availability{false, Pebblefen::Data::BuildingId::GeneralShop});
    EXPECT_FALSE(Shown("TopBar/Shop"));
    // A stocked general shop reporting its items is available again.
    ShopController::ItemAvailability news;
    news.ShopId = Pebblefen::Data::BuildingId::GeneralShop;
    // The same news is fired twice in this test. Here the general shop is open and the button
    // comes back; below, with the shops shut, the button must go, so the news counts only together
    // with an open shop.
    w.global.Bus().Fire(news);
    EXPECT_TRUE(Shown("TopBar/Shop"));
    // The shops gone: no button that opens nothing.
    shops->open = shops->gemShopOpen = false;
    w.global.Bus().Fire(news);
    EXPECT_FALSE(Shown("TopBar/Shop"));
    EXPECT_FALSE(At("TopBar/Gems")->GetComponent<Engine::Button>()->IsActiveAndEnabled());
}

TEST_F(Bars, AnUnpairedBoardToggleLeavesTheSettingsButtonInverted) {
    Start();
    EXPECT_TRUE(Top().IsSettingsVisible.Value());
    EXPECT_TRUE(Shown("TopBar/Settings"));
    // Fired by hand, without the board's area taking part. The bars flip their state at each such
    // signal instead of asking the board, so one signal too many leaves them the wrong way round
    // until the next.
    w.global.Bus().Fire(Pebblefen::Board::MergeArea::TogglingSignal{});
    EXPECT_FALSE(Top().IsSettingsVisible.Value());
    EXPECT_FALSE(Shown("TopBar/Settings"));
    EXPECT_TRUE(Bottom().IsBoardOpen()) << "the bar believes the board opened";
    w.global.Bus().Fire(Pebblefen::Board::MergeArea::TogglingSignal{});
    EXPECT_TRUE(Top().IsSettingsVisible.Value());
    EXPECT_TRUE(Shown("TopBar/Settings"));
}

TEST_F(Bars, BothSettingsButtonsOpenTheSettingsAndTheBottomOneGivesWayToTheShop) {
    Start();
    std::vector<std::string> shown;
    auto sub = w.global.Bus().Subscribe<Pebblefen::Ui::SignalView::ShowViewSignal>(
        [&](const Pebblefen::Ui::SignalView::ShowViewSignal& s) { shown.push_back(s.ViewToShow.Name()); });
    // Both methods are called directly, and each must ask for the view of the same name. The views
    // are compared by name, so the settings view's own type is not needed here.
    Top().ShowSettings();
    Bottom().ShowSettings();
    EXPECT_EQ(shown, (std::vector<std::string>{"SettingsView", "SettingsView"}));
    Bottom().IsShopActive.SetValue(true);
    EXPECT_FALSE(Shown("BottomBar/Settings")) << "the shop takes the corner";
    EXPECT_TRUE(Shown("BottomBar/Shop"));
    Bottom().IsShopActive.SetValue(false);
    EXPECT_TRUE(Shown("BottomBar/Settings"));
}

TEST_F(Bars, TheButtonsOfFeaturesNotBuiltStayHiddenWhateverTheBoardsSelection) {
    Start();
    // Both states come up twice, so a button that reappears only when a selection ends, or when a
    // second one begins, is caught as well.
    for (const bool selected : {true, false, true, false}) {
        w.global.Bus().Fire(Pebblefen::Board::MergeGrid::SelectionChangedSignal{.IsTileSelected = selected});
        for (const char* button : {"BottomBar/Friends", "BottomBar/Collections", "BottomBar/Stickers"})
            EXPECT_FALSE(Shown(button)) << button << (selected ? " with a tile selected" : " with none");
    }
}

TEST_F(Bars, ACutsceneAndATasksCompletionHideBothBarsUntilTheirEnd) {
    Start();
    auto& bus = w.global.Bus();
    bus.Fire(Pebblefen::Tasks::DialogStartedSignal{.IsCutscene = true});
    EXPECT_FALSE(Shown("TopBar"));
    EXPECT_FALSE(Shown("BottomBar"));
    // No end of the cutscene is signalled: the next dialog that is not a cutscene brings the bars
    // back.
    bus.Fire(Pebblefen::Tasks::DialogStartedSignal{.IsCutscene = false});
    EXPECT_TRUE(Shown("TopBar")) << "a plain dialog shows the bars";
    EXPECT_TRUE(Shown("BottomBar"));
    // Starts from visible bars again, so the second way of hiding them is tested by itself. It has
    // its own ending, the marker's signal below.
    bus.Fire(Pebblefen::Tasks::TaskRequirementView::CompletingSignal{});
    EXPECT_FALSE(Shown("TopBar"));
    EXPECT_FALSE(Shown("BottomBar"));
    bus.Fire(Pebblefen::Tasks::TaskMarker::CompletionEndedSignal{"Task"});
    EXPECT_TRUE(Shown("TopBar"));
    EXPECT_TRUE(Shown("BottomBar"));
}

}  // namespace
