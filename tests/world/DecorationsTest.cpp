// The decorations of an island: the catalog as read, the nearest free zone cell and its tie
// order, what the placer saves (turned, mirrored, HasPlacedDecoration once), the editor's mode
// switches and modes (Add carries, turns, builds and cancels; Edit marks and picks up; a pick-up
// without a definition stays), and the purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/SimpleNumberFormatter.h"
#include "data/DecorationCatalog.h"
#include "data/records/PlayerState.h"
#include "data/records/TilemapState.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/PluginRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Tilemap.h"
#include "rewards/WalletTestSupport.h"
#include "support/QuietLog.h"
#include "support/RecordStub.h"
#include "world/decorations/DecorationModes.h"
#include "world/decorations/DecorationPlacer.h"
#include "world/decorations/DecorationShopView.h"
#include "world/decorations/UnlockDecorationCommand.h"

namespace {

using namespace Pebblefen;
using World::DecorationAction;
using World::DecorationPlacer;
using World::PlacementMode;

// The entries differ on purpose. Bench has a back tile and so four orientations, while Lamp has
// neither a back tile nor a price. Statue is hidden, and LampCopy shares Lamp's tile to test which
// of the two a tile lookup returns.
constexpr const char* kCatalog = R"(
ActiveCurrencies: [Coins, Gems]
DecorationCategoryData:
  - {Name: Furniture, PreviewSprite: Atlas/Decorations/Furniture}
  - {Name: Plants, PreviewSprite: Atlas/Decorations/Plants}
Decorations:
  - {Name: Bench, Category: Furniture, PreviewSprite: Atlas/Decorations/Bench, FrontTile: Bench_Front, BackTile: Bench_Back, PurchaseCost: {currency: Coins, qtyNeeded: 200}}
  - {Name: Lamp, Category: Furniture, PreviewSprite: Atlas/Decorations/Lamp, FrontTile: Lamp}
  - {Name: Fern, Category: Plants, PreviewSprite: Atlas/Decorations/Fern, FrontTile: Fern, PurchaseCost: {currency: Gems, qtyNeeded: 5}}
  - {Name: Statue, Category: Furniture, HideInCatalog: true, FrontTile: Statue}
  - {Name: LampCopy, Category: Furniture, FrontTile: Lamp}
DefaultDecorations: [Fern]
)";

// Parsed anew on each call, so definition pointers from one catalog are not those of another. A
// test must look up names in the catalog its objects were given.
std::shared_ptr<Data::DecorationCatalog> Catalog() {
    return Data::ReadDecorationCatalog(Engine::ParseYaml(kCatalog, "Data::DecorationCatalog.yaml"));
}

// A zone of 4 x 3 cells (0..3, 0..2) on a grid at the origin, the decorations beside it, and a
// main camera over cell (1, 1) whose reference point (62.5 % across, half way up) falls on
// cell (2, 1).
const char* kScene = R"(
scene: Home
objects:
  - name: MainCamera
    tag: MainCamera
    position: [1.5, 1.5]
    components: [{type: Camera, orthographicSize: 5}]
  - name: Grid
    components: [{type: TileGrid}]
    children:
      - name: Zone
        components: [{type: Tilemap, rows: ["zzzz", "zzzz", "zzzz"], tiles: ["z Zone"]}]
      - name: Decorations
        components:
          - {type: Tilemap}
          - {type: DecorationPlacer, TileHighlight: Grid/Highlight, DecorationZone: Grid/Zone}
      - name: Highlight
        active: false
        components: [{type: SpriteRenderer, sprite: Atlas/Ui/Highlight}]
)";

// The half-second wait after a mode switch is counted against this frame length: three frames make
// 0.3 s and stay inside it, six make 0.6 s and pass it.
constexpr double kFrame = 0.1;

