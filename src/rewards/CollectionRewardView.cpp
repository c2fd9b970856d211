/*
 * Runs the popup of a completed collection set from data to payment. SetData fills the pictures,
 * texts and reward slots, resets the four progress flags and starts DisplayAndReward, a timed
 * coroutine that gathers the shards, opens the picture and waits for the dialog. Taps and that
 * coroutine meet through the flags tapRequested_, dialogStarted_ and dialogDone_, so whichever
 * comes last calls RevealRewards, which alone brings up the claim button. The claim then pays
 * through a ledger row and closes the view. The free functions take the view, the ledger and the
 * data as parameters and keep no state of their own.
 */
#include "rewards/CollectionRewardView.h"

#include <exception>

#include "core/ISendAnalyticsCommand.h"
#include "data/CollectionData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/CollectionState.h"
#include "framework/core/Haptics.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ICardPacks.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/IStoryDialogs.h"
#include "rewards/MergeTileEffect.h"
#include "rewards/PopupMotion.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/widgets/CollectionFragmentView.h"

namespace Pebblefen::Rewards {

using View = CollectionRewardView;
using PopupMotion::SetShown;
// The casts are needed for members inherited from a base class: &View::Title has the type of a
// pointer to a member of the declaring base, while the fields declared in the view itself already
// have the type View::*.
PF_SIGNAL_VIEW(CollectionRewardView, "CollectionRewardView",
               .Field("Title", static_cast<Engine::Ref<Engine::Text> View::*>(&View::Title))
                   .Field("RewardMiddle", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardMiddle))
                   .Field("OpenEffect", static_cast<Engine::Ref<MergeTileEffect> View::*>(&View::OpenEffect))
                   .Field("ShineEffect", static_cast<Engine::Ref<MergeTileEffect> View::*>(&View::ShineEffect))
                   .Field("ParticleStreams",
                          static_cast<std::vector<Engine::Ref<MergeTileEffect>> View::*>(&View::ParticleStreams))
                   .Field("ClaimButton", &View::ClaimButton)
                   .Field("Blur", &View::Blur)
                   .Field("ShowcaseImage", &View::ShowcaseImage)
                   .Field("Rewards", &View::Rewards)
                   .Field("RewardList", &View::RewardList)
                   .Field("CompleteSetArt", &View::CompleteSetArt)
                   .Field("ArtTitleText", &View::ArtTitleText)
                   .Field("ArtistNameText", &View::ArtistNameText)
                   .Field("Fragments", &View::Fragments)
                   .Field("TapToContinueButton", &View::TapToContinueButton));

void MarkCollected(Framework::Data::ISaveManager<Data::CollectionState>* record, const std::string& completedSetId,
                   const std::string& collectionId) {
    // Leaves the record unsaved when there is nothing to mark, so a popup without a completed set
    // id costs no write.
    if (!record || completedSetId.empty()) return;
    auto& state = record->Data();
    // Equal ids mean the whole collection was completed. With collection "C", the id "C" goes to
    // CollectedCollectionRewards and a set id "S" goes to CollectedSetRewards.
    // CollectionsStandIn::CheckCompletions reads the same two sets to decide which popup is still
    // due, so the ids must be stored unchanged.
    auto& marks = completedSetId == collectionId ? state.CollectedCollectionRewards : state.CollectedSetRewards;
    // The set of marks is optional and absent until the first mark. Inserting an id that is
    // already there changes nothing, so marking twice does no harm.
    if (!marks) marks.emplace();
    marks->insert(completedSetId);
    record->ForceSave();
}

std::optional<std::string> CollectionClaimRow(RewardLedger& ledger, const std::vector<Data::RewardData>& rewards,
                                              const std::optional<std::string>& key, const std::string& reason,
                                              const std::string& eventId, const std::string& eventInstanceId) {
    // The row records the rewards with their reason and event ids, and the claim key is what finds
    // it again. Without a key the fallback lookup is skipped, and the result is none when the
    // ledger opens no row.
    RewardSet set;
    set.Rewards = rewards;
    set.Reason = reason;
    set.EventId = eventId;
    set.EventInstanceId = eventInstanceId;
    if (auto opened = ledger.OpenClaim(set, {key})) return opened;
    // Shown before a stop: the row that popup opened pays what it had not claimed.
    return key ? ledger.FindClaimRow(*key) : std::nullopt;
}

