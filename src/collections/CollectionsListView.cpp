/*
 * Computes a display model from a collection and its saved state, then pushes it into bound
 * properties and lists that update the widgets. Compute and the other static helpers work only
 * from their arguments; SetData applies their result and keeps the data for later. While the view
 * is enabled, a one-second timer refreshes the remaining time and the fortune shop badge from that
 * kept data. Taps on a set, the shop or prestige leave as signals, and an incoming
 * RefreshBadgeSignal clears one set's badge.
 */
#include "collections/CollectionsListView.h"

#include <chrono>
#include <utility>

#include "collections/CollectionsSetView.h"
#include "collections/CollectionsViewSignals.h"
#include "collections/PrestigeCollectionsView.h"
#include "collections/ShardDuplicates.h"
#include "data/CollectionData.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rewards/AbstractEventRewardTrackViewUGui.h"
#include "rewards/ContentEndView.h"
#include "rewards/IInfoScreens.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Collections {

using View = CollectionsListView;

PF_SIGNAL_VIEW(CollectionsListView, "CollectionsListView",
               .Field("TitleText", &View::TitleText)
                   .Field("TimeRemainingText", &View::TimeRemainingText)
                   .Field("TotalProgressSlider", &View::TotalProgressSlider)
                   .Field("TotalProgressText", &View::TotalProgressText)
                   .Field("RewardContainer", &View::RewardContainer)
                   .Field("SetScrollRect", &View::SetScrollRect)
                   .Field("SetContainer", &View::SetContainer)
                   .Field("RewardTemplate", &View::RewardTemplate)
                   .Field("SetTemplate", &View::SetTemplate)
                   .Field("CloseWindowButton", &View::CloseWindowButton)
                   .Field("InfoButton", &View::InfoButton)
                   .Field("FortuneShopButton", &View::FortuneShopButton)
                   .Field("FortuneShopBadge", &View::FortuneShopBadge)
                   .Field("PrestigeTitle", &View::PrestigeTitle)
                   .Field("PrestigePanel", &View::PrestigePanel)
                   .Field("PrestigeButton", &View::PrestigeButton)
                   .Field("BookBackgroundRightImage", &View::BookBackgroundRightImage)
                   .Field("BookBackgroundLeftImage", &View::BookBackgroundLeftImage)
                   .Field("BookBackgroundNormalSprite", &View::BookBackgroundNormalSprite)
                   .Field("BookBackgroundPrestigeSprite", &View::BookBackgroundPrestigeSprite));

namespace {

Engine::Color ToColor(const Data::RgbaColor& c) { return {c.r, c.g, c.b, c.a}; }

// An unset optional means that nothing has been claimed yet, so the answer is false.
bool Holds(const std::optional<std::set<std::string>>& set, const std::string& name) {
    return set && set->contains(name);
}

}  // namespace

// This goes by the recorded claim of the collection's reward, not by the number of shards held.
bool View::AllRewardsCollected(const Data::CollectionData& collection, const Data::CollectionState& state) {
    return Holds(state.CollectedCollectionRewards, collection.Name());
}

bool View::FortuneShopBadgeShown(const Data::CollectionData& collection, const Data::CollectionState& state,
                                 int duplicateValue) {
    // The badge needs an entry that is affordable and dearer than the last threshold crossed. With
    // costs 100, 200 and 300 and duplicates worth 250, a threshold of 100 shows it because of the
    // 200 entry. A threshold of 200 hides it: 100 and 200 are not above the threshold, and 300 is
    // not affordable.
    for (const auto& entry : collection.FortuneShopRewards)
        if (entry.Cost <= duplicateValue && entry.Cost > state.LastFortuneShopThresholdCrossed) return true;
    return false;
}