// A whole island in memory: the scene is loaded, the container binds the record stubs and the
// placer found in the scene, and tests drive it by signals. Results are read from the tilemap, the
// stubs and the two lists of received signals. The subscriptions capture this, so a Home must not
// be copied or moved.
struct Home {
    explicit Home(const char* scene = kScene) {
        TestSupport::SetLogQuiet(true);
        auto& loaded = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(scene, "Home.yaml"), "Home",
                                                     Engine::LoadSceneMode::Additive);
        // A square view makes the reference point come out on cell (2, 1). With a half height of 5
        // the view is 10 wide from x = -3.5, and 62.5 % of it is 6.25, so x = 2.75 and y = 1.5.
        if (auto* camera = Engine::Camera::Main(runtime.Scenes())) camera->SetPixelSize({1000, 1000});
        container.SetScene(&loaded);
        container.SetRuntime(&runtime);
        // The container gets the same stub objects the test holds, so whatever the placer changes
        // or saves can be read back directly.
        container.Bind<Framework::Data::ISaveManager<Data::TilemapState>>().FromInstance(tiles);
        container.Bind<Framework::Data::ISaveManager<Data::PlayerState>>().FromInstance(player);
        container.Bind<Data::DecorationCatalog>().FromInstance(catalog);
        container.DeclareSignal<DecorationPlacer::SetModeSignal>().OptionalSubscriber();
        container.DeclareSignal<World::DecorationSignal>().OptionalSubscriber();
        container.DeclareSignal<World::EditButtonSignal>().OptionalSubscriber();
        container.DeclareSignal<World::RefreshCategorySignal>().OptionalSubscriber();
        container.DeclareSignal<World::DecorationModeAdd::PlacedSignal>().OptionalSubscriber();
        container.BindPlugins<World::DecorationMode>();
        // The placer is a component of the scene, which is why the scene is loaded and handed to
        // the container before this binding.
        container.Bind<DecorationPlacer>().FromComponentsInScene();
        editButton = container.Bus().Subscribe<World::EditButtonSignal>(
            [this](const World::EditButtonSignal& s) { editButtons.push_back(s.IsEditEnabled); });
        placed = container.Bus().Subscribe<World::DecorationModeAdd::PlacedSignal>(
            [this](const World::DecorationModeAdd::PlacedSignal& s) { placedIds.push_back(s.DecorationId); });
    }
    ~Home() { TestSupport::SetLogQuiet(false); }

    // Saved decorations that should be laid out on the map must be entered with Save before this
    // call. An entry added later changes the record but puts no tile on the map.
    void Start() {
        container.Start();
        runtime.RunFrame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.RunFrame(kFrame);
    }
    DecorationPlacer& Placer() {
        return *runtime.Scenes().FindByPath("Grid/Decorations")->GetComponent<DecorationPlacer>();
    }
    Engine::Tilemap& Map() { return *Placer().Map(); }
    // The switch is done by the time this returns: tests read the current mode right after it
    // without running a frame. The decoration is passed as a pointer into this Home's catalog, or
    // null when the mode needs none.
    void Ask(PlacementMode mode, const char* decoration = nullptr, bool isEdit = false) {
        container.Bus().Fire(
            DecorationPlacer::SetModeSignal{mode, decoration ? catalog->Find(decoration) : nullptr, {0, 0}, isEdit});
    }
    // Actions are carried out by the mode's step, which waits out the half second after a switch.
    // Without the frames the action would still be pending when the test looks at the result.
    void Press(DecorationAction action) {
        container.Bus().Fire(World::DecorationSignal{action});
        Frames(6);  // past the half second after a switch
    }
    // Writes straight into the record, bypassing the placer, as if an earlier session had left the
    // entry there. Cells are keyed with z = 0.
    void Save(int x, int y, const char* id, bool front = true, bool flip = false) {
        tiles->record.DecorationsData[{x, y, 0}] = Data::TilemapState::TileState(id, front, flip);
    }
    // Reads what was saved, not the record that Save fills, so an entry put in by the test does
    // not pass for output of the placer. A line looks like "(0,2,0) Bench back flipped". Sorting
    // keeps the expectations independent of the map's iteration order.
    std::vector<std::string> Placed() const {
        std::vector<std::string> out;
        for (const auto& [pos, tile] : tiles->saved.DecorationsData)
            out.push_back(pos.ToString() + " " + tile.Id() + (tile.FrontBack() ? " front" : " back") +
                          (tile.Flip() ? " flipped" : ""));
        std::sort(out.begin(), out.end());
        return out;
    }
    // Null when another mode is active, so a test should make sure of the mode before using the
    // result.
    World::DecorationModeEdit* Editing() { return dynamic_cast<World::DecorationModeEdit*>(Placer().ActiveMode()); }
    World::DecorationModeAdd* Adding() { return dynamic_cast<World::DecorationModeAdd*>(Placer().ActiveMode()); }

    // The order of these members matters: the runtime is built on the clock, and the subscriptions
    // come after the container so that they are destroyed before it.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Di::Container container{"Home"};
    std::shared_ptr<Data::DecorationCatalog> catalog = Catalog();
    std::shared_ptr<TestSupport::RecordStub<Data::TilemapState>> tiles =
        std::make_shared<TestSupport::RecordStub<Data::TilemapState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    Di::Subscription editButton, placed;
    std::vector<bool> editButtons;
    std::vector<std::string> placedIds;
};

