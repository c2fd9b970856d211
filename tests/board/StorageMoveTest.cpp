// Moving tiles between the board and storage: which dragged tiles storage admits, the drop on
// the storage button, and the windows' take-outs (slot order, a full board, retired producers).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "board/MergeStorageCommand.h"
#include "data/records/ProducerState.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/WorldTransform.h"
#include "producers/storage/IMergeStorageButton.h"
#include "producers/storage/MergeStorage.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::MergeStorageCommand;
using Pebblefen::Data::MergeTileData;
using Pebblefen::Producers::MergeStorageListViewRemoveSignal;
using Pebblefen::Producers::MergeStorageViewRemoveSignal;

// A storage button beside the board, right of its last column.
class FakeStorageButton final : public Pebblefen::Producers::IMergeStorageButton {
public:
    bool IsEnabled() const override { return enabled; }
    // A circle of radius 0.6 around the centre, edge excluded. DropOnButton aims at the centre
    // itself, so its distance is 0.
    bool Contains(Engine::Vec2 p) const override { return (p - centre).Length() < 0.6f; }
    // Keeps each call in order, so a test can tell a hover that started and stopped (true, false)
    // from one left running.
    void SetAnimation(bool hovering) override { animations.push_back(hovering); }
    Engine::Vec2 WorldPosition() const override { return centre; }
    Engine::Vec2 centre{3.5f, 0.5f};
    bool enabled = true;
    std::vector<bool> animations;
};

// Makes a bare entry without producer state. A test that needs such state adds it to the result.
MergeTileData Stored(const char* type, int level) {
    MergeTileData entry;
    Pebblefen::Data::TryParse(type, entry.Type);
    entry.Level = level;
    return entry;
}

// A board world with the storage button and a listener of the storage command's messages.
struct StorageWorld {
    // The lambda captures this, so a StorageWorld has to stay where it was built. It reads the
    // button only when the game is installed, which lets a test change the button before calling
    // Start.
    explicit StorageWorld(std::shared_ptr<TestSupport::TempFolder> folder = {}) : w(std::move(folder)) {
        w.installGame = [this](Di::Container& c) {
            c.Bind<Pebblefen::Producers::IMergeStorageButton>().FromInstance(button);
        };
    }
    // The order counts: server values are set before the world starts, while storage, slots and
    // experience are written into the live records afterwards. The listeners come last, so the
    // added and removed lists hold only what the test itself causes.
    void Start(std::vector<Item> items, std::vector<MergeTileData> stored = {}, int slots = 8, int xpLevel = 0,
               const std::string& onboarding = {}) {
        // The text is spliced into the JSON unescaped, so it must hold no quotes or backslashes.
        // "BlockProducerStorage:true" becomes the string value of OnboardingImprovements.
        if (!onboarding.empty()) w.app.Server(R"({"values": {"OnboardingImprovements": ")" + onboarding + R"("}})");
        w.BoardWith(std::move(items));
        w.Start();
        // The server's values are fetched and activated within the first second.
        if (!onboarding.empty()) w.Seconds(1.5);
        // Replaces the whole list directly in the record, without going through the storage
        // command.
        w.Record().MergeInventoryState.Contents = std::move(stored);
        w.Record().MergeInventoryState.SlotsAvailable = slots;
        w.Player().XpLevel = xpLevel;
        subscriptions.push_back(w.global.Bus().Subscribe<Pebblefen::Producers::MergeStorage::ItemStoredSignal>(
            [this](const Pebblefen::Producers::MergeStorage::ItemStoredSignal& s) { added.push_back(s); }));
        subscriptions.push_back(w.global.Bus().Subscribe<Pebblefen::Producers::MergeStorage::ItemTakenSignal>(
            [this](const Pebblefen::Producers::MergeStorage::ItemTakenSignal& s) { removed.push_back(s); }));
    }
    MergeStorageCommand& Command() { return *w.game->Resolve<MergeStorageCommand>(); }
    // Joins the entries in list order, for example "Stone 0, Wood 2", so a comparison checks the
    // order of the slots as well as their content. Empty storage gives an empty string.
    std::string StoredText() {
        std::string out;
        for (const auto& e : w.Record().MergeInventoryState.Contents)
            out += (out.empty() ? "" : ", ") + Pebblefen::Data::ToString(e.Type) + " " + std::to_string(e.Level);
        return out;
    }
    void DropOnButton(Cell from) { w.DragToWorld(from, button->centre); }

