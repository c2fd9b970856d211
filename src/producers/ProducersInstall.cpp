#include "producers/ProducersInstall.h"

#include "core/ILocalizedTextProvider.h"
#include "producers/EnergyBoostToast.h"
#include "producers/FocusProducerCommand.h"
#include "producers/ProducerUpgradeCommands.h"

#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/RandomUtil.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/ProducerState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/TypeName.h"
#include "platform/di/Container.h"
#include "platform/di/Errors.h"
#include "platform/di/Factory.h"
#include "platform/di/SignalBus.h"
#include "platform/tween/Timers.h"
#include "producers/BoxSelectorSource.h"
#include "producers/IActiveOrderTiles.h"
#include "producers/ShopTileProducer.h"
#include "producers/TileProducer.h"
#include "producers/TileSelectorFactory.h"
#include "producers/effects/MergeChainView.h"
#include "producers/effects/MergeToastMessage.h"
#include "producers/effects/RandomRewardBoxHandler.h"
#include "producers/effects/TileClickHandler.h"
#include "producers/storage/IMergeGridCounts.h"
#include "producers/storage/IMergeResources.h"
#include "producers/storage/IStorageTaskNeeds.h"
#include "producers/storage/MergeResources.h"
#include "producers/storage/MergeStorage.h"
#include "producers/storage/MergeStorageItemView.h"
#include "producers/storage/MergeStorageRequirementMonitor.h"
#include "producers/storage/MergeStorageView.h"
#include "producers/storage/ProducerSlotMonitor.h"
#include "producers/storage/StorageRemoveRequest.h"
#include "rewards/IShards.h"

namespace Pebblefen::Producers {

namespace {
// A factory whose products the container constructs with their dependencies, followed by the
// caller's arguments. (The platform's BindFactory also compiles its template-copy path for any
// class with virtual functions, which then must take its arguments through OnSpawned.)
template <class X, class... Args>
void BindConstructingFactory(Di::Container& c) {
    using Factory = Di::Factory<X, Args...>;
    c.Bind<Factory>().FromMethod([](Di::Container& owner) {
        Di::Container* container = &owner;
        std::weak_ptr<void> alive = owner.Lifetime();
        return std::make_shared<Factory>([container, alive](Args... args) {
            if (alive.expired())
                throw Di::ResolveError("The factory of " + Engine::TypeName<X>() +
                                       " was used after its container was destroyed");
            return container->Instantiate<X>(std::move(args)...);
        });
    });
}
}  // namespace

void DeclareGlobalSignals(Di::Container& c) {
    // What went into and came out of storage, the storage window's opening and the monitors'
    // counts (heard by the HUD's storage button in the user interface), declared where every
    // scene reaches them; the windows' take-out requests, which the board's storage command
    // answers.
    c.DeclareSignal<MergeStorage::ItemStoredSignal>();
    c.DeclareSignal<MergeStorage::ItemTakenSignal>();
    c.DeclareSignal<MergeStorageView::RefreshProducersSignal>();
    c.DeclareSignal<MergeStorageViewRemoveSignal>();
    c.DeclareSignal<MergeStorageListViewRemoveSignal>();
    c.DeclareSignal<ProducerSlotMonitor::AvailableProducerSlots>().OptionalSubscriber();
    c.DeclareSignal<MergeStorageRequirementMonitor::ItemsNeededSignal>().OptionalSubscriber();
    // Producer upgrades and the boost toast (the world's spawners hear the new levels; nobody yet).
    c.DeclareSignal<ProducerUpgradeCommands::UpgradeProducerSignal>();
    c.DeclareSignal<ProducerUpgradeCommands::ShowProducersViewSignal>();
    c.DeclareSignal<ProducerUpgradeCommands::RefreshProducerLevels>().OptionalSubscriber();
    c.DeclareSignal<EnergyBoostToast::Signal>().OptionalSubscriber();
    // Sends the player to where an item is made; no feature fires it yet.
    c.DeclareSignal<FocusProducerCommand::FocusProducerSignal>().OptionalSubscriber();
}

void InstallGlobal(Di::Container& c) {
    // One selector factory for the whole process; it reaches the obtainable resources when it
    // is first asked for.
    c.BindInterfacesAndSelfTo<TileSelectorFactory>().AsSingle();
    // Beside it: what a random reward box holds, drawn by the same selectors for the rewards.
    c.BindInterfacesAndSelfTo<BoxSelectorSource>().AsSingle();

    // Storage and the obtainable resources (over the board's counts), each made on first use.
    c.Bind<MergeStorage>().AsSingle();
    c.BindInterfacesAndSelfTo<MergeResources>().AsSingle();
}

void DeclareUserInterfaceSignals(Di::Container& c) {
    c.DeclareSignal<MergeChainView::HighlightSourcesSignal>().OptionalSubscriber();
    c.DeclareSignal<MergeChainView::ShopPauseRefreshSignal>().OptionalSubscriber();
    // The older storage window's rows (nothing opens that window).
    c.DeclareSignal<MergeStorageItemView::RemoveItemSignal>().OptionalSubscriber();
    c.DeclareSignal<MergeStorageItemView::AddSlotSignal>().OptionalSubscriber();
    // The board's toast; no toast object in the scene is normal.
    c.DeclareSignal<MergeToastMessage::Signal>().OptionalSubscriber();
}

void InstallUserInterface(Di::Container& c) {
    // The item-information handlers (the single entry for a tapped item, the random box's
    // information); the shop's stock the merge chain reads is the shops' (IShopAvailability).
    c.Bind<RandomRewardBoxHandler>().AsSingle();
    c.BindInterfacesAndSelfTo<TileClickHandler>().AsSingle();
}

void InstallGame(Di::Container& c) {
    // The storage monitors, started with the game scene.
    c.BindInterfacesAndSelfTo<ProducerSlotMonitor>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<MergeStorageRequirementMonitor>().AsSingle().NonLazy();

    // A new producer runtime per call, over the caller's state.
    BindConstructingFactory<TileProducer, Data::TileType, int, std::shared_ptr<Data::ProducerState>>(c);
    BindConstructingFactory<ShopTileProducer, Data::BuildingId, int, std::shared_ptr<Data::ProducerState>>(c);
}

}  // namespace Pebblefen::Producers