// ---- The catalog ----

TEST(DecorationCatalog, ReadsItsListsAndFindsTheFirstMatch) {
    auto catalog = Catalog();
    ASSERT_EQ(catalog->Decorations.size(), 5u);
    // The list keeps the order of the file, which the vector comparison checks along with the
    // values.
    EXPECT_EQ(catalog->ActiveCurrencies,
              (std::vector<Data::CurrencyType>{Data::CurrencyType::Coins, Data::CurrencyType::Gems}));
    EXPECT_EQ(catalog->DecorationCategoryData.front().Name, "Furniture");
    EXPECT_EQ(catalog->DefaultDecorations, std::vector<std::string>{"Fern"});
    const auto* lamp = catalog->Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->HasBackTile());
    // Without a price a decoration costs the default: 10 of the first producer seed.
    EXPECT_EQ(lamp->PurchaseCost.currency, Data::CurrencyType::ProducerSeed1);
    EXPECT_EQ(lamp->PurchaseCost.qtyNeeded, 10);
    EXPECT_EQ(catalog->Find("Bench")->PurchaseCost.qtyNeeded, 200);
    // A tile used by two decorations belongs to the first of them.
    EXPECT_EQ(catalog->FindByTile("Lamp"), lamp);
    EXPECT_EQ(catalog->FindByTile("Bench_Back")->Name, "Bench");
    // An empty tile name matches nothing, although several decorations have no back tile.
    // Otherwise an empty cell could be taken for a Lamp.
    EXPECT_EQ(catalog->FindByTile(""), nullptr);
    EXPECT_EQ(catalog->DecorationPreviewSprite("Fern"), "Atlas/Decorations/Fern");
    // Asking for the preview of an unknown name throws instead of giving an empty sprite name.
    EXPECT_THROW(catalog->DecorationPreviewSprite("Nothing"), std::out_of_range);
}

TEST(DecorationCatalog, RefusesWhatDoesNotFitAtItsLine) {
    // One fault per text: an unknown currency, a category that is not listed, a missing front
    // tile, a price of zero, and a default that names no decoration. The rest of each text is
    // valid, so a refusal can come only from the check in question.
    const std::vector<std::string> bad = {
        "ActiveCurrencies: [Pebbles]\n",
        "DecorationCategoryData: [{Name: A}]\nDecorations: [{Name: X, Category: B, FrontTile: X}]\n",
        "DecorationCategoryData: [{Name: A}]\nDecorations: [{Name: X, Category: A}]\n",
        "DecorationCategoryData: [{Name: A}]\nDecorations: [{Name: X, Category: A, FrontTile: X, PurchaseCost: {currency: Coins, qtyNeeded: 0}}]\n",
        "DefaultDecorations: [Missing]\n",
    };
    for (const auto& text : bad)
        EXPECT_THROW(Data::ReadDecorationCatalog(Engine::ParseYaml(text, "Data::DecorationCatalog.yaml")),
                     Engine::DataError)
            << text;
    // The shipped empty catalog reads.
    EXPECT_TRUE(Data::ReadDecorationCatalog(Engine::ParseYaml("Decorations: []\n", "c.yaml"))->Decorations.empty());
}

// ---- The nearest free cell ----

struct SlotCase {
    // An expected value of nullopt stands for a zone with no free cell.
    const char* name;
    Engine::Cell origin;
    std::vector<Engine::Cell> taken;
    std::optional<Engine::Cell> expected;
};

class DecorationSlots : public testing::TestWithParam<SlotCase> {};

TEST_P(DecorationSlots, TakeTheNearestFreeZoneCellFirstInScanOrderOnATie) {
    const SlotCase& c = GetParam();
    Home home;
    home.Start();
    // The cells are filled on the tilemap alone, with no saved entry. The search therefore has to
    // judge a cell by the tile standing on it, not by the record.
    for (auto cell : c.taken) home.Map().SetTile(cell, "Lamp");
    auto slot = home.Placer().GetNearestDecorationSlot(c.origin);
    // This must stop the test on a mismatch, because the lines below read the expected cell
    // whenever a slot was found.
    ASSERT_EQ(slot.has_value(), c.expected.has_value());
    if (slot) {
        EXPECT_EQ(slot->x, c.expected->x);
        EXPECT_EQ(slot->y, c.expected->y);
    }
}

// Covers the 4 x 3 zone of kScene. If the zone there grows, this list has to grow with it, or the
// cases that need a full zone will find a free cell.
std::vector<Engine::Cell> All12() {
    std::vector<Engine::Cell> all;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) all.push_back({x, y});
    return all;
}

