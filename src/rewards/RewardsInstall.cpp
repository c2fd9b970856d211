#include "rewards/RewardsInstall.h"

#include "ui/AudioClips.h"

#include "framework/core/Versioning.h"

#include "accounts/INotificationManager.h"
#include "core/EventAggregator.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "data/CurrencyData.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/CollectionState.h"
#include "data/records/PlayerState.h"
#include "data/records/PlayerStats.h"
#include "data/records/RewardHistoryState.h"
#include "data/records/RewardLedgerState.h"
#include "framework/core/ICrashReporter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/core/PlayerSessionData.h"
#include "framework/data/BindRecord.h"
#include "framework/data/IFileIO.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "framework/data/SaveManager.h"
#include "framework/ui/IPopupDialogView.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/UiSystem.h"
#include "rewards/BuyEnergyCommand.h"
#include "rewards/BuyEnergyCostTracker.h"
#include "rewards/CollectionRewardItemView.h"
#include "rewards/CosmeticRewardItemView.h"
#include "rewards/CostCalculator.h"
#include "rewards/CurrencyDataLookup.h"
#include "rewards/CurrencyDisplayHold.h"
#include "rewards/CurrencyEventSender.h"
#include "rewards/CurrencyGranter.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/DailySessionTracker.h"
#include "rewards/EffectPools.h"
#include "rewards/EnergyRegen.h"
#include "rewards/EnergySettings.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/FancyUnlockProvider.h"
#include "rewards/IAchievementsProgress.h"
#include "rewards/IBoxSelectorSource.h"
#include "rewards/ICardPacks.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/IPurchaseHistory.h"
#include "rewards/IRewardBoard.h"
#include "rewards/IRewardQueue.h"
#include "rewards/IRewardTargets.h"
#include "rewards/IRewardedAdGate.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "rewards/IStoryDialogs.h"
#include "rewards/ItemSprites.h"
#include "rewards/LevelUpRewards.h"
#include "rewards/MergeTileEffect.h"
#include "rewards/MultiRewardItemView.h"
#include "rewards/MultiRewardView.h"
#include "rewards/PlayerXpView.h"
#include "rewards/PlaytimeTracker.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardGranters.h"
#include "rewards/RewardHistory.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardItemCommand.h"
#include "rewards/RewardItemView.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardLedgerReplay.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/RewardVfx.h"
#include "rewards/ShineEffectSmall.h"
#include "rewards/ShowBuyEnergyViewCommand.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "rewards/ShowRewardViewCommand.h"
#include "rewards/SpawnTileParticleCommand.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/StateResetAwarder.h"
#include "rewards/TileParticle.h"
#include "rewards/UpgradeBurst.h"
#include "rewards/WalletSettings.h"
#include "rewards/WalletSignals.h"
#include "rewards/WatchAdEnergyCommand.h"
#include "rewards/WelcomeBackGiftTracker.h"
#include "ui/AtlasAssetLoader.h"

