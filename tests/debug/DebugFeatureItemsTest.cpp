// The debug items over the features past the board, each on a small fixture: the collection
// items (the sets' sub-menu with its counts, the missing shards granted through the ledger,
// rarest first, a shard held 0 times counting as owned), the cosmetic items (unlock all, one,
// restamp; an owned id keeps its time), the pasted sign-in link (decoded up to three times, the
// clipboard never logged), and the catalogue's shrine reset and friend pool.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DebugTestSupport.h"
#include "accounts/IDynamicLinkProvider.h"
#include "accounts/INotificationManager.h"
#include "board/MergeArea.h"
#include "data/CollectionData.h"
#include "data/records/CollectionState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "debug/DebugItemCatalog.h"
#include "debug/DebugSettings.h"
#include "debug/items/BaseDebugCollection.h"
#include "debug/items/BaseDebugCosmetic.h"
#include "debug/items/DebugPasteEmailLink.h"
#include "debug/items/DebugSpawnProducer.h"
#include "debug/menu/BaseDebugMenuItem.h"
#include "debug/menu/DebugMenuCatalog.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Clipboard.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/IRewardBoard.h"
#include "rewards/RewardSet.h"
#include "rewards/RewardsTestDoubles.h"
#include "social/AvatarFixture.h"
#include "social/SocialFeed.h"
#include "ui/SignalView.h"

namespace {

namespace D = Pebblefen::Debug;
namespace PD = Pebblefen::Data;
using Pebblefen::Rewards::RewardSet;

// A save manager whose record the tests fill and read directly, and whose forced count tells how
// often an item made it save.
template <class T>
using Record = RewardsTest::CountingSaveManager<T>;

// ---- Collections ----

class OneCollection final : public Pebblefen::Rewards::ICollectionResolver {
public:
    // Hands out a pointer to its own member, so the result is valid only as long as this object
    // lives; with present false it stands for a game without a collection.
    const PD::CollectionData* Current() override { return present ? &collection : nullptr; }
    PD::CollectionData collection;
    bool present = true;
};

// Builds a set with one shard for each rarity, in order. A shard's id is the cached name and its
// position, so Set("Harbour", {1, 3, 2}) has Harbour_0, Harbour_1 and Harbour_2, with rarity 3 on
// Harbour_1. The title is what the sub-menu shows.
std::shared_ptr<const PD::CollectionSetData> Set(std::string name, std::vector<int> rarities) {
    auto set = std::make_shared<PD::CollectionSetData>();
    set->CachedName = name;
    set->Title = name + " Set";
    for (int r : rarities) set->Shards.push_back(PD::CollectionShardData{.Rarity = r});
    return set;
}

// Two sets and a partly filled record: of Harbour only Harbour_1 is missing, of Meadow both shards
// are. Grants are caught in a list and never reach a real ledger.
struct CollectionFixture {
    CollectionFixture() {
        collections->collection.ShardType = PD::TileType::PackCrystalBall;
        collections->collection.CollectionSets = {Set("Harbour", {1, 3, 2}), Set("Meadow", {2, 1})};
        // Harbour_2 is present with a count of 0 on purpose: ownership goes by the key being
        // there, not by the count.
        record->record.CollectedShards = {{"Harbour_0", 2}, {"Harbour_2", 0}};
    }
    // The grant function holds a pointer to this fixture, so the fixture must outlive each item
    // made from it. It reports success each time.
    D::DebugCollectionServices Services() {
        return {collections, record, [this](const RewardSet& set) {
                    grants.push_back(set);
                    return true;
                }};
    }
    // The services go last, after the arguments of the item's own, because the collection items'
    // constructors take them in that order. The view is injected here, so an item from Make can be
    // invoked at once.
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        auto item = std::make_shared<T>(std::forward<Args>(args)..., Services());
        item->Inject(nullptr, view);
        return item;
    }
    // "Harbour_1:3" per reward.
    static std::vector<std::string> Shards(const RewardSet& set) {
        // The reward's Level carries the shard's rarity, which is why Harbour_1 reads as
        // "Harbour_1:3".
        std::vector<std::string> out;
        for (const auto& r : set.Rewards) out.push_back(r.Value + ":" + std::to_string(r.Level));
        return out;
    }
    std::shared_ptr<OneCollection> collections = std::make_shared<OneCollection>();
    std::shared_ptr<Record<PD::CollectionState>> record = std::make_shared<Record<PD::CollectionState>>();
    std::shared_ptr<DebugTest::FakeMenuView> view = std::make_shared<DebugTest::FakeMenuView>();
    std::shared_ptr<PD::GameData> gameData = std::make_shared<PD::GameData>();
    std::shared_ptr<D::DebugMenuCatalog> catalog = std::make_shared<D::DebugMenuCatalog>();
    std::vector<RewardSet> grants;
};