// Distance is measured in a straight line. From (0, 0) the cell (1, 1) is about 1.41 away and
// beats (2, 0) at 2. Counting steps would make them equal, and (2, 0) would win by its lower y.
// The origin may lie outside the zone: from (10, 1) the nearest cell is (3, 1), 7 away.
INSTANTIATE_TEST_SUITE_P(
    Table, DecorationSlots,
    testing::Values(SlotCase{"OnAFreeCell", {2, 1}, {}, Engine::Cell{2, 1}},
                    // (1, 1), (3, 1), (2, 0) and (2, 2) are all one away: the lowest y, then x wins.
                    SlotCase{"TieLowerYFirst", {2, 1}, {{2, 1}}, Engine::Cell{2, 0}},
                    SlotCase{"TieLowerXOnTheSameRow", {2, 1}, {{2, 1}, {2, 0}}, Engine::Cell{1, 1}},
                    SlotCase{"FromOutsideTheZone", {10, 1}, {}, Engine::Cell{3, 1}},
                    SlotCase{"DiagonalBeatsTwoAway", {0, 0}, {{0, 0}, {1, 0}, {0, 1}}, Engine::Cell{1, 1}},
                    SlotCase{"NoneWhenFull", {1, 1}, All12(), std::nullopt}),
    [](const testing::TestParamInfo<SlotCase>& p) { return std::string(p.param.name); });

// ---- Loading and saving ----

TEST(DecorationPlacer, LaysOutTheSavedDecorationsAsTurnedAndMirrored) {
    Home home;
    // Front false and flip true select the back tile with a mirrored transform, so the two flags
    // are restored separately: one by the tile, the other by the matrix.
    home.Save(0, 0, "Bench", false, true);
    home.Save(1, 0, "Lamp", true, false);
    home.Save(2, 0, "", true, false);          // no id: skipped
    home.Save(3, 0, "Vanished", true, false);  // no longer in the catalog: skipped
    home.Start();
    EXPECT_EQ(home.Map().GetTile({0, 0}), "Bench_Back");
    EXPECT_TRUE(World::IsMirrored(home.Map().GetTransformMatrix({0, 0})));
    EXPECT_EQ(home.Map().GetTile({1, 0}), "Lamp");
    EXPECT_FALSE(World::IsMirrored(home.Map().GetTransformMatrix({1, 0})));
    EXPECT_FALSE(home.Map().HasTile({2, 0}));
    EXPECT_FALSE(home.Map().HasTile({3, 0}));
    // Exactly one signal comes from loading, and it enables the edit button because decorations
    // were laid out.
    EXPECT_EQ(home.editButtons, std::vector<bool>{true});
    // The next save keeps what stands: the vanished decoration goes from the record.
    home.Placer().SaveTiles();
    EXPECT_EQ(home.Placed(), (std::vector<std::string>{"(0,0,0) Bench back flipped", "(1,0,0) Lamp front"}));
}

TEST(DecorationPlacer, SavesWhatStandsAndSetsHasPlacedDecorationOnce) {
    // Saving an empty island must not set the flag or force a save of the player record, and it
    // reports the edit button as disabled.
    Home home;
    home.Start();
    home.Placer().SaveTiles();
    EXPECT_FALSE(home.player->record.HasPlacedDecoration);
    EXPECT_EQ(home.player->forced, 0);
    EXPECT_EQ(home.editButtons.back(), false);

    home.Map().SetTile({1, 2}, "Bench_Front");
    // A mirror is a scale of exactly (-1, 1). The Lamp below has (-1, 2), which does not count, so
    // it is saved as not flipped.
    home.Map().SetTransformMatrix({1, 2}, {{0, 0}, {-1, 1}});
    home.Map().SetTile({2, 2}, "Stone");  // no decoration's tile: not saved
    home.Map().SetTile({3, 2}, "Lamp");
    home.Map().SetTransformMatrix({3, 2}, {{0, 0}, {-1, 2}});  // not a mirror
    home.Placer().SaveTiles();
    EXPECT_EQ(home.Placed(), (std::vector<std::string>{"(1,2,0) Bench front flipped", "(3,2,0) Lamp front"}));
    EXPECT_TRUE(home.player->saved.HasPlacedDecoration);
    // The player record is forced out just when the flag turns true. The count stays at 1 through
    // the later save as well.
    EXPECT_EQ(home.player->forced, 1);
    EXPECT_EQ(home.editButtons.back(), true);

    // Everything taken away: the flag stays.
    home.Map().SetTile({1, 2}, "");
    home.Map().SetTile({3, 2}, "");
    home.Placer().SaveTiles();
    EXPECT_TRUE(home.Placed().empty());
    EXPECT_TRUE(home.player->record.HasPlacedDecoration);
    EXPECT_EQ(home.player->forced, 1);
    EXPECT_EQ(home.editButtons.back(), false);
}