namespace Pebblefen::Rewards {

namespace {

using Framework::Data::ISaveCommits;

// A file layer that writes no commits of its own (a test's): every record is written as it comes.
// Hands the game scene's dialog player to the collections' stand-in while the scene runs.
class DialogsForCollections {
public:
    DialogsForCollections(std::shared_ptr<StoryDialogsLookup> lookup, Di::Container& game)
        : lookup_(std::move(lookup)) {
        lookup_->Find = [&game]() -> std::shared_ptr<IStoryDialogs> {
            try {
                return game.TryResolve<IStoryDialogs>();
            } catch (const Di::ResolveError&) {
                return nullptr;
            }
        };
    }
    ~DialogsForCollections() { lookup_->Find = {}; }
    DialogsForCollections(const DialogsForCollections&) = delete;
    DialogsForCollections& operator=(const DialogsForCollections&) = delete;

private:
    std::shared_ptr<StoryDialogsLookup> lookup_;
};

class SeparateWrites final : public ISaveCommits {
protected:
    void OpenCommit() override {}
    void EndCommit() noexcept override {}
};

}  // namespace

void DeclareGlobalSignals(Di::Container& c) {
    // Fired on every balance change, heard by the HUD and the events; a change with nobody
    // listening (at boot, in tests) is normal.
    c.DeclareSignal<CurrencyTracker::CurrencySignal>().OptionalSubscriber();
    c.DeclareSignal<CurrencyEventSender::CurrencyEventSignal>().OptionalSubscriber();
    c.DeclareSignal<CurrencyTracker::BalanceChangedSignal>().OptionalSubscriber();
    c.DeclareSignal<ShardRewardGranter::ShardCollectedSignal>().OptionalSubscriber();
    c.DeclareSignal<RewardItemCommand::RewardItemSignal>().OptionalSubscriber();
    // Each rewarded video watched to its reward; the achievements count them in the game scene.
    c.DeclareSignal<IRewardedVideoPlayer::WatchedSignal>().OptionalSubscriber();
    // The level changes: storage recounts its producer slots, the HUD shows the bar.
    c.DeclareSignal<ExperienceTracker::XpUpdatedSignal>();
    c.DeclareSignal<ExperienceTracker::LevelUpSignal>();
    c.DeclareSignal<LevelUpRewards::LevelUpRequestSignal>();
    c.DeclareSignal<RewardSignalHandler::GrantRewardSignal>();
    c.DeclareSignal<RewardSignalHandler::GrantSpriteRewardSignal>();
    c.DeclareSignal<RewardSignalHandler::GrantFancyRewardSignal>();
    c.DeclareSignal<RewardSignalHandler::GrantRemoteCommandRewardSignal>();
    c.DeclareSignal<SpendGemsCommand::Signal>();
    c.DeclareSignal<ShowFancyUnlockCommand::InvokeSignal>();
    // The flights of the board effects (MergeGridVfx hears them) and of the flying sprites.
    c.DeclareSignal<SendCurrencySignal>();
    c.DeclareSignal<SendObjectSignal>();
    c.DeclareSignal<SpawnTileParticleCommand::InvokeSignal>();
    // The reward popups' showings (silent until the island cameras hear them) and what they ask
    // of the balance bar: to draw above them while items land, and the display holds (the
    // board's balance strip shows the balances as they are and ignores holds).
    c.DeclareSignal<MultiRewardView::StartedSignal>().OptionalSubscriber();
    c.DeclareSignal<MultiRewardView::FinishedSignal>().OptionalSubscriber();
    // The card-pack popup's questions to the board's reward queue (none answers without a board).
    c.DeclareSignal<OpenAllPacksSignal>().OptionalSubscriber();
    c.DeclareSignal<UnopenedPacksSignal>().OptionalSubscriber();
    c.DeclareSignal<CurrencyVisibilitySignal>();
    c.DeclareSignal<CurrencyDisplayHold::HoldSignal>().OptionalSubscriber();
    c.DeclareSignal<CurrencyDisplayHold::ReleaseSignal>().OptionalSubscriber();
    // The player's progress: a new day of play, the offer refresh after a level-up, and the
    // level view's opening.
    c.DeclareSignal<DailySessionTracker::NewDaySignal>().OptionalSubscriber();
    c.DeclareSignal<PlayerXpView::LevelUpSeenSignal>().OptionalSubscriber();
    c.DeclareSignal<ShowPlayerXpViewCommand::Signal>();
    // Fired by the buy-energy view when it closes without a purchase; the offers' targeting hears it.
    c.DeclareSignal<DeclinedEnergySignal>().OptionalSubscriber();
}

void InstallGlobal(Di::Container& c) {
    // The welcome-back tracker, eager, so it keeps the previous run's stamp before any world (the
    // state-reset award's resetter is the game data's, bound before everything).
    c.BindInterfacesAndSelfTo<WelcomeBackGiftTracker>().AsSingle().NonLazy();

    // Beside the file layer (the app-wide container's): several records written as one, for a
    // reward's landing claim together with what its grant changes.
    c.Bind<ISaveCommits>().FromMethod([](Di::Container& owner) -> std::shared_ptr<ISaveCommits> {
        auto commits = std::dynamic_pointer_cast<ISaveCommits>(owner.TryResolve<Framework::Data::IFileIO>());
        return commits ? commits : std::make_shared<SeparateWrites>();
    });

    // One wallet for the whole run, created with the container.
    c.BindInterfacesAndSelfTo<WalletSettings>().AsSingle();
    c.BindInterfacesAndSelfTo<CurrencyTracker>().AsSingle().NonLazy();
}

void InstallUserInterface(Di::Container& c) {
    // The reward-view queue, the landings and the box resolver.
    c.BindInterfacesAndSelfTo<ShowRewardViewCommand>().AsSingle();
    c.Bind<RewardLanding>().AsSingle();
    c.Bind<RandomRewardBoxResolver>().AsSingle();

    // The ledger, eager, so it prunes and hears failed showings before any popup; the
    // history's record and the history.
    c.BindInterfacesAndSelfTo<RewardLedger>().AsSingle().NonLazy();
    Framework::Data::BindRecord<Data::RewardHistoryState>(c, 0, false);
    c.Bind<RewardHistory>().AsSingle();

    // The flying reward sprites, eager, with their pool of 20 ready sprites on the
    // "Particles" canvas; item sprites by type and level from the atlas loader for them and the
    // reward views, while this scene runs.
    c.BindInterfacesAndSelfTo<ItemSprites>().AsSingle();
    c.BindMemoryPool<TileParticle>().WithInitialSize(20).FromCopyOf("Templates/Particles/RewardItem", "Particles");
    c.BindInterfacesAndSelfTo<SpawnTileParticleCommand>().AsSingle().NonLazy();

    // Currency analytics, reward information and currency display data.
    c.BindInterfacesAndSelfTo<CurrencyEventSender>().AsSingle();
    c.Bind<RewardInfo>().AsSingle();
    c.BindInterfacesAndSelfTo<CurrencyDataLookup>().AsSingle();

    // The refill offer (a priced question until the buy-energy view exists) and the two
    // refills, eager.
    c.BindInterfacesAndSelfTo<EnergySettings>().AsSingle();
    c.BindInterfacesAndSelfTo<ShowBuyEnergyViewCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<BuyEnergyCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<WatchAdEnergyCommand>().AsSingle().NonLazy();

    // The framework's currency granter, then regeneration (its "energy full" notice goes
    // through the accounts' local notifications) and the refill price. The rewarded videos
    // they play come from the ad layer (Rewards::IRewardedVideoPlayer).
    c.BindInterfacesAndSelfTo<CurrencyGranter>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<EnergyRegen>().AsSingle();
    c.BindInterfacesAndSelfTo<BuyEnergyCostTracker>().AsSingle();

    // The unlock splash, eager, and the framework's way to it.
    c.BindInterfacesAndSelfTo<FancyUnlockProvider>().AsSingle();
    c.Bind<ShowFancyUnlockCommand>().AsSingle().NonLazy();

    // The daily session, eager (the player's own profile for the level view is the social
    // layer's); the level view's opening command, eager.
    c.BindInterfacesAndSelfTo<DailySessionTracker>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ShowPlayerXpViewCommand>().AsSingle().NonLazy();

    // The multi-reward popup is made from its template "Templates/Views/MultiRewardView" by the
    // view presenter the first time the queue shows it, and kept. The reward effects are made
    // when the popup or a flight first needs them.
    // Also the interface's floating texts (the settings' "Copied!").
    c.BindInterfacesAndSelfTo<RewardVfx>().AsSingle();

    // The pools, each item made when a popup first needs it: the popups' item widgets under
    // "MultiRewardPool", the landing bursts, floating texts, the coin spray and the sparkle on the
    // "Particles" canvas.
    c.BindMemoryPool<MultiRewardItemView>().WithInitialSize(5).OnDemand().FromCopyOf(
        "Templates/Rewards/MultiRewardItem", "MultiRewardPool");
    // The collection popups' shard widgets beside them (the collections they show are the
    // collections' current one, Rewards::ICollectionResolver).
    c.BindMemoryPool<CollectionRewardItemView>().WithInitialSize(9).OnDemand().FromCopyOf(
        "Templates/Rewards/CollectionRewardItem", "MultiRewardPool");
    // The set dialogs the collections' set popups play (the collections open those popups when
    // due). The daily challenge's final reward popup is opened by the challenge's window (the
    // achievements answer IDailyChallenge).
    c.Bind<StoryDialogsLookup>().AsSingle();
    // The small reward widgets the event views fly: 5 reward pictures and the thrift shop's item.
    c.BindMemoryPool<RewardItemView>().WithInitialSize(5).FromCopyOf("Templates/Particles/RewardItem", "Particles");
    c.BindMemoryPool<CosmeticRewardItemView>()
        .WithInitialSize(1)
        .FromCopyOf("Templates/Particles/ThriftShopRewardItem", "Particles")
        .WithId(CosmeticRewardItemView::ThriftShopPool);
    // The interface scene's effect pools (explosion, text, coin spray, sparkle, shine), each made
    // when first played.
    EffectPools::Bind(c, EffectScene::Interface);
}

void InstallGame(Di::Container& c) {
    // The game scene's effects of their own type: the task markers' shine and burst, the dust
    // where the island's clouds clear (each made when first played).
    EffectPools::BindOwnTypes(c);

    // The replay of undelivered rewards, eager.
    c.BindInterfacesAndSelfTo<RewardLedgerReplay>().AsSingle().NonLazy();

    // Gem payments and experience, eager.
    c.BindInterfacesAndSelfTo<SpendGemsCommand>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<ExperienceTracker>().AsSingle().NonLazy();

    // The reward item command, eager (the reward queue command beside it is the board's).
    c.BindInterfacesAndSelfTo<RewardItemCommand>().AsSingle().NonLazy();

    // The price formulas.
    c.Bind<CostCalculator>().AsSingle();

    // Every reward granter by the family scan, the handler of the grant signals, and the
    // level-up the level views ask for, its rewards paid through the ledger.
    c.Bind<RewardGranterServices>().AsSingle();
    c.BindPlugins<RewardGranter>();
    c.BindInterfacesAndSelfTo<RewardSignalHandler>().AsSingle();
    c.BindInterfacesAndSelfTo<LevelUpRewards>().AsSingle();
    // The state-reset award, eager.
    c.BindInterfacesAndSelfTo<StateResetAwarder>().AsSingle().NonLazy();
    // The story's dialogs reach the collections' stand-in from here (the dialog player is the
    // game scene's), for as long as this scene runs.
    c.Bind<DialogsForCollections>()
        .FromMethod([](Di::Container& owner) {
            return std::make_shared<DialogsForCollections>(owner.Resolve<StoryDialogsLookup>(), owner);
        })
        .NonLazy();
}

void InstallWorld(Di::Container& c) {
    // The island's container: its play time, eager.
    c.BindInterfacesAndSelfTo<PlaytimeTracker>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Rewards