View::Model View::Compute(const Data::CollectionData& collection, const Data::CollectionState& state,
                          bool isPrestigeAvailable, int duplicateValue) {
    Model m;
    const bool allCollected = AllRewardsCollected(collection, state);
    // Prestige is offered only when the caller allows it and the collection's completion reward
    // has been claimed.
    m.IsPrestigeAvailable = isPrestigeAvailable && allCollected;
    // The presence of an entry makes prestige active, whatever level it holds.
    m.IsPrestigeActive = state.PrestigeLevels.contains(collection.Name());
    m.IsFortuneShopBadgeVisible = FortuneShopBadgeShown(collection, state, duplicateValue);
    m.EndDate = state.EndDate;
    m.Title = collection.Title;
    // The completion rewards are claimed together, so they share one flag.
    for (const auto& reward : collection.CompletionRewards) m.Rewards.push_back({reward, allCollected});
    // The index counts empty entries too, although they are skipped. SetBackground takes that same
    // position, so numbering only the sets shown would shift the colours of those after a gap.
    for (std::size_t i = 0; i < collection.CollectionSets.size(); ++i) {
        const auto& set = collection.CollectionSets[i];
        if (!set) continue;
        CollectionsListItem item;
        item.Id = set->Name();
        item.Icon = set->SetIcon;
        item.Title = set->Title;
        item.BgColor = ToColor(collection.SetBackground(i));
        const int size = static_cast<int>(set->Shards.size());
        int collected = 0, unseen = 0;
        for (int j = 0; j < size; ++j) {
            // Shards are identified by their set and position, and the state is looked up by the
            // id built from the two.
            const auto id = Data::CollectionData::ShardId(*set, static_cast<std::size_t>(j));
            // A shard listed with a count of zero is not collected. Unseen shards are counted
            // separately and do not depend on this test.
            if (auto it = state.CollectedShards.find(id); it != state.CollectedShards.end() && it->second > 0)
                ++collected;
            if (state.UnseenShards.contains(id)) ++unseen;
        }
        item.NumCollected = collected;
        item.CollectionSize = size;
        // A set without shards counts as completed, since 0 >= 0, while its progress stays at 0
        // because the division is guarded.
        item.IsCompleted = collected >= size;
        item.Progress = size > 0 ? static_cast<float>(collected) / static_cast<float>(size) : 0.0f;
        item.IsBadgeVisible = unseen > 0;
        item.BadgeValue = unseen;
        m.TotalCollected += collected;
        m.TotalCollectionSize += size;
        m.Items.push_back(std::move(item));
    }
    // The total is weighted by shards, not averaged over sets: 3 of 9 in one set and 0 of 3 in
    // another give 3 / 12 = 0.25.
    m.TotalProgress = m.TotalCollectionSize > 0
                          ? static_cast<float>(m.TotalCollected) / static_cast<float>(m.TotalCollectionSize)
                          : 0.0f;
    return m;
}

std::optional<std::string> View::TimeLeftText(Framework::Data::SaveTime end, Engine::UtcTime now,
                                              const Framework::Core::INumberFormatter& formatter) {
    // The minimum time stands for no end date. RefreshTime then gets no text and leaves the
    // label's value alone.
    if (end == Framework::Data::SaveTime::min()) return std::nullopt;
    return Rewards::AbstractEventRewardTrackViewUGui::TimeRemainingText(
        std::chrono::time_point_cast<Engine::UtcTime::duration>(end), now, formatter);
}

void View::Construct(Di::Optional<Framework::Core::INumberFormatter> formatter,
                     Di::Optional<Framework::Core::ITimeProvider> time,
                     Di::Optional<Framework::Core::IntervalTimers> timers, Di::Optional<ShardDuplicates> duplicates,
                     Di::Optional<Rewards::IInfoScreens> infoScreens, std::shared_ptr<Ui::BindingContext> ctx,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    formatter_ = std::move(formatter);
    time_ = std::move(time);
    timers_ = std::move(timers);
    duplicates_ = std::move(duplicates);
    infoScreens_ = std::move(infoScreens);
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
    // Subscribe needs the signal bus, so it runs after the base Construct has been given it.
    Subscribe();
}

void View::Subscribe() {
    // Repeated calls subscribe once. On a bus where the signal is not declared the view still
    // works, but its badges are not cleared by signal.
    if (subscribed_ || !Signals() || !Signals()->IsDeclared<RefreshBadgeSignal>()) return;
    subscribed_ = true;
    // The handler holds a bare this, so the subscription must not outlive the view; OnDestroy
    // resets the handle.
    badgeSubscription_ =
        Signals()->Subscribe<RefreshBadgeSignal>([this](const RefreshBadgeSignal& s) { ClearBadge(s); }, *this);
}

