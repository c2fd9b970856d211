// The progress popups in the rewards' user-interface scene, from their shipped templates: the
// level-complete popup collected twice pays once and runs its continuation both times, the
// welcome-back gift holds its absence's row in the ledger from the moment it opens and pays it
// on close, unclaimed event rewards pay once per claim key, the state-reset award pays each
// owed currency once, the content-end notice closes on a tap and not on a released drag, and
// the level view shows the level and levels up.
#include <gtest/gtest.h>

#include <memory>

#include "PopupWorld.h"
#include "data/StickerBookData.h"
#include "data/records/CollectionState.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/LevelCompleteView.h"
#include "rewards/LevelUpRewards.h"
#include "rewards/PlayerXpView.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardRows.h"
#include "rewards/StateResetAwarder.h"
#include "rewards/StateResetView.h"
#include "rewards/UnclaimedRewardsView.h"
#include "rewards/WelcomeBackGiftView.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace {

using namespace RewardsTest;
using namespace Pebblefen;
using namespace Pebblefen::Rewards;

// Builds on the Coins helper, so the type and amount are filled as for any coin reward, and then
// swaps only the currency: Currency(Gems, 3) is a reward of 3 gems.
Data::RewardData Currency(Data::CurrencyType currency, int amount) {
    Data::RewardData r = RewardsWorld::Coins(amount);
    r.Currency = currency;
    return r;
}

// Base of the popup fixtures. Helpers act on one world and step its frames themselves, so a test
// runs extra frames only for slower work such as a closing view or a payment.
class ProgressPopups : public testing::Test {
protected:
    void SetUp() override { w.Start(); }

    // Shows a view the way the game asks for one, by firing ShowViewSignal, then runs three frames
    // so the request can take effect before the lookup. The returned pointer says only that such
    // an object exists, so callers check Shown before trusting it to be on screen.
    template <class V>
    V* Open(std::any data = {}, bool overlayCloses = true) {
        w.global.Bus().Fire(Ui::SignalView::ShowViewSignal{
            .ViewToShow = Ui::ViewType::Of<V>(), .Data = std::move(data), .OverlayClickClosesView = overlayCloses});
        w.Frames(3);
        return Find<V>();
    }
    // Returns the first match, or null when the scene holds none. It does not say whether the view
    // is visible.
    template <class V>
    V* Find() {
        auto found = w.scene->FindObjectsOfType<V>(true);
        return found.empty() ? nullptr : found.front();
    }
    // Null-safe at each step, so a view that was never created counts as not shown.
    // ActiveInHierarchy also makes a view under a hidden parent count as not shown.
    static bool Shown(Engine::Component* view) { return view && view->Owner() && view->Owner()->ActiveInHierarchy(); }
    // Calls the button directly instead of going through pointer input, so position and overlap
    // play no part; Tap covers those. A failed ASSERT_NE leaves only this helper, and the test
    // body carries on after it.
    void Press(Engine::Button* button) {
        ASSERT_NE(button, nullptr);
        button->Press();
        w.Frames(1);
    }
    // Tests read this before they act and compare differences, so the world's starting coins do
    // not matter.
    int Coins() { return static_cast<int>(w.Wallet().GetBalance(Data::CurrencyType::Coins)); }
    // The screen point at the middle of an object.
    Engine::Vec2 Middle(Engine::GameObject& o) {
        // Layout runs first so the rectangle reflects the current positions, not those from before
        // the view opened. The check is EXPECT because ASSERT cannot be used in a function that
        // returns a value; a missing rectangle yields the zero point.
        w.ui.Layout();
        auto rect = w.ui.ScreenRectOf(o);
        EXPECT_TRUE(rect.has_value());
        return rect ? rect->Center() : Engine::Vec2{};
    }
    // Press and release fall in separate frames at one unchanged point, which is what tells a tap
    // from a drag.
    void Tap(Engine::Vec2 at) {
        w.ui.Input().Down(at);
        w.Frames(1);
        w.ui.Input().Up(at);
        w.Frames(1);
    }

    // Constructed with the fixture but started only in SetUp, so a derived fixture can still fill
    // records and game data before the world starts.
    PopupWorld w;
};

// ---- Level complete -------------------------------------------------------------------------