    std::shared_ptr<FakeStorageButton> button = std::make_shared<FakeStorageButton>();
    BoardWorld w;
    std::vector<Pebblefen::Producers::MergeStorage::ItemStoredSignal> added;
    std::vector<Pebblefen::Producers::MergeStorage::ItemTakenSignal> removed;
    // Declared last and therefore destroyed first: the listeners are gone before the lists they
    // write to and before the world that owns the bus.
    std::vector<Di::Subscription> subscriptions;
};

// One row of the admission table. The name also becomes the test's name, so it must be unique and
// made of letters and digits only.
struct AdmitCase {
    const char* name;
    Item tile;
    int stored;  // Wood 0 items already in storage, of 8 slots
    int xpLevel;
    bool blockProducerStorage;
    bool admitted;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of the struct's raw bytes.
void PrintTo(const AdmitCase& c, std::ostream* os) { *os << c.name; }

class StorageAdmission : public testing::TestWithParam<AdmitCase> {};

// ProducerWood's top level (1) opens its producer slot at shown level 4 (XpLevel 3).
TEST_P(StorageAdmission, CanStoreItem) {
    const AdmitCase& c = GetParam();
    StorageWorld s;
    // With 8 slots in every row, 7 stored items leave one free and 8 leave none. The flag is sent
    // as text even when false, so each row goes through the same server fetch.
    s.Start({c.tile}, std::vector<MergeTileData>(static_cast<std::size_t>(c.stored), Stored("Wood", 0)), 8, c.xpLevel,
            c.blockProducerStorage ? "BlockProducerStorage:true" : "BlockProducerStorage:false");
    // Asks the command directly, without a drag, so neither the button nor the drop plays a part
    // in the answer.
    EXPECT_EQ(s.Command().CanStoreItem(*s.w.TileAt({c.tile.x, c.tile.y})), c.admitted);
}

// The rows come in pairs that differ in one condition. A full storage still takes ProducerWood at
// XpLevel 3, because its own slot is open, but refuses it at XpLevel 2. With blocking on, free
// slots no longer help: the lower level is refused with nothing stored, and so is the top level
// while its slot is shut. Plain items are judged by free slots either way.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorageAdmission,
    testing::Values(
        AdmitCase{"AnItemWhileASlotIsFree", {0, 0, "Wood", 1}, 7, 0, false, true},
        AdmitCase{"AnItemWhenEverySlotIsTaken", {0, 0, "Wood", 1}, 8, 0, false, false},
        AdmitCase{"ATopProducerWhoseSlotIsOpenWhenEverySlotIsTaken", {0, 0, "ProducerWood", 1}, 8, 3, false, true},
        AdmitCase{"ALowerLevelOfAChainWhoseSlotIsOpen", {0, 0, "ProducerWood", 0}, 8, 3, false, true},
        AdmitCase{"ATopProducerBeforeItsSlotOpens", {0, 0, "ProducerWood", 1}, 8, 2, false, false},
        AdmitCase{"BlockedARootProducerBelowItsTopEvenWithFreeSlots", {0, 0, "ProducerWood", 0}, 0, 3, true, false},
        AdmitCase{"BlockedARootProducerThatWouldRetire", {0, 0, "ProducerWood", 1}, 8, 3, true, true},
        AdmitCase{"BlockedARootProducerWhoseSlotIsShut", {0, 0, "ProducerWood", 1}, 0, 2, true, false},
        AdmitCase{"BlockedAPlainItemStillUsesTheSlots", {0, 0, "Wood", 1}, 7, 3, true, true},
        AdmitCase{"AnotherProducerUsesTheSlots", {0, 0, "ProducerGarden", 0}, 8, 3, false, false}),
    [](const testing::TestParamInfo<AdmitCase>& row) { return std::string(row.param.name); });