void View::Start() {
    Engine::Ref<View> self = SelfRef<View>();
    // Each button is tied to a member function through a Ref, so a click after the view is gone is
    // ignored.
    auto wire = [self](Engine::GameObject* target, void (View::*action)()) {
        Rewards::ContentEndView::AddClickHandler(target, [self, action](Engine::PointerEventData&) {
            if (auto* view = self.Get()) (view->*action)();
        });
    };
    wire(CloseWindowButton.Get(), &View::Close);
    wire(InfoButton.Get(), &View::ShowInfo);
    wire(FortuneShopButton.Get(), &View::ShowFortuneShop);
    wire(PrestigeButton.Get(), &View::ShowPrestigeView);
    // Without info screens ShowInfo has nothing to open, so its button is hidden.
    if (auto* info = InfoButton.Get(); info && !infoScreens_) info->SetActive(false);
    // The slider only displays progress; the player must not be able to drag it.
    if (auto* slider = TotalProgressSlider.Get()) slider->interactable = false;
    Ui::BindableSignalView::Start();
}

void View::SetupBindings() {
    BindText(Title, TitleText.Get());
    BindText(TimeRemaining, TimeRemainingText.Get());
    Bind(TotalProgress, [this](const float& v) {
        if (auto* slider = TotalProgressSlider.Get()) slider->value = v;
    });
    // The label needs both numbers, so the handler ignores its argument and reads the two
    // properties. It is bound to each of them, so a change to either rewrites the text, for
    // example to "7/30".
    auto progressText = [this](const int&) {
        if (auto* text = TotalProgressText.Get())
            text->text = std::to_string(TotalCollected.Value()) + "/" + std::to_string(TotalCollectionSize.Value());
    };
    Bind(TotalCollected, progressText);
    Bind(TotalCollectionSize, progressText);
    BindActive(IsFortuneShopBadgeVisible, FortuneShopBadge.Get());
    Bind(IsPrestigeActive, [this](const bool& active) {
        if (auto* title = PrestigeTitle.Get()) title->SetActive(active);
        const auto& sprite = active ? BookBackgroundPrestigeSprite : BookBackgroundNormalSprite;
        // With no sprite configured for this state, the book keeps the background it has.
        if (sprite.empty()) return;
        for (auto* image : {BookBackgroundRightImage.Get(), BookBackgroundLeftImage.Get()})
            if (image) image->sprite = sprite;
    });
    BindActive(IsPrestigeAvailable, PrestigePanel.Get());
    BindList<CollectionRewardItem, CollectionRewardSlotView>(Rewards, RewardContainer.Get(), RewardTemplate.Get());
    BindList<CollectionsListItem>(CollectionItems, SetContainer.Get(), SetTemplate.Get(),
                                  [this](Engine::GameObject& object, const CollectionsListItem& item, int) {
                                      object.SetName(item.Id);  // a tile is named after its set
                                      auto* icon = object.GetComponent<CollectionIconView>();
                                      // An object without the icon component gets its name but no
                                      // content and no tap handler.
                                      if (!icon) return;
                                      Engine::Ref<View> self = SelfRef<View>();
                                      // The handler is assigned, not added, so binding a tile
                                      // again replaces the old one and a tap selects once.
                                      icon->OnSelected = [self](const CollectionsListItem& selected) {
                                          if (auto* view = self.Get()) view->SelectSet(selected);
                                      };
                                      icon->Bind(item);
                                  });
}