TEST_F(ProgressPopups, ALevelCompleteCollectedTwicePaysOnceAndRunsTheContinuationBothTimes) {
    int continued = 0;
    LevelCompleteView::Data data;
    data.Rewards = {RewardsWorld::Coins(40), Currency(Data::CurrencyType::Gems, 3)};
    data.Title = "Area Complete!";
    data.Reason = "AreaReward";
    // The key is what makes the second collect pay nothing. The next test leaves it out and is
    // paid each time.
    data.ClaimKey = *RewardClaimKeys::LevelComplete("area", "Zone01");
    data.Callback = [&continued]() -> Async::Task<void> {
        ++continued;
        co_return;
    };
    const int coins = Coins();
    for (int round = 0; round < 2; ++round) {
        // The data is copied into the signal, so both rounds send the same rewards, the same key
        // and the same callback.
        auto* view = Open<LevelCompleteView>(data);
        ASSERT_TRUE(Shown(view));
        EXPECT_EQ(view->Title->text, "Area Complete!");
        EXPECT_EQ(view->RewardList->Children().size(), 2u);
        Press(view->CollectButton.Get());
        // Pending work is drained first, then half a minute's worth of checks would be wasted:
        // thirty frames are enough for the popup to leave the screen.
        ASSERT_TRUE(w.RunUntilIdle());
        w.Frames(30);
        EXPECT_FALSE(Shown(view)) << "round " << round;
        EXPECT_EQ(continued, round + 1) << "round " << round;
    }
    // Two collects of 40 coins raise the balance by 40, not 80, and leave one ledger row, while
    // the continuation has run twice. A player whose reward was already paid is therefore not
    // stuck behind the popup.
    EXPECT_EQ(Coins(), coins + 40) << "the second collect grants nothing";
    ASSERT_EQ(w.rewards.Rows().size(), 1u);
    EXPECT_EQ(w.rewards.Rows()[0].Reason, "AreaReward");
}

TEST_F(ProgressPopups, ALevelCompleteWithoutAClaimKeyPaysOnEveryCollectWithTheTaskReason) {
    LevelCompleteView::Data data;
    data.Rewards = {RewardsWorld::Coins(10)};
    // An empty reason makes the view fall back to its own, which the ledger row shows as
    // "TaskReward". With no claim key either, each collect adds its own row: 2 x 10 coins in 2
    // rows.
    data.Reason.clear();
    const int coins = Coins();
    for (int round = 0; round < 2; ++round) {
        auto* view = Open<LevelCompleteView>(data);
        Press(view->CollectButton.Get());
        ASSERT_TRUE(w.RunUntilIdle());
        w.Frames(30);
    }
    EXPECT_EQ(Coins(), coins + 20);
    ASSERT_EQ(w.rewards.Rows().size(), 2u);
    EXPECT_EQ(w.rewards.Rows()[0].Reason, "TaskReward");
}

// ---- Welcome back ---------------------------------------------------------------------------

class WelcomeBackPopup : public ProgressPopups {
protected:
    // The base SetUp must run first, because the catalog is resolved from the started world. The
    // amounts differ between main and alternative rows (7 against 10, 300 against 200), so the
    // texts alone tell which set was chosen.
    void SetUp() override {
        ProgressPopups::SetUp();
        auto& catalog = *w.global.Resolve<Data::WelcomeBackGiftCatalog>();
        catalog.Row1Rewards = {Currency(Data::CurrencyType::Energy, 50), RewardsWorld::Coins(7)};
        catalog.Row1AltRewards = {Currency(Data::CurrencyType::Energy, 50), Currency(Data::CurrencyType::Gems, 10)};
        catalog.Row2Rewards = {RewardsWorld::Coins(300)};
        catalog.Row2AltRewards = {RewardsWorld::Coins(200)};
    }
    std::vector<std::string> Amounts(const std::vector<WelcomeBackGiftView::ItemData>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i.Amount);
        return out;
    }
};

