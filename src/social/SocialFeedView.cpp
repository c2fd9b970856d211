/*
 * Shows the friends hub, with three tabs over four row lists, and answers its taps. SetData takes
 * a whole data set, replaces the lists, picks the tab, refreshes the flags and starts a portrait
 * run that fills one row per frame. A tap finds its row again by key. The handler then changes the
 * local list where needed and, for work that belongs elsewhere, fires a signal. The flags are
 * derived from the list counts, so code that adds or removes rows has to call UpdateFlags
 * afterwards. avatarGeneration_ ties each portrait run to the data set that started it.
 */
#include "social/SocialFeedView.h"

#include <string_view>
#include <utility>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "framework/ui/QuestionPopupView.h"
#include "framework/ui/ViewChildren.h"
#include "platform/async/Scheduler.h"
#include "platform/base/FriendCodePattern.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ShareSheet.h"
#include "platform/ui/Text.h"
#include "rewards/ScreenPoints.h"
#include "social/AcceptFriendRequestCommand.h"
#include "social/HideFriendRequestCommand.h"
#include "social/RemoveFriendCommand.h"
#include "social/SendFriendRequestCommand.h"
#include "social/SocialFindFriendView.h"
#include "social/SocialHubRows.h"
#include "social/ViewSocialProfileCommand.h"
#include "ui/AvatarPortrait.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/IAvatarPortraits.h"
#include "ui/ITextEffects.h"
#include "ui/TutorialTag.h"