// ---- The modes ----

TEST(DecorationModes, AChosenDecorationStartsOnTheNearestFreeCellAndBuildSavesIt) {
    // The first tile goes to (2, 1) because the search starts at the camera's reference cell. It
    // stands on the map as soon as Add begins, but reaches the saved record only with Build.
    Home home;
    home.Start();
    home.Ask(PlacementMode::View);
    home.Ask(PlacementMode::Add, "Bench");
    ASSERT_EQ(home.Placer().CurrentMode(), PlacementMode::Add);
    EXPECT_EQ(home.Map().GetTile({2, 1}), "Bench_Front");
    home.Press(DecorationAction::Build);
    EXPECT_EQ(home.Placer().CurrentMode(), PlacementMode::View);
    EXPECT_EQ(home.Placed(), std::vector<std::string>{"(2,1,0) Bench front"});
    // A decoration chosen from the catalog is announced when it is built. One picked up from the
    // island is not, as the pick-up test shows.
    EXPECT_EQ(home.placedIds, std::vector<std::string>{"Bench"});
    EXPECT_TRUE(home.player->saved.HasPlacedDecoration);

    // The next one goes beside it: (2, 1) is taken, (2, 0) is first of the cells one away.
    home.Ask(PlacementMode::Add, "Lamp");
    EXPECT_EQ(home.Map().GetTile({2, 0}), "Lamp");
}

// The number of orientations depends on the back tile. Bench runs through 0 to 3 and wraps, while
// Lamp alternates between 0 and 1. Five turns bring Bench to 5 mod 4 = 1 and Lamp to 5 mod 2 = 1,
// so one expected ending serves both.
TEST(DecorationModes, RotateCyclesFourSidesOrTwoAndBuildSavesTheOrientation) {
    struct Case {
        const char* decoration;
        std::vector<int> rotations;  // after each Rotate
    };
    for (const Case& c : {Case{"Bench", {1, 2, 3, 0, 1}}, Case{"Lamp", {1, 0, 1, 0, 1}}}) {
        // A fresh island for each case, so that the second decoration also starts on (2, 1)
        // instead of beside the first.
        Home home;
        home.Start();
        home.Ask(PlacementMode::View);
        home.Ask(PlacementMode::Add, c.decoration);
        home.Frames(6);
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.rotations.size(); ++i) {
            home.Press(DecorationAction::Rotate);
            // Rotating must leave the placer in Add, since Adding would otherwise return null
            // here.
            seen.push_back(home.Adding()->CurrentTileRotation());
        }
        EXPECT_EQ(seen, c.rotations) << c.decoration;
        home.Press(DecorationAction::Build);
        // Both end on orientation 1: the front, mirrored.
        EXPECT_EQ(home.Placed(), std::vector<std::string>{"(2,1,0) " + std::string(c.decoration) + " front flipped"});
    }
}

TEST(DecorationModes, TheOrientationOfASavedEntry) {
    using TS = Data::TilemapState::TileState;
    // The orientation is 2 for the back plus 1 for a flip, so a flipped back gives 2 + 1 = 3. A
    // cell without a saved entry counts as 0, the plain front.
    const TS front("X", true, false), frontFlip("X", true, true), back("X", false, false), backFlip("X", false, true);
    EXPECT_EQ(World::DecorationModeAdd::RotationOf(nullptr), 0);
    EXPECT_EQ(World::DecorationModeAdd::RotationOf(&front), 0);
    EXPECT_EQ(World::DecorationModeAdd::RotationOf(&frontFlip), 1);
    EXPECT_EQ(World::DecorationModeAdd::RotationOf(&back), 2);
    EXPECT_EQ(World::DecorationModeAdd::RotationOf(&backFlip), 3);
}

