#include "PopupWorld.h"

#include <cstdio>
#include <cstdlib>
#include <tuple>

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
#include "rewards/RewardSignals.h"
#include "rewards/RewardsInstall.h"
#include "support/Files.h"
#include "ui/binding/BindingContext.h"

namespace RewardsTest {

using namespace Pebblefen;
using RemoteSettingsTest::Lend;

namespace {
class NoErrors final : public Tesk::Core::Util::IExceptionHandler {
public:
    void FatalErrorScreen(std::string_view, std::string_view) override {}
    void LogException(std::string_view, const std::exception&) override {}
};
}  // namespace

PopupWorld::PopupWorld() {
    if (std::getenv("PF_TEST_LOG"))
        logHook_ = Engine::Log::Listen(
            [](const Engine::LogEntry& e) { std::fprintf(stderr, "log: %s\n", e.message.c_str()); });
    ui.SetScreenSize({540, 960});
    rewards.gameData->StaticLoadingIcon = "Atlas/Ui/LoadingIcon";
    // The currencies the tests grant, as the game's currency data shows them.
    using Consume = ConsumeData::ConsumeType;
    for (auto [currency, consume, material] :
         {std::tuple{CurrencyType::Coins, Consume::Gold, false}, std::tuple{CurrencyType::Gems, Consume::Gem, false},
          std::tuple{CurrencyType::Energy, Consume::Energy, false},
          std::tuple{CurrencyType::Maps, Consume::Gold, true}}) {
        auto& entry = rewards.currencyData->Currencies[currency];
        entry.NameTag = ToString(currency);
        entry.Icon = "Atlas/Icons/" + ToString(currency);
        entry.IsMaterial = material;
        entry.ConsumeType = consume;
    }
    app.runtime.Scenes().SetTemplateSource([](const std::string& address) {
        return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
    });
    global.SetRuntime(&app.runtime);
    global.Bind<Engine::Runtime>().FromInstance(Lend(app.runtime));
    global.Bind<Engine::Tweener>().FromInstance(Lend(tweener));
    global.Bind<Engine::UiSystem>().FromInstance(Lend(ui));
    global.Bind<Engine::IClock>().FromInstance(Lend<Engine::IClock>(app.clock));
    global.Bind<Tesk::Core::Save::ISaveManager<Data::PlayerState>>().FromInstance(rewards.record);
    global.Bind<Commands::ISendAnalyticsCommand>().FromInstance(rewards.command);
    global.Bind<Commands::EventAggregator>().FromInstance(rewards.aggregator);
    global.Bind<CurrencyData>().FromInstance(rewards.currencyData);
    global.Bind<Tesk::Core::Save::ISaveManager<Scripts::Data::RewardLedgerState>>().FromInstance(rewards.ledgerRecord);
    global.Bind<Tesk::Core::Save::ISaveManager<Scripts::Data::RewardHistoryState>>().FromInstance(
        rewards.historyRecord);
    global.Bind<Tesk::Core::Save::ISaveManager<Data::CraftingState>>().FromInstance(rewards.crafting);
    global.Bind<Tesk::Core::Save::ISaveManager<Scripts::Data::CollectionState>>().FromInstance(rewards.collection);
    global.Bind<IDataLoader>().FromInstance(rewards.data);
    global.Bind<GameData>().FromInstance(rewards.gameData);
    global.Bind<Tesk::Core::Util::IExceptionHandler>().FromInstance(std::make_shared<NoErrors>());
    global.Bind<Tesk::Core::Util::ErrorEvents>().AsSingle();
    global.Bind<Tesk::Core::Save::PauseFlushBudget>().AsSingle();
    // The save layer of the records the rewards bind themselves (the history's).
    global.Bind<Tesk::Core::Save::IFileIO>().FromInstance(
        std::make_shared<Tesk::Core::Save::FileIO>(1, folder.Path() / "saves", app.runtime.Scheduler()));
    global.BindInterfacesAndSelfTo<Tesk::Core::Util::IntervalTimers>().AsSingle();
    // The game's English interface texts.
    auto files = std::make_shared<Engine::AppFiles>(folder.Path() / "files");
    auto texts = std::make_shared<Tesk::Core::Util::Locale::LocalizedTextProvider>(
        std::make_shared<LanguageData>(), std::make_shared<Engine::DeviceInfo>(*files, Engine::AppBuild{"1.0", "1"}));
    texts->Load(Tesk::Core::System::TextAsset{
        "UIStrings", TestSupport::ReadText(std::filesystem::path(PF_CONTENT_DIR) / "Text/UIStrings/en.txt")});
    global.Bind<Tesk::Core::Util::Locale::LocalizedTextProvider>().FromInstance(texts);
    global.Bind<Tesk::Core::Util::Locale::ILocalizedTextProvider>().FromInstance(texts);
    global.Bind<Rewards::IBoxSelectorSource>().FromInstance(rewards.selectors);
    global.Bind<WelcomeBackGiftCatalog>().FromInstance(welcomeBack);
    DeclareViewSignals(global);
    Rewards::InstallGlobal(global);

    scene = &app.runtime.Scenes().LoadSceneNow(PopupScene(), "UserInterface", Engine::LoadSceneMode::Additive);
    userInterface.SetScene(scene);
    userInterface.SetRuntime(&app.runtime);
    BindViews(userInterface);
    userInterface.Bind<Scripts::Binding::BindingContext>().AsTransient().FromMethod(
        &Scripts::Binding::BindingContext::Create);
    userInterface.Bind<Rewards::IRewardTargets>().FromInstance(targets);
    Rewards::InstallUserInterface(userInterface);

    game.SetRuntime(&app.runtime);
    game.Bind<Rewards::IRewardQueue>().FromInstance(rewards.queue);
    Rewards::InstallGame(game);
}

PopupWorld::~PopupWorld() {
    subscriptions_.clear();
    game.Dispose();
    userInterface.Dispose();
    global.Dispose();
}

void PopupWorld::Start() {
    app.Start();
    global.Start();
    auto& bus = global.Bus();
    // The board effects: every flight arrives at once.
    subscriptions_.push_back(bus.Subscribe<Rewards::SendCurrencySignal>([](const Rewards::SendCurrencySignal& s) {
        if (s.OnComplete) s.OnComplete();
    }));
    subscriptions_.push_back(bus.Subscribe<Rewards::SendObjectSignal>([](const Rewards::SendObjectSignal& s) {
        if (s.OnComplete) s.OnComplete();
    }));
    subscriptions_.push_back(bus.Subscribe<GrantSignal>([this](const GrantSignal& s) {
        grants.push_back(s);
        grantTimes.push_back(Now());
    }));
    subscriptions_.push_back(bus.Subscribe<Rewards::MultiRewardView::StartedSignal>([this] { ++started; }));
    subscriptions_.push_back(bus.Subscribe<Rewards::MultiRewardView::FinishedSignal>([this] { ++finished; }));
    userInterface.Start();
    game.Start();
    Frames(2);
}

void PopupWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        app.clock.Advance(kFrame);
        app.runtime.RunFrame(kFrame);
        global.Tick();
        userInterface.Tick();
        game.Tick();
    }
}