TEST_F(WelcomeBackPopup, TheRowsAreTheMainOnesWhileACollectionEventRunsElseTheAlternatives) {
    struct Case {
        bool eventActive;
        std::vector<std::string> row1, row2;
    };
    const Case cases[] = {{true, {"50", "7"}, {"300"}}, {false, {"50", "10"}, {"200"}}};
    for (const auto& c : cases) {
        auto& collections = w.rewards.collection->record;
        // Set before the view opens, since the choice of rows is checked right after opening. An
        // instance id selects the main rows; nullopt selects the alternatives.
        collections.ActiveEventInstance = c.eventActive ? std::optional<std::string>("Memories01__1") : std::nullopt;
        auto* view = Open<WelcomeBackGiftView>();
        ASSERT_TRUE(Shown(view));
        EXPECT_EQ(Amounts(view->Row1Items), c.row1) << c.eventActive;
        EXPECT_EQ(Amounts(view->Row2Items), c.row2) << c.eventActive;
        // Both versions of the first row hold two rewards, so index 2 is the first slot with
        // nothing to show. ActiveSelf reads the slot's own flag, which a hidden parent cannot
        // affect.
        auto* slot = view->Row1Parent->Children()[2].get();
        EXPECT_FALSE(slot->ActiveSelf()) << "a slot without a reward is hidden";
        // Closing also pays the gift, so the work is drained before the next case changes the
        // event and opens the view again.
        view->Close();
        ASSERT_TRUE(w.RunUntilIdle());
    }
}

TEST_F(WelcomeBackPopup, TheAbsencesRowIsHeldFromTheOpeningAndPaidOnceOnClose) {
    // The key is built from the absence's timestamp in milliseconds, so the same absence gives the
    // same key on each opening.
    const std::string key = *RewardClaimKeys::WelcomeBack(1767225600000);
    const int coins = Coins();
    auto* view = Open<WelcomeBackGiftView>(WelcomeBackGiftView::Absence{key});
    ASSERT_TRUE(Shown(view));
    // Held now: a stop while it is open leaves a pending row that the next start replays.
    auto row = w.Ledger().FindClaimRow(key);
    ASSERT_TRUE(row.has_value());
    EXPECT_TRUE(w.Ledger().IsPending(*row));
    EXPECT_EQ(w.rewards.Rows()[0].Reason, "WelcomeBack");
    EXPECT_EQ(w.rewards.Rows()[0].TransactionId.size(), 36u);
    Press(view->ContinueButton.Get());
    ASSERT_TRUE(w.RunUntilIdle());
    // The 200 coins come from the second alternative row, as no collection event is set here. The
    // first alternative row holds energy and gems and adds no coins.
    EXPECT_EQ(Coins(), coins + 200);
    EXPECT_FALSE(w.Ledger().IsPending(*row));
    // The same absence again (a restart before the stamp moved on): nothing more.
    view = Open<WelcomeBackGiftView>(WelcomeBackGiftView::Absence{key});
    // Nobody presses the button in this round. If the gift were paid again, it would have to come
    // from the opening alone, which the unchanged balance and the single row rule out.
    w.Frames(2);
    EXPECT_FALSE(Shown(view));
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(Coins(), coins + 200);
    EXPECT_EQ(w.rewards.Rows().size(), 1u);
}

// Without an Absence there is no key to recognise a repeat by, so two closes pay 2 x 200 coins.
TEST_F(WelcomeBackPopup, OneOpenedWithoutAnAbsencePaysOnEveryClose) {
    const int coins = Coins();
    for (int round = 0; round < 2; ++round) {
        auto* view = Open<WelcomeBackGiftView>();
        Press(view->ContinueButton.Get());
        ASSERT_TRUE(w.RunUntilIdle());
    }
    EXPECT_EQ(Coins(), coins + 400);
}

// ---- Unclaimed event rewards ----------------------------------------------------------------