// The counts follow from the fixture: Harbour has 3 shards and 2 keys in the record, so +1; Meadow
// has 2 shards and no key, so +2.
TEST(CompleteCollectionSet, ListsEverySetWithItsMissingCountAndGrantsOnlyTheMissingShards) {
    CollectionFixture f;
    auto item = f.Make<D::DebugCompleteCollectionSet>(f.gameData, f.catalog);
    item->Invoke();
    EXPECT_EQ(f.view->Labels(), (std::vector<std::string>{"Back", "Harbour Set\n(+1)", "Meadow Set\n(+2)"}))
        << "a shard held 0 times is owned";
    f.view->Tap("Harbour Set\n(+1)");
    // Asserted, not expected, since the next line takes the first grant and would read past an
    // empty list.
    ASSERT_EQ(f.grants.size(), 1u);
    const RewardSet& set = f.grants[0];
    EXPECT_EQ(CollectionFixture::Shards(set), std::vector<std::string>{"Harbour_1:3"});
    EXPECT_EQ(set.Rewards[0].Type, PD::RewardType::CollectionShard);
    // The indexes point into the reward list, so the single shard granted is marked as new by
    // index 0.
    EXPECT_EQ(set.NewIndexes, std::vector<int>{0});
    EXPECT_EQ(set.Reason, "DebugCompleteSet");
    EXPECT_EQ(set.Title, "Set Complete!");
    EXPECT_EQ(set.ContainerTileType, PD::TileType::PackCrystalBall);
    EXPECT_EQ(f.view->closes, 1);
}

TEST(CompleteCollectionSet, ADoneSetClosesAndGrantsNothingAndNoCollectionOnlyCloses) {
    CollectionFixture f;
    // Harbour_1 was the only shard missing, so the whole Harbour set is now owned. It stays in the
    // list, marked as done.
    f.record->record.CollectedShards["Harbour_1"] = 1;
    auto item = f.Make<D::DebugCompleteCollectionSet>(f.gameData, f.catalog);
    item->Invoke();
    EXPECT_EQ(f.view->Labels()[1], "Harbour Set\n(done)");
    f.view->Tap("Harbour Set\n(done)");
    EXPECT_TRUE(f.grants.empty());
    EXPECT_EQ(f.view->closes, 1);

    f.collections->present = false;
    // The labels of the first opening must go, or the check for an empty sub-menu would see them.
    // The count of closes is kept, which is why it reaches 2 below.
    f.view->Clear();
    item->Invoke();
    EXPECT_TRUE(f.view->Labels().empty()) << "no sub-menu without a collection";
    EXPECT_EQ(f.view->closes, 2);
}

TEST(CompleteCollectionSet, BackRebuildsTheMainList) {
    CollectionFixture f;
    auto item = f.Make<D::DebugCompleteCollectionSet>(f.gameData, f.catalog);
    // The main list is built from the catalog, so the item has to be in it for "Back" to show its
    // name.
    f.catalog->Add(item);
    item->Invoke();
    f.view->Tap("Back");
    EXPECT_EQ(f.view->Names(), std::vector<std::string>{"Complete Collection Set"});
}

