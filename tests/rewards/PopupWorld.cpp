/*
 * Builds the three nested containers the reward popups run in and drives them by hand, one fixed
 * frame at a time. The constructor fills the global level with test doubles, loads the scene and
 * then installs the user-interface and game levels over it. Start brings the levels up from parent
 * to child and subscribes to the global bus, where flights are completed at once and grants are
 * recorded. From then on time passes only through Frames, on which Seconds, RunUntilIdle and Skip
 * all rest. The destructor takes the levels down in the opposite order.
 */
#include "PopupWorld.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "data/resetter/DataResetter.h"
#include "platform/base/Log.h"

#include "core/LocalizedTextProvider.h"
#include "data/LanguageData.h"
#include "data/StickerBookData.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/ui/TextAsset.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "rewards/ISocialUserProvider.h"
#include "rewards/RewardSignals.h"
#include "rewards/RewardsInstall.h"
#include "rewards/RewardsTestDoubles.h"
#include "support/Files.h"
#include "ui/binding/BindingContext.h"

namespace RewardsTest {

using namespace Pebblefen;
using TestSupport::Lend;

namespace {
// Reported errors are dropped here, so a test notices one only by what it left undone.
class NoErrors final : public Framework::Core::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view, const std::exception&) override {}
};
// The player as the social layer shows it, for the level view: a player without a profile yet.
class NewPlayerUsers final : public Rewards::ISocialUserProvider {
public:
    Data::SocialUser User() const override {
        Data::SocialUser user;
        user.Username = "Player";
        return user;
    }
    std::string Avatar(int) const override { return "Atlas/Portraits/CafePlayer_Icon"; }
    std::string AvatarBackground(int) const override { return "Atlas/Ui/Badge"; }
    Di::Subscription OnUserUpdated(std::function<void(const Data::SocialUser&)>) override { return {}; }
};
}  // namespace

