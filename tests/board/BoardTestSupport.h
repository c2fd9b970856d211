#pragma once
// A board world for the tests: the engine stepped by hand on a manual clock, the real remote
// settings (their shipped defaults), the real save managers writing into a scratch folder, the
// wallet and the producer runtime, the board's own installs in a global and a game container,
// and the game's own game-start scene with the board screen. Input goes through the UI system's
// queue, as a finger's would.
//
//   BoardWorld w;
//   w.BoardWith({{0, 0, "Wood", 2}, {0, 1, "Wood", 2}});
//   w.Start();                       // the board shows the main grid, the screen is open
//   w.Drag({0, 0}, {0, 1});
//   EXPECT_EQ(w.Describe({0, 1}), "Wood 3");
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/BoardCells.h"
#include "board/IActiveBuffs.h"
#include "board/IBoardSettings.h"
#include "board/ITaskCardNeeds.h"
#include "board/IWornCostume.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/SingleMergeTile.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/RemoteSettingsTestSupport.h"
#include "data/BuffData.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/MergeGridData.h"
#include "data/RandomUtil.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/core/EventHandlers.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/FileIO.h"
#include "framework/data/SaveManager.h"
#include "platform/di/Container.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/TempFolder.h"

namespace BoardTest {

using Pebblefen::Board::Cell;
using Pebblefen::Data::TileType;

inline std::string FixtureRoot() { return std::string(PF_FIXTURE_DIR) + "/board"; }

// The board fixture's files over the data tests' pack.
class BoardPackFiles final : public Pebblefen::Data::IDataFileSource {
public:
    BoardPackFiles();
    bool Exists(const std::string& path) const override;
    std::string ReadText(const std::string& path) const override;

private:
    Pebblefen::Data::FolderDataFileSource board_, base_;
};

// One item of a board made for a test.
struct Item {
    int x = 0, y = 0;
    std::string type;
    int level = 0;
    bool boxed = false;
    bool trapped = false;
    int hitpoints = 0;
    bool bubbled = false;
    std::optional<int> supply;  // a producer's supply (its definition's capacity otherwise)
    std::string buffId;
};
Item Boxed(Item item);
Item Trapped(Item item, int hitpoints = 0);
Item Bubbled(Item item);
Item WithSupply(Item item, int supply);
// The board's cells in reading order: every one of the 63.
std::vector<Cell> AllCells();

class FakeBoardSettings final : public Pebblefen::Board::IBoardSettings {
public:
    int EnergyBoostUnlockLevel2() override { return unlockLevel2; }
    float BubbleSpawnChance() override { return bubbleChance; }
    float ProducerEventTileSpawnChance() override { return 0; }
    int unlockLevel2 = 999;
    float bubbleChance = 0;
};

class FakeTasks final : public Pebblefen::Board::ITaskCardNeeds {
public:
    bool HasTask(int level, TileType type) override { return needed.count({type, level}) != 0; }
    ListenerId AddOnCardsChanged(std::function<void()> handler) override { return changed.Add(std::move(handler)); }
    void RemoveOnCardsChanged(ListenerId id) override { changed.Remove(id); }
    // The registry's word that the cards' needs may have changed.
    void ChangeCards() { changed.Raise("FakeTasks.CardsChanged"); }
    std::set<std::pair<TileType, int>> needed;
    Pebblefen::Framework::Core::EventHandlers<> changed;
};

// The buffs as a test drives them: every change it is told, heard by the tiles; whether buffs run
// at all (not unless the test says), and the activations running with their seconds left.
class FakeBuffs final : public Pebblefen::Board::IActiveBuffs {
public:
    ListenerId AddOnBuffChanged(Handler handler) override { return changed.Add(std::move(handler)); }
    void RemoveOnBuffChanged(ListenerId id) override { changed.Remove(id); }
    bool RunsBuffs() const override { return runs; }
    bool IsActive(const std::string& id) const override { return running.count(id) > 0; }
    std::string LatestRunningBuff() const override { return latest; }
    void ActivateBuff(const Pebblefen::Data::BuffData& buff, const std::string& id) override {
        activated.emplace_back(buff.CachedName, id);
        running[id] = 60;
    }
    void DeactivateBuff(const std::string& id) override {
        deactivated.push_back(id);
        running.erase(id);
    }
    float GetTimeRemainingSeconds(const Pebblefen::Data::BuffData&, const std::string& id) const override {
        auto it = running.find(id);
        return it == running.end() ? 0.0f : it->second;
    }
    void Change(const Pebblefen::Board::BuffChange& change) { changed.Raise("FakeBuffs.Changed", change); }
    Pebblefen::Framework::Core::EventHandlers<const Pebblefen::Board::BuffChange&> changed;
    bool runs = false;
    std::map<std::string, float> running;                        // activation id -> seconds left
    std::vector<std::pair<std::string, std::string>> activated;  // (buff name, id) per start
    std::vector<std::string> deactivated;
    std::string latest;
};

// The avatar's costumes as a test drives them; records each taking off.
class FakeCostume final : public Pebblefen::Board::IWornCostume {
public:
    ListenerId AddOnCostumeChanged(Handler handler) override { return changed.Add(std::move(handler)); }
    void RemoveOnCostumeChanged(ListenerId id) override { changed.Remove(id); }
    void TakeOff() override { ++takenOff; }
    void Wear(const std::string& costumeId) { changed.Raise("FakeCostume.Changed", costumeId); }
    Pebblefen::Framework::Core::EventHandlers<const std::string&> changed;
    int takenOff = 0;
};

using RecordingAnalytics = RewardsTest::RecordingCommand;

class CrashLog final : public Pebblefen::Framework::Core::ICrashReporter {
public:
    void RecordException(std::string_view, std::string_view, std::string_view) override {}
    void Log(std::string_view line) override { lines.emplace_back(line); }
    void SetUserId(std::string_view) override {}
    std::vector<std::string> lines;
};

class NoExceptionHandler final : public Pebblefen::Framework::Core::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view, const std::exception&) override {}
};

