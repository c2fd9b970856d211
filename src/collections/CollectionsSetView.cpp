/*
 * Shows one set of a collection: its shards, progress and rewards, or the finished picture once
 * the set is complete. Compute turns the collection, the set and the saved record into a Model
 * without touching any widget. SetData keeps that model and copies it into bindable properties,
 * whose bindings from SetupBindings update the widgets. Leaving the set or moving to a neighbour
 * first fires signals that clear its unseen shards and its badge in the list; the next set is
 * requested by signal too.
 */
#include "collections/CollectionsSetView.h"

#include <algorithm>
#include <cmath>

#include "collections/CollectionsListView.h"
#include "collections/CollectionsViewSignals.h"
#include "core/ILocalizedTextProvider.h"
#include "data/CollectionData.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "tasks/dialog/DialogPlayer.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Collections {

using View = CollectionsSetView;

PF_SIGNAL_VIEW(CollectionsSetView, "CollectionsSetView",
               .Field("TitleText", &View::TitleText)
                   .Field("SetIconImage", &View::SetIconImage)
                   .Field("SetIconBackgroundImage", &View::SetIconBackgroundImage)
                   .Field("ProgressSlider", &View::ProgressSlider)
                   .Field("ProgressText", &View::ProgressText)
                   .Field("ProgressCompleteMark", &View::ProgressCompleteMark)
                   .Field("CompletionTitleText", &View::CompletionTitleText)
                   .Field("RewardContainer", &View::RewardContainer)
                   .Field("ShardContainer", &View::ShardContainer)
                   .Field("RewardTemplate", &View::RewardTemplate)
                   .Field("ShardTemplate", &View::ShardTemplate)
                   .Field("CompleteSetPanel", &View::CompleteSetPanel)
                   .Field("CompleteSetImage", &View::CompleteSetImage)
                   .Field("CompleteSetBackgroundImage", &View::CompleteSetBackgroundImage)
                   .Field("ArtistNameTag", &View::ArtistNameTag)
                   .Field("ArtistNameText", &View::ArtistNameText)
                   .Field("PlayNarrativeButton", &View::PlayNarrativeButton)
                   .Field("CloseWindowButton", &View::CloseWindowButton)
                   .Field("PreviousSetButton", &View::PreviousSetButton)
                   .Field("NextSetButton", &View::NextSetButton)
                   .Field("BookBackgroundRightImage", &View::BookBackgroundRightImage)
                   .Field("BookBackgroundLeftImage", &View::BookBackgroundLeftImage)
                   .Field("BookBackgroundNormalSprite", &View::BookBackgroundNormalSprite)
                   .Field("BookBackgroundPrestigeSprite", &View::BookBackgroundPrestigeSprite)
                   .Field("HolographicOverlay", &View::HolographicOverlay)
                   .Field("CompleteSetPrestigeTint", &View::CompleteSetPrestigeTint));