void View::SetData(const std::any& data) {
    const auto* d = std::any_cast<CollectionsListViewData>(&data);
    // Without an active collection the kept data is dropped, which stops Tick from recomputing the
    // shop badge. The values already on screen are left as they are.
    if (!d || !d->ActiveCollection) {
        data_.reset();
        return;
    }
    data_ = *d;
    // Without the duplicates service their worth is taken as 0.
    const int duplicates = duplicates_ ? duplicates_->GetAmount() : 0;
    auto m = Compute(*d->ActiveCollection, d->State, d->IsPrestigeAvailable, duplicates);
    // In legacy mode the view shows neither active prestige nor collected rewards, whatever
    // Compute found. This has to come before the values are pushed to the properties below.
    if (legacy_) {
        m.IsPrestigeActive = false;
        for (auto& reward : m.Rewards) reward.IsCollected = false;
    }
    IsPrestigeAvailable.SetValue(m.IsPrestigeAvailable);
    IsPrestigeActive.SetValue(m.IsPrestigeActive);
    IsFortuneShopBadgeVisible.SetValue(m.IsFortuneShopBadgeVisible);
    // RefreshTime reads endDate_, so it is stored first. Calling it here fills in the label at
    // once instead of at the next tick.
    endDate_ = m.EndDate;
    RefreshTime();
    Title.SetValue(m.Title);
    TotalCollected.SetValue(m.TotalCollected);
    TotalCollectionSize.SetValue(m.TotalCollectionSize);
    TotalProgress.SetValue(m.TotalProgress);
    Rewards.Replace(std::move(m.Rewards));
    CollectionItems.Replace(std::move(m.Items));
    // This follows the replacement of the items, so new data puts the list back to the same
    // position wherever the player had scrolled.
    if (auto* scroll = SetScrollRect.Get()) {
        scroll->SetEnabled(false);
        scroll->SetEnabled(true);
        scroll->SetNormalizedPosition({0, 1});
    }
}

void View::RefreshTime() {
    if (!formatter_ || !time_) return;
    if (auto text = TimeLeftText(endDate_, time_->Now(), *formatter_)) TimeRemaining.SetValue(*text);
}

void View::Tick() {
    RefreshTime();
    // The worth of the duplicates can change while the list is open, so the badge is computed
    // again against the kept state. The other values wait for the next SetData.
    if (data_ && data_->ActiveCollection && duplicates_)
        IsFortuneShopBadgeVisible.SetValue(
            FortuneShopBadgeShown(*data_->ActiveCollection, data_->State, duplicates_->GetAmount()));
}

void View::OnEnable() {
    Ui::BindableSignalView::OnEnable();
    // ticking_ is true exactly while a timer callback is registered, so enabling twice does not
    // add a second one.
    if (!timers_ || ticking_) return;
    ticking_ = true;
    Engine::Ref<View> self = SelfRef<View>();
    tick_ = timers_->AddOnOneSecond([self] {
        if (auto* view = self.Get()) view->Tick();
    });
}

void View::OnDisable() {
    // tick_ is meaningful only while ticking_ is set. Clearing the flag afterwards lets the next
    // OnEnable register again.
    if (timers_ && ticking_) timers_->RemoveOnOneSecond(tick_);
    ticking_ = false;
    Ui::BindableSignalView::OnDisable();
}

void View::OnDestroy() {
    badgeSubscription_ = {};
    // This covers a view destroyed while still ticking. After OnDisable the flag is already false,
    // so the callback is not removed twice.
    if (timers_ && ticking_) timers_->RemoveOnOneSecond(tick_);
    ticking_ = false;
    Ui::BindableSignalView::OnDestroy();
}

void View::ClearBadge(const RefreshBadgeSignal& signal) {
    // A signal that names no set changes nothing in this list.
    if (!signal.ClearSetId) return;
    for (int i = 0; i < CollectionItems.Count(); ++i) {
        if (CollectionItems[i].Id != *signal.ClearSetId) continue;
        // The item is changed as a copy and written back through Set, so the change goes through
        // the bound list. The kept state still lists the shards as unseen, so a later SetData with
        // unchanged state would bring the badge back.
        auto item = CollectionItems[i];
        item.IsBadgeVisible = false;
        item.BadgeValue = 0;
        CollectionItems.Set(i, std::move(item));
    }
}

void View::SelectSet(const CollectionsListItem& item) {
    // The flag is read and reset in one step, so it swallows exactly one selection and the next
    // one goes through.
    if (std::exchange(ignoreNextSelection_, false)) return;
    Signals()->Fire(ShowCollectionSetSignal{.SetId = item.Id});
}

void View::ShowInfo() {
    if (!infoScreens_) return;
    infoScreens_->ShowScreen(HelpScreen1, 3);
    infoScreens_->ShowScreen(HelpScreen2, 2);
}

void View::ShowFortuneShop() { Signals()->Fire(ShowFortuneShopSignal{}); }

void View::ShowPrestigeView() {
    Signals()->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<PrestigeCollectionsView>(),
                                                   .OverlayClickClosesView = false});
}

}  // namespace Pebblefen::Collections
