// The sticker book: the unclaimed test, claims paying gems once through the ledger, a chain whose
// level count changed since its first claim, the badge signal, and the book's own choices (the
// starting category, the tab strip's position, a sticker's look).
#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "collections/StickerBook.h"
#include "collections/StickerBookStatus.h"
#include "collections/StickerBookView.h"
#include "data/GameData.h"
#include "data/StickerBookData.h"
#include "data/records/StickerBookState.h"
#include "data/records/TaskState.h"
#include "framework/core/Haptics.h"
#include "framework/core/IHapticDevice.h"
#include "platform/engine/GameObject.h"
#include "rewards/RewardsWorld.h"
#include "support/LogCapture.h"
#include "support/RecordStub.h"
#include "support/SettingsStub.h"
#include "ui/SignalView.h"

namespace CollectionsTest {
namespace {

using Pebblefen::Collections::StickerBook;
using Pebblefen::Collections::StickerBookStatus;
using Pebblefen::Collections::StickerBookView;
using Pebblefen::Collections::StickerItem;
using Pebblefen::Collections::StickerItemView;
using Pebblefen::Data::TileType;

// The real StickerBook over records held in memory and the rewards world's ledger and wallet. A
// test fills Reached(), Claimed(), settings or data first and then calls Book() or Claim(), which
// build the book on first use, so whatever Initialize must find has to be set before that. Later
// changes to the records reach the book through the same objects, but the badge needs a signal or
// a claim to follow them.
struct StickerWorld {
    StickerWorld() {
        auto& bus = *rewards.bus;
        bus.DeclareSignal<StickerBook::ShowStickerBookSignal>();
        bus.DeclareSignal<StickerBook::ClaimStickerSignal>();
        bus.DeclareSignal<StickerBook::UnclaimedStickersSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Board::MaxTileUpdatedSignal>();
        bus.DeclareSignal<Pebblefen::Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        // Subscribed before the book exists, so a badge that Initialize sends is caught as the
        // first entry of badges.
        subs.push_back(bus.Subscribe<StickerBook::UnclaimedStickersSignal>(
            [this](const StickerBook::UnclaimedStickersSignal& s) { badges.push_back(s.IsUnclaimed); }));
        // The third field is the highest level, counted from 0: Wood's 3 gives four stickers,
        // Gold's 1 gives two, Chest's 0 gives one.
        gameData->MergeTileSetsMetadata = {{TileType::Wood, "Wood_Name", 3, true},
                                           {TileType::Gold, "Gold_Name", 1, false},
                                           {TileType::Chest, "Chest_Name", 0, false}};
        // Chest shares the Wood category, so a reached Chest makes that category claimable without
        // a Wood tile.
        data->Categories = {{"Wood", TileType::Wood, 1, {TileType::Wood, TileType::Chest}},
                            {"Coins", TileType::Gold, 0, {TileType::Gold}}};
    }

    StickerBook& Book() {
        if (!book) {
            rewards.Wallet();
            auto services = std::make_shared<Pebblefen::Rewards::RewardGranterServices>(rewards.bus, rewards.particles);
            auto currencies = std::make_shared<Pebblefen::Rewards::CurrencyRewardGranter>(services, rewards.wallet,
                                                                                          rewards.currencyData);
            // The ledger stays owned by the rewards world. The empty deleter lets the book hold a
            // shared pointer to it without deleting it, which works as long as the world outlives
            // the book; the member order below sees to that.
            book = std::make_shared<StickerBook>(
                rewards.bus, data, stickers, rewards.record, gameData, status, settings,
                std::shared_ptr<Pebblefen::Rewards::RewardLedger>(&rewards.Ledger(), [](auto*) {}), rewards.landing,
                Di::All<Pebblefen::Rewards::RewardGranter>({currencies}));
            book->Initialize();
            // Taken after Initialize, so Gems() counts what claims pay and not what was there
            // before.
            startGems = Stored();
        }
        return *book;
    }
    StickerBook::ClaimResult Claim(TileType type, int level, int* callbacks = nullptr) {
        return Book().ClaimSticker({type, level, [callbacks] {
                                        if (callbacks) ++*callbacks;
                                    }});
    }
    double Stored() const {
        auto it = rewards.record->record.Currencies.find(Pebblefen::Data::CurrencyType::Gems);
        return it == rewards.record->record.Currencies.end() ? 0 : it->second;
    }
    // Gems gained since the book started.
    double Gems() const { return Stored() - startGems; }
    std::map<TileType, int>& Reached() { return rewards.record->record.MaxTileTypeLevel; }
    std::map<TileType, std::vector<bool>>& Claimed() { return stickers->record.ClaimedStickers; }