TEST(DecorationModes, EditPicksUpTheTouchedDecorationAndBuildWithoutTheListDoesNotCountAsPlaced) {
    Home home;
    home.Save(0, 2, "Bench", false, true);
    home.Start();
    home.Ask(PlacementMode::View);
    home.Ask(PlacementMode::Edit, nullptr, true);
    home.Frames(6);
    ASSERT_NE(home.Editing(), nullptr);
    // One highlight for the one decoration on the island.
    EXPECT_EQ(home.Editing()->HighlightCount(), 1u);
    // Edit fades the whole tilemap to half opacity, and leaving it for Add has to restore the full
    // value, which is checked after the pick-up.
    EXPECT_FLOAT_EQ(home.Map().color.a, 0.5f);
    // A touch on it: the mode's answer goes through the placer's switch, as its step's does.
    home.Placer().ApplyStep(home.Editing()->PickUp({0, 2}));
    ASSERT_EQ(home.Placer().CurrentMode(), PlacementMode::Add);
    EXPECT_FLOAT_EQ(home.Map().color.a, 1.0f);
    // The saved orientation is carried into Add: back and flipped is 3. Starting again from 0
    // would turn the decoration round just by moving it.
    EXPECT_EQ(home.Adding()->CurrentTileRotation(), 3);
    EXPECT_EQ(home.Map().GetTile({0, 2}), "Bench_Back");
    home.Press(DecorationAction::Build);
    EXPECT_EQ(home.Placed(), std::vector<std::string>{"(0,2,0) Bench back flipped"});
    // Building a picked-up decoration only moves it, so no PlacedSignal is sent, though the record
    // is saved as usual.
    EXPECT_TRUE(home.placedIds.empty());

    // Picked up again and cancelled: gone from the island and its record.
    home.Ask(PlacementMode::Edit, nullptr, true);
    home.Frames(6);
    home.Placer().ApplyStep(home.Editing()->PickUp({0, 2}));
    // Cancel does not return a picked-up decoration to its old cell. It removes it, and the
    // removal is saved.
    home.Press(DecorationAction::Cancel);
    EXPECT_EQ(home.Placer().CurrentMode(), PlacementMode::View);
    EXPECT_TRUE(home.Placed().empty());
    EXPECT_FALSE(home.Map().HasTile({0, 2}));
}

// Two ways to have no definition: an entry whose id is not in the catalog, and no entry at all.
// The tile itself belongs to Lamp, which the catalog knows, so the pick-up must go by the saved
// entry and not guess from the tile.
TEST(DecorationModes, APickUpWithoutADefinitionPutsTheTileBackAndStaysInEdit) {
    for (bool savedEntry : {true, false}) {
        Home home;
        home.Start();
        home.Map().SetTile({1, 1}, "Lamp");
        // Entered after Start, so the unknown id is in the record when the pick-up looks for it,
        // while the Lamp tile set by hand stays as it is.
        if (savedEntry) home.Save(1, 1, "Vanished");
        home.Ask(PlacementMode::View);
        home.Ask(PlacementMode::Edit, nullptr, true);
        home.Frames(6);
        home.Placer().ApplyStep(home.Editing()->PickUp({1, 1}));
        EXPECT_EQ(home.Placer().CurrentMode(), PlacementMode::Edit) << savedEntry;
        EXPECT_EQ(home.Map().GetTile({1, 1}), "Lamp") << savedEntry;
    }
}

TEST(DecorationModes, AFullZoneRefusesAChoiceAndTheEditorStaysInView) {
    Home home;
    home.Start();
    // The tiles are put on the map directly. None is in the record, yet they fill the zone as far
    // as the search for a free cell is concerned.
    for (auto cell : All12()) home.Map().SetTile(cell, "Fern");
    home.Ask(PlacementMode::View);
    home.Ask(PlacementMode::Add, "Bench");
    EXPECT_EQ(home.Placer().CurrentMode(), PlacementMode::View);
    EXPECT_EQ(home.Map().GetTile({0, 0}), "Fern");
    // Chosen straight from Edit, it still starts on a free cell.
    home.Map().SetTile({3, 2}, "");
    home.Ask(PlacementMode::Edit, nullptr, true);
    home.Ask(PlacementMode::Add, "Bench");
    ASSERT_EQ(home.Placer().CurrentMode(), PlacementMode::Add);
    EXPECT_EQ(home.Map().GetTile({3, 2}), "Bench_Front");
}

// The modes are requested one after another with no frames between them. The half-second wait
// holds back a mode's step, not a request to switch.
struct SwitchCase {
    const char* name;
    std::vector<PlacementMode> asked;
    PlacementMode expected;
};

class DecorationModeSwitches : public testing::TestWithParam<SwitchCase> {};

TEST_P(DecorationModeSwitches, FollowTheRequests) {
    Home home;
    home.Save(0, 0, "Lamp");
    home.Start();
    for (auto mode : GetParam().asked)
        home.Ask(mode, mode == PlacementMode::Add ? "Fern" : nullptr, mode == PlacementMode::Edit);
    EXPECT_EQ(home.Placer().CurrentMode(), GetParam().expected);
}

