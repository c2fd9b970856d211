// The board in the game's own user-interface scene with the HUD: rewards fly to the bars' places
// and are granted as they arrive (a random reward box from the queue, opened through the ledger;
// a level's rewards from a level view's level-up; a currency sent to the board's effects), the
// top bar draws above the popup while items land, and the level-up pays each level once.
#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardTestSupport.h"
#include "board/MergeGridVfx.h"
#include "board/RewardQueueButton.h"
#include "board/RewardQueueCommand.h"
#include "data/records/RewardLedgerState.h"
#include "hud/HudInstall.h"
#include "hud/PlayerXpMiniView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/IRewardTargets.h"
#include "rewards/LevelUpRewards.h"
#include "rewards/MergeTileEffect.h"
#include "rewards/MultiRewardView.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"
#include "rewards/ShowRewardViewCommand.h"
#include "rewards/SpawnTileParticleCommand.h"

namespace {

using namespace BoardTest;
using Pebblefen::Data::RewardQueueItem;
using namespace Pebblefen::Board;
using namespace Pebblefen::Rewards;

// Every test here gets its own world: a board with one ProducerCoffee at (-5, 5) and the HUD
// installed beside it. The accessors below resolve from the containers on each call and
// dereference the result at once, so they work only after Start().
class Flights : public testing::Test {
protected:
    Flights() : w(nullptr, true, true) {}
    void SetUp() override {
        w.BoardWith({{-5, 5, "ProducerCoffee", 0}});
        // The HUD's subsystem and both install hooks are in place before Start(), so that the
        // user-interface and game containers it brings up include the HUD's own bindings, such as
        // IRewardTargets and the badge.
        Pebblefen::Framework::Core::InstallSubsystem(Pebblefen::Hud::kSubsystem,
                                                     Pebblefen::Framework::Core::InstallLevel::Global, w.global);
        w.installUserInterface = &Pebblefen::Hud::InstallUserInterface;
        w.installGame = &Pebblefen::Hud::InstallGame;
        w.Start();
    }
    IRewardTargets& Hud() { return *w.userInterface->Resolve<IRewardTargets>(); }
    Pebblefen::Hud::PlayerXpMiniView& Badge() { return *w.userInterface->Resolve<Pebblefen::Hud::PlayerXpMiniView>(); }
    RewardQueueCommand& Queue() { return *w.game->Resolve<RewardQueueCommand>(); }
    ShowRewardViewCommand& Popups() { return *w.userInterface->Resolve<ShowRewardViewCommand>(); }
    // Hands out the live record by reference, so rows read through it later in a test show what
    // the ledger has done in the meantime.
    Pebblefen::Data::RewardLedgerState& Ledger() {
        return w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::RewardLedgerState>>()->Data();
    }
    MultiRewardView* Popup() {
        auto found = w.uiScene->FindObjectsOfType<MultiRewardView>(true);
        return found.empty() ? nullptr : found.front();
    }
    // Frames until the popups are done, tapping "Skip" whenever it shows.
    bool RunPopups(double limit = 60) { return w.RunPopups(limit); }
    // The centre of an object of the strip.
    Engine::Vec2 Centre(const std::string& path) {
        // The path must exist, because the lookup is dereferenced. An object that yields no centre
        // becomes (-1, -1), so a comparison with a real place fails instead of reading an empty
        // optional.
        return ScreenPoints::CenterOf(*w.app.runtime.Scenes().FindByPath(path)).value_or(Engine::Vec2{-1, -1});
    }
    // Looks for a landing burst among the effects playing at this moment. Both axes must lie
    // strictly within 3 units: for (270, 600) a burst at (272, 598) counts, one at (273, 600) does
    // not. It has to be asked while the burst plays, which is why the tests call it from a signal
    // handler.
    bool BurstNear(Engine::Vec2 at) {
        for (auto* effect : w.uiScene->FindObjectsOfType<MergeTileEffect>(false))
            if (effect->IsPlaying() && effect->Owner()->Name() == "EffectExplode")
                if (auto p = ScreenPoints::PivotOf(*effect->Owner());
                    p && std::abs(p->x - at.x) < 3 && std::abs(p->y - at.y) < 3)
                    return true;
        return false;
    }
    int Queued(Pebblefen::Data::TileType type) {
        int n = 0;
        for (const auto& item : w.Saved().RewardQueue) n += item.Type == type;
        return n;
    }
    // Compares the whole cell text, kind and level together, so "Coffee 1" does not count a
    // "Coffee 2".
    int OnBoard(const std::string& what) {
        int n = 0;
        for (const auto& [cell, text] : w.Contents()) n += text == what;
        return n;
    }