std::vector<Engine::Ref<MultiRewardItemView>> ShowCollectionRewards(BaseRewardView& view, Engine::GameObject& list,
                                                                    const std::vector<Data::RewardData>& rewards,
                                                                    std::size_t* slots) {
    std::vector<Engine::Ref<MultiRewardItemView>> shown;
    // The counter is cleared before the loop and raised for each slot found, including those
    // hidden for want of a reward, so the caller learns the capacity of the list rather than the
    // number of rewards shown.
    if (slots) *slots = 0;
    for (std::size_t i = 0; i < list.Children().size(); ++i) {
        auto* slot = list.Child(i)->GetComponent<MultiRewardItemView>();
        if (!slot) continue;
        if (slots) ++*slots;
        const bool used = i < rewards.size();
        PopupMotion::SetShown(slot->Owner(), used);
        if (!used) continue;
        slot->Reward = rewards[i];
        slot->SetAlpha(1);
        const BaseRewardView::Info info = view.GetRewardInfo(rewards[i]);
        if (auto* image = slot->Image.Get()) {
            PopupMotion::SetShown(image, true);
            image->sprite = info.first;
        }
        if (auto* text = slot->Text.Get()) {
            PopupMotion::SetShown(text, true);
            text->text = info.second;
        }
        // Set in both directions, not only switched on: a slot that showed a card pack for an
        // earlier popup must lose its badge when it now shows another kind of reward.
        if (auto* badge = slot->CardPack.Get()) badge->SetActive(rewards[i].Type == Data::RewardType::CardPack);
        // Only slots in use are returned. PayCollectionRewards uses the size of this list as the
        // index of the first reward that has no item to fly.
        shown.push_back(slot->SelfRef<MultiRewardItemView>());
    }
    return shown;
}

std::optional<std::string> CollectionClaimKey(const CollectionRewardView::CollectionRewardsData& data) {
    // The level stays empty when there is no record or when the record has no entry for this
    // collection. A record entry of 2 passes 2 into the key, so the same set completed at another
    // prestige level is claimed on its own.
    std::optional<int> level;
    if (data.CollectionState) {
        const auto& levels = data.CollectionState->Data().PrestigeLevels;
        if (auto it = levels.find(data.CollectionId); it != levels.end()) level = it->second;
    }
    return data.CompletedSetId == data.CollectionId
               ? RewardClaimKeys::CollectionComplete(data.CollectionId, level)
               : RewardClaimKeys::CollectionSet(data.CollectionId, data.CompletedSetId, level);
}

// A coroutine that holds the view, the ledger and the items by reference while the flights run:
// the caller must keep all three alive, and the item list unchanged, until it finishes. The data,
// the key and the reason are taken by value and live as long as the coroutine does.
Async::Task<bool> PayCollectionRewards(BaseRewardView& view, RewardLedger& ledger,
                                       std::shared_ptr<CollectionRewardView::CollectionRewardsData> data,
                                       std::optional<std::string> key, std::string reason,
                                       const std::vector<Engine::Ref<MultiRewardItemView>>& items) {
    const auto row = CollectionClaimRow(ledger, data->Rewards, key, reason, data->EventId, data->EventInstanceId);
    if (!row) co_return false;
    // Tracking begins before the first flight so that each landing is booked on this row. The
    // temporary data object carries nothing but the row's id.
    BaseRewardView::BaseRewardData tracked;
    tracked.LedgerRowId = *row;
    view.BeginLedgerTracking(&tracked);
    co_await view.AnimateRewards(items, reason, "None", data->EventId, data->EventInstanceId, false, 0.15);
    // Rewards beyond the slots are granted too, before the mark.
    for (std::size_t i = items.size(); i < data->Rewards.size(); ++i)
        view.LandDirectly(data->Rewards[i], reason, "None", data->EventId, data->EventInstanceId);
    // The mark is saved while the row is still undelivered. In the opposite order, a stop between
    // the two calls would leave a delivered row and an unmarked set, and CheckCompletions would
    // take that set for one still due.
    MarkCollected(data->CollectionState.get(), data->CompletedSetId, data->CollectionId);
    ledger.MarkDelivered(*row);
    co_return true;
}

void CollectionRewardView::Construct(
    std::shared_ptr<RewardVfx> rewardVfx, std::shared_ptr<MultiRewardItemView::Pool> itemPool,
    std::shared_ptr<CollectionRewardItemView::Pool> shardPool, std::shared_ptr<RewardInfo> rewardInfo,
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<RewardLanding> landing,
    std::shared_ptr<RewardLedger> ledger, Di::Optional<ICollectionResolver> collections,
    Di::Optional<Framework::Core::Haptics> haptics, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener) {
    // The tweener is copied here and moved only in the last call below, because both the reward
    // base and the signal view receive it.
    ConstructBase(std::move(rewardVfx), std::move(itemPool), std::move(rewardInfo), std::move(gameData),
                  std::move(landing), tweener, std::move(haptics));
    UseShardItems(std::move(shardPool), std::move(collections));
    ledger_ = std::move(ledger);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), Di::Optional<Engine::Tweener>(std::move(tweener)));
}