// Shards of both sets are sorted together by falling rarity, and equal rarities keep the order of
// the sets. With nothing owned that gives Harbour_1 (3), Harbour_2 and Meadow_0 (2), then
// Harbour_0 and Meadow_1 (1).
TEST(RewardMissingShards, GrantsEveryMissingShardRarestFirstEachShownAsNew) {
    const struct {
        const char* what;
        std::map<std::string, int> owned;
        bool present;
        std::vector<std::string> granted;  // empty: no grant
        int closes;
    } cases[] = {
        {"some owned", {{"Harbour_0", 2}, {"Harbour_2", 0}}, true, {"Harbour_1:3", "Meadow_0:2", "Meadow_1:1"}, 1},
        {"none owned", {}, true, {"Harbour_1:3", "Harbour_2:2", "Meadow_0:2", "Harbour_0:1", "Meadow_1:1"}, 1},
        {"all owned",
         {{"Harbour_0", 1}, {"Harbour_1", 1}, {"Harbour_2", 1}, {"Meadow_0", 1}, {"Meadow_1", 1}},
         true,
         {},
         1},
        {"no collection", {}, false, {}, 0},
    };
    for (const auto& c : cases) {
        // A new fixture for each row, so grants and closes start from zero.
        CollectionFixture f;
        f.record->record.CollectedShards = c.owned;
        f.collections->present = c.present;
        f.Make<D::DebugRewardMissingCollectionShards>()->Invoke();
        EXPECT_EQ(f.view->closes, c.closes) << c.what;
        // With nothing to give, no grant may be made at all, not even an empty one; the menu still
        // closes.
        if (c.granted.empty()) {
            EXPECT_TRUE(f.grants.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(f.grants.size(), 1u) << c.what;
        EXPECT_EQ(CollectionFixture::Shards(f.grants[0]), c.granted) << c.what;
        EXPECT_EQ(f.grants[0].NewIndexes.size(), c.granted.size()) << c.what;
        // Together with the size this checks that the indexes run to the end of the list: three
        // shards give three indexes, the last of them 2.
        EXPECT_EQ(f.grants[0].NewIndexes.back(), static_cast<int>(c.granted.size()) - 1) << c.what;
        EXPECT_EQ(f.grants[0].Reason, "DebugAllShards") << c.what;
        EXPECT_EQ(f.grants[0].Title, "All Fragments Found!") << c.what;
    }
}

// ---- Cosmetics ----

struct CosmeticFixture {
    // Of the three known ids only hat_1 is owned, since Earlier. hat_red is a palette variant of
    // hat_1 in the category Hat, and hair_2 is a plain id with no variant.
    CosmeticFixture() {
        definitions->avatar.Entitlements = {"hat_1", "hair_2", "hat_red"};
        definitions->avatar.PaletteVariants.Insert("hat_red",
                                                   PD::PaletteVariantDefinition{.Target = "hat_1", .Category = "Hat"});
        cosmetics->PaletteVariantImages = {{.Category = "Hair", .BaseSprite = "Atlas/Avatar:hair_base"},
                                           {.Category = "Hat", .BaseSprite = "Atlas/Avatar:hat_base"}};
        player->record.UnlockedCustomizations = {{"hat_1", Earlier}};
        // A fixed time far from Earlier, so a fresh stamp can't be mistaken for one that was kept.
        clock->SetUtc(std::chrono::sys_days{std::chrono::year{2026} / 12 / 30});
    }
    // The last two services are left null, so IconOf has no part picture to offer.
    D::DebugCosmeticServices Services() { return {player, definitions, cosmetics, clock, nullptr, nullptr}; }
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        auto item = std::make_shared<T>(std::forward<Args>(args)..., Services());
        item->Inject(nullptr, view);
        return item;
    }
    // Cut to the milliseconds of SaveTime, so that a stamp made by an item can be compared for
    // equality.
    Pebblefen::Framework::Data::SaveTime Now() const {
        return std::chrono::time_point_cast<std::chrono::milliseconds>(clock->UtcNow());
    }
    // Static, so other tests can use the same old time without building this fixture.
    static constexpr Pebblefen::Framework::Data::SaveTime Earlier{std::chrono::milliseconds(1'000'000)};

    std::shared_ptr<AvatarTest::Definitions> definitions = std::make_shared<AvatarTest::Definitions>();
    std::shared_ptr<PD::CosmeticsData> cosmetics = std::make_shared<PD::CosmeticsData>();
    std::shared_ptr<Record<PD::PlayerState>> player = std::make_shared<Record<PD::PlayerState>>();
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<DebugTest::FakeMenuView> view = std::make_shared<DebugTest::FakeMenuView>();
};

// The rows state the whole map of unlocks after the action, so an id that was unlocked by mistake
// fails as well as one that is missing.
TEST(CosmeticItems, EachUnlocksOrStampsWhatItsLabelSaysAndSaves) {
    using Unlocks = std::map<std::string, Pebblefen::Framework::Data::SaveTime>;
    // Only used to read the time: each fixture sets its clock to the same moment, so this value
    // also holds for the fixtures made in the loop.
    CosmeticFixture probe;
    const auto now = probe.Now();
    const auto earlier = CosmeticFixture::Earlier;
    const struct {
        const char* label;
        std::string tap;  // a sub-menu button, or none
        Unlocks after;
        // Granting all leaves the menu open, so it expects 0 closes; granting one id or restamping
        // closes it once.
        int closes;
    } cases[] = {
        {"Grant All Cosmetics", "", {{"hat_1", earlier}, {"hair_2", now}, {"hat_red", now}}, 0},
        {"Grant Cosmetic", "hair_2", {{"hat_1", earlier}, {"hair_2", now}}, 1},
        {"Grant Cosmetic", "hat_1", {{"hat_1", earlier}}, 1},
        {"Reset Entitlements", "", {{"hat_1", now}}, 1},
    };
    for (const auto& c : cases) {
        CosmeticFixture f;
        // All three items are made for each row and the label picks one. If no label matched,
        // nothing would be saved, and the check for one forced save would fail.
        std::vector<std::shared_ptr<D::BaseDebugMenuItem>> items{
            f.Make<D::DebugGrantAllCosmetics>(), f.Make<D::DebugEntitlementReset>(),
            f.Make<D::DebugGrantCosmetic>(std::make_shared<PD::GameData>(), std::make_shared<D::DebugMenuCatalog>())};
        for (auto& item : items) {
            if (item->Name() != c.label) continue;
            item->Invoke();
            if (!c.tap.empty()) {
                EXPECT_EQ(f.view->Labels(), (std::vector<std::string>{"Back", "hat_1", "hair_2", "hat_red"}));
                f.view->Tap(c.tap);
            }
        }
        EXPECT_EQ(f.player->record.UnlockedCustomizations, c.after) << c.label << " " << c.tap;
        // One save for each action, even for hat_1, which was owned already and keeps its earlier
        // time.
        EXPECT_EQ(f.player->forced, 1) << c.label << " " << c.tap;
        EXPECT_EQ(f.view->closes, c.closes) << c.label << " " << c.tap;
    }
}

// hat_red is looked up as a variant, its category Hat leads to that category's base sprite. hair_2
// is no variant, so it gets no address, although the category Hair has a picture too.
TEST(CosmeticItems, APaletteVariantShowsItsCategorysPictureAndAnIdWithoutOneKeepsTheTemplates) {
    CosmeticFixture f;
    auto item =
        f.Make<D::DebugGrantCosmetic>(std::make_shared<PD::GameData>(), std::make_shared<D::DebugMenuCatalog>());
    EXPECT_EQ(item->IconOf("hat_red").Address, "Atlas/Avatar:hat_base");
    EXPECT_TRUE(item->IconOf("hair_2").Address.empty());
    EXPECT_TRUE(item->IconOf("hair_2").PartSprite.empty()) << "no part catalogue, no part picture";
}

// ---- The pasted sign-in link ----

class FixedClipboard final : public Engine::IClipboard {
public:
    void SetText(const std::string& value) override { text = value; }
    std::string GetText() const override { return text; }
    std::string text;
};

// Keeps the text of each link handed on. It never announces a link itself: the subscription it
// returns is empty.
class RecordingLinks final : public Pebblefen::Accounts::IDynamicLinkProvider {
public:
    Pebblefen::Accounts::DeepLinkSubscription OnDeepLink(
        std::function<void(const Pebblefen::Accounts::Uri&)>) override {
        return {};
    }
    // Returns a reference, so the empty optional has to be a member and not a temporary.
    const std::optional<Pebblefen::Accounts::Uri>& DeepLinkAbsoluteUrl() const override { return none; }
    void ExternalLinkReceived(const Pebblefen::Accounts::Uri& uri) override { received.push_back(uri.Text); }
    std::optional<Pebblefen::Accounts::Uri> none;
    std::vector<std::string> received;
};

// Each decoding turns %25 into a percent sign: %25253A becomes %253A, then %3A, then a colon,
// which makes three. The row with %2525253A would need a fourth round, so no code is found. The
// first row shows that outer blanks are dropped and that the code ends at the next ampersand; a
// bare oobCode=abc without a link around it gives none.
TEST(PasteEmailLink, FindsTheCodeInALinkEncodedUpToThreeTimes) {
    const struct {
        const char* pasted;
        std::optional<std::string> code;
    } cases[] = {
        {"  https://sign.in/link?mode=signIn&oobCode=AbC-1_z&lang=en \n", "AbC-1_z"},
        {"https%3A%2F%2Fsign.in%2F%3FoobCode%3Dabc", "abc"},
        {"https%25253A%25252F%25252Fsign.in%25252F%25253FoobCode%25253Dthree", "three"},
        {"https%2525253A%2525252F%2525252Fsign.in%2525252F%2525253FoobCode%2525253Dfour", std::nullopt},
        {"oobCode=abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(D::DebugPasteEmailLink::OobCode(c.pasted), c.code) << c.pasted;
}

TEST(PasteEmailLink, HandsTheGamesOwnLinkOnAndNeverLogsTheClipboard) {
    auto clipboard = std::make_shared<FixedClipboard>();
    auto links = std::make_shared<RecordingLinks>();
    auto view = std::make_shared<DebugTest::FakeMenuView>();
    D::DebugPasteEmailLink item(clipboard, links);
    item.Inject(nullptr, view);
    std::vector<std::string> logged;
    // The listener writes into logged, so logged is declared before the hook and outlives it.
    auto hook = Engine::Log::Listen([&](const Engine::LogEntry& e) { logged.push_back(e.message); });

    // Text without a code: nothing is handed on and the menu stays up, but one message is logged,
    // and it must not repeat what was pasted.
    clipboard->text = "my secret password";
    item.Invoke();
    EXPECT_TRUE(links->received.empty());
    EXPECT_EQ(view->hides, 0);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].find("secret"), std::string::npos) << logged[0];

    clipboard->text = "https://sign.in/?oobCode=Xy_9";
    item.Invoke();
    // The pasted address isn't passed on as it is; only its code is taken over, into a link with
    // the game's own scheme. The menu hides once, for this tap alone.
    EXPECT_EQ(links->received, std::vector<std::string>{"brisquel://email-signin?oobCode=Xy_9"});
    EXPECT_EQ(view->hides, 1);
}

// ---- Catalogue rows over the game's records ----

struct CatalogueFixture {
    // The extra bindings go in first because the catalog is built at the end of this constructor;
    // bound later, they would not be there for it.
    explicit CatalogueFixture(const std::function<void(Di::Container&)>& more = {}) {
        if (more) more(container);
        container.Bind<D::DebugSettings>().FromInstance(std::make_shared<D::DebugSettings>());
        container.Bind<Pebblefen::Framework::Data::ISaveManager<PD::MergeGridState>>().FromInstance(grids);
        container.Bind<Pebblefen::Framework::Data::ISaveManager<PD::PlayerState>>().FromInstance(player);
        // Each test subscribes to at most one of these two signals, so both are declared with the
        // subscriber optional.
        container.DeclareSignal<Pebblefen::Board::MergeArea::HideSignal>().OptionalSubscriber();
        container.DeclareSignal<Pebblefen::Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        catalog = D::BuildDebugItemCatalog(container);
        // Only items derived from the common base take a view, so others are passed over and not
        // treated as an error.
        for (const auto& item : catalog->Items())
            if (auto* base = dynamic_cast<D::BaseDebugMenuItem*>(item.get())) base->Inject(nullptr, view);
    }
    // Runs the first item with this label. An unknown label is recorded as a failure without
    // throwing, so the rest of the test still runs.
    void Tap(const std::string& label) {
        for (const auto& item : catalog->Items())
            if (item->Name() == label) return item->Invoke();
        ADD_FAILURE() << "no item " << label;
    }
    Di::Container container{"GameStart"};
    std::shared_ptr<Record<PD::MergeGridState>> grids = std::make_shared<Record<PD::MergeGridState>>();
    std::shared_ptr<Record<PD::PlayerState>> player = std::make_shared<Record<PD::PlayerState>>();
    std::shared_ptr<DebugTest::FakeMenuView> view = std::make_shared<DebugTest::FakeMenuView>();
    std::shared_ptr<D::DebugMenuCatalog> catalog;
};

// Writes each planned notice as one line, so a test can compare all its parts at once. Cancelling
// is ignored.
class PlannedNotifications final : public Pebblefen::Accounts::INotificationManager {
public:
    std::string ScheduleNotification(const Pebblefen::Accounts::Notification& n,
                                     std::chrono::milliseconds delay) override {
        // The first 13 characters of the body are just "Scheduled at " with its blank; what
        // follows is left out of the comparison.
        planned.push_back(n.Identifier + "|" + n.Title + "|" + n.Subtitle + "|" + n.Body.substr(0, 13) + "|" +
                          std::to_string(delay.count()));
        return n.Identifier;
    }
    void CancelNotification(const std::string&) override {}
    std::vector<std::string> planned;
};

// The delay is counted in milliseconds, so thirty seconds read as 30000. Both taps are recorded
// here, with the same identifier in each.
TEST(CatalogueRows, TestNotificationPlansOneNoticeThirtySecondsOn) {
    auto notifications = std::make_shared<PlannedNotifications>();
    CatalogueFixture f([&](Di::Container& c) {
        c.Bind<Pebblefen::Accounts::INotificationManager>().FromInstance(notifications);
        c.Bind<Engine::IClock>().FromInstance(std::make_shared<Engine::ManualClock>());
    });
    f.Tap("Test Notification (30s)");
    f.Tap("Test Notification (30s)");
    EXPECT_EQ(notifications->planned, std::vector<std::string>(2, "test|Test Title|Test Subtitle|Scheduled at |30000"))
        << "the same identifier: a second tap replaces the first";
}

TEST(CatalogueRows, ResetShrinesClosesTheBoardAndDropsOnlyTheShrineBoards) {
    CatalogueFixture f;
    // A board without the shrine mark, which must survive the reset.
    f.grids->record.Grids["Inventory"] = PD::MergeGridData{};
    // The index operator creates the board under this id, and the flag alone makes it a shrine
    // board; its name plays no part in the setup of the others.
    f.grids->record.Grids["Shrine1"].IsShrinePuzzle = true;
    f.grids->record.Grids["Shrine2"].IsShrinePuzzle = true;
    int hides = 0;
    auto sub = f.container.Bus().Subscribe<Pebblefen::Board::MergeArea::HideSignal>([&](const auto&) { ++hides; });
    f.Tap("Reset Shrines");
    // The board is hidden once for the whole reset, while the saves below are counted for each
    // board dropped.
    EXPECT_EQ(hides, 1);
    std::vector<std::string> left;
    for (const auto& [id, grid] : f.grids->record.Grids) left.push_back(id);
    EXPECT_EQ(left, std::vector<std::string>{"Inventory"});
    EXPECT_EQ(f.grids->forced, 2) << "saved after each board";
    EXPECT_EQ(f.view->closes, 1);
}

// The rows are read from the signal that opens the hub, so no hub view is needed.
TEST(CatalogueRows, FriendPoolOpensTheHubWithOneRowPerPooledFriend) {
    CatalogueFixture f;
    f.player->record.FriendPool["u1"].Username = "Ada";
    f.player->record.FriendPool["u2"].Username = "Bo";
    // Only the second friend gets a known time, to show that a row's timestamp comes from the
    // friend's own entry.
    f.player->record.FriendPool["u2"].Updated = CosmeticFixture::Earlier;
    std::vector<std::string> rows;
    auto sub = f.container.Bus().Subscribe<Pebblefen::Ui::SignalView::ShowViewSignal>([&](const auto& s) {
        // The pointer form gives null for data of another type where the reference form would
        // throw. The assertion then leaves only this callback, and the empty list of rows fails
        // the check after the tap.
        const auto* data = std::any_cast<Pebblefen::Social::SocialFeed::SocialFeedData>(&s.Data);
        ASSERT_NE(data, nullptr);
        // An "@" marks the known time and a "!" a reward, so "Bo@" also says that the row isn't a
        // reward.
        for (const auto& row : data->FeedItems)
            rows.push_back(row.FromName + (row.Timestamp == CosmeticFixture::Earlier ? "@" : "") +
                           (row.IsReward ? "!" : ""));
    });
    f.Tap("Friend Pool");
    EXPECT_EQ(rows, (std::vector<std::string>{"Ada", "Bo@"}));
    EXPECT_EQ(f.view->hides, 1);
}

}  // namespace