    // Members are built in this order and destroyed in reverse. status takes settings and tasks,
    // so it stands after both, and subs comes last so that the subscription goes before badges,
    // which its handler writes, and before the bus in rewards.
    RewardsTest::RewardsWorld rewards;
    std::shared_ptr<TestSupport::SettingsStub> settings =
        std::make_shared<TestSupport::SettingsStub>(std::map<std::string, Pebblefen::Core::SettingValue>{
            {"StickerBookGemRewardAmount", 3}, {"StickerBookTaskTrigger", std::string()}});
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Data::TaskState>>();
    std::shared_ptr<StickerBookStatus> status = std::make_shared<StickerBookStatus>(settings, tasks);
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Data::StickerBookState>> stickers =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Data::StickerBookState>>();
    std::shared_ptr<Pebblefen::Data::GameData> gameData = std::make_shared<Pebblefen::Data::GameData>();
    std::shared_ptr<Pebblefen::Data::StickerBookData> data = std::make_shared<Pebblefen::Data::StickerBookData>();
    std::shared_ptr<StickerBook> book;
    double startGems = 0;
    std::vector<bool> badges;
    std::vector<Di::Subscription> subs;
};

TEST(StickerBook, TheUnclaimedTestLooksAtReachedLevelsOnly) {
    struct Case {
        const char* name;
        std::map<TileType, int> reached;
        std::map<TileType, std::vector<bool>> claimed;
        bool unclaimed;
    };
    // Reached levels are inclusive: a reach of 2 covers levels 0, 1 and 2, so {true, false, true,
    // false} is unclaimed through level 1, while the clear flag of level 3 is ignored. A reach of
    // 3 with two stored flags leaves levels 2 and 3 without one, and a missing flag is read as
    // clear. Chest is in the list but not reached in these rows, so it adds nothing.
    const Case cases[] = {
        {"nothing reached", {}, {}, false},
        {"a reached chain never claimed", {{TileType::Wood, 0}}, {}, true},
        {"every reached level claimed", {{TileType::Wood, 1}}, {{TileType::Wood, {true, true, false, false}}}, false},
        {"one reached level clear", {{TileType::Wood, 2}}, {{TileType::Wood, {true, false, true, false}}}, true},
        {"a level past the stored flags counts as clear",
         {{TileType::Wood, 3}},
         {{TileType::Wood, {true, true}}},
         true},
        {"a chain outside the list doesn't count", {{TileType::Gold, 1}}, {}, false},
        {"levels above the reached one don't count", {{TileType::Wood, 0}}, {{TileType::Wood, {true}}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StickerBook::HasUnclaimedStickers({TileType::Wood, TileType::Chest}, c.reached, c.claimed),
                  c.unclaimed)
            << c.name;
}

TEST(StickerBook, AClaimPaysItsGemsOnceUnderItsKeyWithTheFlagSaved) {
    StickerWorld w;
    w.Reached()[TileType::Wood] = 3;  // levels 0 to 3 claimable at once
    int callbacks = 0;
    EXPECT_EQ(w.Claim(TileType::Wood, 2, &callbacks), StickerBook::ClaimResult::Claimed);
    EXPECT_EQ(w.Gems(), 3);
    // The first claim of a chain creates its full flag list, four entries for Wood's levels 0 to
    // 3, with the others clear.
    EXPECT_EQ(w.Claimed()[TileType::Wood], (std::vector<bool>{false, false, true, false}));
    // The flags must reach the saved copy within the claim itself; otherwise a restart would show
    // the sticker as open although its gems were paid.
    EXPECT_EQ(w.stickers->saved.ClaimedStickers, w.Claimed());
    EXPECT_TRUE(w.rewards.Ledger().HasClaim("sticker:Wood:2"));
    EXPECT_EQ(callbacks, 1);
    // The same sticker again: nothing paid, no callback, nothing saved.
    const int saves = w.stickers->forced;
    EXPECT_EQ(w.Claim(TileType::Wood, 2, &callbacks), StickerBook::ClaimResult::AlreadyClaimed);
    EXPECT_EQ(w.Gems(), 3);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(w.stickers->forced, saves);
    // Another sticker pays its own.
    EXPECT_EQ(w.Claim(TileType::Wood, 0), StickerBook::ClaimResult::Claimed);
    EXPECT_EQ(w.Gems(), 6);
}

TEST(StickerBook, AClaimWhoseKeyWasPaidAlreadyOnlySetsTheFlag) {
    StickerWorld w;
    w.Reached()[TileType::Gold] = 1;
    w.Book();
    // The gems of Gold 1 were granted and the row delivered, but the flag never reached the file.
    Pebblefen::Rewards::RewardSet set;
    set.Rewards = {RewardsTest::RewardsWorld::Coins(3)};
    // The key must be letter for letter the one ClaimSticker builds for Gold level 1; under
    // another key the claim would pay its 3 gems.
    auto row = w.rewards.Ledger().OpenClaim(set, {"sticker:Gold:1"});
    ASSERT_TRUE(row);
    w.rewards.Ledger().TryClaimLanding(*row, 0);
    w.rewards.Ledger().MarkDelivered(*row);
    // The result is Claimed and not AlreadyClaimed, since the answer goes by the sticker's flag,
    // which was clear, and not by the ledger.
    EXPECT_EQ(w.Claim(TileType::Gold, 1), StickerBook::ClaimResult::Claimed);
    EXPECT_EQ(w.Gems(), 0);
    EXPECT_EQ(w.Claimed()[TileType::Gold], (std::vector<bool>{false, true}));
}

TEST(StickerBook, AChainWhoseLevelCountChangedKeepsItsFlags) {
    struct Case {
        const char* name;
        std::vector<bool> stored;  // Wood has 4 levels now
        int level;
        StickerBook::ClaimResult result;
        std::vector<bool> after;
    };
    using R = StickerBook::ClaimResult;
    // A level is accepted below the larger of the chain's level count and the stored list's
    // length. Wood has four levels: with two flags stored, level 3 grows the list to four; with
    // six stored, level 5 is past the chain but inside the list; with two stored, level 4 is past
    // both, since 4 is not below 4. A refusal leaves the list as it was.
    const Case cases[] = {
        {"a shorter list grows with clear flags", {true, true}, 3, R::Claimed, {true, true, false, true}},
        {"a level inside a longer list",
         {true, false, false, false, false, false},
         5,
         R::Claimed,
         {true, false, false, false, false, true}},
        {"past both ends", {true, false}, 4, R::Refused, {true, false}},
        {"below zero", {true, false}, -1, R::Refused, {true, false}},
    };
    for (const auto& c : cases) {
        StickerWorld w;
        w.Reached()[TileType::Wood] = 5;
        w.Claimed()[TileType::Wood] = c.stored;
        TestSupport::LogCapture log;
        EXPECT_EQ(w.Claim(TileType::Wood, c.level), c.result) << c.name;
        EXPECT_EQ(w.Claimed()[TileType::Wood], c.after) << c.name;
        EXPECT_EQ(w.Gems(), c.result == R::Claimed ? 3 : 0) << c.name;
    }
}

TEST(StickerBook, TheBadgeFollowsReachedLevelsAndClaimsWhileTheBookIsUnlocked) {
    StickerWorld w;
    // Set before Book(), so that Initialize already finds the book locked; badges must still be
    // empty after the first signal.
    w.settings->values["StickerBookTaskTrigger"] = std::string("Task-7");
    w.Book();
    w.Reached()[TileType::Gold] = 0;
    w.rewards.bus->Fire(Pebblefen::Board::MaxTileUpdatedSignal{});
    EXPECT_TRUE(w.badges.empty()) << "locked: nothing is sent";
    w.tasks->record.CompletedTasksHash.insert("Task-7");
    w.rewards.bus->Fire(Pebblefen::Board::MaxTileUpdatedSignal{});
    EXPECT_EQ(w.badges, (std::vector<bool>{true}));
    // Level 0 is the sole reached Gold sticker, so claiming it clears the last open one, and the
    // claim itself sends the new false.
    w.Claim(TileType::Gold, 0);
    EXPECT_EQ(w.badges, (std::vector<bool>{true, false}));
    EXPECT_FALSE(w.Book().HasUnclaimedStickers());
}

TEST(StickerBook, AChainWithoutMetadataKeepsTheBadgeOn) {
    StickerWorld w;
    w.data->Categories[1].TileTypes.push_back(TileType::Potion);  // no metadata
    w.Reached()[TileType::Potion] = 0;
    w.Book();
    EXPECT_EQ(w.badges, (std::vector<bool>{true}));
    TestSupport::LogCapture log;
    EXPECT_EQ(w.Claim(TileType::Potion, 0), StickerBook::ClaimResult::Refused);
    // The refused claim leaves no flag behind, so the unclaimed test, which is not stopped by the
    // lack of metadata, still finds level 0 open.
    EXPECT_TRUE(w.Book().HasUnclaimedStickers());
}

TEST(StickerBookView, StartsOnTheFirstCategoryWithSomethingToClaim) {
    struct Case {
        const char* name;
        std::map<TileType, int> reached;
        std::map<TileType, std::vector<bool>> claimed;
        std::string start;
    };
    // In the third row Gold and Chest are both claimable, and Chest belongs to Wood, which stands
    // first in the data. In the last row Gold's set flag covers its one reached level, so nothing
    // is left to claim and the first category is the fallback.
    const Case cases[] = {
        {"nothing reached: the first", {}, {}, "Wood"},
        {"only the second has a claimable sticker", {{TileType::Gold, 0}}, {}, "Coins"},
        {"both: the first in data order", {{TileType::Gold, 0}, {TileType::Chest, 0}}, {}, "Wood"},
        {"all claimed: the first", {{TileType::Gold, 0}}, {{TileType::Gold, {true, false}}}, "Wood"},
    };
    for (const auto& c : cases) {
        StickerWorld w;
        w.Reached() = c.reached;
        w.Claimed() = c.claimed;
        const auto* start = StickerBookView::StartingCategory(w.Book().ViewData());
        ASSERT_TRUE(start) << c.name;
        EXPECT_EQ(start->Name, c.start) << c.name;
    }
    StickerWorld empty;
    // Without categories there is no first one to fall back on, so callers have to expect a null
    // pointer.
    empty.data->Categories.clear();
    EXPECT_EQ(StickerBookView::StartingCategory(empty.Book().ViewData()), nullptr);
}

TEST(StickerBookView, TheTabStripStartsAtTheFarEndPastTheMiddle) {
    // The expected positions are the two ends, 0 and 1. With five tabs the middle is index 2,
    // which still gives 0; index 3 is the first to give 1.
    const float expected[] = {0, 0, 0, 1, 1};  // five tabs
    for (int i = 0; i < 5; ++i) EXPECT_EQ(StickerBookView::CategoryScrollPosition(i, 5), expected[i]) << i;
    EXPECT_EQ(StickerBookView::CategoryScrollPosition(-1, 5), 0) << "no tab";
}

TEST(StickerBookView, AStickerShowsItsState) {
    struct Case {
        const char* name;
        bool loading, discovered, claimed;
        StickerItemView::Look look;
    };
    // Compared with an undiscovered sticker, a claimable one differs in the fourth flag alone.
    // Claimed turns the first off and the second and third on. Loading turns the first off and the
    // third on, but leaves the fourth as a claimable sticker has it.
    const Case cases[] = {
        {"undiscovered", false, false, false, {true, false, false, false}},
        {"claimable", false, true, false, {true, false, false, true}},
        {"claimed", false, true, true, {false, true, true, false}},
        {"loading and claimable", true, true, false, {false, false, true, true}},
    };
    for (const auto& c : cases) {
        StickerItem s;
        s.IsLoading = c.loading;
        s.IsDiscovered = c.discovered;
        s.IsClaimed = c.claimed;
        EXPECT_EQ(StickerItemView::LookOf(s), c.look) << c.name;
    }
}

TEST(StickerBookView, AClaimGivesAHeavyClickOnlyWithVibrationOn) {
    struct Device final : Pebblefen::Framework::Core::IHapticDevice {
        void Initialize() override {}
        void Play(Pebblefen::Framework::Core::HapticEffect e) override { played.push_back(e); }
        std::vector<Pebblefen::Framework::Core::HapticEffect> played;
    };
    for (bool enabled : {false, true}) {
        auto device = std::make_shared<Device>();
        auto haptics = std::make_shared<Pebblefen::Framework::Core::Haptics>(
            Di::Optional<Pebblefen::Framework::Core::IHapticDevice>(device));
        haptics->IsEnabled = enabled;
        auto object = Engine::GameObject::Create("StickerBookView");
        auto& view = object->AddComponent<StickerBookView>();
        // Only the haptics are supplied; PlayClaimEffects has to cope with the rest being empty or
        // null.
        view.Construct({}, {}, {}, nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}, {},
                       Di::Optional<Pebblefen::Framework::Core::Haptics>(haptics));
        view.PlayClaimEffects({100, 200});  // no burst or sound bound: only the vibration
        const std::vector<Pebblefen::Framework::Core::HapticEffect> expected =
            enabled ? std::vector{Pebblefen::Framework::Core::HapticEffect::HeavyClick}
                    : std::vector<Pebblefen::Framework::Core::HapticEffect>{};
        // The whole list is compared, so with vibration off a weaker effect sent instead would
        // fail too, and with it on so would a second click.
        EXPECT_EQ(device->played, expected) << enabled;
    }
}

}  // namespace
}  // namespace CollectionsTest