class BoardWorld {
public:
    using Grid = Pebblefen::Board::MergeGrid;
    using Tile = Pebblefen::Board::SingleMergeTile;
    using GridState = Pebblefen::Data::MergeGridState;
    using PlayerState = Pebblefen::Data::PlayerState;
    static constexpr double kFrame = 1.0 / 60;

    // A new data folder, or the folder of an earlier world (a restart). With `shippedContent`
    // the game's own definitions and item atlas stand in for the test pack. With
    // `withUserInterface` the game's own user-interface scene runs between the global level and the
    // board's, with the views, the rewards' and the board's bindings there (the reward popups,
    // the effects, the balance strip) and the rewards' game bindings beside the board's.
    // `files` (none: the real one) is the save layer's file system.
    explicit BoardWorld(std::shared_ptr<TestSupport::TempFolder> folder = {}, bool shippedContent = false,
                        bool withUserInterface = false,
                        std::shared_ptr<Pebblefen::Framework::Data::IFileSystem> files = {});
    ~BoardWorld();
    BoardWorld(const BoardWorld&) = delete;
    BoardWorld& operator=(const BoardWorld&) = delete;

    // Before Start: the main grid's saved content, replacing whatever the record holds.
    void BoardWith(std::vector<Item> items);
    // Before Start: the player's balances and energy boost.
    void Energy(int energy) { energy_ = energy; }
    void EnergyBoostLevel(int level) { boostLevel_ = level; }
    // Starts both containers (the board shows the main grid) and opens the board screen.
    void Start(bool open = true);
    // Before Start: the server's values (the JSON of the server file), fetched and active before
    // any container starts, as the boot leaves them for the game.
    void ActiveServerValues(const std::string& json);

    // Frames of game time.
    void Frames(int count = 1, double delta = kFrame);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
    // Long enough for every move tween to end.
    void Settle() { Seconds(0.7); }
    // With the user interface: frames until no reward popup shows or waits, tapping its "Skip"
    // whenever it shows (so what the popups grant has landed); false when `limit` seconds
    // were not enough.
    bool RunPopups(double limit = 60);

    // Input through the UI system, at the centres of cells (or any world point).
    Engine::Vec2 ScreenOf(Cell cell);
    Engine::Vec2 ScreenOfWorld(Engine::Vec2 world);
    void Press(Cell cell, int pointer = 0);
    void MoveTo(Cell cell, int pointer = 0);
    void MoveToWorld(Engine::Vec2 world, int pointer = 0);
    void Release(int pointer = 0);
    // Down and up in one frame each.
    void Tap(Cell cell);
    // A tap on a tile that is not selected yet selects it; a second produces. Settles after.
    void SelectAndTap(Cell cell);
    // Down, moves there over several frames, up; then lets the tweens end.
    void Drag(Cell from, Cell to);
    void DragToWorld(Cell from, Engine::Vec2 world);