namespace {

// A sub-menu button as the template makes it: 300 x 120, its label stretched with an 8-unit rim
// and a 28-unit font.
std::shared_ptr<Engine::GameObject> TemplateButton(const std::string& label) {
    auto button = Engine::GameObject::Create("DebugImageButton");
    auto& rect = button->GetTransform();
    rect.isRect = true;
    rect.sizeDelta = {300, 120};
    auto text = Engine::GameObject::Create("Label");
    auto& inner = text->GetTransform();
    inner.isRect = true;
    // Anchors from 0 to 1 stretch the label over its parent, and the negative size takes the rim
    // off: 300 - 16 leaves a width of 284, which is the limit the test checks.
    inner.anchorMin = {0, 0};
    inner.anchorMax = {1, 1};
    inner.sizeDelta = {-16, -8};
    auto& t = text->AddComponent<Engine::Text>();
    t.fontSize = 28;
    t.text = label;
    text->SetParent(button.get());
    return button;
}

// The three rows are the three outcomes: a short label keeps its 28, a longer one ends somewhere
// between 10 and 28, and one that can't fit stops at exactly 10.
TEST(SubMenuLabels, ShrinkToFitTheirButtonButNeverBelowTheLeastSize) {
    const struct {
        const char* label;
        float least, most;  // the font size it ends with lies in [least, most]
    } cases[] = {
        {"Back", 28, 28},
        {"Lighthouse Keepers\n(+12)", 10.5f, 27},
        {"A set title far too long to ever fit one button of the menu\n(+3)", 10, 10},
    };
    for (const auto& c : cases) {
        auto button = TemplateButton(c.label);
        D::DebugGridMenuItem::FitLabel(button.get());
        auto* text = button->GetComponentInChildren<Engine::Text>(true);
        EXPECT_GE(text->fontSize, c.least) << c.label;
        EXPECT_LE(text->fontSize, c.most) << c.label;
        // At the least size the text may still be wider than the button, so the width is checked
        // only for labels that stopped above it.
        if (c.least > 10) {
            EXPECT_LE(text->PreferredSize().x, 284) << c.label;
        }
    }
}

}  // namespace