std::string CollectionRewardView::ArtistLine(const Data::CollectionSetData* set) {
    return set && !set->Artist.empty() ? "Art by " + set->Artist : std::string();
}

void CollectionRewardView::SetData(const std::any& data) {
    SetPriority(100);
    SetViewClosedOnOverlayClick(false);
    std::shared_ptr<CollectionRewardsData> given;
    // The pointer form of any_cast gives null for another type instead of throwing. The match is
    // exact: the value must be a shared_ptr to CollectionRewardsData itself, and a shared_ptr to
    // its base type is refused.
    if (auto* p = std::any_cast<std::shared_ptr<CollectionRewardsData>>(&data)) given = *p;
    if (!given) {
        // Data of another kind grants nothing: the claim button only closes the view.
        Engine::Log::Error("CollectionRewardsData data is invalid");
        viewData_.reset();
        if (auto* button = ClaimButton.Get()) {
            button->onClick.RemoveAllListeners();
            claimListener_ = button->onClick.AddListener([this] { Close(); }, Lifetime());
            PopupMotion::SetShown(button, true);
        }
        return;
    }
    viewData_ = given;
    if (auto* title = Title.Get()) title->text = given->Title;
    const Data::CollectionSetData* set = given->CompletedSet;
    // A showcase picture named by the data wins over the set's own completed sprite. With neither,
    // the name is empty. The same choice feeds the showcase, the set art and the full image behind
    // the fragments.
    const std::string art = !given->ShowcaseImage.empty() ? given->ShowcaseImage
                            : set                         ? set->CompletedSprite
                                                          : std::string();
    if (auto* group = ShowcaseImage.Get(); group && group->Owner())
        if (auto* image = group->Owner()->GetComponent<Engine::Image>()) image->sprite = art;
    if (auto* image = CompleteSetArt.Get()) image->sprite = art;
    if (auto* text = ArtTitleText.Get()) text->text = set ? set->Title : given->Title;
    if (auto* text = ArtistNameText.Get()) text->text = ArtistLine(set);
    BindFragments(set, art);
    // The claim button comes with the rewards' reveal.
    if (auto* button = ClaimButton.Get()) {
        // Earlier listeners go first, since this view can be given data more than once and one tap
        // would otherwise run the handler once for each time.
        button->onClick.RemoveAllListeners();
        claimListener_ = button->onClick.AddListener([this] { ClaimReward(); }, Lifetime());
        PopupMotion::SetShown(button, false);
    }
    // Cleared before the display starts. A flag left from an earlier showing would break the
    // sequence: with dialogStarted_ still true StartDialog would do nothing, and with revealed_
    // still true ClaimReward would no longer wait for the reveal.
    tapRequested_ = dialogStarted_ = dialogDone_ = revealed_ = false;
    if (auto* button = TapToContinueButton.Get()) {
        button->onClick.RemoveAllListeners();
        tapListener_ = button->onClick.AddListener([this] { OnTapToContinue(); }, Lifetime());
        PopupMotion::SetShown(button, true);
    }
    SetRewards();
    Scheduler().Start(DisplayAndReward(set), Lifetime(), "CollectionRewardView");
}

void CollectionRewardView::BindFragments(const Data::CollectionSetData* set, const std::string& art) {
    const Data::CollectionData* collection = CurrentCollection();
    if (Fragments.empty() || !set || !collection) return;
    for (std::size_t k = 0; k < Fragments.size(); ++k) {
        auto* slot = Fragments[k].Get();
        if (!slot) continue;
        // A shard is matched to its slot by the mask index of its incomplete sprite, not by its
        // place in the list: a shard whose sprite has index 4 goes to Fragments[4] even when it is
        // listed first. The first match wins, and a slot without a match is left as it was.
        for (const auto& shard : set->Shards)
            if (collection->MaskIndex(shard.IncompleteSprite) == static_cast<int>(k)) {
                Ui::CollectionsSetItem item;
                item.Icon = shard.IncompleteSprite;
                item.FullImage = art;
                item.PieceIndex = static_cast<int>(k);
                item.ShowImage = true;
                item.FrameColor = FrameColorOf(*collection);
                item.Rarity = 0;
                slot->Bind(item);
                break;
            }
    }
}