TEST(UnclaimedRewards, TheAmountTextOfARow) {
    struct Case {
        const char* what;
        Data::RewardData reward;
        std::string text;
    };
    Data::RewardData decoration;
    decoration.Type = Data::RewardType::Decoration;
    decoration.Value = "Bench";
    // The last argument of Tile is the count. The pack keeps its count of 2 when its type is
    // changed, so it reads "x2", while a count of one gives an empty text and a currency shows its
    // bare amount.
    Data::RewardData pack = RewardsWorld::Tile("PackCrystalBall", 1, 2);
    pack.Type = Data::RewardType::CardPack;
    const Case cases[] = {
        {"coins", RewardsWorld::Coins(250), "250"},
        {"an item, one", RewardsWorld::Tile("Chest", 1, 1), ""},
        {"an item, three", RewardsWorld::Tile("Chest", 1, 3), "x3"},
        {"card packs, two", pack, "x2"},
        {"a decoration", decoration, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UnclaimedRewardsView::GetRewardString(c.reward), c.text) << c.what;
}

TEST_F(ProgressPopups, UnclaimedRewardsClaimedTwicePayOnceAndRunTheCallbackBothTimes) {
    int claimed = 0;
    UnclaimedRewardsView::UnclaimedRewardsData data;
    data.Title = "Event over";
    data.RewardReason = "EventEnd";
    data.EventId = "BatsRewardTrackEvent";
    // The claim key is made from this instance id and the reason, as
    // "BatsRewardTrackEvent__s1:end:EventEnd". The plain event id is not part of the composition,
    // so another instance of the same event can be claimed separately.
    data.EventInstanceId = "BatsRewardTrackEvent__s1";
    data.UnclaimedRewards = {RewardsWorld::Coins(60)};
    data.OnClaim = [&claimed] { ++claimed; };
    const int coins = Coins();
    for (int round = 0; round < 2; ++round) {
        // The overlay is told not to close the view, which leaves the claim button as the way out
        // used here.
        auto* view = Open<UnclaimedRewardsView>(data, false);
        ASSERT_TRUE(Shown(view));
        EXPECT_EQ(view->Entries.size(), 1u);
        Press(view->ClaimButton.Get());
        ASSERT_TRUE(w.RunUntilIdle());
        // The callback counts 1 and then 2, although the second claim finds its key taken and adds
        // neither coins nor a row.
        EXPECT_EQ(claimed, round + 1);
    }
    EXPECT_EQ(Coins(), coins + 60);
    ASSERT_EQ(w.rewards.Rows().size(), 1u);
    EXPECT_EQ(w.rewards.Rows()[0].ClaimKeys, std::vector<std::string>{"BatsRewardTrackEvent__s1:end:EventEnd"});
}

// ---- The reward rows of both -----------------------------------------------------------------

// Each reward a row, the rows a line centred on the list, each with its picture and amount.
TEST_F(ProgressPopups, BothPopupsCentreTheirRewardRowsEachWithItsPictureAndAmount) {
    struct Row {
        float x;
        std::string amount, sprite;
    };
    // Reads back each row as the player sees it, in list order. The children are looked up by name
    // and used without a null check, so the row template has to keep "Amount" and "Icon".
    auto rows = [](const Engine::Ref<Engine::GameObject>& list) {
        std::vector<Row> out;
        for (auto* row : RewardRows::Rows(*list)) {
            auto* amount = row->Find("Amount")->GetComponent<Engine::Text>();
            out.push_back({row->GetTransform().anchoredPosition.x, amount->text,
                           row->Find("Icon")->GetComponent<Engine::Image>()->sprite});
        }
        return out;
    };
    LevelCompleteView::Data level;
    // Coins appear twice, around the gems, so the test can check both that equal currencies share
    // a picture and that different ones do not.
    level.Rewards = {RewardsWorld::Coins(40), Currency(Data::CurrencyType::Gems, 3), RewardsWorld::Coins(5)};
    auto* complete = Open<LevelCompleteView>(level);
    ASSERT_TRUE(Shown(complete));
    const auto made = rows(complete->RewardList);
    ASSERT_EQ(made.size(), 3u);
    // Row i of n sits at (i - (n - 1) / 2) x RowSpacing. For three rows that gives -1, 0 and 1
    // spacings.
    EXPECT_FLOAT_EQ(made[0].x, -complete->RowSpacing);
    EXPECT_FLOAT_EQ(made[1].x, 0);
    EXPECT_FLOAT_EQ(made[2].x, complete->RowSpacing);
    EXPECT_EQ(made[0].amount, "40");
    EXPECT_EQ(made[1].amount, "3");
    // Checked before the comparisons below, because two missing pictures would also compare equal.
    EXPECT_FALSE(made[0].sprite.empty());
    EXPECT_EQ(made[0].sprite, made[2].sprite);
    EXPECT_NE(made[0].sprite, made[1].sprite);

    UnclaimedRewardsView::UnclaimedRewardsData unclaimed;
    unclaimed.UnclaimedRewards = {RewardsWorld::Coins(60), Currency(Data::CurrencyType::Gems, 7)};
    auto* view = Open<UnclaimedRewardsView>(unclaimed, false);
    ASSERT_TRUE(Shown(view));
    const auto listed = rows(view->RewardList);
    ASSERT_EQ(listed.size(), 2u);
    // With an even count no row sits in the middle: for two rows the same rule gives minus and
    // plus half a spacing.
    EXPECT_FLOAT_EQ(listed[0].x, -view->RowSpacing / 2);
    EXPECT_FLOAT_EQ(listed[1].x, view->RowSpacing / 2);
    EXPECT_EQ(listed[0].amount, "60");
    EXPECT_EQ(listed[1].amount, "7");
    // Both popups show the same picture for the same currency, whichever view built the row.
    EXPECT_EQ(listed[0].sprite, made[0].sprite);
    EXPECT_EQ(listed[1].sprite, made[1].sprite);
}

// ---- Content end ----------------------------------------------------------------------------

TEST_F(ProgressPopups, TheContentEndNoticeClosesOnATapOfItsButtonsButNotOnAReleasedDrag) {
    auto* view = Open<ContentEndView>(ContentEndView::ContentEndData{}, false);
    ASSERT_TRUE(Shown(view));
    EXPECT_EQ(view->TitleLabel->text, "To be continued...");
    EXPECT_EQ(view->ActionButtonLabel->text, "Keep playing");
    // A drag from the message across the action button, released on it.
    const Engine::Vec2 from = Middle(*view->MessageLabel->Owner());
    // Both points are measured before the pointer goes down. This one is used again for the tap
    // below, so the drag and the tap end at exactly the same place.
    const Engine::Vec2 to = Middle(*view->ActionButton.Get());
    w.ui.Input().Down(from);
    w.Frames(1);
    // Moves a fifth of the way in each frame, and the fifth step lands on the end point itself.
    // The pointer is thus already over the button when it is released, and only the press began
    // elsewhere.
    for (int i = 1; i <= 5; ++i) {
        w.ui.Input().Move(from + (to - from) * (static_cast<float>(i) / 5));
        w.Frames(1);
    }
    w.ui.Input().Up(to);
    w.Frames(2);
    EXPECT_TRUE(Shown(view)) << "a drag released on the button";
    // Data of another kind leaves the texts.
    w.global.Bus().Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<ContentEndView>(), .Data = std::string("other"), .RefreshDataOnly = true});
    w.Frames(1);
    EXPECT_EQ(view->TitleLabel->text, "To be continued...");
    // The point that did nothing after the drag now closes the notice, which proves the drag was
    // refused for its movement and not because it missed the button.
    Tap(to);
    w.Frames(30);
    EXPECT_FALSE(Shown(view)) << "a tap on the action button";
    view = Open<ContentEndView>(ContentEndView::ContentEndData{}, false);
    ASSERT_TRUE(Shown(view));
    Tap(Middle(*view->CloseButton.Get()));
    w.Frames(30);
    EXPECT_FALSE(Shown(view)) << "a tap on the close button";
}