using M = PlacementMode;
// Asking again for the current mode has two meanings: a second Edit goes back to View, while a
// second Add leaves the decoration being carried where it is. None can be reached from Add and
// from Edit alike.
INSTANTIATE_TEST_SUITE_P(Table, DecorationModeSwitches,
                         testing::Values(SwitchCase{"NoneToView", {M::View}, M::View},
                                         SwitchCase{"ViewToAdd", {M::View, M::Add}, M::Add},
                                         SwitchCase{"ViewToEdit", {M::View, M::Edit}, M::Edit},
                                         SwitchCase{"EditAgainToggles", {M::View, M::Edit, M::Edit}, M::View},
                                         SwitchCase{"AddAgainIgnored", {M::View, M::Add, M::Add}, M::Add},
                                         SwitchCase{"AnyToNone", {M::View, M::Add, M::None}, M::None},
                                         SwitchCase{"EditToNone", {M::View, M::Edit, M::None}, M::None}),
                         [](const testing::TestParamInfo<SwitchCase>& p) { return std::string(p.param.name); });

// Both actions arrive before the first step may run, and the later one replaces the earlier. After
// 0.3 s nothing has happened. After 0.6 s Build has run and Bench is saved, whereas Cancel would
// have left the record empty.
TEST(DecorationModes, AStepNeverRunsWithinHalfASecondOfASwitchAndTheLastActionCounts) {
    Home home;
    home.Start();
    home.Ask(PlacementMode::View);
    home.Ask(PlacementMode::Add, "Bench");
    home.container.Bus().Fire(World::DecorationSignal{DecorationAction::Cancel});
    home.container.Bus().Fire(World::DecorationSignal{DecorationAction::Build});
    home.Frames(3);
    EXPECT_EQ(home.Placer().CurrentMode(), PlacementMode::Add);
    home.Frames(3);
    EXPECT_EQ(home.Placer().CurrentMode(), PlacementMode::View);
    EXPECT_EQ(home.Placed(), std::vector<std::string>{"(2,1,0) Bench front"});
}

TEST(DecorationModes, AnIslandWithoutAZoneIgnoresEveryRequest) {
    // Cuts the zone property out of the scene text, leaving the placer without a zone. The
    // searched text must match kScene to the letter: if it is not found, replace throws
    // std::out_of_range and the test fails before it starts.
    const std::string scene = std::string(kScene).replace(std::string(kScene).find(", DecorationZone: Grid/Zone"),
                                                          std::string(", DecorationZone: Grid/Zone").size(), "");
    Home home(scene.c_str());
    home.Start();
    home.Ask(PlacementMode::View);
    EXPECT_EQ(home.Placer().CurrentMode(), PlacementMode::None);
}

// ---- The shop ----

TEST(DecorationShop, SortsByCategoryThenCurrencyThenPriceAndOffersAHiddenOneOnlyOnceOwned) {
    // Plants is listed before Furniture, so sorting by the order of the category list would show
    // up as Fern in front. Vase costs 1 gem and still follows Bench at 200 coins, because the
    // currency is compared before the price. Stool and Chair both cost 50 coins and must keep
    // their listed order.
    auto catalog = Data::ReadDecorationCatalog(Engine::ParseYaml(R"(
DecorationCategoryData: [{Name: Plants}, {Name: Furniture}]
Decorations:
  - {Name: Fern, Category: Plants, FrontTile: a, PurchaseCost: {currency: Gems, qtyNeeded: 5}}
  - {Name: Bench, Category: Furniture, FrontTile: b, PurchaseCost: {currency: Coins, qtyNeeded: 200}}
  - {Name: Stool, Category: Furniture, FrontTile: c, PurchaseCost: {currency: Coins, qtyNeeded: 50}}
  - {Name: Vase, Category: Furniture, FrontTile: d, PurchaseCost: {currency: Gems, qtyNeeded: 1}}
  - {Name: Chair, Category: Furniture, FrontTile: e, PurchaseCost: {currency: Coins, qtyNeeded: 50}}
  - {Name: Statue, Category: Furniture, FrontTile: f, HideInCatalog: true, PurchaseCost: {currency: Coins, qtyNeeded: 1}}
)",
                                                                 "DecorationCatalog.yaml"));
    auto names = [&](const std::set<std::string>& owned) {
        std::vector<std::string> out;
        for (const auto* d : World::DecorationShopView::Offered(*catalog, owned)) out.push_back(d->Name);
        return out;
    };
    // Category names in text order, then Coins (1) before Gems (2), then the price; ties as listed.
    EXPECT_EQ(names({}), (std::vector<std::string>{"Stool", "Chair", "Bench", "Vase", "Fern"}));
    // Once owned, the hidden Statue is sorted like the others, and its price of 1 coin puts it
    // first.
    EXPECT_EQ(names({"Statue"}), (std::vector<std::string>{"Statue", "Stool", "Chair", "Bench", "Vase", "Fern"}));
}