TEST(StorageDrop, AnItemDroppedOnTheButtonLeavesTheBoardAndIsStoredInOneWrite) {
    StorageWorld s;
    s.Start({{0, 0, "Wood", 2}}, {Stored("Stone", 0)});
    // Puts the starting state on disk first, so the file read at the end can show the move only if
    // the drop itself wrote it.
    s.w.Flush();
    s.DropOnButton({0, 0});
    EXPECT_EQ(s.w.Describe({0, 0}), "-");
    // The new item goes to the end of the list, behind the one already stored.
    EXPECT_EQ(s.StoredText(), "Stone 0, Wood 2");
    ASSERT_EQ(s.added.size(), 1u);
    EXPECT_FALSE(s.added[0].IsRetirement);
    EXPECT_FALSE(s.added[0].IsAutomatic);
    // The hover animation ran and stopped.
    EXPECT_EQ(s.button->animations, (std::vector<bool>{true, false}));
    // Written at once: the file holds the item in storage and no longer on the board.
    auto disk = s.w.ReadFromDisk<BoardWorld::GridState>();
    EXPECT_EQ(disk->MergeInventoryState.Contents.size(), 2u);
    // Checked together with the storage count above: an item present in both places would be
    // duplicated on the next load, and one in neither would be lost.
    EXPECT_FALSE(disk->Grids.at(BoardWorld::GridState::InventoryKey).ContainsKey(Pebblefen::Board::KeyOf({0, 0})));
}

TEST(StorageDrop, ATopProducerWhoseSlotIsOpenRetiresWithItsState) {
    StorageWorld s;
    s.Start({{0, 0, "ProducerWood", 1}}, {}, 8, 3);
    // A recognisable count, so the retired entry can be told from one made with fresh producer
    // state.
    s.w.TileAt({0, 0})->ProducerState()->ForageCount = 7;
    s.DropOnButton({0, 0});
    EXPECT_EQ(s.w.Describe({0, 0}), "-");
    const auto& retired = s.w.Record().MergeInventoryState.DeprecatedProducers;
    // A retired producer is kept in a list of its own, apart from the ordinary storage contents.
    ASSERT_EQ(retired.size(), 1u);
    ASSERT_TRUE(retired[0].ProducerState.has_value());
    EXPECT_EQ(retired[0].ProducerState->ForageCount, 7);
    ASSERT_EQ(s.added.size(), 1u);
    EXPECT_TRUE(s.added[0].IsRetirement);
}

TEST(StorageDrop, RefusedTilesSnapBack) {
    struct Refused {
        const char* why;
        Item tile;
        int stored;
        bool buttonEnabled;
    };
    // Each row has a single reason to be refused. The bubble and the disabled button come with
    // empty storage, so a lack of slots cannot explain them, and the full storage comes with a
    // plain tile and an enabled button.
    for (const Refused& r : {Refused{"storage is full", {0, 0, "Wood", 2}, 8, true},
                             Refused{"the tile is in a bubble", Bubbled({0, 0, "Wood", 2}), 0, true},
                             Refused{"the button is disabled", {0, 0, "Wood", 2}, 0, false}}) {
        StorageWorld s;
        s.button->enabled = r.buttonEnabled;
        s.Start({r.tile}, std::vector<MergeTileData>(static_cast<std::size_t>(r.stored), Stored("Stone", 0)));
        s.DropOnButton({0, 0});
        // Only asks that the cell is not empty, since a bubbled tile and a plain one need not be
        // described alike.
        EXPECT_NE(s.w.Describe({0, 0}), "-") << r.why;
        EXPECT_EQ(s.w.Record().MergeInventoryState.Contents.size(), static_cast<std::size_t>(r.stored)) << r.why;
        EXPECT_TRUE(s.added.empty()) << r.why;
    }
}

TEST(StorageTakeOut, TheItemOfSlotTwoComesOutNearestTheMiddleAndTheRestKeepTheirOrder) {
    StorageWorld s;
    s.Start({}, {Stored("Wood", 0), Stored("Stone", 1), Stored("Magic", 2)});
    int succeeded = 0;
    MergeStorageViewRemoveSignal request;
    // Slots count from zero, so index 2 is the third entry, Magic 2.
    request.Index = 2;
    request.OnSuccess = [&] { ++succeeded; };
    // The request is handled within Fire: everything below is checked without running a frame.
    s.w.global.Bus().Fire(request);
    EXPECT_EQ(s.StoredText(), "Wood 0, Stone 1");
    EXPECT_EQ(succeeded, 1);
    ASSERT_EQ(s.removed.size(), 1u);
    EXPECT_EQ(s.removed[0].Type, TileType::Magic);
    EXPECT_FALSE(s.removed[0].IsProducerSlot);
    // Worked out from the board's own middle marker instead of a fixed cell. The board is empty,
    // so the nearest free cell is the middle one itself.
    const Cell middle = s.w.Board().WorldToCell(Engine::WorldPositionOf(*s.w.Board().GridMiddle));
    EXPECT_EQ(s.w.Describe(middle), "Magic 2");
    // Storage without it and the board with it, in the same file write.
    auto disk = s.w.ReadFromDisk<BoardWorld::GridState>();
    EXPECT_EQ(disk->MergeInventoryState.Contents.size(), 2u);
    EXPECT_TRUE(disk->Grids.at(BoardWorld::GridState::InventoryKey).ContainsKey(Pebblefen::Board::KeyOf(middle)));
}