// ---- The level view -------------------------------------------------------------------------

class LevelView : public ProgressPopups {
protected:
    // Levels and player record are filled before the base SetUp starts the world, so whatever
    // reads them at the start sees these values. The list is indexed from zero: level 4 needs 50
    // points and pays 30 coins and 4 gems, the others need 10.
    void SetUp() override {
        auto& levels = w.rewards.gameData->ExperienceLevels;
        levels.assign(6, Data::ExperienceLevelData{10, {RewardsWorld::Coins(5)}, 0});
        levels[4] = Data::ExperienceLevelData{50, {RewardsWorld::Coins(30), Currency(Data::CurrencyType::Gems, 4)}, 0};
        w.rewards.record->record.XpLevel = 4;
        w.rewards.record->record.XpPoints = 40;
        ProgressPopups::SetUp();
    }
};

TEST_F(LevelView, ItShowsTheLevelFromOneThePointsAndTheLevelsRewards) {
    auto* view = Open<PlayerXpView>();
    ASSERT_TRUE(Shown(view));
    // The view counts from one, so the stored level 4 shows as 5. The fill is 40 / 50 = 0.8.
    EXPECT_EQ(view->XpLevel, 5);
    EXPECT_EQ(view->XpEarned, 40);
    EXPECT_EQ(view->XpTarget, 50);
    EXPECT_FLOAT_EQ(view->XpFill, 0.8f);
    EXPECT_TRUE(view->ButtonDisabled);
    EXPECT_EQ(view->XpLevelLabel->text, "5");
    EXPECT_EQ(view->XpLabel->text, "40/50");
    EXPECT_EQ(view->UsernameLabel->text, "Player");
    ASSERT_GE(view->Rewards.size(), 2u);
    EXPECT_EQ(view->Rewards[0].Amount, "30");
    EXPECT_FALSE(view->Rewards[0].IsStorage);
    // Below the points it needs the button is shown off: no tap, a grey face, a faded caption.
    auto caption = [&] { return view->LevelUpButton->Owner()->GetComponentInChildren<Engine::Text>(true)->Tint().a; };
    EXPECT_FALSE(view->LevelUpButton->interactable);
    EXPECT_LT(caption(), 1.0f);
    // The interactable flag changes at once, but the face takes its new colour only when a frame
    // runs.
    w.Frames(1);
    EXPECT_EQ(view->LevelUpButton->GetComponent<Engine::Image>()->Tint(), view->LevelUpButton->disabledColor);
    // Points from anywhere refresh it.
    w.game.Resolve<ExperienceTracker>()->AddExperience(10);
    // No frame runs in between, so the refresh happens within AddExperience. 40 + 10 reaches the
    // target of 50 exactly, and reaching it is enough to enable the button.
    EXPECT_EQ(view->XpLabel->text, "50/50");
    EXPECT_FALSE(view->ButtonDisabled);
    EXPECT_TRUE(view->LevelUpButton->interactable);
    EXPECT_EQ(caption(), 1.0f);
    w.Frames(1);
    EXPECT_EQ(view->LevelUpButton->GetComponent<Engine::Image>()->Tint(), Engine::Color::White());
}