namespace {

Engine::Color ToColor(const Data::RgbaColor& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// Picks out the unseen shard ids that belong to one set, by the set part of each id, so that
// leaving a set does not clear the marks of the others.
std::vector<std::string> View::UnseenOf(const Data::CollectionState& state, const std::string& setName) {
    std::vector<std::string> ids;
    for (const auto& id : state.UnseenShards)
        if (Data::CollectionState::GetSetId(id) == setName) ids.push_back(id);
    return ids;
}

View::Model View::Compute(const Data::CollectionData& collection, const Data::CollectionSetData& set,
                          const Data::CollectionState& state, int highlightedIndex) {
    Model m;
    const auto& sets = collection.CollectionSets;
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].get() == &set) {
            m.SetIndex = static_cast<int>(i);
            break;
        }
    m.CompletedSprite = set.CompletedSprite;
    m.Title = set.Title;
    m.Icon = set.SetIcon;
    m.BgColor = m.SetIndex >= 0 ? ToColor(collection.SetBackground(static_cast<std::size_t>(m.SetIndex)))
                                : Engine::Color::White();
    for (const auto& [id, count] : state.CollectedShards)
        if (count > 0 && Data::CollectionState::GetSetId(id) == set.Name()) ++m.TotalCollected;
    m.TotalSetSize = static_cast<int>(set.Shards.size());
    m.TotalProgress =
        m.TotalSetSize > 0 ? static_cast<float>(m.TotalCollected) / static_cast<float>(m.TotalSetSize) : 0.0f;
    m.IsCompleted = m.TotalProgress >= 1;
    m.Artist = set.Artist;
    m.IsArtistSet = !set.Artist.empty();
    m.IsPrestigeActive = state.PrestigeLevels.contains(collection.Name());
    m.ShowNarrative = m.IsCompleted && !set.DialogId.empty();
    // The record may have no reward list at all, which counts as not collected. It stores set
    // names, so all rewards of a set share one state.
    const bool setRewardCollected = state.CollectedSetRewards && state.CollectedSetRewards->contains(set.Name());
    for (const auto& reward : set.SetCompletionRewards) m.Rewards.push_back({reward, setRewardCollected});
    for (std::size_t j = 0; j < set.Shards.size(); ++j) {
        const auto& shard = set.Shards[j];
        const auto id = Data::CollectionData::ShardId(set, j);
        const auto it = state.CollectedShards.find(id);
        const int held = it == state.CollectedShards.end() ? 0 : it->second;
        CollectionsSetItem item;
        item.Icon = shard.IncompleteSprite;
        item.FullImage = set.CompletedSprite;
        item.ShowImage = held > 0;
        // Only a shard the player lacks can be highlighted. A negative highlightedIndex matches no
        // shard, as j starts at 0.
        item.IsHighlighted = held <= 0 && static_cast<int>(j) == highlightedIndex;
        // A negative mask index is raised to 0, so the piece always gets a usable, non-negative
        // index.
        item.PieceIndex = std::max(0, collection.MaskIndex(shard.IncompleteSprite));
        item.Background = held >= 1 ? collection.CompleteBg : collection.IncompleteBg;
        item.FrameColor = ToColor(collection.ShardFrameColor);
        item.IsBadgeVisible = held > 1;
        // The badge counts spare copies beyond the first: three held show 2, while one or none
        // hides the badge and leaves the value at 0.
        item.BadgeValue = std::max(0, held - 1);
        item.IsNew = state.UnseenShards.contains(id);
        item.Rarity = shard.Rarity;
        m.SetItems.push_back(std::move(item));
    }
    const int last = static_cast<int>(sets.size()) - 1;
    // Arrows appear only when no shard is highlighted. With three sets, index 0 shows next, index
    // 1 shows both and index 2 shows previous.
    m.ShowPrevious = m.SetIndex > 0 && highlightedIndex < 0;
    m.ShowNext = m.SetIndex >= 0 && highlightedIndex < 0 && m.SetIndex < last;
    return m;
}

// Shifts the full picture so that piece p of a three-column grid comes into view. For p = 4 the
// column is 1 and the row 1, giving (-180, -247.5); for p = 8 it is (-360, -495).
Engine::Vec2 View::LegacyOffset(int p) {
    return {-static_cast<float>(p % 3) * 180.0f, static_cast<float>(std::floor(p / 3.0)) * -247.5f};
}