namespace {

// Walks through both levels of the sub-menu: first the chains, then the levels of the chosen one,
// then the placing.
TEST(SpawnProducer, ListsTheProducerChainsThenTheirLevelsAndPlacesTheOnePicked) {
    auto definitions = std::make_shared<AvatarTest::Definitions>();
    // Only the first tile of a chain gets producer data, so a chain has to be recognised by its
    // level 0. The chain must have at least one level, since that tile is written without a check.
    auto chain = [](int levels, bool producer) {
        std::vector<PD::TileData> out(static_cast<std::size_t>(levels));
        if (producer) out[0].Producer = PD::ProducerData{};
        return out;
    };
    definitions->tiles.Tiles.Insert(PD::TileType::ProducerWood, chain(3, true));
    // The longest chain but without a producer, so it must not turn up in the list.
    definitions->tiles.Tiles.Insert(PD::TileType::Ore, chain(5, false));
    definitions->tiles.Tiles.Insert(PD::TileType::ProducerOre, chain(1, true));
    auto board = std::make_shared<DebugTest::PlacingBoard>();
    auto view = std::make_shared<DebugTest::FakeMenuView>();
    auto catalog = std::make_shared<D::DebugMenuCatalog>();
    auto item = std::make_shared<D::DebugSpawnProducer>(std::make_shared<PD::GameData>(), catalog, definitions, board);
    item->Inject(nullptr, view);
    catalog->Add(item);

    item->Invoke();
    EXPECT_EQ(view->Labels(), (std::vector<std::string>{"Back", "ProducerWood", "ProducerOre"}));
    view->Tap("ProducerWood");
    // Levels count from 0, so a chain of three tiles ends at "ProducerWood 2".
    EXPECT_EQ(view->Labels(), (std::vector<std::string>{"Back", "ProducerWood 0", "ProducerWood 1", "ProducerWood 2"}));
    view->Tap("ProducerWood 2");
    // Exactly one tile is placed, and only by the last tap; opening the list and choosing a chain
    // place nothing.
    EXPECT_EQ(board->placed, std::vector<std::string>{"ProducerWood 2"});
    EXPECT_EQ(view->closes, 1);
    EXPECT_EQ(view->Names(), std::vector<std::string>{"Spawn Producer"}) << "the main list again";
}

}  // namespace