void CollectionRewardView::SetRewards() {
    rewardItems_.clear();
    auto* list = RewardList.Get();
    if (!list || !viewData_) return;
    rewardItems_ = ShowCollectionRewards(*this, *list, viewData_->Rewards);
}

Async::Task<void> CollectionRewardView::DisplayAndReward(const Data::CollectionSetData* set) {
    auto& scheduler = Scheduler();
    auto& tweens = Tweens();
    PopupMotion::SetShown(Title.Get(), false);
    if (auto* group = Rewards.Get()) group->alpha = 0;
    auto* showcase = ShowcaseImage.Get();
    if (showcase) {
        showcase->alpha = 0;
        PopupMotion::SetShown(showcase, false);
    }
    auto* middleObject = RewardMiddle.Get();
    const Engine::Vec2 middle = Middle();
    const float unit = Vfx().UnitPixels();
    const Data::CollectionData* collection = CurrentCollection();
    std::vector<Engine::Ref<MultiRewardItemView>> pieces;
    if (set && collection && middleObject && !set->Shards.empty()) {
        int s = 0;
        for (int r = -1; r <= 1; ++r)
            for (int c = -1; c <= 1; ++c, ++s) {
                // The break leaves only the inner loop, but s then stays at the shard count, so
                // the later columns stop at once too. With four shards, three fill the first
                // column, one starts the second and the third stays empty.
                if (s >= static_cast<int>(set->Shards.size())) break;
                const Data::CollectionShardData& shard = set->Shards[static_cast<std::size_t>(s)];
                Data::RewardData display;
                display.Type = Data::RewardType::CollectionShard;
                // The value joins the set's name and the piece's mask index, for example
                // "Harbor_4". This reward is made for display only: the pieces never enter
                // rewardItems_, so the claim does not pay them.
                display.Value = set->Name() + "_" + std::to_string(collection->MaskIndex(shard.IncompleteSprite));
                // World y up: the screen's y grows downwards.
                const Engine::Vec2 pos{middle.x + 1.75f * unit * static_cast<float>(r),
                                       middle.y - 2.5f * unit * static_cast<float>(c)};
                // The outer loop moves along x and the inner one along y, so the grid fills column
                // by column. With a unit of 100 pixels and the middle at (500, 800), shard 0
                // stands at (325, 1050) and shard 5 at (500, 550). Start and target are the same
                // point, so a piece appears in place.
                auto& item = CreateAndMoveItem(shard.IncompleteSprite, "", *middleObject, pos, pos, &display, 1.5f);
                item.DisplayOnly = true;
                PopupMotion::SetShown(item.New.Get(), false);
                pieces.push_back(item.SelfRef<MultiRewardItemView>());
                co_await scheduler.Delay(0.1);
            }
    }
    if (auto* shine = ShineEffect.Get()) shine->Play();
    if (auto* blur = Blur.Get()) {
        PopupMotion::SetShown(blur, true);
        PopupMotion::Fade(tweens, *blur, 1, 0.5);
        if (auto* object = blur->Owner())
            scheduler.Start(AnimateShake(object->SelfRef(), ScreenPoints::PivotOf(*object).value_or(middle), 20),
                            Lifetime(), "CollectionRewardView.Shake");
    }
    co_await scheduler.Delay(1);
    for (const auto& piece : pieces) {
        auto* object = piece ? piece->Owner() : nullptr;
        if (!object) continue;
        // The tween callbacks outlive this loop step, so they hold a Ref and test it each time
        // instead of keeping the raw pointer.
        Engine::Ref<Engine::GameObject> moving = object->SelfRef();
        tweens.To([moving, middle] { return moving ? ScreenPoints::PivotOf(*moving).value_or(middle) : middle; },
                  [moving](Engine::Vec2 at) {
                      if (moving) ScreenPoints::MoveTo(*moving, at);
                  },
                  middle, 0.2, moving);
        Engine::Ref<MultiRewardItemView> gathered = piece;
        tweens.ScaleLocal(*object, {0.5f, 0.5f}, 0.2).OnComplete([this, gathered] {
            if (gathered) Despawn(*gathered);
        });
        co_await scheduler.Delay(0.1);
    }
    // A piece needs 0.2 seconds to gather, and 0.35 seconds pass after the last one starts, so the
    // pieces are due to be gone before the picture opens. For nine pieces the whole gathering
    // takes 9 x 0.1 + 0.25 = 1.15 seconds.
    if (!pieces.empty()) co_await scheduler.Delay(0.25);
    PopupMotion::SetShown(ShineEffect.Get(), false);
    if (auto* open = OpenEffect.Get()) open->Play();
    if (showcase && showcase->Owner()) {
        PopupMotion::SetShown(showcase, true);
        showcase->Owner()->GetTransform().localScale = {0.5f, 0.5f};
        tweens.ScaleLocal(*showcase->Owner(), {1, 1}, 0.5).SetEase(Engine::Ease::OutElastic);
        PopupMotion::Fade(tweens, *showcase, 1, 0.5);
    }
    if (auto* blur = Blur.Get()) PopupMotion::Fade(tweens, *blur, 0, 0.5);
    PlayParticleStreams();
    co_await scheduler.Delay(2.5);

    // Does nothing when a tap has already started the dialog. The wait below then covers what is
    // left of it, or ends at once if it is already over.
    StartDialog();
    if (auto dialogs = viewData_ ? viewData_->DialogPlayer : nullptr) {
        // Despite its name, the predicate is true once the dialog has stopped playing, which is
        // the condition WaitUntil waits for. Without a dialog player the wait is skipped
        // altogether.
        auto playing = [dialogs] { return !dialogs->IsPlaying(); };
        co_await scheduler.WaitUntil(playing);
    }
    dialogDone_ = true;
    // Completes a tap made before the dialog ended. Without such a tap the rewards still fade in
    // below, but the claim button stays hidden until OnTapToContinue finds dialogDone_ set.
    if (tapRequested_) RevealRewards();
    PlayParticleStreams();
    if (showcase && showcase->Owner())
        tweens.ScaleLocal(*showcase->Owner(), {0.75f, 0.75f}, 0.5).SetEase(Engine::Ease::OutElastic);
    if (auto* group = Rewards.Get()) PopupMotion::Fade(tweens, *group, 1, 1);
    if (viewData_) AnimateTitle(viewData_->Title);
}