PopupWorld::PopupWorld() {
    // The variable only has to exist; its value isn't looked at.
    if (std::getenv("PF_TEST_LOG"))
        logHook_ = Engine::Log::Listen(
            [](const Engine::LogEntry& e) { std::fprintf(stderr, "log: %s\n", e.message.c_str()); });
    // Half the canvases' 1080 x 1920 reference size on both axes, so their scale factor is 0.5.
    // The points in FixedTargets lie within these 540 x 960 units.
    ui.SetScreenSize({540, 960});
    rewards.gameData->StaticLoadingIcon = "Atlas/Ui/LoadingIcon";
    // The currencies the tests grant, as the game's currency data shows them.
    using Consume = Data::ConsumeData::ConsumeType;
    // The last value marks a material: Maps is the one such currency here, and it shares the Gold
    // consume type with Coins.
    for (auto [currency, consume, material] : {std::tuple{Data::CurrencyType::Coins, Consume::Gold, false},
                                               std::tuple{Data::CurrencyType::Gems, Consume::Gem, false},
                                               std::tuple{Data::CurrencyType::Energy, Consume::Energy, false},
                                               std::tuple{Data::CurrencyType::Maps, Consume::Gold, true}}) {
        auto& entry = rewards.currencyData->Currencies[currency];
        entry.NameTag = Data::ToString(currency);
        entry.Icon = "Atlas/Icons/" + Data::ToString(currency);
        entry.IsMaterial = material;
        entry.ConsumeType = consume;
    }
    app.runtime.Scenes().SetTemplateSource([](const std::string& address) {
        return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
    });
    global.SetRuntime(&app.runtime);
    // The runtime, tweener, interface system and clock belong to this world or its members, so the
    // container borrows them and must be disposed before they are destroyed.
    global.Bind<Engine::Runtime>().FromInstance(Lend(app.runtime));
    global.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
    global.Bind<Engine::UiSystem>().FromInstance(Lend(ui));
    global.Bind<Engine::IClock>().FromInstance(Lend<Engine::IClock>(app.clock));
    global.Bind<Framework::Data::ISaveManager<Data::PlayerState>>().FromInstance(rewards.record);
    global.Bind<Core::ISendAnalyticsCommand>().FromInstance(rewards.command);
    global.Bind<Core::EventAggregator>().FromInstance(rewards.aggregator);
    global.Bind<Data::CurrencyData>().FromInstance(rewards.currencyData);
    global.Bind<Framework::Data::ISaveManager<Data::RewardLedgerState>>().FromInstance(rewards.ledgerRecord);
    global.Bind<Framework::Data::ISaveManager<Data::RewardHistoryState>>().FromInstance(rewards.historyRecord);
    global.Bind<Framework::Data::ISaveManager<Data::CraftingState>>().FromInstance(rewards.crafting);
    global.Bind<Framework::Data::ISaveManager<Data::CollectionState>>().FromInstance(rewards.collection);
    global.Bind<Data::IDataLoader>().FromInstance(rewards.data);
    global.Bind<Data::GameData>().FromInstance(rewards.gameData);
    global.Bind<Framework::Core::IExceptionHandler>().FromInstance(std::make_shared<NoErrors>());
    global.Bind<Framework::Core::ErrorEvents>().AsSingle();
    global.Bind<Framework::Data::PauseFlushBudget>().AsSingle();
    // The save layer of the records the rewards bind themselves (the history's).
    global.Bind<Framework::Data::IFileIO>().FromInstance(
        std::make_shared<Framework::Data::FileIO>(1, folder.Path() / "saves", app.runtime.Scheduler()));
    global.BindInterfacesAndSelfTo<Framework::Core::IntervalTimers>().AsSingle();
    // The game's English interface texts.
    auto files = std::make_shared<Engine::AppFiles>(folder.Path() / "files");
    auto texts = std::make_shared<Core::LocalizedTextProvider>(
        std::make_shared<Data::LanguageData>(),
        std::make_shared<Engine::DeviceInfo>(*files, Engine::AppBuild{"1.0", "1"}));
    texts->Load(Framework::Ui::TextAsset{
        "UIStrings", TestSupport::ReadText(std::filesystem::path(PF_CONTENT_DIR) / "Text/UIStrings/en.txt")});
    // One instance under both types, so a class that asks for the interface reads the same loaded
    // texts as one that asks for the concrete provider.
    global.Bind<Core::LocalizedTextProvider>().FromInstance(texts);
    global.Bind<Core::ILocalizedTextProvider>().FromInstance(texts);
    global.Bind<Rewards::IBoxSelectorSource>().FromInstance(rewards.selectors);
    global.Bind<Data::WelcomeBackGiftCatalog>().FromInstance(welcomeBack);
    global.Bind<Accounts::INotificationManager>().FromInstance(std::make_shared<RecordingNotifications>());
    DeclareViewSignals(global);
    // The legacy reset as a folder without one leaves it: nothing owed.
    global.BindInterfacesAndSelfTo<Data::DataResetter>().FromInstance(std::make_shared<Data::DataResetter>());
    Framework::Core::InstallSubsystem(Rewards::kSubsystem, Framework::Core::InstallLevel::Global, global);

    // The scene has to be loaded before the user-interface container is set up, since that
    // container is handed the scene on the next line.
    scene = &app.runtime.Scenes().LoadSceneNow(PopupScene(), "UserInterface", Engine::LoadSceneMode::Additive);
    userInterface.SetScene(scene);
    userInterface.SetRuntime(&app.runtime);
    BindViews(userInterface);
    // Transient: each resolve makes a new binding context, so views don't share one.
    userInterface.Bind<Ui::BindingContext>().AsTransient().FromMethod(&Ui::BindingContext::Create);
    userInterface.Bind<Rewards::IRewardTargets>().FromInstance(targets);
    userInterface.Bind<Rewards::ISocialUserProvider>().FromInstance(std::make_shared<NewPlayerUsers>());
    Rewards::InstallUserInterface(userInterface);

    game.SetRuntime(&app.runtime);
    game.Bind<Rewards::IRewardQueue>().FromInstance(rewards.queue);
    game.Bind<Rewards::IResearchAwards>().FromInstance(rewards.research);
    Rewards::InstallGame(game);
}

