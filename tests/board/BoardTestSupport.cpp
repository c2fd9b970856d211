/*
 * Runs the real board with its data, saves, containers and pointer input inside a test program.
 * The constructor loads the data and binds the global container; what a test sets up next, such as
 * BoardWith, is kept until Start writes it into the saved record, loads the scenes and starts the
 * containers below the global one. After that, gestures go through the input system and run
 * frames, and the tests read the result from the board's tiles, the live record or the collected
 * messages. The containers nest as global, user interface, game, island, and are disposed from the
 * innermost out.
 */
#include "BoardTestSupport.h"

#include <functional>

#include "accounts/AccountsInstall.h"
#include "board/BoardInstall.h"
#include "board/BoosterPopupView.h"
#include "board/IMergeTile.h"
#include "board/RewardedAdsAvailable.h"
#include "core/EventAggregator.h"
#include "core/LocalizedTextProvider.h"
#include "data/LanguageData.h"
#include "data/records/CollectionState.h"
#include "data/records/CraftingState.h"
#include "data/records/DialogState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "data/resetter/DataResetter.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/IntervalTimers.h"
#include "framework/core/TimeProvider.h"
#include "framework/data/BindRecord.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/SaveManager.h"
#include "framework/ui/QuestionPopupView.h"
#include "framework/ui/SpriteAtlas.h"
#include "framework/ui/TextAsset.h"
#include "platform/base/Value.h"
#include "platform/di/AssetSource.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "producers/ProducersInstall.h"
#include "rewards/MultiRewardView.h"
#include "rewards/PopupScene.h"
#include "rewards/RewardsInstall.h"
#include "rewards/RewardsTestDoubles.h"
#include "rewards/ShowRewardViewCommand.h"
#include "support/Files.h"
#include "ui/MessageData.h"
#include "ui/SignalView.h"
#include "ui/UiInstall.h"
#include "ui/widgets/CommonUIElements.h"