bool PopupWorld::RunUntilIdle(double limit) {
    for (double t = 0; t < limit; t += kFrame) {
        Frames(1);
        const auto* popup = Popup();
        if (!Queue().IsShowingReward() && Queue().PendingCount() == 0 && (!popup || !popup->IsShowing())) return true;
    }
    return false;
}

void PopupWorld::Skip() {
    auto* popup = Popup();
    auto* button = popup ? popup->SkipButton.Get() : nullptr;
    if (button && button->Owner() && button->Owner()->ActiveInHierarchy()) button->onClick.Invoke();
    Frames(1);
}

Rewards::RewardLedger& PopupWorld::Ledger() { return *userInterface.Resolve<Rewards::RewardLedger>(); }

Rewards::ShowRewardViewCommand& PopupWorld::Queue() { return *userInterface.Resolve<Rewards::ShowRewardViewCommand>(); }

Rewards::MultiRewardView* PopupWorld::Popup() {
    auto found = scene->FindObjectsOfType<Rewards::MultiRewardView>(true);
    return found.empty() ? nullptr : found.front();
}

std::vector<RewardData> PopupWorld::GrantedRewards() const {
    std::vector<RewardData> out;
    for (const auto& g : grants) out.push_back(g.Reward);
    return out;
}

}  // namespace RewardsTest