TEST(StorageTakeOut, TheOlderWindowsRequestIsAnsweredAlike) {
    StorageWorld s;
    s.Start({}, {Stored("Wood", 3)});
    MergeStorageListViewRemoveSignal request;
    request.Index = 0;
    s.w.global.Bus().Fire(request);
    EXPECT_EQ(s.StoredText(), "");
    EXPECT_EQ(s.w.Board().Tiles().size(), 1u);
}

TEST(StorageTakeOut, AFullBoardRefusesAndKeepsBothAsTheyWere) {
    std::vector<Item> full;
    // One item on each cell leaves no room for a take-out.
    for (const Cell& cell : AllCells()) full.push_back({cell.x, cell.y, "Stone", 0});
    StorageWorld s;
    s.Start(full, {Stored("Wood", 0)});
    int succeeded = 0;
    // Both kinds of request, for a storage slot and for a producer, run against the same full
    // board and share one success counter, which must stay at 0.
    for (bool producer : {false, true}) {
        MergeStorageViewRemoveSignal request;
        request.IsProducer = producer;
        request.Type = TileType::ProducerWood;
        request.OnSuccess = [&] { ++succeeded; };
        s.w.global.Bus().Fire(request);
    }
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(s.StoredText(), "Wood 0");
    // The count is unchanged, so no tile was added and none was pushed out to make room.
    EXPECT_EQ(s.w.Board().Tiles().size(), full.size());
    EXPECT_TRUE(s.removed.empty());
    EXPECT_TRUE(s.w.app.log.Has(Engine::LogLevel::Info, MergeStorageCommand::FullBoardMessage));
}

TEST(StorageTakeOut, ARetiredProducerComesBackWithItsStateAndAMissingOneDoesNothing) {
    StorageWorld s;
    s.Start({}, {}, 8, 3);
    MergeTileData retired = Stored("ProducerWood", 1);
    // ProducerState is optional and has to be created before its fields can be written.
    retired.ProducerState.emplace();
    retired.ProducerState->ForageCount = 4;
    s.w.Record().MergeInventoryState.DeprecatedProducers = {retired};
    int succeeded = 0;
    MergeStorageViewRemoveSignal request;
    request.IsProducer = true;
    // Producer requests are matched by type. ProducerGarden is not among the retired, so the first
    // request changes nothing. The same request with the type switched to ProducerWood then
    // succeeds, which leaves the type as the only difference.
    request.Type = TileType::ProducerGarden;
    request.OnSuccess = [&] { ++succeeded; };
    s.w.global.Bus().Fire(request);
    EXPECT_EQ(succeeded, 0);
    EXPECT_TRUE(s.w.Board().Tiles().empty());
    request.Type = TileType::ProducerWood;
    s.w.global.Bus().Fire(request);
    EXPECT_EQ(succeeded, 1);
    EXPECT_TRUE(s.w.Record().MergeInventoryState.DeprecatedProducers.empty());
    ASSERT_EQ(s.w.Board().Tiles().size(), 1u);
    auto tile = s.w.Board().Tiles().begin()->second;
    ASSERT_NE(tile->ProducerState(), nullptr);
    // The count of 4 shows that the tile got the stored state back and not a new one.
    EXPECT_EQ(tile->ProducerState()->ForageCount, 4);
    ASSERT_EQ(s.removed.size(), 1u);
    EXPECT_TRUE(s.removed[0].IsProducerSlot);
}

TEST(StorageTakeOut, ASlotOutsideTheListIsRefusedWithANamedError) {
    StorageWorld s;
    s.Start({}, {Stored("Wood", 0)});
    MergeStorageViewRemoveSignal request;
    // Storage has 8 slots but holds one item, so slot 3 exists and is empty. The index is judged
    // against the stored items, not against the number of slots.
    request.Index = 3;
    s.w.global.Bus().Fire(request);
    EXPECT_EQ(s.StoredText(), "Wood 0");
    EXPECT_TRUE(s.w.Board().Tiles().empty());
    EXPECT_TRUE(s.w.app.log.Has(Engine::LogLevel::Error, "Can't remove from storage: no item in slot 3"));
}

}  // namespace