namespace BoardTest {

using namespace Pebblefen;
using TestSupport::Lend;

namespace {

// The one preloaded asset the user interface's own bindings take: the shared sprites.
class SharedSpriteAssets final : public Di::IAssetSource {
public:
    std::shared_ptr<void> GetAsset(std::type_index type, const std::string& address) override {
        // Throwing, rather than returning null, makes a binding that asks for another asset fail
        // with the asset's address.
        if (type != typeid(Ui::CommonUIElements)) throw std::runtime_error("no asset " + address);
        return std::make_shared<Ui::CommonUIElements>();
    }
};
// Shares the owner's reference count but points at an object inside it, so the owner lives as long
// as the pointer does and the object is not deleted on its own.
template <class T>
std::shared_ptr<T> Alias(const std::shared_ptr<void>& owner, const T& object) {
    // The const is cast away because the container binds the plain type; the object is still the
    // loader's own data, shared by everything that resolves it.
    return std::shared_ptr<T>(owner, const_cast<T*>(&object));
}

// The scene without the components of type `type`, at any depth.
Engine::Value WithoutIf(const Engine::Value& node, const std::function<bool(const std::string&)>& drop) {
    // Components are dropped from lists, where a scene keeps them: [{type: Canvas}, {type:
    // FoxAnimation}] becomes [{type: Canvas}]. The object around them keeps its name and children,
    // so lookups by path still work. A typed map that is directly the value of a key is kept.
    if (node.IsList()) {
        auto list = Engine::Value::List(node.Mark());
        for (const auto& item : node.Items())
            if (!(item.IsMap() && item.Has("type") && drop(item.GetString("type")))) list.Push(WithoutIf(item, drop));
        return list;
    }
    // A plain value ends the recursion and is returned as it is.
    if (!node.IsMap()) return node;
    auto map = Engine::Value::Map(node.Mark());
    for (const auto& [key, value] : node.Entries()) map.Set(key, WithoutIf(value, drop));
    return map;
}

Engine::Value Without(const Engine::Value& node, const std::string& type) {
    return WithoutIf(node, [&type](const std::string& t) { return t == type; });
}

// The world's cameras (its camera stack and rig) and its fox, a layer above the board: left out,
// so the board's camera is a plain one in every program that holds the world too.
Engine::Value WithoutWorldCameras(const Engine::Value& node) {
    // Listed by name because a program that holds the world has these components registered, and
    // WithoutUnknownComponents would then leave them in.
    return WithoutIf(node, [](const std::string& t) {
        return t == "MainCamera" || t == "CameraControl" || t == "PlayerCamera" || t == "AreaCompletionCamera" ||
               t == "MergeCameraFit" || t == "FoxCostume" || t == "FoxController" || t == "FoxAnimation" ||
               t == "FoxIntroAnimation" || t == "FloatingStick";
    });
}

// The shipped scenes and templates hold components of layers above the board (the dialog box of
// the tasks, the HUD's bars, the world's camera stack): a program without them (the board's own
// tests) gets their objects without their behaviour.
Engine::Value WithoutUnknownComponents(const Engine::Value& node) {
    // The registry is asked each time a scene or template is loaded, so the same file gains
    // behaviour as a program registers more components. A misspelt type is dropped silently too.
    return WithoutIf(node, [](const std::string& type) { return !Engine::ComponentRegistry::Global().Find(type); });
}
}  // namespace

// Two folders are read as one: the board's own fixture comes first, so a file there hides the file
// with the same path in the shared data pack.
BoardPackFiles::BoardPackFiles() : board_(FixtureRoot()), base_(std::string(PF_FIXTURE_DIR) + "/data-pack") {}

bool BoardPackFiles::Exists(const std::string& path) const { return board_.Exists(path) || base_.Exists(path); }

// A path found in neither folder is read from base_, which then deals with the missing file.
std::string BoardPackFiles::ReadText(const std::string& path) const {
    return board_.Exists(path) ? board_.ReadText(path) : base_.ReadText(path);
}

// These helpers take the item by value and return it, so they can be nested, as in
// Boxed(WithSupply(item, 1)).
Item Boxed(Item item) {
    item.boxed = true;
    return item;
}
// Start uses the hitpoints for both the current and the maximum value, so the trap begins
// undamaged.
Item Trapped(Item item, int hitpoints) {
    item.trapped = true;
    item.hitpoints = hitpoints;
    return item;
}
Item Bubbled(Item item) {
    item.bubbled = true;
    return item;
}
// The supply counts only where the tile chain has a producer at the item's level; for other items
// Start ignores it.
Item WithSupply(Item item, int supply) {
    item.supply = supply;
    return item;
}

// Top row first, left to right: 9 rows of 7 columns, 63 cells.
std::vector<Cell> AllCells() {
    std::vector<Cell> cells;
    for (int y = 5; y >= -3; --y)
        for (int x = -5; x <= 1; ++x) cells.push_back({x, y});
    return cells;
}

// Without a folder the world makes a temporary one. A test that passes the folder of an earlier
// world starts from the saves that world left there.
BoardWorld::BoardWorld(std::shared_ptr<TestSupport::TempFolder> f, bool shippedContent, bool withUserInterface,
                       std::shared_ptr<Framework::Data::IFileSystem> fileSystem)
    : folder(f ? std::move(f) : std::make_shared<TestSupport::TempFolder>("board")),
      withUserInterface_(withUserInterface) {
    // Half the reference height of 1920, so a bar of 150 reference pixels covers 75 pixels here.
    ui.SetScreenSize({540, 960});
    // Set before a scene is loaded, so that templates get the same filtering as the scenes.
    app.runtime.Scenes().SetTemplateSource([](const std::string& address) {
        auto data =
            WithoutUnknownComponents(Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml"));
        // The settings popup reads the account, the cloud saves and the app's version, which this
        // world has not: it keeps its place without its behaviour (its own tests show it).
        return address == "Templates/SettingsView" ? Without(Without(data, "SettingsView"), "SettingsAccountSection")
                                                   : data;
    });
    // The shipped content is the game's own data; the fixture pack is used otherwise, and then the
    // achievement set below stays empty.
    if (shippedContent)
        files_ = std::make_unique<Data::FolderDataFileSource>(PF_CONTENT_DIR);
    else
        files_ = std::make_unique<BoardPackFiles>();
    variants_ = std::make_unique<Data::FixedAssetVariants>();
    achievements_ = std::make_unique<Data::AchievementSet>(shippedContent ? Data::LoadAchievementSet(*files_)
                                                                          : Data::AchievementSet{});
    // Sprites are loaded for worlds that show real content or the interface; other tests do
    // without the atlases. A sprite's key is its atlas address and its name, as in "Atlas/Icons/"
    // followed by the name.
    if (shippedContent || withUserInterface)
        for (const char* atlas : {"MergeTiles", "World", "Icons", "Ui", "Boards"}) {
            const std::string address = std::string("Atlas/") + atlas;
            auto frames = Framework::Ui::SpriteAtlas::Load(
                std::string(PF_CONTENT_DIR) + "/Art/" + atlas + ".atlas.yaml", address);
            for (const auto& name : frames->SpriteNames()) sprites.Add(address + "/" + name, frames->GetSprite(name));
        }
    loader_ = std::make_shared<Data::DataLoader>(*files_, *variants_, *achievements_);
    // Everything is loaded before BindGlobal, which hands out pointers into the loader's data.
    loader_->LoadAll();
    fileIO_ = std::make_shared<Framework::Data::FileIO>(1, folder->Path() / "saves", app.runtime.Scheduler(), nullptr,
                                                        std::move(fileSystem));
    BindGlobal();
}

BoardWorld::~BoardWorld() {
    // The handlers capture this world, so they go first: a signal fired while the containers are
    // disposed must not reach them.
    subscriptions_.clear();
    // Innermost first, since each container may use services of its parent while it is disposed. A
    // level that was not created, as when Start was not called, is skipped.
    for (auto* level : {&island, &game, &userInterface}) {
        if (!*level) continue;
        (*level)->Dispose();
        level->reset();
    }
    global.Dispose();
    // Comes last so that writes still queued, including those from the disposal above, are
    // finished before the world's members go.
    fileIO_->Drain();
}

void BoardWorld::BindGlobal() {
    global.SetRuntime(&app.runtime);
    // The clock, the runtime, the tweener, the UI system and the sprites belong to this world and
    // are lent to the container, which must not delete them.
    global.Bind<Engine::IClock>().FromInstance(Lend<Engine::IClock>(app.clock));
    global.Bind<Engine::Runtime>().FromInstance(Lend(app.runtime));
    global.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
    global.Bind<Engine::UiSystem>().FromInstance(Lend(ui));
    global.Bind<Engine::SpriteLibrary>().FromInstance(Lend(sprites));  // the pointer's pictures read it
    global.Bind<Engine::IRandomSource>().FromInstance(random);
    global.BindInterfacesAndSelfTo<Framework::Core::TimeProvider>().AsSingle();
    global.Bind<Core::ISendAnalyticsCommand>().FromInstance(analytics);
    global.BindInterfacesAndSelfTo<Core::EventAggregator>().AsSingle().NonLazy();
    // This pointer counts as a reference to loader_ but points at files_, which stays owned by the
    // world.
    global.Bind<Data::IDataFileSource>().FromInstance(std::shared_ptr<Data::IDataFileSource>(loader_, files_.get()));
    global.Bind<Data::DataLoader>().FromInstance(loader_);
    global.Bind<Data::IDataLoader>().FromInstance(loader_);
    global.Bind<Data::GameData>().FromInstance(Alias(loader_, loader_->GameData()));
    global.Bind<Data::CurrencyData>().FromInstance(Alias(loader_, loader_->CurrencyData()));
    global.Bind<Framework::Data::IFileIO>().FromInstance(fileIO_);
    global.Bind<Framework::Core::IExceptionHandler>().FromInstance(std::make_shared<NoExceptionHandler>());
    global.Bind<Framework::Core::ErrorEvents>().AsSingle();
    global.Bind<Framework::Core::ICrashReporter>().FromInstance(crashLog);
    global.Bind<Framework::Data::PauseFlushBudget>().AsSingle();
    Framework::Data::BindRecord<Data::PlayerState>(global, 0, true);
    Framework::Data::BindRecord<Data::MergeGridState>(global, 0, true);
    // The records the task markers and the dialogs read and write beside the board.
    Framework::Data::BindRecord<Data::DialogState>(global, 0, false);
    Framework::Data::BindRecord<Data::CraftingState>(global, 0, false);
    Framework::Data::BindRecord<Data::TaskState>(global, 0, true);
    global.BindInterfacesAndSelfTo<Framework::Core::IntervalTimers>().AsSingle();
    // The legacy reset as a folder without one leaves it: nothing owed.
    global.BindInterfacesAndSelfTo<Data::DataResetter>().FromInstance(std::make_shared<Data::DataResetter>());
    // The device's notifications (energy's notice), as the accounts serve them.
    global.Bind<Accounts::INotificationManager>().FromInstance(std::make_shared<RewardsTest::RecordingNotifications>());
    // Only the global level is installed here; the game and interface levels are installed into
    // their own containers during Start.
    for (const auto* subsystem : {&Rewards::kSubsystem, &Producers::kSubsystem, &Board::kSubsystem})
        Framework::Core::InstallSubsystem(*subsystem, Framework::Core::InstallLevel::Global, global);
    // The ad layer's two services the board reads: its gate and its rewarded videos.
    global.Bind<Board::RewardedAdsAvailable>().AsSingle();
    global.Bind<Rewards::IRewardedVideoPlayer>().FromInstance(ads_);
    // The account signals the interface's services hear (a sign-in link opens the settings).
    Accounts::DeclareGlobalSignals(global);

    // The views the board opens, as the user interface answers them.
    if (withUserInterface_) {
        // With the interface present, the popups need their own records and real texts, so the
        // shipped English tables are loaded.
        Framework::Data::BindRecord<Data::RewardLedgerState>(global, 0, true);
        Framework::Data::BindRecord<Data::CollectionState>(global, 0, false);
        RewardsTest::DeclareViewSignals(global);
        auto files = std::make_shared<Engine::AppFiles>(folder->Path() / "files");
        auto texts = std::make_shared<Core::LocalizedTextProvider>(
            std::make_shared<Data::LanguageData>(),
            std::make_shared<Engine::DeviceInfo>(*files, Engine::AppBuild{"1.0", "1"}));
        for (const char* table : {"UIStrings", "TileStrings"})
            texts->Load(Framework::Ui::TextAsset{
                table, TestSupport::ReadText(std::filesystem::path(PF_CONTENT_DIR) / "Text" / table / "en.txt")});
        global.Bind<Core::LocalizedTextProvider>().FromInstance(texts);
        global.Bind<Core::ILocalizedTextProvider>().FromInstance(texts);
    } else {
        // Without the interface, the signals the board fires at it are declared here, since the
        // subscriptions below listen for them either way.
        global.DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        global.DeclareSignal<Framework::Ui::QuestionPopupView::ShowSignal>();
        global.DeclareSignal<Framework::Ui::QuestionPopupView::HideSignal>().OptionalSubscriber();
    }
    subscriptions_.push_back(
        global.Bus().Subscribe<Ui::SignalView::ShowViewSignal>([this](const Ui::SignalView::ShowViewSignal& s) {
            // any_cast on a pointer gives null for another type, so views opened with other data
            // are ignored and messages holds just the titles.
            if (const auto* data = std::any_cast<Ui::MessageData>(&s.Data)) messages.push_back(data->Title);
        }));
    subscriptions_.push_back(global.Bus().Subscribe<Framework::Ui::QuestionPopupView::ShowSignal>(
        [this](const Framework::Ui::QuestionPopupView::ShowSignal& s) {
            ++questionsAsked;
            // Without an answer the question is counted and left open. Otherwise the matching
            // callback runs at once, inside the signal, and a callback that was not given is
            // skipped.
            if (!confirmAnswer) return;
            if (*confirmAnswer && s.YesCallback) s.YesCallback();
            if (!*confirmAnswer && s.NoCallback) s.NoCallback();
        }));
    // The booster's question is answered the same way.
    subscriptions_.push_back(global.Bus().Subscribe<Board::BoosterPopupView::ShowBoosterPopupSignal>(
        [this](const Board::BoosterPopupView::ShowBoosterPopupSignal& s) {
            // Shares its counter with the question popup, so questionsAsked is the total of both
            // kinds.
            ++questionsAsked;
            if (!confirmAnswer) return;
            if (*confirmAnswer && s.YesCallback) s.YesCallback();
            if (!*confirmAnswer && s.NoCallback) s.NoCallback();
        }));
}

// Kept until Start, so it has to be called before it. An empty list is not the same as no call:
// BoardWith({}) gives an empty board, while without a call the board is seeded from its layout.
void BoardWorld::BoardWith(std::vector<Item> items) { items_ = std::move(items); }

// Has to come before Start, which starts the app only if it has no settings yet.
void BoardWorld::ActiveServerValues(const std::string& json) {
    app.Server(json);
    app.Start();
    app.RunUntilChecked();
}

void BoardWorld::Start(bool open) {
    if (!app.settings) app.Start();
    global.Start();
    // The grid is written after the global container has started, as the record is resolved from
    // it, and before the game container starts, so the board loads these items like any save.
    if (items_) {
        Data::MergeGridData grid;
        // Otherwise the board would seed its starting layout instead of taking the items as given.
        grid.ShouldSeedGrid = false;
        for (const Item& item : *items_) {
            Data::MergeTileData data;
            // An unknown name fails the test but does not stop it: the item is still added, with
            // whatever type the data then holds.
            if (!Data::TryParse(item.type, data.Type)) ADD_FAILURE() << "no tile type " << item.type;
            data.Level = item.level;
            data.IsBoxed = item.boxed;
            data.IsTrapped = item.trapped;
            data.Hitpoints = item.hitpoints;
            data.MaxHitpoints = item.hitpoints;
            data.ActivatedBuffId = item.buffId;
            // Stamped with the test clock's present time, so the bubble is new when the board
            // opens.
            if (item.bubbled)
                data.BubbleSpawnTime = std::chrono::time_point_cast<std::chrono::milliseconds>(app.clock.UtcNow());
            // The level is the index into the chain, so level 0 is its first entry. A level past
            // the end gets no producer state instead of reading beyond the chain.
            const auto* chain = loader_->TileConfig().FindChain(data.Type);
            if (chain && item.level < static_cast<int>(chain->size()))
                if (const auto& producer = (*chain)[static_cast<std::size_t>(item.level)].Producer) {
                    // Starts from the configured producer, so a test that gives no supply gets the
                    // state a new one would have.
                    data.ProducerState = Data::ProducerState(*producer);
                    if (item.supply) data.ProducerState->Supply = *item.supply;
                }
            grid.Add({item.x, item.y, 0}, data);
        }
        Record().Grids[GridState::InventoryKey] = std::move(grid);
    }
    // The balance and the boost level are set before the game container starts, so the board
    // starts with them in place.
    if (energy_) Wallet().SetEnergyBalance(*energy_);
    if (boostLevel_) Player().EnergyBoostLevel = *boostLevel_;

    // The user interface (its event system alone, or the game's own scene with its container),
    // then the game's own game-start scene. The island's camera stack (MainCamera) is the
    // world's, a layer above the board: its component is left out, the board's camera is a
    // plain one.
    if (withUserInterface_)
        StartUserInterface();
    else
        app.runtime.Scenes().LoadSceneNow(
            Engine::ParseYaml("objects:\n  - {name: EventSystem, components: [{type: EventSystem}]}\n",
                              "UserInterface.yaml"),
            "UserInterface", Engine::LoadSceneMode::Additive);
    scene = &app.runtime.Scenes().LoadSceneNow(WithoutUnknownComponents(WithoutWorldCameras(Engine::LoadYamlFile(
                                                   std::string(PF_CONTENT_DIR) + "/Scenes/GameStart.yaml"))),
                                               "GameStart", Engine::LoadSceneMode::Additive);
    // For a test that installs interface services without the full interface. StartUserInterface
    // has already run the hook when it made the container, and the second condition prevents a
    // second run.
    if (installUserInterface && !userInterface) {
        userInterface = std::make_unique<Di::Container>("UserInterface", &global);
        userInterface->SetScene(app.runtime.Scenes().GetSceneByName("UserInterface"));
        userInterface->SetRuntime(&app.runtime);
        installUserInterface(*userInterface);
        userInterface->Start();
    }
    // Its parent is the interface's container when there is one, so the game can resolve the
    // interface's services as well as the global ones.
    game = std::make_unique<Di::Container>("GameStart", userInterface ? userInterface.get() : &global);
    game->SetScene(scene);
    game->SetRuntime(&app.runtime);
    if (withUserInterface_) Rewards::InstallGame(*game);
    Producers::InstallGame(*game);
    Board::InstallGame(*game);
    // These come from the world's own objects, so a test can change the settings and the task
    // needs through them.
    game->Bind<Board::IBoardSettings>().FromInstance(settings);
    game->Bind<Board::ITaskCardNeeds>().FromInstance(tasks);
    // The buffs and the costumes as the test drives them, nearer than the board's stand-ins.
    game->Bind<Board::IActiveBuffs>().FromInstance(buffs);
    game->Bind<Board::IWornCostume>().FromInstance(costume);
    // The test's own bindings go in after the others and before Start, while the container can
    // still take them.
    if (installGame) installGame(*game);
    game->Start();
    // The island's container is a child of the game's and starts after it, so its services can
    // resolve the board.
    if (installWorld) {
        island = std::make_unique<Di::Container>("Island", game.get());
        island->SetRuntime(&app.runtime);
        installWorld(*island);
        island->Start();
    }
    // Opens the board through the signal. The two frames run whether or not it is opened.
    if (open) game->Bus().Fire(Board::MergeArea::ShowInventorySignal{});
    Frames(2);
}

// Sets uiScene and userInterface, which RunPopups needs; a world built without the interface
// leaves uiScene unset.
void BoardWorld::StartUserInterface() {
    auto data =
        WithoutUnknownComponents(Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/Scenes/UserInterface.yaml"));
    uiScene = &app.runtime.Scenes().LoadSceneNow(data, "UserInterface", Engine::LoadSceneMode::Additive);
    userInterface = std::make_unique<Di::Container>("UserInterface", &global);
    userInterface->SetScene(uiScene);
    userInterface->SetRuntime(&app.runtime);
    // The asset sources are bound along with the installs, before Start, so the services find them
    // when they are created.
    userInterface->Bind<Framework::Ui::IAssetLoads>().FromInstance(std::make_shared<RewardsTest::ContentTemplates>());
    userInterface->Bind<Di::IAssetSource>().FromInstance(std::make_shared<SharedSpriteAssets>());
    Ui::InstallUserInterface(*userInterface);
    Rewards::InstallUserInterface(*userInterface);
    Board::InstallUserInterface(*userInterface);
    if (installUserInterface) installUserInterface(*userInterface);
    userInterface->Start();
}

void BoardWorld::Frames(int count, double delta) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so everything that runs in the frame sees the new time. The
        // containers tick after the runtime, parents before children, and levels not yet made are
        // skipped, so frames can also run before Start.
        app.clock.Advance(delta);
        app.runtime.RunFrame(delta);
        global.Tick();
        for (auto* level : {&userInterface, &game, &island})
            if (*level) (*level)->Tick();
    }
}

// Works only in a world with the user interface. Skips through reward popups until none is showing
// or waiting, and returns false if that takes longer than the limit, so a stuck popup fails the
// test instead of hanging it.
bool BoardWorld::RunPopups(double limit) {
    auto popups = userInterface->Resolve<Rewards::ShowRewardViewCommand>();
    for (double t = 0; t < limit; t += kFrame) {
        Frames(1);
        auto found = uiScene->FindObjectsOfType<Rewards::MultiRewardView>(true);
        auto* popup = found.empty() ? nullptr : found.front();
        // The click is invoked directly, not sent through the pointer, and only while the button
        // is active.
        if (popup && popup->SkipButton && popup->SkipButton->Owner()->ActiveSelf()) popup->SkipButton->onClick.Invoke();
        // All three must hold: between two rewards nothing may be showing while one still waits,
        // and a popup may remain up after the queue is empty.
        if (!popups->IsShowingReward() && popups->PendingCount() == 0 && !(popup && popup->IsShowing())) return true;
    }
    return false;
}

BoardWorld::Grid& BoardWorld::Board() { return *game->Resolve<Grid>(); }
Board::MergeArea& BoardWorld::Area() { return *game->Resolve<Board::MergeArea>(); }

Engine::Vec2 BoardWorld::ScreenOfWorld(Engine::Vec2 world) {
    // The layout is brought up to date first, so a conversion made just after a change does not
    // use old sizes.
    ui.Layout();
    auto* camera = app.runtime.Scenes().FindWithTag("MergeCamera")->GetComponent<Engine::Camera>();
    return camera->WorldToScreen(world);
}

Engine::Vec2 BoardWorld::ScreenOf(Cell cell) { return ScreenOfWorld(Board().CellCenter(cell)); }

void BoardWorld::Press(Cell cell, int pointer) {
    const auto at = ScreenOf(cell);
    // Remembered for each pointer, so Release can lift it where it last was.
    lastPointer_[pointer] = at;
    ui.Input().Down(at, pointer);
    Frames(1);
}

// Takes a world position, not a cell, so a drag can also end between cells or off the board.
void BoardWorld::MoveToWorld(Engine::Vec2 world, int pointer) {
    const auto at = ScreenOfWorld(world);
    lastPointer_[pointer] = at;
    ui.Input().Move(at, pointer);
    Frames(1);
}

void BoardWorld::MoveTo(Cell cell, int pointer) { MoveToWorld(Board().CellCenter(cell), pointer); }

void BoardWorld::Release(int pointer) {
    ui.Input().Up(lastPointer_[pointer], pointer);
    Frames(1);
}

// Press and release each run a frame, so the board sees them as separate events.
void BoardWorld::Tap(Cell cell) {
    Press(cell);
    Release();
}

// The first tap selects the tile and the second acts on it, as when a producer is asked for an
// item.
void BoardWorld::SelectAndTap(Cell cell) {
    Tap(cell);
    Tap(cell);
    Settle();
}

void BoardWorld::DragToWorld(Cell from, Engine::Vec2 world) {
    Press(from);
    const Engine::Vec2 start = Board().CellCenter(from);
    constexpr int kSteps = 6;
    // Six equal moves with a frame after each, so the board sees a drag rather than a jump: from x
    // = 0 to x = 3 the pointer moves 0.5 at a time. The last step has a fraction of 1 and ends on
    // the target.
    for (int i = 1; i <= kSteps; ++i) MoveToWorld(Engine::Vec2::Lerp(start, world, static_cast<float>(i) / kSteps));
    Release();
    Settle();
}

void BoardWorld::Drag(Cell from, Cell to) { DragToWorld(from, Board().CellCenter(to)); }

std::shared_ptr<Board::IMergeTile> BoardWorld::TileAt(Cell cell) {
    const auto& tiles = Board().Tiles();
    // Uses find, so looking at an empty cell gives null and adds nothing to the registry.
    auto it = tiles.find(cell);
    return it == tiles.end() ? nullptr : it->second;
}

// Null for an empty cell as well as for a tile of another class, since a dynamic_cast of null is
// null.
BoardWorld::Tile* BoardWorld::SingleAt(Cell cell) { return dynamic_cast<Tile*>(TileAt(cell).get()); }

// Gives type, level and then the states in this fixed order, as in "Stone 0 boxed", or "-" for an
// empty cell. Tests compare the whole string, so a change of wording or order breaks them.
std::string BoardWorld::Describe(Cell cell) {
    auto tile = TileAt(cell);
    if (!tile) return "-";
    std::string text = Data::ToString(tile->Type()) + " " + std::to_string(tile->Level());
    if (tile->IsBoxed()) text += " boxed";
    if (tile->IsTrapped()) text += " trapped";
    if (tile->IsBubbled()) text += " bubbled";
    return text;
}

// Empty cells are left out, so comparing the whole map also shows up a tile that should not be
// there.
std::map<std::pair<int, int>, std::string> BoardWorld::Contents() {
    std::map<std::pair<int, int>, std::string> out;
    for (const auto& [cell, tile] : Board().Tiles()) out[{cell.x, cell.y}] = Describe(cell);
    return out;
}

// The live record in the save manager, by reference: changes count at once in memory but reach the
// disk only with a save.
Data::MergeGridState& BoardWorld::Record() {
    return global.Resolve<Framework::Data::ISaveManager<GridState>>()->Data();
}

// Indexing creates an empty inventory grid if the record has none, so merely reading it can add
// the entry.
Data::MergeGridData& BoardWorld::Saved() { return Record().Grids[GridState::InventoryKey]; }

Data::PlayerState& BoardWorld::Player() { return global.Resolve<Framework::Data::ISaveManager<PlayerState>>()->Data(); }

Rewards::CurrencyTracker& BoardWorld::Wallet() { return *global.Resolve<Rewards::CurrencyTracker>(); }

int BoardWorld::EnergyBalance() { return Wallet().EnergyBalance(); }

void BoardWorld::Flush() {
    // Producer states are copied from the board into the record first, or the save would hold
    // older ones. Before Start there is no board to copy from.
    if (game) Board().SyncProducerStates();
    global.Resolve<Framework::Data::ISaveManager<GridState>>()->ForceSave();
    global.Resolve<Framework::Data::ISaveManager<PlayerState>>()->ForceSave();
    // ForceSave alone does not mean the files are written; Drain waits for the queue. The frame
    // after it gives the runtime's scheduler, which fileIO_ was built with, a turn.
    fileIO_->Drain();
    Frames(1);
}

}  // namespace BoardTest