    BoardWorld w;
};

TEST_F(Flights, TheBarsNameTheirPlaces) {
    // Each place is compared with the strip object it should name, in one coordinate and without a
    // tolerance, so the HUD has to work out its places from the same layout as Centre().
    EXPECT_EQ(Hud().GetTopBarPosition(Pebblefen::Data::CurrencyType::Gems).x,
              Centre("Canvas/MainCanvas/TopBar/Gems").x);
    EXPECT_EQ(Hud().GetTopBarPosition(Pebblefen::Data::CurrencyType::Maps).y, Centre("Canvas/MainCanvas/TopBar").y)
        << "a currency without a counter goes to the bar itself";
    EXPECT_EQ(Hud().InventoryIconPosition().x, Centre("Canvas/MainCanvas/BottomBar/BoardButton").x);
    EXPECT_EQ(Hud().CollectionsIconPosition().x, Centre("Canvas/MainCanvas/BottomBar/Collections").x);
    EXPECT_EQ(Hud().LevelBadgePosition().y, Centre("Canvas/MainCanvas/TopBar/Level/Star").y);
    // Screen y grows downwards here, so the larger value is the lower bar.
    EXPECT_GT(Hud().InventoryIconPosition().y, Hud().GetTopBarPosition(Pebblefen::Data::CurrencyType::Coins).y)
        << "the bottom bar is below";
}

TEST_F(Flights, ABoxFromTheQueueOpensThroughTheLedgerAndItsContentsFlyToTheStrip) {
    // A box from an older save, without an Id.
    w.Saved().RewardQueue.push_back({Pebblefen::Data::TileType::RandomRewardBox, 0, -1, -1, 0, ""});
    // The box was pushed straight into the save, so the queue is selected afterwards, and the
    // button is checked to be enabled before it is tapped.
    Queue().SetActiveQueue("Inventory");
    auto& button = *w.game->Resolve<RewardQueueButton>();
    ASSERT_TRUE(button.IsEnabled());
    const float coins = w.Wallet().GoldBalance();
    button.Button->onClick.Invoke();
    EXPECT_EQ(Queued(Pebblefen::Data::TileType::RandomRewardBox), 0)
        << "the box leaves the queue as the ledger takes it";
    ASSERT_EQ(Ledger().Rows.size(), 1u);
    const auto& row = Ledger().Rows[0];
    ASSERT_EQ(row.ClaimKeys.size(), 1u);
    // rfind with start position 0 can match only at the very beginning, which makes it a prefix
    // test.
    EXPECT_EQ(row.ClaimKeys[0].rfind("queue:", 0), 0u);
    // "queue:" takes 6 characters and the Id the other 36. The item was pushed with an empty Id,
    // so this one must have been assigned while the box was being opened.
    EXPECT_EQ(row.ClaimKeys[0].size(), 6u + 36u) << "the item got an Id of its own";
    EXPECT_EQ(w.Wallet().GoldBalance(), coins) << "nothing before it lands";

    bool coinsLanded = false;
    const Engine::Vec2 coinIcon = Hud().GetTopBarPosition(Pebblefen::Data::CurrencyType::Coins);
    // The burst is looked for inside the currency signal, at the moment of the grant, because it
    // may be over once RunPopups returns. The flag is kept with "or", so a later currency signal
    // without a burst cannot clear it.
    auto sub = w.global.Bus().Subscribe<CurrencyTracker::CurrencySignal>(
        [&] { coinsLanded = coinsLanded || BurstNear(coinIcon); });
    ASSERT_TRUE(RunPopups());
    EXPECT_EQ(w.Wallet().GoldBalance(), coins + 25);
    EXPECT_TRUE(coinsLanded) << "the coins land on the top bar's coin counter";
    // The item may land in a free cell or go into the queue. Adding both places up to 1 accepts
    // either, but neither a loss nor a double.
    EXPECT_EQ(OnBoard("Coffee 1") + Queued(Pebblefen::Data::TileType::Coffee), 1) << "the box's item";
    EXPECT_FALSE(Ledger().Rows[0].IsPending());

    // The queue's save was lost after the ledger took the box (a stop): the box is back at the
    // head with the Id it was given, and a tap only takes it away.
    auto again = RewardQueueItem{Pebblefen::Data::TileType::RandomRewardBox, 0, -1, -1, 0, row.ClaimKeys[0].substr(6)};
    // The substr(6) above strips "queue:" from the first claim key, so this box carries the Id
    // already claimed. The same Id leads to the same key, and that is how the ledger recognises
    // the second tap as a repeat.
    w.Saved().RewardQueue.push_front(again);
    Queue().SetActiveQueue("Inventory");
    button.Button->onClick.Invoke();
    ASSERT_TRUE(RunPopups());
    EXPECT_EQ(Ledger().Rows.size(), 1u) << "not opened twice";
    EXPECT_EQ(w.Wallet().GoldBalance(), coins + 25);
    EXPECT_EQ(Queued(Pebblefen::Data::TileType::RandomRewardBox), 0);
}

TEST_F(Flights, TheTopBarDrawsAboveThePopupWhileItemsLand) {
    auto* topBar = w.app.runtime.Scenes().FindByPath("Canvas/MainCanvas/TopBar")->GetComponent<Engine::Canvas>();
    auto* boardButton =
        w.app.runtime.Scenes().FindByPath("Canvas/MainCanvas/BottomBar/BoardButton")->GetComponent<Engine::Canvas>();
    std::vector<std::string> layers;
    // Notes the state of both canvases each time the visibility signal fires: the top bar's layer,
    // then "+" if the board button overrides its sorting and "-" if not. Comparing the full list
    // also proves that there is exactly one raise and one return for the grant.
    auto sub = w.global.Bus().Subscribe<CurrencyVisibilitySignal>([&](const CurrencyVisibilitySignal&) {
        layers.push_back(topBar->sortingLayerName + (boardButton->overrideSorting ? "+" : "-"));
    });
    RewardSet set;
    set.Rewards = {};
    Pebblefen::Data::RewardData gems;
    gems.Type = Pebblefen::Data::RewardType::Currency;
    gems.Currency = Pebblefen::Data::CurrencyType::Gems;
    gems.Value = "2";
    set.Rewards = {gems};
    set.Reason = "Test";
    w.userInterface->Resolve<RewardLedger>()->Grant(set);
    ASSERT_TRUE(RunPopups());
    EXPECT_EQ(layers, (std::vector<std::string>{"Popups+", "UI-"}))
        << "the bars are raised while items land (the board button with them), back afterwards";
    EXPECT_EQ(topBar->sortingLayerName, "UI");
}

TEST_F(Flights, ACurrencySentToTheBoardEffectsIsGrantedOnlyWhenItArrives) {
    auto particles = w.userInterface->Resolve<SpawnTileParticleCommand>();
    Pebblefen::Data::RewardData gems;
    gems.Type = Pebblefen::Data::RewardType::Currency;
    gems.Currency = Pebblefen::Data::CurrencyType::Gems;
    gems.Value = "3";
    const int before = w.Wallet().GemBalance();
    // The flight is followed on the test clock: nothing is granted after 0.5 s, and the 3 gems are
    // there by 1.2 s. The two waits therefore have to stay on either side of the landing time.
    w.global.Bus().Fire(RewardSignalHandler::GrantSpriteRewardSignal{{270, 600}, gems, "Sticker"});
    w.Seconds(0.5);
    EXPECT_EQ(w.Wallet().GemBalance(), before) << "on its way";
    const Engine::Vec2 gemIcon = Hud().GetTopBarPosition(Pebblefen::Data::CurrencyType::Gems);
    bool atIcon = false;
    // Here the flag is overwritten, not accumulated, so the last currency signal decides.
    // Subscribing only now loses nothing, since the balance has just been shown to be unchanged.
    auto sub = w.global.Bus().Subscribe<CurrencyTracker::CurrencySignal>([&] { atIcon = BurstNear(gemIcon); });
    w.Seconds(0.7);
    EXPECT_EQ(w.Wallet().GemBalance(), before + 3);
    EXPECT_TRUE(atIcon);
}

TEST_F(Flights, TheLevelUpALevelViewAsksForPaysTheLevelsRewardsOnceAndTheBadgeFollows) {
    // 12 points against the 10 needed leave 2 over after the level-up, and the next level asks for
    // 20, hence "2/20" below. The saved XpLevel counts from 0 while the badge shows one more: 1 in
    // the record reads as "2".
    w.game->Resolve<ExperienceTracker>()->AddExperience(12);
    EXPECT_EQ(Badge().XpText->text, "12/10");
    EXPECT_TRUE(Badge().XpText->Owner()->ActiveSelf()) << "the panel keeps its points: the profile levels up";
    const int gems = w.Wallet().GemBalance();
    const LevelUpRewards::LevelUpRequestSignal press{{{270, 500}}};
    w.global.Bus().Fire(press);
    w.global.Bus().Fire(press);  // a second tap while it runs
    w.Seconds(2);
    EXPECT_EQ(w.Wallet().GemBalance(), gems + 5);
    EXPECT_EQ(w.Player().XpLevel, 1);
    EXPECT_EQ(w.Player().XpPoints, 2);
    EXPECT_EQ(Badge().LevelText->text, "2");
    EXPECT_EQ(Badge().XpText->text, "2/20");
    // The first level's rewards asked for again (another view, a replay): nothing more.
    w.game->Resolve<LevelUpRewards>()->GrantReward(0, 0, {270, 100});
    // The first grant arrived within the same two seconds, so an unchanged balance here means that
    // nothing was granted, not that gems are still on their way.
    w.Seconds(2);
    EXPECT_EQ(w.Wallet().GemBalance(), gems + 5);
    int levelRows = 0;
    // The complete key list must equal the single key "xplevel:0", which stands for the step out
    // of level 0. One such row proves that neither the second tap nor the repeated GrantReward
    // opened another.
    for (const auto& row : Ledger().Rows) levelRows += row.ClaimKeys == std::vector<std::string>{"xplevel:0"};
    EXPECT_EQ(levelRows, 1);
}

}  // namespace

