/*
 * Fills the shared reward track window with the tip jar's levels. SetData takes a snapshot of the
 * event data and Rebuild pushes it into the base view's title, timer, progress and rows. The base
 * view's questions about the end date and the scroll target are answered from the same snapshot,
 * so they have no answer until data has arrived. The row and target calculations are static and
 * depend on their arguments rather than on the view.
 */
#include "social/TipJarRewardTrackTileEventView.h"

#include <algorithm>

#include "data/records/CollectionState.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "rewards/IInfoScreens.h"
#include "rewards/canvas/RewardListItemView.h"
#include "social/TipJar.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/SignalView.h"

namespace Pebblefen::Social {

using View = TipJarRewardTrackTileEventView;

PF_SIGNAL_VIEW(TipJarRewardTrackTileEventView, "TipJarRewardTrackTileEventView");

void View::Construct(Di::Optional<Rewards::IInfoScreens> infoScreens, Di::Optional<CollectionRecord> collections,
                     Di::Optional<Framework::Core::IntervalTimers> timers_,
                     Di::Optional<Framework::Core::ITimeProvider> timeProvider_,
                     Di::Optional<Framework::Core::INumberFormatter> numberFormatter_,
                     std::shared_ptr<Ui::BindingContext> ctx,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    infoScreens_ = std::move(infoScreens);
    collections_ = std::move(collections);
    Rewards::AbstractEventRewardTrackViewUGui::Construct(
        std::move(timers_), std::move(timeProvider_), std::move(numberFormatter_), std::move(ctx),
        std::move(overlayView), std::move(viewDisplayManager), std::move(signals), std::move(viewPresenter),
        std::move(tweener));
}

void View::Start() {
    FindParts();
    // Without help screens the button would do nothing, so it is hidden.
    if (auto* info = InfoButton.Get(); info && !infoScreens_) info->Owner()->SetActive(false);
    BindCloseButton();
    Rewards::AbstractEventRewardTrackViewUGui::Start();
}

// With three levels and currentLevel 1, row 1 is completed and claimed, row 2 is neither completed
// nor locked, and row 3 is locked. With currentLevel 3 all three are completed.
std::vector<Rewards::RewardListItem> View::BuildRows(const TipJarDefinition& data, int currentLevel,
                                                     bool collectionEventRuns) {
    std::vector<Rewards::RewardListItem> rows;
    rows.reserve(data.RewardLevels.size());
    for (int i = 0; i < static_cast<int>(data.RewardLevels.size()); ++i) {
        Rewards::RewardListItem row;
        // Rows show levels counted from 1, while currentLevel and the index count from 0.
        row.Level = i + 1;
        for (const auto& reward : data.RewardLevels[static_cast<std::size_t>(i)].Rewards)
            row.Rewards.push_back(TipJar::Substitute(reward, collectionEventRuns));
        row.IsCompleted = row.IsClaimed = i < currentLevel;
        row.IsLocked = i > currentLevel;
        rows.push_back(std::move(row));
    }
    return rows;
}

// For 3 levels, a currentLevel of 1 gives row 1 and a finished jar's 3 gives row 2. The early
// return also keeps clamp from getting an upper bound below its lower one, which is undefined.
int View::TargetRow(int currentLevel, int levelCount) {
    if (levelCount <= 0) return -1;
    return std::clamp(currentLevel, 0, levelCount - 1);
}

void View::ShowSocialScreens(Rewards::IInfoScreens& screens) {
    screens.ShowScreen(CustomersScreen, 3);
    screens.ShowScreen(OrdersScreen, 2);
}

// A missing record and an empty event instance both count as no running event.
bool View::CollectionEventRuns() const {
    if (!collections_) return false;
    const auto& instance = collections_->Data().ActiveEventInstance;
    return instance && !instance->empty();
}

void View::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing, so foreign
    // data leaves the current snapshot and display as they are.
    const auto* given = std::any_cast<TipJarEventData>(&data);
    if (!given) return;
    data_ = *given;
    SetupBindings();
    Rebuild();
}

void View::BindRewardRows() { BindRows<Rewards::Canvas::RewardListItemView>(); }

void View::Rebuild() {
    if (!data_) return;
    const auto& definition = data_->Data;
    const int level = data_->State.CurrentLevel;
    const int levels = static_cast<int>(definition.RewardLevels.size());
    SetTitle(data_->Title);
    SubscribeTimer();
    SetTimerActive(true);
    UpdateEventTimeRemaining();
    SetSubtitle({});
    SetProgressIcon(definition.Icon);
    // The current level indexes the list here, so it is checked first. A finished jar's level
    // equals the level count and takes the other branch, which shows the text instead of progress.
    if (level >= 0 && level < levels) {
        const float power = data_->ProducerState.PowerLevel;
        SetProgress(power, TipJar::LabelFor(power, definition.RewardLevels[static_cast<std::size_t>(level)].Target));
    } else {
        SetDescription(CompleteText);
    }
    SetRows(BuildRows(definition, level, CollectionEventRuns()));
    // The button's handler holds a Ref rather than this, and looks the view up again when it runs.
    Engine::Ref<View> self = SelfRef<View>();
    SetActionButton(PlayLabel, [self] {
        if (auto* view = self.Get()) view->CloseWithOutro();
    });
}

void View::ShowEventInfo() {
    if (infoScreens_) ShowSocialScreens(*infoScreens_);
}

std::optional<Engine::UtcTime> View::EventEndDate() const {
    if (!data_) return std::nullopt;
    return data_->EndDate;
}

// Before data arrives this gives -1, the same answer as for a jar without levels.
int View::ScrollTargetRow() const {
    if (!data_) return -1;
    return TargetRow(data_->State.CurrentLevel, static_cast<int>(data_->Data.RewardLevels.size()));
}

}  // namespace Pebblefen::Social