namespace Pebblefen::Social {

PF_SIGNAL_VIEW(SocialFeedView, "SocialFeedView",
               .Field("SlideInDistance", &SocialFeedView::SlideInDistance)
                   .Field("SlideInDuration", &SocialFeedView::SlideInDuration));

namespace {

// These values index ContentPaths, TemplatePaths and the local list arrays in SetupBindings and
// UpdateAvatars, so all of them must keep the same order. A list moved in one place alone would be
// drawn with another list's template or portraits.
enum List : int { FeedList = 0, RequestList = 1, SuggestedList = 2, FriendList = 3 };

constexpr std::array<const char*, 4> ContentPaths = {
    "Window/Panels/TabActivity/List/Content", "Window/Panels/TabAddFriends/Requests/List/Content",
    "Window/Panels/TabAddFriends/Suggested/Content", "Window/Panels/TabFriendList/List/Content"};
constexpr std::array<const char*, 4> TemplatePaths = {"Window/Templates/FeedRow", "Window/Templates/RequestRow",
                                                      "Window/Templates/SuggestedRow", "Window/Templates/FriendRow"};
constexpr const char* TabButtons = "Window/Tabs/";
constexpr const char* Panels = "Window/Panels/";
constexpr const char* CodePanel = "Window/Panels/TabAddFriends/Code/";

// A missing part, or one without a Text, is skipped, so one BindRow can serve four templates that
// need not have the same parts.
void SetText(Engine::GameObject& row, const char* path, const std::string& text) {
    if (auto* child = row.Find(path))
        if (auto* label = child->GetComponent<Engine::Text>()) label->text = text;
}

// Gives the row's part at `path` (the row itself for "") that tag, or takes its tag away.
void SetTag(Engine::GameObject& row, const char* path, const char* tag) {
    auto* part = *path ? row.Find(path) : &row;
    auto* marker = part ? part->GetComponent<Ui::TutorialTag>() : nullptr;
    // A part without a TutorialTag marker is left alone; no marker is added here.
    if (!marker) return;
    // A named tag is announced again: a row made later may have taken the name in between.
    if (*tag || !marker->TagId.empty()) marker->UpdateTag(tag);
}

void SetShown(Engine::GameObject& row, const char* path, bool shown) {
    if (auto* child = row.Find(path)) child->SetActive(shown);
}

// Runs `action` with the view, when it still lives, on a click of the button at `path`.
template <class Action>
void OnClick(Engine::GameObject& owner, const char* path, Engine::Ref<SocialFeedView> view, Action action) {
    auto* child = owner.Find(path);
    auto* button = child ? child->GetComponent<Engine::Button>() : nullptr;
    if (!button) return;
    // A row object can be bound again when its row changes. Without this clearing, each binding
    // would add another listener and one tap would run the action several times.
    button->onClick.RemoveAllListeners();
    // The listener keeps a Ref to the view rather than a pointer, so a click that arrives after
    // the view is gone does nothing.
    button->onClick.AddListener([view, action]() {
        if (auto* v = view.Get()) action(*v);
    });
}

// Gives click handlers a Ref they can test at tap time, instead of a pointer that could outlive
// its button. A path that is not found gives an empty Ref.
Engine::Ref<Engine::GameObject> PointOf(Engine::GameObject& owner, const char* path) {
    auto* child = owner.Find(path);
    return child ? child->SelfRef() : Engine::Ref<Engine::GameObject>();
}

// The screen point a tap on `object` lands on: its middle.
Engine::Vec2 CenterOf(Engine::GameObject& object) {
    // An object for which no screen point can be worked out yields a default Vec2, so callers
    // always have a position to use.
    return Rewards::ScreenPoints::CenterOf(object).value_or(Engine::Vec2{});
}

}  // namespace

void SocialFeedView::Construct(Di::Optional<Core::ILocalizedTextProvider> texts,
                               Di::Optional<Core::ISendAnalyticsCommand> analytics,
                               Di::Optional<Engine::IClipboard> clipboard, Di::Optional<Engine::IShareSheet> shareSheet,
                               Di::Optional<Ui::ITextEffects> textEffects, Di::Optional<Ui::IAvatarPortraits> portraits,
                               std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Ui::BindingContext> ctx,
                               std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                               std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                               std::shared_ptr<Di::SignalBus> signals,
                               std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                               Di::Optional<Engine::Tweener> tweener) {
    texts_ = std::move(texts);
    analytics_ = std::move(analytics);
    clipboard_ = std::move(clipboard);
    shareSheet_ = std::move(shareSheet);
    textEffects_ = std::move(textEffects);
    portraits_ = std::move(portraits);
    scheduler_ = std::move(scheduler);
    // Copied, not moved: the base Construct below still needs the tweener, and moving it here
    // would hand the base an empty one.
    tweener_ = tweener;
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

// An index outside TabIds opens tab 1, and so does the activity tab when it has nothing to show.
// So -1 gives 1, 0 without feed rows gives 1, 0 with feed rows gives 0, and 2 stays 2.
int SocialFeedView::TabToOpen(int selectedTabIndex, bool hasFeedRows) {
    if (selectedTabIndex < 0 || selectedTabIndex >= static_cast<int>(TabIds.size())) return 1;
    return selectedTabIndex == 0 && !hasFeedRows ? 1 : selectedTabIndex;
}

// An unknown id gives an empty key, which SelectTab takes as "leave the title as it is".
const char* SocialFeedView::TitleKeyOf(const std::string& tabId) {
    if (tabId == TabIds[0]) return "SOCIAL_TITLE_ACTIVITY";
    if (tabId == TabIds[1]) return "SOCIAL_TITLE_FRIENDS";
    if (tabId == TabIds[2]) return "SOCIAL_TITLE_ADD_FRIENDS";
    return "";
}

// Names the tab from which a profile was opened, for the Reason that ViewProfile sends along. An
// id that matches no tab falls back to the hub's general name.
const char* SocialFeedView::ProfileReasonOf(const std::string& tabId) {
    if (tabId == TabIds[0]) return "Activity";
    if (tabId == TabIds[1]) return "FriendList";
    if (tabId == TabIds[2]) return "AddFriends";
    return "SocialHub";
}

// Without a text provider the key itself is shown, so labels are never blank for want of one.
std::string SocialFeedView::Text(const char* key) const { return texts_ ? texts_->GetLocalString(key) : key; }

// Static, with the sender passed in, so it needs no view. The Reason parameter is left out
// altogether when null; CopyFriendCode, for instance, sends a Type alone.
void SocialFeedView::SendHubEvent(Core::ISendAnalyticsCommand* analytics, const char* type, const char* reason) {
    if (!analytics) return;
    Framework::Core::EventParameters parameters{{"Type", type}};
    if (reason) parameters.emplace_back("Reason", reason);
    analytics->Invoke("SocialHub", parameters);
}

void SocialFeedView::Track(const char* type, const char* reason) { SendHubEvent(analytics_.get(), type, reason); }

// Null when the view has no owner or the path is not found; UpdateAvatars then skips that list.
Engine::GameObject* SocialFeedView::ListContent(int list) const {
    auto* owner = Owner();
    return owner ? owner->Find(ContentPaths[static_cast<std::size_t>(list)]) : nullptr;
}

void SocialFeedView::SetupBindings() {
    auto& owner = *Owner();
    using Framework::Ui::RequireChild;
    BindText(Title, RequireChild(*this, "Window/Title").GetComponent<Engine::Text>());
    BindText(FriendCode, RequireChild(*this, std::string(CodePanel) + "Value").GetComponent<Engine::Text>());
    BindText(AddFriendWithCodeText,
             RequireChild(*this, std::string(CodePanel) + "SearchButton/Label").GetComponent<Engine::Text>());
    BindActive(HasRequests, &RequireChild(*this, "Window/Panels/TabAddFriends/Requests"));
    BindActive(HasSuggested, &RequireChild(*this, "Window/Panels/TabAddFriends/Suggested"));
    BindActive(ShowBanner, &RequireChild(*this, "Window/Panels/TabAddFriends/Banner"));
    BindActive(NoFriends, &RequireChild(*this, "Window/Panels/TabFriendList/Empty"));
    // The order follows the List enum: the index picks the content and template paths here and is
    // handed on to BindRow.
    std::array<Ui::BindableList<Row>*, 4> lists = {&FeedItems, &FriendRequests, &SuggestedFriends, &SavedFriends};
    for (int list = 0; list < 4; ++list) {
        auto* rowTemplate = &RequireChild(*this, TemplatePaths[static_cast<std::size_t>(list)]);
        // The template sits in the window itself, so it is switched off to keep it from showing as
        // a row of its own.
        rowTemplate->SetActive(false);
        BindList<Row>(*lists[static_cast<std::size_t>(list)], &RequireChild(*this, ContentPaths[list]), rowTemplate,
                      [this, list](Engine::GameObject& object, const Row& row, int) { BindRow(object, row, list); });
    }
    const auto self = SelfRef<SocialFeedView>();
    OnClick(owner, "Window/CloseButton", self, [](SocialFeedView& v) { v.CloseButton(); });
    for (int tab = 0; tab < 3; ++tab)
        OnClick(owner, (std::string(TabButtons) + TabIds[static_cast<std::size_t>(tab)]).c_str(), self,
                [tab](SocialFeedView& v) { v.SelectTab(tab); });
    const std::string copy = std::string(CodePanel) + "CopyButton";
    // The button's middle is stored before the copy, because CopyFriendCode places its text effect
    // at claimTouchPosition.
    OnClick(owner, copy.c_str(), self, [at = PointOf(owner, copy.c_str())](SocialFeedView& v) {
        if (auto* button = at.Get()) v.claimTouchPosition = CenterOf(*button);
        v.CopyFriendCode();
    });
    OnClick(owner, (std::string(CodePanel) + "ShareButton").c_str(), self, [](SocialFeedView& v) { v.ShareCode(); });
    OnClick(owner, (std::string(CodePanel) + "SearchButton").c_str(), self,
            [](SocialFeedView& v) { v.SearchFriend(); });
}

// Returns the first match, or -1. The handlers refuse negative indices, so a tap on a row that has
// already left its list does nothing.
int SocialFeedView::IndexOf(const Ui::BindableList<Row>& list, const std::string& key, bool byAuthor) const {
    for (int i = 0; i < list.Count(); ++i)
        if ((byAuthor ? list.At(i).AuthorId : list.At(i).FeedItemId) == key) return i;
    return -1;
}

// Fills one row object and wires its buttons. The handlers capture ids, never the row's index,
// because removals shift the rows. With suggestions A, B and C, hiding A moves C from index 2 to
// 1; a tap on C looks up its author id and gets 1.
void SocialFeedView::BindRow(Engine::GameObject& object, const Row& row, int list) {
    SetText(object, "Name", row.FromName);
    SetText(object, "Date", row.PostDate);
    const auto self = SelfRef<SocialFeedView>();
    const std::string item = row.FeedItemId, author = row.AuthorId;
    OnClick(object, "ProfileButton", self, [list, item, author](SocialFeedView& v) {
        const auto& rows = list == FeedList      ? v.FeedItems
                           : list == RequestList ? v.FriendRequests
                           : list == FriendList  ? v.SavedFriends
                                                 : v.SuggestedFriends;
        // Feed and request rows are found by entry id, since one author may have several entries
        // in the feed, such as two gifts. Suggested and saved friends are people, so the author id
        // is their key.
        const bool byAuthor = list == SuggestedList || list == FriendList;
        if (const int i = v.IndexOf(rows, byAuthor ? author : item, byAuthor); i >= 0) v.ViewProfile(rows.At(i));
    });
    switch (list) {
        case FeedList: {
            // The first unclaimed gift is the one the feed's tutorial points at.
            int firstGift = -1;
            // The loop ends at the first hit. For the rows like, gift, gift it leaves firstGift at
            // 1; with no gift it stays -1 and no row is tagged.
            for (int i = 0; i < FeedItems.Count() && firstGift < 0; ++i)
                if (FeedItems.At(i).IsReward) firstGift = i;
            const bool tagged = firstGift >= 0 && FeedItems.At(firstGift).FeedItemId == row.FeedItemId;
            if (tagged) firstGiftRow_ = object.SelfRef();
            SetTag(object, "", tagged ? GiftFrameTag : "");
            SetTag(object, "ClaimButton", tagged ? ClaimGiftTag : "");
            // While another row is being bound, the remembered gift row is given its two tags
            // again, after this row's own tags were cleared above. With no gift left in the list
            // this is skipped.
            if (auto* first = firstGiftRow_.Get(); !tagged && first && first != &object && firstGift >= 0) {
                SetTag(*first, "", GiftFrameTag);
                SetTag(*first, "ClaimButton", ClaimGiftTag);
            }
            SetText(object, "Text", row.FeedText);
            // The three icons exclude each other: a gift shows the gift icon and the claim button,
            // a profile like shows the heart's place, LikeIcon, and anything else shows the timer.
            // Once ClaimReward clears IsReward on a gift, the row therefore loses its button and
            // turns to the timer.
            SetShown(object, "ClaimButton", row.IsReward);
            SetShown(object, "LikeIcon", !row.IsReward && row.IsProfileLike);
            SetShown(object, "TimerIcon", !row.IsReward && !row.IsProfileLike);
            SetShown(object, "GiftIcon", row.IsReward);
            // The tap position has to be set before ClaimReward runs, as that method copies it
            // into the row it sends out.
            OnClick(object, "ClaimButton", self, [item, at = PointOf(object, "ClaimButton")](SocialFeedView& v) {
                if (auto* button = at.Get()) v.claimTouchPosition = CenterOf(*button);
                v.ClaimReward(v.IndexOf(v.FeedItems, item, false));
            });
            break;
        }
        case RequestList:
            OnClick(object, "AcceptButton", self,
                    [item](SocialFeedView& v) { v.AcceptFriendRequest(v.IndexOf(v.FriendRequests, item, false)); });
            OnClick(object, "HideButton", self,
                    [item](SocialFeedView& v) { v.HideFriendRequest(v.IndexOf(v.FriendRequests, item, false)); });
            break;
        case SuggestedList:
            OnClick(object, "AddButton", self,
                    [author](SocialFeedView& v) { v.SendFriendRequest(v.IndexOf(v.SuggestedFriends, author, true)); });
            OnClick(object, "HideButton", self, [author](SocialFeedView& v) {
                v.HideSuggestedFriend(v.IndexOf(v.SuggestedFriends, author, true));
            });
            break;
        default:
            // IsRemoving swaps the single toggle for the remove and cancel pair. The toggle and
            // cancel both call ToggleRemoving, which flips the flag either way.
            SetShown(object, "RemoveToggle", !row.IsRemoving);
            SetShown(object, "RemoveButton", row.IsRemoving);
            SetShown(object, "CancelButton", row.IsRemoving);
            OnClick(object, "RemoveToggle", self,
                    [author](SocialFeedView& v) { v.ToggleRemoving(v.IndexOf(v.SavedFriends, author, true)); });
            OnClick(object, "CancelButton", self,
                    [author](SocialFeedView& v) { v.ToggleRemoving(v.IndexOf(v.SavedFriends, author, true)); });
            OnClick(object, "RemoveButton", self,
                    [author](SocialFeedView& v) { v.RemoveFriend(v.IndexOf(v.SavedFriends, author, true)); });
            break;
    }
}

void SocialFeedView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a payload
    // that is neither Preview nor SocialFeedData, including an empty one, leaves the hub
    // unchanged.
    if (const auto* preview = std::any_cast<Preview>(&data)) return PopulatePreviewData(preview->Now);
    const auto* hub = std::any_cast<SocialFeedData>(&data);
    if (!hub) return;
    // Decided from the incoming rows, not from FeedItems, which still holds the previous data set
    // at this point.
    selectedTab_ = TabToOpen(hub->SelectedTabIndex, !hub->FeedItems.empty());
    Track("View", TabIds[static_cast<std::size_t>(selectedTab_)]);
    FeedItems.Replace(hub->FeedItems);
    FriendRequests.Replace(hub->FriendRequests);
    SuggestedFriends.Replace(hub->SuggestedFriends);
    SavedFriends.Replace(hub->SavedFriends);
    // The activity and friend lists are set to a normalized height of 1 while their horizontal
    // position is kept, so new data does not inherit the old vertical scroll position.
    if (auto* owner = Owner())
        for (const char* list : {"Window/Panels/TabActivity/List", "Window/Panels/TabFriendList/List"})
            if (auto* scroll = owner->Find(list))
                if (auto* rect = scroll->GetComponent<Engine::ScrollRect>())
                    rect->SetNormalizedPosition({rect->NormalizedPosition().x, 1});
    // An empty code keeps the one already displayed.
    if (!hub->FriendCode.empty()) FriendCode.SetValue(Engine::FriendCodePattern::Grouped(hub->FriendCode));
    AddFriendWithCodeText.SetValue(Text("FRIENDS_ADD"));
    SelectTab(selectedTab_);
    // Must follow the four Replace calls, because the flags are read from the list counts.
    UpdateFlags();
    // A data refresh reaches a hub that is already open, so the window stays where it is.
    if (!RefreshOnly()) SlideIn();
    // Raising the generation makes a run left over from an earlier data set stop at its next
    // check, so two runs do not go on filling portraits side by side.
    if (scheduler_)
        scheduler_->Start(UpdateAvatars(++avatarGeneration_), std::weak_ptr<int>(alive_),
                          "SocialFeedView.UpdateAvatars");
}

// Switches panels and tab markers without touching the lists. An index out of range changes
// nothing. Both SetData and the tab buttons come through here, so selectedTab_ stays in step with
// the panel shown.
void SocialFeedView::SelectTab(int index) {
    if (index < 0 || index >= static_cast<int>(TabIds.size())) return;
    selectedTab_ = index;
    if (auto* owner = Owner())
        for (int tab = 0; tab < 3; ++tab) {
            const bool on = tab == index;
            const std::string id = TabIds[static_cast<std::size_t>(tab)];
            if (auto* panel = owner->Find(Panels + id)) panel->SetActive(on);
            if (auto* button = owner->Find(TabButtons + id + "/Selected")) button->SetActive(on);
        }
    if (const std::string key = TitleKeyOf(TabIds[static_cast<std::size_t>(index)]); !key.empty() && texts_)
        Title.SetValue(texts_->GetLocalString(key));
}

// The banner needs both lists empty: no requests but two suggestions keeps it hidden. Changes that
// leave the counts alone, like ToggleRemoving or a claimed gift, do not need this call.
void SocialFeedView::UpdateFlags() {
    HasRequests.SetValue(FriendRequests.Count() > 0);
    HasSuggested.SetValue(SuggestedFriends.Count() > 0);
    ShowBanner.SetValue(FriendRequests.Count() == 0 && SuggestedFriends.Count() == 0);
    NoFriends.SetValue(SavedFriends.Count() == 0);
}

void SocialFeedView::CloseButton() { Close(); }

void SocialFeedView::CopyFriendCode() {
    // This is the displayed value, in the grouped form that SetData stored; ShareCode uses the
    // same one.
    const std::string& code = FriendCode.Value();
    if (textEffects_) textEffects_->SpawnTextEffect("Copied!", claimTouchPosition, 0, 0.5f, 1.0f, 1.0f, 0.5f);
    if (clipboard_) clipboard_->SetText(code);
    Track("CopyFriendCode");
}

void SocialFeedView::ShareCode() {
    if (shareSheet_) shareSheet_->Share(ShareMessage + FriendCode.Value(), ShareTitle);
    Track("ShareFriendCode");
}

void SocialFeedView::SearchFriend() {
    if (!Signals()) return;
    Signals()->Fire(ShowViewSignal{.ViewToShow = Ui::ViewType::Of<SocialFindFriendView>(), .Data = std::any()});
}

// The card belongs to the profile views; the hub stays under it, so closing the card comes back here.
void SocialFeedView::ViewProfile(const Row& row) {
    // A touch that is dragging the list must not open the profile of the row under it.
    if (IsDragging() || !Signals()) return;
    Signals()->Fire(ViewSocialProfileCommand::InvokeSignal{
        .PlayerId = row.AuthorId,
        .Username = row.FromName,
        .Reason = ProfileReasonOf(TabIds[static_cast<std::size_t>(selectedTab_)]),
        .Avatar = std::nullopt});
}

// Works with two copies of the row. The one sent in the signal keeps IsReward true and carries the
// tap position; the one put back in the list has IsReward false. Sending the second would tell the
// listener that there is no gift.
void SocialFeedView::ClaimReward(int index) {
    if (index < 0 || index >= FeedItems.Count() || !FeedItems.At(index).IsReward || !Signals()) return;
    Row row = FeedItems.At(index);
    row.Position = {claimTouchPosition.x, claimTouchPosition.y, 0};
    // The button goes before the claim is heard: a second tap finds no gift on the row.
    Row shown = row;
    shown.IsReward = false;
    FeedItems.Set(index, shown);
    Signals()->Fire(SocialFeed::ClaimSocialRewardSignal{.FeedItem = row});
}

void SocialFeedView::SendFriendRequest(int index) {
    if (index < 0 || index >= SuggestedFriends.Count() || !Signals()) return;
    // Copied before RemoveAt, because the row it comes from is gone afterwards. The suggestion
    // leaves the list at once, without waiting for the request's outcome.
    const std::string author = SuggestedFriends.At(index).AuthorId;
    SuggestedFriends.RemoveAt(index);
    Signals()->Fire(SendFriendRequestCommand::InvokeSignal{.TargetFriendId = author});
    Track("SendRequest");
    UpdateFlags();
}

// Hides the whole hub behind a spinner until the command calls back. The request row is not
// removed here; it goes when new data arrives or something else takes it out.
void SocialFeedView::AcceptFriendRequest(int index) {
    if (index < 0 || index >= FriendRequests.Count() || !Signals()) return;
    const Row row = FriendRequests.At(index);
    // Hidden before the signal is fired: if the command called back during Fire, hiding afterwards
    // would undo RequestCompleted and leave the hub invisible.
    if (auto* owner = Owner()) owner->SetActive(false);
    if (auto* overlay = OverlayView()) overlay->ShowSpinner();
    const auto self = SelfRef<SocialFeedView>();
    Signals()->Fire(AcceptFriendRequestCommand::InvokeSignal{
        .FeedItemId = row.FeedItemId, .TargetFriendId = row.AuthorId, .Item = row, .onCompete = [self] {
            if (auto* view = self.Get()) view->RequestCompleted();
        }});
    Track("AcceptRequest");
}

// Undoes both steps of AcceptFriendRequest. Until the callback runs, the hub stays inactive and
// the spinner stays up, so the command has to call it on failure too.
void SocialFeedView::RequestCompleted() {
    if (auto* owner = Owner()) owner->SetActive(true);
    if (auto* overlay = OverlayView()) overlay->HideSpinner();
}

void SocialFeedView::HideFriendRequest(int index) {
    if (index < 0 || index >= FriendRequests.Count() || !Signals()) return;
    // A full copy, since the signal below still needs the row after it has been removed from the
    // list.
    const Row row = FriendRequests.At(index);
    FriendRequests.RemoveAt(index);
    Signals()->Fire(HideFriendRequestCommand::InvokeSignal{
        .FeedItemId = row.FeedItemId, .TargetFriendId = row.AuthorId, .Item = row});
    Track("HideRequest");
    UpdateFlags();
}

// Changes this list alone and fires no signal, so a later data set that contains the same person
// shows them again.
void SocialFeedView::HideSuggestedFriend(int index) {
    if (index < 0 || index >= SuggestedFriends.Count()) return;
    SuggestedFriends.RemoveAt(index);
    Track("HideSuggested");
    UpdateFlags();
}

// Flips a copy and writes it back through Set, so that the bindable list learns of the change. The
// row keeps its place and the count stays the same.
void SocialFeedView::ToggleRemoving(int index) {
    if (index < 0 || index >= SavedFriends.Count()) return;
    Row row = SavedFriends.At(index);
    row.IsRemoving = !row.IsRemoving;
    SavedFriends.Set(index, row);
}

// Only asks; the row stays until the answer. The callbacks hold the author id and a Ref, because
// the list may change or the view may go while the question is open. "No" calls ToggleRemoving:
// the row was showing its remove button, so IsRemoving goes from true back to false.
void SocialFeedView::RemoveFriend(int index) {
    if (index < 0 || index >= SavedFriends.Count() || !Signals()) return;
    const std::string author = SavedFriends.At(index).AuthorId;
    const auto self = SelfRef<SocialFeedView>();
    Signals()->Fire(Framework::Ui::QuestionPopupView::ShowSignal{.Message = "Remove this friend?",
                                                                 .YesCallback =
                                                                     [self, author] {
                                                                         if (auto* view = self.Get())
                                                                             view->RemoveFriendConfirm(author);
                                                                     },
                                                                 .NoCallback =
                                                                     [self, author] {
                                                                         if (auto* view = self.Get())
                                                                             view->ToggleRemoving(view->IndexOf(
                                                                                 view->SavedFriends, author, true));
                                                                     },
                                                                 .YesButtonText = Text("DIALOG_YES"),
                                                                 .NoButtonText = Text("DIALOG_NO")});
}

// The command is fired even if the row has already left the list, so a refresh during the question
// does not lose the player's answer.
void SocialFeedView::RemoveFriendConfirm(const std::string& authorId) {
    if (const int i = IndexOf(SavedFriends, authorId, true); i >= 0) SavedFriends.RemoveAt(i);
    UpdateFlags();
    if (Signals()) Signals()->Fire(RemoveFriendCommand::InvokeSignal{.FriendId = authorId});
}

// Takes the row out without firing RemoveFriendCommand, unlike RemoveFriendConfirm.
void SocialFeedView::RemoveFriendFromSocialFeedView(const std::string& authorId) {
    if (const int i = IndexOf(SavedFriends, authorId, true); i >= 0) SavedFriends.RemoveAt(i);
    UpdateFlags();
}

void SocialFeedView::SlideIn() {
    auto* window = Owner() ? Owner()->Find("Window") : nullptr;
    if (!window) return;
    // A slide still running would go on writing slideOffset_ against the new one.
    if (tweener_ && slide_.IsActive()) tweener_->Kill(slide_);
    // Where the window rests, taken before its first slide (the bindings start a frame later).
    if (!hasRestPosition_) windowRestPosition_ = window->GetTransform().anchoredPosition;
    // The rest position is taken once per view. Measured again during a slide, it would record a
    // shifted window as the resting place, and the window would end up there.
    hasRestPosition_ = true;
    // Comes before the tween, whose getter reads slideOffset_ as the starting value. Without a
    // tweener the next line puts the window straight at rest.
    SetSlide(SlideInDistance);
    if (!tweener_) return SetSlide(0);
    const auto self = SelfRef<SocialFeedView>();
    // Runs the offset down to 0, fast at first and slowing at the end. Getter and setter both
    // check the Ref, so a tween that outlives the view reads 0 and moves nothing.
    slide_ = tweener_
                 ->To([self] { return self.Get() ? self.Get()->slideOffset_ : 0.0f; },
                      [self](float v) {
                          if (auto* view = self.Get()) view->SetSlide(v);
                      },
                      0.0f, SlideInDuration, *window)
                 .SetEase(Engine::Ease::OutExpo);
}

// The offset is subtracted from the resting height: with a rest y of 40, an offset of 100 places
// the window at -60 and an offset of 0 at 40. Working from the rest position each time keeps
// repeated calls from adding up.
void SocialFeedView::SetSlide(float offset) {
    slideOffset_ = offset;
    if (auto* window = Owner() ? Owner()->Find("Window") : nullptr)
        window->GetTransform().anchoredPosition = {windowRestPosition_.x, windowRestPosition_.y - offset};
}

// Sample rows that depend on nothing but `now`. Ids carry the kind and the index, as in
// "preview-feed-0", so they are unique within each list and the lookups by key work as with real
// rows.
SocialFeedView::SocialFeedData SocialFeedView::PreviewData(Framework::Data::SaveTime now) {
    static constexpr std::array<const char*, 12> Names = {"Marigold", "Pip",   "Juniper", "Bramble", "Wren",   "Clover",
                                                          "Hazel",    "Rowan", "Tansy",   "Fennel",  "Sorrel", "Basil"};
    using std::chrono::days, std::chrono::hours, std::chrono::minutes;
    const std::array<Framework::Data::SaveTime::duration, 5> ages = {minutes(1), hours(1), days(1), days(2), days(14)};
    auto row = [](const std::string& kind, int i, const std::string& name) {
        Row r;
        r.FeedItemId = "preview-" + kind + "-" + std::to_string(i);
        r.AuthorId = "preview-author-" + kind + "-" + std::to_string(i);
        r.FromName = name;
        return r;
    };
    SocialFeedData data;
    data.SelectedTabIndex = 0;
    data.FriendCode = "123456789";
    for (int i = 0; i < 15; ++i) {
        Row r = row("feed", i, "WWWWWWWWWWWWWWWWWWWW");
        // Even rows are gifts and odd ones likes, which makes 8 gifts and 7 likes of the 15.
        r.IsReward = i % 2 == 0;
        r.PostDate = "32m";
        // These are text keys, not texts; PopulatePreviewData translates them, as this static
        // method has no text provider.
        r.FeedText = r.IsReward ? "FRIENDS_SERVED" : "PROFILE_LIKED";
        r.IsProfileLike = !r.IsReward;
        data.FeedItems.push_back(r);
    }
    // Uses every entry of Names, so a higher count here needs more names. The suggestions below
    // take them from the end: Basil, Sorrel, Fennel, Tansy.
    for (int i = 0; i < 12; ++i) data.FriendRequests.push_back(row("request", i, Names[static_cast<std::size_t>(i)]));
    for (int i = 0; i < 4; ++i)
        data.SuggestedFriends.push_back(row("suggested", i, Names[static_cast<std::size_t>(11 - i)]));
    for (int i = 0; i < 10; ++i) {
        Row r = row("friend", i, Names[static_cast<std::size_t>(i)]);
        // The five ages repeat: friend 4 was 14 days ago, friend 5 is back at one minute, and
        // friend 9 is at 14 days again.
        r.Timestamp = now - ages[static_cast<std::size_t>(i) % ages.size()];
        r.PostDate = SocialHubRows::FriendRelativeDate(now, r.Timestamp);
        r.IsRemoving = i == 3 || i == 7;
        data.SavedFriends.push_back(r);
    }
    return data;
}

// Passes SocialFeedData, not Preview, back into SetData, so the call does not loop. The title
// comes last because SetData, through SelectTab, may write the localized one.
void SocialFeedView::PopulatePreviewData(Framework::Data::SaveTime now) {
    auto data = PreviewData(now);
    for (auto& row : data.FeedItems) row.FeedText = Text(row.FeedText.c_str());
    SetData(std::any(std::move(data)));
    Title.SetValue("ACTIVITY");
}

// One portrait per frame, the lists in order; a newer data set stops this run.
Async::Task<void> SocialFeedView::UpdateAvatars(std::uint64_t generation) {
    // The bindings may make their row objects a frame after the data is set, so looking for
    // portraits at once could find none.
    co_await scheduler_->NextFrame();
    const std::array<const Ui::BindableList<Row>*, 4> lists = {&FeedItems, &FriendRequests, &SuggestedFriends,
                                                               &SavedFriends};
    for (int list = 0; list < 4; ++list) {
        if (generation != avatarGeneration_ || !portraits_) co_return;
        auto* content = ListContent(list);
        if (!content) continue;
        std::vector<Engine::GameObject*> slots;
        // Inactive children are passed over. The slots are matched to rows purely by position, so
        // the children must stand in the same order as the list.
        for (const auto& child : content->Children())
            if (child->ActiveSelf())
                if (auto* slot = child->Find("Portrait")) slots.push_back(slot);
        const auto& rows = *lists[static_cast<std::size_t>(list)];
        // A mismatch is reported, but the run goes on with what can be paired: 5 slots and 3 rows
        // fill three portraits, 3 slots and 5 rows also fill three.
        if (static_cast<int>(slots.size()) != rows.Count() && analytics_) {
            Framework::Core::EventParameters parameters{
                {"listName", content->Parent() ? content->Parent()->Name() : ""},
                {"portraitsCount", std::to_string(slots.size())},
                {"itemsCount", std::to_string(rows.Count())}};
            analytics_->InvokeError(
                "{listName} Portraits count {portraitsCount} does not match items count {itemsCount}", &parameters);
        }
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (generation != avatarGeneration_) co_return;
            // The count is read anew each time, since a tap may have removed rows while the run
            // waited for a frame.
            if (static_cast<int>(i) >= rows.Count()) break;
            const Row row = rows.At(static_cast<int>(i));
            // A row without a name gets no portrait and uses up no frame.
            if (row.FromName.empty()) continue;
            // The catch covers one row, so a failed portrait is logged and the rest still load.
            // portraitsLoaded_ rises only after LoadAvatar has returned.
            try {
                if (auto* portrait = portraits_->Attach(*slots[i], false)) {
                    portrait->LoadAvatar(row.AuthorId, row.Avatar);
                    ++portraitsLoaded_;
                }
            } catch (const std::exception& e) {
                Engine::Log::Error(std::string("[SocialFeedView] A portrait did not load: ") + e.what());
            }
            co_await scheduler_->NextFrame();
        }
    }
}

}  // namespace Pebblefen::Social