    // What the board holds.
    Grid& Board();
    Pebblefen::Board::MergeArea& Area();
    std::shared_ptr<Pebblefen::Board::IMergeTile> TileAt(Cell cell);
    Tile* SingleAt(Cell cell);
    // "Wood 3" (plus " boxed", " trapped", " bubbled"), or "-" for a free cell.
    std::string Describe(Cell cell);
    // The cells of every registered tile, with Describe's text.
    std::map<std::pair<int, int>, std::string> Contents();
    Pebblefen::Data::MergeGridData& Saved();
    GridState& Record();
    PlayerState& Player();
    Pebblefen::Rewards::CurrencyTracker& Wallet();
    // The rewarded videos the board plays, ended by the test.
    RewardsTest::ScriptedVideoPlayer& Ads() { return *ads_; }
    int EnergyBalance();
    // Writes every record now and waits for the files.
    void Flush();
    // Waits for the writes asked for so far.
    void Drain() { fileIO_->Drain(); }
    // Waits for the writes queued so far, then reads a record's file as a restart would.
    template <class T>
    std::unique_ptr<T> ReadFromDisk() {
        fileIO_->Drain();
        auto path = global.Resolve<Pebblefen::Framework::Data::SaveManager<T>>()->FilePath();
        Pebblefen::Framework::Data::FileIO reader(1, folder->Path() / "saves", app.runtime.Scheduler());
        auto data = reader.LoadOrCreate(Pebblefen::Framework::Data::RecordTypeOf<T>(), path);
        return std::unique_ptr<T>(static_cast<T*>(data.release()));
    }

    // The services and the fakes the tests look at.
    RemoteSettingsTest::RemoteSettingsWorld app;
    std::shared_ptr<TestSupport::TempFolder> folder;
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{app.runtime, sprites};
    Engine::Tweener tweener{app.runtime};
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<FakeBoardSettings> settings = std::make_shared<FakeBoardSettings>();
    std::shared_ptr<FakeTasks> tasks = std::make_shared<FakeTasks>();
    std::shared_ptr<FakeBuffs> buffs = std::make_shared<FakeBuffs>();
    std::shared_ptr<FakeCostume> costume = std::make_shared<FakeCostume>();
    std::shared_ptr<CrashLog> crashLog = std::make_shared<CrashLog>();
    std::shared_ptr<Engine::SeededRandom> random = std::make_shared<Engine::SeededRandom>(7);
    // The answer the question popup gives a booster confirmation (none: it stays open).
    std::optional<bool> confirmAnswer = true;
    int questionsAsked = 0;
    std::vector<std::string> messages;  // titles of the message views opened
    std::shared_ptr<RewardsTest::ScriptedVideoPlayer> ads_ = std::make_shared<RewardsTest::ScriptedVideoPlayer>();
    // Before Start: further bindings of the game-start container (a subsystem above the board),
    // made after the board's own and before the container starts.
    std::function<void(Di::Container&)> installGame;
    // Before Start: when set, a "UserInterface" container between the global and the game-start
    // one, and an island container below the game-start one, with these bindings.
    std::function<void(Di::Container&)> installUserInterface;
    std::function<void(Di::Container&)> installWorld;

    Di::Container global{"Preloader", &app.container};
    std::unique_ptr<Di::Container> userInterface;  // with `withUserInterface` only
    std::unique_ptr<Di::Container> game;
    std::unique_ptr<Di::Container> island;
    Engine::Scene* scene = nullptr;
    Engine::Scene* uiScene = nullptr;

private:
    void BindGlobal();
    void StartUserInterface();
    bool withUserInterface_ = false;
    std::shared_ptr<Pebblefen::Framework::Data::FileIO> fileIO_;
    std::unique_ptr<Pebblefen::Data::IDataFileSource> files_;
    std::unique_ptr<Pebblefen::Data::FixedAssetVariants> variants_;
    std::unique_ptr<Pebblefen::Data::AchievementSet> achievements_;
    std::shared_ptr<Pebblefen::Data::DataLoader> loader_;
    std::optional<std::vector<Item>> items_;
    std::optional<int> energy_;
    std::optional<int> boostLevel_;
    std::vector<Di::Subscription> subscriptions_;
    std::map<int, Engine::Vec2> lastPointer_;
};

}  // namespace BoardTest
