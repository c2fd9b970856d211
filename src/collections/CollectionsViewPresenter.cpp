/*
 * Turns requests for collection screens into signals that show a view, filled from the saved
 * record and the current collection. Initialize subscribes to the requests; ListView, SetView and
 * FortuneShop each build the answer, and an empty answer means that nothing opens. Building the
 * list or a set leaves the record alone, while opening the fortune shop may raise a mark in it and
 * ask for a save.
 */
#include "collections/CollectionsViewPresenter.h"

#include <algorithm>

#include "collections/CollectionsFortuneShopView.h"
#include "collections/CollectionsListView.h"
#include "collections/CollectionsListViewLegacy.h"
#include "collections/CollectionsSetView.h"
#include "collections/CollectionsSetViewLegacy.h"
#include "collections/ShardDuplicates.h"
#include "core/IServerSettings.h"
#include "data/CollectionData.h"
#include "data/records/CollectionState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "rewards/ICollectionResolver.h"

namespace Pebblefen::Collections {

CollectionsViewPresenter::CollectionsViewPresenter(std::shared_ptr<Di::SignalBus> signals,
                                                   std::shared_ptr<CollectionRecord> record,
                                                   std::shared_ptr<Rewards::ICollectionResolver> resolver,
                                                   std::shared_ptr<ShardDuplicates> duplicates,
                                                   Di::Optional<Core::IServerSettings> settings)
    : signals_(std::move(signals)),
      record_(std::move(record)),
      resolver_(std::move(resolver)),
      duplicates_(std::move(duplicates)),
      settings_(std::move(settings)) {}

void CollectionsViewPresenter::Initialize() {
    // The builders return a default signal when there is no collection or no such set, and this
    // test keeps it from being fired. The handlers capture this, so the subscriptions are held as
    // a member and must not outlive the presenter.
    auto show = [this](Ui::SignalView::ShowViewSignal signal) {
        if (!signal.ViewToShow.IsEmpty()) signals_->Fire(signal);
    };
    subscriptions_.push_back(signals_->Subscribe<ShowCollectionsSignal>([this, show] { show(ListView()); }));
    subscriptions_.push_back(signals_->Subscribe<ShowCollectionSetSignal>(
        [this, show](const ShowCollectionSetSignal& s) { show(SetView(s.SetId, s.HighlightedIndex)); }));
    subscriptions_.push_back(signals_->Subscribe<ShowFortuneShopSignal>([this, show] { show(FortuneShop()); }));
    // Sent when a set is left. All the ids are removed first, so one save request covers the whole
    // batch.
    subscriptions_.push_back(signals_->Subscribe<ClearUnseenSignal>([this](const ClearUnseenSignal& s) {
        auto& state = record_->Data();
        for (const auto& id : s.ToClear) state.UnseenShards.erase(id);
        record_->RequestSave();
    }));
}

Ui::SignalView::ShowViewSignal CollectionsViewPresenter::ListView() const {
    const auto* collection = resolver_->Current();
    if (!collection) return {};
    // Without server settings prestige counts as unavailable, the reverse of the pity rule, which
    // is on without them.
    CollectionsListView::CollectionsListViewData data{
        .IsPrestigeAvailable = settings_ && settings_->GetCachedValue<bool>(PrestigeSetting),
        .State = record_->Data(),
        .ActiveCollection = collection};
    const bool own = !collection->ListViewPrefabName.empty();
    return {.ViewToShow = own ? Ui::ViewType::Of<CollectionsListView>() : Ui::ViewType::Of<CollectionsListViewLegacy>(),
            .PrefabName = collection->ListViewPrefabName,
            .Data = std::move(data)};
}

// An unknown set id and a missing collection end the same way: a warning and an empty signal. The
// index is passed on unchecked, with -1 for no highlight.
Ui::SignalView::ShowViewSignal CollectionsViewPresenter::SetView(const std::string& setId, int highlightedIndex) const {
    const auto* collection = resolver_->Current();
    const auto* set = collection ? collection->FindSet(setId) : nullptr;
    if (!set) {
        Engine::Log::Warning("[Collections] No set " + setId + " in the current collection");
        return {};
    }
    // State is held by value, so the page works on a copy taken at opening and later changes to
    // the record do not reach it. The set and the collection are plain pointers that the page does
    // not own; they must stay valid while it uses them.
    CollectionsSetView::CollectionsSetViewData data{.State = record_->Data(),
                                                    .ActiveSet = set,
                                                    .ActiveCollection = collection,
                                                    .HighlightedIndex = highlightedIndex};
    const bool own = !collection->SetViewPrefabName.empty();
    // Clicks on the overlay are turned off, which leaves the page's own buttons as the way out;
    // those are what forget the set's new shards.
    return {.ViewToShow = own ? Ui::ViewType::Of<CollectionsSetView>() : Ui::ViewType::Of<CollectionsSetViewLegacy>(),
            .PrefabName = collection->SetViewPrefabName,
            .Data = std::move(data),
            .OverlayClickClosesView = false};
}

// The mark never falls and the order of the entries does not matter. With costs 10, 25 and 60, 30
// duplicates raise a mark of 0 to 25, while a mark already at 60 stays at 60.
int CollectionsViewPresenter::AffordableMark(const Data::CollectionData& collection, int duplicateValue, int mark) {
    for (const auto& entry : collection.FortuneShopRewards)
        if (entry.Cost <= duplicateValue) mark = std::max(mark, entry.Cost);
    return mark;
}

Ui::SignalView::ShowViewSignal CollectionsViewPresenter::FortuneShop() {
    const auto* collection = resolver_->Current();
    if (!collection) return {};
    const int value = duplicates_->GetAmount();
    auto& state = record_->Data();
    // Compared first so that a save is requested only when the mark moves; reopening the shop with
    // the same duplicates changes nothing.
    if (const int mark = AffordableMark(*collection, value, state.LastFortuneShopThresholdCrossed);
        mark != state.LastFortuneShopThresholdCrossed) {
        state.LastFortuneShopThresholdCrossed = mark;
        record_->RequestSave();
    }
    return {.ViewToShow = Ui::ViewType::Of<CollectionsFortuneShopView>(),
            .Data = CollectionsFortuneShopView::CollectionsFortuneShopViewData{
                .DuplicatesValue = value, .Rewards = collection->FortuneShopRewards}};
}

// The presenter subscribes to four of these seven. The prestige reset is handled by
// PrestigeCollectionResetCommand.
void DeclareViewSignals(Di::Container& c) {
    c.DeclareSignal<CollectionsListView::RefreshBadgeSignal>().OptionalSubscriber();
    c.DeclareSignal<ShowCollectionsSignal>().OptionalSubscriber();
    c.DeclareSignal<ShowCollectionSetSignal>();
    c.DeclareSignal<ShowFortuneShopSignal>();
    c.DeclareSignal<ClearUnseenSignal>();
    c.DeclareSignal<BuyFortuneShopItemSignal>();
    c.DeclareSignal<PrestigeCollectionResetSignal>().OptionalSubscriber();
}

// Other code reaches the presenter through signals, so NonLazy has it created without anyone
// asking for it.
void InstallViewPresenter(Di::Container& c) {
    c.BindInterfacesAndSelfTo<CollectionsViewPresenter>().AsSingle().NonLazy();
}

}  // namespace Pebblefen::Collections
