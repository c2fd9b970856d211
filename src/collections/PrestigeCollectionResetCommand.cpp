/*
 * Starts a finished collection again: empties the player's progress in the record, raises the
 * prestige level, saves, then updates the screens. Invoke runs on PrestigeCollectionResetSignal
 * and does not itself check that the collection is complete, so the sender has to. The record is
 * changed and saved before any signal goes out, so listeners see the new state.
 */
#include "collections/PrestigeCollectionResetCommand.h"

#include "collections/Collections.h"
#include "collections/CollectionsAnalytics.h"
#include "collections/CollectionsListView.h"
#include "collections/CollectionsViewSignals.h"
#include "core/ILocalizedTextProvider.h"
#include "data/CollectionData.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/MultiRewardView.h"
#include "rewards/ShowRewardViewCommand.h"

namespace Pebblefen::Collections {

PrestigeCollectionResetCommand::PrestigeCollectionResetCommand(std::shared_ptr<Di::SignalBus> signals,
                                                               std::shared_ptr<CollectionRecord> record,
                                                               std::shared_ptr<Rewards::ICollectionResolver> resolver,
                                                               std::shared_ptr<CollectionsAnalytics> analytics,
                                                               std::shared_ptr<Collections> collections,
                                                               Di::Optional<Rewards::ShowRewardViewCommand> views,
                                                               Di::Optional<Core::ILocalizedTextProvider> texts)
    : signals_(std::move(signals)),
      record_(std::move(record)),
      resolver_(std::move(resolver)),
      analytics_(std::move(analytics)),
      collections_(std::move(collections)),
      views_(std::move(views)),
      texts_(std::move(texts)) {}

void PrestigeCollectionResetCommand::Initialize() {
    subscription_ = signals_->Subscribe<PrestigeCollectionResetSignal>([this] { Invoke(); });
}

// Assigning an empty subscription drops the old one, whose handler captures this.
void PrestigeCollectionResetCommand::Dispose() { subscription_ = {}; }

void PrestigeCollectionResetCommand::Invoke() {
    const auto* collection = resolver_->Current();
    if (!collection) {
        Engine::Log::Warning("[Collections] Prestige without a current collection: nothing reset");
        return;
    }
    auto& state = record_->Data();
    // The two reward lists may be absent from the record, so each is tested before it is cleared.
    if (state.CollectedCollectionRewards) state.CollectedCollectionRewards->clear();
    state.CollectedShards.clear();
    if (state.CollectedSetRewards) state.CollectedSetRewards->clear();
    state.UnseenShards.clear();
    state.ConsecutiveDuplicatesByRarity.clear();  // the pity counters, saved with the rest
    // Levels are kept by collection name. The first reset adds the entry with level 0 and the
    // second makes it 1, so a level of 0 already means one reset, and a missing entry means none.
    auto [level, added] = state.PrestigeLevels.try_emplace(collection->Name(), 0);
    if (!added) level->second += 1;
    record_->ForceSave();

    // Asked for only after the reset, so that a list built from the record shows the emptied book.
    signals_->Fire(collections_->ListViewSignal());
    // Without this dependency only the reward screen is left out; analytics and the badge still
    // follow.
    if (views_) {
        // Without a text provider the key itself is shown.
        auto text = [this](const char* key) { return texts_ ? texts_->GetLocalString(key) : std::string(key); };
        auto data = std::make_shared<Rewards::MultiRewardView::DisplayOnlyData>();
        data->Title = text(TitleKey) + "\n" + text(UnlockKey);
        data->Items = {{collection->EndIcon, ""}, {collection->EndIcon, ""}};
        views_->Invoke(Ui::SignalView::ShowViewSignal{
            .ViewToShow = Ui::ViewType::Of<Rewards::MultiRewardView>(), .Data = data, .OverlayClickClosesView = false});
    }
    analytics_->PrestigeStarted();
    signals_->Fire(CollectionsListView::RefreshBadgeSignal{});
}

}  // namespace Pebblefen::Collections