void CollectionRewardView::StartDialog() {
    // Called both from a tap and from the display coroutine. The flag is set even when the set has
    // no dialog, so the choice is made once per showing.
    if (dialogStarted_) return;
    dialogStarted_ = true;
    const Data::CollectionSetData* set = viewData_ ? viewData_->CompletedSet : nullptr;
    if (set && !set->DialogId.empty() && viewData_->DialogPlayer)
        viewData_->DialogPlayer->PlayDialog(set->DialogId, true);
}

void CollectionRewardView::OnTapToContinue() {
    // Only the first tap counts. Before the dialog's end it is remembered in tapRequested_ and the
    // reveal is left to DisplayAndReward; after it, the reveal happens here.
    if (tapRequested_) return;
    tapRequested_ = true;
    if (dialogDone_)
        RevealRewards();
    else
        StartDialog();  // a tap during the assembly starts the dialog early
}

void CollectionRewardView::RevealRewards() {
    if (auto* button = TapToContinueButton.Get()) {
        button->onClick.RemoveListener(tapListener_);
        PopupMotion::SetShown(button, false);
    }
    revealed_ = true;
    if (auto* group = Rewards.Get()) group->alpha = 1;
    PopupMotion::SetShown(ClaimButton.Get(), true);
}

void CollectionRewardView::ClaimReward() {
    // Both conditions must hold: data to pay from, and a finished reveal. Hiding the button next
    // keeps a second tap from starting another claim while the first is flying.
    if (!viewData_ || !revealed_) return;
    PopupMotion::SetShown(ClaimButton.Get(), false);
    Scheduler().Start(Claim(viewData_), Lifetime(), "CollectionRewardView.Claim");
}

Async::Task<void> CollectionRewardView::Claim(std::shared_ptr<CollectionRewardsData> data) {
    const auto key = CollectionClaimKey(*data);
    // False means that no ledger row was found or opened and no reward was paid. The popup closes
    // in either case, so OnClose runs after a failed payment as well.
    if (!co_await PayCollectionRewards(*this, *ledger_, data, key, Reason, rewardItems_))
        Engine::Log::Error("[CollectionRewardView] no ledger row for " + data->CompletedSetId + "; nothing granted");
    // The callback holds the data itself rather than reading viewData_, so it calls the OnClose of
    // the popup that was claimed. For a set queued by CollectionsStandIn, that handler releases
    // the set's id and checks for the next popup due.
    FadeOverlayAndHide([data] {
        if (data->OnClose) data->OnClose();
    });
}

}  // namespace Pebblefen::Rewards