TEST_F(LevelView, TheLevelUpGrantsEveryRowThenRaisesTheLevelAndTheCloseRefreshesTheOffersOnce) {
    w.rewards.record->record.XpPoints = 50;
    int refreshes = 0;
    auto refresh = w.global.Bus().Subscribe<PlayerXpView::LevelUpSeenSignal>([&refreshes] { ++refreshes; });
    const int coins = Coins();
    auto* view = Open<PlayerXpView>();
    // A close without a level-up comes first, to show that the signal depends on the level having
    // risen and not on closing as such.
    view->Close();
    w.Frames(30);
    EXPECT_EQ(refreshes, 0) << "closed without a level-up";
    view = Open<PlayerXpView>();
    std::vector<std::size_t> requests;
    auto asked = w.global.Bus().Subscribe<LevelUpRewards::LevelUpRequestSignal>(
        [&requests](const LevelUpRewards::LevelUpRequestSignal& s) { requests.push_back(s.RowPositions.size()); });
    // Counted before the press, because the view empties its list while the level rises.
    const std::size_t rows = view->Rewards.size();
    Press(view->LevelUpButton.Get());
    // Pressed again at once, while the first level-up is still running; the single entry in
    // requests shows that this press asks for nothing.
    Press(view->LevelUpButton.Get());
    EXPECT_EQ(requests, std::vector<std::size_t>{rows}) << "the view asks once, with one position per row";
    w.Frames(2);
    EXPECT_TRUE(view->Rewards.empty()) << "the list is empty while the level rises";
    EXPECT_EQ(w.rewards.record->record.XpLevel, 4);
    w.Seconds(1.2);
    EXPECT_EQ(w.rewards.record->record.XpLevel, 5);
    EXPECT_EQ(view->XpLevel, 6);
    // The 50 points the old level needed are spent, leaving 0, and the target is now the 10 points
    // of the entry at index 5.
    EXPECT_EQ(view->XpLabel->text, "0/10");
    EXPECT_TRUE(view->DidLevelUp);
    // The balances are read only after more time has passed, so the rewards have landed in the
    // wallet by then.
    w.Seconds(3);
    EXPECT_EQ(Coins(), coins + 30);
    EXPECT_EQ(w.Wallet().GemBalance(), 30 + 4);
    view->Close();
    w.Frames(30);
    EXPECT_EQ(refreshes, 1);
}