PopupWorld::~PopupWorld() {
    // The handlers capture this world and hang on the global bus, so they are dropped before any
    // level is disposed. The levels then go child first, because `game` has `userInterface` as its
    // parent and that one has `global`.
    subscriptions_.clear();
    game.Dispose();
    userInterface.Dispose();
    global.Dispose();
}

void PopupWorld::Start() {
    app.Start();
    global.Start();
    // The subscriptions are made once the global level runs but before the other two start, so
    // signals sent while those start are already seen.
    auto& bus = global.Bus();
    // The board effects: every flight arrives at once.
    subscriptions_.push_back(bus.Subscribe<Rewards::SendCurrencySignal>([](const Rewards::SendCurrencySignal& s) {
        // A signal may come without a callback, and calling an empty std::function throws.
        if (s.OnComplete) s.OnComplete();
    }));
    subscriptions_.push_back(bus.Subscribe<Rewards::SendObjectSignal>([](const Rewards::SendObjectSignal& s) {
        if (s.OnComplete) s.OnComplete();
    }));
    // Both lists grow together, so grantTimes[i] is the game time of grants[i].
    subscriptions_.push_back(bus.Subscribe<GrantSignal>([this](const GrantSignal& s) {
        grants.push_back(s);
        grantTimes.push_back(Now());
    }));
    subscriptions_.push_back(bus.Subscribe<Rewards::MultiRewardView::StartedSignal>([this] { ++started; }));
    subscriptions_.push_back(bus.Subscribe<Rewards::MultiRewardView::FinishedSignal>([this] { ++finished; }));
    userInterface.Start();
    game.Start();
    // Game time has already moved when Start returns, so tests should measure from a Now() they
    // read themselves, not from zero.
    Frames(2);
}

void PopupWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so that the runtime's frame and the ticks after it all see the
        // new time. The containers tick from parent to child. A count of zero or less does
        // nothing.
        app.clock.Advance(kFrame);
        app.runtime.RunFrame(kFrame);
        global.Tick();
        userInterface.Tick();
        game.Tick();
    }
}

bool PopupWorld::RunUntilIdle(double limit) {
    // At least one frame runs before the first check, so a reward granted just before the call can
    // reach the queue. The default limit of 60 seconds is about 3600 frames, and a limit of zero
    // returns false without running any.
    for (double t = 0; t < limit; t += kFrame) {
        Frames(1);
        const auto* popup = Popup();
        // An empty queue isn't enough, as the popup itself may still be showing. A popup that
        // doesn't exist yet counts as idle.
        if (!Queue().IsShowingReward() && Queue().PendingCount() == 0 && (!popup || !popup->IsShowing())) return true;
    }
    return false;
}

void PopupWorld::Skip() {
    auto* popup = Popup();
    auto* button = popup ? popup->SkipButton.Get() : nullptr;
    // Only a button that is active in the hierarchy is pressed, as a player couldn't tap a hidden
    // one. Otherwise the call presses nothing, yet it still runs a frame.
    if (button && button->Owner() && button->Owner()->ActiveInHierarchy()) button->onClick.Invoke();
    Frames(1);
}

Rewards::RewardLedger& PopupWorld::Ledger() { return *userInterface.Resolve<Rewards::RewardLedger>(); }

// Resolved from the user-interface level, like the ledger; the game level is a child of it and
// isn't searched from here.
Rewards::ShowRewardViewCommand& PopupWorld::Queue() { return *userInterface.Resolve<Rewards::ShowRewardViewCommand>(); }

Rewards::MultiRewardView* PopupWorld::Popup() {
    // The argument takes in inactive objects as well, so a popup that has closed but still exists
    // is found and can be asked whether it is showing.
    auto found = scene->FindObjectsOfType<Rewards::MultiRewardView>(true);
    return found.empty() ? nullptr : found.front();
}

// Copies of the rewards in the order they were granted, without their times.
std::vector<Data::RewardData> PopupWorld::GrantedRewards() const {
    std::vector<Data::RewardData> out;
    for (const auto& g : grants) out.push_back(g.Reward);
    return out;
}

}  // namespace RewardsTest