void View::Construct(Di::Optional<Core::ILocalizedTextProvider> texts, std::shared_ptr<Ui::BindingContext> ctx,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    texts_ = std::move(texts);
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

std::string View::Text(const char* key, const char* fallback) const {
    if (!texts_) return fallback;
    auto text = texts_->GetLocalString(key);
    // A provider that returns nothing or echoes the key has no translation, so the fallback is
    // shown instead of a raw key.
    return text.empty() || text == key ? fallback : text;
}

void View::Start() {
    Engine::Ref<View> self = SelfRef<View>();
    auto wire = [self](Engine::GameObject* target, void (View::*action)()) {
        Rewards::ContentEndView::AddClickHandler(target, [self, action](Engine::PointerEventData&) {
            if (auto* view = self.Get()) (view->*action)();
        });
    };
    wire(CloseWindowButton.Get(), &View::CloseSet);
    wire(PlayNarrativeButton.Get(), &View::PlayDialog);
    wire(PreviousSetButton.Get(), &View::PreviousSet);
    wire(NextSetButton.Get(), &View::NextSet);
    // The slider only displays progress; the player must not be able to drag it.
    if (auto* slider = ProgressSlider.Get()) slider->interactable = false;
    Ui::BindableSignalView::Start();
}

void View::SetupBindings() {
    BindText(Title, TitleText.Get());
    Bind(Icon, [this](const std::string& sprite) {
        if (auto* image = SetIconImage.Get()) image->sprite = sprite;
    });
    Bind(CompletedSprite, [this](const std::string& sprite) {
        if (auto* image = CompleteSetImage.Get()) image->sprite = sprite;
        if (auto* overlay = HolographicOverlay.Get())
            if (auto* image = overlay->GetComponent<Engine::Image>()) image->sprite = sprite;
    });
    Bind(BgColor, [this](const Engine::Color& color) {
        if (auto* image = SetIconBackgroundImage.Get()) image->color = color;
    });
    Bind(TotalProgress, [this](const float& v) {
        if (auto* slider = ProgressSlider.Get()) slider->value = v;
    });
    // Bound to both numbers because either may change alone. It reads the current values of both,
    // so after the second update the text is consistent even if the first paired a new count with
    // an old size.
    auto progressText = [this](const int&) {
        if (auto* text = ProgressText.Get())
            text->text = std::to_string(TotalCollected.Value()) + "/" + std::to_string(TotalSetSize.Value());
    };
    Bind(TotalCollected, progressText);
    Bind(TotalSetSize, progressText);
    Bind(IsCompleted, [this](const bool& done) {
        if (auto* panel = CompleteSetPanel.Get()) panel->SetActive(done);
        if (auto* mark = ProgressCompleteMark.Get()) mark->SetActive(done);
        // The shard grid and the finished picture exclude each other: completing the set hides one
        // and shows the other.
        if (auto* shards = ShardContainer.Get()) shards->SetActive(!done);
        if (auto* text = CompletionTitleText.Get())
            text->text = done ? Text(CompletedKey, "Completed!") : Text(CompleteToWinKey, "Complete the set to win:");
        UpdateNarrativeButton();
    });
    BindActive(IsArtistSet, ArtistNameTag.Get());
    Bind(IsPrestigeActive, [this](const bool& active) {
        if (auto* overlay = HolographicOverlay.Get()) overlay->SetActive(active);
        const auto& sprite = active ? BookBackgroundPrestigeSprite : BookBackgroundNormalSprite;
        // Without a sprite for this state the book halves keep the one they have.
        if (!sprite.empty())
            for (auto* image : {BookBackgroundRightImage.Get(), BookBackgroundLeftImage.Get()})
                if (image) image->sprite = sprite;
        if (auto* image = CompleteSetBackgroundImage.Get())
            image->color = active ? CompleteSetPrestigeTint : Engine::Color::White();
    });
    Bind(Artist, [this](const std::string& artist) {
        if (auto* text = ArtistNameText.Get()) text->text = Text(ArtistKey, "Art:") + " " + artist;
    });
    BindList<CollectionRewardItem, CollectionRewardSlotView>(Rewards, RewardContainer.Get(), RewardTemplate.Get());
    BindList<CollectionsSetItem, Ui::CollectionFragmentView>(SetItems, ShardContainer.Get(), ShardTemplate.Get());
}

void View::SetData(const std::any& data) {
    const auto* d = std::any_cast<CollectionsSetViewData>(&data);
    if (!d || !d->ActiveCollection || !d->ActiveSet) {
        // Without a collection and a set there is nothing to act on. Dropping data_ makes
        // PlayDialog, ClearUnseen and MoveBy return early, and the values shown stay as they were.
        data_.reset();
        return;
    }
    data_ = *d;
    // data_ and model_ must be set before any property below, because the IsCompleted binding
    // calls UpdateNarrativeButton, which reads both.
    model_ = Compute(*d->ActiveCollection, *d->ActiveSet, d->State, d->HighlightedIndex);
    if (legacy_) {
        // The older layout has no arrows, prestige look or collected rewards, so these are
        // switched off in the model before anything is published.
        model_.ShowPrevious = model_.ShowNext = model_.IsPrestigeActive = false;
        for (auto& reward : model_.Rewards) reward.IsCollected = false;
    }
    // A copy, so its lists can be moved into the bindable lists while model_ stays whole for later
    // clicks.
    auto m = model_;
    CompletedSprite.SetValue(m.CompletedSprite);
    Title.SetValue(m.Title);
    Icon.SetValue(m.Icon);
    BgColor.SetValue(m.BgColor);
    TotalCollected.SetValue(m.TotalCollected);
    TotalSetSize.SetValue(m.TotalSetSize);
    TotalProgress.SetValue(m.TotalProgress);
    IsCompleted.SetValue(m.IsCompleted);
    Artist.SetValue(m.Artist);
    IsArtistSet.SetValue(m.IsArtistSet);
    IsPrestigeActive.SetValue(m.IsPrestigeActive);
    // Needed besides the IsCompleted binding: two completed sets can differ in having a dialog, so
    // the button may have to change while IsCompleted does not.
    UpdateNarrativeButton();
    Rewards.Replace(std::move(m.Rewards));
    SetItems.Replace(std::move(m.SetItems));
    if (auto* previous = PreviousSetButton.Get()) previous->SetActive(m.ShowPrevious);
    if (auto* next = NextSetButton.Get()) next->SetActive(m.ShowNext);
}

void View::UpdateNarrativeButton() {
    if (auto* button = PlayNarrativeButton.Get()) button->SetActive(data_ && model_.ShowNarrative);
}

void View::PlayDialog() {
    // Checks again at click time, since data_ may have been dropped. SetData stores it only with a
    // non-null set, so ActiveSet can be read below.
    if (!data_ || !model_.ShowNarrative) return;
    Signals()->Fire(Tasks::DialogPlayer::PlayDialogSignal{.DialogId = data_->ActiveSet->DialogId, .ForceSkip = true});
}

void View::ClearUnseen() {
    if (!data_) return;
    const auto& name = data_->ActiveSet->Name();
    // The first signal names the shard ids to clear from the record, the second the set whose
    // badge goes from the list.
    Signals()->Fire(ClearUnseenSignal{.ToClear = UnseenOf(data_->State, name)});
    Signals()->Fire(CollectionsListView::RefreshBadgeSignal{.ClearSetId = name});
}

void View::CloseSet() {
    ClearUnseen();
    Close();
}

void View::MoveBy(int step) {
    if (!data_) return;
    const auto& sets = data_->ActiveCollection->CollectionSets;
    const int target = model_.SetIndex + step;
    // Stops at both ends instead of wrapping round: from index 0, a step of -1 gives -1 and
    // nothing is fired. It also skips an unknown current set and an empty slot.
    if (model_.SetIndex < 0 || target < 0 || target >= static_cast<int>(sets.size()) || !sets[target]) return;
    // The name is copied before ClearUnseen fires its signals, so the request below does not
    // depend on what their handlers do to this view's data.
    const std::string name = sets[static_cast<std::size_t>(target)]->Name();
    ClearUnseen();
    Signals()->Fire(ShowCollectionSetSignal{.SetId = name});
}

}  // namespace Pebblefen::Collections