TEST(DecorationShop, ShowsABalanceWholeBelowAThousandAndShortenedFromIt) {
    Core::SimpleNumberFormatter formatter(nullptr);
    // Called by hand, as no container builds the formatter in this test.
    formatter.Inject();
    struct Case {
        double balance;
        const char* shown;
    };
    // From 1000 on two decimals are shown, even when they are zeros: 1550 becomes 1.55K and 1000
    // becomes 1.00K.
    for (const Case& c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.00K"}, Case{1550, "1.55K"}, Case{2500000, "2.50M"}})
        EXPECT_EQ(World::DecorationShopView::BalanceText(formatter, c.balance), c.shown) << c.balance;
}

// ---- The purchase ----

struct Purchase : testing::Test {
    // The signals are declared before anything subscribes to them, and the command is initialized
    // last, when the bus is complete.
    Purchase() {
        wallet.currencyData->Currencies.Insert(Data::CurrencyType::Gems, {.Icon = "Icons/Gem"});
        wallet.currencyData->Currencies.Insert(Data::CurrencyType::Coins, {.Icon = "Icons/Coin"});
        bus->DeclareSignal<World::UnlockDecorationSignal>();
        bus->DeclareSignal<World::RefreshCategorySignal>();
        refresh = bus->Subscribe<World::RefreshCategorySignal>([this] { ++refreshes; });
        command.Initialize();
    }
    // The wallet's HUD signal reads all three main balances.
    void Hold(int coins, int gems) {
        // Sets the balances outright instead of adding to them, so a test can top up the wallet
        // between two purchases.
        wallet.Balances(
            {{Data::CurrencyType::Coins, coins}, {Data::CurrencyType::Gems, gems}, {Data::CurrencyType::Energy, 0}});
    }
    // Goes through the bus, as in the game, so the command's subscription is tested along with the
    // purchase.
    void Buy(const char* name) { bus->Fire(World::UnlockDecorationSignal{catalog->Find(name)}); }

    // The wallet comes first because the bus and the command below are initialized from it.
    // Members are destroyed in reverse, so the command is gone before the wallet it points to.
    WalletTest::WalletWorld wallet;
    std::shared_ptr<Di::SignalBus> bus = wallet.bus;
    std::shared_ptr<Data::DecorationCatalog> catalog = Catalog();
    // The tracker belongs to the wallet world. The empty deleter lets the command hold a
    // shared_ptr to it without deleting it a second time.
    World::UnlockDecorationCommand command{
        bus, std::shared_ptr<Rewards::CurrencyTracker>(&wallet.Wallet(), [](auto*) {}), wallet.record};
    Di::Subscription refresh;
    int refreshes = 0;
};

TEST_F(Purchase, PaysAndOwnsAndAnOwnedDecorationIsNotSoldAgain) {
    // Bench costs 200, which leaves 250 - 200 = 50. That could not pay for another, so the wallet
    // is raised to 400 before the second try. The refusal then comes from ownership and not from
    // the price.
    Hold(250, 0);
    wallet.ForgetSignals();
    Buy("Bench");
    EXPECT_EQ(wallet.Stored(Data::CurrencyType::Coins), 50);
    EXPECT_EQ(wallet.record->record.DecorationsUnlocked.count("Bench"), 1u);
    EXPECT_EQ(refreshes, 1);
    // Bought again with enough coins left for it: nothing is charged, nothing shows.
    Hold(400, 0);
    Buy("Bench");
    EXPECT_EQ(wallet.Stored(Data::CurrencyType::Coins), 400);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(Purchase, TooLittleChangesNothing) {
    // Fern costs 5 gems, so 4 is one short. A refused purchase must leave the balance and the
    // owned names alone and send no refresh.
    Hold(0, 4);
    Buy("Fern");
    EXPECT_EQ(wallet.Stored(Data::CurrencyType::Gems), 4);
    EXPECT_TRUE(wallet.record->record.DecorationsUnlocked.empty());
    EXPECT_EQ(refreshes, 0);
    // Exactly the price is enough.
    Hold(0, 5);
    Buy("Fern");
    // The comparison includes the price itself: 5 gems pay for the fern and leave 0.
    EXPECT_EQ(wallet.Stored(Data::CurrencyType::Gems), 0);
    EXPECT_EQ(wallet.record->record.DecorationsUnlocked.count("Fern"), 1u);
}

}  // namespace