// A level-up the service refuses (one already runs, started from another view) gives the
// button back at once: the view never waits for a level rise that will not come.
TEST_F(LevelView, ARefusedLevelUpGivesTheButtonBack) {
    w.rewards.record->record.XpPoints = 50;
    auto* view = Open<PlayerXpView>();
    // Starts a level-up on the service directly, with no row positions. It is accepted, so the
    // view's own request right after it meets one already running.
    ASSERT_TRUE(w.game.Resolve<LevelUpRewards>()->LevelUp({}));
    Press(view->LevelUpButton.Get());
    EXPECT_FALSE(view->IsLevellingUp()) << "refused: the flag is cleared";
    w.Seconds(1.5);
    EXPECT_EQ(w.rewards.record->record.XpLevel, 5) << "the other level-up raised the level once";
    // Writing the record directly tells the view nothing, so UpdateValues has to follow. 10 points
    // are just what the stored level 5 needs.
    w.rewards.record->record.XpPoints = 10;
    view->UpdateValues();
    Press(view->LevelUpButton.Get());
    EXPECT_TRUE(view->IsLevellingUp()) << "the next level-up starts from this view";
    w.Seconds(1.5);
    EXPECT_EQ(w.rewards.record->record.XpLevel, 6);
    EXPECT_FALSE(view->IsLevellingUp());
}

// ---- The support mail -----------------------------------------------------------------------

TEST(SupportMail, TheLinkIsEscapedPartByPartAndTheAddressCannotAddFields) {
    const std::string link = StateResetView::SupportMailLink("help@pebblefen.example", "1234-ab");
    // Spaces become %20, line breaks %0A, the question mark %3F and the colon %3A, while the
    // hyphen in the session id stays as it is.
    EXPECT_EQ(link,
              "mailto:help@pebblefen.example?subject=Glimmercup&body=How%20can%20we%20help%3F%0A%0A%0A%0A%0A%0A%0A%0A"
              "Session%20ID%3A%201234-ab");
    // An address from the settings with a query of its own stays one address.
    const std::string hostile = StateResetView::SupportMailLink("a@b.example?cc=x@y.example&body=hi", "s");
    // rfind with position 0 matches only at the start, so this is a prefix test. The @ stays
    // readable, but ?, = and & inside the address are escaped, so the first plain question mark is
    // the one that begins the link's own fields.
    EXPECT_EQ(hostile.rfind("mailto:a@b.example%3Fcc%3Dx@y.example%26body%3Dhi?subject=", 0), 0u) << hostile;
    EXPECT_EQ(StateResetView::Escape("a b+c\n"), "a%20b%2Bc%0A");
}

TEST_F(ProgressPopups, TheSupportButtonOpensTheMailOfTheSettingsAddressThroughTheUrlOpener) {
    auto urls = std::make_shared<Engine::RecordingUrlOpener>();
    // Bound before the view opens, so the view is given the recorder and the link ends up in a
    // list instead of leaving the test.
    w.userInterface.Bind<Engine::IUrlOpener>().FromInstance(urls);
    StateResetView::StateResetData data{"Title", "Subtitle", "Message", [] {}};
    auto* view = Open<StateResetView>(data, false);
    ASSERT_TRUE(Shown(view));
    Press(view->SupportButton.Get());
    ASSERT_EQ(urls->opened.size(), 1u);
    // Only the beginning is compared; the text after it is left open.
    EXPECT_EQ(urls->opened[0].rfind("mailto:support@pebblefen.example?subject=Glimmercup&body=", 0), 0u);
    EXPECT_EQ(w.rewards.command->Count("ContactSupport"), 1);
    EXPECT_TRUE(Shown(view)) << "the notice stays until its award is collected";
}

}  // namespace