namespace {

using namespace BoardTest;

// Sets up the same world as Flights, for tests that drive the board's effects directly and read
// the running count of streams.
class Streams : public testing::Test {
protected:
    Streams() : w(nullptr, true, true) {}
    void SetUp() override {
        w.BoardWith({{-5, 5, "ProducerCoffee", 0}});
        Pebblefen::Framework::Core::InstallSubsystem(Pebblefen::Hud::kSubsystem,
                                                     Pebblefen::Framework::Core::InstallLevel::Global, w.global);
        w.installUserInterface = &Pebblefen::Hud::InstallUserInterface;
        w.installGame = &Pebblefen::Hud::InstallGame;
        w.Start();
    }
    Pebblefen::Board::MergeGridVfx& Vfx() { return *w.game->Resolve<Pebblefen::Board::MergeGridVfx>(); }
    BoardWorld w;
};

TEST_F(Streams, ABigCurrencyBurstStreamsItsCurrencyAcrossTheBoardAfterwardsASmallOneDoesNot) {
    Pebblefen::Data::ConsumeData small;
    small.Type = Pebblefen::Data::ConsumeData::ConsumeType::Gold;
    small.Amount = 1;
    Vfx().PlayCurrencyEffect(small, {270, 600}, {});
    w.Seconds(2);
    EXPECT_EQ(Vfx().StreamsPlayed(), 0);
    // The copy differs from the small burst in its amount alone, so the amount is what decides: 1
    // plays no streams, 100 plays StreamRows of them.
    Pebblefen::Data::ConsumeData big = small;
    big.Amount = 100;
    Vfx().PlayCurrencyEffect(big, {270, 600}, {});
    // Stops short of the 0.6 s delay to show that the streams wait for the burst. The next 1.5 s
    // bring the total to 2 s, by when every row has been counted.
    w.Seconds(0.5);
    EXPECT_EQ(Vfx().StreamsPlayed(), 0) << "the streams follow 0.6 s after the burst";
    w.Seconds(1.5);
    EXPECT_EQ(Vfx().StreamsPlayed(), Pebblefen::Board::MergeGridVfx::StreamRows);
}

TEST_F(Streams, OnlyGoldEnergyAndCurrencyRewardsStream) {
    using Type = Pebblefen::Data::RewardType;
    const struct {
        Type type;
        bool streams;
    } cases[] = {
        {Type::Gold, true}, {Type::Energy, true}, {Type::Currency, true}, {Type::Xp, false}, {Type::Tile, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Pebblefen::Data::ToString(c.type));
        Pebblefen::Data::RewardData reward;
        // Only the type changes from case to case. Currency and value stay the same, so a
        // different result can come from nothing else.
        reward.Type = c.type;
        reward.Currency = Pebblefen::Data::CurrencyType::Gems;
        reward.Value = "Coffee";
        // StreamsPlayed is a running total that earlier cases have already raised, so each case
        // measures the difference from its own start.
        const int before = Vfx().StreamsPlayed();
        // The streams are started directly on the scheduler instead of through PlayCurrencyEffect,
        // which keeps the burst's size out of this test.
        w.app.runtime.Scheduler().Start(Vfx().PlayParticleStreams(reward, 0), {}, "test streams");
        w.Seconds(1.5);
        EXPECT_EQ(Vfx().StreamsPlayed() - before, c.streams ? Pebblefen::Board::MergeGridVfx::StreamRows : 0);
    }
}

}  // namespace
